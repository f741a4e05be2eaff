// The Details tables that echo each check section's input: concrete section, materials, mild
// steel, prestressing steel and, under LFD, the reinforcing ratios.

#include <utility>

#include "checks/FlexureFaceResults.h"
#include "model/BridgePoint.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenSpecFlexure.h"
#include "reportgen/RGenSpecFlexureCells.h"
#include "units/UnitKeys.h"

using flexure_report::cell, flexure_report::keyed, flexure_report::plain, flexure_report::yesNo;

namespace {

// The cells leave out the location: they fill the columns from the second on, and the first is set
// separately. A seven-column table therefore passes six cells, in header order.
void addSectionRow(ReportTable& table, const FlexureFaceResults& results,
                   const std::vector<std::string>& cells) {
  const int row = table.addRow(cells);
  table.setCellText(row, 1, results.getPoint()->getDescription(true, false, false, -1));
  table.setRowAlignment(row, ReportText::right);
}

// Codes outside 0 to 2 print as "Unknown", so a new steel kind needs its own case here before the
// table can name it.
std::string prestressType(int code) {
  switch (code) {
    case 0:
      return "Low-Lax";
    case 1:
      return "Relieved";
    case 2:
      return "Bars";
    default:
      return "Unknown";
  }
}

}  // namespace

// Like the other tables of this group, it reads the "flex_dat" answer, not the "flex_all" one
// behind the strength analysis. The first of them to run makes the request and the rest reuse its
// lists. Values are converted only when printed, by the factor of the column they stand in.
void RGenSpecFlexure::writeSectionData(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn length = keyed(unit_key::kMinorLength);
  flexure_report::UnitColumn inertia = keyed(unit_key::kInertia);
  // The decimals must be worked out before the next statement replaces the symbol, because they
  // depend on the unit's original symbol. Swapping the two would pass the printed form instead.
  inertia.decimals = load_case_report::printedPowerDecimals(inertia.symbol, inertia.decimals);
  inertia.symbol = load_case_report::printedPowerSymbol(inertia.symbol);
  auto table = startTable(span, flexureFace, firstTable, "Concrete Section Data", 7, 11.0,
                          {{"", "Overall", "Flange", "Width", "Web", "Moment", "CG to"},
                           {"Location", "Depth", "Depth", "Compr Face", "Width", "Inertia", "Tens Face"},
                           {location.symbol, length.symbol, length.symbol, length.symbol, length.symbol,
                            inertia.symbol, length.symbol}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureSection& data = section.results->getSection();
    // Five of the six cells use the length column and only the inertia has its own, so a value
    // moved to another place has to take its matching unit column and header symbol along.
    addSectionRow(*table, *section.results,
                  {cell(data.getH(), length), cell(data.getHf(), length), cell(data.getB(), length),
                   cell(data.getBw(), length), cell(data.getI(), inertia), cell(data.getYt(), length)});
  }
  finishTable(std::move(table));
}

// Two stresses are followed by four yes/no flags. The question marks in the header's unit row
// stand where a unit would be, since those columns have none.
void RGenSpecFlexure::writeMaterialProperties(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn stress = keyed(unit_key::kStress);
  auto table = startTable(
      span, flexureFace, firstTable, "Material Properties", 7, 11.0,
      {{"", "Concrete", "Concrete", "", "", "", ""},
       {"Location", "Strength f'c", "Modulus Ec", "Composite", "Monolithic", "Prestressed", "Partial PS"},
       {location.symbol, stress.symbol, stress.symbol, "?", "?", "?", "?"}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureSection& data = section.results->getSection();
    addSectionRow(
        *table, *section.results,
        {cell(data.getFc(), stress), cell(data.getEc(), stress), yesNo(data.isComposite()),
         yesNo(data.isMonolithic()), yesNo(data.hasPrestress()), yesNo(data.isPartiallyPrestressed())});
  }
  finishTable(std::move(table));
}

// Tension steel fills columns 2 to 4 and compression steel columns 5 to 7, both in the order area,
// depth, yield. The unit symbols repeat in the same order, so header and cells have to be changed
// together.
void RGenSpecFlexure::writeReinforcementData(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn area = keyed(unit_key::kLength2);
  const flexure_report::UnitColumn length = keyed(unit_key::kMinorLength);
  const flexure_report::UnitColumn stress = keyed(unit_key::kStress);
  auto table = startTable(span, flexureFace, firstTable, "Reinforcement Data", 7, 11.0,
                          {{"", "Tension", "Tension", "Tension", "Compres", "Compres", "Compres"},
                           {"", "Steel", "Steel", "Yield", "Steel", "Steel", "Yield"},
                           {"Location", "Area (As)", "Depth (ds)", "Strength (fy)", "Area (A's)",
                            "Depth (d's)", "Strength (f'y)"},
                           {location.symbol, area.symbol, length.symbol, stress.symbol, area.symbol,
                            length.symbol, stress.symbol}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureSection& data = section.results->getSection();
    addSectionRow(*table, *section.results,
                  {cell(data.getAs(), area), cell(data.getDs(), length), cell(data.getFy(), stress),
                   cell(data.getAsc(), area), cell(data.getDsc(), length), cell(data.getFyc(), stress)});
  }
  finishTable(std::move(table));
}

// Every section of the span gets a row, whether or not it has prestress; that flag is printed in
// the material properties table, which helps in reading the figures here.
void RGenSpecFlexure::writePrestressData(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn area = keyed(unit_key::kLength2);
  const flexure_report::UnitColumn length = keyed(unit_key::kMinorLength);
  const flexure_report::UnitColumn stress = keyed(unit_key::kStress);
  auto table = startTable(
      span, flexureFace, firstTable, "Prestress Data", 7, 11.0,
      {{"", "Prestress", "Area PS", "Depth to", "PS Yield", "PS Ultimate", "PS Elastic"},
       {"Location", "Type", "Steel (Aps)", "PS CG (dp)", "Strength", "Strength", "Modulus"},
       {location.symbol, "", area.symbol, length.symbol, stress.symbol, stress.symbol, stress.symbol}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureSection& data = section.results->getSection();
    // The type is a text made from the steel kind code and has no unit, hence the empty symbol
    // under its header. Both strengths and the modulus share the stress unit.
    addSectionRow(*table, *section.results,
                  {prestressType(data.getSteelKind()), cell(data.getAps(), area), cell(data.getDp(), length),
                   cell(data.getFpy(), stress), cell(data.getFpu(), stress), cell(data.getEp(), stress)});
  }
  finishTable(std::move(table));
}

// Added to the passes by generate() only under LFD; the method itself does not check the
// specification. Unlike the tables above, it takes its values from the section's computed capacity
// instead of its input data.
void RGenSpecFlexure::writeReinforcingRatios(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn area = keyed(unit_key::kLength2);
  // The ratios are small pure numbers, so they get six decimals and no factor: 0.00213 prints as
  // 0.002130, where two decimals would show 0.00.
  const flexure_report::UnitColumn ratio = plain(1.0, 6);
  // Two header rows are enough because the ratios have no unit: the second row gives the unit
  // under the location and the areas, and the rest of the name under each Rho.
  auto table = startTable(span, flexureFace, firstTable, "Reinforcing Ratios", 7, 11.0,
                          {{"Location", "Asf", "Asr", "Rho", "Rho", "Rho", "Rho"},
                           {location.symbol, area.symbol, area.symbol, "", "Prime", "PS", "Balance"}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureCapacity& capacity = section.results->getCapacity();
    addSectionRow(*table, *section.results,
                  {cell(capacity.flangeSteelArea, area), cell(capacity.webSteelArea, area),
                   cell(capacity.rho, ratio), cell(capacity.rhoCompression, ratio),
                   cell(capacity.rhoPrestress, ratio), cell(capacity.rhoBalanced, ratio)});
  }
  finishTable(std::move(table));
}

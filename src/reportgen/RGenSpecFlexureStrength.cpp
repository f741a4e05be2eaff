// The Details tables of the strength behind each check: the nominal-strength calculation, the
// strain-compatibility layers at the nominal capacity and the reinforcing limits.

#include <cmath>
#include <utility>

#include "checks/FlexureFaceResults.h"
#include "model/BridgePoint.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenSpecFlexure.h"
#include "reportgen/RGenSpecFlexureCells.h"
#include "units/UnitKeys.h"

using flexure_report::cell, flexure_report::keyed, flexure_report::plain;

namespace {

constexpr int kBold = 6;

std::string strengthLocationOf(const FlexureFaceResults& results) {
  return results.getPoint()->getDescription(true, false, false, -1);
}

// Strains beyond 1 are no strains a section reaches; the cell says so instead of a large number.
std::string strainCell(double strain, const flexure_report::UnitColumn& column) {
  // The magnitude is tested, so a strain of -1.5 also prints as "> 1.0", while exactly 1 is still
  // printed as a number.
  return std::fabs(strain) > 1.0 ? "> 1.0" : cell(strain, column);
}

// The layer forces of a solved section balance to within the solver's tolerance: a residual that
// rounds to zero prints as zero, not as "-0.0".
std::string sumCell(double value, const flexure_report::UnitColumn& column) {
  std::string text = cell(value, column);
  // A text made up only of minus, zeros and point has rounded to zero. At one decimal, -0.04
  // becomes "-0.0" and loses its sign, while "-0.3" contains a 3 and keeps it.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string behaviourText(char code) {
  if (code == 'R') return "Rectangular";
  if (code == 'T') return "T (Flanged)";
  return "Unknown";
}

// Any code other than 'P' or 'F' prints "NA", so an unset limit shows as not applicable and not as
// a failure.
std::string limitText(char code) {
  if (code == 'P') return "OK";
  if (code == 'F') return "NG";
  return "NA";
}

}  // namespace

void RGenSpecFlexure::writeStrengthCalculations(const Span& span, std::string flexureFace, bool& firstTable) {
  const bool lfd = isLfd();
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn beta = plain(1.0, 3);
  const flexure_report::UnitColumn length = keyed(unit_key::kMinorLength);
  // The strain is stored as a fraction and printed in percent, matching the "%" in the header:
  // 0.0065 becomes 0.65.
  const flexure_report::UnitColumn percent = plain(100.0, 2);
  const flexure_report::UnitColumn stress = keyed(unit_key::kStress);
  const flexure_report::UnitColumn moment = keyed(unit_key::kMoment);
  auto table = startTable(
      span, flexureFace, firstTable, "Strength Calculations", 9, 11.0,
      {{"", "Section", "", "Neutral", "Stress", "PS strain", "PS stress", "Nominal", ""},
       {"Location", "Behavior", "Beta 1", "Axis (c)", "Block (a)", "(eps)", lfd ? "(fsu)" : "(fps)",
        "Capacity", ""},
       {location.symbol, "", "", length.symbol, length.symbol, "%", stress.symbol, moment.symbol, ""}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureCapacity& capacity = section.results->getCapacity();
    // The specification chooses both the stress printed here, fsuStar or fps, and its header label
    // above, so the two conditions must stay in step. The empty last cell belongs to the ninth
    // column, which has no header text.
    const int row = table->addRow(
        {behaviourText(capacity.blockShape), cell(capacity.beta1, beta), cell(capacity.c, length),
         cell(capacity.a, length), cell(capacity.tendonStrain, percent),
         cell(lfd ? capacity.fsuStar : capacity.fps, stress), cell(capacity.Mn, moment), ""});
    table->setCellText(row, 1, strengthLocationOf(*section.results));
    table->setRowAlignment(row, ReportText::right);
  }
  finishTable(std::move(table));
}

void RGenSpecFlexure::writeReinforcingLimits(const Span& span, std::string flexureFace, bool& firstTable) {
  const bool lfd = isLfd();
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn length = keyed(unit_key::kMinorLength);
  const flexure_report::UnitColumn strain = plain(1.0, 4);
  flexure_report::UnitColumn stress = keyed(unit_key::kStress);
  // Replaces the unit's display precision, so the rupture modulus and the prestress compression
  // show three decimals whatever the user's stress unit.
  stress.decimals = 3;
  const flexure_report::UnitColumn moment = keyed(unit_key::kMoment);
  // Under LFD the third column becomes the reinforcement index instead of the extreme tension
  // strain. The sixth changes only its label: the value is fcpe in both cases.
  auto table = startTable(
      span, flexureFace, firstTable, "Reinforcing Limits", 7, 11.0,
      {{"", "Extr. Tens", lfd ? "Reinf." : "Extr. Tens", "Max", "Modulus", "PS Comp", "Cracking"},
       {"Location", "Depth (dt)", lfd ? "Index" : "Strain (et)", "Reinf", "Rupture (fr)",
        lfd ? "Stress (fpe)" : "Stress (fcpe)", "Moment"},
       {location.symbol, length.symbol, "", "Check", stress.symbol, stress.symbol, moment.symbol}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureCapacity& capacity = section.results->getCapacity();
    // Only a strain above +1 is replaced by text here; a negative one is printed as a number,
    // unlike in strainCell(), which tests the magnitude.
    const std::string third = lfd ? cell(capacity.reinforcementIndex, strain)
                                  : (capacity.epsT > 1.0 ? "> 1.0" : cell(capacity.epsT, strain));
    const int row =
        table->addRow({cell(capacity.dt, length), third, limitText(capacity.limitCode),
                       cell(capacity.fr, stress), cell(capacity.fcpe, stress), cell(capacity.Mcr, moment)});
    table->setCellText(row, 1, strengthLocationOf(*section.results));
    table->setRowAlignment(row, ReportText::right);
  }
  finishTable(std::move(table));
}

// Writes one row per layer of each section and then a row of sums, so that the equilibrium of
// forces can be read from the table. Sections without layers get a single "Not Applicable" row and
// no sums.
void RGenSpecFlexure::writeStressStrain(const Span& span, std::string flexureFace, bool& firstTable) {
  const flexure_report::UnitColumn location = keyed(unit_key::kMajorLength);
  const flexure_report::UnitColumn length = keyed(unit_key::kMinorLength);
  const flexure_report::UnitColumn strain = plain(1.0, 4);
  const flexure_report::UnitColumn stress = keyed(unit_key::kStress);
  const flexure_report::UnitColumn area = keyed(unit_key::kLength2);
  const flexure_report::UnitColumn force = keyed(unit_key::kForce);
  const flexure_report::UnitColumn moment = keyed(unit_key::kMoment);
  auto table =
      startTable(span, flexureFace, firstTable, "Stress-Strain Calculations", 9, 11.0,
                 {{"", "Neutral", "", "Depth", "Strain", "", "", "", "Unfactored"},
                  {"Location", "Axis (c)", "Layer", "to CG", "@ CG", "Stress", "Area", "Force", "Moment"},
                  {location.symbol, length.symbol, "", length.symbol, "", stress.symbol, area.symbol,
                   force.symbol, moment.symbol}});
  for (const Section& section : sectionsOf(span, flexureFace, "flex_dat")) {
    const FlexureFaceResults& results = *section.results;
    const FlexureCapacity& capacity = results.getCapacity();
    const std::string place = strengthLocationOf(results);
    if (capacity.layers.empty()) {
      const int row = table->addRow({"Not", "Applicable"});
      table->setCellText(row, 1, place);
      table->setRowAlignment(row, ReportText::right);
      continue;
    }
    // The blank row follows the section's place in the whole list, so a later span's table opens
    // with one.
    if (section.position != 0) table->addRow(std::vector<std::string>{});
    // Summed from the unrounded layer values in internal units and converted once when printed, so
    // the sums can differ in the last digit from adding up the printed cells.
    double forces = 0.0;
    double moments = 0.0;
    std::string note;
    bool first = true;
    for (const SectionLayer& layer : capacity.layers) {
      forces += layer.getForce();
      moments += layer.getMoment();
      // Each prestress layer overwrites the note, so with several of them the sum row shows the
      // last one's effective force and its three strain parts: prestress, decompression and
      // section.
      if (layer.isPrestress())
        note = "(Pf = " + cell(layer.getEffectiveForce(), force) +
               "  eps = " + cell(layer.getStrainPrestress(), strain) + " + " +
               cell(layer.getStrainDecompression(), strain) + " + " + cell(layer.getStrainSection(), strain) +
               ")";
      // The neutral axis and the location belong to the whole section, so only its first layer
      // shows them; the rows below leave both cells blank.
      const int row = table->addRow({first ? cell(capacity.c, length) : "", layer.getName(),
                                     cell(layer.getDepth(), length), strainCell(layer.getStrain(), strain),
                                     cell(layer.getStress(), stress), cell(layer.getArea(), area),
                                     cell(layer.getForce(), force), cell(layer.getMoment(), moment)});
      table->setCellText(row, 1, first ? place : "");
      table->setRowAlignment(row, ReportText::right);
      first = false;
    }
    // The cells start at column 2, so the note lands in column 5, "Sum:" in column 7 and the
    // totals under Force and Moment in 8 and 9. The loop below makes those last three bold, so it
    // has to follow if the cells move.
    const int row =
        table->addRow({"", "", "", note, "", "Sum:", sumCell(forces, force), sumCell(moments, moment)});
    table->setRowAlignment(row, ReportText::right);
    for (int column = 7; column <= 9; ++column) table->setCellWeight(row, column, kBold, BitMask<unsigned>());
  }
  finishTable(std::move(table));
}

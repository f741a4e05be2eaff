// The shear capacity and the stirrup limit tables: the first two tables of both layouts.

#include <string>
#include <vector>

#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/ShearResults.h"
#include "model/Span.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenSpecShear.h"
#include "spec/Specification.h"
#include "units/UnitKeys.h"

namespace {

// Printed in place of a number that cannot be told, so that a missing value is not read as a
// computed 0.0.
constexpr const char* kMissing = "---";

// The stirrups of a section per unit length. Without a design record or a stirrup spacing the
// report cannot tell them.
struct StirrupsPerLength {
  // While this is false, the zeros in input and design mean nothing and must not be printed; the
  // capacity table tests it before formatting either of them.
  bool known = false;
  double spacing = 0.0;
  double input = 0.0;
  double design = 0.0;
  // Does not depend on known: it is set as soon as there is a design record, even if that record
  // has no stirrup spacing.
  double addedWidth = 0.0;
  bool stirrupsInput = false;
};

// Turns the stirrup areas of the design record, which belong to one spacing, into areas per
// length. With a spacing of 12, an input area of 0 and a designed area of 0.40, input is 0 and
// design is 0.40 / 12 = 0.033. With an input area of 0.40, input is 0.033, design is 0 and
// stirrupsInput is true.
StirrupsPerLength stirrupsOf(const ShearDesignInfo* design) {
  StirrupsPerLength stirrups;
  if (design == nullptr) return stirrups;
  // Taken before the spacing test below, because the widening of the web is known even where no
  // stirrups are.
  stirrups.addedWidth = design->getWebWidth() - design->getInitialWebWidth();
  stirrups.spacing = design->getStirrupSpacing();
  // Also keeps the divisions below from dividing by zero.
  if (stirrups.spacing <= 0.0) return stirrups;
  stirrups.known = true;
  stirrups.input = design->getInitialStirrupArea() / stirrups.spacing;
  // Input and designed stirrups exclude each other in a row: once the user gives an area, the
  // Design Av column shows 0 rather than repeating the same steel.
  stirrups.design = stirrups.input > 0.0 ? 0.0 : design->getStirrupArea() / stirrups.spacing;
  stirrups.stirrupsInput = stirrups.input > 0.0;
  return stirrups;
}

}  // namespace

// Asks for the results of the span, selects the combinations of each section with the filter and
// writes a row for each of them, then the notes that explain the marks and columns. LRFD and LFD
// share the table, so each value is picked from the record of the code in force. A kind of 1 gives
// the skew table of a girder.
void RGenSpecShear::writeShearCapacity(Span& span, const std::string& filter, int kind, int girder,
                                       bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  // Leaving before writeGroupHeading means that a span without results gets no heading, and
  // firstTable keeps its value for the next table.
  if (!anyShearResults(results)) return;
  const int type = specType();
  const bool lrfd = type == Specification::kLRFD;
  const bool lfd = type == Specification::kLFD;

  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit factor = plain(2);
  const Unit perLength = areaPerLength();
  const Unit skewFactor = plain(3);
  const Unit width = unitOf(unit_key::kMinorLength);
  const Unit force = unitOf(unit_key::kForce);

  writeGroupHeading(
      {firstHeading(kind, girder, "Full Width Shear Capacity", "Skew Design - "), filterNote(filter)},
      firstTable);
  const bool skew = kind == 1;
  // Column numbers count from 1: there are eleven, 11.0 wide unless listed with a width of their
  // own. Column 4 has two uses, the input stirrup area or, in a skew table, the skew factor, which
  // has no unit.
  auto table = makeSpanTable(
      span, 11, 11.0, {{2, 15.0}, {3, 4.0}, {4, 8.0}, {5, 8.0}, {6, 8.0}, {7, 9.0}, {8, 10.0}, {11, 15.0}},
      {{"", "", "", skew ? "Skew" : "", "", "Addn'l", "", "", "", "", ""},
       {"", "Load", "Phi", skew ? "Factor" : "Input", "Design", "Conc ", "Conc", "Steel", "Shear", "Ratio",
        "  Comment"},
       {"Location", "Comb.", "", skew ? "(LL/DL)" : "Av", "Av", "Width", "Vc", "Vs", "Vu", "Vr/Vu", ""},
       {location.symbol, "", "", skew ? "" : perLength.symbol, perLength.symbol, width.symbol, force.symbol,
        force.symbol, force.symbol, "", ""}});

  bool torsionMarked = false;
  for (const ShearResults& entry : results) {
    // The choices below read anything that is not LRFD as LFD, so another specification has to be
    // stopped here, before its empty LFD pointers could be followed.
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr || !(lrfd || lfd)) continue;
    const ShearCheckResults& section = *entry.getSectionCheck();
    const ShearDesignInfo* design = entry.getDesignInfo();
    const StirrupsPerLength stirrups = stirrupsOf(design);
    // A fresh selection per section. The two selectors fill different arrays, checks for LRFD and
    // checksLFD with signDataLFD for LFD, so the code below must index the arrays of the code in
    // force.
    RowSelection rows;
    if (lrfd)
      selectRows(section, filter, Deciding::shear, rows);
    else
      selectRowsLFD(section, filter, rows);
    if (rows.count == 0) {
      // With the filter "Control" a section without a selected row keeps its place in the table
      // through a placeholder; with another filter it is left out.
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      // Both codes give a ResultCheck, so the demand, ratio and remark below need no further
      // choice. Its limit is the demand Vu.
      const ResultCheck& shear = lrfd ? rows.checks[i]->nominalShear : rows.checksLFD[i]->strength;
      std::string name = label(lrfd ? rows.checks[i]->name : rows.checksLFD[i]->name, rows, i, filter);
      // The flag gathers over all sections, so that the torsion note is added once below the
      // table, and not at all when no name carries the mark.
      if (lrfd && kind == 0 && rows.checks[i]->torsionApplies) {
        appendTorsionMark(name, true);
        torsionMarked = true;
      }
      if (design != nullptr) getSkewSideMark(name, kind, *design);

      std::string column4 = kMissing;
      // Three outcomes: the input stirrups per length, the skew factors, or the dashes where the
      // record needed for them is missing. For LRFD, factors of 1.2 live and 1.0 dead print as a
      // pair with a slash, while 1.2 for both prints one number. For LFD the live factor stands
      // alone even if the two differ.
      if (!skew) {
        if (stirrups.known) column4 = perLength.format(stirrups.input);
      } else if (design != nullptr) {
        const double live = design->getGirderFactor1();
        const double dead = design->getGirderFactor2();
        column4 = skewFactor.format(live);
        if (lrfd && live != dead) column4 += "/" + skewFactor.format(dead);
      }
      // In LFD, phi and Vs are kept with the data of the moment sign, whereas Vc is kept with the
      // combination; both arrays are read at the same row index.
      const double phi = lrfd ? rows.checks[i]->phiV : rows.signDataLFD[i]->phi;
      const double Vc = lrfd ? rows.checks[i]->Vc : rows.checksLFD[i]->Vc;
      const double Vs = lrfd ? rows.checks[i]->Vs : rows.signDataLFD[i]->Vs;
      // The cells start at column 2, the combination name. The designed area needs a known
      // spacing, but the added width needs no more than a design record.
      addSectionRow(
          *table, entry,
          {name, factor.format(phi), column4, stirrups.known ? perLength.format(stirrups.design) : kMissing,
           design != nullptr ? width.format(stirrups.addedWidth) : kMissing, force.format(Vc),
           force.format(Vs), force.format(shear.getLimit()), formatRatio(shear, 2, stirrups.stirrupsInput),
           lrfd ? shear.getRemark() : "  " + shear.getRemark()});
    }
    // Sets off a group of several combinations from the next section; a single row needs no gap.
    if (rows.count > 1) addBlankRow(*table);
  }
  table->setColumnAlignment(11, ReportText::left);

  ReportParagraph notes;
  addFiberNote(notes);
  if (torsionMarked) addTorsionNote(notes, documentContext().specification(), kind);
  addSkewSideNote(notes, kind);
  addFaceOfSupportNote(notes);
  // The resistance carries a part that has no column of its own, and the designed stirrups are
  // often the minimum rather than what the shear needs: without these a ratio or an area cannot
  // be worked back from the row.
  std::vector<std::string> readings;
  // For example, Phi 0.9, Vc 100, Vs 150 and a Vp of 20 acting against Vu give Vr = 0.9 x 270 =
  // 243. Against a Vu of 200 the ratio is 1.22, while the printed columns alone would suggest 0.9
  // x 250 / 200 = 1.13.
  if (lrfd)
    readings.push_back(
        "    Vr/Vu: Vr = Phi Vn, Vn = Vc + Vs + Vp (at most 0.25 f'c bv dv + Vp), where Vp, the vertical "
        "component of the prestressing force, has no column: it adds where it acts against Vu and "
        "takes off where it acts with it.");
  readings.push_back(std::string("    Design Av: the stirrups designed where the input gives none, for the ") +
                     (skew ? "girder" : "full width") +
                     ": what the shear needs, and no less than the code minimum (Min. Av of the Max. and "
                     "Min. Checks).");
  for (const std::string& text : readings) {
    ReportLine line;
    line.add(ReportText(text, noteStyle));
    notes.addLine(line);
  }
  if (skew)
    for (const char* text :
         {"      See LRFD Drevania Amendment 4.6.2.2.3c and 4.6.2.2.6",
          "     For T-Beam: Skew shear only works for equal girder web thickness",
          "     (LL/DL): DL factors apply to all the permanent loads.  LL factors apply to the "
          "transient loads"}) {
      ReportLine line;
      line.add(ReportText(text, defaultReportStyle()));
      notes.addLine(line);
    }
  // The notes have to be attached before the table is moved into addTable, since the pointer is
  // empty afterwards.
  table->setNotes(notes);
  addTable(std::move(table));
}

// Shows, for the combinations picked by the shear check, the stirrup spacing against its maximum
// and the stirrup area against its minimum. Passing the same selector and filter as the capacity
// table keeps the rows of the two tables comparable.
void RGenSpecShear::writeMaxMinChecks(Span& span, const std::string& filter, int kind, int girder,
                                      bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const int type = specType();
  const bool lrfd = type == Specification::kLRFD;
  const bool lfd = type == Specification::kLFD;

  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit spacing = unitOf(unit_key::kMinorLength);
  const Unit perLength = areaPerLength();

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Design - "), "Max. and Min. Checks",
                     filterNote(filter)},
                    firstTable);
  auto table = makeSpanTable(
      span, 10, 8.0, {{1, 11.0}, {2, 15.0}, {4, 10.0}, {5, 11.0}, {6, 14.0}, {9, 11.0}, {10, 15.0}},
      {{"", "Load", "Stirrup", "Max Spc", "Spc", "", "Prov.", "Min.", "Prov/Min", ""},
       {"Location", "Comb.", "Spc.", "Reqd.", "Ratio", "  Comment", "Av", "Av", "Ratio", "  Comment"},
       {location.symbol, "", spacing.symbol, spacing.symbol, "", "", perLength.symbol, perLength.symbol, "",
        ""}});
  ReportParagraph notes;
  addFiberNote(notes);
  addSkewSideNote(notes, kind);
  table->setNotes(notes);

  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr || !(lrfd || lfd)) continue;
    const ShearCheckResults& section = *entry.getSectionCheck();
    const ShearDesignInfo* design = entry.getDesignInfo();
    // Depends on the input area alone, without the spacing test that stirrupsOf applies, and goes
    // to the ratio of the area check.
    const bool stirrupsInput = design != nullptr && design->getInitialStirrupArea() > 0.0;
    // The LFD minimum-stirrup check compares areas within one spacing; the column shows them per
    // length like the LRFD one.
    const double lfdSpacing = design != nullptr ? design->getStirrupSpacing() : 0.0;
    RowSelection rows;
    if (lrfd)
      selectRows(section, filter, Deciding::shear, rows);
    else
      selectRowsLFD(section, filter, rows);
    if (rows.count == 0) {
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      // The LFD spacing check belongs to the moment sign, but the LFD minimum stirrup check below
      // belongs to the combination.
      const ResultCheck& spacingCheck =
          lrfd ? rows.checks[i]->maximumSpacing : rows.signDataLFD[i]->spacingCheck;
      const ResultCheck& area = lrfd ? rows.checks[i]->minimumStirrups : rows.checksLFD[i]->minimumStirrups;
      std::string name = label(lrfd ? rows.checks[i]->name : rows.checksLFD[i]->name, rows, i, filter);
      if (design != nullptr) getSkewSideMark(name, kind, *design);
      std::string provided = kMissing;
      std::string minimum = kMissing;
      if (lrfd) {
        // The LRFD check already holds areas per length, so no division by the spacing is needed.
        provided = perLength.format(area.getValue());
        minimum = perLength.format(area.getLimit());
      } else if (lfdSpacing > 0.0) {
        // An area of 0.40 against a minimum of 0.15 within a spacing of 10 prints as 0.040 and
        // 0.015. Both are divided by the same spacing, so the ratio taken from the undivided
        // check, 2.67, still fits the row. Without a spacing both cells keep their dashes.
        provided = perLength.format(area.getValue() / lfdSpacing);
        minimum = perLength.format(area.getLimit() / lfdSpacing);
      }
      // In both checks the value is what the section has and the limit is what the code asks: a
      // largest spacing in the first, a smallest area in the second.
      addSectionRow(*table, entry,
                    {name, spacing.format(spacingCheck.getValue()), spacing.format(spacingCheck.getLimit()),
                     formatRatio(spacingCheck, 2, true), "  " + spacingCheck.getRemark(), provided, minimum,
                     formatRatio(area, 2, stirrupsInput), "  " + area.getRemark()});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  table->setColumnAlignment(6, ReportText::left);
  table->setColumnAlignment(10, ReportText::left);
  addTable(std::move(table));
}

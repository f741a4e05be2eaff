// The LRFD detail tables (theta and beta, the concrete strengths, the torsion and longitudinal
// steel checks) and the LFD detail capacity of prestressed bridges.

#include <cmath>

#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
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

// Stands for a quantity that was not found or not computed, as opposed to one that came out as
// zero.
constexpr const char* kMissingDetail = "---";

// At/s = |Tu| / (2 phi Ao fy cot(theta)): the transverse torsion steel the combination needs,
// with Ao the user's shear flow area or else 0.85 Aoh. False where the quotient has no value.
bool requiredTorsionSteel(const ShearCheckLRFD& check, const ShearSectionInput& face, double Tu, double& At) {
  // The stored Ao counts only when the user gave it; otherwise an Aoh of 1000 gives an Ao of 850.
  const double Ao = face.AoGiven ? face.Ao : 0.85 * face.Aoh;
  const double sine = std::sin(check.theta);
  // The cotangent is formed below as cosine over sine, so a theta of zero has to leave first. The
  // caller's At is left untouched on both false returns.
  if (sine == 0.0) return false;
  // With phi 0.9, Ao 850, a yield of 60 and theta at 45 degrees, where the cotangent is 1, the
  // denominator is 2 x 0.9 x 850 x 60 = 91800. A torsion of 1200 then needs 1200 / 91800 = 0.013
  // of steel per length. Theta is in radians, as std::sin and std::cos expect.
  const double denominator = 2.0 * check.phiV * Ao * face.stirrupYield * std::cos(check.theta) / sine;
  // Written as a negated comparison so that a NaN is turned away as well: it compares false with
  // everything. A zero yield, area or phi ends here too.
  if (!(std::abs(denominator) > 0.0) || !std::isfinite(denominator)) return false;
  // The direction of the torsion does not matter for the steel, so a negative Tu gives the same
  // area as a positive one.
  At = std::abs(Tu) / denominator;
  return true;
}

}  // namespace

// Lists the values behind the concrete resistance of LRFD: crack spacing parameters, shear ratio,
// strain, theta and beta, with the table they were taken from. Rows are picked by the shear check,
// as in the capacity table. Under another specification it returns before asking for results.
void RGenSpecShear::writeThetaBeta(Span& span, const std::string& filter, int kind, int girder,
                                   bool& firstTable) {
  if (specType() != Specification::kLRFD) return;
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit stress = unitOf(unit_key::kStress);
  // The crack spacings are lengths like any other: the stored one is in internal units.
  const Unit spacing = unitOf(unit_key::kMinorLength);
  const Unit ratio = plain(3);
  // Strains are small numbers: 0.0012345 would shrink to 0.001 with the three decimals used for
  // the ratios.
  const Unit strain = plain(7);
  const Unit angle = unitOf(unit_key::kAngle);

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Detail Theta Beta", filterNote(filter)},
                    firstTable);
  auto table = makeSpanTable(
      span, 10, 12.0, {{3, 9.0}, {4, 9.0}, {5, 9.0}, {6, 9.0}, {7, 11.0}, {8, 9.0}, {9, 7.0}, {10, 20.0}},
      {{"", "Load", "", "Crack Spc.", "", "Shear", "", "", "", "Theta-Beta"},
       {"Location", "Comb.", "", "Parameter", "", "Ratio", "Strain", "Theta", "Beta", "Table"},
       {"", "", "fpo", "Sx", "Sxe", "V/F'c", "Ex", "", "", ""},
       {location.symbol, "", stress.symbol, spacing.symbol, spacing.symbol, "", "", angle.symbol, "", ""}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    RowSelection rows;
    selectRows(*entry.getSectionCheck(), filter, Deciding::shear, rows);
    if (rows.count == 0) {
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const ShearCheckLRFD& check = *rows.checks[i];
      // The check belongs to the combination and the capacity record to the moment sign that the
      // combination was checked for. Both are read at the same index, which keeps fpo, Sx and Sxe
      // in step with the strain, theta and beta beside them.
      const ShearCapacityLRFD& side = *rows.signData[i];
      addSectionRow(*table, entry,
                    {label(check.name, rows, i, filter), stress.format(side.fpo), spacing.format(side.sx),
                     spacing.format(side.sxe), ratio.format(check.vuOverFc), strain.format(check.strainX),
                     angle.format(check.theta), ratio.format(check.beta), check.tableText});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  addTableWithFiberNote(std::move(table));
}

// Sets the two candidate strengths Vn side by side with the text that names the governing one, and
// adds the demand Vu without torsion. That demand is not in the check: it is looked up among the
// forces of the section by combination name, for full width tables alone.
void RGenSpecShear::writeDetailShearCapacity(Span& span, const std::string& filter, int kind, int girder,
                                             bool& firstTable) {
  if (specType() != Specification::kLRFD) return;
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit force = unitOf(unit_key::kForce);
  // The girders' shares of the demand are not the load manager's: a skew table leaves them out.
  const bool skew = kind == 1;

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Detail Shear Capacity", filterNote(filter)},
                    firstTable);
  // A skew table keeps all six columns and leaves the headings and cells of the last one empty, so
  // the column widths serve both kinds.
  auto table = makeSpanTable(
      span, 6, 15.0, {{3, 23.0}, {4, 21.0}},
      {{"", "Load", "Conc. Strength From", "Conc. Strength From", "Vn", skew ? "" : "Vu with no"},
       {"Location", "Comb.", "Shear & Mom. Cracking", "Web Cracking", "Control", skew ? "" : "Torsion"},
       {"", "", "Vn", "Vn", "", skew ? "" : "Vu"},
       {location.symbol, "", force.symbol, force.symbol, "", skew ? "" : force.symbol}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    RowSelection rows;
    selectRows(*entry.getSectionCheck(), filter, Deciding::shear, rows);
    if (rows.count == 0) {
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    // Built once per section and shared by its rows. In a skew table it gets no point, and the
    // loop below then does not call fill.
    const SectionForces forces(skew ? nullptr : entry.getPoint());
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const ShearCheckLRFD& check = *rows.checks[i];
      std::string demand;
      if (!skew) {
        // A new record for each row, so that found and the forces of one combination cannot carry
        // over to the next. The name has to be set before fill, which is given no other name for
        // the combination.
        ShearForces combination;
        combination.comb = check.name;
        forces.fill(rows.actions[i], combination);
        // Dashes mean that the combination has no forces at this section; an empty cell means a
        // skew table.
        demand = combination.found ? force.format(combination.Vu) : kMissingDetail;
      }
      // Go by the headings rather than the field names: VnSteel is the strength from shear and
      // moment cracking, VnConcrete the one from web cracking.
      addSectionRow(*table, entry,
                    {label(check.name, rows, i, filter), force.format(check.VnSteel),
                     force.format(check.VnConcrete), check.governingText, demand});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  addTableWithFiberNote(std::move(table));
}

// The LFD counterpart of the detail table, with Vci, Vcw and the cracking moment. It does not test
// the specification itself, so the caller has to choose it for LFD, whose records are the ones it
// reads.
void RGenSpecShear::writeDetailShearCapacityLFD(Span& span, int kind, int girder, bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit force = unitOf(unit_key::kForce);
  const Unit moment = unitOf(unit_key::kMoment);
  // This table takes no filter from the caller. The fixed value goes to both the selection and the
  // row labels, which is why the heading has no filter note and a section without rows gets no
  // placeholder.
  const std::string filter = "All";

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Detail Shear Capacity Results"},
                    firstTable);
  auto table =
      makeSpanTable(span, 6, 15.0, {},
                    {{"", "", "Conc. Strength", "Conc. Strength", "Moment", ""},
                     {"", "Load", "From Shear &", "From Web", "Causing Flex.", ""},
                     {"Location", "Comb.", "Mom. Cracking", "Cracking", "Cracking", ""},
                     {"", "", "Vci", "Vcw", "Mcr", "Vu"},
                     {location.symbol, "", force.symbol, force.symbol, moment.symbol, force.symbol}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    RowSelection rows;
    selectRowsLFD(*entry.getSectionCheck(), filter, rows);
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const ShearCheckLFD& check = *rows.checksLFD[i];
      // Vci and Mcr are kept with the moment sign, while Vcw and the demand come from the
      // combination's check.
      const ShearCapacityLFD& side = *rows.signDataLFD[i];
      addSectionRow(*table, entry,
                    {label(check.name, rows, i, filter), force.format(side.Vci), force.format(check.Vcw),
                     moment.format(side.Mcr), force.format(check.strength.getLimit())});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  addTableWithFiberNote(std::move(table));
}

// Compares the torsional strength with the factored torsion for the full width, which is what the
// zeros for kind and girder ask for. The required steel is not in the check but worked out here
// for each row from the torsion of its combination.
void RGenSpecShear::writeTorsionCheck(Span& span, const std::string& filter, bool& firstTable) {
  if (specType() != Specification::kLRFD) return;
  const std::vector<ShearResults> results = requestResults(span, 0, 0);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit moment = unitOf(unit_key::kMoment);
  const Unit perLength = areaPerLength();

  writeGroupHeading({"Full Width Torsion Check", filterNote(filter)}, firstTable);
  auto table = makeSpanTable(
      span, 9, 11.0, {{2, 12.0}, {3, 15.0}, {9, 15.0}},
      {{"", "Load", "Cracking Mom.", "Exist", "Req'd", "Torsion", "Factored", "Ratio", "  Comment"},
       {"Location", "Comb.", "Tcr", "At", "At", "Strength", "Torsion", "Tr/Tu", ""},
       {location.symbol, "", moment.symbol, perLength.symbol, perLength.symbol, moment.symbol, moment.symbol,
        "", ""}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    const ShearCheckResults& section = *entry.getSectionCheck();
    const ShearDesignInfo* design = entry.getDesignInfo();
    // Based on getBarArea(), not on the stirrup areas that the shear capacity table uses: an area
    // of 0.20 at a spacing of 10 prints as 0.020. A missing or zero spacing gives dashes instead
    // of a division by zero.
    const std::string existing = design != nullptr && design->getStirrupSpacing() > 0.0
                                     ? perLength.format(design->getBarArea() / design->getStirrupSpacing())
                                     : kMissingDetail;
    RowSelection rows;
    // Rows are picked by the torsion check, so a filter can list other combinations here than in
    // the shear tables.
    selectRows(section, filter, Deciding::torsion, rows);
    if (rows.count == 0) {
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    const SectionForces forces(entry.getPoint());
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const ShearCheckLRFD& check = *rows.checks[i];
      const ResultCheck& torsion = check.nominalTorsion;
      std::string required = kMissingDetail;
      // Steel is worked out only where the torsion check came to a verdict, OK or NG; otherwise
      // the Req'd column keeps its dashes.
      if (torsion.isOK() || torsion.isNG()) {
        ShearForces combination;
        combination.comb = check.name;
        forces.fill(rows.actions[i], combination);
        double At = 0.0;
        // The order of the tests matters: Tu has a meaning only once the combination was found,
        // and At only once requiredTorsionSteel returned true. The section input is that of the
        // row's own moment sign.
        if (combination.found &&
            requiredTorsionSteel(check, getFaceCheckBySign(section, rows.signs[i]), combination.Tu, At))
          required = perLength.format(At);
      }
      // A cracking moment that could not be formed is no 0.0: the comment says why.
      std::string comment = torsion.getRemark();
      // With a remark R and an error E the comment becomes "R (Tcr: E)", and without a remark
      // "Tcr: E". Where the remark already is the error text it is left alone, so that the same
      // words do not appear twice.
      if (!check.TcrError.empty() && comment != check.TcrError)
        comment = comment.empty() ? "Tcr: " + check.TcrError : comment + " (Tcr: " + check.TcrError + ")";
      // The value of the check is the strength Tr and its limit the factored torsion Tu, so the
      // ratio reads as capacity over demand.
      addSectionRow(
          *table, entry,
          {label(check.name, rows, i, filter), check.TcrError.empty() ? moment.format(check.Tcr) : kMissingDetail,
           existing, required, moment.format(torsion.getValue()), moment.format(torsion.getLimit()),
           formatRatio(torsion, 2, true), "  " + comment});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  table->setColumnAlignment(9, ReportText::left);
  addTableWithFiberNote(std::move(table));
}

// Shows whether the longitudinal steel can carry the tension of each selected combination, for the
// full width and LRFD alone. The selection follows the longitudinal check itself, so under a
// filter its combinations can differ from those of the shear tables.
void RGenSpecShear::writeLongitudinalCheck(Span& span, const std::string& filter, bool& firstTable) {
  if (specType() != Specification::kLRFD) return;
  const std::vector<ShearResults> results = requestResults(span, 0, 0);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit force = unitOf(unit_key::kForce);

  writeGroupHeading({"Full Width Longitudinal Check", filterNote(filter)}, firstTable);
  auto table = makeSpanTable(
      span, 7, 15.0, {{4, 17.0}, {5, 17.0}},
      {{"", "Load", "Shear Resist.", "Longitudinal", "Longitudinal", "Long. Ratio", "  Comment"},
       {"Location", "Comb.", "For Long. Chk", "Tension Capacity", "Tension Force", "Cap/Ten", ""},
       {location.symbol, "", force.symbol, force.symbol, force.symbol, "", ""}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    RowSelection rows;
    selectRows(*entry.getSectionCheck(), filter, Deciding::longitudinal, rows);
    if (rows.count == 0) {
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const ShearCheckLRFD& check = *rows.checks[i];
      const ResultCheck& longitudinal = check.longitudinal;
      // The value is the tension capacity and the limit the tension force: 500 against 400 is a
      // ratio of 1.25. The shear resistance comes from VsLongitudinal, a field apart from the Vs
      // of the capacity table.
      addSectionRow(*table, entry,
                    {label(check.name, rows, i, filter), force.format(check.VsLongitudinal),
                     force.format(longitudinal.getValue()), force.format(longitudinal.getLimit()),
                     formatRatio(longitudinal, 2, true), "  " + longitudinal.getRemark()});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  table->setColumnAlignment(7, ReportText::left);
  addTableWithFiberNote(std::move(table));
}

// Gives the terms behind the longitudinal check from three sources: the resistance factors from
// the combination's check, Mn, the prestress ratio and the seismic flag from the section input,
// and Nu and Mu from the forces of the section.
void RGenSpecShear::writeDetailLongitudinalCheck(Span& span, const std::string& filter, bool& firstTable) {
  if (specType() != Specification::kLRFD) return;
  const std::vector<ShearResults> results = requestResults(span, 0, 0);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit force = unitOf(unit_key::kForce);
  const Unit moment = unitOf(unit_key::kMoment);
  const Unit factor = plain(2);

  writeGroupHeading({"Full Width Detail Longitudinal Check", filterNote(filter)}, firstTable);
  auto table = makeSpanTable(
      span, 10, 9.0, {{8, 11.0}, {9, 11.0}, {10, 11.0}},
      {{"", "Load", "Seismic", "Phi", "Phi", "Axial", "Flexure", "Factored", "Factored", "Partial PS"},
       {"Location", "Comb.", "Zone (1)", "Axial", "Flexure", "Resist", "Resist", "Axial", "Moment", "Ratio"},
       {"", "", "", "", "", "Pn", "Mn", "Nu", "Mu", "ppr"},
       {location.symbol, "", "", "", "", force.symbol, moment.symbol, force.symbol, moment.symbol, ""}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    const ShearCheckResults& section = *entry.getSectionCheck();
    RowSelection rows;
    // Selects by the shear check, like the theta and beta table, not by Deciding::longitudinal as
    // the table with the capacities does.
    selectRows(section, filter, Deciding::shear, rows);
    if (rows.count == 0) {
      if (filter == "Control") addPlaceholderRow(*table, entry);
      continue;
    }
    const SectionForces forces(entry.getPoint());
    for (int k = 0; k < rows.count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      const ShearCheckLRFD& check = *rows.checks[i];
      // The sign of the row decides which face is read, so Mn and the prestress ratio belong to
      // the side that this combination puts in tension.
      const ShearSectionInput& face = getFaceCheckBySign(section, rows.signs[i]);
      ShearForces combination;
      combination.comb = check.name;
      // Looks up Nu and Mu by the combination's name. If it is not found both cells show dashes,
      // while the resistances in the same row are still printed.
      forces.fill(rows.actions[i], combination);
      // The checks compute no nominal axial resistance.
      addSectionRow(*table, entry,
                    {label(check.name, rows, i, filter), face.seismic ? "true" : "false",
                     factor.format(check.phiC), factor.format(check.phiF), kMissingDetail, moment.format(face.Mn),
                     combination.found ? force.format(combination.Nu) : kMissingDetail,
                     combination.found ? moment.format(combination.Mu) : kMissingDetail, factor.format(face.ppr)});
    }
    if (rows.count > 1) addBlankRow(*table);
  }
  // Put together by hand instead of through addTableWithFiberNote, because the (1) in the Seismic
  // heading needs a line of its own after the fiber note.
  ReportParagraph notes;
  addFiberNote(notes);
  ReportLine seismic;
  seismic.add(ReportText("  (1) True = Seismic Zones 3 & 4", noteStyle));
  notes.addLine(seismic);
  table->setNotes(notes);
  addTable(std::move(table));
}

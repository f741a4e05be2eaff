// The Details layout's tables of the data each check used: section, concrete, mild steel,
// prestressing steel, torsion section and the derived section quantities.

#include <cmath>

#include "checks/ShearCheckResults.h"
#include "core/TextUtils.h"
#include "model/ShearResults.h"
#include "model/Span.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenSpecShear.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// A code's name from its list; "?" for a code outside it.
template <std::size_t N>
std::string nameOf(int code, const char* const (&names)[N]) {
  // The length N comes from the array itself, so a name added at the end widens the accepted range
  // without another change. With the nine structure types, 8 gives "Voided Slab", while 9 and -1
  // give "?". The sign is tested before the cast to an unsigned type.
  return code >= 0 && static_cast<std::size_t>(code) < N ? names[code] : "?";
}

// The position in the list is the code, here and in the three lists below. A new name belongs at
// the end: one put in between would rename the codes after it.
const char* const kStructureTypes[] = {"Box Girder", "T Girder", "I Girder",    "Rect Beam",  "Solid Slab",
                                       "Single T",   "Double T", "Hollow Core", "Voided Slab"};
const char* const kReinforcementTypes[] = {"Reinforced", "Prestressed", "Partial PS"};
const char* const kDensityTypes[] = {"Normal", "Sand Lightweight", "All Lightweight"};
const char* const kGroutings[] = {"Grouted", "Ungrouted"};

// Titles this long no longer fit beside the table's first columns when centred.
constexpr int kLeftAlignedTitle = 55;

}  // namespace

// This and the three functions after it give code outside this file the names without opening up
// the lists; the tables below use them too. An unknown code comes back as "?", so a caller need
// not check it first.
std::string RGenSpecShear::structureTypeName(int code) {
  return nameOf(code, kStructureTypes);
}

std::string RGenSpecShear::reinforcementTypeName(int code) {
  return nameOf(code, kReinforcementTypes);
}

std::string RGenSpecShear::densityTypeName(int code) {
  return nameOf(code, kDensityTypes);
}

std::string RGenSpecShear::groutingName(int code) {
  return nameOf(code, kGroutings);
}

// Prints the geometry that the shear check worked with on one face. As in most tables here, the
// method sets up units and headings, and addFaceRows goes through the sections and hands the input
// of the asked face to the lambda, which returns the cells.
void RGenSpecShear::writeSectionProperties(Span& span, int face, int kind, int girder, bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit length = unitOf(unit_key::kMinorLength);
  Unit inertia = unitOf(unit_key::kLength4);
  // The decimals have to be worked out first: they depend on the original symbol, which the next
  // statement replaces with its printed form.
  inertia.decimals = load_case_report::printedPowerDecimals(inertia.symbol, inertia.decimals);
  inertia.symbol = load_case_report::printedPowerSymbol(inertia.symbol);
  // Built by hand so that the stirrup angle appears in degrees with one decimal, independent of
  // the angle unit that unitOf would give. The factor is the number of degrees in one internal
  // unit of angle.
  const Unit angle{"deg", unitConverter.fromInternalSymbol(1.0, "deg"), 1};

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Section Properties", getFaceNote(face)},
                    firstTable);
  auto table = makeSpanTable(
      span, 8, 11.0, {{5, 12.0}, {7, 12.0}, {8, 12.0}},
      {{"", "Struct.", "Reinf.", "Shear", "Comp. Fiber", "Section", "Angle of", "Moment of"},
       {"Location", "Type", "Type", "Width", "To Reinf.", "Depth", "Shear Reinf.", "Inertia"},
       {"", "", "", "bw", "de", "h", "", "I"},
       {location.symbol, "", "", length.symbol, length.symbol, length.symbol, angle.symbol, inertia.symbol}});
  // The seven cells must keep the order of columns 2 to 8, since nothing ties a cell to its
  // heading but its position. The units are captured by reference, which is enough because the
  // lambda is used during this call.
  addFaceRows(*table, results, face, [&](const ShearSectionInput& f) -> std::vector<std::string> {
    return {structureTypeName(f.structureType),
            reinforcementTypeName(f.reinforcementType),
            length.format(f.webWidth),
            length.format(f.de),
            length.format(f.h),
            angle.format(f.stirrupAngle),
            inertia.format(f.inertia)};
  });
  addTable(std::move(table));
}

// Unlike its neighbours this method takes no face, so its heading has no face note: one table
// stands for the section.
void RGenSpecShear::writeConcreteProperties(Span& span, int kind, int girder, bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit stress = unitOf(unit_key::kStress);
  const Unit length = unitOf(unit_key::kMinorLength);

  writeGroupHeading(
      {firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "), "Concrete Properties"},
      firstTable);
  auto table = makeSpanTable(
      span, 7, 12.0, {{2, 16.0}, {6, 16.0}},
      {{"", "Conc. Comp.", "Modulus of", "Density", "Aggregate", "Light Wt. Conc.", "Using User"},
       {"Location", "28 Day Strength", "Elasticity", "Type", "Size", "Tensile Strength", "Supplied fct"},
       {"", "f'c", "Ec", "", "ag", "fct", ""},
       {location.symbol, stress.symbol, stress.symbol, "", length.symbol, stress.symbol, ""}});
  // The fixed 0 is the face that writeSectionOutput reads as the top; the concrete values are
  // taken from that input.
  addFaceRows(*table, results, 0, [&](const ShearSectionInput& f) -> std::vector<std::string> {
    // The last cell tells how to read the one before it: "true" means that the tensile strength
    // fct was supplied by the user.
    return {stress.format(f.fc),           stress.format(f.Ec),  densityTypeName(f.densityKind),
            length.format(f.maxAggregate), stress.format(f.fct), f.fctGiven ? "true" : "false"};
  });
  addTable(std::move(table));
}

// Prints the mild steel data of one face: strength, stiffness, longitudinal area and the spacing
// limit used for cracking.
void RGenSpecShear::writeReinforcementProperties(Span& span, int face, int kind, int girder,
                                                 bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit stress = unitOf(unit_key::kStress);
  const Unit area = unitOf(unit_key::kLength2);
  const Unit length = unitOf(unit_key::kMinorLength);

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Reinforced Properties", getFaceNote(face)},
                    firstTable);
  auto table = makeSpanTable(span, 5, 12.0, {},
                             {{"", "Yield", "Modulus of", "Area of", "Max. Long."},
                              {"Location", "Strength", "Elasticity", "Long. Reinf.", "Spc"},
                              {"", "fy", "Es", "As", ""},
                              {location.symbol, stress.symbol, stress.symbol, area.symbol, length.symbol}},
                             kLeftAlignedTitle);
  addFaceRows(*table, results, face, [&](const ShearSectionInput& f) -> std::vector<std::string> {
    // The fy and Es columns are read from stirrupYield and stirrupModulus. The first is also the
    // yield strength that the required torsion steel is computed with.
    return {stress.format(f.stirrupYield), stress.format(f.stirrupModulus), area.format(f.As),
            length.format(f.crackSpacingLimit)};
  });
  addTable(std::move(table));
}

// Prints the tendon data of one face, with the vertical cable force Vp that the note under the
// LRFD capacity table refers to. Vp is shown in this table because the capacity table has no
// column for it.
void RGenSpecShear::writePrestressProperties(Span& span, int face, int kind, int girder, bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit stress = unitOf(unit_key::kStress);
  const Unit length = unitOf(unit_key::kMinorLength);
  const Unit force = unitOf(unit_key::kForce);

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Prestress Properties", getFaceNote(face)},
                    firstTable);
  auto table = makeSpanTable(
      span, 8, 11.0, {{2, 14.0}, {5, 16.0}, {7, 16.0}, {8, 16.0}},
      {{"", "", "Duct", "Duct", "Ultimate Tensile", "Tensile", "Modulus of", "Vert Cable"},
       {"Location", "Tension Type", "Grouting", "Diameter", "Strength", "Strength", "Elasticity", "PS Force"},
       {"", "", "", "", "fpu", "fps", "Ep", "Vp"},
       {location.symbol, "", "", length.symbol, stress.symbol, stress.symbol, stress.symbol, force.symbol}});
  addFaceRows(*table, results, face, [&](const ShearSectionInput& f) -> std::vector<std::string> {
    // A plain two-way choice: whatever is not marked as post-tensioned reads "Pretensioned". The
    // grouting and duct diameter cells are filled in either case.
    return {f.postTensioned ? "Post-tensioned" : "Pretensioned",
            groutingName(f.ductGrouting),
            length.format(f.ductDiameter),
            stress.format(f.fpu),
            stress.format(f.fps),
            stress.format(f.Ep),
            force.format(f.Vp)};
  });
  addTable(std::move(table));
}

// Prints the depths, widths and areas derived for the check. It walks the sections itself instead
// of using addFaceRows, because the first four cells come from the capacity record, whose type
// depends on the specification, and addFaceRows hands over the section input alone.
void RGenSpecShear::writeSectionOutput(Span& span, int face, int kind, int girder, bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const int type = specType();
  const Unit location = unitOf(unit_key::kMajorLength);
  // Also the base of the root unit below. If the factor were 1000, a stored strength of 4 would
  // print as 4000, and its stored root of 2 has to print as 2 x 31.62 = 63.25, the root of 4000;
  // the full factor would give 2000.
  const Unit stress = unitOf(unit_key::kStress);
  // A square root of a stress converts with the square root of the stress factor.
  const Unit root{stress.symbol + "^0.5", std::sqrt(stress.factor), stress.decimals};
  const Unit length = unitOf(unit_key::kMinorLength);
  const Unit area = unitOf(unit_key::kLength2);

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "), "Section Output",
                     getFaceNote(face)},
                    firstTable);
  auto table =
      makeSpanTable(span, 8, 9.0, {{6, 13.0}, {7, 13.0}, {8, 13.0}},
                    {{"", "Modified", "", "", "dv", "Ten. Fiber", "Comp. Fiber", "Area of PS"},
                     {"Location", "Sqrt f'c", "Depth", "Width", "Control", "to NA", "to PS", "Reinf."},
                     {"", "", "dv", "bv", "", "yt", "dp", "Aps"},
                     {location.symbol, root.symbol, length.symbol, length.symbol, "", length.symbol,
                      length.symbol, area.symbol}});
  for (const ShearResults& entry : results) {
    if (!entry.hasResults() || entry.getSectionCheck() == nullptr) continue;
    // Other specifications have no capacity record to read, and the else branch below would take
    // them for LFD.
    if (type != Specification::kLRFD && type != Specification::kLFD) continue;
    const ShearCheckResults& section = *entry.getSectionCheck();
    // The section input and the capacity record below have to be of the same face, so both follow
    // the one argument: 0 is the top, anything else the bottom.
    const ShearSectionInput& f = getFaceCheck(section, face);
    std::vector<std::string> cells;
    if (type == Specification::kLRFD) {
      const ShearCapacityLRFD& side = face != 0 ? section.bottomCapacityLRFD : section.topCapacityLRFD;
      cells = {root.format(side.rootFc), length.format(side.dv), length.format(side.bv), side.dvLabel};
    } else {
      // LFD puts d and bPrime into the columns headed dv and bv. It has no label for what controls
      // the depth, hence the "NA", which keeps the cells after it in their columns.
      const ShearCapacityLFD& side = face != 0 ? section.bottomCapacityLFD : section.topCapacityLFD;
      cells = {root.format(side.rootFc), length.format(side.d), length.format(side.bPrime), "NA"};
    }
    // These three cells are the same for both codes and have to come after the four above to fill
    // columns 6 to 8. The list holds temporary strings that last as long as the loop, and
    // push_back copies them out.
    for (const std::string& cell : {length.format(f.yTension), length.format(f.dp), area.format(f.Aps)})
      cells.push_back(cell);
    addSectionRow(*table, entry, cells);
  }
  addTable(std::move(table));
}

// Prints the areas and perimeters that the torsion checks rest on, for one face.
void RGenSpecShear::writeTorsionProperties(Span& span, int face, int kind, int girder, bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit area = unitOf(unit_key::kLength2);
  const Unit length = unitOf(unit_key::kMinorLength);

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Cross-Section Properties", getFaceNote(face)},
                    firstTable);
  auto table =
      makeSpanTable(span, 8, 12.0, {},
                    {{"", "Area Conc.", "Perimeter", "Area of", "User", "Shear", "Area Encl.", "Perim. of"},
                     {"Location", "Perim.", "of Acp", "Tension", "Ao?", "Flow Area", "by Av", "Aho"},
                     {"", "Acp", "Pc", "Ac", "", "Ao", "Aoh", "Ph"},
                     {location.symbol, area.symbol, length.symbol, area.symbol, "", area.symbol, area.symbol,
                      length.symbol}},
                    kLeftAlignedTitle);
  addFaceRows(*table, results, face, [&](const ShearSectionInput& f) -> std::vector<std::string> {
    // The Ac column shows halfGrossArea. The answer under "Ao?" decides how to read the Ao after
    // it: with "No", the required torsion steel is computed from 0.85 Aoh and not from this stored
    // Ao.
    return {area.format(f.Acp), length.format(f.pcp), area.format(f.halfGrossArea), f.AoGiven ? "Yes" : "No",
            area.format(f.Ao),  area.format(f.Aoh),   length.format(f.ph)};
  });
  addTable(std::move(table));
}

// Prints the prestress and load effects that go with the strengths from shear and moment cracking
// and from web cracking: stresses due to prestress and dead load, the largest factored moment and
// the shear that occurs with it.
void RGenSpecShear::writePrestressSectionOutput(Span& span, int face, int kind, int girder,
                                                bool& firstTable) {
  const std::vector<ShearResults> results = requestResults(span, kind, girder);
  if (!anyShearResults(results)) return;
  const Unit location = unitOf(unit_key::kMajorLength);
  const Unit force = unitOf(unit_key::kForce);
  const Unit stress = unitOf(unit_key::kStress);
  const Unit moment = unitOf(unit_key::kMoment);

  writeGroupHeading({firstHeading(kind, girder, "Full Width Shear", "Skew Shear Design - "),
                     "Prestress Section Output", getFaceNote(face)},
                    firstTable);
  auto table = makeSpanTable(
      span, 8, 13.0, {{4, 14.0}, {5, 13.0}, {7, 16.0}},
      {{"", "Vertical", "PS Comp.", "Max. Fact.", "AddDl +", "", "Comp. Stress", ""},
       {"", "PS ", "Conc. Stress", "Mom. From", "Ass. Shear", "Unfactored", "in Conc.", "DL Tension"},
       {"Location", "Force", "After Loss", "Ext. Loads", "To Mmax", "DL Shear", "Due To PS", "Stress"},
       {"", "Vp", "fpc", "Mmax", "Vi", "Vd", "fpe", "fd"},
       {location.symbol, force.symbol, stress.symbol, moment.symbol, force.symbol, force.symbol,
        stress.symbol, stress.symbol}});
  addFaceRows(*table, results, face, [&](const ShearSectionInput& f) -> std::vector<std::string> {
    // Vp is the same field that writePrestressProperties prints, so the two tables agree for the
    // same face. The fpc column is read from fpcAxial.
    return {force.format(f.Vp), stress.format(f.fpcAxial), moment.format(f.Mmax), force.format(f.Vi),
            force.format(f.Vd), stress.format(f.fpe),      stress.format(f.fd)};
  });
  addTable(std::move(table));
}

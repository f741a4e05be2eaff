// The bridge model's input values that an analysis cannot take. The dialogs refuse them as they
// are typed, but a document edited by hand, imported or written by an older version may still
// hold them; each would otherwise run through the analysis into results of no meaning (a hinge
// beyond its span, a strength of zero) or surface as a failure of the finite-element model that
// names none of the user's objects.

#include "model/BridgeModelChecks.h"

#include <cmath>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/GeneralFormat.h"
#include "core/ReferenceWords.h"
#include "core/TextUtils.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/FieldRules.h"
#include "model/GeneralData.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "model/Substructure.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/ReinfBundle.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Upper bounds of values that have no physical one of their own. Each lies far beyond what any
// bridge holds, so that no real input is refused, and far enough below the range of the numbers
// that the analysis's products of them (strength times area, stiffness times stiffness in the
// solver, coefficient times temperature times modulus) stay finite and the report prints them.
//
// Concrete strengths: ultra-high-performance concretes reach about 30 ksi.
constexpr double kMostConcreteKsi = 100.0;
// Steel strengths: prestressing strands reach about 300 ksi, carbon-fibre tendons about 400 ksi,
// reinforcing bars 100 ksi.
constexpr double kMostSteelKsi = 1000.0;
// Unit weight of any material: osmium, the densest element, weighs 1.41 kip/ft3.
constexpr double kMostUnitWeightKcf = 2.0;
// Thermal expansion, either sign, per degree: concrete and steel take about 6e-6, bearing rubber
// about 1e-4; some fibre tendons shrink slightly when warmed.
constexpr double kMostTemperatureCoeff = 0.01;
// Stations, either sign, in feet: the longest routes are a few thousand miles long (about 2e7 ft);
// this is about seven times round the earth.
constexpr double kMostStationFt = 1.0e9;
// Spring terms, either sign, in pounds, feet and radians: the connections' own rigid springs are
// 1e12 and 1e14; squared, as the solver multiplies them, this stays far inside the numbers.
constexpr double kMostStiffness = 1.0e30;
// Friction coefficient of a tendon in its duct: the design codes tabulate up to 0.3; steel on
// steel stays below 1.
constexpr double kMostFriction = 1.0;
// Wobble coefficient per foot: the codes tabulate up to 0.002 per foot; at 0.01 a 100 ft tendon
// would lose 63 % of its force to wobble alone.
constexpr double kMostWobblePerFt = 0.01;
// Allowable tension factor: at 1 the code's limit, which the concrete's modulus of rupture exceeds
// by about a third; 100 allows some 75 times the tension the concrete can take, room enough for a
// factor meant to switch the limit off.
constexpr double kMostAllowTension = 100.0;
// Section property factors: below 1 for cracked members, up to some thousands for members meant
// to be rigid; the stiffnesses they scale stay far inside the numbers the solver can tell apart.
constexpr double kMostPropertyFactor = 1.0e6;
// Elevations, either sign, in feet: the highest bridges stand a few thousand feet up, the deepest
// valleys lie some hundreds below the sea.
constexpr double kMostElevationFt = 1.0e6;
// A column's distance along its bent line, either sign, in feet: the widest decks are some
// hundreds of feet wide.
constexpr double kMostBentDistanceFt = 1.0e6;
// A tendon's depth below the top of its span, either sign, in feet: the deepest girders are some
// tens of feet deep.
constexpr double kMostCableDepthFt = 1000.0;
// The least section property factor: a member scaled below this is as good as missing, and its
// stiffness among full members leaves the structure unstable to the solver.
constexpr double kLeastPropertyFactor = 1.0e-6;
// Coordinates of the alignment's reference point, either sign, in feet: as far as the stations.
constexpr double kMostCoordinateFt = 1.0e9;
// Grades of the vertical alignment, either sign, as rise over run: the steepest roads climb about
// a third; ten is a cliff.
constexpr double kMostGrade = 10.0;
// Outline sizes of a section, in feet: the widest decks are some hundreds of feet wide.
constexpr double kMostSectionSizeFt = 1000.0;
// Offset of the bridge line from its horizontal alignment, either sign, in feet: a line is drawn
// beside its alignment some tens or hundreds of feet from it (a ramp leaving its road); two miles
// off it follows another road.
constexpr double kMostAlignmentOffsetFt = 1.0e4;

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The object whose fields are being checked, and the path inside it of the part that holds them
// ("CablePaths._2" for a cable's second path), so that a refusal can say on which line of the
// document the field stands.
struct CheckedObject {
  const void* object = nullptr;
  std::string part;
};
CheckedObject checked;

// Makes the object the one checked while it lives.
class Checking {
 public:
  template <class T>
  explicit Checking(const T* object, std::string part = {}) : saved_(checked) {
    checked.object = object ? dynamic_cast<const void*>(object) : nullptr;
    checked.part = std::move(part);
  }
  ~Checking() { checked = saved_; }
  Checking(const Checking&) = delete;
  Checking& operator=(const Checking&) = delete;

 private:
  CheckedObject saved_;
};

// The key of the field the last refusal named, for the callers that tell where the field came
// from (a card's columns); empty for a refusal of no one field.
std::string refusedKey;

// " See <key> at line <n>." for the field of the object checked, while the document is as it was
// read from a file; empty otherwise.
std::string see(const std::string& key) {
  refusedKey = key;
  const AppManager* document = documentContext().document();
  if (document == nullptr || checked.object == nullptr) return {};
  const int line = document->fieldLine(checked.object, checked.part.empty() ? key : checked.part + "." + key);
  return line > 0 ? " See " + key + " at line " + std::to_string(line) + "." : std::string();
}

// " See <shown> at line <n>." for the field at the path inside the object (read as a whole).
std::string seeIn(const void* object, const std::string& path, const std::string& shown) {
  const AppManager* document = documentContext().document();
  if (document == nullptr || object == nullptr) return {};
  const int line = document->fieldLine(object, path);
  return line > 0 ? " See " + shown + " at line " + std::to_string(line) + "." : std::string();
}

// The same for the field at the path inside the object checked.
std::string seeAs(const std::string& path, const std::string& shown) {
  refusedKey = path;
  return seeIn(checked.object, checked.part.empty() ? path : checked.part + "." + path, shown);
}

// A refusal in the words of the dialog that edits the field: "<words>: the <what> (<Key>) of
// <owner> is <value>.", and where the document holds it.
std::string refusedAs(const std::string& words, const std::string& what, const char* key,
                      const std::string& owner, const std::string& shown) {
  return words + ": the " + what + " (" + key + ") of " + owner + " is " + shown + "." + see(key);
}

std::string valueText(double value, UnitKey quantity) {
  return refusalValueText(value, quantity);
}

// A plain number (a ratio, a coefficient) as a refusal shows it.
std::string numberText(double value) {
  if (!std::isfinite(value)) return "not a finite number";
  return formatGeneral(value + 0.0);
}

std::string lengthText(double value) {
  return valueText(value, unit_key::kMajorLength);
}

// "The <what> (<Key>) of <owner> must be positive; it is <value>", or empty when it is.
std::string positive(double value, const std::string& what, const char* key, const std::string& owner,
                     UnitKey quantity) {
  if (field_rules::isPositive(value)) return {};
  return "The " + what + " (" + key + ") of " + owner + " must be positive; it is " +
         valueText(value, quantity) + "." + see(key);
}

// A skew given by bearing turns the member by the bearing's azimuth, which a text that is no
// bearing leaves at 0 while the report prints the text.
std::string skewBearingProblem(const ArchiBearing& bearing, const std::string& owner) {
  if (bearing.isValid()) return {};
  return "The skew bearing (SkewBearing) of " + owner + " is no bearing: it is \"" + bearing.getBearing() +
         "\" (" + bearing.getErrorString() + ").";
}

// A spring connection without the springs it names: the pages' words, the connection and the
// missing set, at the line of its reference.
std::string connectionSpringsProblem(const ConnectionHorz& connection, const std::string& what,
                                     const std::string& owner) {
  const Stiffness* tangent = connection.getTangentSpring();
  const Stiffness* skew = connection.getSkewSpring();
  const std::string words = field_rules::horizontalSprings(
      connection.getConnectionType() == ConnectionHorz::SPRING, tangent != nullptr, skew != nullptr);
  if (words.empty()) return {};
  const char* key = tangent == nullptr ? "TangentStiffness" : "SkewStiffness";
  const std::string missing =
      tangent == nullptr && skew == nullptr ? "TangentStiffness and no SkewStiffness" : std::string(key);
  return words + ": the " + what + " of " + owner + " is a spring connection (SPRING) that names no " +
         missing + "." + see(key);
}

// "The <what> (<Key>) of <owner> must <rule>; it is <value>.", or empty when the value keeps the
// rule. A value that is not finite never keeps it.
std::string bounded(bool keeps, double value, const std::string& what, const char* key,
                    const std::string& owner, const std::string& rule, const std::string& shown) {
  if (field_rules::isSubnormal(value))
    return field_rules::subnormal("The " + what + " (" + key + ") of " + owner) + "; it is " + shown + "." +
           see(key);
  if (keeps && std::isfinite(value)) return {};
  return "The " + what + " (" + key + ") of " + owner + " must " + rule + "; it is " + shown + "." + see(key);
}

// The dialogs keep skew angles and column rotations within a quarter turn either way.
std::string quarterTurn(double angle, const std::string& what, const char* key, const std::string& owner) {
  // The room is for a right angle that came back from radians a rounding off.
  const double degrees = unitConverter.fromInternalSymbol(angle, "deg");
  return bounded(std::fabs(degrees) <= 90.0 + 1e-9, angle, what, key, owner, "be between -90 and 90 degrees",
                 valueText(angle, unit_key::kAngle));
}

std::string notNegative(double value, const std::string& what, const char* key, const std::string& owner,
                        UnitKey quantity) {
  return bounded(value >= 0.0, value, what, key, owner, "not be negative", valueText(value, quantity));
}

// The value may not exceed the bound (in internal units), which the refusal shows in the unit of
// the quantity.
std::string atMost(double value, double bound, const std::string& what, const char* key,
                   const std::string& owner, UnitKey quantity) {
  const auto [shown, limit] = refusalValueTexts(value, bound, quantity);
  return bounded(value <= bound, value, what, key, owner, "be at most " + limit, shown);
}

// As atMost, for a value of either sign whose size is bounded.
std::string withinBound(double value, double bound, const std::string& what, const char* key,
                        const std::string& owner, UnitKey quantity) {
  return bounded(std::fabs(value) <= bound, value, what, key, owner,
                 "be between " + valueText(-bound, quantity) + " and " + valueText(bound, quantity),
                 valueText(value, quantity));
}

}  // namespace

// The bounds of what the materials, the members and the settings can be, and the checks that
// keep them.
namespace model_value_checks {

// Shortest span or column, in feet: no member of a bridge is shorter than an inch, and the
// finite-element model of one a thousandth of this, between members a hundred feet long, is too
// ill-conditioned to solve.
constexpr double kLeastMemberLength = 0.1;

// Lower bounds of what the materials can be, each far below any made on purpose, so that a value
// below one is a slip of the keyboard or an edit that lost its digits, never a material.
//
// Concrete strengths: lean fills are mixed to about 1 ksi, structural concrete from 2.5 ksi.
constexpr double kLeastConcreteKsi = 0.1;
// Modulus of rupture: about a tenth of the square root of f'c in ksi, 0.08 ksi at the least f'c.
constexpr double kLeastRuptureKsi = 0.001;
// Steel strengths: the mildest structural steels yield at about 25 ksi, fibre-polymer bars and
// tendons break at 60 ksi and more.
constexpr double kLeastSteelKsi = 10.0;
// Moduli: diamond, the stiffest solid, has about 150,000 ksi.
constexpr double kMostModulusKsi = 200000.0;
// Concrete takes about 2,000 to 8,000 ksi, cellular concrete a few hundred; strengths and unit
// weights within their bounds give at least 5 ksi by any of the design codes' formulas.
constexpr double kLeastConcreteModulusKsi = 1.0;
// Prestressing and reinforcing materials: steel about 29,000 ksi, glass- and aramid-fibre tendons
// and bars about 6,000 ksi.
constexpr double kLeastSteelModulusKsi = 1000.0;
// Any other material and every shear modulus: bearing elastomers have shear moduli of about
// 100 psi.
constexpr double kLeastModulusKsi = 0.001;
// Unit weight of concrete for its modulus: cellular concretes weigh from about 20 lb/ft3, the
// heaviest shielding concretes about 380 lb/ft3. At most the bound the design codes' formulas
// give moduli within kMostModulusKsi from any strength up to kMostConcreteKsi.
constexpr double kLeastConcreteUnitWeightKcf = 0.01;
constexpr double kMostConcreteUnitWeightKcf = 0.5;
// Jacking force of a cable, which stands for all the tendons of its girders: the largest bridges
// jack some tens of thousands of kips; a billion kips is no design.
constexpr double kMostJackingForceLb = 1.0e12;
// The prestress design's steps and iterations: 4 and 8 by default, each a full prestress
// analysis of the bridge; a thousand already run for hours.
constexpr int kMostDesignIterations = 1000;
// Influence step, in feet: the finest used on purpose are about a hundredth of a foot.
constexpr double kLeastInfluenceStepFt = 0.001;

// A value of the quantity in the bounds given in the unit: positive, then at least the least and
// at most the most, each refusal naming the bound it breaks.
std::string withinRange(double value, double least, double most, const char* symbol, const std::string& what,
                        const char* key, const std::string& owner, UnitKey quantity) {
  if (std::string p = positive(value, what, key, owner, quantity); !p.empty()) return p;
  const double lower = unitConverter.toInternalSymbol(least, symbol);
  const auto [shown, limit] = refusalValueTexts(value, lower, quantity);
  if (std::string p = bounded(value >= lower, value, what, key, owner, "be at least " + limit, shown);
      !p.empty())
    return p;
  return atMost(value, unitConverter.toInternalSymbol(most, symbol), what, key, owner, quantity);
}

std::string concreteProblem(const ConcreteMaterial& concrete, const std::string& owner) {
  const auto strength = [&owner](double value, const char* what, const char* key) {
    return withinRange(value, kLeastConcreteKsi, kMostConcreteKsi, "ksi", what, key, owner,
                       unit_key::kStress);
  };
  if (std::string p = strength(concrete.getFprimeC(), "strength f'c", "FprimeC"); !p.empty()) return p;
  if (std::string p = strength(concrete.getFci(), "strength at transfer f'ci", "Fci"); !p.empty()) return p;
  // The weight the moduli are computed from, when the user gives it and a modulus is computed:
  // either form may have been edited, and the design code reads the density in SI and the unit
  // weight otherwise. (Documents before 1.2.2 took it from the material's own weight, which may
  // be nothing where both moduli are the user's.)
  if (concrete.getWcByUser() && !(concrete.getEcfByUser() && concrete.getEciByUser())) {
    if (std::string p =
            withinRange(concrete.getUnitWeightEc(), kLeastConcreteUnitWeightKcf, kMostConcreteUnitWeightKcf,
                        "kip/ft3", "unit weight for Ec", "UnitWeightEc", owner, unit_key::kUnitWeight);
        !p.empty())
      return p;
    const double least =
        unitWeightToDensity(unitConverter.toInternalSymbol(kLeastConcreteUnitWeightKcf, "kip/ft3"));
    const double most =
        unitWeightToDensity(unitConverter.toInternalSymbol(kMostConcreteUnitWeightKcf, "kip/ft3"));
    const double density = concrete.getDensityEc();
    if (std::string p = positive(density, "density for Ec", "DensityEc", owner, unit_key::kDensity);
        !p.empty())
      return p;
    if (std::string p =
            bounded(density >= least && density <= most, density, "density for Ec", "DensityEc", owner,
                    "be between " + valueText(least, unit_key::kDensity) + " and " +
                        valueText(most, unit_key::kDensity),
                    valueText(density, unit_key::kDensity));
        !p.empty())
      return p;
  }
  if (std::string p = withinRange(concrete.getEci(), kLeastConcreteModulusKsi, kMostModulusKsi, "ksi",
                                  "modulus at transfer Eci", "Eci", owner, unit_key::kStress);
      !p.empty())
    return p;
  // Without the user's value the checks compute the modulus of rupture from f'c.
  if (concrete.getFrByUser())
    if (std::string p = withinRange(concrete.getFr(), kLeastRuptureKsi, kMostConcreteKsi, "ksi",
                                    "modulus of rupture", "Fr", owner, unit_key::kStress);
        !p.empty())
      return p;
  return {};
}

// The analysis settings a document keeps, which the input summary prints and the analysis reads.
std::string settingsProblem(const AppSettings& settings, bool cables) {
  const std::string owner = "the analysis settings";
  // A step longer than the longest span the model takes is the same as one step per member:
  // nothing longer has a meaning.
  const struct {
    const char* what;
    const char* key;
    double value;
  } steps[] = {
      {"cable discretization step", "CableDiscretizationStep", settings.getCableDiscretizationStep()},
      {"influence step", "InfluenceStep", settings.getInfluenceStep()},
      {"truck step", "TruckStep", settings.getTruckStep()}};
  for (const auto& step : steps)
    if (std::string p =
            withinBound(step.value, kMaxSpanLength, step.what, step.key, owner, unit_key::kMajorLength);
        !p.empty())
      return p;
  // Finer than this the influence lines would have more positions than any memory holds, and the
  // analysis's refusal would count them in hundreds of digits. Steps that are not positive are the
  // analysis's to refuse, where it uses them.
  const double influence = settings.getInfluenceStep();
  if (influence > 0.0 && influence < kLeastInfluenceStepFt)
    return "The influence step (InfluenceStep) of " + owner + " must be at least " +
           valueText(kLeastInfluenceStepFt, unit_key::kMajorLength) + "; it is " +
           valueText(influence, unit_key::kMajorLength) + ".";
  // The cables' points are laid out at this step; without cables it takes no part.
  if (cables)
    if (std::string p = positive(settings.getCableDiscretizationStep(), "cable discretization step",
                                 "CableDiscretizationStep", owner, unit_key::kMajorLength);
        !p.empty())
      return p;
  // The design's own checks refuse values that are not positive when it runs.
  const struct {
    const char* what;
    const char* key;
    int value;
  } counts[] = {
      {"even P-jack steps of the prestress design", "PSDevenSteps", settings.getPSDIterations("even")},
      {"fail iterations of the prestress design", "PSDfailIters", settings.getPSDIterations("fail")}};
  for (const auto& count : counts)
    if (count.value > kMostDesignIterations)
      return "The " + std::string(count.what) + " (" + count.key + ") of " + owner + " must be at most " +
             std::to_string(kMostDesignIterations) + "; it is " + std::to_string(count.value) + ".";
  const double mostStress = unitConverter.toInternalSymbol(kMostConcreteKsi, "ksi");
  const struct {
    const char* what;
    const char* key;
    double value;
    double most;
    UnitKey quantity;
  } designs[] = {
      {"maximum P-jack of the prestress design", "PSDmaxPjack", settings.getPSDPjack("max"),
       kMostJackingForceLb, unit_key::kForce},
      {"P-jack tolerance of the prestress design", "PSDtolPjack", settings.getPSDPjack("tol"),
       kMostJackingForceLb, unit_key::kForce},
      {"maximum f'c of the prestress design", "PSDmaxFpc", settings.getPSDFpc("max"), mostStress,
       unit_key::kStress},
      {"f'c tolerance of the prestress design", "PSDtolFpc", settings.getPSDFpc("tol"), mostStress,
       unit_key::kStress},
      {"maximum f'ci of the prestress design", "PSDmaxFci", settings.getPSDFci("max"), mostStress,
       unit_key::kStress},
      {"f'ci tolerance of the prestress design", "PSDtolFci", settings.getPSDFci("tol"), mostStress,
       unit_key::kStress},
  };
  for (const auto& design : designs)
    if (std::string p = atMost(design.value, design.most, design.what, design.key, owner, design.quantity);
        !p.empty())
      return p;
  // A maximum strength below any concrete leaves the design nothing to try; one not positive is
  // the design's own to refuse when it runs.
  const double leastStress = unitConverter.toInternalSymbol(kLeastConcreteKsi, "ksi");
  for (const auto& design : {designs[2], designs[4]})
    if (design.value > 0.0 && design.value < leastStress)
      return "The " + std::string(design.what) + " (" + design.key + ") of " + owner + " must be at least " +
             valueText(leastStress, unit_key::kStress) + "; it is " +
             valueText(design.value, unit_key::kStress) + ".";
  return {};
}

}  // namespace model_value_checks

namespace {

// Between two change distances a member's section is interpolated from the two around it:
// sections of kinds that cannot be would stop the analysis as a fault of the program.
template <class Text>
std::string sectionKindsProblem(const std::vector<BaseShape*>& shapes, const std::vector<double>& at,
                                const std::string& owner, const char* key, Text distanceText) {
  if (shapes.size() < 2 || at.size() != shapes.size()) return {};
  for (std::size_t i = 1; i < shapes.size(); ++i)
    if (shapes[i - 1] && shapes[i] && shapes[i - 1] != shapes[i] && at[i - 1] < at[i] &&
        !shapes[i - 1]->canInterpolateWith(*shapes[i]))
      return "The sections " + quoted(shapes[i - 1]->getName()) + " and " + quoted(shapes[i]->getName()) +
             " of " + owner + " (entries " + std::to_string(i) + " and " + std::to_string(i + 1) +
             " of its " + key + ") are of kinds that cannot be interpolated from " + distanceText(at[i - 1]) +
             " to " + distanceText(at[i]) +
             "; a member changes from one kind of section to another at one distance.";
  return {};
}

// Strand is the cables' material; a span or column is of concrete, steel or a material of the
// user's.
std::string strandProblem(const std::vector<BaseMaterial*>& materials, const std::string& owner) {
  for (std::size_t i = 0; i < materials.size(); ++i)
    if (dynamic_cast<const PrestressMaterial*>(materials[i]) != nullptr)
      return "The material " + quoted(materials[i]->getName()) + " of " + owner + " (entry " +
             std::to_string(i + 1) +
             " of its Materials) is a prestressing material, which only a cable is made of.";
  return {};
}

// An entry of a list as a refusal names it: "<words>: <owner> has 0.000 ft at entry 2 of its
// Lengths.", and where the document holds it.
std::string entryRefused(const field_rules::EntryRefusal& refusal, const std::string& owner,
                         const std::string& shown) {
  const std::string place = std::to_string(refusal.entry + 1) + " of ";
  return refusal.words + ": " + owner + " has " + shown + " at entry " + place + "its " + refusal.key + "." +
         seeAs(FieldLines::entry(refusal.key, static_cast<std::size_t>(refusal.entry)),
               "entry " + place + refusal.key);
}

// The points a column type places along its columns, as its pages keep them: each list's entry
// at fault, and where the document holds it.
std::string columnTypeDistancesProblem(const ColumnType& type, const std::string& owner) {
  const Checking atType(&type);
  const auto refused = [&](const field_rules::EntryRefusal& refusal, double value) {
    return entryRefused(refusal, owner, numberText(value));
  };
  const struct {
    const char* key;
    std::vector<double> distances;
  } own[] = {{"NodeDistances", type.getNodeDistances()}, {"ResultDistances", type.getResultDistances()}};
  for (const auto& list : own)
    if (const field_rules::EntryRefusal refusal = field_rules::userDistances(list.distances, list.key);
        !refusal.empty())
      return refused(refusal, list.distances[static_cast<std::size_t>(refusal.entry)]);
  const struct {
    const char* key;
    const char* words;
    std::vector<double> distances;
  } changes[] = {{"SectionDistances", "Section change distance is negative", type.getSectionDistances()},
                 {"MaterialDistances", "Material change distance is negative", type.getMaterialDistances()}};
  for (const auto& list : changes)
    if (const field_rules::EntryRefusal refusal =
            field_rules::changeDistances(list.distances, list.key, list.words);
        !refusal.empty())
      return refused(refusal, list.distances[static_cast<std::size_t>(refusal.entry)]);
  // The offsets of its axis: where (X) and how far across (Y, Z).
  const std::vector<Point3D> offsets = type.getOffsets();
  for (std::size_t i = 0; i < offsets.size(); ++i)
    for (const double value : {offsets[i].getX(), offsets[i].getY(), offsets[i].getZ()})
      if (field_rules::isSubnormal(value)) {
        const std::string place = "entry " + std::to_string(i + 1) + " of Offsets";
        return field_rules::subnormal("An offset of " + owner) + ": it has " + numberText(value) + " at " +
               place + "." + seeAs(FieldLines::entry("Offsets", i), place);
      }
  return {};
}

std::string spanProblem(const Span& span) {
  const std::string owner = "span " + quoted(span.getName());
  const double length = span.getLength();
  if (!(length > 0.0) || !std::isfinite(length))
    return "The length (Length) of " + owner + " must be a positive length; it is " + lengthText(length) +
           "." + see("Length");
  if (length < model_value_checks::kLeastMemberLength)
    return "The length (Length) of " + owner + " must be at least " +
           lengthText(model_value_checks::kLeastMemberLength) + "; it is " + lengthText(length) + "." +
           see("Length");
  if (length > kMaxSpanLength)
    return "The length (Length) of " + owner + " must be at most " + lengthText(kMaxSpanLength) + "; it is " +
           lengthText(length) + "." + see("Length");

  const double begin = span.getRigidDimension(0);
  const double end = span.getRigidDimension(1);
  if (!(begin >= 0.0) || !(end >= 0.0) || !std::isfinite(begin) || !std::isfinite(end))
    return "The rigid zones (RigidDimensionBegin, RigidDimensionEnd) of " + owner +
           " must not be negative; they are " + lengthText(begin) + " and " + lengthText(end) + "." +
           see(begin >= 0.0 && std::isfinite(begin) ? "RigidDimensionEnd" : "RigidDimensionBegin");
  for (const auto& [key, value] :
       {std::pair<const char*, double>{"RigidDimensionBegin", begin}, {"RigidDimensionEnd", end}})
    if (field_rules::isSubnormal(value))
      return field_rules::subnormal("The rigid zone (" + std::string(key) + ") of " + owner) + "; it is " +
             lengthText(value) + "." + see(key);
  if (!(begin + end < length))
    return "The rigid zones (RigidDimensionBegin, RigidDimensionEnd) of " + owner + " add up to " +
           lengthText(begin + end) + ", not less than its length of " + lengthText(length) + "." +
           see("RigidDimensionBegin");

  // The first and last distances of each change list stand for the span's ends; the span's own
  // points lie within it, each at a place of its own. In the span dialog's words: its pages read
  // each list before the dialog places it along the span.
  const auto refused = [&](const field_rules::EntryRefusal& refusal, const std::vector<double>& distances) {
    return entryRefused(refusal, owner, lengthText(distances[static_cast<std::size_t>(refusal.entry)]));
  };
  const struct {
    const char* key;
    const char* negativeWords;
    const char* outsideWords;
    std::vector<double> distances;
  } changes[] = {{"SectionDistances", "Section change distance is negative",
                  "Section change distance is outside the span bounds", span.getSectionDistances()},
                 {"MaterialDistances", "Material change distance is negative",
                  "Material change distance is outside the span bounds", span.getMaterialDistances()}};
  for (const auto& list : changes) {
    field_rules::EntryRefusal refusal =
        field_rules::changeDistances(list.distances, list.key, list.negativeWords);
    if (refusal.empty())
      refusal = field_rules::spanChanges(list.distances, list.key, length, list.outsideWords);
    if (!refusal.empty()) return refused(refusal, list.distances);
  }
  const struct {
    const char* key;
    std::vector<double> distances;
  } points[] = {{"UserResultDistances", span.getUserResultDistances()},
                {"UserNodeDistances", span.getUserNodeDistances()}};
  for (const auto& list : points) {
    field_rules::EntryRefusal refusal = field_rules::userDistances(list.distances, list.key);
    if (refusal.empty()) refusal = field_rules::spanPoints(list.distances, list.key, length, begin, end);
    if (!refusal.empty()) return refused(refusal, list.distances);
  }

  std::vector<double> at = span.getSectionDistances();
  if (at.size() >= 2) {
    at.front() = 0.0;
    at.back() = length;
  }
  if (std::string problem =
          sectionKindsProblem(span.getSectionShapes(), at, owner, "SectionShapes", lengthText);
      !problem.empty())
    return problem;
  if (std::string problem = strandProblem(span.getMaterials(), owner); !problem.empty()) return problem;

  const int hinges = span.getNumHinges();
  double previous = 0.0;
  for (int n = 1; n <= hinges && n <= 2; ++n) {
    const SpanHinge* hinge = span.getHinge(n);
    if (hinge == nullptr) continue;
    const Checking atHinge(hinge);
    const double distance = hinge->getDistanceInSpan();
    const std::string name = "Hinge " + std::to_string(n) + " of " + owner;
    if (!(distance >= 0.0 && distance <= length))
      return name + " lies outside the span: its distance (DistanceInSpan) is " + lengthText(distance) +
             ", the span is " + lengthText(length) + " long." + see("DistanceInSpan");
    // The hinge splits the span into two members, neither of which may be shorter than any member.
    if (distance < model_value_checks::kLeastMemberLength ||
        distance > length - model_value_checks::kLeastMemberLength)
      return name + " lies too near an end of the span: its distance (DistanceInSpan) is " +
             lengthText(distance) + ", and it must lie at least " +
             lengthText(model_value_checks::kLeastMemberLength) + " from either end of the span, which is " +
             lengthText(length) + " long." + see("DistanceInSpan");
    if (distance < begin || distance > length - end)
      return name + " lies in a rigid zone: its distance (DistanceInSpan) is " + lengthText(distance) +
             ", the flexible part of the span runs from " + lengthText(begin) + " to " +
             lengthText(length - end) + "." + see("DistanceInSpan");
    if (n == 2 && distance < previous)
      return "Hinge 1 of " + owner + " lies after hinge 2: their distances (DistanceInSpan) are " +
             lengthText(previous) + " and " + lengthText(distance) + "." + see("DistanceInSpan");
    if (hinge->getSkewType() == SpanHinge::SKEW)
      if (std::string problem = quarterTurn(hinge->getSkewAngle(), "skew angle", "SkewAngle", name);
          !problem.empty())
        return problem;
    if (hinge->getSkewType() == SpanHinge::BEARING)
      if (std::string problem = skewBearingProblem(hinge->getSkewBearing(), name); !problem.empty())
        return problem;
    {
      const Checking atConnection(hinge, "Connection");
      if (std::string problem = connectionSpringsProblem(hinge->getConnection(), "connection", name);
          !problem.empty())
        return problem;
    }
    previous = distance;
  }
  return {};
}

// The sizes that make the outline of a shape; none for a shape given by its properties.
std::vector<std::pair<const char*, double>> shapeSizes(const BaseShape& shape) {
  if (const auto* circle = dynamic_cast<const CircleShape*>(&shape))
    return {{"Diameter", circle->getDiameter()}};
  if (const auto* s = dynamic_cast<const RectangleShape*>(&shape))
    return {{"Width", s->getWidth()}, {"Depth", s->getDepth()}};
  if (const auto* s = dynamic_cast<const OctagonShape*>(&shape))
    return {{"Width", s->getWidth()}, {"Depth", s->getDepth()}};
  if (const auto* s = dynamic_cast<const HexagonShape*>(&shape))
    return {{"Width", s->getWidth()}, {"Depth", s->getDepth()}};
  if (const auto* s = dynamic_cast<const OblongShape*>(&shape))
    return {{"Width", s->getWidth()}, {"Depth", s->getDepth()}};
  if (const auto* s = dynamic_cast<const GirderShape*>(&shape))
    return {{"Width", s->getWidth()}, {"Depth", s->getDepth()}};
  if (const auto* s = dynamic_cast<const BoxGSolidShape*>(&shape))
    return {{"Width", s->getWidth()}, {"Depth", s->getDepth()}};
  return {};
}

// The other sizes of a shape's outline, each 0 where the part is absent: no part of a section is
// thinner than the least normal number. Lists give their entries ("InteriorWebThicks._2").
std::vector<std::pair<std::string, double>> shapeOtherSizes(const BaseShape& shape) {
  std::vector<std::pair<std::string, double>> sizes;
  const auto sides = [&sizes](const char* key, double left, double right) {
    sizes.emplace_back(std::string("Left") + key, left);
    sizes.emplace_back(std::string("Right") + key, right);
  };
  if (const auto* g = dynamic_cast<const GirderShape*>(&shape)) {
    sizes = {{"TopSlabThick", g->getSlabThick(0)},
             {"BottomSlabThick", g->getSlabThick(1)},
             {"TopFilletWidth", g->getFilletWidth(0)},
             {"TopFilletDepth", g->getFilletDepth(0)},
             {"BottomFilletWidth", g->getFilletWidth(1)},
             {"BottomFilletDepth", g->getFilletDepth(1)},
             {"InteriorWebThickEqual", g->getInteriorWebThickEqual()},
             {"InteriorWebDistEqual", g->getInteriorWebDistEqual()}};
    sides("OverhangWidth", g->getOverhangWidth(0), g->getOverhangWidth(1));
    sides("OverhangInsideThick", g->getOverhangInsideThick(0), g->getOverhangInsideThick(1));
    sides("OverhangOutsideThick", g->getOverhangOutsideThick(0), g->getOverhangOutsideThick(1));
    sides("SlantDimension", g->getSlantDimension(0), g->getSlantDimension(1));
    sides("ExteriorWebThick", g->getExteriorWebThick(0), g->getExteriorWebThick(1));
    for (const auto& [key, list] :
         {std::pair<const char*, std::vector<double>>{"InteriorWebThicks", g->getInteriorWebThicks()},
          {"InteriorWebDists", g->getInteriorWebDists()}})
      for (std::size_t i = 0; i < list.size(); ++i) sizes.emplace_back(FieldLines::entry(key, i), list[i]);
  } else if (const auto* b = dynamic_cast<const BoxGSolidShape*>(&shape)) {
    sides("OverhangWidth", b->getOverhangWidth(0), b->getOverhangWidth(1));
    sides("OverhangInsideThick", b->getOverhangInsideThick(0), b->getOverhangInsideThick(1));
    sides("OverhangOutsideThick", b->getOverhangOutsideThick(0), b->getOverhangOutsideThick(1));
    sides("SlantDimension", b->getSlantDimension(0), b->getSlantDimension(1));
  } else if (const auto* o = dynamic_cast<const OctagonShape*>(&shape)) {
    sizes = {{"FilletWidth", o->getFilletWidth()}, {"FilletDepth", o->getFilletDepth()}};
  } else if (const auto* h = dynamic_cast<const HexagonShape*>(&shape)) {
    sizes = {{"Projection", h->getProjection()}};
  } else if (const auto* a = dynamic_cast<const ArbitraryShape*>(&shape)) {
    sizes = {{"WiggleSize", a->getWiggleSize()}};
  }
  return sizes;
}

// The rule of a solid or given section's outline beside its width and depth, in its dialog's words.
field_rules::Refusal outlineRefusal(const BaseShape& shape) {
  if (const auto* girder = dynamic_cast<const GirderShape*>(&shape))
    return field_rules::girderOutline(*girder);
  if (const auto* o = dynamic_cast<const OctagonShape*>(&shape))
    return field_rules::octagonFillets(o->getWidth(), o->getDepth(), o->getFilletWidth(),
                                       o->getFilletDepth());
  if (const auto* h = dynamic_cast<const HexagonShape*>(&shape))
    return field_rules::hexagonProjection(h->getWidth(), h->getProjection());
  if (dynamic_cast<const ArbitraryShape*>(&shape) != nullptr && shape.isComputed())
    return field_rules::givenProperties(shape.getSectionProperties(false));
  return {};
}

// The quantity of a size or property of a section by its key.
UnitKey shapeQuantity(const std::string& key) {
  if (key == "Area") return unit_key::kArea;
  if (key == "Ixx" || key == "Iyy" || key == "Torsion") return unit_key::kInertia;
  return unit_key::kMinorLength;
}

std::string shapeProblem(const BaseShape& shape) {
  const std::string owner = "section " + quoted(shape.getName());
  // A negative size still gives a positive area (a circle of diameter -1 ft is a 1 ft bar).
  for (const auto& [key, size] : shapeSizes(shape)) {
    if (std::string p = bounded(size > 0.0, size, toLowerCase(key), key, owner, "be positive",
                                valueText(size, unit_key::kMinorLength));
        !p.empty())
      return p;
    // Far past any member, a size leaves the solver a structure it cannot tell from an unstable
    // one, or an area past the range of the numbers.
    if (std::string p =
            atMost(size, kMostSectionSizeFt, toLowerCase(key), key, owner, unit_key::kMinorLength);
        !p.empty())
      return p;
  }
  // The dialog's words with the sizes they are about: "<words>: section "X" has TopSlabThick 0.00 in."
  const auto refusedSizes = [&](const field_rules::Refusal& refusal) {
    std::string sizes;
    for (std::size_t i = 0; i < refusal.keys.size(); ++i)
      sizes += std::string(i == 0                         ? ""
                           : i + 1 == refusal.keys.size() ? " and "
                                                          : ", ") +
               refusal.keys[i] + " " + valueText(refusal.values[i], shapeQuantity(refusal.keys[i]));
    return refusal.words + ": " + owner + " has " + sizes + "." + see(refusal.keys.front());
  };
  // A girder's pages read its sizes one by one before its outline is judged.
  if (const auto* girder = dynamic_cast<const GirderShape*>(&shape)) {
    if (const field_rules::Refusal refusal = field_rules::girderSizes(*girder); !refusal.empty())
      return refusedSizes(refusal);
    if (const field_rules::EntryRefusal refusal = field_rules::girderWebs(*girder); !refusal.empty()) {
      const std::vector<double> list = std::string(refusal.key) == "InteriorWebThicks"
                                           ? girder->getInteriorWebThicks()
                                           : girder->getInteriorWebDists();
      return entryRefused(refusal, owner,
                          valueText(list[static_cast<std::size_t>(refusal.entry)], unit_key::kMinorLength));
    }
  }
  if (const field_rules::Refusal refusal = outlineRefusal(shape); !refusal.empty())
    return refusedSizes(refusal);
  // Beside what the outline's rule says of them.
  for (const auto& [key, size] : shapeOtherSizes(shape))
    if (field_rules::isSubnormal(size)) {
      // A list's entry is named as the refusals of lists name theirs.
      const std::size_t dot = key.find("._");
      const std::string shown =
          dot == std::string::npos ? key : "entry " + key.substr(dot + 2) + " of " + key.substr(0, dot);
      // The wiggles' size is a ratio of the figure's sides.
      return field_rules::subnormal("The size " + shown + " of " + owner) + "; it is " +
             (key == "WiggleSize" ? numberText(size) : valueText(size, unit_key::kMinorLength)) + "." +
             seeAs(key, shown);
    }
  // Sizes each finite can still make an area or inertia past the range of the numbers.
  if (shape.isComputed()) {
    const struct {
      const char* what;
      double value;
      UnitKey quantity;
    } properties[] = {{"area", shape.getSectionProperties(false).Area, unit_key::kArea},
                      {"moment of inertia Ixx", shape.getSectionProperties(false).Ixx, unit_key::kInertia},
                      {"moment of inertia Iyy", shape.getSectionProperties(false).Iyy, unit_key::kInertia},
                      {"torsional constant", shape.getSectionProperties(false).Torsion, unit_key::kInertia}};
    // The stiffnesses divide by each (a property nearer 0 than the least normal number among them).
    for (const auto& property : properties)
      if (!field_rules::isPositive(property.value)) {
        refusedKey.clear();
        return "The " + std::string(property.what) + " of " + owner + " must be positive; it is " +
               valueText(property.value, property.quantity) + ": check its sizes.";
      }
  }
  // The factors scale the section's properties: at zero or below the member has no stiffness.
  for (const char* name : {"A", "Ix", "Iy", "T"}) {
    const double value = shape.getFactor(name);
    refusedKey = std::string("Factor") + name;
    if (!(value > 0.0) || !std::isfinite(value))
      return "The property factor Factor" + std::string(name) + " of section " + quoted(shape.getName()) +
             " must be positive; it is " +
             (std::isfinite(value) ? realToString(value + 0.0) : "not a finite number") + ".";
    if (value < kLeastPropertyFactor)
      return "The property factor Factor" + std::string(name) + " of section " + quoted(shape.getName()) +
             " must be at least " + numberText(kLeastPropertyFactor) + "; it is " + numberText(value) + ".";
    if (value > kMostPropertyFactor)
      return "The property factor Factor" + std::string(name) + " of section " + quoted(shape.getName()) +
             " must be at most " + numberText(kMostPropertyFactor) + "; it is " + numberText(value) + ".";
  }
  return {};
}

std::string materialProblem(const BaseMaterial& material) {
  // A material that has not been computed cannot answer; it is never one a loaded model uses.
  if (!material.isComputed()) return {};
  const std::string owner = "material " + quoted(material.getName());
  // A steel strength, positive and within the bounds in ksi.
  const auto strength = [&owner](double value, const char* what, const char* key) {
    return model_value_checks::withinRange(value, model_value_checks::kLeastSteelKsi, kMostSteelKsi, "ksi",
                                           what, key, owner, unit_key::kStress);
  };
  double leastModulus = model_value_checks::kLeastModulusKsi;
  if (const auto* concrete = dynamic_cast<const ConcreteMaterial*>(&material)) {
    if (std::string p = model_value_checks::concreteProblem(*concrete, owner); !p.empty()) return p;
    leastModulus = model_value_checks::kLeastConcreteModulusKsi;
  } else if (const auto* tendon = dynamic_cast<const PrestressMaterial*>(&material)) {
    if (std::string p = strength(tendon->getFpu(), "tensile strength fpu", "Fpu"); !p.empty()) return p;
    if (std::string p = strength(tendon->getFpy(), "yield strength fpy", "Fpy"); !p.empty()) return p;
    // The losses and the stress checks take fpy for the lesser of the two.
    if (tendon->getFpy() > tendon->getFpu())
      return "The yield strength fpy (Fpy) of " + owner +
             " must be at most its tensile strength fpu (Fpu) of " +
             valueText(tendon->getFpu(), unit_key::kStress) + "; it is " +
             valueText(tendon->getFpy(), unit_key::kStress) + "." + see("Fpy");
    leastModulus = model_value_checks::kLeastSteelModulusKsi;
  } else if (const auto* steel = dynamic_cast<const SteelMaterial*>(&material)) {
    if (std::string p = strength(steel->getFy(), "yield strength fy", "Fy"); !p.empty()) return p;
    leastModulus = model_value_checks::kLeastSteelModulusKsi;
  }
  if (std::string p = model_value_checks::withinRange(
          material.getElasticModulus(), leastModulus, model_value_checks::kMostModulusKsi, "ksi",
          "elastic modulus", "ElasticModulus", owner, unit_key::kStress);
      !p.empty())
    return p;
  // At -1 or less a ratio gives a shear modulus of infinity or of the wrong sign; above 0.5 a
  // material would swell under pressure (0.5 itself is the rubber of a bearing taken as keeping its
  // volume). The dialog keeps it above 0, as every material a bridge is made of has it.
  const double poisson = material.getPoissonsRatio();
  if (std::string words = field_rules::poissonsRatio(poisson); !words.empty())
    return refusedAs(words, "Poisson's ratio", "PoissonsRatio", owner, numberText(poisson));
  if (material.getShearModulusByUser())
    if (std::string p =
            model_value_checks::withinRange(material.getShearModulus(), model_value_checks::kLeastModulusKsi,
                                            model_value_checks::kMostModulusKsi, "ksi", "shear modulus",
                                            "ShearModulus", owner, unit_key::kStress);
        !p.empty())
      return p;
  if (std::string p =
          notNegative(material.getUnitWeight(), "unit weight", "UnitWeight", owner, unit_key::kUnitWeight);
      !p.empty())
    return p;
  // The density follows the unit weight: bounding one bounds both.
  if (std::string p =
          atMost(material.getUnitWeight(), unitConverter.toInternalSymbol(kMostUnitWeightKcf, "kip/ft3"),
                 "unit weight", "UnitWeight", owner, unit_key::kUnitWeight);
      !p.empty())
    return p;
  const double expansion = material.getTemperatureCoeff();
  if (std::string p = bounded(std::fabs(expansion) <= kMostTemperatureCoeff, expansion,
                              "coefficient of thermal expansion", "TemperatureCoeff", owner,
                              "be between -" + numberText(kMostTemperatureCoeff) + " and " +
                                  numberText(kMostTemperatureCoeff) + " per degree",
                              numberText(expansion) + " per degree");
      !p.empty())
    return p;
  return notNegative(material.getDensity(), "density", "Density", owner, unit_key::kDensity);
}

std::string cableProblem(const PrestressCable& cable) {
  const std::string owner = "prestress cable " + quoted(cable.getName());
  if (std::string words = field_rules::pjack(cable.getPjack(), cable.getDesignForPjack()); !words.empty())
    return refusedAs(words, "jacking force", "Pjack", owner, valueText(cable.getPjack(), unit_key::kForce));
  // A designed force replaces the one given, which may be left at zero.
  if (std::string p = notNegative(cable.getPjack(), "jacking force", "Pjack", owner, unit_key::kForce);
      !p.empty())
    return p;
  if (std::string p = atMost(cable.getPjack(), model_value_checks::kMostJackingForceLb, "jacking force",
                             "Pjack", owner, unit_key::kForce);
      !p.empty())
    return p;
  if (std::string p =
          notNegative(cable.getAnchorSet(), "anchor set", "AnchorSet", owner, unit_key::kMinorLength);
      !p.empty())
    return p;
  // The wedges cannot draw in more tendon than there is.
  const std::vector<ParabolicPath> paths = cable.getCablePaths();
  double length = 0.0;
  bool measured = !paths.empty();
  for (std::size_t i = 0; i < paths.size() && measured; ++i) {
    if (paths[i].getSpan() == nullptr)
      measured = false;
    else
      length += cable.getStretchEnd(static_cast<int>(i)) - cable.getStretchBegin(static_cast<int>(i));
  }
  if (measured && length > 0.0 && std::isfinite(length) && cable.getAnchorSet() >= length)
    return "The anchor set (AnchorSet) of " + owner + " must be less than the length of the cable, " +
           lengthText(length) + "; it is " + lengthText(cable.getAnchorSet()) + ".";
  const double friction = cable.getFrictionCoef();
  if (std::string p = bounded(friction >= 0.0, friction, "friction coefficient", "FrictionCoef", owner,
                              "not be negative", numberText(friction));
      !p.empty())
    return p;
  if (std::string p = bounded(friction <= kMostFriction, friction, "friction coefficient", "FrictionCoef",
                              owner, "be at most " + numberText(kMostFriction), numberText(friction));
      !p.empty())
    return p;
  if (std::string p =
          notNegative(cable.getWobble(), "wobble coefficient", "Wobble", owner, unit_key::kPerLength);
      !p.empty())
    return p;
  // Per foot, the internal length.
  if (std::string p = atMost(cable.getWobble(), kMostWobblePerFt, "wobble coefficient", "Wobble", owner,
                             unit_key::kPerLength);
      !p.empty())
    return p;
  const double tension = cable.getAllowTension();
  if (std::string p = bounded(tension >= 0.0, tension, "allowable tension factor", "AllowTension", owner,
                              "not be negative", numberText(tension));
      !p.empty())
    return p;
  if (std::string p =
          bounded(tension <= kMostAllowTension, tension, "allowable tension factor", "AllowTension", owner,
                  "be at most " + numberText(kMostAllowTension), numberText(tension));
      !p.empty())
    return p;
  // The depths of each path below the top of its span.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Checking atPath(&cable, "CablePaths._" + std::to_string(i + 1));
    const ParabolicPath& path = paths[i];
    const std::string pathOwner = "path " + std::to_string(i + 1) + " of " + owner;
    const struct {
      const char* what;
      const char* key;
      double value;
    } depths[] = {{"left vertical offset", "YLT", path.getYLT()},
                  {"low point offset", "YLP", path.getYLP()},
                  {"right vertical offset", "YRT", path.getYRT()}};
    for (const auto& depth : depths)
      if (std::string p = withinBound(depth.value, kMostCableDepthFt, depth.what, depth.key, pathOwner,
                                      unit_key::kMajorLength);
          !p.empty())
        return p;
  }
  // Losses the user does not apply are kept only for the dialog.
  if (cable.getApplyUserLoss())
    if (std::string p = userLossesProblem(cable.getUserLosses(), cable.getMaterial(), owner); !p.empty())
      return p;
  return {};
}

// An entry of a reinforcement group's list as the group's refusal names it: "entry 2 of its
// Lengths is 0.000 ft", and where the document holds it.
std::string reinfEntryRefused(const field_rules::EntryRefusal& refusal, const std::string& owner,
                              double value, UnitKey quantity) {
  return entryRefused(refusal, owner, valueText(value, quantity));
}

std::string flexuralRowProblem(const ReinfFlexRow& row) {
  const std::string owner = "flexural reinforcement " + quoted(row.getName());
  if (row.getMaterial() == nullptr)
    return "Invalid steel material: " + owner + " names no steel material (Material)." + see("Material");
  if (const ReinfBundle* bundle = row.getBundle()) {
    if (bundle->getBarType() != "A" && bundle->getBarType() != "B")
      return "Invalid bar type: the bar type (BarType) of " + owner + " is \"" + bundle->getBarType() +
             "\"." + seeAs("Bundle.BarType", "BarType");
    if (bundle->getBarType() == "A" && !field_rules::isPositive(bundle->getBarArea()))
      return "Bar area must be positive: the bar area (BarArea) of " + owner + " is " +
             valueText(bundle->getBarArea(), unit_key::kLength2) + "." + seeAs("Bundle.BarArea", "BarArea");
  }
  std::vector<field_rules::ReinfEntry> entries;
  for (int i = 0; i < row.getNumSegments(); ++i)
    entries.push_back({row.getLength(i), row.getCover(i), row.getSpacing(i), row.getWidth(i),
                       row.getLayoutType(i), row.getOffset(i)});
  const field_rules::EntryRefusal refusal = field_rules::reinfRowEntries(entries, row.getNumBundles());
  if (refusal.empty()) return {};
  if (refusal.entry < 0)
    return refusal.words + ": the number of bundles (NumBundles) of " + owner + " is " +
           std::to_string(row.getNumBundles()) + "." + see("NumBundles");
  const field_rules::ReinfEntry& entry = entries[static_cast<std::size_t>(refusal.entry)];
  const std::string key = refusal.key;
  const double value = key == "Lengths"    ? entry.length
                       : key == "Covers"   ? entry.cover
                       : key == "Spacings" ? entry.spacing
                       : key == "Offsets"  ? entry.offset
                                           : entry.width;
  return reinfEntryRefused(refusal, owner, value,
                           key == "Lengths" ? unit_key::kMajorLength : unit_key::kMinorLength);
}

std::string stirrupProblem(const ReinfShearStirrup& stirrups) {
  const std::string owner = "shear reinforcement " + quoted(stirrups.getName());
  // The start only places the group.
  for (int i = 1; i < stirrups.getNumSegments(); ++i) {
    const ReinfBundle* bundle = stirrups.getBundle(i);
    const std::string type = bundle != nullptr ? bundle->getBarType() : std::string();
    const bool known = type == "A" || type == "B";
    const bool computed = bundle != nullptr && (type == "A" || bundle->isComputed());
    const field_rules::StirrupSegment segment{stirrups.getMaterial(i) != nullptr,
                                              type,
                                              known && type == "B" ? bundle->getBarSize() : 1,
                                              computed && known ? bundle->getBarArea() : 1.0,
                                              stirrups.getNumVertLegs(i),
                                              stirrups.getLength(i),
                                              stirrups.getSpacing(i)};
    const field_rules::EntryRefusal refusal = field_rules::stirrupSegment(segment, i);
    if (refusal.empty()) continue;
    const std::string key = refusal.key;
    const std::string entry = "entry " + std::to_string(i + 1) + " of its " + key;
    const std::string shown = "entry " + std::to_string(i + 1) + " of " + key;
    const std::string at = FieldLines::entry(key, static_cast<std::size_t>(i));
    if (key == "Materials")
      return refusal.words + ": " + owner + " names no steel material at " + entry + "." + seeAs(at, shown);
    if (key == "Bundles") {
      const bool area = refusal.words.rfind("Bar area", 0) == 0;
      const std::string what = area ? "bar area (BarArea) " + valueText(segment.barArea, unit_key::kLength2)
                               : refusal.words.rfind("Invalid bar size", 0) == 0
                                   ? "bar size (BarSize) " + std::to_string(segment.barSize)
                                   : "bar type (BarType) \"" + type + "\"";
      const std::string field = area                                              ? "BarArea"
                                : refusal.words.rfind("Invalid bar size", 0) == 0 ? "BarSize"
                                                                                  : "BarType";
      return refusal.words + ": " + owner + " has a " + what + " at " + entry + "." +
             seeAs(at + "." + field, field + " of " + shown);
    }
    if (key == "NumVertLegs")
      return refusal.words + ": " + owner + " has " + std::to_string(segment.legs) + " legs at " + entry +
             "." + seeAs(at, shown);
    return reinfEntryRefused(refusal, owner, key == "Lengths" ? segment.length : segment.spacing,
                             key == "Lengths" ? unit_key::kMajorLength : unit_key::kMinorLength);
  }
  return {};
}

// What the alignment dialogs keep of the stations and curves of an alignment (horizontal or
// vertical): the begin station of the bridge and of each curve not before its reference station,
// a curve's radius or length, and the stations of a variable offset.
template <class Alignment>
std::string alignmentProblem(const Alignment& alignment, const ArchiStation* begin, const void* model) {
  constexpr bool horizontal = std::is_same_v<Alignment, AlignmentHorz>;
  const std::string owner = horizontal ? "the horizontal alignment" : "the vertical alignment";
  const double reference = alignment.getReferenceStation().getStationValue();
  const std::string atReference =
      ", before its reference station (ReferenceStation) " + lengthText(reference) + ".";
  if (begin != nullptr)
    if (std::string words = field_rules::beginStation(begin->getStationValue(), reference); !words.empty())
      return words + ": the begin station of the bridge (BridgeBeginStation) is " +
             lengthText(begin->getStationValue()) + " on " + owner + atReference +
             seeIn(model, "BridgeBeginStation.StationValue", "BridgeBeginStation");
  for (int i = 0; i < alignment.getNumCurves(); ++i) {
    const std::string curve = "curve " + std::to_string(i + 1) + " of " + owner;
    const std::string entry = "entry " + std::to_string(i + 1) + " of ";
    const double station = alignment.getCurveBC(i).getStationValue();
    if (std::string words = field_rules::curveStation(station, reference); !words.empty())
      return words + ": the begin station (CurveBCs) of " + curve + " is " + lengthText(station) +
             atReference +
             seeAs(FieldLines::entry("CurveBCs", static_cast<std::size_t>(i)) + ".StationValue",
                   entry + "CurveBCs");
    if constexpr (horizontal) {
      const double radius = alignment.getCurveRadius(i);
      if (std::string words = field_rules::curveRadius(radius); !words.empty())
        return words + ": the radius (CurveRadii) of " + curve + " is " + lengthText(radius) + "." +
               seeAs(FieldLines::entry("CurveRadii", static_cast<std::size_t>(i)), entry + "CurveRadii");
    } else {
      const double length = alignment.getCurveLength(i);
      if (std::string words = field_rules::curveLength(length); !words.empty())
        return words + ": the length (CurveLengths) of " + curve + " is " + lengthText(length) + "." +
               seeAs(FieldLines::entry("CurveLengths", static_cast<std::size_t>(i)), entry + "CurveLengths");
    }
  }
  if constexpr (horizontal) {
    const double a = alignment.getOffsetStationA().getStationValue();
    const double b = alignment.getOffsetStationB().getStationValue();
    if (std::string words = field_rules::offsetStations(alignment.getOffsetType(), a, b, reference);
        !words.empty())
      return words + ": the offset stations (OffsetStationA, OffsetStationB) of " + owner + " are " +
             lengthText(a) + " and " + lengthText(b) + ", its reference station (ReferenceStation) " +
             lengthText(reference) + "." +
             seeAs(std::string(a < reference || b >= reference ? "OffsetStationA" : "OffsetStationB") +
                       ".StationValue",
                   a < reference || b >= reference ? "OffsetStationA" : "OffsetStationB");
  }
  return {};
}

std::string stiffnessProblem(const Stiffness& stiffness) {
  const std::string owner = "stiffness " + quoted(stiffness.getName());
  for (const char* key : Stiffness::termKeys()) {
    // "KF1F1": translation by translation, "KM1M1" rotation by rotation, the rest coupling.
    const std::string name = key;
    const UnitKey quantity = name[1] == 'F' && name[3] == 'F'   ? unit_key::kStiffnessTranslation
                             : name[1] == 'M' && name[3] == 'M' ? unit_key::kStiffnessRotation
                                                                : unit_key::kStiffnessCoupling;
    if (std::string p =
            withinBound(stiffness.getTerm(key), kMostStiffness, "stiffness term", key, owner, quantity);
        !p.empty())
      return p;
    // A spring on its own direction that pushes the way it is moved makes the structure unstable.
    if (name[1] == name[3] && name[2] == name[4])
      if (std::string p = notNegative(stiffness.getTerm(key), "stiffness term", key, owner, quantity);
          !p.empty())
        return p;
  }
  return {};
}

std::string stationProblem(const ArchiStation& station, const char* what, const char* key,
                           const std::string& owner) {
  return withinBound(station.getStationValue(), kMostStationFt, what, key, owner, unit_key::kMajorLength);
}

std::string generalDataProblem(const GeneralData& data) {
  const std::string owner = "the general data";
  const double humidity = data.getRelativeHumidity();
  if (std::string p =
          bounded(humidity >= 0.0 && humidity <= 100.0, humidity, "relative humidity", "RelativeHumidity",
                  owner, "be between 0 and 100 percent", numberText(humidity) + " percent");
      !p.empty())
    return p;
  const struct {
    std::string (*rule)(double);
    const char* what;
    const char* key;
    double value;
    UnitKey quantity;
  } sizes[] = {
      {field_rules::ductDiameter, "duct diameter", "DuctDiameter", data.getDuctDiameter(),
       unit_key::kMinorLength},
      {field_rules::shearInclination, "inclination of the shear cracks", "ShearInclination",
       data.getShearInclination(), unit_key::kAngle},
      {field_rules::maxLongSpacing, "maximum spacing of the longitudinal reinforcement", "MaxLongSpacing",
       data.getMaxLongSpacing(), unit_key::kMinorLength},
      {field_rules::minAggregate, "aggregate size", "MinAggregate", data.getMinAggregate(),
       unit_key::kMinorLength},
  };
  for (const auto& size : sizes)
    if (std::string words = size.rule(size.value); !words.empty())
      return refusedAs(words, size.what, size.key, owner, valueText(size.value, size.quantity));
  return {};
}

}  // namespace

std::string BridgeModel::findValueProblem() const {
  const BridgeConnectivity& links = *connectivity_;
  // References a dialog may leave empty (a column made before any column type was, a cable before
  // any prestressing material): the analysis reads them, so they must name something by now.
  for (const Substructure* sub : links.substructuresInOrder())
    if (const auto* bent = dynamic_cast<const Bent*>(sub))
      for (const Column* column : bent->getColumns())
        if (column != nullptr) {
          const ColumnType* type = column->getColumnType();
          if (type == nullptr)
            return "Column " + quoted(column->getName()) + " of bent " + quoted(bent->getName()) +
                   " names no column type (ColumnType); choose one for it before analysing.";
          const std::string owner = "column type " + quoted(type->getName());
          if (std::string problem =
                  sectionKindsProblem(type->getSections(), type->getSectionDistances(), owner, "Sections",
                                      [](double d) { return numberText(d); });
              !problem.empty())
            return problem;
          if (std::string problem = strandProblem(type->getMaterials(), owner); !problem.empty())
            return problem;
          if (std::string problem = columnTypeDistancesProblem(*type, owner); !problem.empty())
            return problem;
        }
  for (int i = 0; i < input_->getNumPrestressCables(); ++i)
    if (const PrestressCable* cable = input_->getPrestressCable(i);
        cable != nullptr && cable->getMaterial() == nullptr)
      return "Prestress cable " + quoted(cable->getName()) +
             " names no prestressing material (Material); choose one for it before analysing.";
  for (const Span* span : links.spansInOrder()) {
    const Checking atSpan(span);
    if (std::string problem = spanProblem(*span); !problem.empty()) return problem;
  }

  for (const Substructure* sub : links.substructuresInOrder()) {
    const Checking atSubstructure(sub);
    const std::string owner =
        (sub->getSubstructureType() == 1 ? "bent " : "support ") + quoted(sub->getName());
    // A side without a span connects nothing.
    const struct {
      const char* key;
      const char* what;
      bool used;
      ConnectionHorz connection;
    } sides[] = {{"ConnectionBack", "connection back", links.getSpanBackOfSub(sub) != nullptr,
                  sub->getConnectionBack()},
                 {"ConnectionAhed", "connection ahead", links.getSpanAhedOfSub(sub) != nullptr,
                  sub->getConnectionAhed()}};
    for (const auto& side : sides) {
      if (!side.used) continue;
      const Checking atConnection(sub, side.key);
      if (std::string problem = connectionSpringsProblem(side.connection, side.what, owner); !problem.empty())
        return problem;
    }
    if (sub->getSkewType() == Substructure::SKEW)
      if (std::string problem = quarterTurn(sub->getSkewAngle(), "skew angle", "SkewAngle", owner);
          !problem.empty())
        return problem;
    if (sub->getSkewType() == Substructure::BEARING)
      if (std::string problem = skewBearingProblem(sub->getSkewBearing(), owner); !problem.empty())
        return problem;
  }

  for (int i = 0; i < input_->getNumColumns(); ++i) {
    const Column* column = input_->getColumn(i);
    if (column == nullptr) continue;
    const Checking atColumn(column);
    {
      const ConnectionVert bottom = column->getConnectionBottom();
      const std::string words = field_rules::verticalSpring(
          bottom.getConnectionType() == ConnectionVert::SPRING, bottom.getSpring() != nullptr);
      const Checking atConnection(column, "ConnectionBottom");
      if (!words.empty())
        return words + ": the bottom connection of column " + quoted(column->getName()) +
               " is a spring connection (SPRING) that names no Stiffness." + see("Stiffness");
    }
    if (std::string problem =
            quarterTurn(column->getRotation(), "rotation", "Rotation", "column " + quoted(column->getName()));
        !problem.empty())
      return problem;
    if (std::string problem =
            withinBound(column->getBentDistance(), kMostBentDistanceFt, "distance along the bent",
                        "BentDistance", "column " + quoted(column->getName()), unit_key::kMajorLength);
        !problem.empty())
      return problem;
    for (const auto& [what, key, elevation] :
         {std::tuple<const char*, const char*, double>{"top elevation", "TopElevation",
                                                       column->getTopElevation()},
          {"bottom elevation", "BotElevation", column->getBotElevation()}})
      if (std::string problem = withinBound(elevation, kMostElevationFt, what, key,
                                            "column " + quoted(column->getName()), unit_key::kMajorLength);
          !problem.empty())
        return problem;
    const double height = column->getHeight();
    if (!(height > 0.0) || !std::isfinite(height))
      return "The height of column " + quoted(column->getName()) +
             " must be positive; its top (TopElevation) is " + lengthText(column->getTopElevation()) +
             " and its bottom (BotElevation) " + lengthText(column->getBotElevation()) + ".";
    if (height < model_value_checks::kLeastMemberLength)
      return "The height of column " + quoted(column->getName()) + " must be at least " +
             lengthText(model_value_checks::kLeastMemberLength) + "; its top (TopElevation) is " +
             lengthText(column->getTopElevation()) + " and its bottom (BotElevation) " +
             lengthText(column->getBotElevation()) + ".";
  }

  // Who names what, read in one walk of the input for every section and material.
  const std::unique_ptr<DocumentReferences> references = input_->references();
  for (int i = 0; i < input_->getNumSectionShapes(); ++i) {
    const BaseShape* shape = input_->getSectionShape(i);
    if (shape == nullptr || !references->isReferenced(shape)) continue;
    const Checking atShape(shape);
    if (std::string problem = shapeProblem(*shape); !problem.empty()) return problem;
  }

  for (int i = 0; i < input_->getNumMaterials(); ++i) {
    const BaseMaterial* material = input_->getMaterial(i);
    if (material == nullptr || !references->isReferenced(material)) continue;
    const Checking atMaterial(material);
    if (std::string problem = materialProblem(*material); !problem.empty()) return problem;
  }

  for (int i = 0; i < input_->getNumPrestressCables(); ++i) {
    const PrestressCable* cable = input_->getPrestressCable(i);
    if (cable == nullptr) continue;
    const Checking atCable(cable);
    if (std::string problem = cableProblem(*cable); !problem.empty()) return problem;
  }

  for (const ReinfFlex* group : input_->getReinforcementFlexureList())
    if (const auto* row = dynamic_cast<const ReinfFlexRow*>(group)) {
      const Checking atRow(row);
      if (std::string problem = flexuralRowProblem(*row); !problem.empty()) return problem;
    }
  for (const ReinfShear* group : input_->getReinforcementShearList())
    if (const auto* stirrups = dynamic_cast<const ReinfShearStirrup*>(group)) {
      const Checking atStirrups(stirrups);
      if (std::string problem = stirrupProblem(*stirrups); !problem.empty()) return problem;
    }

  for (int i = 0; i < input_->getNumStiffnesses(); ++i) {
    // Every one, used or not: no stiffness a dialog makes comes near the bound, and the input
    // summary prints them all.
    const Stiffness* stiffness = input_->getStiffness(i);
    if (stiffness == nullptr) continue;
    const Checking atStiffness(stiffness);
    if (std::string problem = stiffnessProblem(*stiffness); !problem.empty()) return problem;
  }

  if (const ArchiStation* begin = input_->getBridgeBeginStation())
    if (std::string problem = stationProblem(*begin, "begin station", "BridgeBeginStation", "the bridge");
        !problem.empty())
      return problem;
  if (const AlignmentHorz* horizontal = input_->getAlignmentHorz()) {
    const Checking atAlignment(horizontal);
    if (std::string problem = stationProblem(horizontal->getReferenceStation(), "reference station",
                                             "ReferenceStation", "the horizontal alignment");
        !problem.empty())
      return problem;
    for (const auto& [what, key, letter] : {std::tuple<const char*, const char*, char>{
                                                "north-south coordinate", "NScoord", horizontal->getNSdir()},
                                            {"east-west coordinate", "EWcoord", horizontal->getEWdir()}})
      if (std::string problem = withinBound(horizontal->getCoordinate(letter), kMostCoordinateFt, what, key,
                                            "the horizontal alignment", unit_key::kMajorLength);
          !problem.empty())
        return problem;
    for (int i = 0; i < horizontal->getNumCurves(); ++i)
      if (std::string problem =
              stationProblem(horizontal->getCurveBC(i), "begin station", "CurveBCs",
                             "curve " + std::to_string(i + 1) + " of the horizontal alignment");
          !problem.empty())
        return problem;
    if (std::string problem = alignmentOffsetProblem(horizontal->getOffsetType(), horizontal->getOffsetA(),
                                                     horizontal->getOffsetB());
        !problem.empty())
      return problem;
    if (std::string problem = alignmentProblem(*horizontal, input_->getBridgeBeginStation(), this);
        !problem.empty())
      return problem;
    // The offset stations take part only in an offset that varies between them.
    if (horizontal->getOffsetType() == 'V') {
      if (std::string problem = stationProblem(horizontal->getOffsetStationA(), "offset station A",
                                               "OffsetStationA", "the horizontal alignment");
          !problem.empty())
        return problem;
      if (std::string problem = stationProblem(horizontal->getOffsetStationB(), "offset station B",
                                               "OffsetStationB", "the horizontal alignment");
          !problem.empty())
        return problem;
    }
  }
  if (const AlignmentVert* vertical = input_->getAlignmentVert()) {
    const Checking atAlignment(vertical);
    if (std::string problem = stationProblem(vertical->getReferenceStation(), "reference station",
                                             "ReferenceStation", "the vertical alignment");
        !problem.empty())
      return problem;
    if (std::string problem = withinBound(vertical->getRefElev(), kMostElevationFt, "reference elevation",
                                          "RefElev", "the vertical alignment", unit_key::kMajorLength);
        !problem.empty())
      return problem;
    const auto grade = [](double slope, const char* what, const char* key, const std::string& owner) {
      const double percent = 100.0 * slope;
      return bounded(std::fabs(slope) <= kMostGrade, slope, what, key, owner,
                     "be between -" + numberText(100.0 * kMostGrade) + " and " +
                         numberText(100.0 * kMostGrade) + " percent",
                     std::isfinite(percent) ? numberText(percent) + " percent"
                                            : numberText(slope) + " as rise over run");
    };
    if (std::string problem =
            grade(vertical->getRefSlope(), "reference grade", "RefSlope", "the vertical alignment");
        !problem.empty())
      return problem;
    for (int i = 0; i < vertical->getNumCurves(); ++i)
      if (std::string problem =
              stationProblem(vertical->getCurveBC(i), "begin station", "CurveBCs",
                             "curve " + std::to_string(i + 1) + " of the vertical alignment");
          !problem.empty())
        return problem;
    if (std::string problem = alignmentProblem(*vertical, input_->getBridgeBeginStation(), this);
        !problem.empty())
      return problem;
    for (int i = 0; i < vertical->getNumCurves(); ++i)
      if (std::string problem = grade(vertical->getCurveEndSlope(i), "end grade", "CurveEndSlopes",
                                      "curve " + std::to_string(i + 1) + " of the vertical alignment");
          !problem.empty())
        return problem;
  }

  if (const GeneralData* data = input_->getGeneralData()) {
    // The model reads the general data among its own keys.
    const Checking atData(this);
    if (std::string problem = generalDataProblem(*data); !problem.empty()) return problem;
  }
  if (const AppSettings* settings = documentContext().settings()) {
    const Checking atSettings(settings);
    if (std::string problem =
            model_value_checks::settingsProblem(*settings, input_->getNumPrestressCables() > 0);
        !problem.empty())
      return problem;
  }
  return {};
}

std::string refusalValueText(double value, UnitKey quantity) {
  if (!std::isfinite(value)) return "not a finite number";
  // Adding zero turns a negative zero into a plain one.
  value += 0.0;
  const std::string shown = unitConverter.formatValue(value, quantity, true, -1);
  // Feet-inch and degree-minute-second texts round to an inch and a second; in significant
  // digits the value is given in feet and degrees.
  const std::string userSymbol = unitConverter.getUserUnitSymbol(quantity);
  const std::string symbol = userSymbol == "ft-in" ? "ft" : userSymbol == "dms" ? "deg" : userSymbol;
  const auto inShownUnit = [&](double x) {
    return symbol != userSymbol ? unitConverter.fromInternalSymbol(x, symbol)
                                : unitConverter.fromInternal(x, quantity);
  };
  double inUnit = inShownUnit(value);
  // A conversion through a smaller unit (pounds per square foot to ksi through pascals) can
  // overflow on the way where its result would not: the value is converted scaled down by a
  // power of two, which the linear conversion keeps exact, and scaled back.
  if (!std::isfinite(inUnit)) inUnit = std::ldexp(inShownUnit(std::ldexp(value, -64)), 64);
  // Near the end of the range a unit smaller than the internal one (in, mm, degrees) overflows:
  // the value is still given in the user's unit, its decimal exponent carried apart from its
  // digits, so that a refusal never names a bound in one unit and the value in another (an angle
  // of 1e308 rad is 5.72958e+309 deg). The conversions are linear this far out.
  // A subnormal value loses its digits on the way through a unit (to 0 through the metre): it is
  // carried the same way, with the digits worked out in the wider long double.
  const bool subnormal = field_rules::isSubnormal(value) && inShownUnit(0.0) == 0.0;
  if (!std::isfinite(inUnit) || subnormal) {
    const double scale = inShownUnit(1.0) - inShownUnit(0.0);
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    double digits = subnormal ? static_cast<double>(static_cast<long double>(value) * scale /
                                                    std::pow(10.0L, static_cast<long double>(exponent)))
                              : value / std::pow(10.0, exponent) * scale;
    while (std::fabs(digits) >= 10.0) {
      digits /= 10.0;
      ++exponent;
    }
    while (std::fabs(digits) < 1.0) {
      digits *= 10.0;
      --exponent;
    }
    std::string carried = formatGeneral(digits);
    // Six significant digits may round 9.999999 up to 10.
    if (carried == "10" || carried == "-10") {
      carried = digits < 0.0 ? "-1" : "1";
      ++exponent;
    }
    return carried + (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent)) + " " + symbol;
  }
  const double step = userSymbol == "ft-in" ? 1.0 / 12.0
                      : userSymbol == "dms" ? 1.0 / 3600.0
                                            : std::pow(10.0, -unitConverter.getDisplayPrecision(quantity));
  const double rounded = std::round(inUnit / step) * step;
  if (value == 0.0 || (std::fabs(inUnit) < 1e9 && std::fabs(rounded - inUnit) <= 0.01 * std::fabs(inUnit)))
    return shown;
  return formatGeneral(inUnit) + " " + symbol;
}

double snappedToBound(double value, double bound) {
  const double size = std::fabs(value);
  return size > bound && size <= bound * (1.0 + 1.0e-12) ? std::copysign(bound, value) : value;
}

std::pair<std::string, std::string> refusalValueTexts(double value, double bound, UnitKey quantity) {
  std::pair<std::string, std::string> texts{refusalValueText(value, quantity),
                                            refusalValueText(bound, quantity)};
  if (texts.first != texts.second || !(value != bound) || !std::isfinite(value) || !std::isfinite(bound))
    return texts;
  // Feet-inch and degree-minute-second texts cannot grow decimals: feet and degrees can.
  const std::string userSymbol = unitConverter.getUserUnitSymbol(quantity);
  const std::string symbol = userSymbol == "ft-in" ? "ft" : userSymbol == "dms" ? "deg" : std::string();
  const auto shownWith = [&](double x, int decimals) {
    return symbol.empty() ? unitConverter.formatValue(x, quantity, true, decimals)
                          : unitConverter.formatValueSymbol(x, symbol, true, decimals);
  };
  const int shownDecimals = symbol.empty() ? unitConverter.getDisplayPrecision(quantity)
                                           : unitConverter.getDisplayPrecisionSymbol(symbol);
  for (int decimals = shownDecimals + 1; decimals <= 17; ++decimals) {
    texts = {shownWith(value + 0.0, decimals), shownWith(bound + 0.0, decimals)};
    if (texts.first != texts.second) break;
  }
  return texts;
}

std::string userLossesProblem(double losses, const PrestressMaterial* material, const std::string& owner) {
  if (std::string p = notNegative(losses, "user losses", "UserLosses", owner, unit_key::kStress); !p.empty())
    return p;
  // A tendon cannot lose more stress than it was jacked to, which is below its strength: more
  // would leave it pushing on the concrete it is meant to squeeze.
  const double fpu = material != nullptr ? material->getFpu() : 0.0;
  if (!(fpu > 0.0) || !std::isfinite(fpu))
    return atMost(losses, unitConverter.toInternalSymbol(kMostSteelKsi, "ksi"), "user losses", "UserLosses",
                  owner, unit_key::kStress);
  const auto [shown, limit] = refusalValueTexts(losses, fpu, unit_key::kStress);
  return bounded(losses <= fpu, losses, "user losses", "UserLosses", owner,
                 "be at most the tensile strength fpu (Fpu) of its material " + quoted(material->getName()) +
                     ", " + limit,
                 shown);
}

std::string alignmentOffsetProblem(char type, double offsetA, double offsetB) {
  if (type != 'C' && type != 'V') return {};
  const std::string owner = "the horizontal alignment";
  // A bound typed in metres comes back from the conversion a rounding past it.
  if (std::string p = withinBound(snappedToBound(offsetA, kMostAlignmentOffsetFt), kMostAlignmentOffsetFt,
                                  "offset A", "OffsetA", owner, unit_key::kMajorLength);
      !p.empty())
    return p;
  if (type != 'V') return {};
  return withinBound(snappedToBound(offsetB, kMostAlignmentOffsetFt), kMostAlignmentOffsetFt, "offset B",
                     "OffsetB", owner, unit_key::kMajorLength);
}

namespace field_rules {

FieldRefusal materialRule(const BaseMaterial& material) {
  const Checking atMaterial(&material);
  refusedKey.clear();
  std::string text = materialProblem(material);
  return {text, text.empty() ? std::string() : refusedKey};
}

FieldRefusal shapeRule(const BaseShape& shape) {
  const Checking atShape(&shape);
  refusedKey.clear();
  std::string text = shapeProblem(shape);
  return {text, text.empty() ? std::string() : refusedKey};
}

}  // namespace field_rules

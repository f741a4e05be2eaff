/*
 * Tests single input values and small groups of them against fixed rules, and answers with the
 * words of the first rule broken, or with an empty result. The functions keep no state and change
 * nothing they are given, so the order of the tests inside each one decides which refusal the user
 * sees. Plain values give a string, list entries an EntryRefusal with key and index, and shapes a
 * Refusal with the keys and values involved. Nearly all of them rest on isPositive and
 * isSubnormal. Many comparisons are written negated, as in !(a < b), so that a NaN, which fails
 * every ordered comparison, is refused too.
 */
#include "model/FieldRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "model/BridgeModelChecks.h"
#include "model/ReinforcementPath.h"
#include "sections/GirderShape.h"
#include "sections/SectionProperties.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// General data sizes, in feet: post-tensioning ducts are a few inches wide, the longitudinal bars
// of a web some inches to a few feet apart, aggregates at most some inches.
constexpr double kMostDuctDiameterFt = 10.0;
// These bounds are in internal feet and are themselves accepted, since positiveAtMost compares
// with <=.
constexpr double kMostBarSpacingFt = 100.0;
constexpr double kMostAggregateFt = 1.0;

// "<Field> must be positive", or "<Field> must be at most <bound>" in the user's unit.
std::string positiveAtMost(double value, double most, const char* positiveWords, const char* field,
                           UnitKey quantity) {
  // Zero, negative, subnormal, infinite and NaN values all end here, so the comparison with the
  // bound sees only normal positive numbers.
  if (!field_rules::isPositive(value)) return positiveWords;
  if (value <= most) return {};
  return std::string(field) + " must be at most " + refusalValueTexts(value, most, quantity).second;
}

// Both sizes 0 (none) or both positive.
bool bothOrNone(double a, double b) {
  // The comparison with 0 is exact: 0 and 0 passes, 0.5 and 0.25 passes, but 0.5 with 0, a
  // negative size or a subnormal one fails.
  return (a == 0.0 && b == 0.0) || (field_rules::isPositive(a) && field_rules::isPositive(b));
}

// A girder's size by its key, as the outline's rule names it.
double girderSize(const GirderShape& g, const std::string& key) {
  // Index 0 is the top or left side and index 1 the bottom or right. The names must match the keys
  // that girderOutline passes, letter for letter.
  const std::pair<const char*, double> sizes[] = {
      {"Width", g.getWidth()},
      {"Depth", g.getDepth()},
      {"TopSlabThick", g.getSlabThick(0)},
      {"BottomSlabThick", g.getSlabThick(1)},
      {"LeftOverhangWidth", g.getOverhangWidth(0)},
      {"LeftOverhangInsideThick", g.getOverhangInsideThick(0)},
      {"LeftOverhangOutsideThick", g.getOverhangOutsideThick(0)},
      {"RightOverhangWidth", g.getOverhangWidth(1)},
      {"RightOverhangInsideThick", g.getOverhangInsideThick(1)},
      {"RightOverhangOutsideThick", g.getOverhangOutsideThick(1)},
      {"TopFilletWidth", g.getFilletWidth(0)},
      {"TopFilletDepth", g.getFilletDepth(0)},
      {"BottomFilletWidth", g.getFilletWidth(1)},
      {"BottomFilletDepth", g.getFilletDepth(1)},
  };
  for (const auto& [name, value] : sizes)
    if (key == name) return value;
  // An unknown key reads as 0, so a misspelt one would show up as a wrong value in the refusal and
  // not as an error.
  return 0.0;
}

}  // namespace

namespace field_rules {

// DBL_MIN is the least normal double, not the most negative one. Subnormals of either sign count;
// zero, NaN and infinity do not.
bool isSubnormal(double value) {
  return value != 0.0 && std::fabs(value) < DBL_MIN;
}

std::string subnormal(const std::string& field) {
  return field + " is a subnormal number, nearer 0 than any value of a bridge";
}

// NaN fails the first comparison and infinity the second test, so callers need no checks of their
// own for either.
bool isPositive(double value) {
  return value >= DBL_MIN && std::isfinite(value);
}

std::string pjack(double pjack, bool designed) {
  // A designed force replaces the one given, which may be left at zero.
  if (designed) return {};
  return isPositive(pjack) ? std::string() : "P-jack must be positive";
}

// The upper limit belongs to the range: 0.5 passes, while 0 and 0.51 are refused.
std::string poissonsRatio(double ratio) {
  return isPositive(ratio) && ratio <= 0.5 ? std::string() : "Poisson's ratio must be between 0+ and 0.5";
}

std::string ductDiameter(double diameter) {
  return positiveAtMost(diameter, kMostDuctDiameterFt, "Duct diameter must be positive", "Duct diameter",
                        unit_key::kMinorLength);
}

std::string shearInclination(double radians) {
  // The room is for a right angle that came back from degrees a rounding off.
  const double degrees = unitConverter.fromInternalSymbol(radians, "deg");
  // A right angle that converts to 90.00000000000001 degrees still passes, while 90.001 is
  // refused. The lower limit is tested in radians, where zero is refused.
  return isPositive(radians) && degrees <= 90.0 + 1e-9 ? std::string()
                                                       : "Inclination must be between 0 and 90 degrees";
}

std::string maxLongSpacing(double spacing) {
  return positiveAtMost(spacing, kMostBarSpacingFt, "Longitudinal spacing must be positive",
                        "Longitudinal spacing", unit_key::kMinorLength);
}

std::string minAggregate(double size) {
  return positiveAtMost(size, kMostAggregateFt, "Aggregate size must be positive", "Aggregate size",
                        unit_key::kMinorLength);
}

// The two flags matter only for a spring connection, and one set without the other is not enough.
std::string horizontalSprings(bool spring, bool tangent, bool skew) {
  return spring && !(tangent && skew)
             ? "Both translation and rotation springs must be defined prior to specifying a spring connection"
             : std::string();
}

std::string verticalSpring(bool spring, bool stiffness) {
  return spring && !stiffness ? "A full 6x6 spring must be defined prior to specifying a spring connection"
                              : std::string();
}

// A station equal to the reference is accepted; curveStation and offsetStations draw the line at
// the same place.
std::string beginStation(double station, double reference) {
  return station < reference ? "Bridge begin station is less than reference station" : std::string();
}

std::string curveStation(double station, double reference) {
  return station < reference ? "Curve begin station is less than reference station" : std::string();
}

// A negative radius has its own words; zero, subnormal, NaN and infinite ones share the second
// message.
std::string curveRadius(double radius) {
  if (radius < 0.0) return "Curve radius is negative";
  return isPositive(radius) ? std::string() : "Curve radius must be positive";
}

// Unlike a radius, a length of exactly 0 is accepted.
std::string curveLength(double length) {
  if (length < 0.0) return "Curve length is negative";
  return isSubnormal(length) ? subnormal("Curve length") : std::string();
}

// The reference tests come before the comparison of A with B, so two equal stations that both lie
// too early are told as too early. A may lie after B; only equality is refused.
std::string offsetStations(char type, double stationA, double stationB, double reference) {
  if (type != 'V') return {};
  if (stationA < reference) return "Offset A station is less than reference station";
  if (stationB < reference) return "Offset B station is less than reference station";
  if (stationA == stationB) return "Variable offset stations must be different";
  return {};
}

// The first pass covers the whole list before duplicates are looked for, so a negative last entry
// is told ahead of an equal pair at the front.
EntryRefusal userDistances(const std::vector<double>& distances, const char* key) {
  for (std::size_t i = 0; i < distances.size(); ++i) {
    if (distances[i] < 0.0) return {"User distance is negative", key, static_cast<int>(i)};
    if (isSubnormal(distances[i])) return {subnormal("User distance"), key, static_cast<int>(i)};
  }
  // The later entry of a pair is the one named: in {5, 8, 5} entry 2 is refused because it equals
  // entry 0. Equality is exact, so 5 and 5.0001 count as two points.
  for (std::size_t i = 0; i < distances.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (distances[j] == distances[i]) return {"Two user distances are the same", key, static_cast<int>(i)};
  return {};
}

EntryRefusal changeDistances(const std::vector<double>& distances, const char* key,
                             const char* negativeWords) {
  // The first and last entries stand for the member's ends and are skipped. Writing i + 1 < size()
  // and not i < size() - 1 matters for an empty list, where the unsigned subtraction would wrap
  // round to a huge number.
  for (std::size_t i = 1; i + 1 < distances.size(); ++i) {
    if (distances[i] < 0.0) return {negativeWords, key, static_cast<int>(i)};
    // "Section change distance is negative": a subnormal one is told as such.
    if (isSubnormal(distances[i])) {
      // The field's name is cut from the caller's words, so these should end in " is negative"; if
      // they do not, rfind finds nothing and substr keeps the whole text.
      const std::string words = negativeWords;
      return {subnormal(words.substr(0, words.rfind(" is negative"))), key, static_cast<int>(i)};
    }
  }
  return {};
}

EntryRefusal spanPoints(const std::vector<double>& distances, const char* key, double length,
                        double rigidBegin, double rigidEnd) {
  // The key chooses between node and result wording only; the limits are the same for both.
  const bool nodes = std::string(key) == "UserNodeDistances";
  for (std::size_t i = 0; i < distances.size(); ++i) {
    const double d = distances[i];
    const int entry = static_cast<int>(i);
    // The span's bounds are tested before its rigid zones, so a point beyond the end is not told
    // as lying in a rigid part.
    if (!(d >= 0.0 && d <= length))
      return {nodes ? "User node distance is outside the span bounds"
                    : "User result distance is outside the span bounds",
              key, entry};
    // Points on the edge of a rigid zone are kept. With a length of 100 and rigid zones of 5 and
    // 4, the points from 5 to 96 pass, while 3 and 97 are refused.
    if (d < rigidBegin || d > length - rigidEnd)
      return {nodes ? "User node is outside the flexible part of the span"
                    : "User result is outside the flexible part of the span",
              key, entry};
  }
  return {};
}

EntryRefusal spanChanges(const std::vector<double>& distances, const char* key, double length,
                         const char* outsideWords) {
  // The two end entries are skipped as in changeDistances, so they may hold anything without a
  // refusal here.
  for (std::size_t i = 1; i + 1 < distances.size(); ++i)
    if (!(distances[i] >= 0.0 && distances[i] <= length)) return {outsideWords, key, static_cast<int>(i)};
  return {};
}

std::string entrySuffix(int entry, const char* startSuffix) {
  return entry == 0 ? std::string(startSuffix) : " - Segment " + std::to_string(entry);
}

EntryRefusal reinfRowEntries(const std::vector<ReinfEntry>& entries, int numBundles) {
  // The count belongs to the row and not to one of its entries, hence the entry of -1.
  if (numBundles < 1) return {"Number of bundles must be positive", "NumBundles", -1};
  // This running count begins as the number given and may be replaced at entry 0; the segments
  // after it are judged by the result, so the entries must be read in order.
  int bundles = numBundles;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int i = static_cast<int>(k);
    const ReinfEntry& entry = entries[k];
    const std::string suffix = entrySuffix(i, kRowStartSuffix);
    // Subnormals go first because several tests below would take a tiny positive number as a valid
    // size. The offset is tested only here, since it may have either sign.
    for (const auto& [value, key] : {std::pair<double, const char*>{entry.length, "Lengths"},
                                     {entry.cover, "Covers"},
                                     {entry.spacing, "Spacings"},
                                     {entry.width, "Widths"},
                                     {entry.offset, "Offsets"}})
      if (isSubnormal(value)) return {subnormal(key) + suffix, key, i};
    // The start is a place and not a stretch of bar, so its length is not required to be positive.
    if (i > 0 && !(entry.length > 0.0)) return {"Segment length must be positive" + suffix, "Lengths", i};
    if (entry.cover < 0.0) return {"Cover is negative" + suffix, "Covers", i};
    if (entry.spacing < 0.0) return {"Spacing is negative" + suffix, "Spacings", i};
    if (entry.width < 0.0) return {"Pattern width is negative" + suffix, "Widths", i};
    const std::string& code = entry.layout;
    // Layout "N" keeps the given count and needs a width to spread more than one bundle. Layout
    // "S" derives the count: a width of 6 at a spacing of 2 holds 3 spacings, so 4 bundles, and a
    // missing width or spacing leaves 1.
    if (i == 0) {
      if (code == "N" && bundles > 1 && entry.width <= 0.0)
        return {"Pattern width must be positive when there is more than 1 bundle" + suffix, "Widths", i};
      // The count the row itself will derive, with its tolerance for exact multiples.
      if (code == "S")
        bundles =
            entry.width > 0.0 && entry.spacing > 0.0 ? countWholeSpacings(entry.width, entry.spacing) + 1 : 1;
    } else if (bundles > 1) {
      // A single bundle needs neither spacing nor width. With more, each layout code requires only
      // the size it names, so a zero width passes under "S" and a zero spacing under "W".
      if (code == "S" && entry.spacing <= 0.0)
        return {"Spacing must be positive when there is more than 1 bundle" + suffix, "Spacings", i};
      if (code == "W" && entry.width <= 0.0)
        return {"Patter width must be positive when there is more than 1 bundle" + suffix, "Widths", i};
    }
  }
  return {};
}

// The bar's type, size and area are all refused under the key "Bundles", so only the words tell
// them apart. The entry number is used as given, both in the suffix and in the result.
EntryRefusal stirrupSegment(const StirrupSegment& segment, int entry) {
  const std::string suffix = entrySuffix(entry, kStirrupStartSuffix);
  if (!segment.material) return {"Invalid steel material" + suffix, "Materials", entry};
  if (segment.barType != "A" && segment.barType != "B")
    return {"Invalid bar type" + suffix, "Bundles", entry};
  if (segment.barSize <= 0) return {"Invalid bar size" + suffix, "Bundles", entry};
  if (!isPositive(segment.barArea)) return {"Bar area must be positive" + suffix, "Bundles", entry};
  if (segment.legs <= 0) return {"Number of shear legs must be positive" + suffix, "NumVertLegs", entry};
  if (!isPositive(segment.length)) return {"Segment length must be positive" + suffix, "Lengths", entry};
  if (!isPositive(segment.spacing)) return {"Spacing must be positive" + suffix, "Spacings", entry};
  return {};
}

Refusal girderOutline(const GirderShape& g) {
  // Looking the values up from the keys keeps the two lists the same length and in the same order.
  const auto refused = [&g](std::string words, std::vector<const char*> keys) {
    std::vector<double> values;
    for (const char* key : keys) values.push_back(girderSize(g, key));
    return Refusal{std::move(words), std::move(keys), std::move(values)};
  };
  const double depth = g.getDepth();
  const double top = g.getSlabThick(0), bottom = g.getSlabThick(1);
  // These answer before any web height is divided by, so a zero height never makes a number.
  if (!(top + bottom < depth))
    return refused("Top + bottom slab too great for box depth", {"TopSlabThick", "BottomSlabThick", "Depth"});
  // The slabs count in this sum although the refusal names only the fillets and the depth. Slabs
  // of 0.7 and 0.5 with fillets of 0.3 and 0.3 take 1.8, which must be less than the depth.
  if (!(top + bottom + g.getFilletDepth(0) + g.getFilletDepth(1) < depth))
    return refused("Top + bottom fillet depth won't fit within cell",
                   {"TopFilletDepth", "BottomFilletDepth", "Depth"});
  // The overhangs and slants of both sides may together take up the full width, but not more.
  if (!(g.getOverhangWidth(0) + g.getSlantDimension(0) + g.getOverhangWidth(1) + g.getSlantDimension(1) <=
        g.getWidth()))
    return refused("Overhang and slant dimensions exceed box width",
                   {"LeftOverhangWidth", "RightOverhangWidth", "Width"});
  // One table lets both sides run through the same tests, the left one first; index selects the
  // side in the shape's getters.
  const struct {
    const char* side;
    const char* widthKey;
    const char* insideKey;
    const char* outsideKey;
    int index;
  } sides[] = {{"Left", "LeftOverhangWidth", "LeftOverhangInsideThick", "LeftOverhangOutsideThick", 0},
               {"Right", "RightOverhangWidth", "RightOverhangInsideThick", "RightOverhangOutsideThick", 1}};
  for (const auto& s : sides) {
    const double width = g.getOverhangWidth(s.index);
    const double inside = g.getOverhangInsideThick(s.index);
    const double outside = g.getOverhangOutsideThick(s.index);
    const std::string side = s.side;
    if (!(inside < depth))
      return refused(side + " Overhang Inside Thickness exceeds box depth", {s.insideKey, "Depth"});
    // Equal thicknesses pass, which gives an overhang of constant depth.
    if (!(outside <= inside))
      return refused(side + " Overhang Outside Thickness exceeds Inside Thickness",
                     {s.outsideKey, s.insideKey});
    // Absent (all 0) or a positive width and inside thickness.
    const bool none = width == 0.0 && inside == 0.0 && outside == 0.0;
    // Only the outside thickness may be 0 on an overhang that exists: width 3, inside 1, outside 0
    // passes, while width 0 with inside 1 is refused.
    if (!none && !(isPositive(width) && isPositive(inside) && outside >= 0.0 && !isSubnormal(outside)))
      return refused(side + " overhang dimensions must 0 or positive",
                     {s.widthKey, s.insideKey, s.outsideKey});
  }
  // The sums above let a negative fillet through, since it only makes them smaller; it is refused
  // here.
  if (!bothOrNone(g.getFilletWidth(0), g.getFilletDepth(0)))
    return refused("Top fillet dimensions must be both 0 or both positive",
                   {"TopFilletWidth", "TopFilletDepth"});
  if (!bothOrNone(g.getFilletWidth(1), g.getFilletDepth(1)))
    return refused("Bottom fillet dimensions must be both 0 or both positive",
                   {"BottomFilletWidth", "BottomFilletDepth"});
  return {};
}

Refusal girderSizes(const GirderShape& g) {
  // The rows marked with this flag are skipped for any shape that is not a BoxGirderShape.
  const bool box = dynamic_cast<const BoxGirderShape*>(&g) != nullptr;
  // The order of the rows is the order of the refusals. Each getter is called while the table is
  // built, even for a row that does not apply. The last row covers interior webs that share one
  // thickness; webs placed one by one are left to girderWebs.
  const struct {
    bool applies;
    bool positive;  // else not negative
    const char* key;
    double value;
    const char* words;
  } sizes[] = {
      {true, true, "TopSlabThick", g.getSlabThick(0), "Top slab thickness must be positive"},
      {box, true, "BottomSlabThick", g.getSlabThick(1), "Bottom slab thickness must be positive"},
      {true, true, "LeftExteriorWebThick", g.getExteriorWebThick(0), "Left web thickness must be positive"},
      {box, false, "LeftSlantDimension", g.getSlantDimension(0), "Left web slant dimension is negative"},
      {true, true, "RightExteriorWebThick", g.getExteriorWebThick(1), "Right web thickness must be positive"},
      {box, false, "RightSlantDimension", g.getSlantDimension(1), "Right web slant dimension is negative"},
      {g.getNumberOfInteriorWebs() > 0 && g.getInteriorWebType() != GirderShape::INDIVIDUAL, true,
       "InteriorWebThickEqual", g.getInteriorWebThickEqual(), "Equal web thickness must be positive"},
  };
  for (const auto& size : sizes) {
    // A skipped row may hold any value, so a hidden size does not block the girder.
    if (!size.applies) continue;
    // "Left web slant dimension is negative": a subnormal one is told as such.
    if (!size.positive && isSubnormal(size.value)) {
      const std::string words = size.words;
      return {subnormal(words.substr(0, words.rfind(" is negative"))), {size.key}, {size.value}};
    }
    if (!(size.positive ? isPositive(size.value) : size.value >= 0.0))
      return {size.words, {size.key}, {size.value}};
  }
  return {};
}

EntryRefusal girderWebs(const GirderShape& g) {
  if (g.getInteriorWebType() != GirderShape::INDIVIDUAL) return {};
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number.
  const auto n = static_cast<std::size_t>(std::max(g.getNumberOfInteriorWebs(), 0));
  const std::vector<double> thicks = g.getInteriorWebThicks();
  const std::vector<double> dists = g.getInteriorWebDists();
  // Entries beyond the number of webs are ignored, and the test on size() stops the loop from
  // reading past a shorter list.
  for (std::size_t i = 0; i < n && i < thicks.size(); ++i)
    if (!isPositive(thicks[i]))
      return {"Individual web thickness must be positive", "InteriorWebThicks", static_cast<int>(i)};
  // Distances are read only once all thicknesses pass, so a bad thickness of the last web is told
  // before a bad distance of the first.
  for (std::size_t i = 0; i < n && i < dists.size(); ++i)
    if (!isPositive(dists[i]))
      return {"Individual web distances must be positive", "InteriorWebDists", static_cast<int>(i)};
  return {};
}

Refusal octagonFillets(double width, double depth, double filletWidth, double filletDepth) {
  // Both fillets share the word "Fillet" here, and the key tells which one is meant.
  for (const auto& [key, value] :
       {std::pair<const char*, double>{"FilletWidth", filletWidth}, {"FilletDepth", filletDepth}})
    if (isSubnormal(value)) return {subnormal("Fillet"), {key}, {value}};
  if (filletWidth < 0.0) return {"Fillet (width face) is negative", {"FilletWidth"}, {filletWidth}};
  if (filletDepth < 0.0) return {"Fillet (depth face) is negative", {"FilletDepth"}, {filletDepth}};
  // Exactly half is accepted: on a width of 4 a fillet of 2 passes and 2.1 is refused.
  if (filletWidth > width / 2.0)
    return {"Fillet must be less than half the width", {"FilletWidth", "Width"}, {filletWidth, width}};
  if (filletDepth > depth / 2.0)
    return {"Fillet must be less than half the depth", {"FilletDepth", "Depth"}, {filletDepth, depth}};
  // Negative sizes are gone by now, so this asks whether just one of the two is 0; a corner cut
  // needs both.
  if ((filletWidth > 0.0) != (filletDepth > 0.0))
    return {"Both fillets must be positive or both must be 0",
            {"FilletWidth", "FilletDepth"},
            {filletWidth, filletDepth}};
  return {};
}

Refusal hexagonProjection(double width, double projection) {
  if (isSubnormal(projection)) return {subnormal("Projection"), {"Projection"}, {projection}};
  if (projection < 0.0) return {"Projection is negative", {"Projection"}, {projection}};
  // Half the width itself passes, as for the octagon's fillets: 3 on a width of 6 is kept.
  if (projection > width / 2.0)
    return {"Projection must be less than half the width", {"Projection", "Width"}, {projection, width}};
  return {};
}

Refusal givenProperties(const SectionProperties& p) {
  const struct {
    const char* key;
    double value;
    const char* words;
  } positives[] = {{"Area", p.Area, "Area must be positive"},
                   {"Ixx", p.Ixx, "Ixx must be positive"},
                   {"Iyy", p.Iyy, "Iyy must be positive"},
                   {"Torsion", p.Torsion, "Torsion must be positive"}};
  // A subnormal, infinite or NaN property is refused here with the same words as a zero or
  // negative one.
  for (const auto& property : positives)
    if (!isPositive(property.value)) return {property.words, {property.key}, {property.value}};
  const struct {
    const char* key;
    double value;
    const char* words;
  } sides[] = {{"CG2left", p.CG2left, "CG left dimension is negative"},
               {"CG2right", p.CG2right, "CG right dimension is negative"},
               {"CG2top", p.CG2top, "CG top dimension is negative"},
               {"CG2bottom", p.CG2bottom, "CG bottom dimension is negative"}};
  // The sides are read only after the four properties pass. A distance of 0 is kept, and a
  // subnormal one of either sign is told as such before the sign is looked at.
  for (const auto& side : sides) {
    if (isSubnormal(side.value)) return {subnormal("CG dimension"), {side.key}, {side.value}};
    if (!(side.value >= 0.0)) return {side.words, {side.key}, {side.value}};
  }
  return {};
}

}  // namespace field_rules

#pragma once

#include <string>
#include <vector>

class BaseMaterial;
class BaseShape;
class GirderShape;
struct SectionProperties;

// The rules of single input values that a dialog and the check of a document (on reading, or at
// Analyze) share, so that a value the dialog refuses is never analysed from a file. Each rule
// gives the words the dialog shows, or empty when the value keeps it; the check of a document
// adds the field, the object, the value and the line of the file that holds it.
//
// No length, force, ratio or temperature of a bridge is a subnormal number (one nearer zero than
// the least normal double, 2.2e-308): such a number only comes from an edit that lost its
// exponent, and divisions by it overflow. Where a rule asks for a positive value, a subnormal one
// is not positive; elsewhere isSubnormal tells it apart from zero.
namespace field_rules {

bool isSubnormal(double value);
// "<field> is a subnormal number, nearer 0 than any value of a bridge".
std::string subnormal(const std::string& field);
// Positive, finite and not subnormal.
bool isPositive(double value);

// The jacking force of a cable whose P-jack is not designed: "P-jack must be positive".
std::string pjack(double pjack, bool designed);
// Any material's Poisson's ratio: above 0 and at most 0.5, beyond which a material would swell
// under pressure.
std::string poissonsRatio(double ratio);

// The general data, internal units (feet and radians): each positive and within what a bridge
// holds.
std::string ductDiameter(double diameter);
std::string shearInclination(double radians);
std::string maxLongSpacing(double spacing);
std::string minAggregate(double size);

// A spring connection takes its springs from the stiffness sets it names, which the pages offer
// only once such sets exist: without them it would be analysed as a free end, or without the
// missing spring. A support's, bent's or hinge's connection names a translation
// (TangentStiffness) and a rotation (SkewStiffness) set; a column bottom one full set.
std::string horizontalSprings(bool spring, bool tangent, bool skew);
std::string verticalSpring(bool spring, bool stiffness);

// The entries of a reinforcement group, the start (entry 0) and its segments, as the group's
// dialog reads them: a refusal's words end with where it is (" - Segment 2", or the start's
// suffix), and name the list key and entry that holds the value.
struct ReinfEntry {
  double length = 0.0;
  double cover = 0.0;
  double spacing = 0.0;
  double width = 0.0;
  std::string layout;   // a row's "N", "S", "W"; empty for a stirrup
  double offset = 0.0;  // across the section, either sign
};
struct EntryRefusal {
  std::string words;
  const char* key = nullptr;
  int entry = -1;
  bool empty() const { return words.empty(); }
};
// A row of flexural bars: the number of bundles at its start (NumBundles, of which the spacing
// layout makes its own count) and every entry.
EntryRefusal reinfRowEntries(const std::vector<ReinfEntry>& entries, int numBundles);
// A stirrup group's segments (entry 1 on; the start only places the group): each of steel, of
// bar type "A" or "B", a size, a positive bar area, legs, length and spacing.
struct StirrupSegment {
  bool material = false;
  std::string barType;
  int barSize = 0;
  double barArea = 0.0;
  int legs = 0;
  double length = 0.0;
  double spacing = 0.0;
};
EntryRefusal stirrupSegment(const StirrupSegment& segment, int entry);
// " - Segment <entry>", or the start's suffix for entry 0.
std::string entrySuffix(int entry, const char* startSuffix);
inline constexpr const char* kRowStartSuffix = " - Start of Rebar Group";
inline constexpr const char* kStirrupStartSuffix = " - Start of Stirrup Group";

// Alignments. A station before the alignment's reference station lies where the alignment is not
// defined; a curve of no radius is no curve, and a vertical curve shorter than nothing has no
// parabola; a variable offset needs two stations to vary between.
std::string beginStation(double station, double reference);
std::string curveStation(double station, double reference);
std::string curveRadius(double radius);
std::string curveLength(double length);
// The offset stations of a variable offset ('V'), internal feet: "Offset A station is less than
// reference station", ... ; any other offset type takes none.
std::string offsetStations(char type, double stationA, double stationB, double reference);

// A member's own node or result points (NodeDistances, ResultDistances): "User distance is
// negative", "Two user distances are the same" (each place gives one node or point).
EntryRefusal userDistances(const std::vector<double>& distances, const char* key);
// The distances where a member's section or material changes, between the two ends the first and
// last entries stand for: none negative ("Section change distance is negative").
EntryRefusal changeDistances(const std::vector<double>& distances, const char* key,
                             const char* negativeWords);
// A span's own node or result points (UserNodeDistances, UserResultDistances), once userDistances
// keeps them: each within the span and between its rigid zones, as the span dialog keeps them ("User
// node distance is outside the span bounds", "User result is outside the flexible part of the
// span"). The model leaves a point anywhere else out without a word while the report lists it.
EntryRefusal spanPoints(const std::vector<double>& distances, const char* key, double length,
                        double rigidBegin, double rigidEnd);
// A span's change distances, once changeDistances keeps them: within the span ("Section change
// distance is outside the span bounds").
EntryRefusal spanChanges(const std::vector<double>& distances, const char* key, double length,
                         const char* outsideWords);

// The outline of a box or T girder as its slabs, overhangs and fillets make it: the dialog's
// words and the keys of the sizes they are about (one key for one size, two or three for sizes
// that must agree).
struct Refusal {
  std::string words;
  std::vector<const char*> keys;
  // The values of the keys, where the rule gives them.
  std::vector<double> values;
  bool empty() const { return words.empty(); }
};
Refusal girderOutline(const GirderShape& girder);
// A girder's sizes one by one, as the pages of its dialog read them before the outline's rule: the
// top slab and the exterior webs positive; a box's bottom slab positive and its web slants not
// negative (a T girder's pages hide both); the interior webs' thickness positive, and for webs
// placed one by one each web's thickness and distance (an entry of InteriorWebThicks or
// InteriorWebDists: `entry` says which).
Refusal girderSizes(const GirderShape& girder);
EntryRefusal girderWebs(const GirderShape& girder);
// An octagon's corner fillets (FilletWidth, FilletDepth) and a hexagon's projection (Projection),
// as their section dialogs keep them: none negative, each at most half the face it cuts, an
// octagon's both positive or both 0.
Refusal octagonFillets(double width, double depth, double filletWidth, double filletDepth);
Refusal hexagonProjection(double width, double projection);
// The properties of a section given by them, as its dialog keeps them: Area, Ixx, Iyy and Torsion
// positive (the stiffnesses divide by each), the distances of the centroid from the sides
// (CG2left ...) not negative.
Refusal givenProperties(const SectionProperties& properties);

// The whole check the analysis makes of a material or a section shape that the bridge uses, every
// rule of its fields above and the bounds of the rest: the refusal naming the object, the field
// and its value ("The elastic modulus (ElasticModulus) of material \"Mat 1\" must be at least
// 1000.00 ksi; it is ..."), with " See <Key> at line <n>." while a document read holds it, and the
// key of the field refused (empty for a property that no one field gives); empty when it keeps
// them all. The card import applies them to what it makes of each card.
struct FieldRefusal {
  std::string text;
  std::string key;
  bool empty() const { return text.empty(); }
};
FieldRefusal materialRule(const BaseMaterial& material);
FieldRefusal shapeRule(const BaseShape& shape);

}  // namespace field_rules

#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalysisStage.h"

class BaseMaterial;
class BaseShape;
class Bent;
class BridgeModelInput;
class LaneLoad;
class LiveLoadVehicle;
class LoadCase;
class LoadManager;
class LongTruck;
class Span;
class Specification;
class SteelMaterial;
class UnfactoredReac;
class UnfactReacLive;

// What the two bent-file writers share: the live-load data they both collect, the rotation of
// reactions into the bent's axes, the equivalent rectangle of a shape that the peers cannot draw,
// and the one way a bent file reaches the disk.
namespace bent_export {

// Throws MsgErrException with the text, shown to the user.
[[noreturn]] void refuse(const std::string& text);

// The open document's model input; refused when there is none.
BridgeModelInput& modelInput();

// Whether the open document has reached the analysis stage; true without a document.
bool stageReached(AnalysisStage stage);

// The checks every bent file makes of its setup, named after the program ("Cavorel", "Quorvin").
void checkSetup(const std::string& program, const Bent* bent, const BaseShape* capShape, double capWidth);

// The girders a box-girder cap carries (its interior webs and the two outer ones); 0 for any
// other cap.
int capGirderCount(const BaseShape& capShape);

// The materials a bent file lists: the model's concrete, steel and prestress in their order,
// then, when the model has no steel, a "Rebar 1" steel for the cap's bars, owned by extraRebar.
std::vector<BaseMaterial*> exportMaterials(const BridgeModelInput& input, std::unique_ptr<SteelMaterial>& extraRebar);

// The deck's concrete at a bent: the last material of the span behind it, or at the first bent
// the first of the span ahead; null when that is no concrete.
BaseMaterial* deckConcrete(const Span* back, const Span* ahead);

// The position in materials of the deck's concrete, or without one of the first concrete; -1
// when there is no concrete.
int capConcreteIndex(const std::vector<BaseMaterial*>& materials, const BaseMaterial* deckConcrete);

// The active vehicles, and the trucks and lanes of their envelopes that are the user's own.
struct LiveLoadData {
  std::vector<LiveLoadVehicle*> vehicles;
  // The position of each vehicle in the load model's list.
  std::vector<int> vehicleIndices;
  // Each object once, in the order of first appearance.
  std::vector<LongTruck*> userTrucks;
  std::vector<LaneLoad*> userLanes;
  // The three rider trucks of the standard library and their lane.
  std::vector<std::string> riderNames{"HS 20-44 Moment Rider (+)", "HS 20-44 Moment Rider (-)",
                                      "HS 20-44 Shear Rider"};
  std::string riderLaneName = "HS 20-44 Lane";
};

// Empty lists when there is no load model or no active live load; a missing specification
// makes every truck and lane the user's.
LiveLoadData collectLiveLoadData(const LoadManager* loads, const Specification* specification);

// Entries 1, 2 and 4, 5 of a six-component vector (the shears and the moments) turned by the
// angle in radians, each pair as (x, y) -> (cos a x - sin a y, sin a x + cos a y); a vector of
// another size is left alone.
void rotateComponents6(std::vector<double>& values, double angle);
void rotatePair(double& x, double& y, double angle);

// The rectangle with the shape's area and the ratio of its two moments of inertia (factored
// properties), width first; a rectangle gives itself. Zero sizes for a shape without area or
// stiffness.
struct Rectangle {
  double width = 0.0;
  double depth = 0.0;
};
Rectangle equivalentRectangle(const BaseShape& shape);

// ---- Reactions at the bent.

// The unfactored reactions of a load at the bent (the reaction request's kind and index); null
// when the analysis holds none, which is reported once per text in `reported`:
// "No reactions were found for " + load name + " at " + bent name + "; its rows are left out.".
UnfactoredReac* requestReactions(Bent& bent, int kind, int index, const std::string& loadName,
                                 std::set<std::string>& reported);

// The ten governing cases of the live-load reactions: component and the sign the case seeks.
struct CaseRow {
  int component;
  char sign;
};
extern const std::array<CaseRow, 10> kCaseRows;

// A column load case with the row of kCaseRows its first priority component and sign lead to;
// cases that match no row are left out.
struct ColumnCase {
  const LoadCase* loadCase;
  int row;
};
std::vector<ColumnCase> columnCases(const LoadManager* loads);

// The live-load reactions of one end, one value per row of kCaseRows, in the bent's axes and the
// peer's signs: 0 axial (compression positive), 1 longitudinal moment, 2 longitudinal shear,
// 3 transverse moment, 4 transverse shear.
struct ReactionSet {
  std::array<std::array<double, 10>, 5> values{};
};
// The truck and the lane sets of the column bottoms (0) and tops (1).
struct EntrySets {
  std::array<ReactionSet, 2> truck;
  std::array<ReactionSet, 2> lane;
};

// The entries of a vehicle to evaluate, without the rider trucks; tags 'X' rider truck, 'M'
// rider lane, 'R' any other; riderLane the last 'M' entry when the vehicle has a rider, else -1.
std::vector<int> selectEnvelopeEntries(const LiveLoadVehicle& vehicle, const LiveLoadData& data,
                                       std::vector<char>& tags, int& riderLane);

struct Conversion {
  double skewAngle = 0.0;  // radians
  double forceFactor = 1.0;
  double momentFactor = 1.0;
};

// Fills the sets of one entry for every case at both ends: the truck set when the entry has a
// truck, the lane set when it has a lane; for the rider-lane entry a rider whose truck and lane
// together govern a case in its direction replaces the lane's values.
void computeEntrySets(const LiveLoadVehicle& vehicle, const UnfactReacLive& reactions, int entry,
                      const std::vector<char>& tags, int riderLane, const std::vector<ColumnCase>& cases,
                      const Conversion& conversion, EntrySets& sets);

std::string truckName(const LiveLoadVehicle& vehicle, int entry);
std::string laneName(const LiveLoadVehicle& vehicle, int entry);

enum class FileEncoding { windows1252, utf8 };

// The text with each line break in it (CR LF, CR or LF) made one blank: a name typed over two
// lines must not split the line of the file it is written in, which the peers read line by line.
std::string singleLine(std::string_view text);

// The bytes of UTF-8 text in Windows-1252: a character without a byte there, or a byte that is
// not UTF-8, becomes "?"; replaced says whether any did.
std::string toWindows1252(std::string_view text, bool& replaced);

// Writes the lines, each ended by CR LF, in the encoding, replacing the file at path only once
// all of it is on the disk. A failure throws MsgErrException with "Unable to open file and save
// data:  ", the path, CR LF and the reason, and leaves the file there as it was.
void saveBentFile(const std::string& path, const std::vector<std::string>& lines, FileEncoding encoding);

}  // namespace bent_export

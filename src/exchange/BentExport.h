#pragma once

#include <string>
#include <string_view>
#include <vector>

class BaseShape;
class LaneLoad;
class LiveLoadVehicle;
class LoadManager;
class LongTruck;
class Specification;

// What the two bent-file writers share: the live-load data they both collect, the rotation of
// reactions into the bent's axes, the equivalent rectangle of a shape that the peers cannot draw,
// and the one way a bent file reaches the disk.
namespace bent_export {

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

enum class FileEncoding { windows1252, utf8 };

// The bytes of UTF-8 text in Windows-1252: a character without a byte there, or a byte that is
// not UTF-8, becomes "?"; replaced says whether any did.
std::string toWindows1252(std::string_view text, bool& replaced);

// Writes the lines, each ended by CR LF, in the encoding, replacing the file at path only once
// all of it is on the disk. A failure throws MsgErrException with "Unable to open file and save
// data:  ", the path, CR LF and the reason, and leaves the file there as it was.
void saveBentFile(const std::string& path, const std::vector<std::string>& lines, FileEncoding encoding);

}  // namespace bent_export

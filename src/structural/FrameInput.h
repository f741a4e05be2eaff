#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "geometry/Point3D.h"

class BaseShape;
class Stiffness;

namespace frame_input {

// Throws MsgErrException with the text, shown to the user: the structural model refuses its
// input.
[[noreturn]] void refuse(const std::string& text);
// The name in double quotes, as the refusals quote names.
std::string quoted(const std::string& name);

}  // namespace frame_input

// What the structural model reads of the bridge, one plain record per member. The bridge model
// is read completely into these records before any FE object is created, so an input error
// (raised by the bridge model or by the check of the records) leaves no half-built model.
// Distances are in the internal length unit; points are global, y up.

// A six-component spring between two nodes: the 6 x 6 matrix (row by row) and its two axes.
struct FrameSpring {
  std::array<double, 36> stiffness{};
  Point3D axis1;
  Point3D axis2;
};

// The 6 x 6 spring matrix of a stiffness record: rows and columns F1 F2 F3 M1 M2 M3, the upper
// triangle read by term name and mirrored, so the matrix is exactly symmetric.
std::array<double, 36> fillStiffnessMatrix(const Stiffness& stiffness);

// A result point on a member: distance from the member start and side (0 none, 1 minus = left
// or below, 2 plus = right or above).
struct ResultStation {
  double distance = 0.0;
  int side = 0;
};

// The model's materials, in the order of the model's material list.
struct MaterialInput {
  double unitWeight = 0.0;
  double elasticModulus = 0.0;
  double shearModulus = 0.0;
  double temperatureCoeff = 0.0;
};

struct SpanInput {
  const void* member = nullptr;  // the bridge model's span, for lookups only
  std::string name;
  double length = 0.0;
  double rigidBegin = 0.0;  // rigid zones, used only when modelled as links
  double rigidEnd = 0.0;
  bool rigidAsLink = false;
  std::vector<double> hingeDistances;
  // The two springs (tangent, skew) of each hinge of hingeDistances, in the same order.
  std::vector<std::array<FrameSpring, 2>> hingeSprings;
  int evenNodes = 0;
  std::vector<double> userNodeDistances;
  std::vector<int> materials;  // index in the model's material list
  std::vector<double> materialDistances;
  std::vector<const BaseShape*> sectionShapes;
  std::vector<double> sectionDistances;
  std::function<Point3D(double distance)> centroidPoint;
  std::vector<ResultStation> resultPoints;
};

struct ColumnInput {
  const void* member = nullptr;  // the bridge model's column
  std::string name;
  double height = 0.0;
  std::vector<double> offsetDistances;  // above the bottom, 0 < d < height
  int evenNodes = 0;
  std::vector<double> userNodeDistances;
  std::vector<int> materials;
  std::vector<double> materialDistances;
  std::vector<const BaseShape*> sectionShapes;
  std::vector<double> sectionDistances;
  // The column axis at a distance above the bottom; at an offset side '-' lies on the segment
  // below it, any other side on the segment above.
  std::function<Point3D(double distance, char side)> axisPoint;
  Point3D webVector;  // the column's local y axis: the frames' orientation
  std::vector<ResultStation> resultPoints;
  FrameSpring baseSpring;  // column bottom to ground
  Point3D topPoint;        // the bent cap's point above the column
  Point3D bentLinePoint;   // the bent line at the column's distance along the bent
};

struct SubstructureInput {
  enum Type { BENT = 1, SUPPORT = 2 };
  const void* member = nullptr;  // the bridge model's bent or support
  std::string name;
  int type = SUPPORT;
  bool jointed = false;
  int spanBack = -1;  // index in the spans, -1 for none
  int spanAhead = -1;
  Point3D location;                           // the substructure node (support point or bent reference point)
  std::array<FrameSpring, 2> connectionBack;  // tangent spring, skew spring
  std::array<FrameSpring, 2> connectionAhead;
  std::vector<ColumnInput> columns;  // a bent's columns in the bent's order
};

struct FrameInput {
  std::vector<MaterialInput> materials;
  // The thermal coefficient the creep case strains every member by, whatever its material's own:
  // the readers of creep results turn that strain into the entered one (loadanalysis/CreepFactor.h,
  // whose rule the reader repeats). 0: each member by its own coefficient.
  double creepCoeff = 0.0;
  std::vector<SpanInput> spans;                  // in order along the bridge
  std::vector<SubstructureInput> substructures;  // in connectivity order
};

// Largest number of even node intervals of a span or column.
inline constexpr int kMaxEvenNodes = 10000;

// Refuses records the builder cannot model (raises MsgErrException naming the member).
void checkFrameInput(const FrameInput& input);

// The Load Cases and Element Resultants sections, the last two of the engine input file.

#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "exchange/FE_EngineInputWriter.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"

using fe_input::comment, fe_input::field, fe_input::intField, fe_input::realField;

namespace {

const std::string kTwoSeparators = std::string(fe_input::kSeparator) + fe_input::kSeparator;
// Built from the constant above it. Namespace-scope variables of one file are initialized in the
// order they are declared, so the two must not change places.
const std::string kThreeSeparators = kTwoSeparators + fe_input::kSeparator;

// A template because it serves both the nodes of a nodal load and the elements of an element load;
// it needs only pointers to objects that have getName().
template <class Objects>
std::string nameList(const Objects& objects) {
  std::string line = kTwoSeparators;
  for (const auto* object : objects) {
    line += "  ";
    if (object != nullptr) line += object->getName();
  }
  return line;
}

// Node count and field count share one line here, where a prescribed field puts them on separate
// lines. The node names follow, then one line per field.
void addNodalLoad(std::vector<std::string>& lines, const FE_NodalConstraint& load) {
  lines.push_back(comment(41, "Nodal Load"));
  const auto& fields = load.getFieldDOFs();
  lines.push_back(kTwoSeparators + intToString(static_cast<long long>(load.getNodes().size())) +
                  fe_input::kSeparator + intToString(static_cast<long long>(fields.size())));
  lines.push_back(nameList(load.getNodes()));
  // A load has values only; the flags of its records mean nothing here.
  for (const auto& record : fields) {
    std::string line = kThreeSeparators + intToString(record->getFieldID()) + fe_input::kSeparator;
    // Every value the record holds is written, with no padding and no cut: the line is as long as
    // the record's list.
    for (const double value : record->values()) {
      line += "  ";
      line += realToString(value);
    }
    lines.push_back(std::move(line));
  }
}

// "         10.0 0.0 0.0     0.0  0.0  -1.5": a point, then values first to last - 1.
std::string pointLine(const FE_Vector3D& point, const std::vector<double>& values, std::size_t first,
                      std::size_t last) {
  std::string line = kThreeSeparators + realToString(point.getX()) + ' ' + realToString(point.getY()) + ' ' +
                     realToString(point.getZ()) + fe_input::kSeparator;
  // The caller picks the slice. Indexes past the end of the list give 0, so a slice from 3 to 6 of
  // a list of three values gives three zeros.
  for (std::size_t i = first; i < last; ++i) {
    line += "  ";
    line += realToString(fe_input::valueAt(values, i));
  }
  return line;
}

// Writes a title comment, then type, coordinate system and element count on one line, the element
// names, and one or two point lines depending on the type.
void addElementLoad(std::vector<std::string>& lines, const FE_ElementLoad& load) {
  const int type = load.getLoadType();
  // This switch also sorts out the kinds that can be written: past it, the type is one of the
  // three named here.
  switch (type) {
    case FE_ElementLoad::kConcentrated:
      lines.push_back(comment(28, "Concentrated Element Load"));
      break;
    case FE_ElementLoad::kDistributedForce:
      lines.push_back(comment(23, "Distributed Force Element Load"));
      break;
    case FE_ElementLoad::kDistributedMoment:
      lines.push_back(comment(22, "Distributed Moment Element Load"));
      break;
    default:
      // A kind the engine driver does not read: named for the reader, no data line.
      lines.push_back(comment(28, ("Unknown Element Load (Type " + intToString(type) + ")").c_str()));
      // Without this return an unknown kind would go on to the data lines and be written as a
      // distributed load.
      return;
  }
  // The middle number is the coordinate system: 1 when the load is given in local axes, 0 when it
  // is global.
  lines.push_back(kTwoSeparators + intToString(type) + fe_input::kSeparator +
                  (load.getLocalFlag() ? "1" : "0") + fe_input::kSeparator +
                  intToString(static_cast<long long>(load.getElements().size())));
  lines.push_back(nameList(load.getElements()));
  const std::vector<double>& values = load.getMagnitudes();
  if (type == FE_ElementLoad::kConcentrated) {
    // A concentrated load has a single point, and the slice covers the whole list, so nothing is
    // padded or dropped.
    lines.push_back(pointLine(load.getStartPoint(), values, 0, values.size()));
  } else {
    // The six magnitudes hold the start values first and the end values after them: {0, 0, -1, 0,
    // 0, -2} puts 0, 0, -1 on the start line and 0, 0, -2 on the end line. With only three
    // magnitudes the end line gets zeros, not a copy of the start.
    lines.push_back(pointLine(load.getStartPoint(), values, 0, 3));
    lines.push_back(pointLine(load.getEndPoint(), values, 3, 6));
  }
}

// Body forces and body temperatures share this layout: the magnitude, then three direction
// components, with 0 for a missing one.
template <class Body>
std::string bodyLine(const Body& body) {
  std::string line = kTwoSeparators + realToString(body.getMagnitude());
  const std::vector<double> direction = body.getDirection();
  for (std::size_t i = 0; i < 3; ++i) realField(line, fe_input::valueAt(direction, i));
  return line;
}

}  // namespace

// Each load case is a line of its name and four counts, followed by its loads in the same order as
// those counts: nodal, element, body force, temperature. Moving a loop means moving its count and
// the legend too.
void FE_EngineInputWriter::writeLoadCases() {
  const auto& loadCases = analysis_.getLoadCases();
  if (!loadCases.empty()) {
    openSection("Load Cases");
    for (const char* legend : {
             "//    ID  numNodalLoads  numElementLoads  numBodyForces numTemperatureLoad",
             "//",
             "//    Nodal Loads:",
             "//       numNode  numFields",
             "//       nodeIDs[numNode]",
             "//          fieldID  fieldLoad[0..n]",
             "//",
             "//    Element Loads:      (0 = Global, 1 = Local)",
             "//       loadType  coordinateSystem  numElement",
             "//       elementIDs[numElement]",
             "//",
             "//       Concentrated Load:            (Type 0)",
             "//          startX startY startZ  forces [0..6 dof]",
             "//",
             "//       Distributed Force:            (Type 1)",
             "//          startX startY startZ  forces [0..3 dof]",
             "//          endX   endY   endZ    forces [0..3 dof]",
             "//",
             "//       Distributed Moment:           (Type 2)",
             "//          startX startY startZ  moments [0..3 dof]",
             "//          endX   endY   endZ    moments [0..3 dof]",
             "//",
             "//    Body Forces:",
             "//       forceMagnitude   xOrient  yOrient  zOrient",
             "//",
         })
      add(legend);
  }
  for (const auto& loadCase : loadCases) {
    add("//");
    std::string counts;
    field(counts, loadCase->getName());
    intField(counts, loadCase->getNumNodalLoads());
    intField(counts, loadCase->getNumElementLoads());
    intField(counts, loadCase->getNumBodyForces());
    intField(counts, loadCase->getNumBodyTemperatures());
    add(std::move(counts));
    // The loads are dereferenced without a test here and in the loops below, so a load case's
    // lists must hold no null entries.
    for (const auto& load : loadCase->getNodalLoads()) addNodalLoad(lines_, *load);
    for (const auto& load : loadCase->getElementLoads()) addElementLoad(lines_, *load);
    for (const auto& force : loadCase->getBodyForces()) {
      add(comment(41, "Body Force"));
      add(bodyLine(*force));
    }
    for (const auto& temperature : loadCase->getBodyTemperatures()) {
      add(comment(24, "Body Temperature"));
      add(bodyLine(*temperature));
    }
  }
}

// Each request becomes a header with the member's name and the number of locations, then one line
// per location.
void FE_EngineInputWriter::writeElementResultants() {
  const auto& requests = analysis_.getResult().getElementResultants();
  if (!requests.empty()) {
    openSection("Element Resultants");
    add("//    elementID  numLocations");
    add("//       locationX  locationY  locationZ");
    add("//");
  }
  for (const auto& request : requests) {
    // Count and location lines both come from this one list, so the header matches what follows
    // it.
    const std::vector<FE_Vector3D> locations = request->getLocations();
    std::string header;
    // A request without a member keeps its header, with nothing written in the name's place.
    field(header, request->getMeta() != nullptr ? request->getMeta()->getName() : std::string());
    intField(header, static_cast<long long>(locations.size()));
    add(std::move(header));
    for (const FE_Vector3D& at : locations)
      add(kTwoSeparators + realToString(at.getX()) + "  " + realToString(at.getY()) + "  " +
          realToString(at.getZ()));
  }
}

/*
 * Copies a span's editable data into a plain value structure and writes such a structure back, so
 * that it can be edited apart from the model. Shapes, materials and spring sets are carried as
 * pointers and not duplicated, so the objects behind them must outlive the values. A separate
 * helper derives from a layout's distances which side of a step each entry belongs to.
 */
#include "sheets/SpanValues.h"

#include "model/ConnectionHorz.h"
#include "model/Span.h"
#include "model/SpanHinge.h"

SpanValues spanValuesOf(const Span& span) {
  SpanValues values;
  for (const BaseShape* shape : span.getSectionShapes()) values.shapes.push_back(shape);
  values.sectionDistances = span.getSectionDistances();
  for (const BaseMaterial* material : span.getMaterials()) values.materials.push_back(material);
  values.materialDistances = span.getMaterialDistances();
  values.rigidBegin = span.getRigidDimension(0);
  values.rigidEnd = span.getRigidDimension(1);
  values.rigidLink = span.getRigidModelAsLink();
  values.evenResults = span.getEvenResults();
  values.userResults = span.getUserResultDistances();
  values.evenNodes = span.getEvenNodes();
  values.userNodes = span.getUserNodeDistances();
  values.numHinges = span.getNumHinges();
  // Hinges are numbered from 1 in the span and from 0 in the array. Both are copied whatever the
  // hinge count says, so the span has to supply a hinge for 1 and for 2.
  for (int which = 1; which <= 2; ++which) {
    const SpanHinge* hinge = span.getHinge(which);
    SpanHingeValues& out = values.hinges[static_cast<std::size_t>(which - 1)];
    out.distance = hinge->getDistanceInSpan();
    out.skewType = hinge->getSkewType();
    out.skewAngle = hinge->getSkewAngle();
    out.bearing = hinge->getSkewBearing();
    const ConnectionHorz connection = hinge->getConnection();
    out.connectionType = connection.getConnectionType();
    // For other connection types the two pointers keep their null defaults.
    if (out.connectionType == ConnectionHorz::SPRING) {
      out.translationSpring = connection.getTangentSpring();
      out.rotationSpring = connection.getSkewSpring();
    }
  }
  return values;
}

void applySpanValues(const SpanValues& values, Span& span) {
  // The layouts name the model's own shapes and materials, which the span refers to but does not
  // own; the pages only hand them on as read-only.
  std::vector<BaseShape*> shapes;
  for (const BaseShape* shape : values.shapes) shapes.push_back(const_cast<BaseShape*>(shape));
  span.setSectionShapes(shapes, values.sectionDistances);
  std::vector<BaseMaterial*> materials;
  for (const BaseMaterial* material : values.materials)
    materials.push_back(const_cast<BaseMaterial*>(material));
  span.setMaterials(materials, values.materialDistances);
  span.setRigidDimension(0, values.rigidBegin);
  span.setRigidDimension(1, values.rigidEnd);
  span.setRigidModelAsLink(values.rigidLink);
  span.setEvenResults(values.evenResults);
  span.setUserResultDistances(values.userResults);
  span.setEvenNodes(values.evenNodes);
  span.setUserNodeDistances(values.userNodes);
  span.setNumHinges(values.numHinges);
  for (int which = 1; which <= 2; ++which) {
    const SpanHingeValues& in = values.hinges[static_cast<std::size_t>(which - 1)];
    // The hinge and its connection are edited as copies, so whatever is not set here carries over
    // from the span's present hinge. The changes reach the span only through setConnection and
    // then setHinge, in that order.
    SpanHinge hinge = *span.getHinge(which);
    hinge.setDistanceInSpan(in.distance);
    hinge.setSkewType(in.skewType);
    hinge.setSkewAngle(in.skewAngle);
    hinge.setSkewBearing(in.bearing);
    ConnectionHorz connection = hinge.getConnection();
    connection.setConnectionType(in.connectionType);
    // The null pointers of a connection that is not a spring are not written into it.
    if (in.connectionType == ConnectionHorz::SPRING) {
      connection.setTangentStiffness(in.translationSpring);
      connection.setSkewStiffness(in.rotationSpring);
    }
    hinge.setConnection(connection);
    span.setHinge(which, hinge);
  }
}

// Distances {-1, 10, 20, 20, 30, -1} give {0, 0, -1, 1, 0, 0}. Three entries at one distance, {-1,
// 20, 20, 20, -1}, give {0, -1, 1, 1, 0}: the middle one matches both neighbours and the later
// assignment wins.
std::vector<int> loadedLayoutSides(const std::vector<double>& distances) {
  // The signed count makes n - 1 negative for an empty list, so the loop does not run; an unsigned
  // size would wrap.
  const int n = static_cast<int>(distances.size());
  std::vector<int> sides(distances.size(), 0);
  for (int i = 1; i < n - 1; ++i) {
    const auto at = [&](int k) { return distances[static_cast<std::size_t>(k)]; };
    // The index tests keep the end entries out of the comparison, as they hold markers and not
    // distances. Equality is exact, so the two entries of a step must hold the identical number.
    if (i < n - 2 && at(i) == at(i + 1)) sides[static_cast<std::size_t>(i)] = -1;
    if (i > 1 && at(i) == at(i - 1)) sides[static_cast<std::size_t>(i)] = 1;
  }
  return sides;
}

/*
 * Copies the bridge model into flat records for the structural model. Materials come first, then
 * spans, then substructures, because a substructure refers to its neighbouring spans by their
 * index in the span list. One straightness value, 0.0 or 1.0, is read at the start and handed to
 * the point and axis queries that depend on it. Some records keep functions that ask the bridge
 * model for points later, so reading does not end the need for the model.
 */
#include "structural/BridgeFrameReader.h"

#include <map>

#include "core/MessagePump.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/GeneralDataMisc.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "model/Substructure.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"

namespace {

using frame_input::refuse;

// A spring connection without a stiffness for one of its springs adds no stiffness there.
FrameSpring makeSpring(const Stiffness* stiffness, const Point3D& axis1, const Point3D& axis2) {
  FrameSpring spring;
  if (stiffness) spring.stiffness = fillStiffnessMatrix(*stiffness);
  spring.axis1 = axis1;
  spring.axis2 = axis2;
  return spring;
}

// Tangent spring along 'T'; skew spring along the skew direction only for straight skew data. The
// connection answers the axes of the hinge, bent or support it belongs to.
std::array<FrameSpring, 2> connectionSprings(const ConnectionHorz& connection, double straight) {
  const Point3D up = connection.getDirection('Y');
  const Point3D tangent = connection.getDirection('T');
  // The exact comparison works because readBridgeFrame sets the value to exactly 0.0 or 1.0. In
  // the other case both springs lie along the tangent.
  const Point3D skew = straight == 1.0 ? connection.getDirection('Z') : tangent;
  return {makeSpring(connection.getTangentSpring(), tangent, up),
          makeSpring(connection.getSkewSpring(), skew, up)};
}

std::string nameOf(const BridgeObject& object, const char* kind, int index) {
  const std::string name = object.getName();
  // The index counts from 0 and the name from 1, so an unnamed first span is "Span 1".
  return name.empty() ? std::string(kind) + " " + std::to_string(index + 1) : name;
}

std::vector<int> materialIndices(const BridgeModelInput& input, const std::vector<BaseMaterial*>& materials,
                                 const std::string& what) {
  std::vector<int> indices;
  for (const BaseMaterial* material : materials) {
    const int index = input.getMaterialIndex(material);
    // A negative index means the material was not found; it must not get into the records, where
    // it would point outside the material list.
    if (index < 0) refuse("A material of " + what + " is not in the model");
    indices.push_back(index);
  }
  return indices;
}

// The coefficient the creep results are scaled by (loadanalysis/CreepFactor.h, which this
// module cannot reach): the first concrete's above 1e-6 in stored order, else 1.0. Every member
// strains by it in the creep case, so each takes the entered strain when the concretes differ.
double creepCoefficient(const BridgeModelInput& input) {
  for (int i = 0; i < input.getNumMaterials(); ++i) {
    const BaseMaterial* material = input.getMaterial(i);
    if (dynamic_cast<const ConcreteMaterial*>(material) == nullptr) continue;
    const double coefficient = material->getTemperatureCoeff();
    if (coefficient > 1e-6) return coefficient;
  }
  return 1.0;
}

}  // namespace

FrameInput readBridgeFrame(const BridgeModel& model) {
  FrameInput frame;
  const BridgeModelInput* input = model.getModelInput();
  const BridgeConnectivity* connectivity = model.getConnectivity();
  // Without input or connectivity the result is an empty frame, not an error.
  if (!input || !connectivity) return frame;
  const GeneralDataMisc* misc = input->getGeneralDataMisc();
  // Missing general data counts as not straight.
  const double straight = misc && misc->getSpecStraight() != 0 ? 1.0 : 0.0;

  for (int i = 0; i < input->getNumMaterials(); ++i) {
    const BaseMaterial* material = input->getMaterial(i);
    frame.materials.push_back(MaterialInput{material->getUnitWeight(), material->getElasticModulus(),
                                            material->getShearModulus(), material->getTemperatureCoeff()});
  }
  frame.creepCoeff = creepCoefficient(*input);

  std::map<const Span*, int> spanIndex;
  for (const Span* span : connectivity->spansInOrder()) {
    // Taken before the record is appended, so it equals the span's final place in frame.spans.
    const int index = static_cast<int>(frame.spans.size());
    spanIndex[span] = index;
    SpanInput record;
    record.member = span;
    record.name = nameOf(*span, "Span", index);
    record.length = span->getLength();
    record.rigidBegin = span->getRigidDimension(0);
    record.rigidEnd = span->getRigidDimension(1);
    record.rigidAsLink = span->getRigidModelAsLink();
    record.hingeDistances = span->getHingeDistances();
    for (std::size_t h = 0; h < record.hingeDistances.size(); ++h) {
      // Hinges are numbered from 1 but their distances from 0: the distance at h = 0 belongs to
      // hinge 1.
      const SpanHinge* hinge = span->getHinge(static_cast<int>(h) + 1);
      if (!hinge) refuse("A hinge of span " + record.name + " is missing");
      record.hingeSprings.push_back(connectionSprings(hinge->getConnection(), straight));
    }
    record.evenNodes = span->getEvenNodes();
    record.userNodeDistances = span->getUserNodeDistances();
    record.materials = materialIndices(*input, span->getMaterials(), "span " + record.name);
    record.materialDistances = span->getMaterialDistances();
    for (const BaseShape* shape : span->getSectionShapes()) record.sectionShapes.push_back(shape);
    record.sectionDistances = span->getSectionDistances();
    // The function below captures this pointer; capturing the model itself by value would copy it.
    const BridgeModel* bridge = &model;
    record.centroidPoint = [bridge, span](double d) { return bridge->getSpanPoint(span, d, "cg"); };
    std::vector<double> stations;
    std::vector<int> sides;
    span->computeResultStations(stations, sides);
    // Stops at the shorter list, so each station has its side.
    for (std::size_t i = 0; i < stations.size() && i < sides.size(); ++i)
      record.resultPoints.push_back(ResultStation{stations[i], sides[i]});
    frame.spans.push_back(std::move(record));
  }

  int count = 0;
  for (const Substructure* sub : connectivity->substructuresInOrder()) {
    SubstructureInput record;
    record.member = sub;
    record.type = sub->getSubstructureType() == 1 ? SubstructureInput::BENT : SubstructureInput::SUPPORT;
    // The counter runs over bents and supports together: an unnamed bent after one support is
    // "Bent 2". It also advances for named ones.
    record.name = nameOf(*sub, record.type == SubstructureInput::BENT ? "Bent" : "Support", count++);
    record.jointed = sub->isJointed();
    const Span* back = connectivity->getSpanBackOfSub(sub);
    const Span* ahead = connectivity->getSpanAhedOfSub(sub);
    // The count test keeps operator[] from inserting an unknown span with index 0, which would
    // pass for the first span. No span on that side gives -1.
    record.spanBack = back && spanIndex.count(back) ? spanIndex[back] : -1;
    record.spanAhead = ahead && spanIndex.count(ahead) ? spanIndex[ahead] : -1;
    record.connectionBack = connectionSprings(sub->getConnectionBack(), straight);
    record.connectionAhead = connectionSprings(sub->getConnectionAhed(), straight);
    if (record.type == SubstructureInput::BENT) {
      // Relies on substructure type 1 being a Bent, as tested through record.type.
      const auto* bent = static_cast<const Bent*>(sub);
      record.location = bent->getPointAt(bent->getReferenceDistance(), straight);
      // Starts again at each bent, so an unnamed column reads like "Bent 2 column 1".
      int c = 0;
      for (const Column* column : bent->getColumns()) {
        ColumnInput col;
        col.member = column;
        col.name = record.name + " " + nameOf(*column, "column", c++);
        col.height = column->getHeight();
        for (const Point3D& offset : column->getOffsets(true)) col.offsetDistances.push_back(offset.getX());
        col.evenNodes = column->getEvenNodes();
        col.userNodeDistances = column->getNodeDistances(true);
        col.materials = materialIndices(*input, column->getMaterials(true), "column " + col.name);
        col.materialDistances = column->getMaterialDistances(true);
        for (const BaseShape* shape : column->getSectionShapes(true)) col.sectionShapes.push_back(shape);
        col.sectionDistances = column->getSectionDistances(true);
        // Runs after this function has returned, so the column pointer and the straightness value
        // are captured by value.
        col.axisPoint = [column, straight](double d, char side) {
          return column->getPointAt(d, side, straight);
        };
        col.webVector = column->getAxis('Y', straight);
        for (const Column::Station& station : column->getResultStations())
          col.resultPoints.push_back(ResultStation{station.distance, station.side});
        const ConnectionVert base = column->getConnectionBottom();
        // The base spring's axes are the column's own, answered by its base: X up, Y horizontal.
        col.baseSpring =
            makeSpring(base.getSpring(), base.getDirection('X', straight), base.getDirection('Y', straight));
        col.topPoint = bent->getColumnEndPoint(column, Bent::ColumnPoint::top, straight);
        col.bentLinePoint = bent->getPointAt(column->getBentDistance(), straight);
        record.columns.push_back(std::move(col));
      }
    } else {
      record.location = sub->getLocation();
    }
    // Appended last, once the columns are complete, because the record is moved from here.
    frame.substructures.push_back(std::move(record));
  }
  return frame;
}

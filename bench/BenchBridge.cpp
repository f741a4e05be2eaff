/*
 * Generates a bridge in one shared document, solves its FE model under a timer, and looks up the
 * points, supports and design loads for moving-load runs. manager() holds the document;
 * buildBridge resets it, fills it and returns a reference into it, so a reference to the previous
 * bridge must not be used after the next call. solve takes loads and settings from the same
 * manager, so the model passed to it must be the one built last. solveBest repeats build and solve
 * and keeps the quickest time.
 */
#include "BenchBridge.h"

#include <string>
#include <utility>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "exchange/FE_Driver.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "root/RootParts.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "structural/SplineModel.h"
#include "units/UnitsCfg.h"

namespace bench {

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

AppManager& manager() {
  // The lambda runs once, on the first call; later calls return the same manager, so whatever one
  // benchmark leaves in it is there for the next until a reset.
  static std::unique_ptr<AppManager> made = [] {
    fillProgramContext(programContext());
    auto m = std::make_unique<AppManager>();
    m->setUnitsCfg(UnitsCfg(1));
    m->setUserUnitSystem(1);
    return m;
  }();
  return *made;
}

BridgeModel& buildBridge(int spans, const BridgeLayout& layout) {
  manager().reset();
  BridgeModel& model = *manager().getBridgeModel();
  BridgeModelInput& input = *model.getModelInput();
  BridgeConnectivity& links = *model.getConnectivity();
  auto girder = std::make_unique<RectangleShape>();
  girder->setName("Girder");
  girder->setWidth(30.0);
  girder->setDepth(6.0);
  // Ownership goes to the model here; the spans and the column type below refer to the shape
  // through this plain pointer.
  BaseShape* girderShape = addShape(input, std::move(girder));
  auto pier = std::make_unique<CircleShape>();
  pier->setName("Pier");
  pier->setDiameter(5.0);
  BaseShape* pierShape = addShape(input, std::move(pier));
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("Concrete");
  concrete->compute();
  // Taken before the move on the next line, which leaves the unique_ptr empty.
  BaseMaterial* material = concrete.get();
  input.insertMaterial(std::move(concrete), -1);
  auto type = std::make_unique<ColumnType>();
  type->setName("Round pier");
  // Stations on a column type run from 0 to 1, while those on a span below run from 0 to its
  // length.
  type->setSections({pierShape, pierShape}, {0.0, 1.0});
  type->setMaterials({material, material}, {0.0, 1.0});
  type->setEvenResults(4);
  ColumnType* columnType = type.get();
  input.insertColumnType(std::move(type), -1);

  const double length = layout.spanLength;
  std::vector<Span*> made;
  for (int i = 0; i < spans; ++i) {
    auto span = std::make_unique<Span>();
    span->setName("Span " + std::to_string(i + 1));
    span->setLength(length);
    span->setSectionShapes({girderShape, girderShape}, {0.0, length});
    span->setMaterials({material, material}, {0.0, length});
    span->setEvenResults(layout.resultsPerSpan);
    made.push_back(span.get());
    input.insertSpan(std::move(span), -1);
    // The span has already been moved into the model, so it is reached through made. The first
    // span has no neighbour behind it and passes null.
    links.connectSpan(made.back(), i > 0 ? made[static_cast<std::size_t>(i - 1)] : nullptr, nullptr);
  }
  // Bents stand between spans, so n spans give n - 1 of them and a single span gives none.
  // Numbering counts the abutment as 1: three spans give Abutment 1, Bent 2, Bent 3, Abutment 4.
  for (int i = 0; i + 1 < spans; ++i) {
    auto bent = std::make_unique<Bent>();
    bent->setName("Bent " + std::to_string(i + 2));
    Bent* b = bent.get();
    input.insertBent(std::move(bent), -1);
    links.connectSubstructure(b, made[static_cast<std::size_t>(i)], made[static_cast<std::size_t>(i + 1)]);
    for (double offset : {-layout.columnOffset, layout.columnOffset}) {
      auto column = std::make_unique<Column>();
      column->setName(b->getName() + (offset < 0.0 ? " left" : " right"));
      // The link is set from both sides: the column is told its bent here, and the bent is given
      // the column after the insert.
      column->setBent(b);
      column->setBentDistance(offset);
      column->setColumnType(columnType);
      Column* c = column.get();
      input.insertColumn(std::move(column), -1);
      b->addColumn(c);
    }
  }
  // Needs at least one span, since the abutments are tied to made.front() and made.back(). With
  // one span both are the same span.
  for (int end : {0, 1}) {
    auto abutment = std::make_unique<BridgeSupport>();
    abutment->setName(end == 0 ? "Abutment 1" : "Abutment " + std::to_string(spans + 1));
    BridgeSupport* a = abutment.get();
    input.insertBridgeSupport(std::move(abutment), -1);
    if (end == 0)
      links.connectSubstructure(a, nullptr, made.front());
    else
      links.connectSubstructure(a, made.back(), nullptr);
    if (end == 0 && layout.pinnedStart) {
      ConnectionHorz pin;
      pin.setConnectionType(ConnectionHorz::PIN);
      a->setConnectionBack(pin);
      a->setConnectionAhed(pin);
    }
  }
  // Runs once all bents and columns are in the model, and before the layout's finish, which
  // therefore sees a complete bridge.
  model.updateBentColumns();
  model.recomputeMaterials();
  if (layout.finish) layout.finish(model, made);
  return model;
}

void addParabolicTendons(BridgeModel& model, const std::vector<Span*>& spans) {
  manager().getAppSettings()->setCableDiscretizationStep(2.0);
  BridgeModelInput& input = *model.getModelInput();
  auto strand = std::make_unique<PrestressMaterial>();
  PrestressMaterial* steel = strand.get();
  input.insertMaterial(std::move(strand), -1);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    auto cable = std::make_unique<PrestressCable>();
    cable->setName("Tendon " + std::to_string(i + 1));
    cable->setMaterial(steel);
    // Tendons 1, 3, 5 are stressed at both ends, and 2, 4, 6 at the start.
    cable->setStressingEnd(i % 2 == 0 ? PrestressCable::BOTH : PrestressCable::BEGIN);
    ParabolicPath path;
    path.setSpan(spans[i]);
    path.setSpanType(ParabolicPath::SINGLE);
    path.setKnownSlope(ParabolicPath::NYN);
    path.setYLT(2.0);
    path.setYLP(4.5);
    path.setYRT(2.0);
    cable->setCablePaths({path});
    input.insertPrestressCable(std::move(cable), -1);
  }
}

std::unique_ptr<SplineModel> solve(BridgeModel& model, double& seconds) {
  LoadManager& loads = *manager().getLoadManager();
  model.buildFrames();
  model.prepareForAnalysis();
  loads.buildActiveLoadTypes();
  // The clock starts after the frames and load types are prepared. If the build or solve throws,
  // seconds keeps the caller's value.
  const auto start = Clock::now();
  auto structure = std::make_unique<SplineModel>(std::make_unique<FE_Driver>());
  structure->buildModel(StructuralSources{&model, &loads, manager().getAppSettings()});
  structure->solve();
  seconds = secondsSince(start);
  return structure;
}

SolvedBridge solveBest(int spans, int rounds) {
  SolvedBridge solved;
  for (int round = 0; round < rounds; ++round) {
    // The old model goes before the document it was built from.
    solved.structure.reset();
    double seconds = 0.0;
    solved.model = &buildBridge(spans);
    solved.structure = solve(*solved.model, seconds);
    // The first round is taken as it is, because feSeconds starts at 0 and a minimum with it would
    // stay 0. Rounds of 1.4, 1.2 and 1.3 s give 1.2.
    solved.feSeconds = round == 0 ? seconds : std::min(solved.feSeconds, seconds);
  }
  return solved;
}

std::vector<BridgePoint*> spanPoints(const BridgeModel& model) {
  std::vector<BridgePoint*> points;
  // Keeps the model's order and drops points that have no member or belong to something other than
  // a span, such as a column.
  for (BridgePoint* point : model.getBridgePoints(nullptr, 0))
    if (point->getMember() != nullptr && point->getMember()->getClassName() == "Span") points.push_back(point);
  return points;
}

void placeSupports(InfluenceLoader& loader, const BridgeModel& model) {
  const BridgeModelInput& input = *model.getModelInput();
  std::vector<double> supports{0.0};
  // A running sum of lengths, one entry more than there are spans: three spans of 100 give 0, 100,
  // 200, 300.
  for (int i = 0; i < input.getNumSpans(); ++i) supports.push_back(supports.back() + input.getSpan(i)->getLength());
  loader.setSupportPositions(supports);
}

HL93 designLoads() {
  // The lookup is by exact name in the manager's specification; the result holds plain pointers
  // and owns nothing.
  Specification& spec = *manager().getSpecification();
  HL93 loads;
  loads.truck = spec.findTruck("HL-93 Design Truck");
  loads.tandem = spec.findTruck("HL-93 Design Tandem");
  loads.lane = spec.findLane("HL-93 Design Lane");
  return loads;
}

}  // namespace bench

/*
 * Builds graphs of six force or displacement components along the selected bridge members.
 * generate() prepares units, titles and legend, gets the load behind the selected result item from
 * loadOf(), and lets addMember() append each member's points to six shared curves, which
 * addCurves() then adds to the graph. GGen6DOF and GGenDisplacement supply the load mapping,
 * legend names and result requests; both send prestress through addCable(). The component index 0
 * to 5 ties together flags, factors, markers, styles and curves, so their order must agree.
 */
#include "graphs/ComponentGraph.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "graphics/Color.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"
#include "graphs/GraphComponents.h"
#include "loadanalysis/CreepFactor.h"
#include "loads/LoadManager.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"
#include "report/ResultInfo.h"
#include "report/ResultItemId.h"
#include "sections/BridgeObject.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Indexed by component; the legend and the curves both read it, which keeps their markers matched.
constexpr int kMarkers[6] = {1, 2, 16, 8, 4, 64};

// The component must be 0 to 5, as the index is not checked. The table holds addresses, so the
// colours are read at the call and not copied when the table is set up.
GraphicStyle styleOf(int component) {
  static const Color* const colours[6] = {&Color::darkGreen, &Color::red,        &Color::magenta,
                                          &Color::cyan,      &Color::darkYellow, &Color::blue};
  return GraphicStyle(*colours[component], LineWeight::thin, LineType::solid);
}

// Loss-manager data kinds of a cable at its jacking force: forces and displacements before and
// after the long-term losses.
constexpr int kForceBefore = 4;
constexpr int kDisplacementBefore = 5;
constexpr int kForceAfter = 8;
constexpr int kDisplacementAfter = 9;

// Finds a cable by its index in the model input, but returns it only if some frame also lists it.
// A missing model, an index out of range or a cable in no frame gives null, and addCable() then
// adds no points.
PrestressCable* cableInAFrame(int index) {
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  if (input == nullptr || index < 0 || index >= input->getNumPrestressCables()) return nullptr;
  PrestressCable* cable = input->getPrestressCable(index);
  for (const BridgeFrame* frame : model->getFrames()) {
    if (frame == nullptr) continue;
    // One local list supplies both iterators, which must come from the same container for the
    // search to be valid.
    const std::vector<PrestressCable*> cables = frame->getCables();
    if (std::find(cables.begin(), cables.end(), cable) != cables.end()) return cable;
  }
  return nullptr;
}

}  // namespace

void ComponentGraph::generate() {
  GraphGenBase::generate();
  // The selected item is dereferenced next without a null check, so this test has to come first.
  if (!isDataValid()) return;
  const ResultInfo& item = *selection_.selectedItem;
  const result_item::Id id = item.getId();
  const bool moving = displacements();

  std::string firstSymbol =
      unitConverter.getUserUnitSymbol(moving ? unit_key::kMinorLength : unit_key::kForce);
  std::string secondSymbol = unitConverter.getUserUnitSymbol(moving ? unit_key::kAngle : unit_key::kMoment);
  // Only the symbols are replaced here. The factors below are computed from the symbols, so the
  // labels and the plotted values change together.
  if (!moving && id == result_item::kPrestressFeForces) {
    // The tendon's forces per its jacking force are shown in the base units of the system.
    const bool us = documentContext().userUnitSystem() == 1;
    firstSymbol = us ? "lb" : "N";
    secondSymbol = us ? "lb\u00b7ft" : "N\u00b7m";
  }
  // Converting 1.0 gives a plain multiplier, which is right only for units without an offset.
  const double firstFactor = unitConverter.fromInternalSymbol(1.0, firstSymbol);
  const double secondFactor = unitConverter.fromInternalSymbol(1.0, secondSymbol);
  const std::string xSymbol = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  const double xFactor = unitConverter.fromInternal(1.0, unit_key::kMajorLength);
  // Components 0 to 2 are forces or displacements and 3 to 5 moments or rotations, hence the two
  // groups of three.
  std::array<double, 6> factors{firstFactor,  firstFactor,  firstFactor,
                                secondFactor, secondFactor, secondFactor};

  const std::vector<int>& flags = selection_.dofFlags;
  // A flag list shorter than six counts the absent components as switched off.
  auto flagged = [&flags](int k) { return k < static_cast<int>(flags.size()) && flags[k] != 0; };
  const bool first = flagged(0) || flagged(1) || flagged(2);
  const bool second = flagged(3) || flagged(4) || flagged(5);
  const std::string units = first && second ? firstSymbol + " and " + secondSymbol
                            : first         ? firstSymbol
                            : second        ? secondSymbol
                                            : std::string("??");
  setTitles(item.getPathName(true),
            selection_.components.size() == 1
                ? abbreviateText(selection_.components.front()->getName(), getNameLengthLimit(), "end")
                : std::string("Spans"));
  setAxisTitles("Location (" + xSymbol + ")",
                std::string(moving ? "Displacements (" : "Forces (") + units + ")");
  for (int k = 0; k < 6; ++k)
    if (flagged(k)) addLegendEntry(legendOf(k), kMarkers[k], styleOf(k));

  const Load load = loadOf(id);
  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  // Temperature and creep results are multiplied by a value obtained through the load manager;
  // other loads, or a missing manager, keep 1.
  double scale = 1.0;
  if (loads != nullptr && load.type == RequestLoad::temperature) scale = loads->getTemperatureLoad();
  if (loads != nullptr && load.type == RequestLoad::creep)
    scale = creepFactor(loads->getCreepLoad(), model != nullptr ? model->getModelInput() : nullptr);

  // The curves are shared by all selected members. Each member appends its points shifted by its
  // own start, so one component forms a single curve through them in selection order.
  Curves curves;
  for (BridgeObject* member : selection_.components)
    if (member != nullptr) addMember(*member, load, scale, factors, xFactor, curves);
  addCurves(curves, false);

  // Items with a temperature drop get a second pass over the same members and load, scaled by the
  // second temperature value.
  if (!hasTemperatureDrop(id) || loads == nullptr) return;
  Curves drop;
  for (BridgeObject* member : selection_.components)
    if (member != nullptr) addMember(*member, load, loads->getTemperatureLoad2(), factors, xFactor, drop);
  addLegendEntry(" T Drop", 1, GraphicStyle(Color::darkGreen, LineWeight::thin, LineType::solid));
  addCurves(drop, true);
}

// Adds one curve for each flagged component. Drop curves share one marker and colour, so the
// single " T Drop" legend entry stands for all of them, whichever components are shown.
void ComponentGraph::addCurves(const Curves& curves, bool drop) {
  const std::vector<int>& flags = selection_.dofFlags;
  for (int k = 0; k < 6; ++k) {
    if (k >= static_cast<int>(flags.size()) || flags[k] == 0) continue;
    if (drop)
      addCurve(curves[k], 1, GraphicStyle(Color::darkGreen, LineWeight::thin, LineType::solid));
    else
      addCurve(curves[k], kMarkers[k], styleOf(k));
  }
}

// Appends one cable's results along a member to the curves. The data kind selects forces or
// displacements before or after losses, and atPositions tells whether the request reports places
// as plain positions or as bridge points. No load scale is applied here.
void ComponentGraph::addCable(BridgeObject& member, int dataKind, int cable, bool atPositions,
                              const std::array<double, 6>& factors, double xFactor, Curves& curves) const {
  PrestressCable* tendon = cableInAFrame(cable);
  if (tendon == nullptr) return;
  TransportPrestress request;
  request.setRequest(tendon, &member, dataKind, 1);
  documentContext().results().ask(request);
  std::vector<double> distances;
  if (atPositions) {
    distances = request.getPositions();
  } else {
    // A null point still contributes a distance of 0, because dropping it would pair all later
    // values with the wrong places.
    for (const BridgePoint* point : request.getPoints())
      distances.push_back(point != nullptr ? point->getDistance() : 0.0);
  }
  const double start = memberStart(member, xFactor);
  for (int k = 0; k < 6; ++k) {
    const std::vector<double> values = request.getComponent(k);
    // The shorter list sets the count, so a component without values adds nothing.
    const std::size_t count = std::min(values.size(), distances.size());
    // The start is added after scaling, so it must already be in the displayed length unit.
    for (std::size_t i = 0; i < count; ++i)
      curves[k].emplace_back(xFactor * distances[i] + start, factors[k] * values[i]);
  }
}

// Maps a result item to its load type, whether the item's parameter is sent as the load key, and
// whether it is camber. Finite-element, span and column items of one load share an entry. Unlisted
// items get a default Load.
ComponentGraph::Load GGen6DOF::loadOf(result_item::Id id) const {
  switch (id) {
    case result_item::kDeadLoadFeForces:
    case result_item::kDeadLoadSpanForces:
    case result_item::kDeadLoadColumnForces:
      return {RequestLoad::dead, true, false};
    case result_item::kAddedDeadLoadFeForces:
    case result_item::kAddedDeadLoadSpanForces:
    case result_item::kAddedDeadLoadColumnForces:
      return {RequestLoad::addedDead, false, false};
    case result_item::kTemperatureLoadFeForces:
    case result_item::kTemperatureLoadSpanForces:
    case result_item::kTemperatureLoadColumnForces:
      return {RequestLoad::temperature, false, false};
    case result_item::kCreepLoadFeForces:
    case result_item::kCreepLoadSpanForces:
    case result_item::kCreepLoadColumnForces:
      return {RequestLoad::creep, false, false};
    case result_item::kUserLoadFeForces:
    case result_item::kUserLoadSpanForces:
    case result_item::kUserLoadColumnForces:
      return {RequestLoad::userSet, true, false};
    case result_item::kPrestressFeForces:
    case result_item::kPrestressForces:
      return {RequestLoad::tendon, true, false};
    default:
      return {};
  }
}

const char* GGen6DOF::legendOf(int component) const {
  static const char* const names[6] = {"Axial", "Shear Y", "Shear Z", "Torsion", "Moment Y", "Moment Z"};
  return names[component];
}

void GGen6DOF::addMember(BridgeObject& member, const Load& load, double scale,
                         const std::array<double, 6>& factors, double xFactor, Curves& curves) const {
  const ResultInfo& item = *selection_.selectedItem;
  const int parameter = item.getParameter();
  if (load.type == RequestLoad::tendon) {
    // Without this test -1 would pass as cable 0 after losses, since integer division truncates
    // towards zero.
    if (parameter < 0) return;
    // The parameter names a cable and a loss state, not a finite-element load set: the loss
    // manager answers for that cable at its jacking force.
    if (item.getId() == result_item::kPrestressFeForces) {
      // Two states per cable are packed into the parameter: 5 means cable 2 after losses, 4 the
      // same cable before them.
      addCable(member, parameter % 2 == 0 ? kForceBefore : kForceAfter, parameter / 2, false, factors,
               xFactor, curves);
    } else if (parameter % 3 != 2) {
      // Here three values belong to each cable: 6 is cable 2 before losses, 7 after losses, and 8
      // adds no curve points.
      addCable(member, parameter % 3 == 0 ? kForceBefore : kForceAfter, parameter / 3, false, factors,
               xFactor, curves);
    }
    return;
  }
  if (load.type < 0) return;
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setMember(&member, 1);
  request.setLoadType(load.type);
  // The parameter is passed as key only for loads that loadOf() marks as keyed; for the others it
  // is left out of the request.
  if (load.keyed) request.setLoadKey(parameter, -1);
  documentContext().results().ask(request);
  const std::vector<BridgePoint*> points = request.getPoints();
  const double start = memberStart(member, xFactor);
  for (int k = 0; k < 6; ++k) {
    const std::vector<double> values = request.getComponent(k);
    const std::size_t count = std::min(values.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) {
      // Skipping by index drops the value together with its point, so the remaining pairs stay
      // aligned.
      if (points[i] == nullptr) continue;
      curves[k].emplace_back(locationOf(*points[i], start, xFactor), factors[k] * values[i] * scale);
    }
  }
}

ComponentGraph::Load GGenDisplacement::loadOf(result_item::Id id) const {
  switch (id) {
    case result_item::kDeadLoadFeDisplacements:
      return {RequestLoad::dead, true, false};
    case result_item::kAddedDeadLoadFeDisplacements:
      return {RequestLoad::addedDead, false, false};
    case result_item::kTemperatureLoadFeDisplacements:
      return {RequestLoad::temperature, false, false};
    case result_item::kCreepLoadFeDisplacements:
      return {RequestLoad::creep, false, false};
    case result_item::kUserLoadFeDisplacements:
      return {RequestLoad::userSet, true, false};
    case result_item::kPrestressFeDisplacements:
      return {RequestLoad::tendon, true, false};
    // The one entry with the camber flag, which makes addMember() ask a different provider.
    case result_item::kCamber:
      return {DisplacementLoad::camber, false, true};
    default:
      return {};
  }
}

const char* GGenDisplacement::legendOf(int component) const {
  static const char* const names[6] = {"X", "Y", "Z", "XX", "YY", "ZZ"};
  return names[component];
}

void GGenDisplacement::addMember(BridgeObject& member, const Load& load, double scale,
                                 const std::array<double, 6>& factors, double xFactor, Curves& curves) const {
  const int parameter = selection_.selectedItem->getParameter();
  if (load.type == RequestLoad::tendon) {
    if (parameter < 0) return;
    // Uses the same two-state packing as the finite-element forces: 3 is cable 1 after losses.
    // Places are read as positions, not points.
    addCable(member, parameter % 2 == 0 ? kDisplacementBefore : kDisplacementAfter, parameter / 2, true,
             factors, xFactor, curves);
    return;
  }
  if (load.type < 0) return;
  TransportDisplacement request;
  // Camber is answered by the load manager, every other load that gets this far by the structural
  // model.
  request.setProvider(load.camber ? ProviderKind::loadManager : ProviderKind::structuralModel);
  request.setMember(&member);
  request.setLoadType(load.type);
  if (load.keyed) request.setLoadKey(parameter, -1);
  documentContext().results().ask(request);
  // Places arrive here as plain distances, so they are scaled and shifted directly instead of
  // through locationOf().
  const std::vector<double> distances = request.getDistances();
  const double start = memberStart(member, xFactor);
  for (int k = 0; k < 6; ++k) {
    const std::vector<double> values = request.getComponent(k);
    const std::size_t count = std::min(values.size(), distances.size());
    for (std::size_t i = 0; i < count; ++i)
      curves[k].emplace_back(xFactor * distances[i] + start, factors[k] * values[i] * scale);
  }
}

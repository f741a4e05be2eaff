/*
 * Plots the live-load envelope of one vehicle, per lane, along the chosen members. Once the base
 * class accepts the selection, the active live load with the item's vehicle index is looked up and
 * the chosen position is checked against the load case's priority list. Truck, lane and combined
 * values are then gathered point by point into three parallel lists, and the selection's letters
 * decide which lists become curves and legend entries.
 */
#include "graphs/GGenUnfactLive.h"

#include <list>
#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "graphics/Color.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"
#include "graphs/GraphComponents.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgePoint.h"
#include "report/ResultInfo.h"
#include "sections/BridgeObject.h"
#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kLiveTitleNameLength = 30;

struct Curve {
  const char* legend;
  int marker;
  const Color* color;
};

// The curve a letter asks for; null for any other letter.
const Curve* curveOf(char letter) {
  // Static storage keeps the returned pointers valid after the call, so callers can hold them
  // without owning them.
  static const Curve trucks{"Trucks", 2, &Color::red};
  static const Curve lanes{"Lanes", 1, &Color::darkGreen};
  static const Curve combined{"Combined", 64, &Color::blue};
  switch (letter) {
    case 'T':
      return &trucks;
    case 'L':
      return &lanes;
    case 'C':
      return &combined;
    default:
      return nullptr;
  }
}

}  // namespace

void GGenUnfactLive::generate() {
  GraphGenBase::generate();
  if (!isDataValid()) return;
  const LoadManager* loads = documentContext().loadManager();
  const ResultInfo& item = *selection_.selectedItem;
  const LoadCase& loadCase = *selection_.loadCase;
  const int position = selection_.dofIndex;

  // The vehicle, its live load and the component must all exist; a selection made for another
  // analysis may name none of them.
  const LoadType* live = nullptr;
  // The item's parameter is the vehicle index. If there is no load manager, or the vehicle is
  // inactive, live stays null and the check below rejects the selection; past that check loads is
  // known to be non-null.
  if (loads != nullptr && loads->isVehicleActive(item.getParameter())) {
    for (LoadType* load : loads->getActiveLoadTypes())
      if (load != nullptr && load->getLoadTypeID() == LoadType::kLiveLoad &&
          load->getLoadTypeIX() == item.getParameter()) {
        live = load;
        break;
      }
  }
  const std::vector<int> priority = loadCase.getDOFpriority();
  if (live == nullptr || position < 0 || position >= static_cast<int>(priority.size())) {
    setTitles("Currently selected data is not valid",
              "Open the Graph Details dialog to reselect desired data");
    // The base class has already marked the data valid, so it must be revoked here.
    setDataValid(false);
    return;
  }
  const ResponseComponent component = responseComponent(loadCase, position);

  const std::string ySymbol =
      component.quantity ? unitConverter.getUserUnitSymbol(*component.quantity) : std::string();
  const std::string xSymbol = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  // A component code without a quantity has no unit to convert to; the zero factor then flattens
  // its values to 0.
  const double yFactor = component.quantity ? unitConverter.fromInternal(1.0, *component.quantity) : 0.0;
  const double xFactor = unitConverter.fromInternal(1.0, unit_key::kMajorLength);

  std::string subtitle = "Load Case:  " + loadCase.getPriorityText();
  if (priority.size() > 1) subtitle += "     DOF:  " + component.text;
  // The responses are those of one lane: the report's figures are these times the lanes loaded.
  setTitles(item.getPathName(true) + "  -  " +
                (selection_.components.size() == 1
                     ? abbreviateText(selection_.components.front()->getName(), kLiveTitleNameLength, "end")
                     : std::string("Spans")) +
                "  -  per lane",
            subtitle);
  setAxisTitles("Location (" + xSymbol + ")", "Forces (" + ySymbol + ")");
  // Legend entries and curves both follow the order of the letters and skip unknown ones, so the
  // two lists stay matched.
  for (char letter : selection_.vehicleTypes)
    if (const Curve* curve = curveOf(letter))
      addLegendEntry(curve->legend, curve->marker,
                     GraphicStyle(*curve->color, LineWeight::thin, LineType::solid));

  // The three lists are filled together whatever the letters ask, so they share the same x values.
  std::vector<Point2D> trucks, lanes, combined;
  const std::size_t k = static_cast<std::size_t>(position);
  for (BridgeObject* member : selection_.components) {
    if (member == nullptr) continue;
    // The start is already scaled by xFactor; locationOf adds it as it is.
    const double start = memberStart(*member, xFactor);
    for (BridgePoint* point : memberPoints(*member)) {
      if (point == nullptr) continue;
      // A point without a live-load result has nothing to plot; its neighbours are joined.
      const auto* result = dynamic_cast<const UnfactLoadLive*>(loads->getUnfactoredLoad(*point, *live));
      if (result == nullptr) continue;
      std::vector<TruckResponse> truckResponses;
      std::vector<LaneResponse> laneResponses;
      result->getEnvelope(loadCase, true, truckResponses, laneResponses);
      // Responses are indexed by position in the priority list. A first entry without a truck, or
      // a list too short for k, counts as 0; the lane below is treated alike. With a truck value
      // of 120 and no lane, combined is 120; with a lane value of 45 it is 165.
      const double truck =
          !truckResponses.empty() && truckResponses.front().truck != nullptr && k < truckResponses.size()
              ? yFactor * truckResponses[k].value
              : 0.0;
      const double lane =
          !laneResponses.empty() && laneResponses.front().lane != nullptr && k < laneResponses.size()
              ? yFactor * laneResponses[k].value
              : 0.0;
      const double x = locationOf(*point, start, xFactor);
      trucks.emplace_back(x, truck);
      lanes.emplace_back(x, lane);
      combined.emplace_back(x, truck + lane);
    }
  }
  for (char letter : selection_.vehicleTypes) {
    const Curve* curve = curveOf(letter);
    if (curve == nullptr) continue;
    const GraphicStyle style(*curve->color, LineWeight::thin, LineType::solid);
    addCurve(letter == 'T' ? trucks : letter == 'L' ? lanes : combined, curve->marker, style);
  }
}

/*
 * Plots factored load responses along the chosen members, one curve for each pairing of
 * combination and load, and can lay capacity curves over them. generate() checks the selection,
 * works out unit factors and titles, fetches each member's responses once and then filters them
 * for each curve. The two capacity methods run last and ask for results of their own. All three
 * take their curve looks from nextStyle(), whose two indices are shared state, so the order of the
 * calls decides which marker and style a curve gets.
 */
#include "graphs/GGenFactResp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "checks/FlexureFaceResults.h"
#include "checks/ShearCheckResults.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "formulas/ResultCheck.h"
#include "formulas/StrengthCheck.h"
#include "graphs/GraphComponents.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgePoint.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "report/ResultInfo.h"
#include "sections/BridgeObject.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kTitleNameLength = 30;
// Every load of the combination.
constexpr int kAllLoads = 4;

// The values of the selected load (null: the combination's total); empty when the response holds
// no entry for that load.
std::vector<double> valuesOf(const FactoredResponse& response, const LoadType* load) {
  if (load == nullptr) return response.getGroupValues(kAllLoads);
  // The load is matched by address, not by name or content, so the selection must hold the same
  // LoadType object that the response refers to.
  for (const FactoredLoad* factored : response.getFactoredLoads(kAllLoads))
    if (factored != nullptr && &factored->getLoadType() == load) return factored->getValues();
  return {};
}

}  // namespace

// Both indices step before they are read, so the -1 set by generate() yields entry 0 first. They
// wrap separately: with 3 markers and 5 styles, the fourth curve would get marker 0 and style 3.
// Neither list may be empty, since its size is the divisor.
void GGenFactResp::nextStyle(int& marker, GraphicStyle& style) {
  static const std::vector<int> markers = getMarkerCodes();
  static const std::vector<GraphicStyle> palette = getCurvePalette();
  markerIndex_ = (markerIndex_ + 1) % static_cast<int>(markers.size());
  styleIndex_ = (styleIndex_ + 1) % static_cast<int>(palette.size());
  marker = markers[static_cast<std::size_t>(markerIndex_)];
  style = palette[static_cast<std::size_t>(styleIndex_)];
}

void GGenFactResp::generate() {
  // Starting over here makes a repeated generate() give the same curves the same looks instead of
  // carrying on from the last run.
  markerIndex_ = -1;
  styleIndex_ = -1;
  GraphGenBase::generate();
  if (!isDataValid()) return;
  const ResultInfo& item = *selection_.selectedItem;
  const LoadCase& loadCase = *selection_.loadCase;
  const int position = selection_.dofIndex;
  const std::vector<int> priority = loadCase.getDOFpriority();
  // The position indexes the load case's own priority list, so one kept from another load case can
  // be out of range. It is tested before responseComponent() uses it, and the graph is marked
  // invalid with a message in place of titles.
  if (position < 0 || position >= static_cast<int>(priority.size())) {
    setTitles("Currently selected data is not valid",
              "Open the Graph Details dialog to reselect desired data");
    setDataValid(false);
    return;
  }
  const ResponseComponent component = responseComponent(loadCase, position);
  const std::string ySymbol =
      component.quantity ? unitConverter.getUserUnitSymbol(*component.quantity) : std::string();
  const std::string xSymbol = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  // The factors are the user-unit size of one internal unit, so each value later needs just a
  // multiplication. A component without a quantity has no unit symbol and a factor of 0.
  const double yFactor = component.quantity ? unitConverter.fromInternal(1.0, *component.quantity) : 0.0;
  const double xFactor = unitConverter.fromInternal(1.0, unit_key::kMajorLength);

  const std::vector<LoadComb*>& combinations = selection_.loadCombinations;
  const std::vector<LoadStage*>& stages = selection_.loadStages;
  const std::vector<LoadType*>& loads = selection_.loadTypes;
  const bool individual = item.getId() == kIndividual;
  auto stageName = [&](std::size_t i) {
    return i < stages.size() && stages[i] != nullptr ? stages[i]->getLoadStageName() : std::string();
  };

  std::string subtitle;
  if (individual) {
    // A single combination is named here because the legend then names only the loads; with
    // several, each legend entry carries its own combination and stage.
    if (combinations.size() == 1)
      subtitle = combinations.front()->getLoadCombName() + ", " + stageName(0) + "     ";
    else if (loads.size() == 1)
      subtitle = loads.front() == nullptr ? "Combined Load     " : "     ";
  }
  subtitle += "Load Case:  " + loadCase.getPriorityText();
  if (priority.size() > 1) subtitle += "     DOF:  " + component.text;
  setTitles(item.getPathName(false) + "  -  " +
                (selection_.components.size() == 1
                     ? abbreviateText(selection_.components.front()->getName(), kTitleNameLength, "end")
                     : std::string("Spans")),
            subtitle);
  setAxisTitles("Location (" + xSymbol + ")", "Forces (" + ySymbol + ")");

  // One request per component serves every combination and load.
  std::vector<std::vector<CombinedResponse*>> responses;
  // Filled in step with the responses, so index c means the same member in starts, responses and
  // selection_.components.
  std::vector<double> starts;
  for (BridgeObject* member : selection_.components) {
    starts.push_back(memberStart(*member, xFactor));
    TransportResponse request;
    request.setProvider(ProviderKind::loadManager);
    request.setMember(member, 1);
    documentContext().results().ask(request);
    responses.push_back(request.getResponses());
  }

  const std::size_t k = static_cast<std::size_t>(position);
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    const LoadComb* combination = combinations[i];
    // Stages pair with combinations by index, not as a further loop: combination 2 is looked up
    // with stage 2 only. A list of stages that is too short gives a null stage.
    const LoadStage* stage = i < stages.size() ? stages[i] : nullptr;
    for (const LoadType* load : loads) {
      std::string legend;
      if (!individual) {
        legend = combination->getLoadCombName() + ", " + stageName(i);
      } else {
        if (combinations.size() > 1) legend = combination->getLoadCombName() + ", " + stageName(i);
        // The legend names only what varies. Two combinations with one load show combination and
        // stage; one combination with three loads shows the load names; two with three show both,
        // two spaces apart.
        if (combinations.size() == 1 || loads.size() > 1) {
          if (!legend.empty()) legend += "  ";
          legend += load == nullptr ? std::string("Total") : load->getGenericName();
        }
      }
      int marker = 0;
      GraphicStyle style;
      nextStyle(marker, style);
      addLegendEntry(legend, marker, style);

      std::vector<Point2D> points;
      for (std::size_t c = 0; c < selection_.components.size(); ++c) {
        for (const CombinedResponse* response : responses[c]) {
          if (response == nullptr || response->getPoint() == nullptr) continue;
          // A response must match combination, load case and stage together; a point without such
          // an entry adds nothing to this curve.
          const FactoredResponse* factored = response->findResponse(combination, &loadCase, stage);
          if (factored == nullptr) continue;
          // A point that holds no value for the load is left out; its neighbours are joined.
          const std::vector<double> values = valuesOf(*factored, load);
          if (k >= values.size()) continue;
          points.emplace_back(locationOf(*response->getPoint(), starts[c], xFactor), yFactor * values[k]);
        }
      }
      addCurve(points, marker, style);
    }
  }

  // Capacity is drawn only for the MZ and VY components, with or without a sign; for others the
  // request has no effect. It comes after the response curves, so it takes the styles that follow
  // theirs.
  if (!selection_.plotCapacity) return;
  if (component.text == "MZ+" || component.text == "MZ-" || component.text == "MZ")
    addFlexuralCapacity(xFactor, yFactor);
  else if (component.text == "VY" || component.text == "VY+" || component.text == "VY-")
    addShearCapacity(xFactor, yFactor);
}

// One request brings the flexure checks of all members, so face() keeps the records whose point
// belongs to a chosen component. Checks are tied to combinations by name, which means a check's
// name must equal the combination's name to count.
void GGenFactResp::addFlexuralCapacity(double xFactor, double yFactor) {
  TransportBeamSpecCheck request;
  request.setProvider(ProviderKind::codeChecks);
  request.setRequest("flex_all");
  documentContext().results().ask(request);

  std::vector<double> starts;
  for (BridgeObject* member : selection_.components) starts.push_back(memberStart(*member, xFactor));
  bool matched = false;
  // One point per check section on a chosen component: the least (top face) or the greatest
  // (bottom face) of the capacities its checks of the chosen combinations give.
  auto face = [&](const std::vector<FlexureFaceResults*>& records, bool least) {
    std::vector<Point2D> points;
    for (const FlexureFaceResults* record : records) {
      if (record == nullptr || record->getPoint() == nullptr) continue;
      for (std::size_t c = 0; c < selection_.components.size(); ++c) {
        if (record->getPoint()->getMember() != selection_.components[c]) continue;
        std::vector<const ResultCheck*> checks;
        for (const StrengthCheck& check : record->getStrengthChecks()) checks.push_back(&check);
        for (const StrengthCheck& check : record->getMoreStrengthChecks()) checks.push_back(&check);
        // Starting from 0 keeps the top face at or below zero and the bottom face at or above it.
        // Top values of -800 and -650 give -800, bottom values of 500 and 700 give 700, and a
        // section with no matching check is plotted at 0.
        double value = 0.0;
        for (const ResultCheck* check : checks)
          for (const LoadComb* combination : selection_.loadCombinations)
            if (combination->getLoadCombName() == check->getName()) {
              matched = true;
              value = least ? std::min(value, check->getValue()) : std::max(value, check->getValue());
            }
        points.emplace_back(locationOf(*record->getPoint(), starts[c], xFactor), yFactor * value);
      }
    }
    return points;
  };
  const std::vector<Point2D> top = face(request.getTopFlexure(), true);
  // Without a match on the top face the method ends here, before any legend entry or style is used
  // up.
  if (!matched) return;
  const std::vector<Point2D> bottom = face(request.getBottomFlexure(), false);
  int marker = 0;
  GraphicStyle style;
  nextStyle(marker, style);
  addLegendEntry("Capacity (-)", marker, style);
  addCurve(top, marker, style);
  nextStyle(marker, style);
  addLegendEntry("Capacity (+)", marker, style);
  addCurve(bottom, marker, style);
}

// Asks for the shear checks member by member, unlike the flexure request, and reduces each section
// to its smallest capacity.
void GGenFactResp::addShearCapacity(double xFactor, double yFactor) {
  std::vector<Point2D> upper, lower;
  for (BridgeObject* member : selection_.components) {
    const double start = memberStart(*member, xFactor);
    TransportShearCheck request(member);
    documentContext().results().ask(request);
    for (const ShearResults& section : request.getShearResults(0, 0, nullptr)) {
      if (!section.hasResults() || section.getPoint() == nullptr || section.getSectionCheck() == nullptr)
        continue;
      // Only a nominal shear check that was evaluated gives a capacity; a section without one
      // adds no point rather than a made-up value.
      bool found = false;
      double capacity = 0.0;
      auto take = [&](const ResultCheck& check) {
        if (check.getStatus() < ResultCheck::OK) return;
        // The capacity is recovered as limit times ratio: a limit of 400 with a ratio of 1.25
        // gives 500. A product that is infinite or not a number is dropped so that it can't reach
        // the curve.
        const double product = check.getLimit() * check.getRatio();
        if (!std::isfinite(product)) return;
        // The first product is taken as it is, because a minimum against the initial 0 would stay
        // at 0. Products of 500 and then 420 leave 420.
        capacity = found ? std::min(capacity, product) : product;
        found = true;
      };
      const ShearCheckResults& data = *section.getSectionCheck();
      // The nominal shear check of each case, found by its place in the records: the check driver
      // names the checks after their combinations.
      for (const ShearCheckLRFD& checks : data.lrfdChecks) take(checks.nominalShear);
      for (const ShearCheckLFD& checks : data.lfdChecks) take(checks.strength);
      if (!found) continue;
      const double x = locationOf(*section.getPoint(), start, xFactor);
      upper.emplace_back(x, yFactor * capacity);
      // The same capacity is mirrored below the axis, so shear of either sign can be compared with
      // it; both curves share one legend entry and style.
      lower.emplace_back(x, -yFactor * capacity);
    }
  }
  int marker = 0;
  GraphicStyle style;
  nextStyle(marker, style);
  addLegendEntry("Shear Cap", marker, style);
  addCurve(upper, marker, style);
  addCurve(lower, marker, style);
}

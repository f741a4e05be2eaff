/*
 * Translates the moving load settings between objects or lengths and what the controls hold, which
 * is list positions and texts. The constructor collects points and trucks; setters look up a
 * position in those lists and getters turn it back into an object. A length is kept twice, as
 * formatted text and as the exact number behind it, and the getters pass both to keptValue with
 * the current text. The direction, contribution and effect codes are stored as small indices.
 */
#include "sheets/MovingSettingsEditor.h"

#include <algorithm>

#include "core/AppManager.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "sheets/PageFields.h"
#include "sheets/ValueFields.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


}  // namespace

MovingSettingsEditor::MovingSettingsEditor(const AppManager& manager)
    : locationText(zeroValueText(unit_key::kMajorLength)), stepText(zeroValueText(unit_key::kMajorLength)) {
  // A missing model, specification or load manager leaves its list empty. The lists hold plain
  // pointers, and setResultPoint and setTruck compare by address.
  if (const BridgeModel* model = manager.getBridgeModel()) points = model->getBridgePoints(nullptr, 1);
  if (const Specification* specification = manager.getSpecification()) {
    specTrucks = specification->getSpecTrucks();
    specType_ = specification->getSpecType();
  }
  if (const LoadManager* loads = manager.getLoadManager()) userTrucks = loads->getUserTrucks();
  pointsReady_ = manager.stageReached(AnalysisStage::unfactor);
}

void MovingSettingsEditor::setResultPoint(const BridgePoint* point) {
  // Null selects the first entry, while a point that is not in the list leaves the selection as it
  // was.
  if (point == nullptr) {
    resultPointIndex = 0;
    return;
  }
  if (const auto at = std::find(points.begin(), points.end(), point); at != points.end())
    resultPointIndex = static_cast<int>(at - points.begin());
}

BridgePoint* MovingSettingsEditor::getResultPoint() const {
  return itemAt<BridgePoint*>(points, resultPointIndex, nullptr);
}

void MovingSettingsEditor::setTruck(const LongTruck* truck) {
  // Specification trucks are searched first, so a truck found in both lists counts as one of them.
  // Source and index change together, because the index has a meaning only within its source; a
  // truck in neither list changes nothing.
  for (int source : {0, 1}) {
    const std::vector<LongTruck*>& trucks = source == 0 ? specTrucks : userTrucks;
    const auto at = std::find(trucks.begin(), trucks.end(), truck);
    if (at != trucks.end()) {
      truckSource = source;
      truckIndex = static_cast<int>(at - trucks.begin());
      return;
    }
  }
}

LongTruck* MovingSettingsEditor::getTruck() const {
  return itemAt<LongTruck*>(sourceTrucks(), truckIndex, nullptr);
}

void MovingSettingsEditor::setTruckLocation(double length) {
  locationText = unitConverter.formatValue(length, unit_key::kMajorLength);
  // Must be taken together with the text: it records which number the shown text stands for, so
  // rounding in the display need not reach the value read back.
  shownLocation_ = {locationText, length};
}

double MovingSettingsEditor::getTruckLocation() const {
  return keptValue(locationText, shownLocation_.text, shownLocation_.value, unit_key::kMajorLength);
}

void MovingSettingsEditor::setTruckStep(double length) {
  stepText = unitConverter.formatValue(length, unit_key::kMajorLength);
  shownStep_ = {stepText, length};
}

double MovingSettingsEditor::getTruckStep() const {
  return keptValue(stepText, shownStep_.text, shownStep_.value, unit_key::kMajorLength);
}

void MovingSettingsEditor::setDirection(char value) {
  // Characters other than the two codes leave the direction unchanged.
  if (value == 'F') direction = 0;
  if (value == 'R') direction = 1;
}

void MovingSettingsEditor::setContribution(char value) {
  if (value == '+') contribution = 0;
  if (value == '-') contribution = 1;
  if (value == 'A') contribution = 2;
}

char MovingSettingsEditor::getContribution() const {
  // Any index besides 0 and 1 reads as 'A', which matches the 2 stored for it.
  return contribution == 0 ? '+' : contribution == 1 ? '-' : 'A';
}

void MovingSettingsEditor::setEffect(char value) {
  if (value == 'X') effect = 0;
  if (value == 'N') effect = 1;
}

std::string MovingSettingsEditor::specificationCaption() const {
  // Type 1 gives LFD, every other value LRFD.
  return specType_ == 1 ? "Spec - LFD" : "Spec - LRFD";
}

std::vector<std::string> MovingSettingsEditor::pointEntries() const {
  // Until the results exist the list has this one entry, although points may already be filled and
  // getResultPoint still looks there.
  if (!pointsReady_) return {kNoPoints};
  std::vector<std::string> entries;
  for (const BridgePoint* point : points) entries.push_back(point->getDescription(false, true, true, 40));
  return entries;
}

std::vector<std::string> MovingSettingsEditor::truckEntries() {
  const std::vector<LongTruck*>& trucks = sourceTrucks();
  // The index may come from the other source: position 4 of five trucks falls back to 0 when the
  // new list has two. This is why the method is not const.
  if (truckIndex < 0 || truckIndex >= static_cast<int>(trucks.size())) truckIndex = 0;
  std::vector<std::string> entries;
  for (const LongTruck* truck : trucks) entries.push_back(truck->getName());
  return entries;
}

void MovingSettingsEditor::chooseContribution(int index) {
  contribution = index;
  // The first two contributions bring their own effect along; index 2 leaves the effect as it was.
  // setContribution has no such coupling.
  if (index == 0) effect = 0;
  if (index == 1) effect = 1;
}

std::string MovingSettingsEditor::checkLocation(const std::string& text) {
  double value = 0.0;
  std::string error;
  // The parsed number is dropped, since only the verdict matters here; unlike the step, a location
  // has no sign test.
  return readValueText(text, unit_key::kMajorLength, value, error) ? "OK" : error;
}

std::string MovingSettingsEditor::checkStep(const std::string& text) {
  double value = 0.0;
  std::string error;
  // A text that cannot be read reports its own error before the sign is tested. Zero is then
  // refused like a negative step.
  if (!readValueText(text, unit_key::kMajorLength, value, error)) return error;
  return value > 0.0 ? "OK" : "Truck step must be positive";
}

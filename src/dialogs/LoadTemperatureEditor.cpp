#include "dialogs/LoadTemperatureEditor.h"

#include <cmath>
#include <cstddef>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"

namespace {

// Degrees of the internal scale below which the rise or the drop is worth a warning.
constexpr double kLeastSwing = 35.0;

double leadingNumber(const std::string& text) {
  std::size_t consumed = 0;
  return readLeadingNumber(text, false, consumed);
}

}  // namespace

LoadTemperatureEditor::LoadTemperatureEditor(LoadManager& loads, ModelChangeNotice& notice, int unitSystem,
                                             std::string symbol)
    : loads_(loads), notice_(notice), k_(unitSystem == 0 ? 5.0 / 9.0 : 1.0), symbol_(std::move(symbol)) {
  const double storedRise = loads.getTemperatureLoad();
  const double storedMedian = loads.getTemperatureLoad1();
  const double storedFall = loads.getTemperatureLoad2();
  highText = format(storedRise + storedMedian);
  medianText = format(storedMedian);
  lowText = format(storedFall + storedMedian);
  active = loads.isTemperatureActive() ? 1 : 0;
  // The values are the ones the texts show, so what is shown is what a later OK compares.
  readTexts();
}

std::string LoadTemperatureEditor::format(double internal) const {
  return formatReal(k_ * internal, 1) + " " + symbol_;
}

void LoadTemperatureEditor::readTexts() {
  const double high = leadingNumber(highText) / k_;
  median = leadingNumber(medianText) / k_;
  const double low = leadingNumber(lowText) / k_;
  rise = high - median;
  fall = low - median;
}

std::string LoadTemperatureEditor::check() const {
  return rise > 0.0 ? "OK" : "Temperature Rise be positive";
}

bool LoadTemperatureEditor::isChanged() const {
  return rise != loads_.getTemperatureLoad() || median != loads_.getTemperatureLoad1() ||
         fall != loads_.getTemperatureLoad2() || (active != 0) != loads_.isTemperatureActive();
}

void LoadTemperatureEditor::commit() {
  if (isChanged()) {
    loads_.setTemperatureLoad(rise);
    loads_.setTemperatureLoad1(median);
    loads_.setTemperatureLoad2(fall);
    loads_.setTemperatureActive(active != 0);
    notice_.notifyModelChanged();
  }
  if (std::fabs(rise) < kLeastSwing)
    reportMessage("Temperature Rise is less than 35 degree F.\r\n", true);
  else if (std::fabs(fall) < kLeastSwing)
    reportMessage("Temperature Drop is less than 35 degree F.\r\n", true);
}

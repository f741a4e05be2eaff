/*
 * Turns the stored median, rise and fall into three temperature texts and reads them back as
 * differences from the median. The constructor fills the texts and the values; after an edit,
 * readTexts must run before check, isChanged or commit, because those three look at the numbers
 * and the flag, not the texts.
 */
#include "dialogs/LoadTemperatureEditor.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueChecks.h"
#include "units/UnitConverter.h"

namespace {

// Degrees of the internal scale below which the rise or the drop is worth a warning.
constexpr double kLeastSwing = 35.0;

double leadingNumber(const std::string& text) {
  std::size_t consumed = 0;
  return readLeadingNumber(text, false, consumed);
}

}  // namespace

LoadTemperatureEditor::LoadTemperatureEditor(LoadManager& loads, ModelChangeNotice& notice,
                                             std::string symbol)
    : loads_(loads), notice_(notice), symbol_(std::move(symbol)) {
  const double storedRise = loads.getTemperatureLoad();
  const double storedMedian = loads.getTemperatureLoad1();
  const double storedFall = loads.getTemperatureLoad2();
  // High and low are sums with the median: a stored median of 70, rise of 50 and fall of -70 stand
  // for 120, 70 and 0.
  highText = shownHigh_ = format(storedRise + storedMedian);
  medianText = shownMedian_ = format(storedMedian);
  lowText = shownLow_ = format(storedFall + storedMedian);
  active = loads.isTemperatureActive() ? 1 : 0;
  readTexts();
}

std::string LoadTemperatureEditor::format(double internal) const {
  return formatReal(unitConverter.fromInternalSymbol(internal, symbol_), 1) + " " + symbol_;
}

double LoadTemperatureEditor::read(const std::string& text) const {
  return unitConverter.toInternalSymbol(leadingNumber(text), symbol_);
}

void LoadTemperatureEditor::readTexts() {
  const double storedRise = loads_.getTemperatureLoad();
  const double storedMedian = loads_.getTemperatureLoad1();
  const double storedFall = loads_.getTemperatureLoad2();
  // An unchanged text counts as unedited, since its single decimal cannot give the stored value
  // back. When only the median is edited, high and low stay put and the differences move: median
  // 70 to 60 with a rise of 50 gives 120 - 60 = 60.
  const bool medianKept = medianText == shownMedian_;
  const bool highKept = highText == shownHigh_;
  const bool lowKept = lowText == shownLow_;
  median = medianKept ? storedMedian : read(medianText);
  // The stored differences themselves while both of their temperatures are untouched, so that
  // (median + rise) - median never moves a stored rise by a rounding.
  rise =
      medianKept && highKept ? storedRise : (highKept ? storedRise + storedMedian : read(highText)) - median;
  fall = medianKept && lowKept ? storedFall : (lowKept ? storedFall + storedMedian : read(lowText)) - median;
}

std::string LoadTemperatureEditor::check() const {
  if (std::string words = load_value_checks::temperatureRiseWords(rise); !words.empty()) return words;
  // A number below the least normal one is refused switched off too: the document would not read.
  if (active != 0 || load_value_checks::isSubnormal(median) || load_value_checks::isSubnormal(fall))
    if (std::string problem = load_value_checks::temperatureProblem(median, rise, fall); !problem.empty())
      return problem;
  return "OK";
}

bool LoadTemperatureEditor::isChanged() const {
  // Exact comparison works here because readTexts returns the stored doubles themselves for
  // untouched texts.
  return rise != loads_.getTemperatureLoad() || median != loads_.getTemperatureLoad1() ||
         fall != loads_.getTemperatureLoad2() || (active != 0) != loads_.isTemperatureActive();
}

void LoadTemperatureEditor::commit() {
  if (isChanged()) {
    loads_.setTemperatureLoad(rise);
    loads_.setTemperatureLoad1(median);
    loads_.setTemperatureLoad2(fall);
    loads_.setTemperatureActive(active != 0);
    // Sent after all four setters, so whoever is told finds the complete new load.
    notice_.notifyModelChanged();
  }
  // The fall is negative when low lies under the median, hence the absolute values. Only one
  // warning appears, the rise first.
  if (std::fabs(rise) < kLeastSwing)
    reportMessage("Temperature Rise is less than 35 degree F.\r\n", true);
  else if (std::fabs(fall) < kLeastSwing)
    reportMessage("Temperature Drop is less than 35 degree F.\r\n", true);
}

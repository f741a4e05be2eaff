/*
 * Shortens a text until its measured width fits, starting from an estimate by average width and
 * allowing one character fewer each time.
 */
#include "ui/TextMeasure.h"

#include "core/TextUtils.h"

std::string fitTextWithMeasure(const TextMeasure& measure, const std::string& text, int width,
                               const std::string& tooNarrow) {
  const int average = measure.averageCharWidth();
  // Width 50 at an average of 10 starts at n = 5; an average of zero or less gives `tooNarrow`.
  int n = average > 0 ? width / average : 0;
  std::string result = tooNarrow;
  while (n > 1) {
    result = abbreviateText(text, n, "end");
    if (measure.textWidth(result) <= width) break;
    --n;
  }
  return result;
}

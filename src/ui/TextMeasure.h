#pragma once

#include <string>

// How wide texts are drawn in a font, in pixels, asked without the window system: the dialogs
// measure with their font, the widget-free pages with whatever their view (or a test) installs.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual int averageCharWidth() const = 0;
  virtual int textWidth(const std::string& text) const = 0;
};

// The text, cut at its end with "..." where needed, so that it fits the width: n = width over the
// average character width; while n > 1 the text abbreviated to n characters is taken and, when it
// fits, kept. A width of fewer than two average characters gives `tooNarrow`; when not even two
// characters fit with dots, the two-character candidate comes back.
std::string fitTextWithMeasure(const TextMeasure& measure, const std::string& text, int width,
                               const std::string& tooNarrow);

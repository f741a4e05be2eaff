#pragma once

#include <memory>
#include <string>

#include "ui/TextMeasure.h"

class Dialog;
class QWidget;

// The text, cut at its end with "..." where needed, so that it fits the width in pixels measured
// in the dialog's 8-point "MS Sans Serif" (its stand-in face); a width below 1 with a control id
// takes the width of that control less 20 pixels. When the width holds fewer than two average
// characters the answer is `tooNarrow`; when not even two characters fit with dots, the text's
// first two characters with them.
std::string fitDialogText(const Dialog& dialog, const std::string& text, int width, int controlId,
                          const std::string& tooNarrow);

// 8-point "MS Sans Serif" (its stand-in face) at the window's resolution, as the fitting measures.
std::unique_ptr<TextMeasure> makeDialogTextMeasure(const QWidget& window);

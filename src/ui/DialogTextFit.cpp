/*
 * Measures text with Qt metrics of one fixed font, so that both functions offered here measure
 * against the same face whatever font the window itself uses.
 */
#include "ui/DialogTextFit.h"

#include <QFont>
#include <QFontMetrics>

#include "ui/Dialog.h"
#include "ui/LogicalFont.h"

namespace {

class FontMeasure : public TextMeasure {
 public:
  explicit FontMeasure(const QFont& font) : metrics_(font) {}
  int averageCharWidth() const override { return metrics_.averageCharWidth(); }
  int textWidth(const std::string& text) const override {
    return metrics_.horizontalAdvance(QString::fromStdString(text));
  }

 private:
  QFontMetrics metrics_;
};

QFont fittingFont(const QWidget& window) {
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  // 8 points in whole pixels: at 96 dpi, 768 / 72 gives 10, the fraction dropped.
  font.setPixelSize(window.logicalDpiY() * 8 / 72);
  font.setWeight(QFont::Normal);
  font.setKerning(false);
  return font;
}

}  // namespace

std::unique_ptr<TextMeasure> makeDialogTextMeasure(const QWidget& window) {
  return std::make_unique<FontMeasure>(fittingFont(window));
}

std::string fitDialogText(const Dialog& dialog, const std::string& text, int width, int controlId,
                          const std::string& tooNarrow) {
  // An id without a control leaves the width below 1 for fitTextWithMeasure to judge.
  if (controlId > 0 && width < 1)
    if (const QWidget* control = dialog.GetDlgItem(controlId)) width = control->geometry().width() - 20;
  return fitTextWithMeasure(FontMeasure(fittingFont(dialog)), text, width, tooNarrow);
}

#include "ui/DialogTextFit.h"

#include <QFont>
#include <QFontMetrics>

#include "core/TextUtils.h"
#include "ui/Dialog.h"
#include "ui/LogicalFont.h"

std::string fitDialogText(const Dialog& dialog, const std::string& text, int width, int controlId,
                          const std::string& tooNarrow) {
  if (controlId > 0 && width < 1)
    if (const QWidget* control = dialog.GetDlgItem(controlId)) width = control->geometry().width() - 20;
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  font.setPixelSize(dialog.logicalDpiY() * 8 / 72);
  font.setWeight(QFont::Normal);
  font.setKerning(false);
  const QFontMetrics metrics(font);
  const int average = metrics.averageCharWidth();
  int n = average > 0 ? width / average : 0;
  std::string result = tooNarrow;
  while (n > 1) {
    result = abbreviateText(text, n, "end");
    if (metrics.horizontalAdvance(QString::fromStdString(result)) <= width) break;
    --n;
  }
  return result;
}

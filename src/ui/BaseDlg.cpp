#include "ui/BaseDlg.h"

#include <QFont>
#include <QFontMetrics>

#include "core/TextUtils.h"
#include "ui/LogicalFont.h"
#include "ui/MessageBoxService.h"

BaseDlg::~BaseDlg() = default;

void BaseDlg::failValidation(DataExchange& exchange, std::string message) {
  if (!exchange.isSaving()) return;
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  exchange.fail();
}

std::string BaseDlg::fitTextToWidth(const std::string& text, int width, int controlId) const {
  if (controlId > 0 && width <= 0)
    if (const QWidget* control = GetDlgItem(controlId)) width = control->geometry().width() - 20;
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  font.setPixelSize(logicalDpiY() * 8 / 72);
  font.setWeight(QFont::Normal);
  font.setKerning(false);
  const QFontMetrics metrics(font);
  const int average = metrics.averageCharWidth();
  int n = average > 0 ? width / average : 0;
  std::string result;
  while (n > 1) {
    result = abbreviateText(text, n, "end");
    if (metrics.horizontalAdvance(QString::fromStdString(result)) <= width) break;
    --n;
  }
  return result;
}

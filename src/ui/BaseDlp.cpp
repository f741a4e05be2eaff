#include "ui/BaseDlp.h"

#include <QFont>
#include <QFontMetrics>

#include "core/TextUtils.h"
#include "ui/BaseDlg.h"
#include "ui/LogicalFont.h"

BaseDlp::~BaseDlp() = default;

void BaseDlp::failValidation(DataExchange& exchange, std::string message) {
  BaseDlg::failValidation(exchange, std::move(message));
}

std::string BaseDlp::fitTextToWidth(const std::string& text, int width, int controlId) const {
  if (controlId > 0 && width < 1)
    if (const QWidget* control = GetDlgItem(controlId)) width = control->geometry().width() - 20;
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  font.setPixelSize(logicalDpiY() * 8 / 72);
  font.setWeight(QFont::Normal);
  font.setKerning(false);
  const QFontMetrics metrics(font);
  const int average = metrics.averageCharWidth();
  int n = average > 0 ? width / average : 0;
  std::string result = text;
  while (n > 1) {
    result = abbreviateText(text, n, "end");
    if (metrics.horizontalAdvance(QString::fromStdString(result)) <= width) break;
    --n;
  }
  return result;
}

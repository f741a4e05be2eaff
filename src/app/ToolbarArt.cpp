#include "app/ToolbarArt.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <map>

#include "app/CommandTable.h"

namespace {

constexpr int kSize = 32;

const std::map<int, const char*>& ownSigns() {
  static const std::map<int, const char*> signs{
      {57600, "New"}, {57601, "Op"},     {57603, "Sv"},     {57607, "Pr"},     {57609, "Pv"},
      {57635, "X"},   {57634, "Cp"},     {57637, "Pa"},     {32774, "\u21B6"}, {32776, "\u21B7"},
      {57670, "?"},   {32791, "SI"},     {32792, "US"},     {32782, "FS"},     {32781, "\u21BB"},
      {32788, "AF"},  {32787, "Fit"},    {32786, "W"},      {32784, "+"},      {32785, "\u2212"},
      {32783, "Pan"}, {32789, "\u2190"}, {32790, "\u2192"}, {32949, "\u25B6"}, {32933, "M"},
      {32934, "R"},   {32951, "G"},      {32954, "T"},      {57648, "NW"},     {57650, "Cs"},
      {57651, "Th"},  {57652, "Tv"},     {57653, "Sp"},     {32775, "\u25BE"}, {32777, "\u25BE"}};
  return signs;
}

// One tint per range of commands, so the toolbars read as groups.
QColor tintOf(int commandId) {
  if (commandId >= 57600) return QColor(70, 110, 170);
  if (commandId >= 32957 && commandId <= 32997 && commandId != 32971 && commandId != 32973 &&
      commandId != 32982 && commandId != 32983 && commandId != 32990 && commandId != 32991)
    return QColor(150, 90, 40);
  if (commandId >= 32933) return QColor(40, 130, 90);
  if (commandId >= 32882) return QColor(120, 70, 140);
  return QColor(90, 90, 90);
}

}  // namespace

QString commandSign(int commandId) {
  const auto own = ownSigns().find(commandId);
  if (own != ownSigns().end()) return QString::fromUtf8(own->second);
  const CommandEntry* entry = findCommand(commandId);
  if (entry == nullptr) return QStringLiteral("?");
  // The tool tip follows the line break of the prompt.
  const QString prompt = QString::fromUtf8(entry->prompt);
  const QString tip = prompt.section('\n', -1);
  QString sign;
  for (const QString& word : tip.split(' ', Qt::SkipEmptyParts))
    if (word[0].isLetter() && sign.size() < 2) sign += word[0].toUpper();
  return sign.isEmpty() ? QStringLiteral("?") : sign;
}

QIcon commandIcon(int commandId) {
  QPixmap tile(kSize, kSize);
  tile.fill(Qt::transparent);
  {
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tintOf(commandId));
    painter.drawRoundedRect(QRectF(1, 1, kSize - 2, kSize - 2), 6, 6);
    const QString sign = commandSign(commandId);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(sign.size() >= 3 ? 11 : sign.size() == 2 ? 14 : 20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, sign);
  }
  return QIcon(tile);
}

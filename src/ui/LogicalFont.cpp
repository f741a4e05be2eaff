#include "ui/LogicalFont.h"

#include <QFont>
#include <QString>
#include <cstdlib>

std::string mapFontFace(const std::string& faceName) {
  struct Mapping {
    const char* from;
    const char* to;
  };
  static const Mapping mappings[] = {
      {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"}, {"MS Sans Serif", "DejaVu Sans"},
      {"Roman", "Liberation Serif"},      {"Lucida Sans Unicode", "DejaVu Sans"},
  };
  for (const auto& m : mappings)
    if (faceName == m.from) return m.to;
  return faceName;
}

QFont LogicalFont::toQFont() const {
  QFont font(QString::fromStdString(mapFontFace(faceName)));
  // A positive height is the cell height (character plus internal leading); Qt sizes fonts by
  // the em, which is the character height, so the cell is approximated by the em.
  int pixels = std::abs(height);
  if (pixels == 0) pixels = 13;
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight <= 0 ? 400 : (weight > 1000 ? 1000 : weight)));
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeOut);
  font.setFixedPitch(fixedPitch);
  if (fixedPitch) font.setStyleHint(QFont::TypeWriter);
  font.setKerning(false);
  return font;
}

#pragma once

#include <string>

class QFont;

// A font described the way the drawing code of the program asks for one: a cell or character
// height in device units (negative means the character height, as the text code writes it), an
// escapement in tenths of a degree, a weight from 0 to 1000 and a face name as the documents and
// dialogs spell it. The face is mapped to an installed, metric-compatible face when the font is
// realised.
struct LogicalFont {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool fixedPitch = false;
  std::string faceName;

  bool operator==(const LogicalFont&) const = default;

  // The Qt font of this description; the escapement is applied by the device context when the
  // text is written, not by the font.
  QFont toQFont() const;
};

// The installed face that stands in for a face name of the documents: Arial -> Liberation Sans,
// Times New Roman -> Liberation Serif, Courier New -> Liberation Mono, MS Sans Serif -> DejaVu Sans.
// Other names are passed through unchanged.
std::string mapFontFace(const std::string& faceName);

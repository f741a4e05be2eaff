#pragma once

#include <QColor>

// The desktop's colours by the role the drawing code asks for, taken from the application palette.
enum class SystemColor {
  Window,
  WindowText,
  Highlight,
  HighlightText,
  InactiveCaption,
  InactiveCaptionText,
  ButtonFace
};

QColor systemColor(SystemColor role);

/*
 * Translates colour roles into entries of the application palette, read anew at each call so that
 * a changed palette shows at the next drawing.
 */
#include "ui/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

QColor systemColor(SystemColor role) {
  const QPalette palette = QGuiApplication::palette();
  switch (role) {
    case SystemColor::Window:
      return palette.color(QPalette::Active, QPalette::Base);
    case SystemColor::WindowText:
      return palette.color(QPalette::Active, QPalette::Text);
    case SystemColor::Highlight:
      return palette.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::HighlightText:
      return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColor::InactiveCaption:
      // The inactive caption pair comes from the disabled group, with its text colour as the
      // caption and its window colour as the caption's text.
      return palette.color(QPalette::Disabled, QPalette::WindowText);
    case SystemColor::InactiveCaptionText:
      return palette.color(QPalette::Disabled, QPalette::Window);
    case SystemColor::ButtonFace:
      return palette.color(QPalette::Active, QPalette::Button);
  }
  // Reached only by a value that is none of the enumerators.
  return Qt::black;
}

#pragma once

#include <QRect>
#include <string>

class QPainter;
class QPrinter;

// The frame of a printed view: the printer's printable area, kept at least kMinimumMargin inches
// from the paper's edges where the printer's own margins are narrower, with a heading line at its
// top naming the document on the left and what is printed on the right, a rule below it. A view
// draws what it shows into the body left below the heading.
namespace printed_page {

constexpr double kMinimumMargin = 0.5;
// The heading's font, and the room between its rule and the body, in points.
constexpr int kHeadingPoints = 9;
constexpr int kHeadingGap = 9;

// The printable area in pixels of dpi to the inch, from the origin of a painter begun on the
// printer (the printer's printable area's top left corner), kept kMinimumMargin inches from the
// paper's edges. Without dpi, the printer's resolution.
QRect printableArea(const QPrinter& printer, int dpi = 0);

// Draws the heading at the top of the area; the body below it.
QRect drawHeading(QPainter& painter, const QRect& area, int dpi, const std::string& document,
                  const std::string& title);

}  // namespace printed_page

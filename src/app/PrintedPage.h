#pragma once

#include <QRect>
#include <functional>
#include <string>

class BridgeDoc;
class QPainter;
class QPrinter;
class QSize;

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

// One page on the printer: draw gets a painter begun on it, the printable area and the printer's
// resolution. False when the printer cannot be painted on.
bool printPage(QPrinter& printer, const std::function<void(QPainter&, const QRect&, int)>& draw);

// The heading of a printed view, naming its document by path (by title while it has none), and
// what is left for the view below it: the body, and the scale at which the size the window shows
// just fills it.
struct ViewBody {
  QRect body;
  double fit = 1.0;
};
ViewBody drawViewHeading(QPainter& painter, const QRect& area, int dpi, const BridgeDoc* document,
                         const std::string& title, const QSize& shown);

// What the user chose in the print dialog that the next print starts from, for the life of the
// program: the file printed to ("Print to File"), so that printing again goes to the same folder
// rather than back to the home folder.
void recallPrinterChoices(QPrinter& printer);
void keepPrinterChoices(const QPrinter& printer);
// Forgets them (tests).
void forgetPrinterChoices();

}  // namespace printed_page

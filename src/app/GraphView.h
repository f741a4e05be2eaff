#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/ShellView.h"
#include "graphs/GraphDrawing.h"
#include "ui/MFCGraphicView.h"

class GraphicText;
class QPainter;
class QRect;
class QPrinter;

// The result graph chosen in the graph details, on screen and on paper. On paper the graph keeps
// its proportions and fills the page inside its margins.
class GraphView : public MFCGraphicView, public ShellView {
 public:
  // The graph's size in drawing units, 96 to the inch.
  static constexpr double kDrawingWidth = 350.0;
  static constexpr double kDrawingHeight = 200.0;
  static constexpr double kUnitsPerInch = 96.0;

  // Blank borders of the printed graph, in percent of the page. The top margin too is taken of the
  // page width.
  struct Margins {
    int left = 5;
    int top = 5;
    int right = 10;
    int bottom = 5;
  };

  // Where and how large the graph lands on a printed page, in logical units (96 to the inch)
  // except where said.
  struct PageLayout {
    double originX = 0.0;
    double originY = 0.0;
    // Whole inches.
    int paperWidth = 0;
    int paperHeight = 0;
    // Inches.
    double availableWidth = 0.0;
    double availableHeight = 0.0;
    // Logical units per drawing unit, the same on both axes; 0 when the page has no room.
    double scale = 0.0;
  };

  // pageWidth, pageHeight: the printable page in printer pixels; dpiX, dpiY: the printer's pixels
  // per inch.
  static PageLayout computePageLayout(int pageWidth, int pageHeight, int dpiX, int dpiY,
                                      const Margins& margins, double drawingWidth, double drawingHeight);

  explicit GraphView(BridgeDoc& document, QWidget* parent = nullptr);
  ~GraphView() override;

  QWidget* widget() override { return this; }
  // The window text "Graphs" and the graph drawing's first build.
  void OnInitialUpdate() override;
  int getViewCommandId() const override;
  void OnUpdate(std::int32_t hint) override;
  void invalidateView() override;
  bool onCommand(int commandId) override;
  bool onUpdateCommand(CommandUpdate& update) override;

  // The graph on one page of the printer under a heading that names the document; the number of
  // pages printed (0 when the printer could not be opened).
  int print(QPrinter& printer);
  // The same into an area of a painter's device of dpi pixels to the inch.
  void printInto(QPainter& painter, const QRect& area, int dpi);
  // The page onto a painter whose units are device pixels at dpi; page size in those pixels.
  void paintPage(QPainter& painter, int pageWidth, int pageHeight, int dpi);
  int printToPdfFile(const std::string& path);

  const GraphDrawing& getGraphDrawing() const { return drawing_; }
  const Margins& getMargins() const { return margins_; }

  // Legend names too long for the legend end in "..." at the drawing's border for one paint;
  // gives back the names shortened with their whole texts, to be put back after the paint.
  std::vector<std::pair<GraphicText*, std::string>> fitLegendNames(DeviceContext& dc);
  // The second title line moved below the first for one paint where they would overlap; the
  // line and its offset to put back (no line when nothing moved).
  struct TitleShift {
    GraphicText* text = nullptr;
    Point2D offset;
  };
  TitleShift keepTitlesApart(DeviceContext& dc);

 protected:
  void onDraw(DeviceContext& dc) override;

 private:
  // The chosen graph; blank while an analysis makes the results anew, and built then without
  // asking the graph manager, which would take the results' absence for an input change and
  // forget the choice.
  class ViewDrawing : public GraphDrawing {
   public:
    using GraphDrawing::GraphDrawing;
    const std::vector<GraphicElement*>* build() override;
    bool blank = false;
  };

  ViewDrawing drawing_;
  Margins margins_;
};

#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <string>

class cvGrafView;
class DeviceContext;

// A rectangle in pixels given by its four edges (right and bottom lie outside it).
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};

// The two areas of a preview inside its group box: the interior, erased before anything is drawn
// (2, 13, 2 and 2 pixels in from the box's left, top, right and bottom: clear of its frame and
// title), and the plot area, further in by the caller's margins.
struct PreviewLayout {
  PixelRect interior;
  PixelRect plot;
};
PreviewLayout previewLayout(const PixelRect& groupBox, int plotLeft, int plotTop, int plotRight,
                            int plotBottom);

// A view range of the same width as [viewMin, viewMax] centred on the data [dataMin, dataMax]:
// data 0 to 10 in a view 0 to 14 becomes -2 to 12.
void centreRange(double dataMin, double dataMax, double viewMin, double viewMax, double& outMin,
                 double& outMax);

// Starts a bare preview plot on the device: no end labels, scroll bars or legend labels beyond 12
// characters, fitted to the area (left, top, width and height in pixels), equally scaled on request,
// with a grid on request. The caller adds its curves next, then lays the plot out
// (layoutPreviewPlot).
void beginPreviewPlot(cvGrafView& plot, DeviceContext& dc, int left, int top, int width, int height,
                      int charWidth, int lineHeight, bool equalScale, bool grid = false);

// After the curves are added: no titles or legend, xLabelLines and yLabelLines lines of axis
// labels, the frame and layout computed, then the data ranges computed and equally scaled. False
// (and nothing computed after the layout) when the area has no room for the plot.
bool layoutPreviewPlot(cvGrafView& plot, int xLabelLines, int yLabelLines);

// After the plot's ranges are computed and equally scaled: a range the scaling widened on one side
// goes back round the data [xLow, xHigh] x [yLow, yHigh], keeping its width, and the ranges are
// computed and scaled again.
void centrePlotOnData(cvGrafView& plot, double xLow, double xHigh, double yLow, double yHigh);

// The drawing area of a dialog's preview: a widget laid over the preview's group box (id 1077)
// that draws only when it is painted. Handlers that change what it shows call update(). The
// dialog's drawing gets the painter in the dialog's coordinates, the layout and the 8-point "MS
// Sans Serif" metrics; with a message set, the message is written centred in the plot area half a
// line above the middle instead.
class PreviewFrame : public QWidget {
 public:
  struct Metrics {
    int averageCharWidth = 0;
    int lineHeight = 0;
  };
  using Drawing = std::function<void(QPainter& painter, const PreviewLayout& layout, const Metrics& metrics)>;

  // Lies over the group box's rectangle (dialog pixels); the plot margins as previewLayout takes
  // them.
  PreviewFrame(QWidget* dialog, const PixelRect& groupBox, int plotLeft, int plotTop, int plotRight,
               int plotBottom);

  void setDrawing(Drawing drawing) { drawing_ = std::move(drawing); }
  // Empty for the drawing.
  void setMessage(std::string message) { message_ = std::move(message); }
  const std::string& message() const { return message_; }
  const PreviewLayout& layout() const { return layout_; }
  Metrics metrics() const;
  const QFont& textFont() const { return font_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PixelRect groupBox_;
  PreviewLayout layout_;
  QFont font_;
  Drawing drawing_;
  std::string message_;
};

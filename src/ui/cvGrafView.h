#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <optional>
#include <string>
#include <vector>

#include "ui/CurveStyle.h"
#include "ui/LogicalFont.h"
#include "graphics/PlotMath.h"

class DeviceContext;

// The plot palette colour as a Qt colour.
QColor plotColor(int paletteIndex);

// A font for text written at an angle (tenths of a degree, counter-clockwise): the angle reduced
// modulo 3600, the character height of pointSize on the device.
LogicalFont createRotatedFont(const DeviceContext& dc, int angle, int pointSize, const std::string& face);
// Writes the first length characters of text (-1: all of it) at (x, y) in a rotated font, with a
// transparent background; an empty result draws nothing.
bool drawRotatedText(DeviceContext& dc, int x, int y, int angle, const std::string& text, int length,
                     int pointSize, const std::string& face);

// The x-y plot engine: curves of real series with a frame, ticks or a dotted grid, tick values
// with a power-of-ten multiplier, titles, a rotated y title and a legend. Preview dialogs use it
// without ever showing it: they attach their own device context and viewport and call the
// layout and drawing operations in the order of a plot (clear, setViewport, curves, line counts,
// computeFrameRect, computeLayout, ranges, applyEqualScale, computeAxisTicks, the draw calls).
// Shown as a widget it is also a scrolling page on which text lines and plots are stacked
// downwards; derived views draw in onDraw.
class cvGrafView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
  };
  struct DataRange {
    double xMin, yMax, xMax, yMin;
  };
  struct AxisTicks {
    double first = 0;  // first interior tick
    double last = 0;   // last interior tick
    double step = 0;
    int count = 0;  // interior ticks
  };

  explicit cvGrafView(QWidget* parent = nullptr);
  ~cvGrafView() override;

  // What the view does when it gets a window: its fonts and their metrics, and the default
  // options. Views that are shown call it once; previews that only draw do not.
  void create();

  // Configuration
  void attachDC(DeviceContext* dc);
  DeviceContext* getDC() const { return dc_; }
  void setViewport(int width, int height, int left, int top, int documentWidth, int documentHeight,
                   int charWidth, int lineHeight);
  void setFitToWindow(bool fitWidth, bool fitHeight);
  void setScrollBarsShown(bool horizontal, bool vertical);
  void setTitleLines(int n) { titleLines_ = n; }
  void setYTitleLines(int n) { yTitleLines_ = n; }
  void setXTitleLines(int n) { xTitleLines_ = n; }
  void setYLabelLines(int n) { yLabelColumns_ = n; }
  void setXLabelLines(int n) { xLabelLines_ = n; }
  void setLegendShown(bool shown) { legendShown_ = shown ? 1 : 0; }
  void setLegendLabelLength(int n) { legendLabelLength_ = n; }
  void setGridShown(bool shown) { gridShown_ = shown; }
  void setEqualScale(bool on) { equalScale_ = on; }
  void setXEndLabels(bool on) { xEndLabels_ = on; }
  void setYEndLabels(bool on) { yEndLabels_ = on; }
  void setXRange(double min, double max, bool use);
  void setYRange(double min, double max, bool use);
  void setPlotRect(const Rect& rect) { plotRect_ = rect; }
  Rect getPlotRect() const { return plotRect_; }

  // Data
  void addCurve(const std::vector<double>& x, const std::vector<double>& y, const CurveStyle& style,
                bool addLegend);
  void addCurve(const std::vector<double>& x, const std::vector<double>& y, const std::string& name,
                int color, int lineStyle, int width, int marker, bool addLegend);
  void addLegendEntry(const CurveStyle& style);
  void addLegendEntry(const std::string& name, int color, int lineStyle, int width, int marker);
  void clear();
  DataRange getDataRange() const { return {xMin_, yMax_, xMax_, yMin_}; }

  // Layout and scales
  void computeFrameRect();
  bool computeLayout();
  void computeDataRange();
  void applyEqualScale();
  void computeAxisTicks(int xIntervals, int yIntervals);
  bool isUnplottable() const { return unplottable_; }
  int toDeviceX(double x) const;
  int toDeviceY(double y) const;

  // Drawing; each does nothing while the plot is unplottable.
  void drawGrid(int color);
  void drawTitle(const std::string& text, int line, int color);
  void drawXTitle(const std::string& text, int line, int color);
  void drawYTitle(const std::string& text, int line, int color);
  void drawXAxisLabels(int line, int color);
  void drawYAxisLabels(int line, int color);
  void drawLegend(int color);
  void drawCurves();
  void drawTextAt(const std::string& text, double x, double y, int color);
  void drawMarker(int kind, int x, int y);

  // Text page
  void writeLine(const std::string& text);
  void skipLines(int n);
  void advanceCursor(int n, bool inLines);
  void ensureDocumentWidth(int n, bool inCharacters);
  void ensureDocumentHeight(int n, bool inLines);

  // State read by tests and by the views built on this one.
  Rect getFrameRect() const { return frameRect_; }
  Rect getLegendRect() const { return legendRect_; }
  int getLegendWidth() const { return legendWidth_; }
  int getLegendHeight() const { return legendHeight_; }
  AxisTicks getXTicks() const { return xTicks_; }
  AxisTicks getYTicks() const { return yTicks_; }
  int getCursorLeft() const { return left_; }
  int getCursorTop() const { return top_; }
  int getDocumentWidth() const { return documentWidth_; }
  int getDocumentHeight() const { return documentHeight_; }
  int getViewportWidth() const { return viewportWidth_; }
  int getViewportHeight() const { return viewportHeight_; }
  int getCharWidth() const { return charWidth_; }
  int getLineHeight() const { return lineHeight_; }
  const std::optional<LogicalFont>& getTitleFont() const { return titleFont_; }
  const std::optional<LogicalFont>& getTextFont() const { return textFont_; }
  bool isGridShown() const { return gridShown_; }
  int getLegendLabelLength() const { return legendLabelLength_; }
  bool isEqualScale() const { return equalScale_; }
  bool hasXEndLabels() const { return xEndLabels_; }
  bool hasYEndLabels() const { return yEndLabels_; }

 protected:
  // Derived views draw their page here; the device context is attached for the call.
  virtual void onDraw(DeviceContext& dc);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void resetFitCache();
  void setScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                      int lineHeight);
  // Data point to device point, or (-1, -1) when a coordinate lies outside the axis ranges.
  bool clipToRange(double x1, double y1, double x2, double y2, int& px, int& py) const;
  void drawCrossingSegment(double x1, double y1, double x2, double y2);
  void drawTickValues(bool xAxis, int color);

  DeviceContext* dc_ = nullptr;
  int titleFontSize_ = 12;
  int titleFontWeight_ = 700;
  int textFontSize_ = 8;
  int textFontWeight_ = 400;
  std::optional<LogicalFont> titleFont_;
  std::optional<LogicalFont> textFont_;
  int charWidth_ = 0;
  int lineHeight_ = 0;

  int left_ = 0;
  int top_ = 0;
  int documentWidth_ = 0;
  int documentHeight_ = 0;
  int viewportWidth_ = 0;
  int viewportHeight_ = 0;

  int titleLines_ = 0;
  int yTitleLines_ = 0;
  int xTitleLines_ = 0;
  int yLabelColumns_ = 0;
  int xLabelLines_ = 0;
  int legendShown_ = 0;
  int legendLabelLength_ = 0;
  int legendWidth_ = 0;
  int legendHeight_ = 0;

  bool fitWidth_ = false;
  bool fitHeight_ = false;
  bool hScrollShown_ = false;
  bool vScrollShown_ = false;
  int cachedWidths_[2] = {0, 0};
  int cachedHeights_[2] = {0, 0};
  int frameWidth_ = -1;
  int frameHeight_ = -1;

  Rect frameRect_;
  Rect plotRect_;
  Rect legendRect_;

  std::vector<std::vector<double>> xSeries_;
  std::vector<std::vector<double>> ySeries_;
  CurveStyleList curveStyles_;
  CurveStyleList legendEntries_;

  bool fixedX_ = false;
  double fixedXMin_ = 0;
  double fixedXMax_ = 0;
  bool fixedY_ = false;
  double fixedYMin_ = 0;
  double fixedYMax_ = 0;
  double xMin_ = 0;
  double xMax_ = 0;
  double yMin_ = 0;
  double yMax_ = 0;

  AxisTicks xTicks_;
  AxisTicks yTicks_;

  bool gridShown_ = false;
  bool equalScale_ = false;
  bool xEndLabels_ = false;
  bool yEndLabels_ = false;

  int plotWidth_ = 0;
  int plotHeight_ = 0;
  double xRange_ = 0;
  double yRange_ = 0;
  bool unplottable_ = false;
  bool initialUpdateDone_ = false;
};

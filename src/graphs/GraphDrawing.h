#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/Point2D.h"
#include "graphics/Drawing.h"
#include "graphics/GraphicStyle.h"
#include "graphics/TextStyle.h"
#include "graphs/GraphGenBase.h"

class GraphicText;
class GraphicElement;

// The drawing of the graph view: runs the chosen graph through the document's graph manager on
// every build and lays its data out in world coordinates (y up): a frame, the axes with round
// ticks and labels, two title lines, the axis titles, the curves as markers joined by lines and a
// legend column on the right. A graph that cannot be drawn shows its two message lines only.
class GraphDrawing : public Drawing {
 public:
  static constexpr int kMarginPercent = 20;
  static constexpr int kLegendPercent = 15;
  // Each legend row: the curve's sample first, as long as this part of the legend's width, then
  // its name after it, so that a long name runs away from the sample instead of across it.
  static constexpr int kSamplePercent = 15;
  static constexpr double kLegendRowStep = 10.0;

  // corner: the top-left corner.
  GraphDrawing(const Point2D& corner, double width, double height);
  ~GraphDrawing() override;

  const std::vector<GraphicElement*>* build() override;
  // The same from a generator that has run; null stands for a document without a graph manager.
  const std::vector<GraphicElement*>* buildFrom(const GraphGenBase* generator);

  void setTitles(const std::string& title, const std::string& subtitle);
  void setXAxisTitle(const std::string& title) { xAxisTitle_ = title; }
  void setYAxisTitle(const std::string& title) { yAxisTitle_ = title; }
  void addLegendEntry(const std::string& name, int marker, const GraphicStyle& style);
  // Points that are not finite are left out.
  void addCurve(const std::vector<Point2D>& points, int marker, const GraphicStyle& style);
  // Deletes the elements and forgets the curves and the legend.
  void clear();

  double getMargin() const { return margin_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  // The tick label texts of the last build.
  const std::vector<std::string>& getXLabels() const { return xLabels_; }
  const std::vector<std::string>& getYLabels() const { return yLabels_; }
  // The data values at the plot's lower-left corner.
  const Point2D& getValueOrigin() const { return valueOrigin_; }
  // The two title lines of the last build (null before one). A view keeps them apart where the
  // drawing is shown so small that its text, which keeps its size, is taller than their spacing.
  GraphicText* getTitleText() const { return titleText_; }
  GraphicText* getSubtitleText() const { return subtitleText_; }

 private:
  struct Range {
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
  };

  GraphicElement& add(std::unique_ptr<GraphicElement> element);
  void computeLayout();
  Range computeDataRange() const;
  void drawBorder();
  void drawAxes();
  // The x and y scale factors (world units per data unit).
  Point2D drawTicksAndLabels();
  void drawTitles();
  void drawCurves(const Point2D& scale);
  void drawLegend();

  Point2D corner_;
  double width_;
  double height_;
  std::string title_;
  std::string subtitle_;
  std::string legendHeading_ = "Legend";
  std::string xAxisTitle_;
  std::string yAxisTitle_;
  GraphicStyle frameStyle_;
  GraphicStyle axisStyle_;
  TextStyle titleStyle_;
  TextStyle legendHeadingStyle_;
  TextStyle legendRowStyle_;
  TextStyle axisTitleStyle_;
  TextStyle tickLabelStyle_;
  std::vector<std::string> xLabels_;
  std::vector<std::string> yLabels_;
  Point2D valueOrigin_;
  std::vector<GraphCurve> curves_;
  std::vector<GraphLegendEntry> legend_;

  // Layout of the last build.
  double margin_ = 0.0;
  Point2D plotOrigin_;
  Point2D plotTop_;
  Point2D plotRightEnd_;
  Point2D legendCorner_;
  double legendWidth_ = 0.0;
  double labelGap_ = 0.0;
  double tickLength_ = 0.0;

  std::vector<std::unique_ptr<GraphicElement>> owned_;
  std::vector<GraphicElement*> elements_;
  GraphicText* titleText_ = nullptr;
  GraphicText* subtitleText_ = nullptr;
};

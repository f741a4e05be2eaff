#pragma once

#include <string>
#include <vector>

#include "geometry/Point2D.h"
#include "graphics/GraphicStyle.h"
#include "graphs/GraphSelection.h"
#include "report/ResultItemId.h"

// One row of a graph's legend: its text, the marker shown beside it and the style of its sample
// line.
struct GraphLegendEntry {
  std::string name;
  int marker = 0;
  GraphicStyle style;
};

// One curve: points in display units, in the order they are joined, with a marker at each.
struct GraphCurve {
  std::vector<Point2D> points;
  int marker = 0;
  GraphicStyle style;
};

// Base of the graph generators: turns the selection into graph data (two title lines, two axis
// titles, the legend and the curves, all in display units) for the graph drawing, which never
// looks at the model itself. Its own generate is the data check every generator runs first: when
// the chosen graph cannot be drawn it leaves two lines that say why, and the data not valid.
// Instantiated itself when nothing is chosen or the chosen item has no graph.
class GraphGenBase {
 public:
  // Id the data check takes when no item is chosen.
  static constexpr result_item::Id kNoItemId = result_item::kUnset;
  static constexpr int kNameLengthLimit = 70;

  GraphGenBase() = default;
  GraphGenBase(const GraphGenBase&) = delete;
  GraphGenBase& operator=(const GraphGenBase&) = delete;
  virtual ~GraphGenBase();

  // The data check: clears the graph and sets the message pair of the first rule that applies.
  // Subclasses call it first and return when the data is not valid.
  virtual void generate();
  virtual std::string getClassName() const { return "GraphGenBase"; }

  void setSelection(const GraphSelection& selection) { selection_ = selection; }
  const GraphSelection& getSelection() const { return selection_; }

  void clearGraph();
  void addLegendEntry(const std::string& name, int marker, const GraphicStyle& style);
  void addCurve(const std::vector<Point2D>& points, int marker, const GraphicStyle& style);

  const std::string& getTitle() const { return title_; }
  const std::string& getSubtitle() const { return subtitle_; }
  const std::string& getXAxisTitle() const { return xAxisTitle_; }
  const std::string& getYAxisTitle() const { return yAxisTitle_; }
  const std::vector<GraphLegendEntry>& getLegendEntries() const { return legend_; }
  const std::vector<GraphCurve>& getCurves() const { return curves_; }
  bool isDataValid() const { return dataValid_; }
  int getNameLengthLimit() const { return nameLengthLimit_; }

  // 1, 2, 4, 8, 16, 32, 64: the marker codes curves take in turn.
  static std::vector<int> getMarkerCodes();
  // Thirteen thin solid styles, red first: the colours curves take in turn.
  static std::vector<GraphicStyle> getCurvePalette();

 protected:
  void setTitles(const std::string& title, const std::string& subtitle) {
    title_ = title;
    subtitle_ = subtitle;
  }
  void setAxisTitles(const std::string& xAxisTitle, const std::string& yAxisTitle) {
    xAxisTitle_ = xAxisTitle;
    yAxisTitle_ = yAxisTitle;
  }
  // A subclass that finds the selection unusable after the check.
  void setDataValid(bool valid) { dataValid_ = valid; }
  // The item's id, kNoItemId without one.
  result_item::Id itemId() const;

  GraphSelection selection_;

 private:
  std::string title_;
  std::string subtitle_;
  std::string xAxisTitle_;
  std::string yAxisTitle_;
  std::vector<GraphLegendEntry> legend_;
  std::vector<GraphCurve> curves_;
  bool dataValid_ = false;
  int nameLengthLimit_ = kNameLengthLimit;
};

#pragma once

#include <string>
#include <vector>

// How one curve of a plot is drawn, and what its legend entry shows.
struct CurveStyle {
  std::string name;
  int color = 0;      // palette index
  int lineStyle = 1;  // 0 markers only, 1 solid, 2 dashed, 3 dotted; other values solid
  int width = 1;      // device units
  int marker = 0;     // 0 none, 1 to 11 the plot markers

  bool operator==(const CurveStyle&) const = default;
};

// The styles of several curves (or legend entries), field by field: entry i of each list
// describes curve i.
class CurveStyleList {
 public:
  void add(const CurveStyle& style) {
    names.push_back(style.name);
    colors.push_back(style.color);
    lineStyles.push_back(style.lineStyle);
    widths.push_back(style.width);
    markers.push_back(style.marker);
  }
  CurveStyle at(std::size_t i) const { return {names[i], colors[i], lineStyles[i], widths[i], markers[i]}; }
  std::size_t size() const { return names.size(); }
  bool empty() const { return names.empty(); }
  void clear() {
    names.clear();
    colors.clear();
    lineStyles.clear();
    widths.clear();
    markers.clear();
  }
  bool operator==(const CurveStyleList&) const = default;

  std::vector<std::string> names;
  std::vector<int> colors;
  std::vector<int> lineStyles;
  std::vector<int> widths;
  std::vector<int> markers;
};

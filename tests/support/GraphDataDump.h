#pragma once

// A readable dump of what a graph generator produced, for comparing whole graphs in one
// expectation and for reading a failure:
//   valid <yes|no>
//   title "<text>"
//   subtitle "<text>"
//   x axis "<text>"
//   y axis "<text>"
//   legend "<text>" marker <code> [<colour>, <line weight>, <line type>]
//   curve marker <code> [<colour>, <line weight>, <line type>] <n> points
//     <x> <y>            (one line per point, shortest round-trip numbers)

#include <charconv>
#include <string>

#include "graphics/GraphicStyle.h"
#include "graphs/GraphGenBase.h"

namespace test_support {

inline std::string graphNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

inline std::string graphStyle(const GraphicStyle& style) {
  return "[" + style.getColor().getName() + ", " + style.getLineWeight().getName() + ", " +
         style.getLineType().getName() + "]";
}

// Texts, legend and curves without the points: what most cases compare.
inline std::string dumpGraphTexts(const GraphGenBase& graph) {
  std::string out = std::string("valid ") + (graph.isDataValid() ? "yes" : "no") + "\n";
  out += "title \"" + graph.getTitle() + "\"\n";
  out += "subtitle \"" + graph.getSubtitle() + "\"\n";
  out += "x axis \"" + graph.getXAxisTitle() + "\"\n";
  out += "y axis \"" + graph.getYAxisTitle() + "\"\n";
  for (const GraphLegendEntry& entry : graph.getLegendEntries())
    out += "legend \"" + entry.name + "\" marker " + std::to_string(entry.marker) + " " +
           graphStyle(entry.style) + "\n";
  return out;
}

inline std::string dumpGraphData(const GraphGenBase& graph) {
  std::string out = dumpGraphTexts(graph);
  for (const GraphCurve& curve : graph.getCurves()) {
    out += "curve marker " + std::to_string(curve.marker) + " " + graphStyle(curve.style) + " " +
           std::to_string(curve.points.size()) + " points\n";
    for (const auto& point : curve.points)
      out += "  " + graphNumber(point.getX()) + " " + graphNumber(point.getY()) + "\n";
  }
  return out;
}

}  // namespace test_support

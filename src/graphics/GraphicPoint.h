#pragma once

#include "graphics/GraphicElement.h"

// A point shown as a combination of small markers around its position. Picked by distance
// only: it never contains a point.
//
// Marker code bits: 1 circle, 2 square, 4 filled dot, 8 plus, 16 cross, 32 tick upwards,
// 64 diamond; other bits draw nothing.
class GraphicPoint : public GraphicElement {
 public:
  static constexpr int kGripCount = 8;
  // Half the side of the square that the point's grips mark, in device units.
  static constexpr double kGripHalfSize = 15.0;

  enum Marker : unsigned { circle = 1, square = 2, dot = 4, plus = 8, cross = 16, tick = 32, diamond = 64 };

  // Half-size of every marker in device units; process-wide, keeps the last value set (the graph
  // drawings set 3).
  static int markerSize;
  static void resetMarkerSize() { markerSize = 7; }

  GraphicPoint(double x, double y, const BitMask<unsigned>& marker,
               const GraphicStyle& style = GraphicStyle());
  GraphicPoint(const Point2D& position, const BitMask<unsigned>& marker,
               const GraphicStyle& style = GraphicStyle());
  GraphicPoint(const GraphicPoint& other);

  bool containsPoint(const Point2D& p) const override;
  double distanceTo(const Point2D& p) const override;
  std::unique_ptr<GraphicElement> clone() const override;
  // The grips of a square of 2 * kGripHalfSize device units around the point; needs a device.
  std::vector<Point2D> getGripPoints() const override;
  void render(const GraphicStyle& style) const override;

  const Point2D& getPosition() const { return position_; }
  BitMask<unsigned> getMarker() const { return marker_; }

  // The temporary elements that draw the marker code around a device position, in ascending
  // bit order, in device coordinates as they stand (flags 0, anchor 0), each with a copy of the
  // style and no device. A device's drawPoint gives them itself and draws them.
  static std::vector<std::unique_ptr<GraphicElement>> makeMarkers(unsigned markerCode,
                                                                  const Point2D& devicePosition,
                                                                  const GraphicStyle& style);

 private:
  Point2D position_;
  BitMask<unsigned> marker_;
};

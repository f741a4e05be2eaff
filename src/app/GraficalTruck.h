#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/CurveStyle.h"

class LongTruck;

// A truck drawn into an x-y plot: one wheel outline and one load bar per axle and a stylised body
// over each axle set, placed at given axle positions in the plot's world coordinates. The curves
// are plain numbers, in world units for a plotting engine and in pixels for a caller that draws
// polylines itself; the pixel box of the drawn truck is the area a mouse can grab it by.
class GraficalTruck {
 public:
  struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const {
      return !isEmpty() && x >= left && x < right && y >= top && y < bottom;
    }
    bool operator==(const PixelRect&) const = default;
  };
  // Where the plot lies: its pixel rectangle, the height a of the drawn body in world units (a
  // wheel is a quarter of it) and the world ranges the rectangle shows.
  struct Mapping {
    double a = 0.0;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    PixelRect rect;
  };

  GraficalTruck();
  ~GraficalTruck();
  GraficalTruck(const GraficalTruck&) = delete;
  GraficalTruck& operator=(const GraficalTruck&) = delete;

  // A copy of the truck, turned around when it is not driven forward. Null forgets the truck.
  void setTruck(const LongTruck* truck, bool forward);
  void setStyle(int wheelColour, int barColour, int unmarkedColour);
  void setShortMarks(bool shortMarks) { shortMarks_ = shortMarks; }
  void setClip(bool clip) { clip_ = clip; }
  // Refused (and the drawing invalid from then on) unless a > 0, both ranges have positive
  // spans and the rectangle has positive width and height.
  void setPlotMapping(double a, double xMin, double xMax, double yMax, double yMin, const PixelRect& rect);

  // Position of the last axle behind the first one; with useMinimumSpacings false a truck of
  // several sets whose first gap is bounded is measured with every bounded gap at its maximum.
  double getLength(bool useMinimumSpacings) const;

  // Axles from the front position backwards, sets apart by the given gaps (a missing gap is the
  // set's minimum spacing); every axle marked.
  void drawAtFront(double frontPosition, const std::vector<double>& gaps);
  void drawAxles(const std::vector<double>& positions);
  // Positions and marks run from the front axle of the truck as drawn; a missing mark counts as
  // marked. Nothing happens while the drawing is invalid or without a truck.
  void build(const std::vector<double>& positions, const std::vector<int>& marks);

  void getWorldCurves(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y,
                      CurveStyleList& styles, std::string& name) const;
  void getPixelCurves(std::vector<std::vector<int>>& x, std::vector<std::vector<int>>& y,
                      CurveStyleList& styles, std::string& name) const;
  PixelRect getPixelBox() const { return pixelBox_; }
  bool isInvalid() const { return invalid_; }

  // World to pixel as the drawing converts; -1 outside the ranges when clipping.
  int toPixelX(double x) const;
  int toPixelY(double y) const;
  const Mapping& getMapping() const { return mapping_; }

 private:
  void addCurve(std::vector<double> x, std::vector<double> y, int colour, int lineStyle);
  void addWheel(double p, bool marked, double m, double l);
  void addBody(const std::vector<double>& positions, double m, double l, double leftEnd, double rightEnd);
  void addSetOutline(double left, double right, double l, bool cab, double cabAxle, double cabEdge);
  void convertToPixels();

  std::unique_ptr<LongTruck> truck_;
  Mapping mapping_;
  bool mapped_ = false;
  bool invalid_ = false;
  int wheelColour_ = 3;
  int barColour_ = 6;
  int unmarkedColour_ = 7;
  bool shortMarks_ = false;
  bool clip_ = false;
  std::vector<std::vector<double>> worldX_, worldY_;
  CurveStyleList styles_;
  std::vector<std::vector<int>> pixelX_, pixelY_;
  PixelRect pixelBox_;
  std::string name_;
};

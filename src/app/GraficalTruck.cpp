/*
 * Turns a truck and a list of axle positions into polylines for wheels, body and load bars, first
 * in world units and then in pixels. build needs a truck and an accepted plot mapping; without
 * either it returns early and the previous curves stay. Both drawAtFront and drawAxles end in
 * build, which clears the old curves, adds new ones through addCurve and converts them last. World
 * curves, pixel curves and styles share one index, so they must grow together. Positions run from
 * the front axle, at the right, back toward the left.
 */
#include "app/GraficalTruck.h"

#include <algorithm>
#include <cmath>

#include "spec/LongTruck.h"

namespace {

constexpr int kSolid = 1;
constexpr int kDotted = 3;

enum class Cab { none, front, rear };

}  // namespace

GraficalTruck::GraficalTruck() = default;

GraficalTruck::~GraficalTruck() = default;

void GraficalTruck::setTruck(const LongTruck* truck, bool forward) {
  // The truck is copied because reversing it below must not touch the caller's object.
  truck_.reset(truck != nullptr ? new LongTruck(*truck) : nullptr);
  if (truck_ && !forward) truck_->reverse();
}

void GraficalTruck::setStyle(int wheelColour, int barColour, int unmarkedColour) {
  wheelColour_ = wheelColour;
  barColour_ = barColour;
  unmarkedColour_ = unmarkedColour;
}

void GraficalTruck::setPlotMapping(double a, double xMin, double xMax, double yMax, double yMin,
                                   const PixelRect& rect) {
  // A refused mapping is final: nothing sets invalid_ back to false, so later calls return here
  // even with good values.
  if (invalid_) return;
  // A NaN height fails a > 0. The spans must be finite as well as positive, since build and the
  // pixel conversion divide by them.
  const bool usable = a > 0.0 && xMin < xMax && yMin < yMax && rect.right > rect.left &&
                      rect.bottom > rect.top && std::isfinite(a) && std::isfinite(xMax - xMin) &&
                      std::isfinite(yMax - yMin);
  if (!usable) {
    invalid_ = true;
    pixelBox_ = PixelRect();
    return;
  }
  mapping_ = Mapping{a, xMin, xMax, yMin, yMax, rect};
  mapped_ = true;
}

double GraficalTruck::getLength(bool useMinimumSpacings) const {
  if (!truck_) return 0.0;
  const std::vector<double> positions = truck_->getAxlePositions(0);
  double length = positions.empty() ? 0.0 : std::fabs(positions.back());
  const int sets = truck_->getNumAxleSets();
  // The first gap decides: if it is unbounded, later bounded gaps are not stretched either.
  // Otherwise each bounded gap adds its slack: gaps of 4 to 10 and 5 to 8 on a length of 20 give
  // 20 + 6 + 3 = 29.
  if (sets > 1 && !useMinimumSpacings && !truck_->isMaxSpacingInfinite(1)) {
    // An unbounded gap further back has no longest form; it stays at its minimum.
    for (int k = 1; k < sets; ++k)
      if (!truck_->isMaxSpacingInfinite(k)) length += truck_->getMaxSpacing(k) - truck_->getMinSpacing(k);
  }
  return length;
}

void GraficalTruck::drawAtFront(double frontPosition, const std::vector<double>& gaps) {
  if (!truck_) return;
  drawAxles(truck_->getAxlePositionsWithGaps(frontPosition, gaps));
}

void GraficalTruck::drawAxles(const std::vector<double>& positions) {
  build(positions, std::vector<int>(positions.size(), 1));
}

int GraficalTruck::toPixelX(double x) const {
  const Mapping& m = mapping_;
  if (clip_ && (x < m.xMin || x > m.xMax)) return -1;
  // Linear map, truncated to whole pixels: with a rectangle from 10 to 110 and a range of 0 to 50,
  // x = 25 gives 10 + 50 = 60.
  return m.rect.left + static_cast<int>((x - m.xMin) * (m.rect.right - m.rect.left) / (m.xMax - m.xMin));
}

int GraficalTruck::toPixelY(double y) const {
  const Mapping& m = mapping_;
  if (clip_ && (y < m.yMin || y > m.yMax)) return -1;
  // Pixel rows count downward while y counts upward, so the offset is taken off the bottom edge.
  return m.rect.bottom - static_cast<int>((y - m.yMin) * (m.rect.bottom - m.rect.top) / (m.yMax - m.yMin));
}

void GraficalTruck::addCurve(std::vector<double> x, std::vector<double> y, int colour, int lineStyle) {
  worldX_.push_back(std::move(x));
  worldY_.push_back(std::move(y));
  styles_.add(CurveStyle{"", colour, lineStyle, 1, 0});
}

void GraficalTruck::addWheel(double p, bool marked, double m, double l) {
  const double left = p - m / 2.0;
  const double right = p + m / 2.0;
  const bool cutLeft = clip_ && left < mapping_.xMin;
  const bool cutRight = clip_ && right > mapping_.xMax;
  const int colour = marked ? wheelColour_ : unmarkedColour_;
  const int style = marked ? kSolid : kDotted;
  // A wheel wider than the visible range on both sides shrinks to its vertical centre line.
  if (cutLeft && cutRight) {
    addCurve({p, p}, {l, 0.0}, colour, style);
    return;
  }
  // Each half runs from the top of the centre line to its bottom; a whole wheel is both halves.
  std::vector<double> leftX, leftY, rightX, rightY;
  // Short marks leave one corner per side, which makes a triangle standing on its tip at the axle
  // position.
  if (shortMarks_) {
    leftX = {left};
    leftY = {l};
    rightX = {right};
    rightY = {l};
  } else {
    // The three points round off one side: for p = 0 and m = l = 12 they are (-4, 10), (-6, 6) and
    // (-4, 2).
    leftX = {left + m / 6.0, left, left + m / 6.0};
    leftY = {l - l / 6.0, l / 2.0, l / 6.0};
    rightX = {right - m / 6.0, right, right - m / 6.0};
    rightY = {l / 6.0, l / 2.0, l - l / 6.0};
  }
  std::vector<double> x{p};
  std::vector<double> y{l};
  // A cut side adds no points, so the centre line itself closes the remaining half.
  if (!cutLeft) {
    x.insert(x.end(), leftX.begin(), leftX.end());
    y.insert(y.end(), leftY.begin(), leftY.end());
  }
  x.push_back(p);
  y.push_back(0.0);
  if (!cutRight) {
    x.insert(x.end(), rightX.begin(), rightX.end());
    y.insert(y.end(), rightY.begin(), rightY.end());
  }
  x.push_back(p);
  y.push_back(l);
  addCurve(std::move(x), std::move(y), colour, style);
}

// One closed outline from l to the box height a: the chassis band up to 2 l, the box above it
// and, on the set that leads as the truck is drawn, a cab 3 l high over the axle at that end
// from cabEdge on.
void GraficalTruck::addSetOutline(double left, double right, double l, bool cab, double cabAxle,
                                  double cabEdge) {
  const double a = mapping_.a;
  // The points start at the right end at 2 l, go down and along the bottom, and up the left end;
  // each branch below must finish at the right end at 2 l to close the outline.
  std::vector<double> x{right, right, left, left};
  std::vector<double> y{2 * l, l, l, 2 * l};
  if (!cab) {
    x.insert(x.end(), {left, right, right});
    y.insert(y.end(), {a, a, 2 * l});
  } else if (truck_->isForward()) {
    // With l = 1 and a = 4 the box top runs at 4 up to cabEdge, drops to 3 as far as the axle,
    // then slopes to 2 at the right end.
    x.insert(x.end(), {left, cabEdge, cabEdge, cabAxle, right});
    y.insert(y.end(), {a, a, 3 * l, 3 * l, 2 * l});
  } else {
    x.insert(x.end(), {cabAxle, cabEdge, cabEdge, right, right});
    y.insert(y.end(), {3 * l, 3 * l, a, a, 2 * l});
  }
  addCurve(std::move(x), std::move(y), wheelColour_, kSolid);
}

void GraficalTruck::addBody(const std::vector<double>& p, double m, double l, double leftEnd,
                            double rightEnd) {
  const std::size_t n = p.size();
  const double a = mapping_.a;
  const bool forward = truck_->isForward();
  const int sets = truck_->getNumAxleSets();
  // The cab stands one sixth of the way from the axle under it to the next one inwards.
  const double frontCab = n > 1 ? p[0] + (p[1] - p[0]) / 6.0 : p[0];
  // Example: a last axle at 0 with its neighbour at 12 puts this edge at 2; a front axle at 30
  // with the next at 18 puts the front one at 28.
  const double rearCab = n > 1 ? p[n - 1] + (p[n - 2] - p[n - 1]) / 6.0 : p[n - 1];
  // Separate bodies need positions that match the truck's own axle count, because the set indices
  // below are used on p. Otherwise a single outline covers the whole length.
  if (sets <= 1 || p.front() == p.back() || truck_->getNumAxles(0) != static_cast<int>(n)) {
    if (n == 1 || p.front() == p.back()) {
      // A wedge rising toward the rear.
      std::vector<double> x{rightEnd, rightEnd, leftEnd, leftEnd, forward ? leftEnd : rightEnd, rightEnd};
      addCurve(std::move(x), {2 * l, l, l, 2 * l, a, 2 * l}, wheelColour_, kSolid);
      return;
    }
    addSetOutline(leftEnd, rightEnd, l, true, forward ? p[0] : p[n - 1], forward ? frontCab : rearCab);
    return;
  }
  addCurve({leftEnd, rightEnd}, {l, l}, wheelColour_, kSolid);
  std::vector<std::size_t> first, last;
  std::size_t at = 0;
  // Collects the first and last axle index of each set: sets of 1, 2 and 2 axles give first 0, 1,
  // 3 and last 0, 2, 4.
  for (int k = 1; k <= sets; ++k) {
    first.push_back(at);
    at += static_cast<std::size_t>(std::max(1, truck_->getNumAxles(k)));
    last.push_back(std::min(at, n) - 1);
  }
  const std::size_t count = first.size();
  for (std::size_t k = 0; k < count; ++k) {
    double left, right;
    if (forward) {
      // Each body reaches forward to the set ahead and leaves a gap of m / 4 there: with m = 4 and
      // that set's last axle at 20, one outline ends at 18 and the next begins at 17.
      left = k + 1 == count ? leftEnd : p[last[k]] - m / 2.0;
      right = k == 0 ? rightEnd : p[last[k - 1]] - 3.0 * m / 4.0;
    } else {
      // Mirror image for a truck facing left: bodies reach left toward the next set, with the same
      // gap of m / 4, and the cab goes on the last set.
      right = k == 0 ? rightEnd : p[first[k]] + m / 2.0;
      left = k + 1 == count ? leftEnd : p[first[k + 1]] + 3.0 * m / 4.0;
    }
    const bool cab = forward ? k == 0 : k + 1 == count;
    addSetOutline(left, right, l, cab, forward ? p[0] : p[n - 1], forward ? frontCab : rearCab);
  }
}

void GraficalTruck::build(const std::vector<double>& positions, const std::vector<int>& marks) {
  if (invalid_ || !mapped_ || !truck_ || positions.empty()) return;
  name_ = truck_->getName();
  worldX_.clear();
  worldY_.clear();
  styles_.clear();
  const Mapping& mp = mapping_;
  const double l = mp.a / 4.0;
  // The wheel is as many pixels wide as it is high.
  const double m = (mp.rect.bottom - mp.rect.top) * l * (mp.xMax - mp.xMin) /
                   ((mp.rect.right - mp.rect.left) * (mp.yMax - mp.yMin));
  auto marked = [&marks](std::size_t i) { return i >= marks.size() || marks[i] != 0; };
  for (std::size_t i = 0; i < positions.size(); ++i) addWheel(positions[i], marked(i), m, l);

  const double front = positions.front();
  const double back = positions.back();
  // When clipping, the body ends are pulled in to the visible range; an end outside it would
  // become -1 in pixels and cut the outline short.
  const double rightEnd = clip_ && front + m / 2.0 > mp.xMax ? mp.xMax : front + m / 2.0;
  const double leftEnd = clip_ && back - m / 2.0 < mp.xMin ? mp.xMin : back - m / 2.0;
  addBody(positions, m, l, leftEnd, rightEnd);

  const std::vector<double> weights = truck_->getAxleWeights(0);
  const double heaviest = weights.empty() ? 0.0 : *std::max_element(weights.begin(), weights.end());
  for (std::size_t i = 0; i < positions.size() && i < weights.size(); ++i) {
    // Bars start at the wheel top and scale with the heaviest axle, which reaches 3 l: with l = 1,
    // weights of 10 and 20 end at 2 and 3. Without a positive weight the bars have no height.
    const double height = heaviest > 0.0 ? l + 2.0 * l * weights[i] / heaviest : l;
    addCurve({positions[i], positions[i]}, {l, height}, marked(i) ? barColour_ : unmarkedColour_,
             marked(i) ? kSolid : kDotted);
  }

  convertToPixels();
  pixelBox_ = PixelRect{toPixelX(leftEnd), toPixelY(mp.a), toPixelX(rightEnd), toPixelY(0.0)};
}

void GraficalTruck::convertToPixels() {
  pixelX_.assign(worldX_.size(), {});
  pixelY_.assign(worldY_.size(), {});
  for (std::size_t c = 0; c < worldX_.size(); ++c) {
    for (std::size_t i = 0; i < worldX_[c].size() && i < worldY_[c].size(); ++i) {
      const int px = toPixelX(worldX_[c][i]);
      const int py = toPixelY(worldY_[c][i]);
      // A curve stops at its first point outside the plot and later points are dropped, even if
      // they lie inside. The curve keeps its slot, possibly empty, so its index still matches the
      // style list.
      if (px < 0 || py < 0) break;
      pixelX_[c].push_back(px);
      pixelY_[c].push_back(py);
    }
  }
}

void GraficalTruck::getWorldCurves(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y,
                                   CurveStyleList& styles, std::string& name) const {
  x = worldX_;
  y = worldY_;
  styles = styles_;
  name = name_;
}

void GraficalTruck::getPixelCurves(std::vector<std::vector<int>>& x, std::vector<std::vector<int>>& y,
                                   CurveStyleList& styles, std::string& name) const {
  x = pixelX_;
  y = pixelY_;
  styles = styles_;
  name = name_;
}

#include "graphs/ModelDrawingLabels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace model_labels {

namespace {

// Advance widths of the printable ASCII characters in thousandths of the em, from the space on, in
// the sans-serif face the drawing's texts take (metric-compatible with the Windows face).
constexpr int kAdvances[95] = {
    278, 278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556,                                // 0 to 9
    278, 278, 584, 584, 584, 556, 1015,                                               // : to @
    667, 667, 722, 722, 667, 611, 778,  722, 278, 500, 667, 556, 833,                 // A to M
    722, 778, 667, 778, 722, 667, 611,  722, 667, 944, 667, 667, 611,                 // N to Z
    278, 278, 278, 469, 556, 333,                                                     // [ to `
    556, 556, 500, 556, 556, 278, 556,  556, 222, 222, 500, 222, 833,                 // a to m
    556, 556, 556, 556, 333, 500, 278,  556, 500, 722, 500, 500, 500,                 // n to z
    334, 260, 334, 584,                                                               // { to ~
};
// Any other character: as wide as the widest capitals.
constexpr int kOtherAdvance = 1000;
// The face's line height (ascent and descent) in ems.
constexpr double kLineHeight = 1.15;

// Pixels of a text's box beyond the hand-placed reference point, for an alignment.
double leftOf(double x, double width, int alignment) {
  return x - width * (alignment == 2 ? 1.0 : alignment == 1 ? 0.5 : 0.0);
}

// The highest (or lowest) point the lines reach over [left, right]; none where no line passes.
std::optional<double> extremeOver(const std::vector<Line>& lines, double left, double right, bool highest) {
  std::optional<double> extreme;
  const auto take = [&](double y) {
    if (!extreme || (highest ? y > *extreme : y < *extreme)) extreme = y;
  };
  for (const Line& line : lines) {
    const Point2D& a = line.start;
    const Point2D& b = line.end;
    if (std::max(a.getX(), b.getX()) < left || std::min(a.getX(), b.getX()) > right) continue;
    const double run = b.getX() - a.getX();
    if (run == 0.0) {
      take(a.getY());
      take(b.getY());
      continue;
    }
    // The part of the line over the range: its ends at the range's edges or its own.
    const double t0 = std::clamp((left - a.getX()) / run, 0.0, 1.0);
    const double t1 = std::clamp((right - a.getX()) / run, 0.0, 1.0);
    for (const double t : {t0, t1}) take(a.getY() + t * (b.getY() - a.getY()));
  }
  return extreme;
}

double distanceToBox(const Point2D& p, const Box& box) {
  const double dx = std::max({box.left - p.getX(), 0.0, p.getX() - box.right});
  const double dy = std::max({box.bottom - p.getY(), 0.0, p.getY() - box.top});
  return std::hypot(dx, dy);
}

struct Extent {
  double left = std::numeric_limits<double>::infinity();
  double bottom = left;
  double right = -left;
  double top = -left;
  void add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  bool empty() const { return !(left <= right); }
  // The scale that fits the extent into the reference picture; none for a point.
  std::optional<double> fittingScale() const {
    if (empty()) return std::nullopt;
    double scale = std::numeric_limits<double>::infinity();
    if (right > left) scale = std::min(scale, kReferenceWidth / (right - left));
    if (top > bottom) scale = std::min(scale, kReferenceHeight / (top - bottom));
    return std::isfinite(scale) ? std::optional<double>(scale) : std::nullopt;
  }
};

}  // namespace

std::pair<double, double> textSize(const std::string& text, int pointSize) {
  // Rounded as the device rounds a point size to whole pixels at 96 pixels to the inch.
  const double em = std::floor((pointSize * 96.0 + 36.0) / 72.0);
  double thousandths = 0.0;
  int characters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A character of several bytes counts once, by its first.
    if ((byte & 0xC0) == 0x80) continue;
    ++characters;
    thousandths += byte >= 32 && byte < 127 ? kAdvances[byte - 32] : kOtherAdvance;
  }
  // Each glyph may be rounded up to a whole pixel.
  const double width = thousandths * em / 1000.0 + 0.5 * characters + 1.0;
  const double height = std::ceil(kLineHeight * em) + 1.0;
  return {width, height};
}

Box boxAt(const FixedText& text, double scale) {
  const double w = text.width / scale;
  const double h = text.height / scale;
  const double left = leftOf(text.at.getX(), w, text.horizontal);
  // Vertical alignment 0 hangs the text from its point, 1 centres it, 2 stands it on it.
  const double top = text.at.getY() + h * (text.vertical == 2 ? 1.0 : text.vertical == 1 ? 0.5 : 0.0);
  return Box{left, top - h, left + w, top};
}

bool lineMeets(const Line& line, const Box& box) {
  // Clipped to the box's columns, the line's part must stay wholly above or below it.
  const std::optional<double> high = extremeOver({line}, box.left, box.right, true);
  if (!high) return false;
  const double low = *extremeOver({line}, box.left, box.right, false);
  return *high >= box.bottom && low <= box.top;
}

std::vector<Placement> placeLabelsAtScale(const std::vector<Line>& lines, const std::vector<Label>& labels,
                                          const std::vector<FixedText>& fixed, double scale) {
  const double margin = kMargin / scale;
  std::vector<Box> taken;
  taken.reserve(fixed.size() + labels.size());
  for (const FixedText& text : fixed) taken.push_back(boxAt(text, scale));
  std::vector<Placement> placements;
  placements.reserve(labels.size());
  for (const Label& label : labels) {
    const double w = label.width / scale;
    const double h = label.height / scale;
    std::optional<Placement> best;
    double bestCost = std::numeric_limits<double>::infinity();
    const Side other = label.side == Side::above ? Side::below : Side::above;
    for (const Side side : {label.side, other}) {
      const bool above = side == Side::above;
      int order[3] = {label.alignment, 0, 0};
      for (int a = 0, k = 1; a < 3; ++a)
        if (a != label.alignment && k < 3) order[k++] = a;
      for (const int alignment : order) {
        const double left = leftOf(label.home.getX(), w, alignment);
        const std::optional<double> extreme = extremeOver(lines, left - margin, left + w + margin, above);
        double y = extreme ? (above ? *extreme + margin : *extreme - margin) : label.home.getY();
        Box box;
        // Past every name in the way, in the direction the name goes: each step leaves one box
        // behind for good (marked, so that rounding cannot bring it back), so the search ends.
        std::vector<bool> passed(taken.size(), false);
        for (bool moved = true; moved;) {
          moved = false;
          box = above ? Box{left, y, left + w, y + h} : Box{left, y - h, left + w, y};
          for (std::size_t k = 0; k < taken.size(); ++k)
            if (!passed[k] && box.grown(margin).meets(taken[k])) {
              y = above ? std::max(y, taken[k].top + margin) : std::min(y, taken[k].bottom - margin);
              passed[k] = true;
              moved = true;
              break;
            }
        }
        // The nearest place wins; the object's own side and alignment where others are as near. A
        // name nearer to another member than to its own would be read as that member's.
        const double own = distanceToBox(label.home, box);
        double cost = own + (side != label.side ? 12.0 / scale : 0.0) +
                      (alignment != label.alignment ? 1.0 / scale : 0.0);
        for (const Label& another : labels) {
          if (&another == &label) continue;
          const double theirs = distanceToBox(another.home, box);
          if (theirs < own) cost = std::max(cost, own + (own - theirs) + 20.0 / scale);
        }
        if (cost < bestCost) {
          bestCost = cost;
          best = Placement{Point2D(label.home.getX(), y), alignment, above ? 2 : 0, box};
        }
      }
    }
    taken.push_back(best->box);
    placements.push_back(*best);
  }
  return placements;
}

std::vector<Placement> placeLabels(const std::vector<Line>& lines, const std::vector<Label>& labels,
                                   const std::vector<FixedText>& fixed, double* scaleUsed) {
  Extent drawn;
  for (const Line& line : lines) {
    drawn.add(line.start.getX(), line.start.getY());
    drawn.add(line.end.getX(), line.end.getY());
  }
  std::optional<double> scale = drawn.fittingScale();
  if (!scale) {
    for (const Label& label : labels) drawn.add(label.home.getX(), label.home.getY());
    scale = drawn.fittingScale();
  }
  // Nothing to measure the names against: one pixel to the unit serves as well as any.
  if (!scale) scale = 1.0;
  std::vector<Placement> placements = placeLabelsAtScale(lines, labels, fixed, *scale);
  // The view fits the lines with the names around them: a few rounds bring the scale down to
  // the one at which that whole fits the reference picture.
  for (int round = 0; round < 6; ++round) {
    Extent whole = drawn;
    for (const Placement& placement : placements) {
      whole.add(placement.box.left, placement.box.bottom);
      whole.add(placement.box.right, placement.box.top);
    }
    for (const FixedText& text : fixed) {
      const Box box = boxAt(text, *scale);
      whole.add(box.left, box.bottom);
      whole.add(box.right, box.top);
    }
    const std::optional<double> fitting = whole.fittingScale();
    if (!fitting || *fitting >= *scale * 0.999) break;
    scale = fitting;
    placements = placeLabelsAtScale(lines, labels, fixed, *scale);
  }
  if (scaleUsed != nullptr) *scaleUsed = *scale;
  return placements;
}

}  // namespace model_labels

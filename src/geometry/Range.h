#pragma once

// A pair of optional limits over points, ordered by the squared distance from the origin. A
// limit whose flag is clear is ignored by every operation. The boxes derived from it replace
// this order by a coordinate-wise one.
template <typename P>
class Range {
 public:
  Range() = default;
  // Both limits set; exchanged when a lies farther from the origin than b.
  Range(const P& a, const P& b) : min_(a), max_(b), hasMin_(true), hasMax_(true) {
    if (magnitude(min_) > magnitude(max_)) {
      const P swap = min_;
      min_ = max_;
      max_ = swap;
    }
  }
  Range(const Range& other) = default;
  Range& operator=(const Range& other) = default;
  virtual ~Range() = default;

  virtual bool contains(const P& p) const {
    const double m = magnitude(p);
    if (hasMin_ && magnitude(min_) > m) {
      return false;
    }
    if (hasMax_ && magnitude(max_) < m) {
      return false;
    }
    return true;
  }

  // Widens by the other range's limits, through the point operation of this object.
  virtual void extend(const Range& other) {
    if (other.hasMin_) {
      extend(other.min_);
    }
    if (other.hasMax_) {
      extend(other.max_);
    }
  }

  virtual void extend(const P& p) {
    const double m = magnitude(p);
    if (!hasMin_) {
      min_ = p;
      hasMin_ = true;
    } else if (magnitude(min_) > m) {
      min_ = p;
    }
    if (!hasMax_) {
      max_ = p;
      hasMax_ = true;
    } else if (magnitude(max_) < m) {
      max_ = p;
    }
  }

  // Moves p onto a limit when it lies beyond it.
  virtual void clamp(P& p) const {
    if (hasMin_ && magnitude(min_) > magnitude(p)) {
      p = min_;
    }
    if (hasMax_ && magnitude(max_) < magnitude(p)) {
      p = max_;
    }
  }

  // Meaningful only while the matching flag is set.
  P getMin() const { return min_; }
  P getMax() const { return max_; }
  bool hasMin() const { return hasMin_; }
  bool hasMax() const { return hasMax_; }

 protected:
  static double magnitude(const P& p) { return p.squaredDistanceTo(P()); }

  P min_{};
  P max_{};
  bool hasMin_ = false;
  bool hasMax_ = false;
};

#pragma once

// A word of flags whose meaning belongs to its user: the flags and the notification mask of a
// graphic element, the marker code of a point element, the flags of a text style.
template <typename T>
class BitMask {
 public:
  BitMask(T bits = T{}) : bits_(bits) {}  // NOLINT: implicit on purpose, a mask is its bits
  BitMask(const BitMask&) = default;
  BitMask& operator=(const BitMask&) = default;
  virtual ~BitMask() = default;

  T getBits() const { return bits_; }
  void setBits(T bits) { bits_ = bits; }

  // True when every bit of `bits` is set.
  bool has(T bits) const { return (bits_ & bits) == bits; }
  void toggle(T bits) { bits_ ^= bits; }

  bool operator==(const BitMask& other) const { return bits_ == other.bits_; }

 private:
  T bits_;
};

#pragma once

#include <string>

#include "graphics/BitMask.h"

// The font of a text: typeface code (0 "Roman", 1 "Courier New", 2 "Times New Roman",
// 3 "Lucida Sans Unicode", any other "Arial"), point size, weight (4 and above is bold), flags
// (1 italic, 2 strike-out, 4 underline) and the text direction in radians.
class TextStyle {
 public:
  enum Flag : unsigned { italic = 1, strikeOut = 2, underline = 4 };

  TextStyle(int typeface, int pointSize, int weight, const BitMask<unsigned>& flags)
      : typeface_(typeface), pointSize_(pointSize), weight_(weight), flags_(flags) {}
  TextStyle(const TextStyle&) = default;
  TextStyle& operator=(const TextStyle&) = default;
  ~TextStyle() = default;

  int getTypeface() const { return typeface_; }
  int getPointSize() const { return pointSize_; }
  int getWeight() const { return weight_; }
  const BitMask<unsigned>& getFlags() const { return flags_; }
  double getAngle() const { return angle_; }

  void setTypeface(int typeface) { typeface_ = typeface; }
  void setPointSize(int pointSize) { pointSize_ = pointSize; }
  void setWeight(int weight) { weight_ = weight; }
  void setFlags(const BitMask<unsigned>& flags) { flags_ = flags; }
  void setAngle(double radians) { angle_ = radians; }

  bool isBold() const { return weight_ >= 4; }
  bool isItalic() const { return (flags_.getBits() & italic) != 0; }
  bool isStrikeOut() const { return (flags_.getBits() & strikeOut) != 0; }
  bool isUnderline() const { return (flags_.getBits() & underline) != 0; }

  // The face name of a typeface code.
  static std::string faceName(int typeface);

  // Every field, the angle exactly: two styles are the same font only when all five agree.
  bool operator==(const TextStyle& other) const {
    return typeface_ == other.typeface_ && pointSize_ == other.pointSize_ && weight_ == other.weight_ &&
           flags_ == other.flags_ && angle_ == other.angle_;
  }

 private:
  int typeface_;
  int pointSize_;
  int weight_;
  BitMask<unsigned> flags_;
  double angle_ = 0.0;
};

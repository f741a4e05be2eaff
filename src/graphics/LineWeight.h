#pragma once

#include <string>

// A pen width in device units (pixels on the screen) with its name. The width is passed through
// to the device unchecked.
class LineWeight {
 public:
  LineWeight(int index, const std::string& name) : index_(index), name_(name) {}
  LineWeight(const LineWeight&) = default;
  LineWeight& operator=(const LineWeight&) = default;
  virtual ~LineWeight() = default;

  // Name and index both count, which keeps "use layer type" apart from "thin line".
  bool operator==(const LineWeight& other) const { return name_ == other.name_ && index_ == other.index_; }

  int getIndex() const { return index_; }
  const std::string& getName() const { return name_; }

  static const LineWeight thin;
  static const LineWeight thinMedium;
  static const LineWeight medium;
  static const LineWeight mediumHeavy;
  static const LineWeight heavy;
  static const LineWeight veryHeavy;
  static const LineWeight useLayer;

 private:
  int index_;
  std::string name_;
};

#pragma once

#include <string>

// A pen style by name and platform code: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
// The code is passed through to the device unchecked.
class LineType {
 public:
  LineType(int index, const std::string& name) : index_(index), name_(name) {}
  LineType(const LineType&) = default;
  LineType& operator=(const LineType&) = default;
  virtual ~LineType() = default;

  // Name and index both count, which keeps "use layer type" apart from "solid line".
  bool operator==(const LineType& other) const { return name_ == other.name_ && index_ == other.index_; }

  int getIndex() const { return index_; }
  const std::string& getName() const { return name_; }

  static const LineType solid;
  static const LineType dash;
  static const LineType dot;
  static const LineType dashDot;
  static const LineType dashDotDot;
  static const LineType useLayer;

 private:
  int index_;
  std::string name_;
};

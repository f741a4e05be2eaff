#pragma once

#include <array>
#include <string>

#include "core/AppObject.h"

// One load placed on bridge members: a concentrated or distributed force or moment, or a
// prescribed displacement or rotation (a settlement), along or about one axis of the member's
// local system or of the global system (Y up), or with all six components at once.
//
// Values are internal: magnitudes of the quantity the vector and the load type give ("force",
// "moment", "minor_length", "angle", "linear_force", "linear_moment"), distances "major_length"
// or plain ratios of the member length when the distances are ratios.
//
// The two six-component arrays are stored crosswise: the end components under "MagBegArray" and
// the begin components under "MagEndArray". Every document ever written relies on that pairing,
// so it never changes; the accessors hide it behind the end selector.
class BasicLoad : public AppObject {
 public:
  // Load type.
  enum { POINT = 0, DISTRIBUTED = 1 };
  // Load vector.
  enum { FORCE = 0, MOMENT = 1, DISPLACEMENT = 2, ROTATION = 3 };
  // Direction: an axis of the load system.
  enum { X = 0, Y = 1, Z = 2 };
  // Load system.
  enum { LOCAL = 0, GLOBAL = 1 };
  // End selector: END picks the end values, any other value the begin values (a point load's).
  enum { BEGIN = 0, END = 1, NONE = 2 };

  // Translations X, Y, Z then rotations about X, Y, Z (forces, then moments).
  using Components = std::array<double, 6>;

  BasicLoad() = default;
  BasicLoad(const BasicLoad&) = default;
  BasicLoad& operator=(const BasicLoad&) = default;
  ~BasicLoad() override = default;

  std::string getClassName() const override { return "BasicLoad"; }
  BasicLoad* clone() const override { return new BasicLoad(*this); }
  // A stored enumeration name outside its table raises PersistenceException "Enum mapping
  // failure", and so does saving a value outside it.
  void persist(Persistence& persistence) override;

  void setLoadType(int type) { loadType_ = type; }
  int getLoadType() const { return loadType_; }
  void setLoadVector(int vector) { loadVector_ = vector; }
  int getLoadVector() const { return loadVector_; }
  void setLoadDirection(int direction) { loadDirection_ = direction; }
  int getLoadDirection() const { return loadDirection_; }
  void setLoadSystem(int system) { loadSystem_ = system; }
  int getLoadSystem() const { return loadSystem_; }
  // A load case built for a code takes only the loads carrying it; "initialDL" marks the dead
  // load acting when the tendons are stressed.
  void setSpecialCode(const std::string& code) { specialCode_ = code; }
  std::string getSpecialCode() const { return specialCode_; }
  void setSingleDOF(bool single) { singleDOF_ = single; }
  bool getSingleDOF() const { return singleDOF_; }

  void setMagnitude(int end, double value) { (end == END ? magnitudeEnd_ : magnitudeBeg_) = value; }
  double getMagnitude(int end) const { return end == END ? magnitudeEnd_ : magnitudeBeg_; }
  void setMagnitudes(int end, const Components& values) { components(end) = values; }
  void getMagnitudes(int end, Components& values) const { values = components(end); }
  // The same for callers holding plain arrays of six values.
  void setMagnitudes(int end, const double (&values)[6]);
  void getMagnitudes(int end, double (&values)[6]) const;
  void setDistance(int end, double value) { (end == END ? distanceEnd_ : distanceBeg_) = value; }
  double getDistance(int end) const { return end == END ? distanceEnd_ : distanceBeg_; }
  void setDistIsRatio(bool ratio) { distIsRatio_ = ratio; }
  bool getDistIsRatio() const { return distIsRatio_; }

 private:
  Components& components(int end) { return end == END ? endComponents_ : beginComponents_; }
  const Components& components(int end) const { return end == END ? endComponents_ : beginComponents_; }

  int loadType_ = POINT;
  int loadVector_ = FORCE;
  int loadDirection_ = X;
  int loadSystem_ = LOCAL;
  std::string specialCode_;
  bool singleDOF_ = true;
  double magnitudeBeg_ = 0.0;
  double magnitudeEnd_ = 0.0;
  Components endComponents_{};    // stored as "MagBegArray"
  Components beginComponents_{};  // stored as "MagEndArray"
  double distanceBeg_ = 0.0;
  double distanceEnd_ = 0.0;
  bool distIsRatio_ = false;
};

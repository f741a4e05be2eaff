#pragma once

#include <string>

#include "core/PersistentObject.h"

class Persistence;

// A station along an alignment: a length in internal units and the form the user wrote it in,
// plain (1234.5) or plus form (12 + 34.5: whole hundreds of the user's length unit and the
// remainder). A failed parse leaves the station at 0 with the message for the user.
class ArchiStation : public PersistentObject {
 public:
  ArchiStation() = default;
  ArchiStation(const ArchiStation&) = default;
  ArchiStation& operator=(const ArchiStation&) = default;
  ~ArchiStation() override = default;

  // "1234.5", "1234.5 ft", "12 + 34.5", "12+34.5 m"; a number without unit is in the user's
  // length unit.
  void setText(const std::string& text);
  void setStation(double value, bool plusSign);
  // In the user's current length unit, with a blank and its symbol when withUnit is set.
  std::string getText(bool withUnit) const;

  double getStationValue() const { return stationValue_; }
  bool getPlusSign() const { return plusSign_; }
  bool isValid() const { return errorString_.empty(); }
  std::string getErrorString() const { return errorString_; }

  void persist(Persistence& persistence) override;

  static const char* const kFormMessage;
  static const char* const kPositiveMessage;

 private:
  double stationValue_ = 0.0;
  bool plusSign_ = false;
  std::string errorString_;
};

#pragma once

#include <string>

#include "core/PersistentObject.h"

class Persistence;

// A surveyor's quadrant bearing as the user typed it ("N 45 30 00 E"), with its azimuth in
// degrees clockwise from north (N 0 E is 0, due east 90, S 0 E 180, N 90 W 270). A failed
// parse keeps the user's text, sets the azimuth to 0 and holds the message.
class ArchiBearing : public PersistentObject {
 public:
  ArchiBearing() = default;
  ArchiBearing(const ArchiBearing&) = default;
  ArchiBearing& operator=(const ArchiBearing&) = default;
  ~ArchiBearing() override = default;

  // "N dd E", "N dd mm E" or "N dd mm ss.s E"; degrees and minutes are integers.
  void setBearing(const std::string& text);

  std::string getBearing() const { return bearing_; }
  double getAzimuth() const { return azimuth_; }
  bool isValid() const { return errorString_.empty(); }
  std::string getErrorString() const { return errorString_; }

  void persist(Persistence& persistence) override;
  // The text of an azimuth in degrees, at least 0 and less than 360: "N 45 00 00 E", seconds with
  // the decimals it takes to read back as the azimuth.
  static std::string bearingTextOf(double azimuth);

  static const char* const kFormMessage;

 private:
  std::string bearing_ = "N 90 00 00 E";
  double azimuth_ = 90.0;
  std::string errorString_;
};

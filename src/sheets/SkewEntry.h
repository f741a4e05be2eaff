#pragma once

#include <string>
#include <vector>

#include "ui/DialogTemplate.h"

class ArchiBearing;
class BaseDlp;
class PageExchange;

// The skew of a substructure line as the user enters it: either an angle from the alignment
// normal or a quadrant bearing. The bent's geometry page and the support's page carry the same
// controls and must answer with the same checks and messages, so both hold one of these.
class SkewEntry {
 public:
  enum : int {
    IDC_SKEW_ANGLE_RADIO = 1204,
    IDC_BEARING_RADIO = 1205,
    IDC_SKEW_ANGLE = 1208,
    IDC_BEARING = 1227,
  };

  // Binds the angle field's unit list on the page; the radio clicks belong to the page.
  explicit SkewEntry(BaseDlp& page);

  // The "Skew" group box with its four controls, its top-left corner at (x, y) in dialog units.
  static std::vector<ControlTemplate> controls(int x, int y);

  // The choice, then the angle (checked in degrees), then the bearing: both are checked whichever
  // radio is chosen, so a hidden bad value cannot reach the model.
  void exchange(PageExchange& exchange);
  void show();
  void updateControls();
  void disableControls();

  // The two texts as they stand in the controls.
  std::string typedAngle() const;
  std::string typedBearing() const;

  int getSkewType(std::string& error) const;
  // The internal angle as typed, also when it is out of range.
  double getSkewAngle(std::string& error) const;
  void getSkewBearing(ArchiBearing& bearing, std::string& error) const;

  // 0 for SKEW, 1 for BEARING, -1 otherwise; and back, anything but 1 being SKEW.
  static int toSkewRadioIndex(int skewType);
  static int toSkewType(int index);

  int skewChoiceIndex = 0;
  std::string skewAngleText;
  std::string skewBearingText = "N 90 00 00 E";

 private:
  BaseDlp& page_;
};

// Reads an angle text and checks it lies within -90 and 90 degrees whatever the user's angle
// unit: the converter's text when it does not read, `rangeMessage` when out of range.
bool readAngleWithin90(const std::string& text, const std::string& rangeMessage, double& value,
                       std::string& error);

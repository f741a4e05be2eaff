#pragma once

#include <map>
#include <string>
#include <vector>

class AppManager;

// What the model view draws and from where: ten switches of the bridge model and its
// reinforcement, four of the finite-element model, and the view angles in degrees. The view hands
// every value in and reads every value back; nothing is written to the model.
class ModelSettingsEditor {
 public:
  enum : int {
    IDC_MEMBERS = 1172,
    IDC_MEMBER_LABELS = 1233,
    IDC_OUTLINES = 1261,
    IDC_INTERIORS = 1262,
    IDC_CABLES = 1368,
    IDC_CABLE_LABELS = 1369,
    IDC_FLEXURE = 1370,
    IDC_FLEXURE_LABELS = 1372,
    IDC_SHEAR = 1371,
    IDC_SHEAR_LABELS = 1373,
    IDC_NODES = 1234,
    IDC_NODE_LABELS = 1236,
    IDC_ELEMENTS = 1238,
    IDC_ELEMENT_LABELS = 1240,
  };

  // What the model holds and how far the analysis went are taken here, once.
  explicit ModelSettingsEditor(const AppManager& manager);

  void setDisplayFlag(int id, bool value);
  bool getDisplayFlag(int id) const;
  void setFEDisplayFlag(int id, bool value);
  bool getFEDisplayFlag(int id) const;
  void setHorizontalAngle(double degrees) { horizontalAngle = degrees; }
  double getHorizontalAngle() const { return horizontalAngle; }
  void setVerticalAngle(double degrees) { verticalAngle = degrees; }
  double getVerticalAngle() const { return verticalAngle; }
  void setAngleStep(double degrees) { angleStep = degrees; }
  double getAngleStep() const { return angleStep; }

  // The ten model switches and the four finite-element ones, in the exchange's order.
  static const std::vector<int>& switchIds();
  static bool isFESwitch(int id);
  // Whether a switch may be changed, given the check states shown.
  bool isEnabled(int id, const std::map<int, int>& checks) const;

  // "OK" or the message.
  static std::string checkAngle(double degrees);
  static std::string checkAngleStep(double degrees);

  // The check state of every switch, 0 or 1.
  std::map<int, int> switches;
  double horizontalAngle = 0.0;
  double verticalAngle = 0.0;
  double angleStep = 0.0;

 private:
  int state(int id) const;

  bool feReached_ = false;
  bool hasCables_ = false;
  bool hasFlexure_ = false;
  bool hasShear_ = false;
};

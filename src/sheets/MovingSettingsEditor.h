#pragma once

#include <string>
#include <vector>

class AppManager;
class BridgePoint;
class LongTruck;

// What the moving-truck view drives and plots: result point, truck and its source, orientation,
// response component, start location and step, contributions and the extreme sought. It edits the
// values the view hands in and hands them back; it writes nothing to the model.
class MovingSettingsEditor {
 public:
  static constexpr const char* kNoPoints = "No bridge points - analysis not complete";

  // The point and truck lists are taken here, once.
  explicit MovingSettingsEditor(const AppManager& manager);

  void setResultPoint(const BridgePoint* point);
  BridgePoint* getResultPoint() const;
  void setTruck(const LongTruck* truck);
  LongTruck* getTruck() const;
  void setTruckLocation(double length);
  double getTruckLocation() const;
  void setTruckStep(double length);
  double getTruckStep() const;
  void setDirection(char direction);
  char getDirection() const { return direction == 1 ? 'R' : 'F'; }
  void setDOF(int index) { dofIndex = index; }
  int getDOF() const { return dofIndex; }
  void setContribution(char contribution);
  char getContribution() const;
  void setEffect(char effect);
  char getEffect() const { return effect == 1 ? 'N' : 'X'; }

  // "Spec - LRFD" or "Spec - LFD", by the specification's type.
  std::string specificationCaption() const;
  // The result point list's entries: every point described with its member's name, or the one
  // notice while the analysis has not reached its unfactored results.
  std::vector<std::string> pointEntries() const;
  // The trucks of the source; the truck index moves to 0 when it lies outside them.
  std::vector<std::string> truckEntries();
  bool userTrucksAvailable() const { return !userTrucks.empty(); }
  bool effectEnabled() const { return contribution == 2; }
  // A click on a contribution: "Positive" seeks the maximum, "Negative" the minimum, "All" keeps
  // the effect.
  void chooseContribution(int index);

  // "OK", the converter's text, or "Truck step must be positive".
  static std::string checkLocation(const std::string& text);
  static std::string checkStep(const std::string& text);

  int resultPointIndex = 0;
  int truckSource = 0;
  int truckIndex = 0;
  int direction = 0;
  int dofIndex = 0;
  int contribution = 0;
  int effect = 0;
  std::string locationText;
  std::string stepText;
  std::vector<BridgePoint*> points;
  std::vector<LongTruck*> specTrucks;
  std::vector<LongTruck*> userTrucks;

 private:
  const std::vector<LongTruck*>& sourceTrucks() const { return truckSource == 1 ? userTrucks : specTrucks; }

  // The location and step as handed in, with the texts they were shown with: a field left alone
  // gives back the value, not its rounded text (169.262 ft shown as 169.26 ft stays 169.262).
  struct Shown {
    std::string text;
    double value = 0.0;
  };
  Shown shownLocation_;
  Shown shownStep_;
  int specType_ = 0;
  bool pointsReady_ = false;
};

#pragma once

#include <string>
#include <utility>

class BridgePoint;
class FramePrestressLoss;

// One judged trial of one designed frame: the values tried and the stress check that decided
// it (the worst failing one, else the closest passing one; none when no check applied).
class PSdesignInfo {
 public:
  PSdesignInfo() = default;
  PSdesignInfo(const FramePrestressLoss* frameLoss, double pjack, double fc, double fci,
               std::string designType)
      : frameLoss_(frameLoss), pjack_(pjack), fc_(fc), fci_(fci), designType_(std::move(designType)) {}
  virtual ~PSdesignInfo() = default;

  // The deciding check: "pass" or "fail", where it was made and how far its value lay from its
  // limit.
  void setControl(const std::string& status, const BridgePoint* location, double difference,
                  const std::string& stressCheck, const std::string& loadCase) {
    status_ = status;
    location_ = location;
    difference_ = difference;
    stressCheck_ = stressCheck;
    loadCase_ = loadCase;
  }

  const FramePrestressLoss* getFrameLoss() const { return frameLoss_; }
  double getPjack() const { return pjack_; }
  double getFc() const { return fc_; }
  double getFci() const { return fci_; }
  // "pjack", "fpc" or "fci".
  std::string getDesignType() const { return designType_; }
  // "pass", "fail", or empty when no check applied.
  std::string getStatus() const { return status_; }
  // Null when no check applied.
  const BridgePoint* getLocation() const { return location_; }
  double getStressDifference() const { return difference_; }
  std::string getStressCheck() const { return stressCheck_; }
  std::string getLoadCase() const { return loadCase_; }

 private:
  const FramePrestressLoss* frameLoss_ = nullptr;  // not owned
  double pjack_ = 0.0;
  double fc_ = 0.0;
  double fci_ = 0.0;
  std::string designType_;
  std::string status_;
  const BridgePoint* location_ = nullptr;  // not owned
  double difference_ = 0.0;
  std::string stressCheck_;
  std::string loadCase_;
};

#pragma once

#include <vector>

#include "checks/FatigueCheck.h"
#include "checks/FlexureSection.h"
#include "checks/SectionLayer.h"
#include "formulas/ServiceCheck.h"
#include "formulas/StrengthCheck.h"

class BridgePoint;

// The flexural strength of one face as the last computation found it.
struct FlexureCapacity {
  // '?' not computed, 'R' rectangular, 'T' flanged behaviour.
  char blockShape = '?';
  // '?' not judged, 'P' reinforcement within the limits, 'F' limits exceeded, 'X' not judged
  // (LRFD with prestressing steel).
  char limitCode = '?';
  // Formula method: the compression bars count in the strength; strain compatibility: some bar
  // is in compression.
  bool compressionSteelUsed = false;
  double c = 0.0;
  double a = 0.0;
  double beta1 = 0.0;
  double fr = 0.0;
  double Mn = 0.0;
  double Mmax = 0.0;
  double Mcr = 0.0;
  double Mdnc = 0.0;
  double fcpe = 0.0;
  double k = 0.0;
  double de = 0.0;
  double dt = 0.0;
  double epsT = 0.0;
  double tendonStrain = 0.0;
  double fps = 0.0;
  double fsuStar = 0.0;
  double gammaStar = 0.0;
  double rho = 0.0;
  double rhoCompression = 0.0;
  double rhoPrestress = 0.0;
  double rhoBalanced = 0.0;
  double flangeSteelArea = 0.0;
  double webSteelArea = 0.0;
  double reinforcementIndex = 0.0;
  std::vector<SectionLayer> layers;

  void reset() { *this = FlexureCapacity(); }
};

// The flexure results of one face of a check point: its section, strength and checks.
// Face 1 compression at the top (positive moment), -1 compression at the bottom; 2 and -2 for
// the weak axis; 0 after clear.
class FlexureFaceResults {
 public:
  FlexureFaceResults() = default;
  explicit FlexureFaceResults(int face) : face_(face) {}

  void clear();
  void clearChecks();

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }
  void setFace(int face) { face_ = face; }
  int getFace() const { return face_; }
  // 0 LRFD, 1 LFD.
  void setFormulaFamily(int family) { formulaFamily_ = family; }
  int getFormulaFamily() const { return formulaFamily_; }
  FlexureSection& getSection() { return section_; }
  const FlexureSection& getSection() const { return section_; }
  void setSection(const FlexureSection& section) { section_ = section; }
  FlexureCapacity& getCapacity() { return capacity_; }
  const FlexureCapacity& getCapacity() const { return capacity_; }
  std::vector<StrengthCheck>& getStrengthChecks() { return strengthChecks_; }
  const std::vector<StrengthCheck>& getStrengthChecks() const { return strengthChecks_; }
  std::vector<StrengthCheck>& getMoreStrengthChecks() { return moreStrengthChecks_; }
  const std::vector<StrengthCheck>& getMoreStrengthChecks() const { return moreStrengthChecks_; }
  std::vector<ServiceCheck>& getServiceChecks() { return serviceChecks_; }
  const std::vector<ServiceCheck>& getServiceChecks() const { return serviceChecks_; }
  std::vector<FatigueCheck>& getFatigueChecks() { return fatigueChecks_; }
  const std::vector<FatigueCheck>& getFatigueChecks() const { return fatigueChecks_; }
  void setExtremeEvent(bool extremeEvent) { extremeEvent_ = extremeEvent; }
  bool isExtremeEvent() const { return extremeEvent_; }

 private:
  BridgePoint* point_ = nullptr;  // not owned
  int face_ = 0;
  int formulaFamily_ = 0;
  FlexureSection section_;
  FlexureCapacity capacity_;
  std::vector<StrengthCheck> strengthChecks_;
  std::vector<StrengthCheck> moreStrengthChecks_;
  std::vector<ServiceCheck> serviceChecks_;
  std::vector<FatigueCheck> fatigueChecks_;
  bool extremeEvent_ = false;
};

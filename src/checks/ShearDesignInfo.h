#pragma once

#include <string>
#include <vector>

class BridgePoint;

// The section data the shear and torsion checks of one span point need (web width, stirrups,
// torsion perimeters and areas), and the stirrup design of a point without stirrups: the check
// driver checks with the current stirrup area and web width, reports the governing capacity
// ratio through update, and checks again while needsIteration says so. Stirrups placed by the
// user are only checked, never redesigned.
//
// States: "init" until the first update, "design" while trials run, "solved" once a trial lands
// on ratio 1 (or the section passes without stirrups), "notApplic" when no shear check of the
// point was judged.
class ShearDesignInfo {
 public:
  ShearDesignInfo();
  ShearDesignInfo(const ShearDesignInfo&) = default;
  ShearDesignInfo& operator=(const ShearDesignInfo&) = default;
  virtual ~ShearDesignInfo() = default;

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }

  // Reads the stirrups and the section shape at the point; a point off the spans keeps zeros.
  void computeSectionData();

  double getStirrupSpacing() const { return stirrupSpacing_; }
  double getWebWidth() const { return webWidth_; }
  double getStirrupArea() const { return stirrupArea_; }
  double getBarArea() const { return barArea_; }
  double getStirrupYield() const { return stirrupYield_; }
  double getStirrupModulus() const { return stirrupModulus_; }
  double getInitialStirrupArea() const { return initialStirrupArea_; }
  double getInitialWebWidth() const { return initialWebWidth_; }
  void getTorsionProperties(double& Acp, double& pcp, double& Aoh, double& ph, double& grossArea,
                            double& minExteriorWeb, double& minSlab) const;
  // Whether the point's shape is a box or T girder (webs and slabs); every other shape is solid.
  bool isGirderSection() const { return girderSection_; }

  // The girder copies of a skewed section get their share through these.
  void setInitialStirrupArea(double value) { initialStirrupArea_ = value; }
  void setInitialWebWidth(double value) { initialWebWidth_ = value; }
  void setStirrupArea(double value) { stirrupArea_ = value; }
  void setBarArea(double value) { barArea_ = value; }
  void setWebWidth(double value) { webWidth_ = value; }
  void setStirrupSpacing(double value) { stirrupSpacing_ = value; }
  void setGirderFactor1(double value) { girderFactor1_ = value; }
  void setGirderFactor2(double value) { girderFactor2_ = value; }
  void setGirderSide(int side) { girderSide_ = side; }
  double getGirderFactor1() const { return girderFactor1_; }
  double getGirderFactor2() const { return girderFactor2_; }
  // 1 left, 0 right, 2 none.
  int getGirderSide() const { return girderSide_; }

  // Records one trial: the governing capacity ratio, what governs the nominal resistance
  // ("Concrete" for the concrete limit), the stirrup area at that limit, and whether any shear
  // check of the point was judged. Chooses the next trial or ends the design.
  void update(double ratio, const std::string& governingKind, double areaLimit, bool applicable);
  bool needsIteration() const;
  // Girder copies are designed even where the full section has stirrups.
  void restartDesign();

  std::string getState() const { return state_; }
  bool hasStirrups() const { return hasStirrups_; }
  const std::vector<double>& getStirrupAreaHistory() const { return stirrupAreaHistory_; }
  const std::vector<double>& getWebWidthHistory() const { return webWidthHistory_; }
  const std::vector<double>& getRatioHistory() const { return ratioHistory_; }
  int getMaxTrials() const { return maxTrials_; }
  double getRatioTolerance() const { return ratioTolerance_; }
  double getWebStep() const { return webStep_; }

 private:
  void chooseNextTrial(const std::string& governingKind, double areaLimit);

  BridgePoint* point_ = nullptr;  // not owned
  std::string state_ = "init";
  bool hasStirrups_ = false;
  double initialStirrupArea_ = 0.0;
  double initialWebWidth_ = 0.0;
  std::vector<double> stirrupAreaHistory_;
  std::vector<double> webWidthHistory_;
  std::vector<double> ratioHistory_;
  double stirrupSpacing_ = 0.0;
  double webWidth_ = 0.0;
  double stirrupArea_ = 0.0;
  double barArea_ = 0.0;
  double stirrupYield_ = 0.0;
  double stirrupModulus_ = 0.0;
  double minExteriorWeb_ = 0.0;
  double minSlab_ = 0.0;
  bool girderSection_ = false;
  double Acp_ = 0.0;
  double pcp_ = 0.0;
  double Aoh_ = 0.0;
  double ph_ = 0.0;
  double grossArea_ = 0.0;
  double girderFactor1_ = 1.0;
  double girderFactor2_ = 1.0;
  int girderSide_ = 2;
  int maxTrials_ = 80;
  double ratioTolerance_ = 1.00001;
  double webStep_ = 0.0;
  int lastFailingTrial_ = -1;
};

#pragma once

#include <string>
#include <vector>

class BridgePoint;

// The mild steel the flexure checks of one check point assume on its top ("T") and bottom ("B")
// face: the model's flexural bars where it gives them, otherwise a trial area that the check
// driver refines, one check run after another, until the face just passes. Each face that is
// designed goes "init" -> "design" -> "solved", or ends in "sectionNG" (no area within the
// limits carries the moment), "0asOK" (no mild steel needed) or "notApplic" (no strength check
// of the face was judged). A face with the model's steel never changes state.
class FlexDesignInfo {
 public:
  FlexDesignInfo() = default;
  FlexDesignInfo(const FlexDesignInfo&) = default;
  FlexDesignInfo& operator=(const FlexDesignInfo&) = default;
  virtual ~FlexDesignInfo() = default;

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }

  // Reads the model's flexural bars of both faces at the point (a point on a span only); a face
  // without them takes the default bar steel and a default cover and starts without area.
  void loadFromModel();

  // Per face, "T" or "B"; another name gives 0 (and leaves the outputs of getLocation alone).
  double getCurrentArea(const std::string& face) const;
  double getModelArea(const std::string& face) const;
  double getYieldStrength(const std::string& face) const;
  double getModulus(const std::string& face) const;
  void getLocation(const std::string& face, double& offset, double& cover) const;
  // Empty for another name.
  std::string getState(const std::string& face) const;
  bool isFromModel(const std::string& face) const;
  std::vector<double> getTrialAreas(const std::string& face) const;
  std::vector<double> getTrialRatios(const std::string& face) const;

  // Records one check run of a face: the capacity ratio of its governing check, whether any
  // strength check of the face was judged, whether the design search found an area, the area at
  // the last strain limit that did not suffice (lower) and the area the search ended with
  // (trial). Chooses the area of the next run, or ends the face's design.
  void update(const std::string& face, double ratio, bool faceChecked, bool designFound, double lower,
              double trial);
  // Whether either face asks for another check run.
  bool needsIteration() const;

  int getMaxIterations() const { return maxIterations_; }
  double getRatioTolerance() const { return ratioTolerance_; }

 private:
  struct Face {
    std::string state = "init";
    bool fromModel = false;
    double modelArea = 0.0;
    std::vector<double> trialAreas;
    std::vector<double> trialRatios;
    double currentArea = 0.0;
    double offset = 0.0;
    double cover = 0.0;
    double yieldStrength = 0.0;
    double modulus = 0.0;
  };

  Face* faceOf(const std::string& face);
  const Face* faceOf(const std::string& face) const;
  bool faceNeedsIteration(const Face& face) const;
  void chooseNextArea(Face& face, int& lastFailedTrial, double lower, double trial) const;

  BridgePoint* point_ = nullptr;  // not owned
  Face top_;
  Face bottom_;
  int maxIterations_ = 300;
  double ratioTolerance_ = 1.00001;
  int lastFailedTrialTop_ = -1;
  int lastFailedTrialBottom_ = -1;
};

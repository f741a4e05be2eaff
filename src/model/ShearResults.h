#pragma once

class BridgePoint;
class ShearCheckResults;
class ShearDesignInfo;

// The shear check results of one check section as the check driver hands them out: the section's
// point (also the key by which a request asks for one section), its check results and stirrup
// design, and whether it has results at all. A girder or section that was not checked keeps its
// point, has no results and null data. Nothing is owned: the data belong to the check driver of
// the current analysis.
class ShearResults {
 public:
  ShearResults() = default;
  ShearResults(BridgePoint* point, bool hasResults, ShearCheckResults* sectionCheck,
               ShearDesignInfo* designInfo)
      : point_(point), sectionCheck_(sectionCheck), designInfo_(designInfo), hasResults_(hasResults) {}

  BridgePoint* getPoint() const { return point_; }
  ShearCheckResults* getSectionCheck() const { return sectionCheck_; }
  ShearDesignInfo* getDesignInfo() const { return designInfo_; }
  bool hasResults() const { return hasResults_; }

 private:
  BridgePoint* point_ = nullptr;
  ShearCheckResults* sectionCheck_ = nullptr;
  ShearDesignInfo* designInfo_ = nullptr;
  bool hasResults_ = false;
};

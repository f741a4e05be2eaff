#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "prestress/PSdesignInfo.h"

class BridgePoint;
class FramePrestressLoss;
class PSStressCheckRunner;

// Designs, per prestressed frame whose cables ask for it, the smallest jacking force for which
// the tension checks pass, then the smallest 28-day strength and strength at stressing for which
// the compression checks pass. Works by trial and bisection: each trial sets the value, has the
// losses and the prestress responses recomputed (jacking force only), runs the stress checks and
// reads their results back per point. Exists only when a cable asks for the design of its
// jacking force; every trial is kept for the design history.
class PSdesigner {
 public:
  // Progress steps the designer reports at most; later trials run without a progress text.
  static constexpr int kProgressBudget = 30;

  // Without a runner no check is ever run, and every item passes at once.
  explicit PSdesigner(PSStressCheckRunner* checks = nullptr);
  PSdesigner(const PSdesigner&) = delete;
  PSdesigner& operator=(const PSdesigner&) = delete;
  virtual ~PSdesigner();

  virtual void design();
  // Progress steps that design() reports.
  virtual int getStepCount() const;
  // True when every item passed in that run; true without items. A run that was cancelled or
  // refused its settings passed nothing.
  virtual bool isDesignSuccessful() const;
  bool isFcDesignSuccessful() const;
  bool isFciDesignSuccessful() const;
  // Empty when the settings can drive a design, else why not.
  std::string checkSettings() const;

  std::vector<FramePrestressLoss*> getDesignItems() const { return items_; }
  // One value per item, filled only when the run succeeded.
  std::vector<double> getDesignedPjack() const { return designedPjack_; }
  std::vector<double> getDesignedFc() const { return designedFc_; }
  std::vector<double> getDesignedFci() const { return designedFci_; }
  // Every judged trial, in the order of the trials.
  std::vector<const PSdesignInfo*> getDesignHistory() const;
  int getTrialCount() const { return trialCount_; }
  // "pjack", "fpc" or "fci" while that run is active, empty otherwise.
  std::string getDesignType() const { return designType_; }

  // Whether a prestress stress check of that stage and stress kind counts at the point while
  // the design runs: each run judges only its own kind of check, and only in the designed
  // frames. Outside a run every check counts.
  virtual bool isCheckRelevant(const std::string& stage, const std::string& stressKind,
                               const BridgePoint& point) const;

 protected:
  // The analysis steps one trial needs; a test replaces them.
  // Builds the combined responses the jacking-force trials are checked with.
  virtual void setUpResponses();
  // The losses, the unfactored prestress and those responses, for the jacking forces just set.
  virtual void recomputePrestress();

 private:
  // The per-item state of one bisection run.
  struct Interval {
    double upper = 0.0;
    double lower = 0.0;
    double trial = 0.0;
    bool evenSteps = false;
  };
  enum class Run { pjack, fc, fci };

  void designPjack();
  void designFc();
  void designFci();
  // The bisection shared by the three runs, leaving each item's upper bound in uppers; false
  // when it was cancelled.
  bool bisect(Run run, double maximum, double tolerance, int evenSteps, int failIterations,
              std::vector<std::uint8_t>& passed, std::vector<double>& uppers);
  void runTrial(Run run, const std::vector<Interval>& intervals);
  void runChecks();
  // Whether the item passed its trial; records the trial in the history.
  bool judgeItem(std::size_t item, double pjack, double fc, double fci);
  void advance(const std::string& text);
  void reportDesignFailure() const;
  void report(const std::string& message) const;

  PSStressCheckRunner* checks_ = nullptr;  // not owned
  int trialCount_ = 0;
  std::string designType_;
  bool cancelled_ = false;
  std::vector<FramePrestressLoss*> items_;  // not owned
  // The points of the designed frames, which the checks of a run are limited to.
  std::unordered_set<const BridgePoint*> itemPoints_;
  std::vector<double> designedPjack_;
  std::vector<double> designedFc_;
  std::vector<double> designedFci_;
  std::vector<std::uint8_t> pjackPassed_;
  std::vector<std::uint8_t> fcPassed_;
  std::vector<std::uint8_t> fciPassed_;
  std::vector<double> inputFc_;
  std::vector<double> inputFci_;
  std::vector<double> inputEci_;
  std::vector<std::unique_ptr<PSdesignInfo>> history_;
};

#pragma once

#include <vector>

#include "checks/SectionLayer.h"

class FlexureSection;

// The nominal flexural strength of a section by strain compatibility: the neutral-axis depth is
// searched until the layer forces balance the target axial force, with the usable concrete
// strain at the compression face and the rectangular stress block. A search that does not come
// within 0.05 lb in 50 trials keeps the results of its last trial.
class StrainCompatibility {
 public:
  // subtractSteel: steel inside the stress block displaces the concrete it sits in.
  explicit StrainCompatibility(bool subtractSteel = true) : subtractSteel_(subtractSteel) {}

  void reset();
  // epsCu and beta1 are taken by magnitude. A section without steel gives all results 0.
  void solve(const FlexureSection& section, double N, double epsCu, double beta1);
  // The layers for a stress block a deep, the steel strained by the section's prestress only.
  void buildLayers(const FlexureSection& section, double a);

  char getBlockShape() const { return blockShape_; }
  double getNeutralAxisDepth() const { return c_; }
  double getBlockDepth() const { return a_; }
  double getExtremeSteelDepth() const { return dt_; }
  double getNetTensileStrain() const { return epsT_; }
  double getNominalMoment() const { return Mn_; }
  // The deepest tendon of the last trial, or none.
  const SectionLayer* getGoverningTendon() const;
  const std::vector<SectionLayer>& getLayers() const { return layers_; }
  bool hasCompressedRebar() const;
  // Trials of the last solve; tells a converged search from one that ran out.
  int getTrialCount() const { return trials_; }
  bool isConverged() const { return converged_; }

  static constexpr int kMaxTrials = 50;

 private:
  // The steel of buildLayers, made once for the trials of a solve: in the order it is made (the
  // order the block's concrete gives way to it) and, by index, in the stable order of depth.
  // False when a depth is not a number (the sort then depends on the concrete): the trials
  // build every layer as buildLayers does.
  bool prepareSteel(const FlexureSection& section);
  // The force of the layers buildLayers(section, a) would make, strained by the curvature, summed
  // in the same order; false (nothing summed) when a concrete depth is not a number.
  bool trialForce(const FlexureSection& section, double a, double curvature, double c, double& sum);

  bool subtractSteel_ = true;
  char blockShape_ = '?';
  double c_ = 0.0;
  double a_ = 0.0;
  double dt_ = 0.0;
  double epsT_ = 0.0;
  double Mn_ = 0.0;
  int governingTendon_ = -1;
  std::vector<SectionLayer> layers_;
  std::vector<SectionLayer> steel_;
  std::vector<std::size_t> steelOrder_;
  int trials_ = 0;
  bool converged_ = false;
};

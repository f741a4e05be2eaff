#pragma once

#include <vector>

#include "fe/FE_Constraint.h"

class ME_Element;

// End releases of whole members. Positions 0-5 are the member's initial end, 6-11 its terminal
// end (Fx, Fy, Fz, Mx, My, Mz in local axes); a released DOF keeps carrying its magnitude.
class FE_ForceRelease : public FE_Constraint {
 public:
  FE_ForceRelease() : FE_Constraint(kForceRelease) {}

  void addMetaElement(ME_Element* meta) { metas_.push_back(meta); }
  const std::vector<ME_Element*>& getMetaElements() const { return metas_; }
  // Flags and magnitudes of equal length (raises FE_Error otherwise).
  void setRelease(const std::vector<bool>& flags, const std::vector<double>& magnitudes);
  std::vector<bool> getReleaseFlags() const { return flags_; }
  std::vector<double> getReleaseMagnitudes() const { return magnitudes_; }

  void print(std::ostream& os) const override;

 private:
  std::vector<ME_Element*> metas_;
  std::vector<bool> flags_;
  std::vector<double> magnitudes_;
};

#pragma once

#include <vector>

#include "checks/Reinforcing.h"

class ConcreteMaterial;
class CrossSection;

// A check section reduced, for one bending direction, to what the flexure formulas and the
// strain-compatibility analysis need: depth, compression flange and webs, concrete strengths,
// gross properties, and the tension, compression and prestressing steel as areas with centroid
// depths below the compression face.
//
// Faces: 1 compression at the top (positive moment), -1 compression at the bottom, 2 bending
// about the vertical axis with compression at the right, -2 compression at the left. Steel
// within the middle third of the depth counts as neither tension nor compression steel but stays
// among the layers.
class FlexureSection {
 public:
  FlexureSection() = default;
  explicit FlexureSection(const CrossSection* crossSection) : crossSection_(crossSection) {}

  // Every value 0 and no steel; the cross-section stays.
  void clear();
  // FlexureException for a single-girder design, a material that is not concrete, a face the
  // shape cannot be bent about, or a shape other than box, T and rectangle; the section is then
  // left cleared or partly filled.
  void setUp(const CrossSection* crossSection, int face, bool singleGirder = false);
  // The depth of the steel below the compression face of a section h deep.
  static double getDepthOf(const Reinforcing& steel, int face, double h);
  // The design searches try areas of tension bars: the deepest layer takes the area (at the
  // tension centroid's depth); ds, dt and the compression side stay.
  void setTensionRebarArea(double area);

  bool hasPrestress() const { return Aps_ > 0.0; }
  // The checks use the non-composite cracking moment.
  bool isComposite() const { return false; }
  bool isNonComposite() const { return true; }
  // A section cast in one piece; the checks know no other.
  bool isMonolithic() const { return true; }
  bool isPartiallyPrestressed() const { return false; }

  double getH() const { return h_; }
  double getHf() const { return hf_; }
  double getB() const { return b_; }
  double getBw() const { return bw_; }
  double getTensionFlangeArea() const { return tensionFlangeArea_; }
  double getMinExteriorWeb() const { return minExteriorWeb_; }
  const ConcreteMaterial* getMaterial() const { return material_; }
  double getFc() const { return fc_; }
  double getFr() const { return fr_; }
  double getEc() const { return Ec_; }
  double getUnitWeight() const { return unitWeight_; }
  const std::vector<RebarReinforcing>& getRebarLayers() const { return rebarLayers_; }
  double getAs() const { return As_; }
  double getDs() const { return ds_; }
  double getDt() const { return dt_; }
  double getFy() const { return fy_; }
  double getEs() const { return Es_; }
  double getAsc() const { return Asc_; }
  double getDsc() const { return dsc_; }
  double getFyc() const { return fyc_; }
  double getEsc() const { return Esc_; }
  const std::vector<PrestressReinforcing>& getTendons() const { return tendons_; }
  int getSteelKind() const { return steelKind_; }
  double getAps() const { return Aps_; }
  double getDp() const { return dp_; }
  double getFpy() const { return fpy_; }
  double getFpu() const { return fpu_; }
  double getEp() const { return Ep_; }
  double getAg() const { return Ag_; }
  double getI() const { return I_; }
  double getYc() const { return yc_; }
  double getYt() const { return yt_; }
  const CrossSection* getCrossSection() const { return crossSection_; }

 private:
  void setUpGeometry(const CrossSection& section, int face);
  void setUpPrestress(const CrossSection& section, int face);
  void setUpRebar(const CrossSection& section, int face);

  double h_ = 0.0;
  double hf_ = 0.0;
  double b_ = 0.0;
  double bw_ = 0.0;
  double tensionFlangeArea_ = 0.0;
  double minExteriorWeb_ = 0.0;
  const ConcreteMaterial* material_ = nullptr;  // not owned
  double fc_ = 0.0;
  double fr_ = 0.0;
  double Ec_ = 0.0;
  double unitWeight_ = 0.0;
  std::vector<RebarReinforcing> rebarLayers_;
  double As_ = 0.0;
  double ds_ = 0.0;
  double dt_ = 0.0;
  double fy_ = 0.0;
  double Es_ = 0.0;
  double Asc_ = 0.0;
  double dsc_ = 0.0;
  double fyc_ = 0.0;
  double Esc_ = 0.0;
  std::vector<PrestressReinforcing> tendons_;
  int steelKind_ = 0;
  double Aps_ = 0.0;
  double dp_ = 0.0;
  double fpy_ = 0.0;
  double fpu_ = 0.0;
  double Ep_ = 0.0;
  double Ag_ = 0.0;
  double I_ = 0.0;
  double yc_ = 0.0;
  double yt_ = 0.0;
  const CrossSection* crossSection_ = nullptr;  // not owned
};

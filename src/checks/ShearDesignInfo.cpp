/*
 * Reads the stirrups, web and torsion outline of a span point and, where the point has no
 * stirrups, searches for a stirrup area that passes the shear check. computeSectionData sets the
 * starting values. While needsIteration holds, the caller checks the current area and web width
 * and hands the ratio to update, which records the trial and lets chooseNextTrial set the next
 * one. A ratio below 1 fails. The three histories grow together, one entry per trial, and state_
 * decides whether the search goes on.
 */
#include "checks/ShearDesignInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/Math.h"
#include "model/BPcomputer.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportReinfShear.h"
#include "sections/BaseShape.h"
#include "sections/BridgeObject.h"
#include "sections/GirderShape.h"
#include "sections/ModelDefaults.h"
#include "sections/ModelRevision.h"
#include "sections/SectionProperties.h"
#include "sections/SteelMaterial.h"

ShearDesignInfo::ShearDesignInfo() = default;

void ShearDesignInfo::computeSectionData() {
  // Off a span nothing is read, and the members keep what they held.
  if (point_ == nullptr || dynamic_cast<const Span*>(point_->getMember()) == nullptr) return;

  TransportReinfShear request;
  request.setProvider(ProviderKind::bridgeModel);
  request.setPoint(point_);
  documentContext().results().ask(request);
  const double av = request.getTotalAv();
  // Stirrups that are found but have no area count as none, which opens the design search.
  const bool stirrups = request.isFound() && av > 0.0;
  double spacing = 0.0, bundleArea = 0.0, fy = 0.0, Es = 0.0;
  if (stirrups) {
    spacing = request.getEquivalentSpacing();
    bundleArea = request.getTotalBundleArea();
    fy = request.getYieldStrength();
    Es = request.getElasticModulus();
  }

  webStep_ = defaultValue("25.0 mm", "1.0 in");

  // The shape handed out is owned here and freed at the end of the method.
  const std::unique_ptr<BaseShape> shape(BPcomputer(point_).getShape());
  SectionProperties properties;
  if (shape) properties = shape->getSectionProperties(true);
  const double W = properties.CG2left + properties.CG2right;
  const double H = properties.CG2top + properties.CG2bottom;

  // A shape that is not a girder resists with its full width as one web.
  double bw = W;
  double leftOverhang = 0.0, rightOverhang = 0.0, leftSlant = 0.0, rightSlant = 0.0;
  minExteriorWeb_ = 0.0;
  minSlab_ = 0.0;
  // Every shape has a gross area: the strain of the section's tension side needs half of it, a
  // rectangle's as much as a girder's.
  grossArea_ = shape ? shape->getSectionProperties(false).Area : 0.0;
  const auto* girder = dynamic_cast<const GirderShape*>(shape.get());
  girderSection_ = girder != nullptr;
  if (girder != nullptr) {
    double interior = 0.0;
    if (girder->getInteriorWebType() == GirderShape::INDIVIDUAL) {
      for (double thick : girder->getInteriorWebThicks()) interior += thick;
    } else {
      // Three equal interior webs of 12 give 36; with two exterior webs of 15 the total web width
      // is 66.
      interior = girder->getNumberOfInteriorWebs() * girder->getInteriorWebThickEqual();
    }
    const double leftWeb = girder->getExteriorWebThick(0);
    const double rightWeb = girder->getExteriorWebThick(1);
    bw = interior + leftWeb + rightWeb;
    leftOverhang = girder->getOverhangWidth(0);
    rightOverhang = girder->getOverhangWidth(1);
    leftSlant = girder->getSlantDimension(0);
    rightSlant = girder->getSlantDimension(1);
    minExteriorWeb_ = std::min(leftWeb, rightWeb);
    minSlab_ = std::min(girder->getSlabThick(0), girder->getSlabThick(1));
  }

  hasStirrups_ = stirrups;
  // The starting area is kept so that update can tell whether the search has added any stirrups.
  initialStirrupArea_ = stirrupArea_ = stirrups ? av : 0.0;
  initialWebWidth_ = webWidth_ = bw;
  stirrupSpacing_ = spacing;
  barArea_ = bundleArea;
  stirrupYield_ = fy;
  stirrupModulus_ = Es;

  // The stirrup centreline sits at the same cover in either unit system.
  const double c = defaultValue("2.0 in", "2.0 in");
  // The torsion outline is a trapezoid without the overhangs. With W 400, overhangs of 50, slants
  // of 20 and H 80, the top is 300, the bottom 260 and Acp 280 * 80 = 22400.
  const double top = W - leftOverhang - rightOverhang;
  const double bottom = top - rightSlant - leftSlant;
  Acp_ = (top + bottom) / 2.0 * H;
  pcp_ = top + bottom + std::sqrt(H * H + rightSlant * rightSlant) + std::sqrt(H * H + leftSlant * leftSlant);
  Aoh_ = ((top - 2.0 * c) + (bottom - 2.0 * c)) / 2.0 * (H - 2.0 * c);
  // Each of the four sides loses the cover at both ends, 8c in all, which is exact for a
  // rectangle.
  ph_ = pcp_ - 8.0 * c;

  if (!stirrups) {
    // A working material for the default stirrups' values: setting it up is no edit of the model.
    const ModelRevisionFreeze workingMaterial;
    const SteelMaterial steel;
    stirrupYield_ = steel.getFy();
    stirrupModulus_ = steel.getElasticModulus();
    // The search varies the area and the web width, while this spacing stays fixed.
    stirrupSpacing_ = defaultValue("150.0 mm", "6.0 in");
  }
}

void ShearDesignInfo::getTorsionProperties(double& Acp, double& pcp, double& Aoh, double& ph,
                                           double& grossArea, double& minExteriorWeb, double& minSlab) const {
  Acp = Acp_;
  pcp = pcp_;
  Aoh = Aoh_;
  ph = ph_;
  grossArea = grossArea_;
  minExteriorWeb = minExteriorWeb_;
  minSlab = minSlab_;
}

void ShearDesignInfo::update(double ratio, const std::string& governingKind, double areaLimit,
                             bool applicable) {
  // Stirrups from the model are never redesigned, and a solved search ignores further ratios.
  if (hasStirrups_ || state_ == "solved") return;
  if (!applicable) {
    state_ = "notApplic";
    return;
  }
  state_ = "design";
  // Stores the values that gave this ratio, before the next trial replaces them.
  stirrupAreaHistory_.push_back(stirrupArea_);
  webWidthHistory_.push_back(webWidth_);
  ratioHistory_.push_back(ratio);
  // A passing section that got here without any stirrups added needs none.
  if (ratio < 1.0 || (ratio > ratioTolerance_ && stirrupArea_ != initialStirrupArea_))
    chooseNextTrial(governingKind, areaLimit);
  else
    state_ = "solved";
}

void ShearDesignInfo::chooseNextTrial(const std::string& governingKind, double areaLimit) {
  // The trial just recorded by update, so the histories are never empty here.
  const int n = static_cast<int>(ratioHistory_.size()) - 1;
  stirrupArea_ = stirrupAreaHistory_[n];
  webWidth_ = webWidthHistory_[n];
  const double r = ratioHistory_[n];
  const bool concrete = governingKind == "Concrete";
  if (r < 1.0) {
    // Remembered as the lower end for the interpolation once a later trial passes.
    lastFailingTrial_ = n;
    if (r > 0.0 && stirrupArea_ > 0.0) {
      // More steel cannot lift the concrete limit: widen the web and go to the area at the limit.
      if (n >= 1 && concrete) {
        // Widening starts from the last trial's width, so repeated concrete failures add up step
        // by step.
        webWidth_ += webStep_;
        stirrupArea_ = areaLimit;
      } else {
        // Aims at a ratio of 1.2 as if it grew in proportion to the steel: an area of 0.5 at ratio
        // 0.8 becomes 0.75.
        stirrupArea_ = 1.2 / r * stirrupArea_;
      }
    } else {
      // Scaling cannot start from a zero area or a ratio of zero, so a fixed area is tried.
      stirrupArea_ = defaultValue("1.0 mm2", "1.0 in2");
    }
    return;
  }
  if (r > ratioTolerance_ && lastFailingTrial_ >= 0) {
    // Seeks the area at ratio 1 between the failing and the passing trial: 0.4 at 0.8 and 0.8 at
    // 1.6 give 0.5. The ratios cannot be equal, as one is below 1 and the other is not.
    stirrupArea_ = Math::interpolate(ratioHistory_[lastFailingTrial_], r,
                                     stirrupAreaHistory_[lastFailingTrial_], stirrupAreaHistory_[n], 1.0);
    if (concrete && areaLimit > 0.0 && stirrupArea_ > areaLimit) stirrupArea_ = areaLimit;
  }
}

bool ShearDesignInfo::needsIteration() const {
  if (hasStirrups_) return false;
  if (state_ == "init") return true;
  // The limit on trials ends a search that never settles.
  if (state_ == "design") return static_cast<int>(ratioHistory_.size()) < maxTrials_;
  return false;
}

// Opens the search even for a point with stirrups or a solved one. The histories stay, so earlier
// trials still count toward the limit.
void ShearDesignInfo::restartDesign() {
  hasStirrups_ = false;
  state_ = "design";
}

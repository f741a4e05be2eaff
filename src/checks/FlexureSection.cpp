/*
 * Turns a cross-section and a bending face into depths, widths and steel totals measured from the
 * compression face. setUp validates its input, copies the concrete values and then runs three
 * steps in a fixed order: geometry finds the section depth, which the tendon and bar steps need to
 * drop steel outside the section and to sort bars into tension and compression. A design search
 * can afterwards try bar areas through setTensionRebarArea without repeating the setup.
 */
#include "checks/FlexureSection.h"

#include <algorithm>
#include <string>

#include "checks/CrossSection.h"
#include "checks/FlexureException.h"
#include "sections/BaseShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SectionProperties.h"
#include "sections/SolidShapes.h"

namespace {

bool isStrongAxis(int face) {
  return face == 1 || face == -1;
}

bool isWeakAxis(int face) {
  return face == 2 || face == -2;
}

}  // namespace

void FlexureSection::clear() {
  const CrossSection* crossSection = crossSection_;
  *this = FlexureSection();
  crossSection_ = crossSection;
}

// For the weak axis h is the section width, since depth then runs sideways. With h = 60, steel at
// y = 54 is 54 deep for face 1 and 6 deep for face -1.
double FlexureSection::getDepthOf(const Reinforcing& steel, int face, double h) {
  const Point2D location = steel.getLocation();
  switch (face) {
    case 1:
      return location.getY();
    case -1:
      return h - location.getY();
    case 2:
      return h - location.getX();
    case -2:
      return location.getX();
    default:
      return 0.0;
  }
}

void FlexureSection::setUp(const CrossSection* crossSection, int face, bool singleGirder) {
  crossSection_ = crossSection;
  if (singleGirder) throw FlexureException("Single girder design has not been implemented");
  // Needed before a refill: the steel steps append to the layer lists and take a running maximum
  // for dt_, so values from an earlier face would mix in.
  clear();
  const auto* concrete =
      crossSection != nullptr ? dynamic_cast<const ConcreteMaterial*>(crossSection->getMaterial()) : nullptr;
  if (concrete == nullptr) throw FlexureException("Missing or invalid cross section material");
  if (!isStrongAxis(face) && !isWeakAxis(face))
    throw FlexureException("Unknown flexure face " + std::to_string(face));

  material_ = concrete;
  fc_ = concrete->getFprimeC();
  fr_ = concrete->getFrByUser() ? concrete->getFr() : 0.0;
  Ec_ = concrete->getElasticModulus();
  unitWeight_ = concrete->getUnitWeight();

  setUpGeometry(*crossSection, face);
  setUpPrestress(*crossSection, face);
  setUpRebar(*crossSection, face);
}

void FlexureSection::setUpGeometry(const CrossSection& section, int face) {
  const BaseShape* shape = section.getShape();
  if (shape != nullptr) {
    const SectionProperties p = shape->getSectionProperties(true);
    Ag_ = p.Area;
    I_ = isStrongAxis(face) ? p.Ixx : p.Iyy;
    switch (face) {
      case 1:
        yc_ = p.CG2top;
        yt_ = p.CG2bottom;
        break;
      case -1:
        yc_ = p.CG2bottom;
        yt_ = p.CG2top;
        break;
      case 2:
        yc_ = p.CG2right;
        yt_ = p.CG2left;
        break;
      default:
        yc_ = p.CG2left;
        yt_ = p.CG2right;
        break;
    }
  }

  if (const auto* girderShape = dynamic_cast<const GirderShape*>(shape)) {
    if (!isStrongAxis(face))
      throw FlexureException("Strong axis bending has not been implemented for Box Girders");
    const GirderShape& girder = *girderShape;
    h_ = girder.getDepth();
    const double width = girder.getWidth();
    // Overhangs and sloping webs take width from the bottom slab: a width of 40 with overhangs of
    // 4 and slants of 1 on both sides leaves 30.
    const double bottomWidth = width - girder.getOverhangWidth(0) - girder.getOverhangWidth(1) -
                               girder.getSlantDimension(0) - girder.getSlantDimension(1);
    const double topSlab = girder.getSlabThick(0);
    const double bottomSlab = girder.getSlabThick(1);
    if (face == 1) {
      b_ = width;
      hf_ = topSlab;
      tensionFlangeArea_ = bottomSlab * bottomWidth;
    } else {
      b_ = bottomWidth;
      hf_ = bottomSlab;
      tensionFlangeArea_ = topSlab * width;
    }
    double interior = 0.0;
    if (girder.getInteriorWebType() == GirderShape::INDIVIDUAL) {
      for (double thickness : girder.getInteriorWebThicks()) interior += thickness;
    } else {
      interior = girder.getNumberOfInteriorWebs() * girder.getInteriorWebThickEqual();
    }
    const double left = girder.getExteriorWebThick(0);
    const double right = girder.getExteriorWebThick(1);
    bw_ = interior + left + right;
    minExteriorWeb_ = std::min(left, right);
  } else if (const auto* rectangle = dynamic_cast<const RectangleShape*>(shape)) {
    hf_ = 0.0;
    bw_ = 0.0;
    if (isStrongAxis(face)) {
      b_ = rectangle->getWidth();
      h_ = rectangle->getDepth();
    } else {
      b_ = rectangle->getDepth();
      h_ = rectangle->getWidth();
    }
    // A rectangle has no flange, so a quarter of the gross area stands in: 12 by 24 gives 72.
    tensionFlangeArea_ = b_ * h_ / 4.0;
  } else {
    const std::string kind = shape != nullptr ? shape->getClassName() : std::string();
    throw FlexureException("Flexure has not been implemented for " + kind + " shapes");
  }
}

void FlexureSection::setUpPrestress(const CrossSection& section, int face) {
  double sumArea = 0.0;
  double sumAreaDepth = 0.0;
  for (const PrestressReinforcing& tendon : section.getPrestress()) {
    const double d = getDepthOf(tendon, face, h_);
    const PrestressMaterial* steel = tendon.getMaterial();
    // Written as a negated range so that a NaN depth is dropped as well; steel exactly on a face
    // is dropped too.
    if (!(0.0 < d && d < h_) || steel == nullptr) continue;
    const double area = tendon.getEffectiveArea();
    if (area > 0.0) {
      PrestressReinforcing kept = tendon;
      kept.setDepth(d);
      tendons_.push_back(kept);
    }
    sumArea += area;
    sumAreaDepth += area * d;
    // The last accepted tendon sets these properties, even one without area; they are not
    // averaged.
    steelKind_ = steel->getRelaxType();
    fpu_ = steel->getFpu();
    fpy_ = steel->getFpy();
    Ep_ = steel->getElasticModulus();
  }
  // Guards the division; without area hasPrestress stays false. Areas of 2 at depth 50 and 2 at
  // depth 46 give dp_ = 48.
  if (sumArea > 0.0) {
    Aps_ = sumArea;
    dp_ = sumAreaDepth / sumArea;
  }
}

void FlexureSection::setUpRebar(const CrossSection& section, int face) {
  struct Side {
    double area = 0.0;
    double areaDepth = 0.0;
    double fallbackDepth = 0.0;
  };
  Side tension;
  Side compression;
  for (const RebarReinforcing& layer : section.getRebar()) {
    const double d = getDepthOf(layer, face, h_);
    if (!(0.0 < d && d < h_)) continue;
    const double area = layer.getEffectiveArea();
    if (area > 0.0) {
      RebarReinforcing kept = layer;
      kept.setDepth(d);
      rebarLayers_.push_back(kept);
    }
    Side* side = nullptr;
    // For h = 60, bars deeper than 40 are tension steel and bars shallower than 20 compression
    // steel; those between are skipped here, though already kept as layers.
    if (d > 2.0 * h_ / 3.0) {
      side = &tension;
      dt_ = std::max(dt_, d);
      fy_ = layer.getYieldStrength();
      Es_ = layer.getModulus();
    } else if (d < h_ / 3.0) {
      side = &compression;
      fyc_ = layer.getYieldStrength();
      Esc_ = layer.getModulus();
    } else {
      continue;
    }
    if (area > 0.0) {
      side->area += area;
      side->areaDepth += area * d;
    } else {
      // A layer without area still marks where bars would go; its depth is used only when its side
      // has no area at all.
      side->fallbackDepth = d;
    }
  }
  if (tension.area > 0.0) {
    As_ = tension.area;
    ds_ = tension.areaDepth / tension.area;
  } else {
    // Gives setTensionRebarArea a depth for trial bars in a section whose tension bars have no
    // area yet.
    ds_ = tension.fallbackDepth;
  }
  if (compression.area > 0.0) {
    Asc_ = compression.area;
    dsc_ = compression.areaDepth / compression.area;
  } else {
    dsc_ = compression.fallbackDepth;
  }
}

// Relies on fy_, Es_ and ds_ as setUp left them, so it must follow setUp.
void FlexureSection::setTensionRebarArea(double area) {
  As_ = area;
  RebarReinforcing layer;
  layer.set(area, Point2D(0.0, 0.0), fy_, Es_);
  // The depth is set directly because the placeholder location at the origin says nothing about
  // it.
  layer.setDepth(ds_);
  if (rebarLayers_.empty()) {
    if (area > 0.0) rebarLayers_.push_back(layer);
    return;
  }
  auto deepest = rebarLayers_.begin();
  for (auto it = rebarLayers_.begin(); it != rebarLayers_.end(); ++it)
    if (it->getDepth() > deepest->getDepth()) deepest = it;
  *deepest = layer;
}

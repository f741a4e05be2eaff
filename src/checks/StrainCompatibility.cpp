#include "checks/StrainCompatibility.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "sections/PrestressMaterial.h"

void StrainCompatibility::reset() {
  blockShape_ = '?';
  c_ = 0.0;
  a_ = 0.0;
  dt_ = 0.0;
  epsT_ = 0.0;
  Mn_ = 0.0;
  governingTendon_ = -1;
  layers_.clear();
  trials_ = 0;
  converged_ = false;
}

const SectionLayer* StrainCompatibility::getGoverningTendon() const {
  return governingTendon_ >= 0 ? &layers_[static_cast<std::size_t>(governingTendon_)] : nullptr;
}

bool StrainCompatibility::hasCompressedRebar() const {
  for (const SectionLayer& layer : layers_)
    if (layer.isRebar() && layer.getStress() < 0.0) return true;
  return false;
}

void StrainCompatibility::buildLayers(const FlexureSection& section, double a) {
  // clear() keeps the capacity and the names fit the strings' own buffers, so the trials after
  // the first allocate nothing.
  layers_.clear();
  a_ = a;
  const double hf = section.getHf();
  const double b = section.getB();
  const double bw = section.getBw();
  const double fc = section.getFc();
  if (a > hf && hf != 0.0 && bw != 0.0) {
    blockShape_ = 'T';
    layers_.push_back(SectionLayer::makeConcrete((b - bw) * hf, hf / 2.0, fc));
    layers_.back().setName("Conc Flange");
    layers_.push_back(SectionLayer::makeConcrete(a * bw, a / 2.0, fc));
    layers_.back().setName("Conc Web");
  } else {
    blockShape_ = 'R';
    layers_.push_back(SectionLayer::makeConcrete(a * b, a / 2.0, fc));
  }
  const std::size_t concretePieces = layers_.size();

  for (const PrestressReinforcing& tendon : section.getTendons()) {
    layers_.push_back(
        SectionLayer::makePrestress(*tendon.getMaterial(), tendon.getEffectiveArea(), tendon.getDepth()));
    layers_.back().setPrestressStrains(tendon.getEffectiveForce(), section.getAg(), section.getI(),
                                       section.getYc(), section.getEc());
  }
  for (const RebarReinforcing& bars : section.getRebarLayers())
    layers_.push_back(SectionLayer::makeRebar(bars.getEffectiveArea(), bars.getDepth(),
                                              bars.getYieldStrength(), bars.getModulus()));

  if (subtractSteel_) {
    for (std::size_t i = concretePieces; i < layers_.size(); ++i) {
      const SectionLayer& steel = layers_[i];
      if (!(steel.getDepth() < a)) continue;
      SectionLayer& piece = blockShape_ == 'T' && steel.getDepth() > hf ? layers_[1] : layers_[0];
      piece.subtractLayer(steel);
    }
  }
  // Insertion sort: stable, and unlike the library's stable sort it needs no buffer.
  for (std::size_t i = 1; i < layers_.size(); ++i)
    for (std::size_t j = i; j > 0 && layers_[j].isShallowerThan(layers_[j - 1]); --j)
      std::swap(layers_[j], layers_[j - 1]);
}

bool StrainCompatibility::prepareSteel(const FlexureSection& section) {
  steel_.clear();
  for (const PrestressReinforcing& tendon : section.getTendons()) {
    steel_.push_back(
        SectionLayer::makePrestress(*tendon.getMaterial(), tendon.getEffectiveArea(), tendon.getDepth()));
    steel_.back().setPrestressStrains(tendon.getEffectiveForce(), section.getAg(), section.getI(),
                                      section.getYc(), section.getEc());
  }
  for (const RebarReinforcing& bars : section.getRebarLayers())
    steel_.push_back(SectionLayer::makeRebar(bars.getEffectiveArea(), bars.getDepth(),
                                             bars.getYieldStrength(), bars.getModulus()));
  steelOrder_.clear();
  for (std::size_t i = 0; i < steel_.size(); ++i) {
    if (std::isnan(steel_[i].getDepth())) return false;
    steelOrder_.push_back(i);
  }
  // The insertion sort of buildLayers, on the steel alone.
  for (std::size_t i = 1; i < steelOrder_.size(); ++i)
    for (std::size_t j = i; j > 0 && steel_[steelOrder_[j]].isShallowerThan(steel_[steelOrder_[j - 1]]); --j)
      std::swap(steelOrder_[j], steelOrder_[j - 1]);
  return true;
}

bool StrainCompatibility::trialForce(const FlexureSection& section, double a, double curvature, double c,
                                     double& sum) {
  // The concrete of buildLayers: one piece, or the flange and the web.
  const double hf = section.getHf();
  const double b = section.getB();
  const double bw = section.getBw();
  const double fc = section.getFc();
  SectionLayer pieces[2];
  std::size_t count = 1;
  const bool tee = a > hf && hf != 0.0 && bw != 0.0;
  if (tee) {
    pieces[0] = SectionLayer::makeConcrete((b - bw) * hf, hf / 2.0, fc);
    pieces[1] = SectionLayer::makeConcrete(a * bw, a / 2.0, fc);
    count = 2;
  } else {
    pieces[0] = SectionLayer::makeConcrete(a * b, a / 2.0, fc);
  }
  if (subtractSteel_) {
    for (const SectionLayer& steel : steel_) {
      if (!(steel.getDepth() < a)) continue;
      SectionLayer& piece = tee && steel.getDepth() > hf ? pieces[1] : pieces[0];
      piece.subtractLayer(steel);
    }
  }
  for (std::size_t k = 0; k < count; ++k)
    if (std::isnan(pieces[k].getDepth())) return false;
  // The stable order of depth of buildLayers over concrete then steel: the concrete in its own
  // stable order merged into the steel's, a concrete piece first where the depths are equal.
  std::size_t order[2] = {0, 1};
  if (count == 2 && pieces[1].isShallowerThan(pieces[0])) std::swap(order[0], order[1]);
  sum = 0.0;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < count || j < steelOrder_.size()) {
    SectionLayer* layer = nullptr;
    if (i < count && (j == steelOrder_.size() || !steel_[steelOrder_[j]].isShallowerThan(pieces[order[i]])))
      layer = &pieces[order[i++]];
    else
      layer = &steel_[steelOrder_[j++]];
    layer->setStrainFromCurvature(curvature, c);
    sum += layer->getForce();
  }
  return true;
}

void StrainCompatibility::solve(const FlexureSection& section, double N, double epsCu, double beta1) {
  reset();
  if (section.getRebarLayers().empty() && section.getTendons().empty()) return;
  epsCu = -std::fabs(epsCu);
  beta1 = std::fabs(beta1);

  const double tension = section.getAps() * section.getFpu() + section.getAs() * section.getFy() -
                         section.getAsc() * section.getFyc();
  const double deepest = std::max(section.getDp(), section.getDs());
  double denominator = 0.85 * beta1 * section.getFc() * section.getB();
  if (deepest > 0.0) denominator += 0.28 * section.getAps() * section.getFpu() / deepest;
  double c = denominator != 0.0 ? tension / denominator : 0.0;
  if (!(c > 0.0) || !std::isfinite(c)) c = std::max(section.getHf(), section.getH() / 6.0);

  bool haveUpper = false;
  bool haveLower = false;
  double cUpper = 0.0, fUpper = 0.0, cLower = 0.0, fLower = 0.0;
  // The first trial builds the layers as buildLayers does (and fails where it fails); the later
  // ones take the steel made once and make only the concrete, and the layers of the last trial
  // are built again at its end.
  bool steelKept = false;
  bool layersOfLastTrial = true;
  for (int trial = 1; trial <= kMaxTrials; ++trial) {
    if (trial > 1) {
      if (haveUpper && haveLower)
        c = isEven(trial) ? secantStep(N, cUpper, fUpper, cLower, fLower) : (cUpper + cLower) / 2.0;
      else if (haveUpper)
        c = 2.0 * c;
      else
        c = c / 2.0;
    }
    trials_ = trial;
    c_ = c;
    const double curvature = epsCu / c;
    double sum = 0.0;
    if (steelKept && trialForce(section, beta1 * c, curvature, c, sum)) {
      layersOfLastTrial = false;
    } else {
      buildLayers(section, beta1 * c);
      layersOfLastTrial = true;
      for (SectionLayer& layer : layers_) {
        layer.setStrainFromCurvature(curvature, c);
        sum += layer.getForce();
      }
      if (trial == 1) steelKept = prepareSteel(section);
    }
    if (std::fabs(sum - N) <= 0.05) {
      converged_ = true;
      break;
    }
    if (sum < N) {
      haveLower = true;
      cLower = c;
      fLower = sum;
    } else {
      haveUpper = true;
      cUpper = c;
      fUpper = sum;
    }
  }

  if (!layersOfLastTrial) {
    buildLayers(section, beta1 * c_);
    const double curvature = epsCu / c_;
    for (SectionLayer& layer : layers_) layer.setStrainFromCurvature(curvature, c_);
  }

  Mn_ = 0.0;
  dt_ = 0.0;
  governingTendon_ = -1;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const SectionLayer& layer = layers_[i];
    Mn_ += layer.getMoment();
    if (layer.isConcrete()) continue;
    dt_ = std::max(dt_, layer.getDepth());
    if (layer.isPrestress() &&
        (governingTendon_ < 0 ||
         layer.getDepth() > layers_[static_cast<std::size_t>(governingTendon_)].getDepth()))
      governingTendon_ = static_cast<int>(i);
  }
  epsT_ = std::fabs((c_ - dt_) * epsCu / c_);
}

#include "checks/StrainCompatibility.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "sections/PrestressMaterial.h"

namespace {

// The concrete of a stress block a deep: the flange and the web (true), or one piece.
bool concretePieces(const FlexureSection& section, double a, SectionLayer pieces[2]) {
  const double hf = section.getHf();
  const double b = section.getB();
  const double bw = section.getBw();
  const double fc = section.getFc();
  if (a > hf && hf != 0.0 && bw != 0.0) {
    pieces[0] = SectionLayer::makeConcrete((b - bw) * hf, hf / 2.0, fc);
    pieces[1] = SectionLayer::makeConcrete(a * bw, a / 2.0, fc);
    return true;
  }
  pieces[0] = SectionLayer::makeConcrete(a * b, a / 2.0, fc);
  return false;
}

// The section's steel, tendons then bars, the tendons strained by the prestress.
void appendSteel(const FlexureSection& section, std::vector<SectionLayer>& out) {
  for (const PrestressReinforcing& tendon : section.getTendons()) {
    out.push_back(
        SectionLayer::makePrestress(*tendon.getMaterial(), tendon.getEffectiveArea(), tendon.getDepth()));
    out.back().setPrestressStrains(tendon.getEffectiveForce(), section.getAg(), section.getI(),
                                   section.getYc(), section.getEc());
  }
  for (const RebarReinforcing& bars : section.getRebarLayers())
    out.push_back(SectionLayer::makeRebar(bars.getEffectiveArea(), bars.getDepth(), bars.getYieldStrength(),
                                          bars.getModulus()));
}

// Steel inside a block a deep displaces the concrete piece it sits in (the web's below a flange
// hf deep).
void displaceConcrete(const SectionLayer& steel, double a, bool tee, double hf, SectionLayer* pieces) {
  if (!(steel.getDepth() < a)) return;
  SectionLayer& piece = tee && steel.getDepth() > hf ? pieces[1] : pieces[0];
  piece.subtractLayer(steel);
}

}  // namespace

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
  SectionLayer pieces[2];
  const bool tee = concretePieces(section, a, pieces);
  blockShape_ = tee ? 'T' : 'R';
  layers_.push_back(std::move(pieces[0]));
  if (tee) {
    layers_.back().setName("Conc Flange");
    layers_.push_back(std::move(pieces[1]));
    layers_.back().setName("Conc Web");
  }
  const std::size_t concreteCount = layers_.size();
  appendSteel(section, layers_);
  if (subtractSteel_)
    for (std::size_t i = concreteCount; i < layers_.size(); ++i)
      displaceConcrete(layers_[i], a, tee, section.getHf(), layers_.data());
  // Insertion sort: stable, and unlike the library's stable sort it needs no buffer.
  for (std::size_t i = 1; i < layers_.size(); ++i)
    for (std::size_t j = i; j > 0 && layers_[j].isShallowerThan(layers_[j - 1]); --j)
      std::swap(layers_[j], layers_[j - 1]);
}

bool StrainCompatibility::prepareSteel(const FlexureSection& section) {
  steel_.clear();
  appendSteel(section, steel_);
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
  // The concrete of buildLayers, which the steel made once displaces as there.
  SectionLayer pieces[2];
  const bool tee = concretePieces(section, a, pieces);
  const std::size_t count = tee ? 2 : 1;
  if (subtractSteel_)
    for (const SectionLayer& steel : steel_) displaceConcrete(steel, a, tee, section.getHf(), pieces);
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

/*
 * Describes a stretch of the bridge from a distance in one span to a distance in another, with the
 * cables in it and one concrete material that stands for the whole stretch. Setting the extent
 * recomputes that material as a length-weighted mean over the spans it covers. Both the mean and
 * the restricted point query get their spans from the same walk along the connectivity links, then
 * trim the first and last span by the end distances. Spans and cables are referred to, while the
 * material belongs to the frame and is copied with it.
 */
#include "model/BridgeFrame.h"

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "sections/ConcreteMaterial.h"
#include "sections/MaterialFactory.h"

BridgeFrame::BridgeFrame() = default;

BridgeFrame::BridgeFrame(const BridgeFrame& other)
    : BridgeObject(other),
      begSpan_(other.begSpan_),
      begDist_(other.begDist_),
      begBrak_(other.begBrak_),
      endSpan_(other.endSpan_),
      endDist_(other.endDist_),
      endBrak_(other.endBrak_),
      cables_(other.cables_) {
  if (other.material_) {
    material_ = std::make_unique<ConcreteMaterial>();
    *material_ = *other.material_;
  }
}

// Copies into the existing material object when both frames have one, so pointers to this frame's
// material stay valid. They dangle only when the other frame has none, since the material is then
// deleted.
BridgeFrame& BridgeFrame::operator=(const BridgeFrame& other) {
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  begSpan_ = other.begSpan_;
  begDist_ = other.begDist_;
  begBrak_ = other.begBrak_;
  endSpan_ = other.endSpan_;
  endDist_ = other.endDist_;
  endBrak_ = other.endBrak_;
  cables_ = other.cables_;
  if (other.material_) {
    if (!material_) material_ = std::make_unique<ConcreteMaterial>();
    *material_ = *other.material_;
  } else {
    material_.reset();
  }
  return *this;
}

BridgeFrame::~BridgeFrame() = default;

// The material is transferred as it stands and not recomputed here.
void BridgeFrame::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  persistence.transferReference("BegSpan", begSpan_);
  persistence.transferReal("BegDist", begDist_);
  persistence.transferChar("BegBrak", begBrak_);
  persistence.transferReference("EndSpan", endSpan_);
  persistence.transferReal("EndDist", endDist_);
  persistence.transferChar("EndBrak", endBrak_);
  MaterialFactory factory;
  persistence.transferOwnedPointer("Material", material_, &factory);
  persistence.transferReferenceList("Cables", cables_);
}

// The first cable answers for the whole frame; without cables the answer is the default of a newly
// built PrestressCable. The two getters below work the same way.
bool BridgeFrame::getApplyUserLoss() const {
  return cables_.empty() ? PrestressCable().getApplyUserLoss() : cables_.front()->getApplyUserLoss();
}

double BridgeFrame::getUserLosses() const {
  return cables_.empty() ? PrestressCable().getUserLosses() : cables_.front()->getUserLosses();
}

double BridgeFrame::getAllowTension() const {
  return cables_.empty() ? PrestressCable().getAllowTension() : cables_.front()->getAllowTension();
}

void BridgeFrame::setExtent(Span* begSpan, double begDist, char begBrak, Span* endSpan, double endDist,
                            char endBrak) {
  begSpan_ = begSpan;
  begDist_ = begDist;
  begBrak_ = begBrak;
  endSpan_ = endSpan;
  endDist_ = endDist;
  endBrak_ = endBrak;
  // Must come last, as the mean reads the spans and distances just set.
  computeMaterial();
}

// Lists the spans from begin to end, both included. If the end span is null or not ahead of the
// begin span, the walk runs on to the last span of the bridge. Without a model there are no links
// to follow, so only the two end spans are returned, once if they are the same.
std::vector<Span*> BridgeFrame::spansInFrame() const {
  std::vector<Span*> spans;
  const BridgeModel* model = documentContext().bridgeModel();
  if (!begSpan_) return spans;
  if (!model) {
    spans.push_back(begSpan_);
    if (endSpan_ && endSpan_ != begSpan_) spans.push_back(endSpan_);
    return spans;
  }
  const BridgeConnectivity* links = model->getConnectivity();
  // Never more steps than spans, whatever the links say.
  int steps = model->getModelInput()->getNumSpans() + 1;
  for (Span* span = begSpan_; span && steps-- > 0; span = links->getSpanAhedOfSpan(span)) {
    spans.push_back(span);
    if (span == endSpan_) break;
  }
  return spans;
}

void BridgeFrame::computeMaterial() {
  double total = 0.0;
  double density = 0.0, unitWeight = 0.0, poisson = 0.0, modulus = 0.0, shear = 0.0;
  double fc = 0.0, fci = 0.0, eci = 0.0;
  for (Span* span : spansInFrame()) {
    std::vector<BaseMaterial*> materials = span->getMaterials();
    std::vector<double> d = span->getMaterialDistances();
    // A span skipped here adds nothing to the total either, so the mean covers the remaining
    // spans.
    if (materials.empty() || d.size() != materials.size()) continue;
    const double length = span->getLength();
    // One material holds over the whole span.
    if (materials.size() == 1) {
      materials.push_back(materials.front());
      d.push_back(length);
    }
    // Material i holds from d[i] to d[i+1]. Pinning the ends makes the pieces cover the span from
    // 0 to its full length.
    d.front() = 0.0;
    d.back() = length;
    // The frame covers a to b in this span. With d = {0, 40, 100}, a = 10 and b = 70, lo is 0 and
    // hi is 2, and the weights are 40 - 10 = 30 and 70 - 40 = 30.
    const double a = span == begSpan_ ? begDist_ : 0.0;
    const double b = span == endSpan_ ? endDist_ : length;
    const int last = static_cast<int>(d.size()) - 1;
    int lo = 0;
    if (a > 0.0)
      for (int i = 0; i <= last; ++i)
        if (!(d[static_cast<std::size_t>(i)] > a)) lo = i;
    // Drops pieces that start at or beyond b: with b = 40 in the same span, hi falls to 1 and the
    // piece from 40 to 100 is left out.
    int hi = last;
    if (length > b)
      while (hi > 0 && d[static_cast<std::size_t>(hi - 1)] >= b) --hi;
    for (int m = lo; m < hi; ++m) {
      const double left = d[static_cast<std::size_t>(m)];
      const double right = d[static_cast<std::size_t>(m + 1)];
      if (!(left < right)) continue;
      const double w = (m + 1 == hi ? b : right) - (m == lo ? a : left);
      const BaseMaterial& material = *materials[static_cast<std::size_t>(m)];
      total += w;
      density += w * material.getDensity();
      unitWeight += w * material.getUnitWeight();
      poisson += w * material.getPoissonsRatio();
      modulus += w * material.getElasticModulus();
      shear += w * material.getShearModulus();
      if (const auto* concrete = dynamic_cast<const ConcreteMaterial*>(&material)) {
        fc += w * concrete->getFprimeC();
        fci += w * concrete->getFci();
        eci += w * concrete->getEci();
      }
    }
  }
  // A frame of no length has no mean; it keeps the sums, all zero.
  const double divisor = total != 0.0 ? total : 1.0;
  auto averaged = std::make_unique<ConcreteMaterial>();
  averaged->setFprimeC(fc / divisor);
  averaged->setFci(fci / divisor);
  averaged->setEci(eci / divisor);
  averaged->setDensity(density / divisor);
  averaged->setUnitWeight(unitWeight / divisor);
  averaged->setPoissonsRatio(poisson / divisor);
  averaged->setElasticModulus(modulus / divisor);
  averaged->setShearModulus(shear / divisor);
  averaged->setEcfByUser(true);
  averaged->setEciByUser(true);
  averaged->setShearModulusByUser(true);
  averaged->compute();
  // The frame keeps its material object, which the results of an analysis may still read.
  if (material_)
    *material_ = *averaged;
  else
    material_ = std::move(averaged);
}

// Unrestricted, it returns the model's points for the given list, or none without a model.
// Restricted, it ignores the list and filters the points of the frame's own spans.
void BridgeFrame::getBridgePoints(std::vector<BridgePoint*>& points, bool restrict, int list) const {
  points.clear();
  const BridgeModel* model = documentContext().bridgeModel();
  if (!restrict) {
    if (model) points = model->getBridgePoints(nullptr, list);
    return;
  }
  for (Span* span : spansInFrame()) {
    const bool atBegin = span == begSpan_;
    const bool atEnd = span == endSpan_;
    for (BridgePoint* p : span->getBridgePoints()) {
      const double d = p->getDistance();
      const int s = p->getSide();
      // Exactly at the begin distance sides 0 and 2 count, at the end distance sides 0 and 1.
      // Where one frame ends and the next begins at 30, a side 1 point there goes to the first, a
      // side 2 point to the second and a side 0 point to both.
      const bool afterBegin = d > begDist_ || (d == begDist_ && (s == 0 || s == 2));
      const bool beforeEnd = d < endDist_ || (d == endDist_ && (s == 0 || s == 1));
      // Each limit applies only in its own end span; a frame within one span must pass both, and
      // spans in between keep all their points.
      if ((!atBegin || afterBegin) && (!atEnd || beforeEnd)) points.push_back(p);
    }
  }
}

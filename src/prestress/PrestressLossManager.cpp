/*
 * Builds one loss object per cabled frame, then serves prestress forces and tendon data from those
 * objects to callers that ask through the results router. computeInitialLosses must come first,
 * since it creates the objects the other methods loop over; computeLossesWithFE later refreshes
 * them in place. Point-force requests are summed over the frames by way of the frame and cable
 * overload of provideData and kept in pointForces_. That store is valid only until the losses
 * change, so whatever changes them has to empty it.
 */
#include "prestress/PrestressLossManager.h"

#include <algorithm>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Transport6DOF.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "model/TransportSupport.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/TendonPrestressLoss.h"
#include "spec/Specification.h"

PrestressLossManager::PrestressLossManager() = default;

// The router's answers capture this object, so they are withdrawn before anything is torn down.
// The explicit clear() also matters: specFormulas_ is declared after frameLosses_ and would
// otherwise be destroyed first, while the losses were still holding its raw pointer.
PrestressLossManager::~PrestressLossManager() {
  if (router_ != nullptr) router_->withdraw(ProviderKind::prestressLosses);
  clear();
}

void PrestressLossManager::clear() {
  frameLosses_.clear();
  pointForces_.clear();
  pointFrames_.forget();
}

void PrestressLossManager::computeInitialLosses() {
  clear();
  // Released only after clear() has destroyed the losses that were given this pointer. With no
  // specification, or one that is neither LRFD nor LFD, it stays null and the losses are built
  // with null formulas.
  specFormulas_.reset();
  loadSetCount_ = 0;
  // Registered before the early return below, so requests reach this manager even when the bridge
  // has no cables.
  registerAnswers(documentContext().results());

  const Specification* specification = documentContext().specification();
  if (specification != nullptr) {
    if (specification->getSpecType() == Specification::kLRFD)
      specFormulas_ = std::make_unique<ConcreteSpecLRFD>(specification);
    else if (specification->getSpecType() == Specification::kLFD)
      specFormulas_ = std::make_unique<PrestressSpecLFD>(specification);
  }

  BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr || !model->hasPrestressCables()) return;
  int nextId = 0;
  for (BridgeFrame* frame : model->getFrames()) {
    if (frame == nullptr || frame->getCables().empty()) continue;
    auto loss = std::make_unique<FramePrestressLoss>(frame, specFormulas_.get());
    // compute returns the last load-set id it used, hence the + 1. If the first frame has two
    // tendons, they take ids 0 to 3, compute returns 3 and the next frame starts at 4.
    nextId = loss->compute(frame, specFormulas_.get(), nextId) + 1;
    loadSetCount_ += loss->getLoadSetCount();
    frameLosses_.push_back(std::move(loss));
  }
}

void PrestressLossManager::registerAnswers(ResultRouter& router) {
  // Moving to another router withdraws the answers from the old one, which would otherwise keep
  // calling into this object.
  if (router_ != nullptr && router_ != &router) router_->withdraw(ProviderKind::prestressLosses);
  router_ = &router;
  constexpr ProviderKind kind = ProviderKind::prestressLosses;
  router.answer<Transport6DOF>(kind, [this](Transport6DOF& request) { provideData(request); });
  router.answer<TransportPrestress>(kind, [this](TransportPrestress& request) { provideData(request); });
  router.answer<TransportPSreinf>(kind, [this](TransportPSreinf& request) { provideData(request); });
}

std::vector<BasicLoadSet*> PrestressLossManager::getTendonLoadSets() {
  // Each frame fills the slots of its own ids, so the size has to be the total over all frames:
  // three tendons give six slots.
  std::vector<BasicLoadSet*> sets(static_cast<std::size_t>(loadSetCount_), nullptr);
  for (const auto& frame : frameLosses_) frame->buildLoadSets(sets);
  return sets;
}

void PrestressLossManager::computeLossesWithFE() {
  // Forces summed from the previous losses would be stale after the recompute. The point index is
  // kept, because the set of frames does not change here.
  pointForces_.clear();
  for (const auto& frame : frameLosses_) frame->recompute();
}

void PrestressLossManager::checkStresses() {
  for (const auto& frame : frameLosses_) frame->checkTendons();
}

void PrestressLossManager::provideData(Transport6DOF& request) {
  // The number passed on to TransportPrestress, and also part of the storage key, so the three
  // load types never share values. Other load types return before an entry is created.
  int kind = 0;
  switch (request.getLoadType()) {
    case RequestLoad::prestressBeforeLosses:
      kind = 4;
      break;
    case RequestLoad::prestressAfterLosses:
      kind = 8;
      break;
    case RequestLoad::secondaryPrestress:
      kind = 10;
      break;
    default:
      return;
  }
  const std::vector<BridgePoint*> points = request.getPoints();
  BridgeObject* member = request.getMember();
  auto& known = pointForces_[{member, kind}];
  // One missing point is enough to have the whole member summed again.
  const bool allKnown = std::all_of(points.begin(), points.end(),
                                    [&known](BridgePoint* point) { return known.count(point) > 0; });
  if (!allKnown) {
    // A request of one point is answered with its member's other points worked out too: they
    // cost little more together, and the unfactored prestress asks for them next.
    std::vector<BridgePoint*> wanted = transportPointsOf(member, 1);
    // Requested points that are not among the member's own are added, so they are answered too.
    for (BridgePoint* point : points)
      if (std::find(wanted.begin(), wanted.end(), point) == wanted.end()) wanted.push_back(point);
    for (const auto& [point, values] : sumOfFrames(member, wanted, kind)) known[point] = values;
  }
  for (BridgePoint* point : points) {
    // A point for which the sum gave no values is left unset in the request.
    const auto found = known.find(point);
    if (found != known.end()) request.setValues(point, found->second);
  }
}

std::unordered_map<const BridgePoint*, std::array<double, 6>> PrestressLossManager::sumOfFrames(
    BridgeObject* member, const std::vector<BridgePoint*>& points, int kind) {
  std::unordered_map<const BridgePoint*, std::array<double, 6>> out;
  TransportPrestress total;
  // The running total names no frame; each frame's part is requested separately and added to it.
  total.setRequestAtPoints(nullptr, member, points, kind, 1);
  for (const auto& frame : frameLosses_) {
    TransportPrestress part;
    part.setRequestAtPoints(frame->getBridgeFrame(), member, points, kind, 1);
    provideData(part);
    total = part.add(total);
  }
  for (BridgePoint* point : points) {
    SixValues values{};
    if (total.getValues(point, values)) out[point] = values;
  }
  return out;
}

void PrestressLossManager::provideData(TransportPrestress& request) {
  const BridgeObject* object = request.getObject();
  if (object == nullptr) return;
  for (const auto& frame : frameLosses_) {
    if (frame->getBridgeFrame() == object) {
      frame->provideData(request);
      return;
    }
    // A cable is found through the frame that holds it, and the search ends at the first match.
    for (TendonPrestressLoss* tendon : frame->getTendons()) {
      if (tendon->getCable() == object) {
        tendon->provideData(request);
        return;
      }
    }
  }
}

void PrestressLossManager::provideData(TransportPSreinf& request) {
  if (FramePrestressLoss* frame = findFrameLossAtPoint(request.getPoint()))
    frame->providePSreinf(request);
  else
    request.setFound(false);
}

std::vector<FramePrestressLoss*> PrestressLossManager::getFrameLosses() const {
  std::vector<FramePrestressLoss*> out;
  for (const auto& frame : frameLosses_) out.push_back(frame.get());
  return out;
}

FramePrestressLoss* PrestressLossManager::findFrameLoss(const BridgeFrame* frame) const {
  for (const auto& loss : frameLosses_)
    if (frame != nullptr && loss->getBridgeFrame() == frame) return loss.get();
  return nullptr;
}

FramePrestressLoss* PrestressLossManager::findFrameLossAtPoint(const BridgePoint* point) const {
  if (point == nullptr) return nullptr;
  std::vector<const BridgeFrame*> frames;
  frames.reserve(frameLosses_.size());
  for (const auto& loss : frameLosses_) frames.push_back(loss->getBridgeFrame());
  // The index returns a position in the list just built, which runs parallel to frameLosses_, so
  // the same position picks the loss; a negative result means no frame holds the point.
  const int found = pointFrames_.find(frames, point);
  return found >= 0 ? frameLosses_[static_cast<std::size_t>(found)].get() : nullptr;
}

std::vector<FramePrestressLoss*> PrestressLossManager::getDesignedFrameLosses() const {
  std::vector<FramePrestressLoss*> out;
  for (const auto& frame : frameLosses_)
    if (frame->getNumDesignedTendons() > 0) out.push_back(frame.get());
  return out;
}

bool PrestressLossManager::isDesignCheckActive(const std::string& stage, const std::string& stressKind,
                                               const BridgePoint& point) const {
  const AppManager* document = documentContext().document();
  // Without a document there is no designer either, and the check counts.
  const PSdesigner* designer = document != nullptr ? document->getPSdesigner() : nullptr;
  return designer == nullptr || designer->isCheckRelevant(stage, stressKind, point);
}

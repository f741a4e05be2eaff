/*
 * Holds the concrete values and the tendons of a frame and turns solved member forces into
 * prestress losses. compute comes first, since it builds the tendons that the other methods walk
 * over. recompute then derives the concrete stress at tendon level for the crossed points, under
 * load factor design also the time-dependent losses, and lets the tendons work out their own
 * losses last. Averages over several tendons are weighted by jacking force. Requests from outside
 * are answered by asking the tendons in turn and combining what they return.
 */
#include "prestress/FramePrestressLoss.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/DocumentContext.h"
#include "formulas/ConcreteSpecification.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BPcomputer.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/GeneralData.h"
#include "model/PrestressCable.h"
#include "model/Transport6DOF.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "prestress/TendonPrestressLoss.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"

namespace {

// The jacking force that a designed tendon starts from.
constexpr double kDesignStartPjack = 10000.0;

// Jacking-force weights; when they sum to nothing (no force yet), every tendon counts the same.
std::vector<double> weightsOf(const std::vector<TendonPrestressLoss*>& tendons) {
  // Callers divide by the sum of these weights, so a list with tendons must not sum to zero.
  // Forces of 100 and 300 stay as they are; 0 and 0 become 1 and 1, a plain average. An empty list
  // gives no weights.
  std::vector<double> weights;
  double sum = 0.0;
  for (const TendonPrestressLoss* tendon : tendons) {
    weights.push_back(tendon->getPjack());
    sum += tendon->getPjack();
  }
  if (sum == 0.0) std::fill(weights.begin(), weights.end(), 1.0);
  return weights;
}

}  // namespace

// With N = -100, Area = 50, M = 120, Ixx = 600 and a fibre 3 below the centroid, the axial part is
// 2 and the bending part -3 * 120 / 600 = -0.6, so the result is 1.4, still in compression.
double concreteStress(double N, double M, const SectionProperties& section, double fibreY, double centroidY) {
  const double axial = section.Area != 0.0 ? -N / section.Area : 0.0;
  const double bending = section.Ixx != 0.0 ? (fibreY - centroidY) * M / section.Ixx : 0.0;
  return axial + bending;
}

FramePrestressLoss::FramePrestressLoss(BridgeFrame* frame, ConcreteSpecification* formulas)
    : frame_(frame), specFormulas_(formulas) {}

// Defined here, where TendonPrestressLoss is complete: the unique_ptr members cannot delete a type
// that the header merely forward-declares.
FramePrestressLoss::~FramePrestressLoss() = default;

// frame must not be null. Earlier tendons are destroyed, so pointers handed out by getTendons
// before this call dangle. With firstId 10 and three cables the tendons get 10/11, 12/13 and
// 14/15, and 15 is returned.
int FramePrestressLoss::compute(BridgeFrame* frame, ConcreteSpecification* formulas, int firstId) {
  frame_ = frame;
  specFormulas_ = formulas;
  if (const ConcreteMaterial* concrete = frame_->getMaterial()) {
    fprimeC_ = concrete->getFprimeC();
    fci_ = concrete->getFci();
    eci_ = concrete->getEci();
    density_ = concrete->getDensity();
    unitWeight_ = concrete->getUnitWeight();
  }
  tendons_.clear();
  designedTendons_.clear();
  const std::vector<PrestressCable*> cables = frame_->getCables();
  int idA = firstId;
  int idB = firstId + 1;
  for (std::size_t i = 0; i < cables.size(); ++i) {
    auto tendon = std::make_unique<TendonPrestressLoss>(frame_, cables[i], this, specFormulas_, idA, idB);
    tendon->setEci(eci_);
    tendon->setFprimeC(fprimeC_);
    // The raw pointer stays valid after the move below, because moving a unique_ptr does not move
    // the tendon it owns. designedTendons_ just selects from tendons_, so the two lists must be
    // cleared together.
    if (cables[i]->getDesignForPjack()) designedTendons_.push_back(tendon.get());
    tendons_.push_back(std::move(tendon));
    if (i + 1 < cables.size()) {
      idA += 2;
      idB += 2;
    }
  }
  for (TendonPrestressLoss* tendon : designedTendons_) tendon->setPjack(kDesignStartPjack);
  return idB;
}

// The tendon-level stresses are taken from the tendons as they stand before this pass, since their
// own losses are computed last. The time-dependent results are cleared first, so that without load
// factor design no points and an average of 0 remain.
void FramePrestressLoss::recompute() {
  computeTendonLevelStresses();
  const Specification* specification = documentContext().specification();
  timeDependentLosses_.clear();
  averageTimeDependentLoss_ = 0.0;
  if (specification && specification->getSpecType() == Specification::kLFD) computeTimeDependentLossesLFD();
  for (const auto& tendon : tendons_) {
    tendon->computeImmediateLoss();
    tendon->computeLongTermLoss();
  }
}

void FramePrestressLoss::checkTendons() {
  for (const auto& tendon : tendons_) {
    tendon->checkAnchorZones();
    tendon->checkServiceStress();
  }
}

int FramePrestressLoss::getLoadSetCount() const {
  int count = 0;
  for (const auto& tendon : tendons_) count += tendon->getLoadSetCount();
  return count;
}

void FramePrestressLoss::buildLoadSets(std::vector<BasicLoadSet*>& sets) {
  for (const auto& tendon : tendons_) tendon->buildLoadSets(sets);
}

std::string FramePrestressLoss::getName() const {
  return frame_ ? frame_->getName() : std::string();
}

std::vector<TendonPrestressLoss*> FramePrestressLoss::getTendons() const {
  std::vector<TendonPrestressLoss*> out;
  for (const auto& tendon : tendons_) out.push_back(tendon.get());
  return out;
}

std::vector<BridgePoint*> FramePrestressLoss::getBridgePoints(bool restrict) const {
  std::vector<BridgePoint*> points;
  if (frame_) frame_->getBridgePoints(points, restrict, 0);
  return points;
}

void FramePrestressLoss::setFprimeC(double value) {
  fprimeC_ = value;
  for (const auto& tendon : tendons_) tendon->setFprimeC(value);
}

void FramePrestressLoss::setEci(double value) {
  eci_ = value;
  for (const auto& tendon : tendons_) tendon->setEci(value);
}

void FramePrestressLoss::getDensityAndUnitWeight(double& density, double& unitWeight) const {
  density = density_;
  unitWeight = unitWeight_;
}

// A total of 9000 over three designed tendons gives 3000 to each; tendons not marked for design
// keep their force. The early return also keeps the division away from zero.
void FramePrestressLoss::distributeDesignPjack(double total) {
  if (designedTendons_.empty()) return;
  const double share = total / static_cast<double>(designedTendons_.size());
  for (TendonPrestressLoss* tendon : designedTendons_) tendon->setPjack(share);
}

double FramePrestressLoss::getAllowTension() const {
  return frame_ ? frame_->getAllowTension() : 0.0;
}

// Fills one entry per point that at least one tendon crosses, then the two extremes over those
// entries. A load that is not active leaves its request null and adds zero forces.
void FramePrestressLoss::computeTendonLevelStresses() {
  const LoadManager* loads = documentContext().loadManager();
  auto memberForces = [this](int loadType) {
    auto request = std::make_unique<Transport6DOF>();
    request->setProvider(ProviderKind::structuralModel);
    request->setMember(frame_, 0);
    request->setLoadType(loadType);
    request->setLoadKey(1, -1);
    documentContext().results().ask(*request);
    return request;
  };
  std::unique_ptr<Transport6DOF> dead;
  std::unique_ptr<Transport6DOF> added;
  if (loads && loads->isLoadTypeActive(LoadType::kDeadLoad, -1)) dead = memberForces(RequestLoad::dead);
  if (loads && loads->isLoadTypeActive(LoadType::kAddedDeadLoad, -1))
    added = memberForces(RequestLoad::addedDead);

  TransportPrestress prestress;
  prestress.setRequest(frame_, frame_, 4, 0);
  provideData(prestress);

  tendonLevelStresses_.clear();
  const std::vector<TendonPrestressLoss*> tendons = getTendons();
  for (BridgePoint* point : prestress.getPoints()) {
    if (!point) continue;
    std::vector<TendonPrestressLoss*> crossing;
    std::vector<TendonPointRecord> records;
    for (TendonPrestressLoss* tendon : tendons) {
      TendonPointRecord record;
      if (tendon->findPointRecord(*point, record)) {
        crossing.push_back(tendon);
        records.push_back(std::move(record));
      }
    }
    // Uncrossed points get no entry, which keeps them out of the later average and ensures that
    // the divisions by weightSum have a weight behind them.
    if (crossing.empty()) continue;
    const std::vector<double> weights = weightsOf(crossing);
    double weightSum = 0.0, centroidY = 0.0, stress = 0.0, fpu = 0.0;
    for (std::size_t i = 0; i < crossing.size(); ++i) {
      const double w = weights[i];
      weightSum += w;
      centroidY += w * records[i].position.getY();
      stress += w * TendonPrestressLoss::sectionStress(records[i]);
      const PrestressMaterial* steel = crossing[i]->getMaterial();
      fpu += w * (steel ? steel->getFpu() : 0.0);
    }
    // Tendons of 100 at y = -2 and 300 at y = -4 give (-200 - 1200) / 400 = -3.5 as the common
    // height.
    centroidY /= weightSum;
    stress /= weightSum;
    fpu /= weightSum;

    const BPcomputer at(point);
    const SectionProperties section = at.getSectionProperties();
    const double sectionY = at.getLocation().getY();
    SixValues deadForces{}, addedForces{}, prestressForces{};
    if (dead) dead->getValues(point, deadForces);
    if (added) added->getValues(point, addedForces);
    prestress.getValues(point, prestressForces);

    TendonLevelStress entry;
    // Element 0 of the six forces serves as N and element 5 as M. Here centroidY is the height of
    // the tendons and goes in as the fibre, while sectionY is the section's own height; swapping
    // the two would flip the sign of the bending part.
    entry.prestressStress = concreteStress(deadForces[0] + prestressForces[0],
                                           deadForces[5] + prestressForces[5], section, centroidY, sectionY);
    entry.addedDeadLoadStress = concreteStress(addedForces[0], addedForces[5], section, centroidY, sectionY);
    entry.stressReserve = specFormulas_ ? specFormulas_->calcStressReserve(stress, fpu) : 0.0;
    tendonLevelStresses_[point] = entry;
  }

  maxPrestressStress_ = 0.0;
  minAddedDeadLoadStress_ = 0.0;
  if (!tendonLevelStresses_.empty()) {
    // The search starts from a real entry, not from 0: stresses of -3 and -1 then give a maximum
    // of -1, where a start at 0 would have won over both.
    maxPrestressStress_ = tendonLevelStresses_.begin()->second.prestressStress;
    minAddedDeadLoadStress_ = tendonLevelStresses_.begin()->second.addedDeadLoadStress;
    for (const auto& [point, entry] : tendonLevelStresses_) {
      maxPrestressStress_ = std::max(maxPrestressStress_, entry.prestressStress);
      minAddedDeadLoadStress_ = std::min(minAddedDeadLoadStress_, entry.addedDeadLoadStress);
    }
  }
}

// Relies on computeTendonLevelStresses having run before, for the two extremes as well as for the
// points it loops over. Without general data the humidity is taken as 70.
void FramePrestressLoss::computeTimeDependentLossesLFD() {
  const BridgeModel* model = documentContext().bridgeModel();
  const GeneralData* general =
      model && model->getModelInput() ? model->getModelInput()->getGeneralData() : nullptr;
  const double humidity = general ? general->getRelativeHumidity() : 70.0;

  const std::vector<TendonPrestressLoss*> tendons = getTendons();
  const std::vector<double> weights = weightsOf(tendons);
  double weightSum = 0.0, modulus = 0.0;
  for (std::size_t i = 0; i < tendons.size(); ++i) {
    const PrestressMaterial* steel = tendons[i]->getMaterial();
    weightSum += weights[i];
    modulus += weights[i] * (steel ? steel->getElasticModulus() : 0.0);
  }
  // Weights of 100 and 300 with moduli of 28000 and 29000 give 11500000 / 400 = 28750. No tendons
  // give 0 instead of 0/0.
  const double Ep = weightSum != 0.0 ? modulus / weightSum : 0.0;
  const PrestressMaterial* lastSteel = tendons.empty() ? nullptr : tendons.back()->getMaterial();
  const int steelKind = lastSteel ? lastSteel->getRelaxType() : 0;
  const double fcir = std::fabs(maxPrestressStress_);
  const double fcds = std::fabs(minAddedDeadLoadStress_);

  timeDependentLosses_.clear();
  double total = 0.0;
  // Shrinkage, creep and elastic shortening get the same arguments at each point. Relaxation
  // differs through stressReserve, and comes last because it takes the other three losses as
  // input.
  for (const auto& [point, entry] : tendonLevelStresses_) {
    TimeDependentLoss loss;
    loss.shrinkageLoss = specFormulas_->calcShrinkageLoss(humidity);
    loss.creepLoss = specFormulas_->calcCreepLoss(fcir, fcds);
    char error = 0;
    loss.elasticShorteningLoss =
        specFormulas_->calcElasticShorteningLossLFD(Ep, eci_, fcir, error, loss.message);
    loss.relaxationLoss = specFormulas_->calcRelaxationLoss(
        steelKind, loss.elasticShorteningLoss, loss.creepLoss, entry.stressReserve, loss.shrinkageLoss);
    total += loss.shrinkageLoss + loss.elasticShorteningLoss + loss.creepLoss + loss.relaxationLoss;
    timeDependentLosses_[point] = std::move(loss);
  }
  // A frame that no tendon crosses has no points to average over: no loss rather than 0/0.
  averageTimeDependentLoss_ =
      timeDependentLosses_.empty() ? 0.0 : total / static_cast<double>(timeDependentLosses_.size());
}

TransportPrestress FramePrestressLoss::sumOfTendons(const TransportPrestress& request, int kind) {
  // The copy carries the request's points, and zeroing it keeps values already stored there out of
  // the sum. The tendons are asked at the same points, so their values line up.
  TransportPrestress total(request);
  total.zeroValues();
  for (const auto& tendon : tendons_) {
    TransportPrestress part;
    part.setRequestAtPoints(tendon->getCable(), request.getMember(), request.getPoints(), kind,
                            request.getPointListSelector());
    tendon->provideData(part);
    total = part.add(total);
  }
  return total;
}

void FramePrestressLoss::provideData(TransportPrestress& request) {
  switch (request.getDataKind()) {
    case 4:
    case 8:
    case 11:
    case 12:
      request = sumOfTendons(request, request.getDataKind());
      break;
    case 6:
    case 10: {
      // Both sums are finished before request is overwritten, as both read its points. For kind 6,
      // a kind 4 sum of 50 and a kind 12 sum of 30 leave 20; kind 10 starts from kind 8 instead.
      const TransportPrestress forces = sumOfTendons(request, request.getDataKind() == 6 ? 4 : 8);
      const TransportPrestress primary = sumOfTendons(request, 12);
      request = forces.subtract(primary);
      break;
    }
    case 5:
    case 9: {
      std::vector<double> positions;
      std::vector<SixValues> values;
      bool first = true;
      for (const auto& tendon : tendons_) {
        TransportPrestress part;
        part.setRequest(tendon->getCable(), request.getMember(), request.getDataKind(),
                        request.getPointListSelector());
        tendon->provideData(part);
        const std::vector<double> at = part.getPositions();
        std::array<std::vector<double>, 6> components;
        for (int k = 0; k < 6; ++k) components[static_cast<std::size_t>(k)] = part.getComponent(k);
        if (first) {
          positions = at;
          values.assign(at.size(), SixValues{});
          first = false;
        }
        // Every tendon answers at the member's result positions; another count cannot be summed.
        if (at.size() != positions.size()) continue;
        for (std::size_t i = 0; i < at.size(); ++i)
          for (std::size_t k = 0; k < 6; ++k) values[i][k] += components[k][i];
      }
      // Without tendons there are no positions, and request goes back as it came.
      if (first) break;
      request.setPositionCount(static_cast<int>(positions.size()));
      for (std::size_t i = 0; i < positions.size(); ++i)
        request.setValuesAt(static_cast<int>(i), positions[i], values[i]);
      break;
    }
    default:
      break;
  }
}

// The lists handed over are parallel: index i means the same tendon in tendons, cables, materials,
// locations and areas. A null point, or one that no cable contains, sets just the found flag to
// false and hands over no lists.
void FramePrestressLoss::providePSreinf(TransportPSreinf& request) const {
  const BridgePoint* point = request.getPoint();
  std::vector<TendonPrestressLoss*> tendons;
  std::vector<PrestressCable*> cables;
  std::vector<PrestressMaterial*> materials;
  std::vector<Point3D> locations;
  std::vector<double> areas;
  if (point) {
    for (const auto& tendon : tendons_) {
      if (!tendon->getCable()->containsPoint(*point)) continue;
      tendons.push_back(tendon.get());
      cables.push_back(tendon->getCable());
      materials.push_back(tendon->getMaterial());
      locations.push_back(tendon->getPositionAt(*point));
      areas.push_back(tendon->getSteelArea());
    }
  }
  const bool found = !tendons.empty();
  if (found) {
    request.setTendons(std::move(tendons));
    // The check sections ask each tendon's effective force by its cable, in the same order.
    request.setCables(std::move(cables));
    request.setMaterials(std::move(materials));
    request.setLocations(std::move(locations));
    request.setAreas(std::move(areas));
  }
  request.setFound(found);
}

double FramePrestressLoss::getFcir() const {
  return std::fabs(maxPrestressStress_);
}

double FramePrestressLoss::getFcds() const {
  return std::fabs(minAddedDeadLoadStress_);
}

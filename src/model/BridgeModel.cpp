/*
 * Builds an empty bridge, saves, loads and copies it, and answers where spans, substructures and
 * their points lie. Positions start from the connectivity's links: summed span lengths give a
 * distance from the bridge begin, the horizontal alignment turns that into north and east, and the
 * span supplies the elevation. Begin distances are cached for one model revision, so a change of
 * lengths or links must advance the revision before they are asked for again. Requests for drawing
 * lines and reinforcement arrive through the handlers that answerRequests registers.
 */
#include "model/BridgeModel.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/ProgramVersion.h"
#include "core/ReferenceWords.h"
#include "core/ResultRouter.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ModelSpanOrder.h"
#include "model/PrestressCable.h"
#include "model/ReinforcementProvider.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "model/TransportLine.h"
#include "model/TransportReinfFlex.h"
#include "model/TransportReinfShear.h"
#include "sections/ModelDefaults.h"
#include "sections/SpecificationServices.h"
#include "units/UnitConverter.h"

BridgeModel::BridgeModel()
    : input_(std::make_unique<BridgeModelInput>()),
      connectivity_(std::make_unique<BridgeConnectivity>()),
      spanOrder_(std::make_unique<ModelSpanOrder>(*this)) {
  // Input and connectivity point at each other, so both must exist before either link is set.
  input_->setConnectivity(connectivity_.get());
  connectivity_->setModelInput(input_.get());
  input_->setGeneralID(std::make_unique<GeneralID>());
  input_->setGeneralData(std::make_unique<GeneralData>());
  input_->setGeneralDataMisc(std::make_unique<GeneralDataMisc>());

  auto station = std::make_unique<ArchiStation>();
  station->setStation(0.0, true);
  auto horizontal = std::make_unique<AlignmentHorz>();
  auto vertical = std::make_unique<AlignmentVert>();
  // Both alignments share this one station by plain pointer. Moving the unique_ptr into the input
  // below leaves the object where it is, so the pointers stay good.
  horizontal->setBridgeBeginStation(station.get());
  vertical->setBridgeBeginStation(station.get());
  // The two defaults are separate round numbers, not conversions of each other: 100.0 ft is 30.48
  // m.
  vertical->setRefElev(defaultValue("30.0 m", "100.0 ft"));
  vertical->compute();
  input_->setBridgeBeginStation(std::move(station));
  input_->setAlignmentHorz(std::move(horizontal));
  input_->setAlignmentVert(std::move(vertical));

  auto support = std::make_unique<BridgeSupport>();
  ConnectionHorz roller;
  roller.setConnectionType(ConnectionHorz::ROLLER);
  // Type and owner are set first, because this one roller is then given to both sides of the
  // support.
  roller.setOwner(support.get());
  support->setName("Default");
  support->setJointed(false);
  support->setConnectionBack(roller);
  support->setConnectionAhed(roller);
  input_->setTheDefaultSupport(std::move(support));
}

// Frames keep plain pointers to spans and cables, so they go before the input that owns those
// objects. Left to the member order, the connectivity would be destroyed before the input; here it
// outlives the input's objects.
BridgeModel::~BridgeModel() {
  clearBridgePoints();
  frames_.clear();
  input_.reset();
  connectivity_.reset();
}

std::string BridgeModel::getName() const {
  return input_->getGeneralID() ? input_->getGeneralID()->getIdentity().Name : std::string();
}

BridgeModel* BridgeModel::clone() const {
  MemoryStorage storage;
  {
    // The cast is needed because persist serves both directions and so is not const. The block
    // ends the saving before the same storage is opened for loading.
    Persistence saving("Orvale", &storage, nullptr);
    saving.openForSave("clone");
    saving.transferObject("BridgeModel", const_cast<BridgeModel&>(*this));
    saving.close();
  }
  auto copy = std::make_unique<BridgeModel>();
  // The copy was just written in full, so the open file's version must not decide whether its
  // general data is read.
  copy->readingOwnCopy_ = true;
  Persistence loading("Orvale", &storage, nullptr);
  loading.openForLoad("clone");
  loading.transferObject("BridgeModel", *copy);
  loading.close();
  copy->readingOwnCopy_ = false;
  return copy.release();
}

void BridgeModel::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  bool withGeneralData = true;
  if (persistence.isLoading() && !readingOwnCopy_) {
    // Documents before 1.0.0 hold no general data: the new model's defaults stay.
    const ProgramVersion* version = documentContext().programVersion();
    // With no version known, the general data is read as for a current document.
    withGeneralData = !(version && version->isFileVersionOlderThan("1.0.0"));
  }
  input_->persist(persistence, withGeneralData);
}

ReferenceWords BridgeModel::referenceWords(const ReferencePlace& place) const {
  return place.owner() == this ? ReferenceWords::kept() : ReferenceWords{};
}

void BridgeModel::postLoad() {
  input_->checkLoaded();
}

double BridgeModel::getSpanBeginDistance(const Span* span) const {
  // Every point asks for the begin of its span: the distances are kept for one model revision.
  if (beginDistanceRevision_ != modelRevision()) {
    beginDistances_.clear();
    beginDistanceRevision_ = modelRevision();
  }
  // Presence in the map is tested, not the value, so the first span's 0.0 is kept as well.
  if (const auto found = beginDistances_.find(span); found != beginDistances_.end()) return found->second;
  double distance = 0.0;
  // A walk never takes more steps than there are spans, whatever the links say.
  int steps = input_->getNumSpans();
  // Spans of 30, 40 and 50 put the third at 40 + 30 = 70. Were the three linked in a ring, the
  // walk would stop after three lengths.
  for (const Span* back = connectivity_->getSpanBackOfSpan(span); back && steps-- > 0;
       back = connectivity_->getSpanBackOfSpan(back))
    distance += back->getLength();
  beginDistances_.emplace(span, distance);
  return distance;
}

double BridgeModel::getSubstructureDistance(const Substructure* sub) const {
  // The span ahead begins at the substructure, so its begin is the answer. At the bridge end only
  // the span behind is left: one beginning at 70 with length 50 gives 120.
  if (const Span* ahead = connectivity_->getSpanAhedOfSub(sub)) return getSpanBeginDistance(ahead);
  if (const Span* back = connectivity_->getSpanBackOfSub(sub))
    return getSpanBeginDistance(back) + back->getLength();
  return 0.0;
}

double BridgeModel::getTangentBearing(double distance) const {
  // The alignment answers in degrees, converted here to the internal angle unit.
  return unitConverter.toInternalSymbol(input_->getAlignmentHorz()->getBearing(distance), "deg");
}

double BridgeModel::getNormalBearing(double distance) const {
  return unitConverter.toInternalSymbol(input_->getAlignmentHorz()->getNormalBearing(distance), "deg");
}

Point3D BridgeModel::getSpanPoint(const Span* span, double distance, const std::string& location) const {
  // The alignment needs the distance from the bridge begin, the elevation the distance within the
  // span.
  const double d = getSpanBeginDistance(span) + distance;
  double north = 0.0;
  double east = 0.0;
  input_->getAlignmentHorz()->getCoordinates(d, north, east);
  // The axes are east, up and minus north: north 100, east 20 and elevation 30 give (20, 30,
  // -100).
  return Point3D(east, spanElevation(*span, distance, location), -north);
}

Point3D BridgeModel::getSubstructurePoint(const Substructure* sub) const {
  const Span* back = connectivity_->getSpanBackOfSub(sub);
  const Span* ahead = connectivity_->getSpanAhedOfSub(sub);
  // The span ends can differ in centroid height: 10 behind and 12 ahead give 11.
  if (back && ahead)
    return getSpanPoint(back, back->getLength(), "cg").midpoint(getSpanPoint(ahead, 0.0, "cg"));
  if (back) return getSpanPoint(back, back->getLength(), "cg");
  if (ahead) return getSpanPoint(ahead, 0.0, "cg");
  return getOrigin();
}

Point3D BridgeModel::getSubstructurePointAt(const Substructure* sub, double offset, double fraction) const {
  return pointAlongLine(getSubstructurePoint(sub), *sub, offset, fraction);
}

double BridgeModel::getSoffitElevation(const Bent* bent) const {
  const Span* back = connectivity_->getSpanBackOfSub(bent);
  const Span* ahead = connectivity_->getSpanAhedOfSub(bent);
  if (back && ahead) {
    // The 1 picks the end of the span behind and the 0 the begin of the span ahead, where both
    // meet the bent.
    const double e1 = spanElevationAtEnd(*back, 1, "bot");
    const double e2 = spanElevationAtEnd(*ahead, 0, "bot");
    return e1 < e2 ? e1 : e2;
  }
  if (back) return spanElevationAtEnd(*back, 1, "bot");
  if (ahead) return spanElevationAtEnd(*ahead, 0, "bot");
  return 0.0;
}

double BridgeModel::getShortestSpanLength() const {
  double shortest = 0.0;
  for (int i = 0; i < input_->getNumSpans(); ++i) {
    const double length = input_->getSpan(i)->getLength();
    // The first span is taken unconditionally; otherwise the starting 0.0 would beat every
    // positive length.
    if (i == 0 || length < shortest) shortest = length;
  }
  return shortest;
}

std::vector<Span*> BridgeModel::spansInOrder() const {
  return connectivity_ ? connectivity_->spansInOrder() : std::vector<Span*>{};
}

std::vector<Substructure*> BridgeModel::substructuresInOrder() const {
  return connectivity_ ? connectivity_->substructuresInOrder() : std::vector<Substructure*>{};
}

void BridgeModel::updateBentColumns() {
  // Type 1 is what makes the unchecked cast to Bent valid, so no other class may answer 1.
  for (Substructure* sub : connectivity_->substructuresInOrder())
    if (sub->getSubstructureType() == 1) static_cast<Bent*>(sub)->updateColumnElevations();
}

void BridgeModel::recomputeMaterials() {
  if (!documentContext().get<SpecificationServices>().isChangeApplied()) return;
  for (int i = 0; i < input_->getNumMaterials(); ++i) {
    BaseMaterial* material = input_->getMaterial(i);
    // Invalidating comes first so that each material ends up computed rather than marked invalid.
    material->invalidate();
    material->compute();
  }
}

// Unlike the materials, reinforcement is recomputed whether or not a specification change is being
// applied.
void BridgeModel::recomputeReinforcement() {
  for (int i = 0; i < input_->getNumReinforcementFlexure(); ++i)
    input_->getReinforcementFlexure(i)->recompute();
  for (int i = 0; i < input_->getNumReinforcementShear(); ++i) input_->getReinforcementShear(i)->recompute();
}

void BridgeModel::answerRequests(ResultRouter& router) {
  // The handlers capture this model, so the router must not call them after the model is
  // destroyed.
  router.answer<TransportLine>(ProviderKind::bridgeModel,
                               [this](TransportLine& request) { provideData(request); });
  router.answer<TransportReinfFlex>(ProviderKind::bridgeModel,
                                    [this](TransportReinfFlex& request) { provideData(request); });
  router.answer<TransportReinfShear>(ProviderKind::bridgeModel,
                                     [this](TransportReinfShear& request) { provideData(request); });
}

bool BridgeModel::provideData(TransportLine& request) {
  BridgeObject* object = request.getBridgeObject();
  // A request that names no object is left unfilled.
  if (!object) return false;
  if (auto* span = dynamic_cast<Span*>(object)) {
    span->fillTransportLine(request);
    return true;
  }
  if (const auto* bent = dynamic_cast<const Bent*>(object)) {
    bent->fillTransportLine(request);
    return true;
  }
  if (const auto* column = dynamic_cast<const Column*>(object)) {
    column->fillTransportLine(request);
    return true;
  }
  if (const auto* support = dynamic_cast<const BridgeSupport*>(object)) {
    support->fillTransportLine(request);
    return true;
  }
  if (const auto* cable = dynamic_cast<const PrestressCable*>(object)) {
    cable->fillTransportLine(request);
    return true;
  }
  // Objects of none of the types above are tried as reinforcement, and that call's result is the
  // answer.
  return provideReinforcementLine(request);
}

bool BridgeModel::provideData(TransportReinfFlex& request) const {
  const BridgePoint* point = request.getPoint();
  if (!point) return false;
  // The point's member, distance and side together select the reinforcement from the list.
  return provideReinfFlex(input_->getReinforcementFlexureList(), point->getMember(), point->getDistance(),
                          point->getSide(), request);
}

bool BridgeModel::provideData(TransportReinfShear& request) const {
  const BridgePoint* point = request.getPoint();
  if (!point) return false;
  return provideReinfShear(input_->getReinforcementShearList(), point->getMember(), point->getDistance(),
                           point->getSide(), request);
}

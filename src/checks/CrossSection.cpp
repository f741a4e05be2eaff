/*
 * Describes the section at one bridge point: the shape, the material, the tendons and the bar
 * layers, placed in section coordinates with x from the left edge and y down from the top. Shape
 * and material come with construction; reinforcement is filled later by an update or a set call,
 * each of which raises a flag. The getters report an error while their flag is down, so the
 * filling has to come first.
 */
#include "checks/CrossSection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "checks/FlexDesignInfo.h"
#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "model/BPcomputer.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/SectionProperties.h"

namespace {

Span* spanOf(const BridgePoint* point) {
  // Null for a missing point, and for a member that is not a span.
  return point != nullptr ? dynamic_cast<Span*>(point->getMember()) : nullptr;
}

// The tendon's force after all losses at the point; 0 when the losses give none.
double effectiveForce(PrestressCable* cable, BridgePoint* point) {
  if (cable == nullptr) return 0.0;
  TransportPrestress request;
  request.setRequestAtPoints(cable, point->getMember(), {point}, 8, 1);
  documentContext().results().ask(request);
  const std::vector<double> axial = request.getComponent(0);
  // One point is asked for, so the first value is the answer; the sign is dropped.
  return axial.empty() ? 0.0 : std::fabs(axial.front());
}

}  // namespace

CrossSection::CrossSection(BridgePoint* point) : point_(point) {
  if (point_ == nullptr) return;
  const BPcomputer computer(point_);
  // The section takes ownership of the shape; the material stays a plain pointer.
  shape_.reset(computer.getShape());
  material_ = computer.getMaterial();
}

CrossSection::CrossSection(BridgePoint* point, std::unique_ptr<BaseShape> shape, BaseMaterial* material)
    : point_(point), shape_(std::move(shape)), material_(material) {}

// Each section owns its shape, so a copy clones it, while the point and material are shared.
CrossSection::CrossSection(const CrossSection& other)
    : point_(other.point_),
      shape_(other.shape_ ? other.shape_->clone() : nullptr),
      material_(other.material_),
      prestress_(other.prestress_),
      rebar_(other.rebar_),
      prestressUpdated_(other.prestressUpdated_),
      rebarUpdated_(other.rebarUpdated_) {}

CrossSection& CrossSection::operator=(const CrossSection& other) {
  if (this == &other) return *this;
  point_ = other.point_;
  shape_.reset(other.shape_ ? other.shape_->clone() : nullptr);
  material_ = other.material_;
  prestress_ = other.prestress_;
  rebar_ = other.rebar_;
  prestressUpdated_ = other.prestressUpdated_;
  rebarUpdated_ = other.rebarUpdated_;
  return *this;
}

CrossSection::~CrossSection() = default;

void CrossSection::updatePrestress() {
  // Raised before the early returns: a section without tendons counts as updated with an empty
  // list.
  prestressUpdated_ = true;
  prestress_.clear();
  const BridgeModel* model = documentContext().bridgeModel();
  Span* span = spanOf(point_);
  if (model == nullptr || !model->hasPrestressCables() || span == nullptr) return;

  TransportPSreinf request;
  request.setProvider(ProviderKind::prestressLosses);
  request.setPoint(point_);
  documentContext().results().ask(request);
  if (!request.isFound()) return;
  const std::vector<PrestressMaterial*> materials = request.getMaterials();
  const std::vector<Point3D> locations = request.getLocations();
  const std::vector<double> areas = request.getAreas();
  const std::vector<PrestressCable*> cables = request.getCables();

  const SectionProperties properties = shape_ ? shape_->getSectionProperties(true) : SectionProperties();
  const double distance = point_->getDistance();
  const Point3D top = spanPoint(*span, distance, "top");
  // Across the section from left to right, as the section's x runs.
  const Point3D across = spanDirection(*span, "N", distance);
  // The lists run in parallel and the shortest of these three bounds the loop. A missing cable
  // only costs the force, which is then 0.
  const std::size_t count = std::min({materials.size(), locations.size(), areas.size()});
  for (std::size_t i = 0; i < count; ++i) {
    // Written this way round, the test also skips an area that is not a number.
    if (!(areas[i] > 0.0)) continue;
    const Point3D& at = locations[i];
    // Projects the distance from the top point onto the across direction: a difference of (3, 0,
    // 4) along (0.6, 0, 0.8) gives 1.8 + 3.2 = 5, and with CG2left 6 the tendon lies at x = 11.
    const double offset = (at.getX() - top.getX()) * across.getX() +
                          (at.getY() - top.getY()) * across.getY() + (at.getZ() - top.getZ()) * across.getZ();
    const Point2D location(offset + properties.CG2left, top.getY() - at.getY());
    prestress_.emplace_back(areas[i], location, materials[i],
                            effectiveForce(i < cables.size() ? cables[i] : nullptr, point_));
  }
}

void CrossSection::updateRebar(const FlexDesignInfo& design) {
  rebarUpdated_ = true;
  rebar_.clear();
  if (spanOf(point_) == nullptr) return;
  const SectionProperties properties = shape_ ? shape_->getSectionProperties(true) : SectionProperties();
  for (const char* face : {"B", "T"}) {
    double offset = 0.0;
    double cover = 0.0;
    design.getLocation(face, offset, cover);
    const bool top = face[0] == 'T';
    // The bottom cover is measured up from the lower edge: with CG2top 2, CG2bottom 3 and cover
    // 0.25 the layer lies at 4.75, a top one at 0.25.
    const double y = top ? cover : properties.CG2top + properties.CG2bottom - cover;
    RebarReinforcing layer;
    layer.set(design.getCurrentArea(face), Point2D(offset + properties.CG2left, y),
              design.getYieldStrength(face), design.getModulus(face));
    // Both layers are kept even with no area, the bottom one first.
    rebar_.push_back(layer);
  }
}

void CrossSection::setPrestress(std::vector<PrestressReinforcing> tendons) {
  prestressUpdated_ = true;
  prestress_ = std::move(tendons);
}

void CrossSection::setRebar(std::vector<RebarReinforcing> layers) {
  rebarUpdated_ = true;
  rebar_ = std::move(layers);
}

const std::vector<PrestressReinforcing>& CrossSection::getPrestress() const {
  if (!prestressUpdated_) reportError("CrossSection - Prestress has not been updated", true);
  return prestress_;
}

const std::vector<RebarReinforcing>& CrossSection::getRebar() const {
  if (!rebarUpdated_) reportError("CrossSection - Flex reinf has not been updated", true);
  return rebar_;
}

bool CrossSection::hasPrestress() const {
  // Going through the getter means a section not yet updated is reported here too. Tendons of zero
  // effective area do not count.
  for (const PrestressReinforcing& tendon : getPrestress())
    if (tendon.getEffectiveArea() > 0.0) return true;
  return false;
}

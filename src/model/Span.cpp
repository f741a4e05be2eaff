/*
 * Holds a span's stored state: building and copying it, changing its hinges, sections and
 * materials, counting what it refers to, and moving it to and from a document. The span owns its
 * two hinge objects, while shapes and materials are plain pointers to objects it does not own.
 * Each path that creates, copies or loads hinges ends by pointing them back at this span, and much
 * of the code relies on both hinge pointers being set. Setters move the model revision on, so that
 * results cached for an earlier state are not reused.
 */
#include "model/Span.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/ReferenceWords.h"
#include "model/BridgeGeometry.h"
#include "model/SpanHingeFactory.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/ModelDefaults.h"
#include "sections/ModelRevision.h"

Span::Span()
    : length_(defaultValue("35.0 m", "120.0 ft")),
      hinge1_(std::make_unique<SpanHinge>()),
      hinge2_(std::make_unique<SpanHinge>()) {
  attachHinges();
}

// The hinges are copied into new objects, so changing one span's hinge leaves the other span's
// alone; the shape and material pointers are shared. Attaching comes last because the back pointer
// must name this span, not the one copied from.
Span::Span(const Span& other)
    : BridgeObject(other),
      length_(other.length_),
      rigidDimensionBegin_(other.rigidDimensionBegin_),
      rigidDimensionEnd_(other.rigidDimensionEnd_),
      rigidModelAsLink_(other.rigidModelAsLink_),
      numHinges_(other.numHinges_),
      hinge1_(std::make_unique<SpanHinge>(*other.hinge1_)),
      hinge2_(std::make_unique<SpanHinge>(*other.hinge2_)),
      evenNodes_(other.evenNodes_),
      userNodeDistances_(other.userNodeDistances_),
      evenResults_(other.evenResults_),
      userResultDistances_(other.userResultDistances_),
      sectionShapes_(other.sectionShapes_),
      sectionDistances_(other.sectionDistances_),
      materials_(other.materials_),
      materialDistances_(other.materialDistances_) {
  attachHinges();
}

// Hinge values are assigned into the existing hinge objects instead of replacing them, so pointers
// handed out by getHinge stay valid. The hinges are attached again afterwards, whatever span the
// source's hinges named.
Span& Span::operator=(const Span& other) {
  bumpModelRevision();
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  length_ = other.length_;
  rigidDimensionBegin_ = other.rigidDimensionBegin_;
  rigidDimensionEnd_ = other.rigidDimensionEnd_;
  rigidModelAsLink_ = other.rigidModelAsLink_;
  numHinges_ = other.numHinges_;
  *hinge1_ = *other.hinge1_;
  *hinge2_ = *other.hinge2_;
  evenNodes_ = other.evenNodes_;
  userNodeDistances_ = other.userNodeDistances_;
  evenResults_ = other.evenResults_;
  userResultDistances_ = other.userResultDistances_;
  sectionShapes_ = other.sectionShapes_;
  sectionDistances_ = other.sectionDistances_;
  materials_ = other.materials_;
  materialDistances_ = other.materialDistances_;
  attachHinges();
  return *this;
}

// Dereferences both hinges without a test, so it may run only when both exist.
void Span::attachHinges() {
  hinge1_->setHingeInSpan(this);
  hinge2_->setHingeInSpan(this);
}

void Span::setRigidDimension(int end, double value) {
  bumpModelRevision();
  if (end == 0) rigidDimensionBegin_ = value;
  if (end == 1) rigidDimensionEnd_ = value;
}

double Span::getRigidDimension(int end) const {
  if (end == 0) return rigidDimensionBegin_;
  if (end == 1) return rigidDimensionEnd_;
  return 0.0;
}

SpanHinge* Span::getHinge(int which) const {
  if (which == 1) return hinge1_.get();
  if (which == 2) return hinge2_.get();
  return nullptr;
}

// The values go into the hinge the span already owns, so the returned pointer is the one getHinge
// gives. The back pointer is set after the assignment, so that the given hinge's own span cannot
// remain in it.
SpanHinge* Span::setHinge(int which, const SpanHinge& hinge) {
  SpanHinge* own = getHinge(which);
  if (!own) return nullptr;
  *own = hinge;
  own->setHingeInSpan(this);
  return own;
}

// Hinge 1 always comes first and the distances are not sorted. With NumHinges 1 the second hinge
// is left out, although its object exists.
std::vector<double> Span::getHingeDistances() const {
  std::vector<double> distances;
  if (numHinges_ > 0) distances.push_back(hinge1_->getDistanceInSpan());
  if (numHinges_ > 1) distances.push_back(hinge2_->getDistanceInSpan());
  return distances;
}

double Span::getHingeBridgeDistance(const SpanHinge& hinge) const {
  return getBridgeDistance(hinge.getDistanceInSpan());
}

// With fewer than two shapes the old lists stay, as a span needs a section at its begin and at its
// end. The revision moves on even then.
void Span::setSectionShapes(const std::vector<BaseShape*>& shapes, const std::vector<double>& distances) {
  bumpModelRevision();
  if (shapes.size() < 2) return;
  sectionShapes_ = shapes;
  sectionDistances_ = distances;
}

void Span::setMaterials(const std::vector<BaseMaterial*>& materials, const std::vector<double>& distances) {
  bumpModelRevision();
  if (materials.empty()) return;
  materials_ = materials;
  materialDistances_ = distances;
}

// Counts entries, not distinct objects: a shape laid at three distances gives 3.
int Span::countShapeUses(const BaseShape* shape) const {
  return static_cast<int>(std::count(sectionShapes_.begin(), sectionShapes_.end(), shape));
}

int Span::countMaterialUses(const BaseMaterial* material) const {
  return static_cast<int>(std::count(materials_.begin(), materials_.end(), material));
}

int Span::countStiffnessUses(const Stiffness* stiffness) const {
  return hinge1_->getConnection().countStiffnessUses(stiffness) +
         hinge2_->getConnection().countStiffnessUses(stiffness);
}

// With the span beginning at 35.0 on the bridge, 10.0 along it gives 45.0; without a geometry in
// the document context the distance comes back unchanged.
double Span::getBridgeDistance(double distance) const {
  const BridgeGeometry* geometry = documentContext().find<BridgeGeometry>();
  return (geometry ? geometry->getSpanBeginDistance(this) : 0.0) + distance;
}

namespace {

// Refuses the count read last when it lies outside its range, naming its line.
void checkSpanCount(Persistence& persistence, const char* key, int value, int lowest, int highest) {
  // Both limits are allowed: with 0 to 2, a count of 2 passes and 3 is refused.
  if (value < lowest || value > highest)
    persistence.refuseValue(key, "is outside " + std::to_string(lowest) + " to " + std::to_string(highest),
                            std::to_string(value));
}

// A template because the shape and material lists hold different pointer types. Only the entry
// counts are compared, so two empty lists pass, while three distances for two shapes throw.
template <class L>
void checkSpanParallel(const char* key, const std::vector<double>& distances, const char* listKey,
                   const L& list) {
  if (distances.size() != list.size())
    throw PersistenceException("\"" + std::string(key) + "\" holds " + std::to_string(distances.size()) +
                               " entries for " + std::to_string(list.size()) + " \"" + listKey + "\"");
}

}  // namespace

// One routine serves loading, saving and the walk of the references, so whatever checks or repairs
// the span is held behind isLoading(). Each count is checked right after its transfer, because a
// refusal refers to the value read last.
void Span::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  persistence.transferReal("Length", length_);
  persistence.transferReal("RigidDimensionBegin", rigidDimensionBegin_);
  persistence.transferReal("RigidDimensionEnd", rigidDimensionEnd_);
  persistence.transferBool("RigidModelAsLink", rigidModelAsLink_);
  persistence.transferInt("NumHinges", numHinges_);
  if (persistence.isLoading()) checkSpanCount(persistence, "NumHinges", numHinges_, 0, 2);
  {
    SpanHingeFactory factory;
    persistence.transferOwnedPointer("Hinge1", hinge1_, &factory);
    persistence.transferOwnedPointer("Hinge2", hinge2_, &factory);
  }
  // A document without a hinge object still leaves the span both of its hinges. A save (or a walk
  // of the references, which may run beside readers of the model) changes nothing of the span.
  if (persistence.isLoading()) {
    // Fills in missing hinges before attachHinges, which would otherwise dereference null; copying
    // and counting stiffness uses depend on both as well.
    if (!hinge1_) hinge1_ = std::make_unique<SpanHinge>();
    if (!hinge2_) hinge2_ = std::make_unique<SpanHinge>();
    attachHinges();
  }
  persistence.transferInt("EvenNodes", evenNodes_);
  if (persistence.isLoading()) checkSpanCount(persistence, "EvenNodes", evenNodes_, 0, kMaxEvenDivisions);
  persistence.transferRealList("UserNodeDistances", userNodeDistances_);
  persistence.transferInt("EvenResults", evenResults_);
  if (persistence.isLoading()) checkSpanCount(persistence, "EvenResults", evenResults_, 0, kMaxEvenDivisions);
  persistence.transferRealList("UserResultDistances", userResultDistances_);
  persistence.transferReferenceList("SectionShapes", sectionShapes_);
  persistence.transferRealList("SectionDistances", sectionDistances_);
  persistence.transferReferenceList("Materials", materials_);
  persistence.transferRealList("MaterialDistances", materialDistances_);
  if (!persistence.isLoading()) return;

  // These checks wait until all four lists are read, since each compares two of them. Later code
  // pairs entry i of one list with entry i of the other, so unequal lengths would leave a shape or
  // material without its distance.
  checkSpanParallel("SectionDistances", sectionDistances_, "SectionShapes", sectionShapes_);
  checkSpanParallel("MaterialDistances", materialDistances_, "Materials", materials_);
}

// A reference whose owner is not the span itself is taken as one held by a hinge's connection, so
// the owner is tested before the field name. A field of the span other than the two lists gives
// empty words.
ReferenceWords Span::referenceWords(const ReferencePlace& place) const {
  if (place.owner() != this) return {"the connections of " + getName() + " in Spans"};
  if (place.field() == "SectionShapes") return {"the cross sections of " + getName() + " in Spans"};
  if (place.field() == "Materials") return {"the materials of " + getName() + " in Spans"};
  return {};
}

#include "model/BridgeModelInput.h"

#include <string>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "model/BridgeConnectivity.h"
#include "model/ColumnFactory.h"
#include "model/ColumnTypeFactory.h"
#include "model/PrestressCableFactory.h"
#include "model/ReinfFlexFactory.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearFactory.h"
#include "model/ReinfShearStirrup.h"
#include "model/SpanFactory.h"
#include "model/StiffnessFactory.h"
#include "model/SubstructureFactory.h"
#include "sections/MaterialFactory.h"
#include "sections/PrestressMaterial.h"
#include "sections/ShapeFactory.h"

namespace {

// A stored class name that the collection's factory does not know fails the load, naming the key,
// so no empty or foreign entry reaches a collection.
template <class Inner>
class KnownClassFactory : public PersistentObject::Factory {
 public:
  explicit KnownClassFactory(const char* key) : key_(key) {}
  PersistentObject* create(const std::string& className) override {
    PersistentObject* object = inner_.create(className);
    if (!object)
      throw PersistenceException("\"" + std::string(key_) + "\" holds an unknown class \"" + className +
                                 "\"");
    return object;
  }

 private:
  const char* key_;
  Inner inner_;
};

template <class T, class F>
void transferCollection(Persistence& persistence, const char* key, ModelCollection<T>& collection) {
  KnownClassFactory<F> factory(key);
  persistence.transferOwnedList(key, collection.items(), &factory);
  if (!persistence.isLoading()) return;
  for (const auto& object : collection.items())
    if (!object) throw PersistenceException("\"" + std::string(key) + "\" holds an empty entry");
}

}  // namespace

BridgeModelInput::~BridgeModelInput() {
  // Referring objects go before what they refer to.
  reinforcementShear_.items().clear();
  reinforcementFlexure_.items().clear();
  prestressCables_.items().clear();
  spans_.items().clear();
  bents_.items().clear();
  bridgeSupports_.items().clear();
  defaultSupports_.items().clear();
  theDefaultSupport_.reset();
  columns_.items().clear();
  columnTypes_.items().clear();
  sectionShapes_.items().clear();
  materials_.items().clear();
  stiffnesses_.items().clear();
  alignmentVert_.reset();
  alignmentHorz_.reset();
  beginStation_.reset();
  generalData_.reset();
  generalDataMisc_.reset();
  generalID_.reset();
}

#define ORVALE_PLAIN_COLLECTION(Type, Singular, member)                              \
  void BridgeModelInput::insert##Singular(std::unique_ptr<Type> object, int index) { \
    member.insert(std::move(object), index);                                         \
  }                                                                                  \
  std::unique_ptr<Type> BridgeModelInput::remove##Singular(int index) {              \
    return member.remove(index);                                                     \
  }

ORVALE_PLAIN_COLLECTION(BaseShape, SectionShape, sectionShapes_)
ORVALE_PLAIN_COLLECTION(BaseMaterial, Material, materials_)
ORVALE_PLAIN_COLLECTION(Stiffness, Stiffness, stiffnesses_)
ORVALE_PLAIN_COLLECTION(ColumnType, ColumnType, columnTypes_)
ORVALE_PLAIN_COLLECTION(Column, Column, columns_)
ORVALE_PLAIN_COLLECTION(PrestressCable, PrestressCable, prestressCables_)
ORVALE_PLAIN_COLLECTION(ReinfFlex, ReinforcementFlexure, reinforcementFlexure_)
ORVALE_PLAIN_COLLECTION(ReinfShear, ReinforcementShear, reinforcementShear_)
#undef ORVALE_PLAIN_COLLECTION

// The connectivity's entries change first, at the same place, so entry i stays object i.
#define ORVALE_LINKED_COLLECTION(Type, Singular, member, insertEntries, removeEntries) \
  void BridgeModelInput::insert##Singular(std::unique_ptr<Type> object, int index) {   \
    if (index < 0 || index >= member.count()) index = -1;                              \
    if (connectivity_) connectivity_->insertEntries(index);                            \
    member.insert(std::move(object), index);                                           \
  }                                                                                    \
  std::unique_ptr<Type> BridgeModelInput::remove##Singular(int index) {                \
    member.get(index);                                                                 \
    if (connectivity_) connectivity_->removeEntries(index);                            \
    return member.remove(index);                                                       \
  }

ORVALE_LINKED_COLLECTION(Span, Span, spans_, insertSpanEntries, removeSpanEntries)
ORVALE_LINKED_COLLECTION(Bent, Bent, bents_, insertBentEntries, removeBentEntries)
ORVALE_LINKED_COLLECTION(BridgeSupport, BridgeSupport, bridgeSupports_, insertSupportEntries,
                         removeSupportEntries)
ORVALE_LINKED_COLLECTION(BridgeSupport, DefaultSupport, defaultSupports_, insertDefSupportEntries,
                         removeDefSupportEntries)
#undef ORVALE_LINKED_COLLECTION

void BridgeModelInput::applyDefaultSupport() {
  if (!theDefaultSupport_) return;
  for (auto& support : defaultSupports_.items()) *support = *theDefaultSupport_;
}

bool BridgeModelInput::isSectionShapeUsed(const BaseShape* shape) const {
  int uses = 0;
  for (const auto& span : spans_.items()) uses += span->countShapeUses(shape);
  for (const auto& type : columnTypes_.items()) uses += type->countSectionUses(shape);
  return uses > 0;
}

bool BridgeModelInput::isMaterialUsed(const BaseMaterial* material) const {
  int uses = 0;
  for (const auto& span : spans_.items()) uses += span->countMaterialUses(material);
  for (const auto& type : columnTypes_.items()) uses += type->countMaterialUses(material);
  for (const auto& cable : prestressCables_.items()) uses += cable->usesMaterial(material) ? 1 : 0;
  for (const auto& reinf : reinforcementFlexure_.items()) uses += reinf->usesMaterial(material);
  for (const auto& reinf : reinforcementShear_.items()) uses += reinf->usesMaterial(material);
  return uses > 0;
}

bool BridgeModelInput::isStiffnessUsed(const Stiffness* stiffness) const {
  int uses = 0;
  for (const auto& span : spans_.items()) uses += span->countStiffnessUses(stiffness);
  for (const auto& bent : bents_.items()) uses += bent->countStiffnessUses(stiffness);
  for (const auto& support : bridgeSupports_.items()) uses += support->countStiffnessUses(stiffness);
  for (const auto& support : defaultSupports_.items()) uses += support->countStiffnessUses(stiffness);
  if (theDefaultSupport_) uses += theDefaultSupport_->countStiffnessUses(stiffness);
  for (const auto& column : columns_.items()) uses += column->countStiffnessUses(stiffness);
  return uses > 0;
}

bool BridgeModelInput::isColumnTypeUsed(const ColumnType* type) const {
  int uses = 0;
  for (const auto& bent : bents_.items()) uses += bent->countColumnTypeUses(type);
  return uses > 0;
}

bool BridgeModelInput::isSpanUsed(const Span* span) const {
  for (const auto& cable : prestressCables_.items())
    for (const ParabolicPath& path : cable->getCablePaths())
      if (path.getSpan() == span) return true;
  for (const auto& reinf : reinforcementFlexure_.items())
    if (const auto* row = dynamic_cast<const ReinfFlexRow*>(reinf.get()); row && row->getSpan() == span)
      return true;
  for (const auto& reinf : reinforcementShear_.items())
    if (const auto* group = dynamic_cast<const ReinfShearStirrup*>(reinf.get()); group && group->getSpan() == span)
      return true;
  return false;
}

std::vector<ReinfFlex*> BridgeModelInput::getReinforcementFlexureList() const {
  std::vector<ReinfFlex*> list;
  for (const auto& reinf : reinforcementFlexure_.items()) list.push_back(reinf.get());
  return list;
}

std::vector<ReinfShear*> BridgeModelInput::getReinforcementShearList() const {
  std::vector<ReinfShear*> list;
  for (const auto& reinf : reinforcementShear_.items()) list.push_back(reinf.get());
  return list;
}

void BridgeModelInput::persist(Persistence& persistence, bool withGeneralData) {
  persistence.transferObject("GeneralData", *generalID_);
  persistence.transferObject("BridgeBeginStation", *beginStation_);
  persistence.transferObject("AlignmentHorz", *alignmentHorz_);
  persistence.transferObject("AlignmentVert", *alignmentVert_);
  transferCollection<Span, SpanFactory>(persistence, "Spans", spans_);
  transferCollection<Bent, SubstructureFactory>(persistence, "Bents", bents_);
  transferCollection<Column, ColumnFactory>(persistence, "Columns", columns_);
  transferCollection<BridgeSupport, SubstructureFactory>(persistence, "BridgeSupports", bridgeSupports_);
  transferCollection<BridgeSupport, SubstructureFactory>(persistence, "DefaultSupports", defaultSupports_);
  {
    KnownClassFactory<SubstructureFactory> factory("TheDefaultSupport");
    persistence.transferOwnedPointer("TheDefaultSupport", theDefaultSupport_, &factory);
    if (!theDefaultSupport_) throw PersistenceException("\"TheDefaultSupport\" is empty");
  }
  if (connectivity_) connectivity_->persist(persistence);
  transferCollection<ColumnType, ColumnTypeFactory>(persistence, "ColumnTypes", columnTypes_);
  transferCollection<BaseShape, ShapeFactory>(persistence, "SectionShapes", sectionShapes_);
  transferCollection<BaseMaterial, MaterialFactory>(persistence, "Materials", materials_);
  transferCollection<Stiffness, StiffnessFactory>(persistence, "Stiffnesses", stiffnesses_);
  transferCollection<PrestressCable, PrestressCableFactory>(persistence, "PrestressCables", prestressCables_);
  transferCollection<ReinfFlex, ReinfFlexFactory>(persistence, "ReinforcementFlexure", reinforcementFlexure_);
  transferCollection<ReinfShear, ReinfShearFactory>(persistence, "ReinforcementShear", reinforcementShear_);

  if (withGeneralData || !persistence.isLoading()) {
    generalData_->persist(persistence);
    generalDataMisc_->persist(persistence);
  }
}

void BridgeModelInput::checkLoaded() const {
  auto refuse = [](const char* key, const std::string& what) {
    throw PersistenceException("\"" + std::string(key) + "\" " + what);
  };
  for (const auto& bent : bents_.items())
    for (const Column* column : bent->getColumns())
      if (!column || columns_.indexOf(column) < 0)
        refuse("Columns", "of a bent lists a column that is not the model's");
  for (const auto& column : columns_.items()) {
    if (column->getBent() && bents_.indexOf(column->getBent()) < 0)
      refuse("Bent", "of a column is not one of the model's bents");
    if (column->getColumnType() && columnTypes_.indexOf(column->getColumnType()) < 0)
      refuse("ColumnType", "of a column is not one of the model's column types");
  }
  for (const auto& cable : prestressCables_.items()) {
    for (const ParabolicPath& path : cable->getCablePaths())
      if (!path.getSpan() || spans_.indexOf(path.getSpan()) < 0)
        refuse("Span", "of a cable path is not one of the model's spans");
    const BaseMaterial* material = cable->getMaterial();
    if (material && materials_.indexOf(material) < 0)
      refuse("Material", "of a cable is not one of the model's materials");
  }
  for (const auto& reinf : reinforcementFlexure_.items())
    if (const auto* row = dynamic_cast<const ReinfFlexRow*>(reinf.get())) {
      const Span* span = row->getSpan();
      if (span && spans_.indexOf(span) < 0)
        refuse("Span", "of a flexural row is not one of the model's spans");
    }
  for (const auto& reinf : reinforcementShear_.items())
    if (const auto* group = dynamic_cast<const ReinfShearStirrup*>(reinf.get())) {
      const Span* span = group->getSpan();
      if (span && spans_.indexOf(span) < 0)
        refuse("Span", "of a stirrup group is not one of the model's spans");
    }
  if (connectivity_) connectivity_->checkLoaded();
}

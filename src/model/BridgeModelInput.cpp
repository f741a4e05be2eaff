/*
 * Implements the bridge input as the owner of its parts: single objects such as the begin station
 * and the alignments, and collections of spans, bents, columns, supports, shapes, materials,
 * cables and reinforcement. The parts point at one another by plain pointer, so destruction runs
 * in a fixed order, and a change to a collection that the connectivity mirrors changes the
 * connectivity too. One routine, transferParts, serves loading, saving and the search for
 * references, which writes the input through a private block and asks whether an object was
 * referred to. A load checks class names and empty entries while it reads; checkLoaded then judges
 * the pointers between parts.
 */
#include "model/BridgeModelInput.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/ReferenceWords.h"
#include "model/BridgeConnectivity.h"
#include "model/ColumnFactory.h"
#include "model/ColumnTypeFactory.h"
#include "model/PrestressCableFactory.h"
#include "model/ReferenceLines.h"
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
  // Keeps the pointer and not a copy of the text, so the key must outlive the factory; the callers
  // here pass string literals.
  explicit KnownClassFactory(const char* key) : key_(key) {}
  PersistentObject* create(const std::string& className) override {
    // Creation stays with the wrapped factory; this class adds no more than the refusal of a null
    // result, which knows both the key and the class name.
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

// Moves one collection in or out under its key, with F turning stored class names into objects on
// a load. The factory lives for this call alone.
template <class T, class F>
void transferCollection(Persistence& persistence, const char* key, ModelCollection<T>& collection) {
  KnownClassFactory<F> factory(key);
  persistence.transferOwnedList(key, collection.items(), &factory);
  // A save ends here; the test for empty entries below is for what a load has just put into the
  // collection.
  if (!persistence.isLoading()) return;
  // Later code, checkLoaded among it, dereferences entries without a test, so a null one has to
  // stop the load here.
  for (const auto& object : collection.items())
    if (!object) throw PersistenceException("\"" + std::string(key) + "\" holds an empty entry");
}

}  // namespace

// Clears by hand because members would otherwise go in reverse order of declaration, and
// reordering the declarations would then change which objects outlive which. A new collection
// belongs above everything its objects point at.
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
  // Columns point at their types, and column types at sections and materials, hence this sequence
  // down to the materials.
  columns_.items().clear();
  columnTypes_.items().clear();
  sectionShapes_.items().clear();
  materials_.items().clear();
  stiffnesses_.items().clear();
  // Both alignments hold a pointer to the begin station, so they go before it.
  alignmentVert_.reset();
  alignmentHorz_.reset();
  beginStation_.reset();
  generalData_.reset();
  generalDataMisc_.reset();
  generalID_.reset();
}

// Defines the insert and remove pair of a collection. Insert takes ownership and remove hands it
// back to the caller. Remove does not look for pointers that still lead to the object; the
// is...Used methods answer that for the kinds that have one.
#define ORVALE_PLAIN_COLLECTION(Type, Singular, member)                              \
  void BridgeModelInput::insert##Singular(std::unique_ptr<Type> object, int index) { \
    member.insert(std::move(object), index);                                         \
  }                                                                                  \
  std::unique_ptr<Type> BridgeModelInput::remove##Singular(int index) {              \
    return member.remove(index);                                                     \
  }

// These kinds have no entries in the connectivity to keep in step. Spans, bents and both support
// lists do and use the linked macro below, which turns an index under 0 or at or past the count
// into -1 before either side sees it: with 3 spans, inserts at 3 and at 7 both reach the entries
// and the collection as -1.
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
  // Without a default support the list keeps what it has.
  if (!theDefaultSupport_) return;
  // Assigns into the existing objects instead of replacing them, so pointers to them stay valid
  // and the connectivity's entries need no change.
  for (auto& support : defaultSupports_.items()) *support = *theDefaultSupport_;
}

// The writer handed over captures this input, so the result must not outlive it.
std::unique_ptr<DocumentReferences> BridgeModelInput::references() const {
  return std::make_unique<DocumentReferences>(
      [this](Persistence& persistence) { writeReferences(persistence); });
}

// The input in the block the model writes it in: the references of that block itself are the
// connectivity's, as in the model's own (BridgeModel::referenceWords).
class BridgeModelInput::ReferenceBlock : public PersistentObject {
 public:
  explicit ReferenceBlock(BridgeModelInput& input) : input_(input) {}
  // A save reads the input and changes nothing of it.
  void persist(Persistence& saving) override { input_.transferParts(saving, true, false); }
  // A reference held by the block itself is answered as kept; one held by any object inside it
  // gets the default answer.
  ReferenceWords referenceWords(const ReferencePlace& place) const override {
    return place.owner() == this ? ReferenceWords::kept() : ReferenceWords{};
  }

 private:
  // Not const, since transferParts serves loading as well; the block is thereby also how the const
  // writeReferences reaches that method.
  BridgeModelInput& input_;
};

// The block refers to this very object, so it is built once here and stays tied to this address.
BridgeModelInput::BridgeModelInput() : referenceBlock_(std::make_unique<ReferenceBlock>(*this)) {}

// Writes under the key "BridgeModel", so that the parts sit one level down, inside the block.
void BridgeModelInput::writeReferences(Persistence& persistence) const {
  persistence.transferObject("BridgeModel", *referenceBlock_);
}

// Asks a DocumentReferences built anew for each call, so the answer follows the input as it stands
// and no count of users has to be maintained. The other is...Used methods work alike; for many
// questions at once, one references() result spares the repeated building.
bool BridgeModelInput::isSectionShapeUsed(const BaseShape* shape) const {
  return references()->isReferenced(shape);
}

bool BridgeModelInput::isMaterialUsed(const BaseMaterial* material) const {
  return references()->isReferenced(material);
}

bool BridgeModelInput::isStiffnessUsed(const Stiffness* stiffness) const {
  return references()->isReferenced(stiffness);
}

bool BridgeModelInput::isColumnTypeUsed(const ColumnType* type) const {
  return references()->isReferenced(type);
}

bool BridgeModelInput::isSpanUsed(const Span* span) const {
  return references()->isReferenced(span);
}

// The pointers are in collection order and do not own; the list is a snapshot that later inserts
// and removals do not update.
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

// The full transfer, for load and save alike. It needs the general ID, begin station and both
// alignments to exist already, since they are dereferenced untested.
void BridgeModelInput::persist(Persistence& persistence, bool withGeneralData) {
  transferParts(persistence, withGeneralData, true);
}

// The same sequence of keys reads and writes, so a changed key or order changes both. With whole
// false, single parts that do not exist are skipped, which lets references be searched in an input
// that is still incomplete; with whole true, a missing part is not tolerated.
void BridgeModelInput::transferParts(Persistence& persistence, bool withGeneralData, bool whole) {
  const auto record = [&persistence, whole](const char* key, auto* object) {
    if (whole || object != nullptr) persistence.transferObject(key, *object);
  };
  record("GeneralData", generalID_.get());
  record("BridgeBeginStation", beginStation_.get());
  record("AlignmentHorz", alignmentHorz_.get());
  record("AlignmentVert", alignmentVert_.get());
  // Spans come before the sections and materials they name, and bents before their columns, so
  // pointers between parts are left to checkLoaded, once everything is in.
  transferCollection<Span, SpanFactory>(persistence, "Spans", spans_);
  transferCollection<Bent, SubstructureFactory>(persistence, "Bents", bents_);
  transferCollection<Column, ColumnFactory>(persistence, "Columns", columns_);
  transferCollection<BridgeSupport, SubstructureFactory>(persistence, "BridgeSupports", bridgeSupports_);
  transferCollection<BridgeSupport, SubstructureFactory>(persistence, "DefaultSupports", defaultSupports_);
  // A full transfer goes in even when the pointer is null, because a load may fill it. If it is
  // still null afterwards the transfer is refused, on a save as on a load; a reference search just
  // skips it.
  if (whole || theDefaultSupport_) {
    KnownClassFactory<SubstructureFactory> factory("TheDefaultSupport");
    persistence.transferOwnedPointer("TheDefaultSupport", theDefaultSupport_, &factory);
    if (!theDefaultSupport_) throw PersistenceException("\"TheDefaultSupport\" is empty");
  }
  // Follows the spans, bents and supports, whose entries it holds index by index.
  if (connectivity_) connectivity_->persist(persistence);
  transferCollection<ColumnType, ColumnTypeFactory>(persistence, "ColumnTypes", columnTypes_);
  transferCollection<BaseShape, ShapeFactory>(persistence, "SectionShapes", sectionShapes_);
  transferCollection<BaseMaterial, MaterialFactory>(persistence, "Materials", materials_);
  transferCollection<Stiffness, StiffnessFactory>(persistence, "Stiffnesses", stiffnesses_);
  transferCollection<PrestressCable, PrestressCableFactory>(persistence, "PrestressCables", prestressCables_);
  transferCollection<ReinfFlex, ReinfFlexFactory>(persistence, "ReinforcementFlexure", reinforcementFlexure_);
  transferCollection<ReinfShear, ReinfShearFactory>(persistence, "ReinforcementShear", reinforcementShear_);

  // The flag matters on a load alone: false leaves the general data as it was, while a save writes
  // it whatever the flag says.
  if (withGeneralData || !persistence.isLoading()) {
    if (whole || generalData_) generalData_->persist(persistence);
    if (whole || generalDataMisc_) generalDataMisc_->persist(persistence);
  }
}

namespace {

std::string quotedName(const BridgeObject& object) {
  return "\"" + object.getName() + "\"";
}

// A list of references of which no entry may be null: the analysis reads every one.
template <class T, class Slot>
void refuseNullEntry(const std::vector<T*>& entries, Slot slot, const std::string& object, const char* key,
                     const char* what) {
  // Slot i is the place where the reference was read, for the line in the message; entries are
  // counted from 1 there, so index 0 is reported as entry 1.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!entries[i])
      throw PersistenceException(object + " names no " + what + " in entry " + std::to_string(i + 1) + " of its " +
                                 key + atReferenceLine(slot(i)));
}

}  // namespace

// Run after a load is complete: throws at the first broken link between parts and changes nothing.
// Null tests stand ahead of the dereferences that depend on them, so keep their order.
void BridgeModelInput::checkLoaded() const {
  auto refuse = [](const char* key, const std::string& what) {
    throw PersistenceException("\"" + std::string(key) + "\" " + what);
  };
  // The alignments measure from the model's own begin station; another one, or none, would place
  // the bridge elsewhere or nowhere.
  const auto checkBeginStation = [this](const char* alignment, const ArchiStation* station,
                                         const ArchiStation* const* reference) {
    // Compares addresses, so a separate station with equal values is refused too. If the model has
    // no station, an alignment without one passes.
    if (station == beginStation_.get()) return;
    throw PersistenceException(std::string("the ") + alignment + " alignment names " +
                               (station ? "another bridge begin station than the model's" : "no bridge begin station") +
                               " in its BridgeBeginStation" + atReferenceLine(reference));
  };
  if (alignmentHorz_)
    checkBeginStation("horizontal", alignmentHorz_->getBridgeBeginStation(),
                      alignmentHorz_->bridgeBeginStationReference());
  if (alignmentVert_)
    checkBeginStation("vertical", alignmentVert_->getBridgeBeginStation(), alignmentVert_->bridgeBeginStationReference());
  for (const auto& span : spans_.items()) {
    const std::string name = "span " + quotedName(*span);
    refuseNullEntry(span->getSectionShapes(), [&](std::size_t i) { return span->sectionShapeReference(i); }, name,
                    "SectionShapes", "section");
    refuseNullEntry(span->getMaterials(), [&](std::size_t i) { return span->materialReference(i); }, name,
                    "Materials", "material");
  }
  for (const auto& type : columnTypes_.items()) {
    const std::string name = "column type " + quotedName(*type);
    refuseNullEntry(type->getSections(), [&](std::size_t i) { return type->sectionReference(i); }, name, "Sections",
                    "section");
    refuseNullEntry(type->getMaterials(), [&](std::size_t i) { return type->materialReference(i); }, name,
                    "Materials", "material");
  }
  for (const auto& bent : bents_.items()) {
    const std::vector<Column*> listed = bent->getColumns();
    // Position i is shared by the list and columnReference(i). A bent listing columns A, B, A is
    // refused at its third entry, with entry 1 named as the earlier one.
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const Column* column = listed[i];
      const std::string entry = "entry " + std::to_string(i + 1) + " of the Columns of bent " + quotedName(*bent) +
                                atReferenceLine(bent->columnReference(i));
      if (!column) throw PersistenceException(entry + " names no column");
      if (columns_.indexOf(column) < 0) refuse("Columns", "of a bent lists a column that is not the model's");
      // Each column stands in one bent once, and its Bent says which: a second entry, or a column
      // of another bent, would be modelled twice.
      for (std::size_t j = 0; j < i; ++j)
        if (listed[j] == column)
          throw PersistenceException(entry + " names column " + quotedName(*column) + ", as entry " +
                                     std::to_string(j + 1) + atReferenceLine(bent->columnReference(j)) +
                                     " does already");
      // The link is stored at both ends, and the two must agree; this checks it from the bent's
      // side.
      if (column->getBent() != bent.get())
        throw PersistenceException(
            entry + " names column " + quotedName(*column) + ", but the Bent of column " + quotedName(*column) +
            atReferenceLine(column->bentReference()) + " names " +
            (column->getBent() ? "bent " + quotedName(*column->getBent()) : std::string("none")));
    }
  }
  // The same link from the column's side, which finds a column that no bent lists and the loop
  // over bents therefore never meets. Together the two loops leave each column in exactly one
  // bent, once.
  for (const auto& column : columns_.items()) {
    // A null Bent gets past this test and is refused further down, where the message can give its
    // line.
    if (column->getBent() && bents_.indexOf(column->getBent()) < 0)
      refuse("Bent", "of a column is not one of the model's bents");
    // A column without a type is accepted; a type from outside the model is not.
    if (column->getColumnType() && columnTypes_.indexOf(column->getColumnType()) < 0)
      refuse("ColumnType", "of a column is not one of the model's column types");
    // Every column stands in a bent; one its bent does not list would be left out of the model,
    // or carried into another bent's place.
    const std::string bentField = "the Bent of column " + quotedName(*column) + atReferenceLine(column->bentReference());
    // Must precede the next statement, which calls through the Bent.
    if (!column->getBent()) throw PersistenceException(bentField + " names no bent");
    const std::vector<Column*> listed = column->getBent()->getColumns();
    if (std::find(listed.begin(), listed.end(), column.get()) == listed.end())
      throw PersistenceException(bentField + " names bent " + quotedName(*column->getBent()) +
                                 ", but the Columns of bent " + quotedName(*column->getBent()) + " do not list it");
  }
  // A cable path has to name a span of the model, whereas the cable itself may go without a
  // material.
  for (const auto& cable : prestressCables_.items()) {
    const std::vector<ParabolicPath> paths = cable->getCablePaths();
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (!paths[i].getSpan() || spans_.indexOf(paths[i].getSpan()) < 0)
        throw PersistenceException("entry " + std::to_string(i + 1) + " of the CablePaths of prestress cable " +
                                   quotedName(*cable) + " names " + (paths[i].getSpan() ? "a span that is not the model's" : "no span") +
                                   " in its Span" + atReferenceLine(cable->cablePathSpanReference(i)));
    const BaseMaterial* material = cable->getMaterial();
    if (material && materials_.indexOf(material) < 0)
      refuse("Material", "of a cable is not one of the model's materials");
  }
  // Of the flexural entries, rows are the kind whose span is checked here; other kinds pass
  // through. A row may name no span, but not a foreign one, and the stirrup groups below follow
  // the same rule.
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
  // Comes last, when the links among the collections have been found sound.
  if (connectivity_) connectivity_->checkLoaded();
}

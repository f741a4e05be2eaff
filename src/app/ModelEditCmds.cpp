/*
 * Fills in, for each kind of model object, how one object is reached, inserted, removed, made and
 * overwritten in the lists of BridgeModelInput, and what else in the model has to follow. The
 * copies a command holds decide the edit: both mean a modify, the new one alone a create, the old
 * one alone a delete. Objects are addressed by position, and the hooks around a step keep the
 * placed loads, the bents' column lists and the frames in line with the change. Cables run their
 * own execute and undo, because their settings can be shared only once the cables have been
 * assigned to frames again.
 */
#include "app/ModelEditCmds.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/DocumentContext.h"
#include "model/BridgeFrame.h"
#include "model/ReinfFlexFactory.h"
#include "model/ReinfShearFactory.h"
#include "sections/MaterialFactory.h"
#include "sections/ShapeFactory.h"

namespace {

// An object of the copy's class from the factory of its family, which makes it from the persisted
// class name (the "ClassName" a document stores). A class the factory does not know is refused
// before the model changes, so no half-made object enters it.
template <class T, class Factory>
std::unique_ptr<T> makeByClassName(const T& copy) {
  // The factory hands over a raw pointer of the common base class, so it is owned at once. The
  // cast yields null both for an unknown class and for an object of another family, and ownership
  // moves to the result only after it has succeeded.
  Factory factory;
  std::unique_ptr<PersistentObject> made(factory.create(copy.getClassName()));
  if (auto* object = dynamic_cast<T*>(made.get())) {
    made.release();
    return std::unique_ptr<T>(object);
  }
  // An object of the wrong family is still owned by `made` here and is destroyed as the exception
  // leaves.
  throw std::invalid_argument("No object of the class \"" + copy.getClassName() + "\" can be made");
}

// The placed loads of the model's document; null when the current document is another one (a
// command is only ever run on the open document's model).
LoadManager* loadsOf(const BridgeModel& model) {
  const DocumentContext& context = documentContext();
  return context.bridgeModel() == &model ? context.loadManager() : nullptr;
}

// A member leaving the model leaves the placed loads too: a load still naming it could not be
// saved. Where it stood is kept, so the member comes back there with it.
void leaveLoads(const BridgeModel& model, const BridgeObject& member, std::vector<LoadMemberPlace>& places) {
  LoadManager* loads = loadsOf(model);
  // Places of an earlier removal are overwritten even when there are no loads to search, so a
  // later return cannot use outdated ones.
  places = loads != nullptr ? load_members::removeLoadMember(*loads, &member) : std::vector<LoadMemberPlace>();
}

// Puts the member back at the places leaveLoads recorded. On the first insert of a created member
// the list is empty. It is cleared afterwards, so one removal is answered by one restore.
void rejoinLoads(const BridgeModel& model, BridgeObject& member, std::vector<LoadMemberPlace>& places) {
  if (LoadManager* loads = loadsOf(model)) load_members::restoreLoadMember(*loads, &member, places);
  places.clear();
}

}  // namespace

// Writes the four list accessors of a command by pasting the singular name into the calls: Span
// gives getSpan, insertSpan, removeSpan and getSpanIndex. objectAt returns a reference, so the
// position must name an existing entry.
#define ORVALE_COLLECTION_ACCESS(Cmd, Type, Singular)                                              \
  Type& Cmd::objectAt(BridgeModelInput& input, int index) const {                                  \
    return *input.get##Singular(index);                                                            \
  }                                                                                                \
  void Cmd::insertObject(BridgeModelInput& input, std::unique_ptr<Type> object, int index) const { \
    input.insert##Singular(std::move(object), index);                                              \
  }                                                                                                \
  std::unique_ptr<Type> Cmd::removeObject(BridgeModelInput& input, int index) const {              \
    return input.remove##Singular(index);                                                          \
  }                                                                                                \
  int Cmd::indexOf(const BridgeModelInput& input, const Type* object) const {                      \
    return input.get##Singular##Index(object);                                                     \
  }

// The third argument follows the accessor names of the model input, which can differ from the
// type: BaseShape is reached through getSectionShape, ReinfFlex through getReinforcementFlexure.
// Supports are written out by hand further down because a negative position has a meaning there.
ORVALE_COLLECTION_ACCESS(MaterialCmd, BaseMaterial, Material)
ORVALE_COLLECTION_ACCESS(ShapeCmd, BaseShape, SectionShape)
ORVALE_COLLECTION_ACCESS(StiffnessCmd, Stiffness, Stiffness)
ORVALE_COLLECTION_ACCESS(SpanCmd, Span, Span)
ORVALE_COLLECTION_ACCESS(ColumnCmd, Column, Column)
ORVALE_COLLECTION_ACCESS(BentCmd, Bent, Bent)
ORVALE_COLLECTION_ACCESS(ColumnTypeCmd, ColumnType, ColumnType)
ORVALE_COLLECTION_ACCESS(PrestressCableCmd, PrestressCable, PrestressCable)
ORVALE_COLLECTION_ACCESS(ReinfFlexCmd, ReinfFlex, ReinforcementFlexure)
ORVALE_COLLECTION_ACCESS(ReinfShearCmd, ReinfShear, ReinforcementShear)
#undef ORVALE_COLLECTION_ACCESS

// Materials.

MaterialCmd::MaterialCmd(std::unique_ptr<BaseMaterial> oldCopy, std::unique_ptr<BaseMaterial> newCopy,
                         int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Material") {
  // `this->` is needed to reach the accessor: the constructor parameter of the same name hides it
  // and has already been moved from. Either copy may be null, depending on the edit.
  if (this->oldCopy()) this->oldCopy()->compute();
  if (this->newCopy()) this->newCopy()->compute();
}

std::unique_ptr<BaseMaterial> MaterialCmd::makeObject(const BaseMaterial& copy) const {
  return makeByClassName<BaseMaterial, MaterialFactory>(copy);
}

// Both sides are seen through the base class, where a plain assignment would normally carry the
// base part alone; copyFrom leaves the copying to the class.
void MaterialCmd::assign(BaseMaterial& target, const BaseMaterial& values) const {
  target.copyFrom(values);
}

// Shapes.

ShapeCmd::ShapeCmd(std::unique_ptr<BaseShape> oldCopy, std::unique_ptr<BaseShape> newCopy, int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Shape") {
  if (this->oldCopy()) this->oldCopy()->compute();
  if (this->newCopy()) this->newCopy()->compute();
}

std::unique_ptr<BaseShape> ShapeCmd::makeObject(const BaseShape& copy) const {
  return makeByClassName<BaseShape, ShapeFactory>(copy);
}

// The values go into the object already in the model instead of replacing it, so its address, and
// with it the references held elsewhere, stays good.
void ShapeCmd::assign(BaseShape& target, const BaseShape& values) const {
  target.copyFrom(values);
}

void ShapeCmd::closingStep() {
  model().updateBentColumns();
}

// Stiffnesses.

StiffnessCmd::StiffnessCmd(std::unique_ptr<Stiffness> oldCopy, std::unique_ptr<Stiffness> newCopy, int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Stiffness") {}

// The copy is ignored because there is one concrete class to make. The object starts with default
// values and gets the real ones through assign.
std::unique_ptr<Stiffness> StiffnessCmd::makeObject(const Stiffness& /*copy*/) const {
  return std::make_unique<Stiffness>();
}

void StiffnessCmd::assign(Stiffness& target, const Stiffness& values) const {
  target.copyFrom(values);
}

// Spans.

SpanCmd::SpanCmd(std::unique_ptr<Span> oldCopy, std::unique_ptr<Span> newCopy, int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Span") {}

std::unique_ptr<Span> SpanCmd::makeObject(const Span& /*copy*/) const {
  return std::make_unique<Span>();
}

void SpanCmd::assign(Span& target, const Span& values) const {
  target = values;
}

// Relies on afterRemove having filled the places; a span that has never left the model has none to
// return to.
void SpanCmd::afterInsert(Span& span, bool /*created*/) {
  rejoinLoads(model(), span, loadPlaces_);
}

void SpanCmd::afterRemove(Span& span, bool /*created*/) {
  leaveLoads(model(), span, loadPlaces_);
}

void SpanCmd::closingStep() {
  model().updateBentColumns();
}

// Columns.

ColumnCmd::ColumnCmd(std::unique_ptr<Column> oldCopy, std::unique_ptr<Column> newCopy, int bentIndex,
                     int columnIndex)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), columnIndex, "Unknown Column"),
      bentIndex_(bentIndex) {}

std::unique_ptr<Column> ColumnCmd::makeObject(const Column& /*copy*/) const {
  return std::make_unique<Column>();
}

void ColumnCmd::assign(Column& target, const Column& values) const {
  target = values;
}

// The bent is looked up by position for the step under way, since a pointer kept from an earlier
// step could name a bent that has left the model in the meantime.
void ColumnCmd::beforeStep() {
  bent_ = input().getBent(bentIndex_);
  // The copies then carry the bent into the model's column with their other values.
  if (oldCopy()) oldCopy()->setBent(bent_);
  if (newCopy()) newCopy()->setBent(bent_);
}

// The model-wide list owns the column and the bent merely points to it, so the bent is told after
// the insert. The column's place in the bent's list need not be remembered, as closingStep sorts
// that list.
void ColumnCmd::afterInsert(Column& column, bool /*created*/) {
  bent_->addColumn(&column, -1);
  rejoinLoads(model(), column, loadPlaces_);
}

// Both the bent and the loads hold pointers to the column, and both must let go of it, or they
// would keep naming a column outside the model.
void ColumnCmd::afterRemove(Column& column, bool /*created*/) {
  bent_->removeColumn(&column);
  leaveLoads(model(), column, loadPlaces_);
}

// Sorting comes first, so that updateBentColumns works on the bent's list in its final order.
void ColumnCmd::closingStep() {
  bent_->sortColumns();
  model().updateBentColumns();
}

// Bents.

BentCmd::BentCmd(std::unique_ptr<Bent> oldCopy, std::unique_ptr<Bent> newCopy,
                 std::vector<std::int32_t> columnIndices, int bentIndex)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), bentIndex, "Unknown Bent"),
      columnIndices_(std::move(columnIndices)) {}

std::unique_ptr<Bent> BentCmd::makeObject(const Bent& /*copy*/) const {
  return std::make_unique<Bent>();
}

void BentCmd::assign(Bent& target, const Bent& values) const {
  target = values;
}

// Only a modify uses the column positions. The list is emptied first so that running the command
// again does not pile up entries: positions {2, 5} give two pointers after a redo, not four.
void BentCmd::beforeStep() {
  columns_.clear();
  if (!oldCopy() || !newCopy()) return;
  for (const std::int32_t index : columnIndices_) columns_.push_back(input().getColumn(index));
}

void BentCmd::afterModify(Bent& bent) {
  // The copy's list is the dialog's, not the model's: the positions say which columns it holds.
  bent.clearColumns();
  // The link is written in both directions, the column's owner and the bent's list, so the two
  // agree.
  for (Column* column : columns_) {
    column->setBent(&bent);
    bent.addColumn(column, -1);
  }
}

// Undoes what afterRemove did to the columns of a deleted bent. The bent's own list was left
// untouched by the removal, so it still tells which columns to take back.
void BentCmd::afterInsert(Bent& bent, bool created) {
  if (created) return;
  for (Column* column : bent.getColumns()) column->setBent(&bent);
}

// The columns remain in the model-wide list, so their owner is set to null; otherwise they would
// point to a bent that is no longer in the model. `created` is true when the bent being removed
// came from this command's own create.
void BentCmd::afterRemove(Bent& bent, bool created) {
  if (created) return;
  for (Column* column : bent.getColumns()) column->setBent(nullptr);
}

// The columns are updated before the frames are built, so the frames start from their new state.
void BentCmd::closingStep() {
  model().updateBentColumns();
  model().buildFrames();
}

// Column types.

ColumnTypeCmd::ColumnTypeCmd(std::unique_ptr<ColumnType> oldCopy, std::unique_ptr<ColumnType> newCopy,
                             int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Column Type") {}

std::unique_ptr<ColumnType> ColumnTypeCmd::makeObject(const ColumnType& /*copy*/) const {
  return std::make_unique<ColumnType>();
}

void ColumnTypeCmd::assign(ColumnType& target, const ColumnType& values) const {
  target = values;
}

// Supports.

SupportCmd::SupportCmd(std::unique_ptr<BridgeSupport> oldCopy, std::unique_ptr<BridgeSupport> newCopy,
                       int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Support") {}

// A negative position reaches the template and any other the support at that place. As the result
// is a reference, a missing template has to be reported by an exception.
BridgeSupport& SupportCmd::objectAt(BridgeModelInput& input, int index) const {
  if (index < 0) {
    if (BridgeSupport* support = input.getTheDefaultSupport()) return *support;
    throw std::out_of_range("The model has no default support");
  }
  return *input.getBridgeSupport(index);
}

void SupportCmd::insertObject(BridgeModelInput& input, std::unique_ptr<BridgeSupport> object,
                              int index) const {
  input.insertBridgeSupport(std::move(object), index);
}

std::unique_ptr<BridgeSupport> SupportCmd::removeObject(BridgeModelInput& input, int index) const {
  return input.removeBridgeSupport(index);
}

int SupportCmd::indexOf(const BridgeModelInput& input, const BridgeSupport* object) const {
  return input.getBridgeSupportIndex(object);
}

std::unique_ptr<BridgeSupport> SupportCmd::makeObject(const BridgeSupport& /*copy*/) const {
  return std::make_unique<BridgeSupport>();
}

void SupportCmd::assign(BridgeSupport& target, const BridgeSupport& values) const {
  target = values;
}

// Runs after the new values are in the template, which is what the generated supports are to
// receive. A modify at position 3, say, changes that support and leaves the rest alone.
void SupportCmd::afterModify(BridgeSupport& /*support*/) {
  if (getIndex() < 0) input().applyDefaultSupport();
}

void SupportCmd::closingStep() {
  model().updateBentColumns();
}

// Prestress cables.

PrestressCableCmd::PrestressCableCmd(std::unique_ptr<PrestressCable> oldCopy,
                                     std::unique_ptr<PrestressCable> newCopy, int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Cable") {}

std::unique_ptr<PrestressCable> PrestressCableCmd::makeObject(const PrestressCable& /*copy*/) const {
  return std::make_unique<PrestressCable>();
}

void PrestressCableCmd::assign(PrestressCable& target, const PrestressCable& values) const {
  target = values;
}

// assignCablesToFrames has to come before shareFrameSettings, which finds the cable's frame
// through the frames' cable lists. The -1 marks the cable as new to its frame, so the settings
// found there are remembered before they are overwritten. A delete shares nothing, since it
// changes no settings of the cables that stay.
void PrestressCableCmd::execute() {
  if (oldCopy() && newCopy()) {
    modifyCable(*newCopy());
  } else if (newCopy()) {
    PrestressCable* cable = createObject();
    model().assignCablesToFrames();
    shareFrameSettings(cable, -1);
  } else if (oldCopy()) {
    detachObject(false);
    model().assignCablesToFrames();
  }
}

void PrestressCableCmd::undo() {
  if (oldCopy() && newCopy()) {
    modifyCable(*oldCopy());
  } else if (newCopy()) {
    // The frame must be found while the cable is still in it; once detached, the search would give
    // -1 and the other cables would not get their settings back.
    const int frame = findFrameOfCable(&objectAt(input(), createdIndex()));
    detachObject(true);
    model().assignCablesToFrames();
    shareFrameSettings(nullptr, frame);
  } else if (oldCopy()) {
    attachObject(false);
    model().assignCablesToFrames();
  }
}

// Serves both directions: execute passes the new copy and undo the old one, so on undo the frame's
// other cables receive the old settings in the same way.
void PrestressCableCmd::modifyCable(const PrestressCable& values) {
  PrestressCable& cable = objectAt(input(), getIndex());
  // The comparison has to precede assign, after which the two sides would be equal and the change
  // would go unnoticed.
  const bool changed = values.getAllowTension() != cable.getAllowTension() ||
                       values.getUserLosses() != cable.getUserLosses() ||
                       values.getApplyUserLoss() != cable.getApplyUserLoss();
  // A cable already in frame 2 passes 2, and nothing is remembered. One that was in no frame
  // passes -1 and is treated as joining the frame it is then assigned to.
  const int frame = changed ? findFrameOfCable(&cable) : -1;
  assign(cable, values);
  model().assignCablesToFrames();
  if (changed) shareFrameSettings(&cable, frame);
}

// Compares addresses, not values, so two cables with equal data are told apart. A cable held by
// the second and third frames gives 1.
int PrestressCableCmd::findFrameOfCable(const PrestressCable* cable) const {
  const std::vector<BridgeFrame*> frames = model().getFrames();
  for (std::size_t i = 0; i < frames.size(); ++i)
    for (const PrestressCable* member : frames[i]->getCables())
      if (member == cable) return static_cast<int>(i);
  return -1;
}

void PrestressCableCmd::shareFrameSettings(PrestressCable* cable, int frameIndex) {
  if (cable) {
    const int frame = findFrameOfCable(cable);
    if (frame < 0) return;
    const std::vector<PrestressCable*> cables =
        model().getFrames()[static_cast<std::size_t>(frame)]->getCables();
    // A cable alone in its frame has nobody to share with, and nothing is remembered for the undo.
    if (cables.size() < 2) return;
    // Takes the settings of the last cable other than the new one; one is enough because the
    // cables of a frame share them. If two cables allow 10 and the new one 20, 10 is remembered,
    // both are then set to 20, and undoing the create puts 10 back.
    if (frameIndex < 0) {
      for (auto it = cables.rbegin(); it != cables.rend(); ++it) {
        if (*it == cable) continue;
        allowTension_ = (*it)->getAllowTension();
        applyUserLoss_ = (*it)->getApplyUserLoss();
        userLosses_ = (*it)->getUserLosses();
        remembered_ = true;
        break;
      }
    }
    // Must follow the remembering, because it overwrites the settings that were just read.
    for (PrestressCable* other : cables) {
      if (other == cable) continue;
      other->setAllowTension(cable->getAllowTension());
      other->setApplyUserLoss(cable->getApplyUserLoss());
      other->setUserLosses(cable->getUserLosses());
    }
    return;
  }
  // The undo of a create arrives here. The frame index was taken before the cables were assigned
  // again, so it is checked against the present number of frames.
  if (frameIndex < 0 || !remembered_) return;
  const std::vector<BridgeFrame*> frames = model().getFrames();
  if (frameIndex >= static_cast<int>(frames.size())) return;
  // No cable is skipped here, as the one that joined has already been detached.
  for (PrestressCable* other : frames[static_cast<std::size_t>(frameIndex)]->getCables()) {
    other->setAllowTension(allowTension_);
    other->setApplyUserLoss(applyUserLoss_);
    other->setUserLosses(userLosses_);
  }
}

// Reinforcement.

ReinfFlexCmd::ReinfFlexCmd(std::unique_ptr<ReinfFlex> oldCopy, std::unique_ptr<ReinfFlex> newCopy, int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Reinf Flex") {}

// Reinforcement comes in several classes under one base, so the copy's class name decides which is
// made; a default-built base object would lose the kind.
std::unique_ptr<ReinfFlex> ReinfFlexCmd::makeObject(const ReinfFlex& copy) const {
  return makeByClassName<ReinfFlex, ReinfFlexFactory>(copy);
}

void ReinfFlexCmd::assign(ReinfFlex& target, const ReinfFlex& values) const {
  target.copyFrom(values);
}

ReinfShearCmd::ReinfShearCmd(std::unique_ptr<ReinfShear> oldCopy, std::unique_ptr<ReinfShear> newCopy,
                             int index)
    : CollectionCmd(std::move(oldCopy), std::move(newCopy), index, "Unknown Reinf Shear") {}

std::unique_ptr<ReinfShear> ReinfShearCmd::makeObject(const ReinfShear& copy) const {
  return makeByClassName<ReinfShear, ReinfShearFactory>(copy);
}

// As with materials and shapes, copyFrom fills the object in place, and the model's object keeps
// its identity.
void ReinfShearCmd::assign(ReinfShear& target, const ReinfShear& values) const {
  target.copyFrom(values);
}

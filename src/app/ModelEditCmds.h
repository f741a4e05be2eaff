#pragma once

// The undoable edits of one object of a model collection, one class per kind of object. Each
// takes (old copy or null, new copy or null, position) and owns the copies from then on; the
// column and bent edits take the bent's and the columns' positions as well.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/CollectionCmd.h"
#include "loads/LoadMembers.h"

class Bent;

// Materials are made by the class name of the new copy; the copies are computed on arrival.
class MaterialCmd : public CollectionCmd<BaseMaterial> {
 public:
  MaterialCmd(std::unique_ptr<BaseMaterial> oldCopy, std::unique_ptr<BaseMaterial> newCopy, int index);

 protected:
  BaseMaterial& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<BaseMaterial> object, int index) const override;
  std::unique_ptr<BaseMaterial> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const BaseMaterial* object) const override;
  std::unique_ptr<BaseMaterial> makeObject(const BaseMaterial& copy) const override;
  void assign(BaseMaterial& target, const BaseMaterial& values) const override;
};

// Shapes are made by the class name of the new copy; the copies are computed on arrival. Spans
// and column types keep referring to the model's shape, so a modify reaches them all.
class ShapeCmd : public CollectionCmd<BaseShape> {
 public:
  ShapeCmd(std::unique_ptr<BaseShape> oldCopy, std::unique_ptr<BaseShape> newCopy, int index);

 protected:
  BaseShape& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<BaseShape> object, int index) const override;
  std::unique_ptr<BaseShape> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const BaseShape* object) const override;
  std::unique_ptr<BaseShape> makeObject(const BaseShape& copy) const override;
  void assign(BaseShape& target, const BaseShape& values) const override;
  void closingStep() override;
};

class StiffnessCmd : public CollectionCmd<Stiffness> {
 public:
  StiffnessCmd(std::unique_ptr<Stiffness> oldCopy, std::unique_ptr<Stiffness> newCopy, int index);

 protected:
  Stiffness& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<Stiffness> object, int index) const override;
  std::unique_ptr<Stiffness> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const Stiffness* object) const override;
  std::unique_ptr<Stiffness> makeObject(const Stiffness& copy) const override;
  void assign(Stiffness& target, const Stiffness& values) const override;
};

class SpanCmd : public CollectionCmd<Span> {
 public:
  SpanCmd(std::unique_ptr<Span> oldCopy, std::unique_ptr<Span> newCopy, int index);

 protected:
  Span& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<Span> object, int index) const override;
  std::unique_ptr<Span> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const Span* object) const override;
  std::unique_ptr<Span> makeObject(const Span& copy) const override;
  void assign(Span& target, const Span& values) const override;
  void afterInsert(Span& span, bool created) override;
  void afterRemove(Span& span, bool created) override;
  void closingStep() override;

 private:
  // Where the span stood in the placed loads when it went out of the model; it goes back there.
  std::vector<LoadMemberPlace> loadPlaces_;
};

// A column of the model-wide list and of its bent's list at once; the position is the one in the
// model-wide list.
class ColumnCmd : public CollectionCmd<Column> {
 public:
  ColumnCmd(std::unique_ptr<Column> oldCopy, std::unique_ptr<Column> newCopy, int bentIndex, int columnIndex);

  int getBentIndex() const { return bentIndex_; }

 protected:
  Column& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<Column> object, int index) const override;
  std::unique_ptr<Column> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const Column* object) const override;
  std::unique_ptr<Column> makeObject(const Column& copy) const override;
  void assign(Column& target, const Column& values) const override;
  void beforeStep() override;
  void afterInsert(Column& column, bool created) override;
  void afterRemove(Column& column, bool created) override;
  void closingStep() override;

 private:
  int bentIndex_;
  // Where the column stood in the placed loads when it went out of the model.
  std::vector<LoadMemberPlace> loadPlaces_;
  // The bent of the step under way; the model owns it.
  Bent* bent_ = nullptr;
};

// A modify leaves the bent holding exactly the columns named by position, each owned by it; a
// delete leaves the bent's columns in the model without an owner until the undo.
class BentCmd : public CollectionCmd<Bent> {
 public:
  BentCmd(std::unique_ptr<Bent> oldCopy, std::unique_ptr<Bent> newCopy,
          std::vector<std::int32_t> columnIndices, int bentIndex);

 protected:
  Bent& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<Bent> object, int index) const override;
  std::unique_ptr<Bent> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const Bent* object) const override;
  std::unique_ptr<Bent> makeObject(const Bent& copy) const override;
  void assign(Bent& target, const Bent& values) const override;
  void beforeStep() override;
  void afterModify(Bent& bent) override;
  void afterInsert(Bent& bent, bool created) override;
  void afterRemove(Bent& bent, bool created) override;
  void closingStep() override;

 private:
  std::vector<std::int32_t> columnIndices_;
  // The columns of a modify, looked up before anything changes.
  std::vector<Column*> columns_;
};

class ColumnTypeCmd : public CollectionCmd<ColumnType> {
 public:
  ColumnTypeCmd(std::unique_ptr<ColumnType> oldCopy, std::unique_ptr<ColumnType> newCopy, int index);

 protected:
  ColumnType& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<ColumnType> object, int index) const override;
  std::unique_ptr<ColumnType> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const ColumnType* object) const override;
  std::unique_ptr<ColumnType> makeObject(const ColumnType& copy) const override;
  void assign(ColumnType& target, const ColumnType& values) const override;
};

// A negative position edits the template of the generated supports, and every generated support
// follows it.
class SupportCmd : public CollectionCmd<BridgeSupport> {
 public:
  SupportCmd(std::unique_ptr<BridgeSupport> oldCopy, std::unique_ptr<BridgeSupport> newCopy, int index);

 protected:
  BridgeSupport& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<BridgeSupport> object, int index) const override;
  std::unique_ptr<BridgeSupport> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const BridgeSupport* object) const override;
  std::unique_ptr<BridgeSupport> makeObject(const BridgeSupport& copy) const override;
  void assign(BridgeSupport& target, const BridgeSupport& values) const override;
  void afterModify(BridgeSupport& support) override;
  void closingStep() override;
};

// The cables of one frame share their tension allowance and user losses: a cable that changes
// them, or joins the frame, hands its values to the others, and the undo of a join gives the
// others back what they had.
class PrestressCableCmd : public CollectionCmd<PrestressCable> {
 public:
  PrestressCableCmd(std::unique_ptr<PrestressCable> oldCopy, std::unique_ptr<PrestressCable> newCopy,
                    int index);

  void execute() override;
  void undo() override;

  // The first frame of the model whose cable list holds the cable; -1 when none does.
  int findFrameOfCable(const PrestressCable* cable) const;
  // With a cable: its frame's other cables take its settings; a new cable (negative frame index)
  // first remembers those of the frame. Without a cable: the frame's cables take the remembered
  // settings.
  void shareFrameSettings(PrestressCable* cable, int frameIndex);

 protected:
  PrestressCable& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<PrestressCable> object,
                    int index) const override;
  std::unique_ptr<PrestressCable> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const PrestressCable* object) const override;
  std::unique_ptr<PrestressCable> makeObject(const PrestressCable& copy) const override;
  void assign(PrestressCable& target, const PrestressCable& values) const override;

 private:
  void modifyCable(const PrestressCable& values);

  double allowTension_ = 0.0;
  bool applyUserLoss_ = false;
  double userLosses_ = 0.0;
  // Nothing is handed back unless something was remembered.
  bool remembered_ = false;
};

class ReinfFlexCmd : public CollectionCmd<ReinfFlex> {
 public:
  ReinfFlexCmd(std::unique_ptr<ReinfFlex> oldCopy, std::unique_ptr<ReinfFlex> newCopy, int index);

 protected:
  ReinfFlex& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<ReinfFlex> object, int index) const override;
  std::unique_ptr<ReinfFlex> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const ReinfFlex* object) const override;
  std::unique_ptr<ReinfFlex> makeObject(const ReinfFlex& copy) const override;
  void assign(ReinfFlex& target, const ReinfFlex& values) const override;
};

class ReinfShearCmd : public CollectionCmd<ReinfShear> {
 public:
  ReinfShearCmd(std::unique_ptr<ReinfShear> oldCopy, std::unique_ptr<ReinfShear> newCopy, int index);

 protected:
  ReinfShear& objectAt(BridgeModelInput& input, int index) const override;
  void insertObject(BridgeModelInput& input, std::unique_ptr<ReinfShear> object, int index) const override;
  std::unique_ptr<ReinfShear> removeObject(BridgeModelInput& input, int index) const override;
  int indexOf(const BridgeModelInput& input, const ReinfShear* object) const override;
  std::unique_ptr<ReinfShear> makeObject(const ReinfShear& copy) const override;
  void assign(ReinfShear& target, const ReinfShear& values) const override;
};

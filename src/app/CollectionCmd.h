#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/BridgeCmd.h"
#include "app/ColumnElevations.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"

// The common shape of the edits of one object of a model collection. The two copies say what the
// edit is: only a new copy creates, only an old copy deletes, both modify, neither does nothing.
// The copies never enter the model; a created object is a fresh one that takes the new copy's
// values, so that every redo puts back the very object the undo took out and later commands that
// name it by position still find it.
//
// Ownership: the command owns both copies from its construction, and the detached object while
// it holds it (after an executed delete or an undone create); the model owns it otherwise. The
// object moves between the two as a unique_ptr, so it is never owned twice, and whatever the
// command still holds goes with it.
//
// A position outside the collection throws from the collection before anything has changed.
template <class T>
class CollectionCmd : public BridgeCmd {
 public:
  ~CollectionCmd() override = default;

  std::string getDescription() const override {
    if (oldCopy_ && newCopy_) return newCopy_->getName();
    if (newCopy_) return "New " + newCopy_->getName();
    if (oldCopy_) return "Delete " + oldCopy_->getName();
    return unknownText_;
  }

  void execute() override {
    if (!oldCopy_ && !newCopy_) return;
    elevations_ = ColumnElevations(model());
    beforeStep();
    if (oldCopy_ && newCopy_) {
      modify(*newCopy_);
    } else if (newCopy_) {
      createObject();
    } else {
      detachObject(false);
    }
    closingStep();
    elevations_.keepUnmoved(model());
  }

  void undo() override {
    if (!oldCopy_ && !newCopy_) return;
    beforeStep();
    if (oldCopy_ && newCopy_) {
      modify(*oldCopy_);
    } else if (newCopy_) {
      detachObject(true);
    } else {
      attachObject(false);
    }
    closingStep();
    elevations_.restore(model());
  }

  // A create whose object exists already (made for a dialog before the edit was stored): the
  // execute puts this very object in, with the new copy's values.
  void adoptObject(std::unique_ptr<T> object) { detached_ = std::move(object); }

  int getIndex() const { return index_; }
  const T* getOldCopy() const { return oldCopy_.get(); }
  const T* getNewCopy() const { return newCopy_.get(); }
  // The object the command holds out of the model, or null.
  const T* getDetachedObject() const { return detached_.get(); }

 protected:
  CollectionCmd(std::unique_ptr<T> oldCopy, std::unique_ptr<T> newCopy, int index, std::string unknownText)
      : oldCopy_(std::move(oldCopy)),
        newCopy_(std::move(newCopy)),
        index_(index),
        unknownText_(std::move(unknownText)) {}

  BridgeModelInput& input() const { return *getBridgeModel()->getModelInput(); }
  BridgeModel& model() const { return *getBridgeModel(); }

  // The collection of the row.
  virtual T& objectAt(BridgeModelInput& input, int index) const = 0;
  virtual void insertObject(BridgeModelInput& input, std::unique_ptr<T> object, int index) const = 0;
  virtual std::unique_ptr<T> removeObject(BridgeModelInput& input, int index) const = 0;
  virtual int indexOf(const BridgeModelInput& input, const T* object) const = 0;
  // A fresh object of the copy's class, before it takes the copy's values.
  virtual std::unique_ptr<T> makeObject(const T& copy) const = 0;
  virtual void assign(T& target, const T& values) const = 0;

  // Hooks of the rows that keep more than the collection in step.
  virtual void beforeStep() {}
  virtual void afterModify(T& /*object*/) {}
  // created: the object came in by a create (execute) or went out by its undo.
  virtual void afterInsert(T& /*object*/, bool /*created*/) {}
  virtual void afterRemove(T& /*object*/, bool /*created*/) {}
  virtual void closingStep() {}

  void modify(const T& values) {
    T& object = objectAt(input(), index_);
    assign(object, values);
    afterModify(object);
  }
  // Execute of a create: the object of an earlier undo comes back, else a fresh one.
  // Both answer the object that went into the model.
  T* createObject() {
    if (!detached_) detached_ = makeObject(*newCopy_);
    assign(*detached_, *newCopy_);
    return attachObject(true);
  }
  T* attachObject(bool created) {
    T* object = detached_.get();
    insertObject(input(), std::move(detached_), index_);
    // A position outside the collection appends; the undo must take out what was put in.
    placed_ = indexOf(input(), object);
    afterInsert(*object, created);
    return object;
  }
  void detachObject(bool created) {
    detached_ = removeObject(input(), created ? placed_ : index_);
    afterRemove(*detached_, created);
  }
  // Where the last create put the object.
  int createdIndex() const { return placed_; }

  T* oldCopy() const { return oldCopy_.get(); }
  T* newCopy() const { return newCopy_.get(); }

 private:
  std::unique_ptr<T> oldCopy_;
  std::unique_ptr<T> newCopy_;
  std::unique_ptr<T> detached_;
  int index_;
  int placed_ = -1;
  std::string unknownText_;
  // The columns' elevations before the last execute, for its undo.
  ColumnElevations elevations_;
};

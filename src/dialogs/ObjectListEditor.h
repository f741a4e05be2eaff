#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "dialogs/EditorRegistry.h"

// The list of the shapes or of the materials of the bridge as their list dialog edits it. The
// model is never touched while the user works: the core holds a copy of every object, the used
// flags taken once when it is made, the selection and the queue of undoable commands, one per
// change, which Apply or OK hands to the document in one batch. Each kind has a row of the type
// table: its class name, the base of the names proposed for it, its entry in the "New" menu, and
// for the kinds that have no class the message that refuses them.
//
// The editors are found in the editor registry by class name; a kind without an editor cannot be
// created, copied or edited. A kind is its persisted class name (the "ClassName" a document stores
// for the object, the name the shape and material factories make it from), so the type table, the
// registry and the factory share that one key, and objects of one kind are those answering it.
// A position always means a position in the working list; each queued command names the position
// as it was when the command was made, so running the queue in order on the model reproduces the
// working list.
template <class Object, class Command>
class ObjectListEditor {
 public:
  struct Type {
    std::string className;
    std::string baseName;
    int commandId = 0;
    // Kinds without a class: the message shown instead of an editor.
    std::string refusal;
  };
  using Factory = std::function<std::unique_ptr<Object>(const std::string& className)>;

  ObjectListEditor(std::vector<Type> types, Factory factory, const EditorRegistry<Object>& editors,
                   CommandSink& sink)
      : types_(std::move(types)), factory_(std::move(factory)), editors_(editors), sink_(sink) {}

  // A copy of a model object, with whether anything uses it.
  void addWorking(const Object& object, bool used) {
    objects_.push_back(std::unique_ptr<Object>(object.clone()));
    used_.push_back(used ? 1 : 0);
  }

  const std::vector<Type>& types() const { return types_; }
  int count() const { return static_cast<int>(objects_.size()); }
  const Object& object(int index) const { return *objects_.at(static_cast<std::size_t>(index)); }
  bool isUsed(int index) const { return isValid(index) && used_[static_cast<std::size_t>(index)] != 0; }
  bool isValid(int index) const { return index >= 0 && index < count(); }
  bool hasSelection() const { return isValid(selection); }
  std::string lineText(int index) const {
    return object(index).getName() + (isUsed(index) ? "\tIn Use" : "\tNot Used");
  }

  // By the persisted class name, the key of the type table.
  const Type* typeOf(const std::string& className) const {
    for (const Type& type : types_)
      if (type.className == className) return &type;
    return nullptr;
  }
  const Type* typeOfCommand(int commandId) const {
    for (const Type& type : types_)
      if (type.commandId == commandId) return &type;
    return nullptr;
  }
  bool hasEditor(const std::string& className) const { return editors_.has(className); }
  // The selected object's kind has an editor (Copy and Edit are offered).
  bool canEditSelection() const { return hasSelection() && hasEditor(object(selection).getClassName()); }

  // The names of the objects of one kind (one persisted class name) in list order; the names of
  // other kinds never count.
  std::vector<std::string> namesOf(const std::string& className) const {
    std::vector<std::string> names;
    for (const auto& object : objects_)
      if (object->getClassName() == className) names.push_back(object->getName());
    return names;
  }
  // The place of the object at index among the objects of its kind (its persisted class name).
  int ownPosition(int index) const {
    int position = 0;
    for (int i = 0; i < index; ++i)
      if (object(i).getClassName() == object(index).getClassName()) ++position;
    return position;
  }
  // The name proposed for a new object of the kind, or for a copy of the object at copyOf.
  std::string proposedName(const Type& type, int copyOf = -1) const {
    const std::string base =
        isValid(copyOf) ? stripTrailingNumber(object(copyOf).getName(), type.baseName) : type.baseName;
    return makeUniqueName(base, namesOf(type.className));
  }

  // New (copy false) or Copy of the selection: the kind's editor runs on a named default or a copy;
  // after OK the object is appended, selected and its creation queued. False when nothing changed.
  bool create(const Type& type, bool copy) {
    if (copy && !hasSelection()) return false;
    std::unique_ptr<ObjectEditorRun<Object>> editor = editors_.create(type.className);
    std::unique_ptr<Object> local =
        copy ? std::unique_ptr<Object>(object(selection).clone()) : factory_(type.className);
    if (!editor || !local) return false;
    local->setName(proposedName(type, copy ? selection : -1));
    editor->setNameList(namesOf(type.className), -1);
    editor->show(*local);
    if (!editor->run()) return false;
    editor->store(*local);
    selection = count();
    pending_.push_back(
        std::make_unique<Command>(nullptr, std::unique_ptr<Object>(local->clone()), selection));
    objects_.push_back(std::move(local));
    used_.push_back(0);
    return true;
  }

  // Edit of the selection: a change after OK queues one command and takes the edited values.
  bool edit() {
    if (!hasSelection()) return false;
    Object& working = *objects_[static_cast<std::size_t>(selection)];
    std::unique_ptr<ObjectEditorRun<Object>> editor = editors_.create(working.getClassName());
    if (!editor) return false;
    std::unique_ptr<Object> local(working.clone());
    editor->setNameList(namesOf(working.getClassName()), ownPosition(selection));
    editor->show(*local);
    if (!editor->run() || !editor->isModified()) return false;
    editor->store(*local);
    pending_.push_back(std::make_unique<Command>(std::unique_ptr<Object>(working.clone()),
                                                 std::unique_ptr<Object>(local->clone()), selection));
    working.copyFrom(*local);
    return true;
  }

  // Delete of the selection, refused for an object in use; the line above is selected after the
  // last one is deleted.
  bool remove() {
    if (!hasSelection() || isUsed(selection)) return false;
    const auto at = static_cast<std::size_t>(selection);
    pending_.push_back(
        std::make_unique<Command>(std::unique_ptr<Object>(objects_[at]->clone()), nullptr, selection));
    objects_.erase(objects_.begin() + selection);
    used_.erase(used_.begin() + selection);
    if (selection >= count()) --selection;
    return true;
  }

  // Hands the queue over as one step of the history (see CommandSink); nothing when empty.
  void executeCommands() { handOverAsOneStep(sink_, pending_); }
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  const Command& pending(int index) const { return *pending_.at(static_cast<std::size_t>(index)); }

  int selection = -1;

 private:
  std::vector<Type> types_;
  Factory factory_;
  const EditorRegistry<Object>& editors_;
  CommandSink& sink_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<int> used_;
  std::vector<std::unique_ptr<Command>> pending_;
};

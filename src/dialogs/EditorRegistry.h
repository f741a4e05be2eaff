#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseMaterial;
class BaseShape;

// One modal run of the editor of one shape or material kind, as the shapes and materials lists
// drive it: the names of the other objects of the kind with the edited object's own position
// (-1 for a new or copied one), the working copy shown, the run, and after OK the change test and
// the store into the working copy.
template <class Object>
class ObjectEditorRun {
 public:
  virtual ~ObjectEditorRun() = default;
  virtual void setNameList(const std::vector<std::string>& names, int ownIndex) = 0;
  virtual void show(const Object& object) = 0;
  // True when the editor ended with OK.
  virtual bool run() = 0;
  virtual bool isModified() const = 0;
  virtual void store(Object& object) = 0;
};

// The editors of the kinds by class name ("Rectangle", "Concrete", ...). A kind without an
// editor cannot be created, copied or edited in its list. Process-wide; the dialogs library fills
// it when its dialogs are registered, tests install fakes and clear it.
template <class Object>
class EditorRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ObjectEditorRun<Object>>()>;

  void add(const std::string& className, Factory factory) { factories_[className] = std::move(factory); }
  void remove(const std::string& className) { factories_.erase(className); }
  void clear() { factories_.clear(); }
  bool has(const std::string& className) const { return factories_.count(className) != 0; }
  // Null for a kind without an editor.
  std::unique_ptr<ObjectEditorRun<Object>> create(const std::string& className) const {
    const auto found = factories_.find(className);
    return found == factories_.end() ? nullptr : found->second();
  }

 private:
  std::map<std::string, Factory> factories_;
};

EditorRegistry<BaseShape>& shapeEditors();
EditorRegistry<BaseMaterial>& materialEditors();

// A run of a dialog that has the editors' protocol under the given member names.
template <class Object, class Dlg, auto Show, auto Store>
class DialogEditorRun : public ObjectEditorRun<Object> {
 public:
  void setNameList(const std::vector<std::string>& names, int ownIndex) override {
    dialog_.setNameList(names, ownIndex);
  }
  void show(const Object& object) override { (dialog_.*Show)(object); }
  bool run() override { return dialog_.DoModal() == 1; }
  bool isModified() const override { return dialog_.isModified(); }
  void store(Object& object) override { (dialog_.*Store)(object); }
  Dlg& dialog() { return dialog_; }

 private:
  Dlg dialog_;
};

// Adds the shape editors of this library under their class names.
void registerShapeEditors(EditorRegistry<BaseShape>& registry);

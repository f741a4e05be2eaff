#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BridgeCmd.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "sections/SteelMaterial.h"
#include "sheets/PageEditOwner.h"
#include "sheets/PageFields.h"
#include "ui/MessageBoxService.h"

// What the flexural and the shear reinforcement dialogs share, without a window: working copies of
// the model's groups in model order, the group and the table entry being edited (entry 0 is the
// group's start, entry i the end of segment i), the queue of undoable commands that Apply and OK
// hand the document, and the list, commit, group and segment handlers. A kind supplies how its
// values reach its pages and come back (load, store, collect, change test).
//
// The old value of a modification is a copy of the group taken when it was loaded: every keystroke
// is stored into the working group, so a copy of that would make undo restore the edit itself.
//
// Values are the group's texts as loaded and as edited (the kind's record, with at least the
// start span and one length text per entry); a group changed when the pages' values differ from
// those loaded, text for text.
template <class Group, class Command, class Values>
class ReinfGroupEditor : public PageEditOwner {
 public:
  using GroupType = Group;

  // What the dialog enables.
  struct Controls {
    bool name = false;
    bool groupList = false;
    bool copyGroup = false;
    bool deleteGroup = false;
    bool segmentList = false;
    bool newSegment = false;
    bool copySegment = false;
    bool deleteSegment = false;
    bool preview = false;
  };

  ~ReinfGroupEditor() override = default;
  ReinfGroupEditor(const ReinfGroupEditor&) = delete;
  ReinfGroupEditor& operator=(const ReinfGroupEditor&) = delete;

  const Values& loaded() const { return loaded_; }
  const Values& working() const { return working_; }
  int groupCount() const { return static_cast<int>(groups_.size()); }
  const Group& group(int index) const { return *groups_.at(static_cast<std::size_t>(index)); }
  bool isValidGroup(int index) const { return index >= 0 && index < groupCount(); }
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  std::vector<std::string> pendingDescriptions() const {
    std::vector<std::string> texts;
    for (const auto& command : pending_) texts.push_back(command->getDescription());
    return texts;
  }
  BridgeModel& model() const { return model_; }
  bool hasSpans() const { return model_.getModelInput()->getNumSpans() > 0; }

  // The group list's lines; an out-of-range current group becomes 0.
  std::vector<std::string> fillGroupList() {
    if (groups_.empty()) return {"No reinforcement yet"};
    std::vector<std::string> lines;
    for (const auto& group : groups_) lines.push_back(group->getName());
    if (!isValidGroup(currentGroup)) currentGroup = 0;
    return lines;
  }

  // The segment list's lines; an out-of-range current segment becomes the start line.
  std::vector<std::string> fillSegmentList() {
    const int entries = entryCount();
    if (entries == 0) return {"No segments yet"};
    std::vector<std::string> lines;
    const Span* span = workingStartSpan();
    lines.push_back(span != nullptr ? "Start:  " + span->getName() + ", Distance:  " + workingLength(0)
                                    : std::string("No Spans Yet"));
    for (int i = 1; i < entries; ++i)
      lines.push_back("Segment " + intToString(i) + " Length:  " + workingLength(i));
    if (currentSegment < 0 || currentSegment >= entries) currentSegment = 0;
    return lines;
  }

  // The name field's check: "OK" or the message. Trims the name.
  std::string checkName(std::string& name) const {
    name = trim(name);
    if (name.empty()) return "Please enter a name";
    std::vector<std::string> names;
    for (const auto& group : groups_) names.push_back(group->getName());
    if (findInStringList(name, names, currentGroup) >= 0) return "This name has already been used";
    return "OK";
  }

  // Leaving the current group: the dialog's and the active page's exchanges, the collection (its
  // problem in a warning box) and, when the group changed, its command. False keeps the group.
  bool commitGroup() {
    if (!runDialogExchange() || !runPageExchange()) return false;
    // Without a group the placeholder shows; there is nothing to keep.
    if (!isValidGroup(currentGroup)) return true;
    Group scratch;
    if (const std::string answer = collectGroup(scratch); answer != "OK") {
      dialogMessageBox().showMessage(answer);
      return false;
    }
    if (!newGroup && loadedCopy_) keepUntouched(scratch, *loadedCopy_, pageValues());
    if (isGroupModified()) {
      std::unique_ptr<Group> oldCopy;
      if (!newGroup && loadedCopy_) oldCopy = std::make_unique<Group>(*loadedCopy_);
      groups_[static_cast<std::size_t>(currentGroup)]->copyFrom(scratch);
      pending_.push_back(
          std::make_unique<Command>(std::move(oldCopy), std::make_unique<Group>(scratch), currentGroup));
      // What was queued is the state a later commit of this group starts from.
      loadedCopy_ = std::make_unique<Group>(scratch);
      loaded_ = pageValues();
    }
    newGroup = false;
    return true;
  }

  // A selection change of the group list; false leaves the previous group current.
  bool selectGroup(int index) {
    if (!commitGroup()) return false;
    currentGroup = index;
    loadGroup();
    return true;
  }

  // New: a default group in the first span with the first steel. False when nothing was made.
  bool addGroup() {
    Span* span = firstSpan();
    SteelMaterial* steel = firstSteel();
    if (span == nullptr || steel == nullptr) {
      std::string text;
      if (span == nullptr)
        text += "At least one span must exist before\r\n" + kind_ + " reinforcement can be defined.\r\n\r\n";
      if (steel == nullptr)
        text += "At least one steel material must exist before\r\n" + kind_ +
                " reinforcement can be defined.\r\n\r\n";
      dialogMessageBox().showMessage(text);
      return false;
    }
    if (!commitGroup()) return false;
    std::unique_ptr<Group> made = makeNewGroup(span, steel);
    made->setName(makeUniqueName(baseName_, groupNames()));
    groups_.push_back(std::move(made));
    currentGroup = groupCount() - 1;
    newGroup = true;
    return true;
  }

  bool copyGroup() {
    if (!isValidGroup(currentGroup) || !commitGroup()) return false;
    auto copy = std::make_unique<Group>(group(currentGroup));
    copy->setName(makeUniqueName(stripTrailingNumber(copy->getName(), baseName_), groupNames()));
    groups_.push_back(std::move(copy));
    currentGroup = groupCount() - 1;
    newGroup = true;
    return true;
  }

  bool deleteGroup() {
    if (!isValidGroup(currentGroup) || !commitGroup()) return false;
    const auto at = static_cast<std::size_t>(currentGroup);
    pending_.push_back(
        std::make_unique<Command>(std::make_unique<Group>(*groups_[at]), nullptr, currentGroup));
    groups_.erase(groups_.begin() + currentGroup);
    if (currentGroup >= groupCount()) --currentGroup;
    return true;
  }

  // A selection change of the segment list: the shown values are stored first, and a store that
  // fails keeps the segment without a message (the preview tells why) and the page as typed.
  bool selectSegment(int line) {
    if (!storeSegment(true)) return false;
    currentSegment = line;
    loadSegment();
    return true;
  }

  bool addSegment() {
    if (!isValidGroup(currentGroup) || !storeSegment(true)) return false;
    currentSegment = groups_[static_cast<std::size_t>(currentGroup)]->appendSegment(-1);
    appendSegmentValues();
    loadSegment();
    return true;
  }

  // The copy goes to the end, not behind the copied segment.
  bool copySegment() {
    if (!isValidGroup(currentGroup) || currentSegment < 1 || currentSegment >= entryCount() ||
        !storeSegment(true))
      return false;
    currentSegment = groups_[static_cast<std::size_t>(currentGroup)]->appendSegment(currentSegment);
    appendSegmentValues();
    loadSegment();
    return true;
  }

  // A group keeps its start and one segment.
  bool deleteSegment() {
    if (!isValidGroup(currentGroup) || entryCount() <= 2 || currentSegment < 1 ||
        currentSegment >= entryCount() || !storeSegment(true))
      return false;
    groups_[static_cast<std::size_t>(currentGroup)]->removeSegment(currentSegment);
    removeSegmentValues(currentSegment);
    if (currentSegment >= entryCount()) currentSegment = entryCount() - 1;
    loadSegment();
    return true;
  }

  Controls controlStates() const {
    Controls controls;
    const bool any = !groups_.empty();
    const bool isSegment = currentSegment > 0 && currentSegment < entryCount();
    controls.name = any;
    controls.groupList = any;
    controls.copyGroup = controls.deleteGroup = isValidGroup(currentGroup);
    controls.segmentList = controls.newSegment = any;
    controls.copySegment = any && isSegment;
    controls.deleteSegment = controls.copySegment && entryCount() > 2;
    controls.preview = any;
    return controls;
  }

  // Apply and OK: the queue as one step of the history (see CommandSink).
  void runPendingCommands() { handOverAsOneStep(sink_, pending_); }

  // The page-edit entry: the shown values are stored and, where the kind has any, the values they
  // derive handed back; then whoever draws hears of it.
  void onPageEdited() override {
    if (!ready) return;
    storePageEdit();
    if (afterPageEdit) afterPageEdit();
  }

  // The dialog's own exchange (the name), run first by every commit and store with exchange;
  // without a dialog the name's check runs here.
  std::function<bool()> dialogExchange;
  // The dialog's segment list and preview follow the edit.
  std::function<void()> afterPageEdit;

  int currentGroup = -1;
  int currentSegment = -1;
  bool newGroup = false;
  bool ready = false;
  // The name field's text as typed.
  std::string nameText;

  // The current group (or the placeholder) into the loaded and working values and the pages.
  virtual void loadGroup() = 0;
  // The current segment's values into the pages.
  virtual void loadSegment() = 0;
  // The pages show their values, quietly.
  virtual void showGroup() = 0;
  virtual void showSegment() = 0;
  // The pages' enabling.
  virtual void updatePages() = 0;
  // The pages into the working values and the working group; false when they do not collect.
  virtual bool storeSegment(bool withExchange) = 0;
  // "OK" with the group built from the name and the pages, or the first problem.
  virtual std::string collectGroup(Group& result) const = 0;
  bool isGroupModified() const { return newGroup || !(pageValues() == loaded_); }

 protected:
  ReinfGroupEditor(BridgeModel& model, CommandSink& sink, std::string baseName, std::string kind)
      : model_(model), sink_(sink), baseName_(std::move(baseName)), kind_(std::move(kind)) {}

  int entryCount() const { return static_cast<int>(working_.lengths.size()); }
  const Span* workingStartSpan() const { return working_.startSpan; }
  std::string workingLength(int entry) const { return working_.lengths.at(static_cast<std::size_t>(entry)); }
  // The working values with what the pages show now in place of the stored ones.
  virtual Values pageValues() const = 0;
  virtual std::unique_ptr<Group> makeNewGroup(Span* span, SteelMaterial* steel) const = 0;
  // The values of the entry at the current segment of the working group, appended.
  virtual void appendSegmentValues() = 0;
  virtual void removeSegmentValues(int entry) = 0;
  virtual bool runPageExchange() = 0;
  virtual void storePageEdit() = 0;
  // The collected group takes the loaded group's own numbers for every text that is still as it
  // was loaded (now: the pages' values): the texts show them rounded.
  virtual void keepUntouched(Group& /*result*/, const Group& /*stored*/, const Values& /*now*/) const {}

  // Copies of the model's groups in model order: positions in the working list are the model's.
  template <class Base>
  void copyModelGroups(const std::vector<Base*>& objects) {
    for (const Base* object : objects)
      if (const auto* group = dynamic_cast<const Group*>(object))
        groups_.push_back(std::make_unique<Group>(*group));
  }

  bool runDialogExchange() {
    if (dialogExchange) return dialogExchange();
    if (const std::string problem = checkName(nameText); problem != "OK") {
      dialogMessageBox().showMessage(problem);
      return false;
    }
    return true;
  }

  SteelMaterial* firstSteel() const {
    const BridgeModelInput& input = *model_.getModelInput();
    for (int i = 0; i < input.getNumMaterials(); ++i)
      if (auto* steel = dynamic_cast<SteelMaterial*>(input.getMaterial(i))) return steel;
    return nullptr;
  }
  Span* firstSpan() const {
    Span* span = model_.getConnectivity() != nullptr ? model_.getConnectivity()->getFirstSpan() : nullptr;
    if (span == nullptr && model_.getModelInput()->getNumSpans() > 0)
      span = model_.getModelInput()->getSpan(0);
    return span;
  }
  std::vector<std::string> groupNames() const {
    std::vector<std::string> names;
    for (const auto& group : groups_) names.push_back(group->getName());
    return names;
  }
  Group* workingGroup() const {
    return isValidGroup(currentGroup) ? groups_[static_cast<std::size_t>(currentGroup)].get() : nullptr;
  }
  // The group a load shows: the working group, or the placeholder without one.
  const Group& groupToLoad(std::unique_ptr<Group>& placeholder) {
    loadedCopy_.reset();
    if (Group* working = workingGroup()) {
      loadedCopy_ = std::make_unique<Group>(*working);
      return *working;
    }
    placeholder = makeNewGroup(firstSpan(), firstSteel());
    placeholder->setName("Unknown");
    return *placeholder;
  }

  std::vector<std::unique_ptr<Group>> groups_;
  Values loaded_;
  Values working_;

 private:
  BridgeModel& model_;
  CommandSink& sink_;
  std::string baseName_;
  std::string kind_;
  std::vector<std::unique_ptr<BridgeCmd>> pending_;
  std::unique_ptr<Group> loadedCopy_;
};

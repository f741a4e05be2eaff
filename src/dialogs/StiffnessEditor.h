#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "units/UnitKeys.h"

class BridgeModelInput;
class CommandSink;
class Stiffness;
class StiffnessCmd;

// The spring stiffness sets as the stiffness dialog edits them. The model is never touched while
// the user works: the editor holds copies of every set, turns each committed change into one
// StiffnessCmd and hands the queue over on Apply or OK, so that one batch updates the views and
// the modified mark once and every change can be undone.
//
// The set on screen is held as texts, loaded and edited: the name, the type (0 translation,
// 1 rotation, 2 all terms) and the 21 terms of the upper triangle in the user's units. A set counts
// as changed when any edited text differs from its loaded one, so an untouched grid never writes.
class StiffnessEditor {
 public:
  static constexpr int kTermCount = 21;

  // One term of the upper triangle, in the order every loop over the grid follows (row by row,
  // diagonal first). Cells are numbered row by row from 1274; the mirror is the cell below the
  // diagonal showing the same text (0 for a diagonal term).
  struct Term {
    const char* key;
    int cellId;
    UnitKey quantity;
    int mirrorId;
    bool diagonal;
  };
  static const std::array<Term, kTermCount>& terms();

  StiffnessEditor(const BridgeModelInput& input, CommandSink& sink);
  ~StiffnessEditor();
  StiffnessEditor(const StiffnessEditor&) = delete;
  StiffnessEditor& operator=(const StiffnessEditor&) = delete;

  // A set's type as a radio index: 1 and 2 keep, everything else is 0.
  static int radioFromType(int type);

  int count() const { return static_cast<int>(sets_.size()); }
  const Stiffness& set(int index) const { return *sets_.at(static_cast<std::size_t>(index)); }
  bool isInUse(int index) const;
  // The set's list line: name, a tab and its marker. The name is given, so that a rename shows
  // before it is committed.
  std::string lineText(int index, const std::string& name) const;
  std::vector<std::string> names() const;

  // Fills the loaded and edited fields from the set at index, or from the placeholder ("Unknown",
  // type 2, all terms 0) when index is not a valid set; current and edited index become index.
  void loadFields(int index);

  // The checks of one exchange in their order: "OK" or the message. The name is trimmed first.
  std::string checkName();
  // The conversion and sign check of one term's edited text.
  std::string checkTerm(int term) const;
  // Every check in order, as the dialog's exchange runs them; failedId: the control of the first
  // failure (1101 for the name, the cell otherwise), 0 when all pass.
  std::string checkAll(int& failedId);

  bool isModified() const;
  // The edited type and terms into the set: the terms outside the type become 0.
  void storeFieldsInto(Stiffness& target) const;
  // After a passed exchange: queues the change of the set on screen, if any, and makes it the
  // working set's. Without a window the checks run first; false with message when one fails.
  void commitChecked();
  bool commitCurrentSet(std::string& message);

  // What the dialog's buttons do once the commit has passed. New and Copy add a set and make it
  // current, Delete queues the removal of the current set.
  void addNewSet();
  void copyCurrentSet();
  void deleteCurrentSet();
  // Hands the queue over in order, the last one marked as the end of the batch.
  void executeCommands();

  // The refusal of a type change, or "" when the edited type may become r.
  std::string typeChangeRefusal(int r) const;

  int pendingCount() const { return static_cast<int>(pending_.size()); }

  int currentIndex = -1;
  int editedIndex = -1;
  std::string loadedName;
  int loadedType = 2;
  std::array<std::string, kTermCount> loadedTexts;
  // The stored terms the loaded texts were made from: a term still showing its text keeps its own.
  std::array<double, kTermCount> loadedValues{};
  std::string editedName;
  int editedType = 2;
  std::array<std::string, kTermCount> editedTexts;
  bool newSet = false;

 private:
  void appendSet(std::unique_ptr<Stiffness> set);

  CommandSink& sink_;
  std::vector<std::unique_ptr<Stiffness>> sets_;
  std::vector<int> inUse_;
  std::vector<std::unique_ptr<StiffnessCmd>> pending_;
};

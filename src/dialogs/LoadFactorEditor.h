#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "loads/LoadFactors.h"

class AppManager;
class LoadManager;
class ModelChangeNotice;

// The header rows over the load columns: the column names, then (when any column has one) the
// second texts cut to 20 characters and lower-cased, then (when any has one) the third texts
// lower-cased; the name of a user vehicle or user load set keeps its letters as typed. Merged
// runs are inclusive column ranges counted from the first load column.
struct LoadFactorHeader {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::vector<std::pair<int, int>>> merges;
};

// What the grid shows: the header, the combination labels down the side and one cell per
// combination and load column. Widths in pixels, one per load column.
struct LoadFactorCells {
  LoadFactorHeader header;
  std::vector<std::string> labels;
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<bool>> greyed;
  std::vector<int> widths;
};

// The load combinations against the load columns as the load factor dialog edits them: a working
// copy of the document's table, written back on OK only when it differs. The combinations of the
// design code come first; their factors may be edited, but only the engineer's own combinations
// are relabelled, retyped or deleted.
class LoadFactorEditor {
 public:
  static constexpr int kMinColumnWidth = 35;
  static constexpr int kHeaderCut = 20;
  // The combination types in the order of the type list.
  static constexpr std::array<const char*, 4> kTypeCodes = {"SER", "STR", "EXT", "FAT"};
  static constexpr std::array<const char*, 4> kTypeNames = {"Service", "Strength", "Extreme", "Fatigue"};
  // Greyed cells: a negative factor.
  static constexpr int kGreyLevel = 192;

  LoadFactorEditor(AppManager& manager, ModelChangeNotice& notice);

  bool isLfd() const { return lfd_; }
  std::string dialogCaption() const;
  std::string groupCaption() const;

  // Runs of two or more equal adjacent texts, looked for only inside the given ranges.
  static std::vector<std::pair<int, int>> mergeRuns(const std::vector<std::string>& texts,
                                                    const std::vector<std::pair<int, int>>& within);
  // namedByUser marks the columns (user vehicles, user load sets) whose last header text is a
  // name the engineer typed; it is shown as typed.
  static LoadFactorHeader makeHeader(const std::vector<std::string>& names,
                                     const std::vector<std::string>& seconds,
                                     const std::vector<std::string>& thirds,
                                     const std::vector<bool>& namedByUser = {});
  // The table's columns of the user vehicles and the user load sets.
  static std::vector<bool> namedByUser(const LoadFactors& table);
  // Each column as wide as its widest header text outside a merged cell: characters times the
  // average width, five quarters of that in the first row, and never below kMinColumnWidth.
  static std::vector<int> columnWidths(const LoadFactorHeader& header, int averageCharWidth);
  // A zero factor shows as an empty cell; any other as the shortest text that reads back as the
  // same number.
  static std::string factorText(double factor);
  // An empty text, or one that is no number, reads as 0.
  static double readFactor(const std::string& text);
  // The refusal of a cell's text, in the words the document's check gives for its stored factors;
  // empty when the factor is taken.
  static std::string factorProblem(const std::string& text);
  // The refusal of the first factor of the working copy that breaks the rule, with its
  // combination and column; empty when there is none.
  std::string firstFactorProblem(int& combination, int& column) const;

  LoadFactorCells cells(int averageCharWidth) const;

  const LoadFactors& table() const { return working_; }
  int combinationCount() const { return working_.getNumCombinations(); }
  int columnCount() const { return working_.getNumRows(); }
  bool isUserCombination(int combination) const;
  std::string label(int combination) const;
  std::string description(int combination) const;
  // The position of the combination's type in kTypeCodes, -1 for an unknown code.
  int typeIndex(int combination) const;

  // The texts of every factor cell, by combination and load column, into the working copy.
  void collectFactors(const std::function<std::string(int combination, int column)>& cellText);
  // A user combination takes the label and the description with their blanks trimmed, and the
  // type at that place in the list (an unknown place keeps its type). The trimmed label comes
  // back; nothing changes for a combination of the code.
  std::string storeCombination(int combination, const std::string& label, const std::string& description,
                               int typeIndex);

  // "USER n" with the first n no combination has yet, of type "STR", every factor 0; its index.
  int addCombination();
  // A user combination with the next free "USER n" label and the copied one's description, type
  // and factors; its index, or -1 with message set when no combination was chosen.
  int copyCombination(int combination, std::string& message);
  std::string deleteQuestion(int combination) const;
  void removeCombination(int combination);
  static std::string resetQuestion();
  // The code's combinations and factors, with the document's user vehicle and load rows at 0.
  void reset();

  bool isChanged() const;
  // Writes the working copy and tells the document, only when it differs.
  void commit();

 private:
  const LoadFactors& stored() const;

  LoadManager& loads_;
  ModelChangeNotice& notice_;
  bool lfd_ = false;
  LoadFactors working_;
};

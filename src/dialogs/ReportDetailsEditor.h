#pragma once

#include <vector>

class CheckTreeRules;
class ResultInfo;

// The report chapters as the tree of the result catalogue's report items: a leaf per chapter,
// checked by its report flag, a group per branch showing its leaves. Only the leaves' flags are
// written back, in the order the tree was filled.
class ReportDetailsEditor {
 public:
  static constexpr const char* kNoReports = "No reports available";

  // root: the catalogue's root, or null.
  explicit ReportDetailsEditor(ResultInfo* root) : root_(root) {}

  // Fills the rules (mode 1) with the report items; false when there are none, and the rules then
  // hold the one item kNoReports.
  bool fillTree(CheckTreeRules& rules);
  // Each leaf's check into its report flag.
  void storeChecks(const CheckTreeRules& rules);

  // The catalogue item of each tree item, in insertion order.
  const std::vector<ResultInfo*>& items() const { return items_; }

 private:
  void addItems(CheckTreeRules& rules, int parent, const ResultInfo& item);
  void storeChecks(const CheckTreeRules& rules, const ResultInfo& item, int& position);

  ResultInfo* root_;
  std::vector<ResultInfo*> items_;
};

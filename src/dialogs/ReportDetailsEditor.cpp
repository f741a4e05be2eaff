/*
 * Fills a check tree from the catalogue's report items and writes the leaves' checks back. Both
 * walks visit the same items in the same order, so a running position stands in for a stored link.
 * The catalogue must therefore not change between fillTree and storeChecks.
 */
#include "dialogs/ReportDetailsEditor.h"

#include "report/ResultInfo.h"
#include "ui/CheckTreeRules.h"

bool ReportDetailsEditor::fillTree(CheckTreeRules& rules) {
  rules.clear();
  items_.clear();
  rules.setMode(1);
  if (root_ != nullptr && root_->hasChildren()) addItems(rules, CheckTreeRules::kNone, *root_);
  if (rules.count() > 0) {
    rules.updateParents();
    return true;
  }
  // items_ stays empty here, which keeps storeChecks from reading this message item as a chapter.
  rules.addItem(CheckTreeRules::kNone, kNoReports);
  return false;
}

void ReportDetailsEditor::addItems(CheckTreeRules& rules, int parent, const ResultInfo& item) {
  for (ResultInfo* child : item.getChildren()) {
    if (!child->isReportItem()) continue;
    const int added = rules.addItem(parent, child->getPathName(false));
    items_.push_back(child);
    if (child->hasChildren())
      addItems(rules, added, *child);
    else
      rules.setLeafChecked(added, child->isReportSelected());
  }
}

void ReportDetailsEditor::storeChecks(const CheckTreeRules& rules) {
  if (root_ == nullptr || items_.empty()) return;
  int position = -1;
  storeChecks(rules, *root_, position);
}

void ReportDetailsEditor::storeChecks(const CheckTreeRules& rules, const ResultInfo& item, int& position) {
  for (ResultInfo* child : item.getChildren()) {
    if (!child->isReportItem()) continue;
    // Branches are counted too, because addItems gave them a tree item: a branch with two leaves
    // takes positions 0, 1 and 2.
    ++position;
    if (child->hasChildren())
      storeChecks(rules, *child, position);
    else
      child->setReportSelected(rules.isChecked(position));
  }
}

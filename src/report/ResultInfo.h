#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ResultItemId.h"

// A node of the catalogue of what can be reported or plotted for the current bridge: an item id
// (0 to 80, 81 the root, 82 a node no builder has set), a parameter saying which instance the
// item stands for (dead-load state, vehicle, user load set, cable and state; -1 none), whether it
// is offered for reports and for graphs, and the user's two selections. Only leaves stand for
// reports or graphs; a node with children groups them for the selection dialogs.
//
// The tree is rebuilt from the model after every model or load change; the user's selections
// move to the new tree through copySelection, so a rebuild never loses them for items that still
// exist.
class ResultInfo {
 public:
  static constexpr result_item::Id kRootId = result_item::kRoot;
  static constexpr result_item::Id kUnsetId = result_item::kUnset;

  ResultInfo() = default;
  ResultInfo(const ResultInfo&) = delete;
  ResultInfo& operator=(const ResultInfo&) = delete;
  virtual ~ResultInfo();

  // Sets the identity and clears both selections; the node does not join the parent's children
  // (addChild does that).
  void init(const std::string& name, bool reportItem, bool graphItem, ResultInfo* parent, result_item::Id id,
            int parameter);
  // Takes the node; a null node is ignored.
  void addChild(std::unique_ptr<ResultInfo> child);

  result_item::Id getId() const { return id_; }
  int getParameter() const { return parameter_; }
  const std::string& getName() const { return name_; }
  ResultInfo* getParent() const { return parent_; }
  bool hasChildren() const { return !children_.empty(); }
  // The children stay owned by this node.
  std::vector<ResultInfo*> getChildren() const;

  bool isReportItem() const { return reportItem_; }
  bool isGraphItem() const { return graphItem_; }
  bool isReportSelected() const { return reportSelected_; }
  void setReportSelected(bool selected) { reportSelected_ = selected; }
  bool isGraphSelected() const { return graphSelected_; }
  void setGraphSelected(bool selected) { graphSelected_ = selected; }

  // The names from the root's child down to this node joined by " - " when withParents is set,
  // else the name alone; empty for the root.
  std::string getPathName(bool withParents) const;

  // Fills this node with the whole tree for the open document's model and loads, in place of any
  // children it had; an unset node becomes the root. Without a model or a load manager the tree holds
  // only the table of contents and the input summary.
  void buildTree();
  // Takes over the selections of the old tree's leaves that still exist here: the same id,
  // parameter, path name and both item flags.
  void copySelection(const ResultInfo& old);

 private:
  std::string name_;
  result_item::Id id_ = kUnsetId;
  int parameter_ = -1;
  bool reportItem_ = false;
  bool reportSelected_ = false;
  bool graphItem_ = false;
  bool graphSelected_ = false;
  ResultInfo* parent_ = nullptr;
  std::vector<std::unique_ptr<ResultInfo>> children_;
};

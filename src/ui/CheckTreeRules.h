#pragma once

#include <string>
#include <vector>

// The rules of the tree with a check box on every item, apart from any window: the items with
// their texts, check images, selected and expanded flags, the three check modes, the aggregate
// image of every item with children, the leaf remembered in mode 0 and mode 1's selection with
// Ctrl, Shift, anchor and caret. CheckTreeCtrl shows it and feeds it the user's clicks.
//
// Check images: 1 leaf clear, 3 leaf checked; on an item with children 4 no leaf below checked,
// 5 some, 6 all. 2 and 6 on a leaf are the transient values of a click under way (2 counts as
// checked, 6 as clear); 0 is not used. An item is checked when its image is neither 1 nor 6.
// A click on a box runs the box rule and then the platform's step (image n becomes n mod 6 + 1),
// so a clicked leaf ends at 3 or 1 and a clicked item with children keeps its image.
class CheckTreeRules {
 public:
  static constexpr int kNone = -1;

  // 0 one checked leaf at most, 1 several with a selection, 2 independent boxes.
  void setMode(int mode) { mode_ = mode; }
  int mode() const { return mode_; }

  // A new last child of parent (kNone: a top-level item), clear (image 1) and collapsed.
  int addItem(int parent, std::string text);
  void clear();
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& text(int item) const { return items_[item].text; }
  int parent(int item) const { return items_[item].parent; }
  const std::vector<int>& children(int item) const { return items_[item].children; }
  bool hasChildren(int item) const { return !items_[item].children.empty(); }
  // Pre-order over the whole tree, collapsed branches included: the first item, then each next.
  int firstItem() const { return roots_.empty() ? kNone : roots_.front(); }
  int nextItem(int item) const;

  int image(int item) const { return items_[item].image; }
  void setImage(int item, int image) { items_[item].image = image; }
  bool isChecked(int item) const { return image(item) != 1 && image(item) != 6; }
  void setLeafChecked(int item, bool checked) { setImage(item, checked ? 3 : 1); }
  // Modes 0 and 1: the aggregate image of every item with children; mode 2: nothing.
  void updateParents();
  // The aggregate image of the item and then of each of its ancestors.
  void updateParentImage(int item);

  bool isExpanded(int item) const { return items_[item].expanded; }
  void setExpanded(int item, bool expanded) { items_[item].expanded = expanded; }
  bool isSelected(int item) const { return items_[item].selected; }
  void setSelected(int item, bool selected) { items_[item].selected = selected; }
  // The item with the keyboard focus; its selected flag is its own.
  int caret() const { return caret_; }
  void setCaret(int item) { caret_ = item; }
  int anchor() const { return anchor_; }
  int rememberedLeaf() const { return remembered_; }

  // A click on the item's check box, the platform's step included.
  void clickCheckBox(int item);
  // The space bar: a click on the caret item's box.
  void pressSpace();
  // Mode 1, a press and the release of the left button on an item's icon or label.
  void pressItem(int item, bool control, bool shift);
  void releaseItem(int item);
  // Selects from a to b in traversal order (and, when the later end is a collapsed item with
  // children, its descendants); with deselectOthers every item outside is deselected.
  void selectRange(int a, int b, bool deselectOthers);

 private:
  struct Item {
    std::string text;
    int parent = kNone;
    std::vector<int> children;
    int image = 1;
    bool selected = false;
    bool expanded = false;
  };

  void onStateIconClick(int item);
  // Sets the transient image from which the platform's step reaches the wanted state.
  void toggleCheck(int item, bool check) { setImage(item, check ? 2 : 6); }
  void aggregate(int item, bool& anyChecked, bool& anyClear);
  void setDescendantsSelected(int item, bool selected);
  void deselectAllBut(int item);
  bool isAncestorOf(int ancestor, int item) const;

  std::vector<Item> items_;
  std::vector<int> roots_;
  int mode_ = 2;
  int remembered_ = kNone;
  int anchor_ = kNone;
  int caret_ = kNone;
  bool control_ = false;
  bool shift_ = false;
};

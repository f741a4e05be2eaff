/*
 * Keeps the checked, selected and expanded state of a tree in a flat vector, where an item's
 * number is its index and parents and children refer to each other by number. A box click sets an
 * image one step early in onStateIconClick, and clickCheckBox then advances it. Mode 1's selection
 * takes two calls: pressItem stores the modifiers and releaseItem finishes according to them.
 */
#include "ui/CheckTreeRules.h"

#include <utility>

int CheckTreeRules::addItem(int parent, std::string text) {
  // Numbers follow the order of adding and hold until clear. A parent must already exist when its
  // child is added.
  const int item = count();
  Item added;
  added.text = std::move(text);
  added.parent = parent;
  items_.push_back(std::move(added));
  if (parent == kNone)
    roots_.push_back(item);
  else
    items_[parent].children.push_back(item);
  return item;
}

void CheckTreeRules::clear() {
  items_.clear();
  roots_.clear();
  remembered_ = anchor_ = caret_ = kNone;
}

int CheckTreeRules::nextItem(int item) const {
  if (hasChildren(item)) return children(item).front();
  // Climbs until some ancestor has a next sibling. With roots 0 and 3, and 1 and 2 below 0, the
  // item after 2 is 3: 2 is the last child, and 3 follows 0.
  for (int at = item; at != kNone; at = parent(at)) {
    const std::vector<int>& siblings = parent(at) == kNone ? roots_ : children(parent(at));
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
      if (siblings[i] == at) return siblings[i + 1];
  }
  return kNone;
}

void CheckTreeRules::aggregate(int item, bool& anyChecked, bool& anyClear) {
  anyChecked = anyClear = false;
  for (int child : children(item)) {
    // Only leaves are judged by isChecked. A branch with image 4 would pass as checked although
    // nothing below it is, so branches are descended into.
    if (!hasChildren(child)) {
      (isChecked(child) ? anyChecked : anyClear) = true;
      continue;
    }
    bool checked = false, clear = false;
    aggregate(child, checked, clear);
    anyChecked = anyChecked || checked;
    anyClear = anyClear || clear;
  }
  if (!hasChildren(item)) return;
  setImage(item, !anyChecked ? 4 : !anyClear ? 6 : 5);
}

void CheckTreeRules::updateParents() {
  if (mode_ == 2) return;
  // One pass from every top-level item down and back: each item with children gets the image of
  // the leaves below it.
  for (int root : roots_) {
    bool checked = false, clear = false;
    aggregate(root, checked, clear);
  }
}

void CheckTreeRules::updateParentImage(int item) {
  for (int at = item; at != kNone; at = parent(at)) {
    if (!hasChildren(at)) continue;
    bool checked = false, clear = false;
    aggregate(at, checked, clear);
  }
}

void CheckTreeRules::onStateIconClick(int item) {
  // Read before anything below changes images: a clear item is to be checked, any other to be
  // cleared.
  const bool check = image(item) == 1;
  if (mode_ == 2) {
    toggleCheck(item, check);
    return;
  }
  if (hasChildren(item)) {
    // One below, so that the platform's step puts it back.
    setImage(item, image(item) - 1);
    return;
  }
  if (mode_ == 0) {
    if (remembered_ == kNone) {
      // No leaf is remembered yet, so all checked leaves are cleared, the clicked one included if
      // it was checked.
      for (int at = firstItem(); at != kNone; at = nextItem(at))
        if (!hasChildren(at) && isChecked(at)) {
          setLeafChecked(at, false);
          remembered_ = at;
        }
      updateParents();
    }
    if (remembered_ != kNone && remembered_ != item) {
      setLeafChecked(remembered_, false);
      updateParentImage(parent(remembered_));
    }
    // The transient image already counts as its outcome, 2 as checked and 6 as clear, so the
    // ancestors can be updated before the final step.
    toggleCheck(item, check);
    updateParentImage(parent(item));
    remembered_ = item;
    return;
  }
  if (isSelected(item))
    for (int at = firstItem(); at != kNone; at = nextItem(at))
      if (isSelected(at) && !hasChildren(at)) setLeafChecked(at, check);
  // Must follow the loop, which also sets a selected clicked leaf to 3 or 1. The step from there
  // would give 4 or 2 instead of a leaf's final image.
  toggleCheck(item, check);
  updateParents();
}

void CheckTreeRules::clickCheckBox(int item) {
  if (item < 0 || item >= count()) return;
  onStateIconClick(item);
  // Check: 1, 2, then 3. Clear: 3, 6, then 1. A branch goes from 5 to 4 and back to 5.
  setImage(item, image(item) % 6 + 1);
}

void CheckTreeRules::pressSpace() {
  if (caret_ != kNone) clickCheckBox(caret_);
}

bool CheckTreeRules::isAncestorOf(int ancestor, int item) const {
  for (int at = parent(item); at != kNone; at = parent(at))
    if (at == ancestor) return true;
  return false;
}

void CheckTreeRules::setDescendantsSelected(int item, bool selected) {
  for (int child : children(item)) {
    setSelected(child, selected);
    setDescendantsSelected(child, selected);
  }
}

void CheckTreeRules::deselectAllBut(int item) {
  for (int at = 0; at < count(); ++at)
    if (at != item) setSelected(at, false);
}

void CheckTreeRules::selectRange(int a, int b, bool deselectOthers) {
  int first = kNone;
  for (int at = firstItem(); at != kNone; at = nextItem(at))
    if (at == a || at == b) {
      first = at;
      break;
    }
  if (first == kNone) return;
  // The ends may come in either order; the walk decides which is first, as item numbers need not
  // follow the tree's order.
  const int second = first == a ? b : a;
  bool inside = false, done = false;
  for (int at = firstItem(); at != kNone; at = nextItem(at)) {
    if (at == first) inside = true;
    if (inside && !done) {
      setSelected(at, true);
      if (at == second) {
        done = true;
        if (hasChildren(at) && !isExpanded(at)) setDescendantsSelected(at, true);
      }
      continue;
    }
    // The collapsed end's descendants follow it in the walk and are selected already.
    if (done && isAncestorOf(second, at) && hasChildren(second) && !isExpanded(second)) continue;
    if (deselectOthers) setSelected(at, false);
  }
}

void CheckTreeRules::pressItem(int item, bool control, bool shift) {
  control_ = control;
  shift_ = shift;
  if (shift) {
    // The anchor stays for further Shift presses, so each new range starts from the same end.
    if (anchor_ == kNone) anchor_ = caret_ == kNone ? item : caret_;
    selectRange(anchor_, item, !control);
    caret_ = item;
  } else if (!control) {
    // When the item is already selected, the others keep their selection until the release drops
    // them.
    if (!isSelected(item)) deselectAllBut(item);
    setSelected(item, true);
    caret_ = item;
    anchor_ = kNone;
  } else if (anchor_ == kNone) {
    anchor_ = caret_;
  }
}

void CheckTreeRules::releaseItem(int item) {
  if (shift_) return;
  if (control_) {
    const bool selected = !isSelected(item);
    // A Ctrl click toggles only here, at the release; the press merely set the anchor. Collapsed
    // branches at the anchor and at the item pass the new state to their hidden descendants.
    setSelected(item, selected);
    if (anchor_ != kNone && hasChildren(anchor_) && !isExpanded(anchor_))
      setDescendantsSelected(anchor_, selected);
    if (hasChildren(item) && !isExpanded(item)) setDescendantsSelected(item, selected);
  } else {
    deselectAllBut(item);
    setSelected(item, true);
  }
  caret_ = item;
}

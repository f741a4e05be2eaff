// The check-box tree's rules, item by item: the three modes, the aggregate images, mode 1's
// selection and the space bar.

#include <gtest/gtest.h>

#include <vector>

#include "ui/CheckTreeRules.h"

namespace {

// A (a1 a2 a3), B (B1 (b1 b2), b3), c: groups 0, 4, 5; leaves 1, 2, 3, 6, 7, 8, 9.
enum : int { A, a1, a2, a3, B, B1, b1, b2, b3, c };

CheckTreeRules tree(int mode, std::vector<int> checked = {}) {
  CheckTreeRules rules;
  rules.setMode(mode);
  rules.addItem(CheckTreeRules::kNone, "A");
  for (const char* name : {"a1", "a2", "a3"}) rules.addItem(A, name);
  rules.addItem(CheckTreeRules::kNone, "B");
  rules.addItem(B, "B1");
  rules.addItem(B1, "b1");
  rules.addItem(B1, "b2");
  rules.addItem(B, "b3");
  rules.addItem(CheckTreeRules::kNone, "c");
  for (int leaf : checked) rules.setLeafChecked(leaf, true);
  rules.updateParents();
  return rules;
}

std::vector<int> checkedLeaves(const CheckTreeRules& rules) {
  std::vector<int> leaves;
  for (int item = rules.firstItem(); item != CheckTreeRules::kNone; item = rules.nextItem(item))
    if (!rules.hasChildren(item) && rules.isChecked(item)) leaves.push_back(item);
  return leaves;
}

std::vector<int> selected(const CheckTreeRules& rules) {
  std::vector<int> items;
  for (int item = 0; item < rules.count(); ++item)
    if (rules.isSelected(item)) items.push_back(item);
  return items;
}

std::vector<int> images(const CheckTreeRules& rules) {
  std::vector<int> all;
  for (int item = 0; item < rules.count(); ++item) all.push_back(rules.image(item));
  return all;
}

TEST(CheckTreeRules, TheWalkIsPreOrderThroughCollapsedBranches) {
  const CheckTreeRules rules = tree(1);
  std::vector<int> order;
  for (int item = rules.firstItem(); item != CheckTreeRules::kNone; item = rules.nextItem(item))
    order.push_back(item);
  EXPECT_EQ(order, (std::vector<int>{A, a1, a2, a3, B, B1, b1, b2, b3, c}));
}

// Images: 4 none, 5 some, 6 all of the leaves below; an item's own checks never count.
TEST(CheckTreeRules, GroupsShowWhetherNoneSomeOrAllOfTheirLeavesAreChecked) {
  const struct {
    std::vector<int> checked;
    int imageA, imageB, imageB1;
  } cases[] = {
      {{}, 4, 4, 4},
      {{a1, a2, a3, b1, b2, b3}, 6, 6, 6},
      {{a1, a2, a3, b1, b2}, 6, 5, 6},
      {{a1, b1}, 5, 5, 5},
      {{b3}, 4, 5, 4},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.checked));
    const CheckTreeRules rules = tree(1, row.checked);
    EXPECT_EQ(rules.image(A), row.imageA);
    EXPECT_EQ(rules.image(B), row.imageB);
    EXPECT_EQ(rules.image(B1), row.imageB1);
  }
  // Unticking one leaf of a full branch turns the branch and every mixed ancestor to 5.
  CheckTreeRules rules = tree(1, {b1, b2, b3});
  ASSERT_EQ(rules.image(B), 6);
  rules.clickCheckBox(b2);
  EXPECT_EQ(rules.image(b2), 1);
  EXPECT_EQ(rules.image(B1), 5);
  EXPECT_EQ(rules.image(B), 5);
}

TEST(CheckTreeRules, ModeZeroKeepsAtMostOneLeafChecked) {
  const struct {
    std::vector<int> checked;
    std::vector<int> clicks;
    std::vector<int> after;
  } cases[] = {
      {{a1, b1}, {a3}, {a3}},  // the first click clears the others
      {{a2}, {a2}, {}},        // the only checked leaf: none
      {{}, {b2, c}, {c}},      // the remembered leaf is cleared
      {{}, {c, c, c}, {c}},    // a leaf toggles
      {{a1}, {A, B1}, {a1}},   // a group's box changes nothing
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.clicks));
    CheckTreeRules rules = tree(0, row.checked);
    for (int item : row.clicks) rules.clickCheckBox(item);
    EXPECT_EQ(checkedLeaves(rules), row.after);
    // The groups follow their leaves.
    CheckTreeRules expected = tree(0, row.after);
    EXPECT_EQ(images(rules), images(expected));
  }
}

TEST(CheckTreeRules, ModeOneChecksEverySelectedLeafTogether) {
  CheckTreeRules rules = tree(1, {a2});
  for (int leaf : {a1, a3, b2}) {
    rules.pressItem(leaf, true, false);
    rules.releaseItem(leaf);
  }
  ASSERT_EQ(selected(rules), (std::vector<int>{a1, a3, b2}));
  rules.clickCheckBox(a3);
  EXPECT_EQ(checkedLeaves(rules), (std::vector<int>{a1, a2, a3, b2}));
  EXPECT_EQ(rules.image(A), 6);
  rules.clickCheckBox(a1);
  EXPECT_EQ(checkedLeaves(rules), (std::vector<int>{a2}));
  // An unselected leaf changes alone; a group's box changes nothing.
  rules.clickCheckBox(c);
  EXPECT_EQ(checkedLeaves(rules), (std::vector<int>{a2, c}));
  const std::vector<int> before = images(rules);
  rules.clickCheckBox(B);
  rules.clickCheckBox(A);
  EXPECT_EQ(images(rules), before);
}

TEST(CheckTreeRules, ShiftSelectsTheRangeFromTheAnchorThroughCollapsedBranches) {
  CheckTreeRules rules = tree(1);
  rules.setExpanded(A, true);  // B and B1 stay collapsed
  rules.pressItem(a2, false, false);
  rules.releaseItem(a2);
  ASSERT_EQ(rules.caret(), a2);
  rules.pressItem(b3, false, true);
  rules.releaseItem(b3);
  EXPECT_EQ(selected(rules), (std::vector<int>{a2, a3, B, B1, b1, b2, b3}));
  EXPECT_EQ(rules.anchor(), a2);

  // A plain click starts afresh; a Ctrl click keeps the caret as the anchor, and Ctrl+Shift adds
  // the range from it to the selection.
  rules.pressItem(c, false, false);
  rules.releaseItem(c);
  EXPECT_EQ(selected(rules), std::vector<int>{c});
  rules.pressItem(a1, true, false);
  rules.releaseItem(a1);
  EXPECT_EQ(rules.anchor(), c);
  rules.pressItem(B1, true, true);
  rules.releaseItem(B1);
  EXPECT_EQ(selected(rules), (std::vector<int>{a1, B1, b1, b2, b3, c}));
  // Shift alone keeps only the range.
  rules.pressItem(B, false, true);
  EXPECT_EQ(selected(rules), (std::vector<int>{B, B1, b1, b2, b3, c}));
}

TEST(CheckTreeRules, CtrlOnACollapsedGroupTogglesItWithItsDescendants) {
  CheckTreeRules rules = tree(1);
  rules.pressItem(c, false, false);
  rules.releaseItem(c);
  rules.pressItem(B1, true, false);
  rules.releaseItem(B1);
  EXPECT_EQ(selected(rules), (std::vector<int>{B1, b1, b2, c}));
  rules.pressItem(B1, true, false);
  rules.releaseItem(B1);
  EXPECT_EQ(selected(rules), std::vector<int>{c});
}

TEST(CheckTreeRules, ModeTwoTogglesEveryItemAlone) {
  CheckTreeRules rules = tree(2, {a1});
  EXPECT_EQ(rules.image(A), 1);  // no aggregate in mode 2
  rules.clickCheckBox(A);
  EXPECT_EQ(rules.image(A), 3);
  EXPECT_EQ(rules.image(a2), 1);
  rules.clickCheckBox(a1);
  rules.clickCheckBox(b1);
  EXPECT_EQ(rules.image(a1), 1);
  EXPECT_EQ(rules.image(b1), 3);
  EXPECT_EQ(rules.image(B1), 1);
  EXPECT_EQ(rules.image(A), 3);
}

// The space bar is a click on the caret item's box, in every mode.
TEST(CheckTreeRules, TheSpaceBarWorksTheCaretItemsBox) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    CheckTreeRules clicked = tree(mode, {a1, b2});
    CheckTreeRules spaced = tree(mode, {a1, b2});
    for (CheckTreeRules* rules : {&clicked, &spaced}) {
      rules->pressItem(b1, false, false);
      rules->releaseItem(b1);
      rules->pressItem(b2, true, false);
      rules->releaseItem(b2);
    }
    clicked.clickCheckBox(b2);
    spaced.pressSpace();
    EXPECT_EQ(images(spaced), images(clicked));
    EXPECT_NE(images(spaced), images(tree(mode, {a1, b2})));
  }
}

}  // namespace

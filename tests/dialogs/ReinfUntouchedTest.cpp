// A rebar or stirrup group renamed and committed keeps the numbers its fields show rounded: the
// lengths, covers, spacings and offsets of every entry left as shown.

#include <gtest/gtest.h>

#include "ReinfFixture.h"
#include "dialogs/ReinfRowEditor.h"
#include "dialogs/ReinfStirrupEditor.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"

namespace {

using namespace dialogs_test;

using ReinfUntouchedTest = ReinfBridgeTest;

TEST_F(ReinfUntouchedTest, RenamingARowKeepsItsEntriesUnrounded) {
  ReinfFlexRow& row = *addRow("Group 1", spans[0], steel);
  // Feet and inches finer than their fields: 10/3 ft, 2.123456 in = 0.176955 ft.
  row.setStartDistance(10.0 / 3.0);
  // The product of this division has more digits than the field shows, so reading the field back
  // would lose some of them.
  row.setCover(0, 2.123456 / 12.0);
  row.setOffset(0, 1.0 / 7.0);
  row.compute();
  // A full copy taken before the editor loads the row; a reference would follow later changes and
  // compare the row with itself.
  const ReinfFlexRow before = row;
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  editor.nameText = "Renamed";
  ASSERT_TRUE(editor.commitGroup());
  const ReinfFlexRow& stored = editor.group(0);
  EXPECT_EQ(stored.getName(), "Renamed");
  ASSERT_EQ(stored.getNumSegments(), before.getNumSegments());
  for (int i = 0; i < stored.getNumSegments(); ++i) {
    SCOPED_TRACE(i);
    // The comparisons are exact on purpose, with no tolerance: a length of 10/3 ft read back from
    // a field as 3.33 would be close but not equal, and must fail.
    EXPECT_EQ(stored.getLength(i), before.getLength(i));
    EXPECT_EQ(stored.getCover(i), before.getCover(i));
    EXPECT_EQ(stored.getSpacing(i), before.getSpacing(i));
    EXPECT_EQ(stored.getWidth(i), before.getWidth(i));
    EXPECT_EQ(stored.getOffset(i), before.getOffset(i));
  }
  // The rename is queued as one command and has not been run, so the values above are those held
  // by the editor.
  EXPECT_EQ(editor.pendingDescriptions().size(), 1u);
}

}  // namespace

namespace {

using namespace dialogs_test;

TEST_F(ReinfUntouchedTest, RenamingAStirrupGroupKeepsItsLengthsAndSpacingsUnrounded) {
  ReinfShearStirrup& group = *addStirrups("Stirrups 1", spans[0], steel);
  // The values below are set on entry 1, the first segment after the start entry, so it has to
  // exist.
  ASSERT_GE(group.getNumSegments(), 2);
  group.setStartDistance(10.0 / 3.0);
  group.setLength(1, 100.0 / 7.0);
  // A third of a foot is 4 in, a value that looks whole in inches but has no exact form in feet,
  // so a conversion there and back could shift its last digits.
  group.setSpacing(1, 1.0 / 3.0);
  group.compute();
  const ReinfShearStirrup before = group;
  ReinfStirrupEditor editor(model(), sink);
  openEditor(editor, 0);
  editor.nameText = "Renamed";
  ASSERT_TRUE(editor.commitGroup());
  const ReinfShearStirrup& stored = editor.group(0);
  EXPECT_EQ(stored.getName(), "Renamed");
  ASSERT_EQ(stored.getNumSegments(), before.getNumSegments());
  // The loop begins at 0 so that the start distance, kept as the length of the start entry, is
  // compared as well.
  for (int i = 0; i < stored.getNumSegments(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored.getLength(i), before.getLength(i));
    EXPECT_EQ(stored.getSpacing(i), before.getSpacing(i));
  }
}

}  // namespace

/*
 * Checks how a combo box that shows a picture beside its item texts fills and paints itself. The
 * picture strips and items are handed over first, and the list stays empty until the combo is
 * prepared, so the drawing tests call prepare() before drawItem(). Painting goes through a
 * RecordingDeviceContext on a small Canvas, and the tests compare the fills, images, texts and
 * focus rectangles it recorded. Transparency is instead read from the pixels of the image lists'
 * cells.
 */
#include <gtest/gtest.h>

#include "RecordingDeviceContext.h"
#include "ui/BitmapCombo.h"
#include "ui/BitmapResources.h"
#include "ui/SystemColors.h"

namespace {

std::vector<std::string> pathTypeTexts() {
  std::vector<std::string> texts;
  for (int i = 1; i <= 6; ++i) texts.push_back("Path Type " + std::to_string(i));
  return texts;
}

// The combo box as the cable path page sets it up.
struct PathTypeCombo {
  PathTypeCombo() {
    combo.setBitmaps(36, BitmapResources::CablePathTypes, BitmapResources::CablePathTypesSelected,
                     BitmapResources::CablePathTypesDisabled);
    // The second list gives one column number per item; six ones put every picture in the first
    // column.
    combo.setItems(pathTypeTexts(), std::vector<int>(6, 1));
  }
  BitmapCombo combo;
};

}  // namespace

// Setting the items does not fill the list, so the count is 0 at first. With attach(), show() and
// prepare() run in a row it must end at 6; filling again on a later call would give 12 or 18.
TEST(BitmapCombo, PreparesOnceWhetherAttachedOrShown) {
  PathTypeCombo f;
  EXPECT_EQ(f.combo.count(), 0);
  f.combo.attach();
  f.combo.show();
  f.combo.prepare();
  ASSERT_EQ(f.combo.count(), 6);
  EXPECT_EQ(f.combo.currentIndex(), 0);
  EXPECT_EQ(f.combo.itemText(5).toStdString(), "Path Type 6");
  EXPECT_EQ(f.combo.normalPictures().count(), 6);
  EXPECT_EQ(f.combo.selectedPictures().count(), 6);
  EXPECT_EQ(f.combo.disabledPictures().count(), 6);
}

TEST(BitmapCombo, StripsAreTransparentWhereTheyHaveTheirMaskColour) {
  PathTypeCombo f;
  f.combo.prepare();
  for (const ImageList* list :
       {&f.combo.normalPictures(), &f.combo.selectedPictures(), &f.combo.disabledPictures()}) {
    const QImage cell = list->cell(0);
    ASSERT_EQ(cell.width(), 36);
    EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0);
    // The cable itself is opaque somewhere in the cell.
    bool opaque = false;
    // Without this scan a wholly transparent cell would pass, since the corner check only asks for
    // alpha 0.
    for (int y = 0; y < cell.height(); ++y)
      for (int x = 0; x < cell.width(); ++x) opaque = opaque || qAlpha(cell.pixel(x, y)) == 255;
    EXPECT_TRUE(opaque);
  }
}

TEST(BitmapCombo, PlacesPictureInItsColumnAndTextAfterIt) {
  // Columns count from 1 and are as wide as a picture, 36. With the item's left edge at 10, column
  // 2 puts the picture at 10 + 36 = 46 and the text 5 beyond its end, at 46 + 36 + 5 = 87. The
  // text's y of 7 is the item's top, 5, plus 2.
  const struct {
    int column;
    int pictureX;
    int textX;
  } cases[] = {{1, 10, 51}, {2, 46, 87}};
  for (const auto& c : cases) {
    BitmapCombo combo;
    combo.setBitmaps(36, BitmapResources::CablePathTypes, BitmapResources::CablePathTypesSelected,
                     BitmapResources::CablePathTypesDisabled);
    combo.setItems({"Path Type 1", "Path Type 2"}, {c.column, c.column});
    combo.prepare();
    Canvas canvas(200, 40);
    RecordingDeviceContext dc(&canvas.painter);
    // Drawing item 1 instead of 0 shows that picture and text both follow the index.
    combo.drawItem(dc, {1, 0, QRect(10, 5, 180, 20)});
    ASSERT_EQ(dc.images.size(), 1u) << c.column;
    EXPECT_EQ(dc.images[0].at, QPoint(c.pictureX, 5));
    EXPECT_EQ(dc.images[0].image, combo.normalPictures().cell(1));
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].at, QPoint(c.textX, 7));
    EXPECT_EQ(dc.texts[0].text, "Path Type 2");
    EXPECT_EQ(dc.texts[0].bkMode, DeviceContext::Transparent);
  }
}

TEST(BitmapCombo, ColoursAndPicturesFollowTheItemState) {
  PathTypeCombo f;
  f.combo.prepare();
  const struct {
    unsigned state;
    SystemColor text, background;
    const ImageList* pictures;
  } cases[] = {
      {0, SystemColor::WindowText, SystemColor::Window, &f.combo.normalPictures()},
      {BitmapCombo::Selected, SystemColor::HighlightText, SystemColor::Highlight,
       &f.combo.selectedPictures()},
      {BitmapCombo::Disabled, SystemColor::InactiveCaption, SystemColor::InactiveCaptionText,
       &f.combo.disabledPictures()},
      // Disabled wins even when the item is also the selected one.
      {BitmapCombo::Disabled | BitmapCombo::Selected, SystemColor::InactiveCaption,
       SystemColor::InactiveCaptionText, &f.combo.disabledPictures()},
  };
  for (const auto& c : cases) {
    Canvas canvas(200, 40);
    RecordingDeviceContext dc(&canvas.painter);
    f.combo.drawItem(dc, {2, c.state, QRect(0, 0, 200, 20)});
    ASSERT_EQ(dc.fills.size(), 1u);
    EXPECT_EQ(dc.fills[0].color, systemColor(c.background)) << c.state;
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].color, systemColor(c.text)) << c.state;
    ASSERT_EQ(dc.images.size(), 1u);
    EXPECT_EQ(dc.images[0].image, c.pictures->cell(2)) << c.state;
    // None of the four states has the Focus bit, so no focus rectangle is due.
    EXPECT_TRUE(dc.focusRects.empty());
  }
}

TEST(BitmapCombo, EmptyListDrawsOnlyBackgroundAndFocus) {
  BitmapCombo combo;
  combo.prepare();
  Canvas canvas(200, 40);
  RecordingDeviceContext dc(&canvas.painter);
  // Index -1 means there is no item to draw, yet the background and the focus rectangle must still
  // appear.
  combo.drawItem(dc, {-1, BitmapCombo::Focus, QRect(0, 0, 100, 20)});
  EXPECT_EQ(dc.fills.size(), 1u);
  EXPECT_EQ(dc.focusRects.size(), 1u);
  EXPECT_TRUE(dc.images.empty());
  EXPECT_TRUE(dc.texts.empty());
}

TEST(BitmapCombo, MissingPictureResourceLeavesTheListEmptyAndTheTextDrawn) {
  BitmapCombo combo;
  combo.setBitmaps(36, 999, 998, 997);
  combo.setItems({"A"}, {1});
  combo.prepare();
  EXPECT_TRUE(combo.normalPictures().isEmpty());
  Canvas canvas(200, 40);
  RecordingDeviceContext dc(&canvas.painter);
  combo.drawItem(dc, {0, 0, QRect(0, 0, 100, 20)});
  EXPECT_TRUE(dc.images.empty());
  ASSERT_EQ(dc.texts.size(), 1u);
  // The text keeps its place although no picture is drawn: 0 + 36 + 5 = 41 across and 0 + 2 = 2
  // down.
  EXPECT_EQ(dc.texts[0].at, QPoint(41, 2));
}

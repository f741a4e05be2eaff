// The list box with a check box per line: every added line gets a clear box, a click on the box or
// the space bar toggles it, a placeholder line has none.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ui/CheckListBox.h"
#include "ui/Dialog.h"

namespace {

constexpr int kList = 1050;

DialogTemplate checkListTemplate() {
  DialogTemplate dialog;
  dialog.id = 901;
  dialog.caption = "Checks";
  dialog.width = 160;
  dialog.height = 100;
  dialog.controls = {controlAt(kList, ControlKind::checkListBox, "", 5, 5, 150, 90)};
  return dialog;
}

// Press and release of the left button at a point of the list's viewport.
void clickAt(CheckListBox& list, QPoint point) {
  QMouseEvent press(QEvent::MouseButtonPress, point, list.viewport()->mapToGlobal(point), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, list.viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &release);
}

// The centre of the line's check box as the style places it.
QPoint checkBoxCentre(CheckListBox& list, int line) {
  QStyleOptionViewItem option;
  option.initFrom(list.viewport());
  option.rect = list.visualItemRect(list.item(line));
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = list.item(line)->text();
  return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

TEST(CheckListBox, LinesGetAClearBoxThatAClickOrTheSpaceBarToggles) {
  Dialog dialog(checkListTemplate());
  dialog.show();
  auto* list = dynamic_cast<CheckListBox*>(dialog.GetDlgItem(kList));
  ASSERT_NE(list, nullptr);
  for (const char* text : {"Dead Load", "Additional Dead Load", "Temperature Load"})
    dialog.addString(kList, text);
  for (int line = 0; line < 3; ++line) EXPECT_EQ(list->getCheck(line), 0);

  clickAt(*list, checkBoxCentre(*list, 1));
  EXPECT_EQ(list->getCheck(1), 1);
  clickAt(*list, checkBoxCentre(*list, 1));
  EXPECT_EQ(list->getCheck(1), 0);
  // A click on the text selects the line and leaves its box.
  clickAt(*list, list->visualItemRect(list->item(2)).center() + QPoint(30, 0));
  EXPECT_EQ(list->getCheck(2), 0);
  EXPECT_EQ(list->currentRow(), 2);

  list->setFocus();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(list, &space);
  EXPECT_EQ(list->getCheck(2), 1);

  list->setCheck(0, 2);
  EXPECT_EQ(list->getCheck(0), 2);
  list->clickCheck(0);
  EXPECT_EQ(list->getCheck(0), 1);
  EXPECT_EQ(list->getCheck(7), 0);
}

TEST(CheckListBox, APlaceholderLineHasNoBoxAndCannotBeChosen) {
  Dialog dialog(checkListTemplate());
  auto* list = dynamic_cast<CheckListBox*>(dialog.GetDlgItem(kList));
  ASSERT_NE(list, nullptr);
  list->addPlaceholder("No loads defined");
  EXPECT_TRUE(list->isPlaceholder(0));
  list->setCheck(0, 1);
  list->clickCheck(0);
  EXPECT_EQ(list->getCheck(0), 0);
  EXPECT_FALSE(list->item(0)->data(Qt::CheckStateRole).isValid());
  EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsSelectable);
  // A plain list box of the same dialog layer shows no boxes.
  dialog.addString(kList, "Line");
  EXPECT_FALSE(list->isPlaceholder(1));
}

}  // namespace

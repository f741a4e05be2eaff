/*
 * Edits the main window's toolbars through Qt events built by hand and through the sheet's own
 * calls, then reads the result back mostly from the frame. A drop carries the command's id as
 * data, while dragging an item is a press, a move and a release sent to the item itself, so no
 * real pointer is needed. What has to be stored is checked by closing the window and building a
 * new one for the same application object. Widget pointers taken before that are dead afterwards
 * and must be looked up again.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/CustomizeSheet.h"
#include "app/UnitComboMap.h"
#include "units/UnitsCfg.h"

// The "Customize" sheet: its groups and toolbar list, commands dropped on a toolbar or added and
// removed by keyboard, and the layout kept for the next start.

namespace {

// The ids under which the frame is asked for its toolbars and their buttons; they must agree with
// the ids the frame itself uses.
constexpr int kStandard = 59396;
constexpr int kView = 59398;
constexpr int kControl = 59401;
constexpr int kLoad = 59402;
constexpr int kWindow = 59403;

// The id travels as decimal digits under the sheet's own data format. The drop point lies 2 pixels
// inside the right edge at half height, so the command should land after the last button. The
// enter event goes first, as in a real drag. sendEvent() delivers at once, so the data and both
// events can live on the stack.
void dropCommand(QToolBar& bar, int commandId) {
  QMimeData data;
  data.setData(CustomizeSheet::kCommandMime, QByteArray::number(commandId));
  const QPointF at(bar.width() - 2, bar.height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&bar, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&bar, &drop);
}

// A press, a move and a release on a toolbar's button or drop-down as the window system hands
// them over: the move and the release go to the pressed widget wherever the mouse is.
void dragToolbarItem(QWidget& item, const QPoint& to) {
  const QPoint from = item.mapToGlobal(item.rect().center());
  // The local position is worked out anew for each event from the global one, so it may lie far
  // outside the item. As Qt reports it, a move names no button but shows the left one held, and a
  // release names the left button but no longer counts it as held.
  const auto send = [&item](QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                            Qt::MouseButtons held) {
    QMouseEvent event(type, item.mapFromGlobal(QPointF(at)), QPointF(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&item, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Searches the named group only and reads the id from the item's user data, not from its text. The
// answer is null when the group or the command is not there.
QTreeWidgetItem* findCommandItem(QTreeWidget& tree, const QString& group, int id) {
  for (int g = 0; g < tree.topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = tree.topLevelItem(g);
    if (top->text(0) != group) continue;
    for (int i = 0; i < top->childCount(); ++i)
      if (top->child(i)->data(0, Qt::UserRole).toInt() == id) return top->child(i);
  }
  return nullptr;
}

class CustomizeTest : public WindowTest {
 protected:
  // Closes the window as the user would, keeping its layout, and opens a new one.
  void restart() {
    // The order matters: the old window has to close and be destroyed before the new one is made,
    // since the new one starts from the layout that closing kept.
    ASSERT_TRUE(frame->close());
    frame.reset();
    deleteClosedWindows();
    frame = std::make_unique<MainFrm>(*app);
    frame->resize(1000, 700);
    frame->show();
  }
};

TEST_F(CustomizeTest, PagesGroupsAndToolbarList) {
  CustomizeSheet sheet(*frame);
  EXPECT_EQ(sheet.windowTitle(), "Customize");
  ASSERT_EQ(sheet.pages()->count(), 2);
  EXPECT_EQ(sheet.pages()->tabText(0), "Commands");

  QTreeWidget& tree = *sheet.commandTree();
  QStringList groups;
  for (int g = 0; g < tree.topLevelItemCount(); ++g) groups << tree.topLevelItem(g)->text(0);
  EXPECT_EQ(groups, (QStringList{"Standard Buttons", "Units Buttons", "View Buttons", "Bridge Buttons",
                                 "Display Buttons", "Control Buttons", "Load Buttons", "Window Buttons",
                                 "Menu Commands"}));
  QTreeWidgetItem* units = tree.topLevelItem(1);
  std::vector<int> unitIds;
  for (int i = 0; i < units->childCount(); ++i)
    unitIds.push_back(units->child(i)->data(0, Qt::UserRole).toInt());
  EXPECT_EQ(unitIds, (std::vector<int>{32791, 32792, 32793, 32794, 32795, 32796, 32797, 32798, 32799}));
  EXPECT_NE(findCommandItem(tree, "Menu Commands", command_ids::fileImportHXW), nullptr);
  // Names read as the menus show them: the mnemonic markers gone, a literal "&" kept.
  const QTreeWidgetItem* creep = findCommandItem(tree, "Menu Commands", 32997);
  ASSERT_NE(creep, nullptr);
  EXPECT_EQ(creep->text(0), "Creep & Shrinkage Load...");

  // Load and Window start hidden; the list shows all eight and brings them back.
  QListWidget& list = *sheet.toolbarList();
  ASSERT_EQ(list.count(), 8);
  // isHidden() tells whether the toolbar itself was hidden, whatever the state of the windows
  // around it.
  EXPECT_TRUE(frame->toolbar(kLoad)->isHidden());
  EXPECT_TRUE(frame->toolbar(kWindow)->isHidden());
  EXPECT_EQ(list.item(6)->text(), "Load");
  EXPECT_EQ(list.item(6)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
  // Setting the check state in code sends the list's change signal just as a click does, so the
  // toolbar appears at once, with no button to confirm it.
  list.item(6)->setCheckState(Qt::Checked);
  list.item(7)->setCheckState(Qt::Checked);
  EXPECT_FALSE(frame->toolbar(kLoad)->isHidden());
  EXPECT_FALSE(frame->toolbar(kWindow)->isHidden());
  list.item(0)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(frame->toolbar(kStandard)->isHidden());
}

TEST_F(CustomizeTest, ADroppedUnitCommandBecomesAFilledDropDownThatOutlivesARestart) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  dropCommand(*frame->toolbar(kView), 32793);
  ASSERT_EQ(frame->toolbarButtons(kView).back(), 32793);
  QComboBox* combo = frame->findToolbarCombo(114, 32793);
  ASSERT_NE(combo, nullptr);
  const std::vector<const UnitOfMeasure*> choices = UnitsCfg::getQuantityUnits(UnitQuantity::majorLength);
  EXPECT_EQ(combo->count(), static_cast<int>(choices.size()));
  // Finds the place of the user's unit by its address among the choices. The drop-down must list
  // the units in the same order for its current index to equal this place.
  const auto users =
      std::find(choices.begin(), choices.end(), manager().getUnitsCfg()->getUnit(UnitQuantity::majorLength));
  EXPECT_EQ(combo->currentIndex(), static_cast<int>(users - choices.begin()));

  // Something other than a command is not taken.
  const std::vector<int> before = frame->toolbarButtons(kView);
  // The text reads like a command's id but does not come in the sheet's own format, so the drop
  // must leave the buttons as they are.
  QMimeData other;
  other.setText("32794");
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame->toolbar(kView), &drop);
  EXPECT_EQ(frame->toolbarButtons(kView), before);

  // Load starts hidden, so finding it shown after the restart proves that its state was stored;
  // Window is left untouched and must still be hidden.
  frame->toolbar(kLoad)->setVisible(true);
  restart();
  ASSERT_EQ(frame->toolbarButtons(kView), before);
  // The earlier pointer went with the old window, so the drop-down is looked up again; it must
  // come back filled and not only present.
  combo = frame->findToolbarCombo(114, 32793);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), static_cast<int>(choices.size()));
  EXPECT_FALSE(frame->toolbar(kLoad)->isHidden());
  EXPECT_TRUE(frame->toolbar(kWindow)->isHidden());
}

TEST_F(CustomizeTest, AddAndRemoveByKeyboard) {
  CustomizeSheet sheet(*frame);
  QTreeWidget& tree = *sheet.commandTree();
  sheet.toolbarChoice()->setCurrentIndex(5);  // Control
  ASSERT_EQ(sheet.toolbarChoice()->currentData().toInt(), kControl);

  // The specification drop-down taken off and put back.
  tree.setCurrentItem(findCommandItem(tree, "Control Buttons", 32971));
  // Removing takes the tree's current command off the toolbar chosen in the list. A second call
  // finds nothing there and answers false.
  EXPECT_TRUE(sheet.removeCurrent());
  EXPECT_EQ(frame->toolbarButtons(kControl), std::vector<int>{32949});
  EXPECT_EQ(frame->findToolbarCombo(266, 32971), nullptr);
  EXPECT_FALSE(sheet.removeCurrent());
  EXPECT_TRUE(sheet.addCurrent());
  // Adding it back must place the frame's one specification drop-down and not a new one.
  EXPECT_EQ(frame->findToolbarCombo(266, 32971), frame->specificationCombo());
  // There is only one.
  sheet.toolbarChoice()->setCurrentIndex(0);
  // The drop-down already stands on Control, so Standard may not have it as well.
  EXPECT_FALSE(sheet.addCurrent());

  // An ordinary button.
  tree.setCurrentItem(findCommandItem(tree, "Menu Commands", command_ids::fileImportHXW));
  EXPECT_TRUE(sheet.addCurrent());
  EXPECT_EQ(frame->toolbarButtons(kStandard).back(), command_ids::fileImportHXW);
  EXPECT_TRUE(sheet.removeCurrent());
  EXPECT_NE(frame->toolbarButtons(kStandard).back(), command_ids::fileImportHXW);

  // A group is not a command.
  tree.setCurrentItem(tree.topLevelItem(0));
  EXPECT_FALSE(sheet.addCurrent());
}

TEST_F(CustomizeTest, AnItemDraggedOffItsToolbarWhileTheSheetIsOpenIsTakenOff) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  // Kept to show that clicks run nothing: had the New button worked, the document would be another
  // one.
  BridgeDoc* const document = doc();
  // The sheet is opened through its command, so the frame holds it and knows that the toolbars are
  // being edited.
  ASSERT_TRUE(frame->OnCommand(32904));
  ASSERT_NE(frame->customizeSheet(), nullptr);
  EXPECT_TRUE(frame->customizeSheet()->isVisible());
  const auto has = [this](int toolbarId, int commandId) {
    const std::vector<int> buttons = frame->toolbarButtons(toolbarId);
    return std::find(buttons.begin(), buttons.end(), commandId) != buttons.end();
  };

  // While the toolbars are edited a click runs nothing, and a drag along the toolbar keeps the
  // button where it is.
  QWidget* newButton = frame->toolbar(kStandard)->widgetForAction(frame->action(command_ids::fileNew));
  ASSERT_NE(newButton, nullptr);
  const QPoint onIt = newButton->mapToGlobal(newButton->rect().center());
  // The release comes where the press was, which is a plain click; the next call moves 8 pixels
  // along the same toolbar. Neither may run the command or shift the button.
  dragToolbarItem(*newButton, onIt);
  dragToolbarItem(*newButton, onIt + QPoint(8, 0));
  EXPECT_EQ(doc(), document);
  EXPECT_EQ(frame->toolbarButtons(kStandard).front(), command_ids::fileNew);

  // Off every toolbar: taken off.
  const QPoint middle = frame->mdiArea()->mapToGlobal(frame->mdiArea()->rect().center());
  // The middle of the document area lies on no toolbar, so letting go there removes the button.
  dragToolbarItem(*newButton, middle);
  EXPECT_FALSE(has(kStandard, command_ids::fileNew));

  // The specification drop-down too; looking it up then answers null.
  QComboBox* specification = frame->findToolbarCombo(266, 32971);
  ASSERT_NE(specification, nullptr);
  dragToolbarItem(*specification, middle);
  EXPECT_EQ(frame->findToolbarCombo(266, 32971), nullptr);
  EXPECT_EQ(frame->toolbarButtons(kControl), std::vector<int>{32949});

  // Onto another toolbar: it moves there.
  QWidget* zoomOut = frame->toolbar(kView)->widgetForAction(frame->action(32782));
  ASSERT_NE(zoomOut, nullptr);
  QToolBar& control = *frame->toolbar(kControl);
  // The specification drop-down is already gone from Control, so the button that moves there comes
  // second, after 32949.
  dragToolbarItem(*zoomOut, control.mapToGlobal(control.rect().center()));
  EXPECT_EQ(frame->toolbarButtons(kControl), (std::vector<int>{32949, 32782}));
  EXPECT_FALSE(has(kView, 32782));

  // The removals and the move must all be stored, while the sheet itself must not open again with
  // the new window.
  restart();
  EXPECT_FALSE(has(kStandard, command_ids::fileNew));
  EXPECT_EQ(frame->toolbarButtons(kControl), (std::vector<int>{32949, 32782}));
  EXPECT_EQ(frame->findToolbarCombo(266, 32971), nullptr);
  EXPECT_EQ(frame->customizeSheet(), nullptr);
}

TEST_F(CustomizeTest, ScreenshotOfTheSheet) {
  CustomizeSheet sheet(*frame);
  // Opens the units group so that the picture shows commands and not only group names.
  sheet.commandTree()->topLevelItem(1)->setExpanded(true);
  sheet.show();
  // The pictures are compared with nothing; the test fails only if a picture is empty or cannot be
  // saved.
  const QPixmap picture = sheet.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "customize_sheet.png").string())));
  sheet.pages()->setCurrentIndex(1);
  EXPECT_TRUE(
      sheet.grab().save(QString::fromStdString((screenshotDir() / "customize_toolbars.png").string())));
}

}  // namespace

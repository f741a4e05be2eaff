// A value the model's rules refuse, typed into the general information dialog by keys and
// confirmed by a click: the dialog refuses it in the rule's words, which the check of a document
// holding the value uses too, and writes nothing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "dialogs/DlgGeneralInfo.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/GeneralData.h"
#include "ui/PageView.h"

namespace {

using namespace dialogs_test;

class FieldRuleDialogTest : public DialogsTest {
 protected:
  GeneralData& data() { return *manager().getBridgeModel()->getModelInput()->getGeneralData(); }
};

TEST_F(FieldRuleDialogTest, TheGeneralDataPageRefusesADuctPastItsBoundInTheRulesWords) {
  openExample();
  const double diameter = data().getDuctDiameter();
  // Eleven feet, past the ten feet any duct is within.
  const std::string words = field_rules::ductDiameter(11.0);
  ASSERT_EQ(words, "Duct diameter must be at most 120.00 in");
  scriptModal(DlgGeneralInfo::kTemplateId, [&](Dialog& window) {
    window.show();
    auto& dialog = static_cast<DlgGeneralInfo&>(window);
    QTabBar* tabs = dialog.sheetView().tabs()->tabBar();
    // The Bridge Data tab, by a click on it.
    const QPoint tab = tabs->tabRect(1).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(tab), QPointF(tabs->mapToGlobal(tab)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(tab), QPointF(tabs->mapToGlobal(tab)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &release);
    ASSERT_EQ(dialog.sheetView().tabs()->currentIndex(), 1);
    QWidget& page = dialog.sheetView().pageView(1);
    // A field of a value and its unit: the list of units below its line.
    auto* field = page.findChild<QComboBox*>(QString::number(DlpGeneralData::IDC_DUCT_DIAMETER));
    ASSERT_NE(field, nullptr);
    QLineEdit* duct = field->lineEdit();
    ASSERT_NE(duct, nullptr);
    duct->setFocus();
    input_events::typeKey(*duct, Qt::Key_A, "a", Qt::ControlModifier);
    for (const auto& [key, text] : std::vector<std::pair<int, QString>>{
             {Qt::Key_1, "1"}, {Qt::Key_1, "1"}, {Qt::Key_Space, " "}, {Qt::Key_F, "f"}, {Qt::Key_T, "t"}})
      input_events::typeKey(*duct, key, text);
    EXPECT_EQ(duct->text().toStdString(), "11 ft");
    input_events::clickOn(*window.GetDlgItem(IDOK));
    EXPECT_EQ(box.texts, std::vector<std::string>{words});
    box.texts.clear();
    input_events::clickOn(*window.GetDlgItem(IDCANCEL));
  });
  DlgGeneralInfo dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(data().getDuctDiameter(), diameter);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

}  // namespace

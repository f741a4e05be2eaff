// Return and Esc in a field of a property sheet's page are the dialog's OK and Cancel, as in every
// other dialog: the page, a dialog of its own underneath, neither swallows Return nor blanks
// itself on Esc. Driven by key presses on the real fields of the dialogs opened by the menus.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgGeneralInfo.h"
#include "dialogs/DlgGraphDetails.h"
#include "dialogs/RegisterDialogs.h"
#include "ui/PropertySheet.h"

namespace {

using namespace dialogs_test;

PropertyPage* pageOf(QWidget* widget) {
  for (QWidget* at = widget; at != nullptr; at = at->parentWidget())
    if (auto* page = dynamic_cast<PropertyPage*>(at)) return page;
  return nullptr;
}

// A field of the page shown: an edit field where the page has one, else a check box.
QWidget* fieldOfShownPage(QWidget& window) {
  QWidget* box = nullptr;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || pageOf(widget) == nullptr) continue;
    if (qobject_cast<QLineEdit*>(widget) != nullptr) return widget;
    if (box == nullptr && qobject_cast<QAbstractButton*>(widget) != nullptr &&
        qobject_cast<QPushButton*>(widget) == nullptr)
      box = widget;
  }
  return box;
}

class SheetKeysTest : public DialogsTest {};

TEST_F(SheetKeysTest, ReturnIsOkAndEscIsCancelFromAFieldOfEverySheetPage) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  ScopedDialogRegistry installed(registry);
  const struct {
    const char* what;
    int command;
    int templateId;
  } dialogs[] = {
      {"general information", DlgGeneralInfo::kCommandId, DlgGeneralInfo::kTemplateId},
      {"bents", DlgBent::kCommandId, DlgBent::kTemplateId},
      {"graph details", DlgGraphDetails::kCommandId, DlgGraphDetails::kTemplateId},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.what);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      SCOPED_TRACE(key);
      bool pageStayed = false;
      bool ended = false;
      scriptModal(d.templateId, [&](Dialog& window) {
        window.show();
        QWidget* field = fieldOfShownPage(window);
        ASSERT_NE(field, nullptr);
        PropertyPage* page = pageOf(field);
        field->setFocus();
        input_events::typeKey(*field, key);
        // The key ended the dialog; the page it was pressed in is still there for the next time.
        ended = !window.isVisible();
        pageStayed = !page->isHidden();
        if (!ended) window.clickButton(IDCANCEL);
      });
      const int answer = registry.open(d.command, 0, -1);
      EXPECT_TRUE(ended);
      EXPECT_TRUE(pageStayed);
      EXPECT_EQ(answer, key == Qt::Key_Escape ? DialogRegistry::kCancel : DialogRegistry::kOk);
      EXPECT_FALSE(document->IsModified());
      clearModalScripts();
    }
  }
}

}  // namespace

// The library's openers in the shell's registry: each command opens its dialog on the open
// document, and without a document answers Cancel.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgLoadControl.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadImpact.h"
#include "dialogs/DlgLoadTemperature.h"
#include "dialogs/DlgSpecification.h"
#include "dialogs/RegisterDialogs.h"

namespace {

using namespace dialogs_test;

TEST_F(DialogsTest, EachCommandOpensItsDialogOnTheOpenDocument) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  const struct {
    int command;
    int templateId;
  } commands[] = {{32957, DlgLoadControl::kTemplateId},
                  {32971, DlgSpecification::kTemplateId},
                  {32981, DlgLoadImpact::kTemplateId},
                  {32996, DlgLoadTemperature::kTemplateId},
                  {32997, DlgLoadCreep::kTemplateId}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    bool opened = false;
    scriptModal(c.templateId, [&opened](Dialog& dialog) {
      opened = true;
      dialog.clickButton(IDOK);
    });
    EXPECT_EQ(registry.open(c.command), DialogRegistry::kOk);
    EXPECT_TRUE(opened);
  }
  // The load control OK always notifies; the others found nothing changed.
  EXPECT_TRUE(document->IsModified());

  services.answers = {MessageBoxService::answerNo};  // not saved
  ASSERT_TRUE(app->closeActiveDocument());
  document = nullptr;
  for (const auto& c : commands) EXPECT_EQ(registry.open(c.command), DialogRegistry::kCancel);
}

}  // namespace

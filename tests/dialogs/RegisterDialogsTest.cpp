// The library's openers in the shell's registry: each command opens its dialog on the open
// document, and without a document answers Cancel.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "app/DocumentView.h"
#include "dialogs/DlgControl.h"
#include "dialogs/DlgLoadControl.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadFactor.h"
#include "dialogs/DlgLoadImpact.h"
#include "dialogs/DlgLoadNumLane.h"
#include "dialogs/DlgLoadTemperature.h"
#include "dialogs/DlgReportDetails.h"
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
  } commands[] = {{32957, DlgLoadControl::kTemplateId}, {32971, DlgSpecification::kTemplateId},
                  {32981, DlgLoadImpact::kTemplateId},  {32996, DlgLoadTemperature::kTemplateId},
                  {32997, DlgLoadCreep::kTemplateId},   {32958, DlgLoadFactor::kTemplateId},
                  {32980, DlgControl::kTemplateId},     {32992, DlgLoadNumLane::kTemplateId}};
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
  // None of them found anything changed.
  EXPECT_FALSE(document->IsModified());

  ASSERT_TRUE(app->closeActiveDocument());
  document = nullptr;
  for (const auto& c : commands) EXPECT_EQ(registry.open(c.command), DialogRegistry::kCancel);
}

}  // namespace

namespace {

// Counts the updates of one kind of view.
class CountingView : public DocumentView {
 public:
  explicit CountingView(int id) : id_(id) {}
  int getViewCommandId() const override { return id_; }
  void OnUpdate(std::int32_t) override { ++updates; }
  void invalidateView() override { ++updates; }
  int updates = 0;

 private:
  int id_;
};

// The real dialog behind the document's command: the report view is made again once after OK,
// not at all after Cancel.
TEST_F(DialogsTest, ReportDetailsRefreshesTheReportViewOnlyAfterOk) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  ScopedDialogRegistry installed(registry);
  CountingView report(DlgReportDetails::kReportViewId);
  document->AddView(report);
  scriptModal(DlgReportDetails::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDCANCEL); });
  document->OnReportDetails();
  EXPECT_EQ(report.updates, 0);
  scriptModal(DlgReportDetails::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  document->OnReportDetails();
  EXPECT_EQ(report.updates, 1);
  EXPECT_FALSE(document->IsModified());
  document->RemoveView(report);
}

}  // namespace

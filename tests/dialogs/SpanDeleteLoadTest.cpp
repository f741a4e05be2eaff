// A new two-span bridge with the added dead load "Barriers" on its spans; in the Spans dialog,
// driven by clicks, Span 2 is detached and deleted. A load standing on Span 2 alone refuses the
// delete, naming the load; a load on both spans loses Span 2 from its list in the same step, one
// Undo brings both back, and the document saves (it once failed naming a memory address).

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "SpanParts.h"
#include "InputEvents.h"
#include "app/DialogRegistry.h"
#include "core/CommandHistory.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/SpansEditor.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "sheets/SpanValues.h"
#include "support/TempFiles.h"

namespace {

using namespace dialogs_test;

// Pages that show nothing and read back what they were shown.
class PlainPages : public SpanPages {
 public:
  void show(const SpanValues& values) override { shown_ = values; }
  std::string read(SpanValues& values) const override {
    values = shown_;
    return {};
  }
  void enable(bool) override {}
  bool validateActivePage() override { return true; }
  std::vector<std::string> state() const override { return {}; }

 private:
  SpanValues shown_;
};

class SpanDeleteLoadTest : public DialogsTest {
 protected:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  // Two spans made as the Spans dialog makes them, then "Barriers" 0.8 kip/ft over the spans given
  // (by position), and the document saved.
  void makeBridge(const std::vector<int>& loaded) {
    addDeckAndConcrete(input());
    PlainPages pages;
    DocumentCommandSink sink(*document);
    SpansEditor editor(input(), pages, sink);
    ASSERT_TRUE(editor.newSpan());
    ASSERT_TRUE(editor.newSpan());
    ASSERT_TRUE(editor.ok());
    ASSERT_EQ(input().getNumSpans(), 2);
    BasicLoad barriers;
    barriers.setName("Barriers");
    barriers.setLoadType(BasicLoad::DISTRIBUTED);
    barriers.setLoadDirection(BasicLoad::Y);
    barriers.setLoadSystem(BasicLoad::GLOBAL);
    barriers.setMagnitude(BasicLoad::BEGIN, -800.0);
    barriers.setMagnitude(BasicLoad::END, -800.0);
    barriers.setDistance(BasicLoad::END, 1.0);
    barriers.setDistIsRatio(true);
    std::vector<BridgeObject*> members;
    for (int i : loaded) members.push_back(input().getSpan(i));
    loads().getAddedDeadLoad()->insertPlacedBasicLoad(members, barriers, -1);
    ASSERT_TRUE(document->DoSave(file_.path()));
    saved_ = test_support::readText(file_.path());
  }
  std::vector<BridgeObject*> barrierMembers() { return loads().getAddedDeadLoad()->getBridgeObjects(0); }
  // Span 2 chosen, Detach, Delete and OK, each by a click on the dialog's own controls.
  void detachDeleteOk() {
    DialogRegistry registry;
    registerDialogs(registry, *app);
    ScopedDialogRegistry installedRegistry(registry);
    scriptModal(DlgSpan::kTemplateId, [&](Dialog& window) {
      window.show();
      auto& list = *static_cast<QListWidget*>(window.GetDlgItem(DlgSpan::IDC_LIST));
      input_events::clickRow(list, 1);
      ASSERT_EQ(window.controlText(DlgSpan::IDC_LABEL), "Span 2");
      input_events::clickOn(*window.GetDlgItem(DlgSpan::IDC_ATTACH));
      ASSERT_EQ(window.controlText(DlgSpan::IDC_LABEL), "Span 2");
      input_events::clickOn(*window.GetDlgItem(DlgSpan::IDC_DELETE));
      input_events::clickOn(*window.GetDlgItem(IDOK));
    });
    ASSERT_EQ(registry.open(DlgSpan::kCommandId, 0, -1), DialogRegistry::kOk);
  }
  std::string saveAgain() {
    test_support::TempFile again("span-delete-again.orv");
    EXPECT_TRUE(document->DoSave(again.path())) << (services.messages.empty() ? "" : services.messages.back());
    return test_support::readText(again.path());
  }
  CommandHistory& history() { return *manager().getCommandHistory(); }

  test_support::TempFile file_{"span-delete.orv"};
  std::string saved_;
};

TEST_F(SpanDeleteLoadTest, ALoadOnTheSpanAloneRefusesItsDeleteNamingTheLoad) {
  makeBridge({1});
  Span* second = input().getSpan(1);
  detachDeleteOk();
  EXPECT_EQ(box.texts, std::vector<std::string>{spanCarriesLoadMessage(
                           "load 1 \"Barriers\" of the load set \"Added Dead Load\"")});
  EXPECT_EQ(box.texts.front(),
            "This span is the only member of load 1 \"Barriers\" of the load set \"Added Dead Load\".  Put that load "
            "on another span or column, or delete it, in its load dialog before deleting the span.");
  ASSERT_EQ(input().getNumSpans(), 2);
  EXPECT_EQ(barrierMembers(), std::vector<BridgeObject*>{second});
  // The detach went through, alone, as one step; undone, the document is the one saved.
  EXPECT_EQ(history().undoDescription(), "Detach Span");
  document->undoCommands(1);
  EXPECT_EQ(saveAgain(), saved_);
}

TEST_F(SpanDeleteLoadTest, ALoadOnBothSpansLosesTheDeletedOneAndOneUndoBringsItBack) {
  makeBridge({0, 1});
  Span* first = input().getSpan(0);
  Span* second = input().getSpan(1);
  const int stepsBefore = history().getCount();
  detachDeleteOk();
  EXPECT_TRUE(box.texts.empty());
  ASSERT_EQ(input().getNumSpans(), 1);
  EXPECT_EQ(barrierMembers(), std::vector<BridgeObject*>{first});
  // Detach and delete are one step, named by the delete; the document saves.
  EXPECT_EQ(history().getCount(), stepsBefore + 1);
  EXPECT_EQ(history().undoDescription(), "Delete Span 2");
  const std::string withoutSpan = saveAgain();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(withoutSpan.find("Span 2"), std::string::npos);
  // One Ctrl+Z: the very span, attached again, and back in the load's list where it was.
  document->undoCommands(1);
  ASSERT_EQ(input().getNumSpans(), 2);
  EXPECT_EQ(input().getSpan(1), second);
  EXPECT_EQ(barrierMembers(), (std::vector<BridgeObject*>{first, second}));
  EXPECT_EQ(saveAgain(), saved_);
  // And the redo takes both out again.
  document->redoCommands(1);
  EXPECT_EQ(barrierMembers(), std::vector<BridgeObject*>{first});
  EXPECT_NE(saveAgain(), saved_);
}

}  // namespace

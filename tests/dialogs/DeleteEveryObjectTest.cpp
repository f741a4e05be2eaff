// Every delete the model dialogs offer, tried on every object of its kind, in the main window by
// clicks on the dialogs' own buttons: on a copy of the example, and on the example with a user
// lane layout naming its spans, bents and supports. Whatever the deletes leave, the document
// saves; the saved file analyses to the report the edited bridge gives in memory; every delete
// that did not go through said in its box what keeps the object, in the words of the dialog that
// edits that; and one Ctrl+Z brings back the document as it was saved, byte for byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "app/CommandTable.h"
#include "core/AppManager.h"
#include "core/CommandHistory.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/DlgLoadAddedDL.h"
#include "dialogs/DlgLoadDead.h"
#include "dialogs/DlgLoadLane.h"
#include "dialogs/DlgLoadNumLane.h"
#include "dialogs/DlgLoadTruck.h"
#include "dialogs/DlgLoadUser.h"
#include "dialogs/DlgLoadVehicle.h"
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"
#include "dialogs/DlgShape.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/DlgSupport.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Span.h"
#include "root/BatchRun.h"
#include "root/ErrorMessage.h"
#include "sheets/DlpLoadNumLane.h"
#include "sheets/DlsLoadNumLane.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "support/TempFiles.h"
#include "ui/PageView.h"
#include "ui/WindowMessageBox.h"

namespace delete_every_object_test {

// One kind of object and the dialog that deletes it. Every list dialog keeps its list at 1050,
// its Delete at 1074 and its Attach/Detach at 1155.
struct Kind {
  const char* what;
  int command;
  int templateId;
  // The first line that shows an object (the Supports list starts with the generated supports).
  int firstLine = 0;
  bool attaches = false;
  // The list and its Delete where they are not the usual ones (the placed loads' at 1051 and 1075).
  int listId = 1050;
  int deleteId = 1074;
  // The button that shows the user's own objects beside the library's, clicked first; 0 for none.
  int showUser = 0;
  // The loads' OK changes the document at once, outside the history of edits.
  bool undoable = true;
  // How many objects of the kind the document holds, where the test counts them: after the deletes,
  // as many as were refused and as the dialog keeps by offering no Delete.
  int (*count)(const LoadManager&) = nullptr;
  int keeps = 0;
  // The tab of the dialog's sheet that holds the list, clicked first; -1 for a dialog without one.
  int page = -1;
};

constexpr int kAttachId = 1155;
constexpr int kUserLibraryId = 1264;
constexpr int kPlacedListId = 1051;
constexpr int kPlacedDeleteId = 1075;

const Kind kSpans{"spans", DlgSpan::kCommandId, DlgSpan::kTemplateId, 0, true};
const Kind kBents{"bents", DlgBent::kCommandId, DlgBent::kTemplateId, 0, true};
const Kind kSupports{"supports", DlgSupport::kCommandId, DlgSupport::kTemplateId, 1, true};
const Kind kAllKinds[] = {
    kSpans,
    kBents,
    kSupports,
    {"cross sections", DlgShape::kCommandId, DlgShape::kTemplateId},
    {"materials", DlgMaterial::kCommandId, DlgMaterial::kTemplateId},
    {"stiffness coefficients", DlgStiffness::kCommandId, DlgStiffness::kTemplateId},
    {"column types", DlgColumnType::kCommandId, DlgColumnType::kTemplateId},
    {"prestress cables", DlgPrestressCable::kCommandId, DlgPrestressCable::kTemplateId},
    {"flexural reinforcement", DlgReinfRow::kCommandId, DlgReinfRow::kTemplateId},
    {"shear reinforcement", DlgReinfStirrup::kCommandId, DlgReinfStirrup::kTemplateId},
};
int placedLoadsOf(const BasicLoadSet& set) {
  return set.getNumPlacedBasicLoads();
}
int userVehicles(const LoadManager& loads) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  return static_cast<int>(vehicles.size()) - loads.getNumSpecVehicles();
}
int userPlacedLoads(const LoadManager& loads) {
  int placed = 0;
  for (const UserLoadSet* set : loads.getUserLoadSets()) placed += placedLoadsOf(*set);
  return placed;
}
int laneLayoutRows(const LoadManager& loads, const char* list) {
  std::vector<LaneDistrib> distributions;
  loads.getLaneLayout()->getDistributions(list, distributions);
  int rows = 0;
  for (const LaneDistrib& distribution : distributions) rows += static_cast<int>(distribution.entries.size());
  return rows;
}
int laneLayoutSets(const LoadManager& loads, const char* list) {
  std::vector<LaneDistrib> distributions;
  loads.getLaneLayout()->getDistributions(list, distributions);
  return static_cast<int>(distributions.size());
}

// The load dialogs, on the example with user trucks, lanes, a vehicle and a load set added.
const Kind kLoadKinds[] = {
    {.what = "user trucks",
     .command = DlgLoadTruck::kCommandId,
     .templateId = DlgLoadTruck::kTemplateId,
     .showUser = kUserLibraryId,
     .undoable = false,
     .count = [](const LoadManager& loads) { return static_cast<int>(loads.getUserTrucks().size()); }},
    {.what = "user lanes",
     .command = DlgLoadLane::kCommandId,
     .templateId = DlgLoadLane::kTemplateId,
     .showUser = kUserLibraryId,
     .undoable = false,
     .count = [](const LoadManager& loads) { return static_cast<int>(loads.getUserLanes().size()); }},
    {.what = "live load vehicles",
     .command = DlgLoadVehicle::kCommandId,
     .templateId = DlgLoadVehicle::kTemplateId,
     .showUser = kUserLibraryId,
     .undoable = false,
     .count = userVehicles},
    {.what = "user load sets",
     .command = DlgLoadUser::kCommandId,
     .templateId = DlgLoadUser::kTemplateId,
     .undoable = false,
     .count = [](const LoadManager& loads) { return static_cast<int>(loads.getUserLoadSets().size()); }},
    {.what = "user placed loads",
     .command = DlgLoadUser::kCommandId,
     .templateId = DlgLoadUser::kTemplateId,
     .listId = kPlacedListId,
     .deleteId = kPlacedDeleteId,
     .undoable = false,
     .count = userPlacedLoads,
     // A user load set keeps its last load: that goes with the set.
     .keeps = 1},
    {.what = "dead loads",
     .command = DlgLoadDead::kCommandId,
     .templateId = DlgLoadDead::kTemplateId,
     .listId = kPlacedListId,
     .deleteId = kPlacedDeleteId,
     .undoable = false,
     .count = [](const LoadManager& loads) { return placedLoadsOf(*loads.getDeadLoadSet()); }},
    {.what = "added dead loads",
     .command = DlgLoadAddedDL::kCommandId,
     .templateId = DlgLoadAddedDL::kTemplateId,
     .listId = kPlacedListId,
     .deleteId = kPlacedDeleteId,
     .undoable = false,
     .count = [](const LoadManager& loads) { return placedLoadsOf(*loads.getAddedDeadLoad()); }},
};
// Number of LL Lanes, on the example with a user lane layout: the rows of each page (the first
// row, the bridge begin, stays: every layout starts there), and the sets.
const Kind kLaneLayoutKinds[] = {
    {.what = "superstructure lane layout rows",
     .command = DlgLoadNumLane::kCommandId,
     .templateId = DlgLoadNumLane::kTemplateId,
     .firstLine = 1,
     .listId = DlpLoadNumLane::IDC_LAYOUT,
     .deleteId = DlpLoadNumLane::IDC_DELETE_ENTRY,
     .undoable = false,
     .count = [](const LoadManager& loads) { return laneLayoutRows(loads, "super"); },
     .keeps = 1,
     .page = DlsLoadNumLane::kSuper},
    {.what = "substructure lane layout rows",
     .command = DlgLoadNumLane::kCommandId,
     .templateId = DlgLoadNumLane::kTemplateId,
     .firstLine = 1,
     .listId = DlpLoadNumLane::IDC_LAYOUT,
     .deleteId = DlpLoadNumLane::IDC_DELETE_ENTRY,
     .undoable = false,
     .count = [](const LoadManager& loads) { return laneLayoutRows(loads, "sub"); },
     .keeps = 1,
     .page = DlsLoadNumLane::kSub},
    {.what = "superstructure lane layout sets",
     .command = DlgLoadNumLane::kCommandId,
     .templateId = DlgLoadNumLane::kTemplateId,
     .listId = DlpLoadNumLane::IDC_DISTRIBUTIONS,
     .deleteId = DlpLoadNumLane::IDC_DELETE_SET,
     .undoable = false,
     .count = [](const LoadManager& loads) { return laneLayoutSets(loads, "super"); },
     .page = DlsLoadNumLane::kSuper},
    {.what = "substructure lane layout sets",
     .command = DlgLoadNumLane::kCommandId,
     .templateId = DlgLoadNumLane::kTemplateId,
     .listId = DlpLoadNumLane::IDC_DISTRIBUTIONS,
     .deleteId = DlpLoadNumLane::IDC_DELETE_SET,
     .undoable = false,
     .count = [](const LoadManager& loads) { return laneLayoutSets(loads, "sub"); },
     .page = DlsLoadNumLane::kSub},
};

// The words by which a refusal names what keeps the object.
bool namesTheReferrer(const std::string& text) {
  for (const char* words : {" is used by ", "is the only member of", "are the only members of",
                            "used as a reference point", "used in a live load vehicle"})
    if (text.find(words) != std::string::npos) return true;
  return false;
}

// A report without its date and time line.
std::string undated(const std::string& report) {
  static const std::regex stamp(R"(\d\d/\d\d/\d\d +\d\d:\d\d:\d\d)");
  return std::regex_replace(report, stamp, "<date>");
}

class DeleteEveryObjectTest : public main_window_test::ExampleCopyTest {
 protected:
  DeleteEveryObjectTest() : ExampleCopyTest("delete-every-object") {}

  CommandHistory& history() { return *manager().getCommandHistory(); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // What is added to the copy of the example. With lanes, the rows of a user lane layout name every
  // span, bent and support; with user loads, two user trucks and two lanes, one of each used by a
  // user vehicle, and a user load set holding the dead and added dead loads' placed loads are
  // added; bare (and with lanes), the cables and reinforcement, which would keep the spans on their
  // own, are gone, and with user loads the dead and added dead loads' placed loads too. A later copy of the
  // same test holds what an earlier one added.
  struct Bridge {
    bool lanes = false;
    bool userLoads = false;
    bool bare = false;
  };

  // The copy of the example opened, with what the bridge adds; the document as saved.
  void openBridge(const Bridge& bridge) {
    ASSERT_NE(frame->openFromWindow(copy_), nullptr);
    if (bridge.userLoads) addUserLoads();
    BridgeModelInput& model = input();
    if (bridge.bare || bridge.lanes) {
      while (model.getNumPrestressCables() > 0) model.removePrestressCable(0);
      while (model.getNumReinforcementFlexure() > 0) model.removeReinforcementFlexure(0);
      while (model.getNumReinforcementShear() > 0) model.removeReinforcementShear(0);
      manager().getBridgeModel()->assignCablesToFrames();
    }
    if (bridge.bare && bridge.userLoads) {
      // The user load set's loads, copied from these, are the only ones on the members.
      LoadManager& loads = *manager().getLoadManager();
      DeadLoadSet dead = *loads.getDeadLoadSet();
      dead.clearPlacedBasicLoads();
      loads.setDeadLoadSet(dead);
      AddedDeadLoad added = *loads.getAddedDeadLoad();
      added.clearPlacedBasicLoads();
      loads.setAddedDeadLoad(added);
    }
    if (bridge.lanes) {
      LaneDistrib super;
      super.vehicleCategories = {"all"};
      super.forceApplications = {"all"};
      super.entries.push_back({});
      for (int i = 0; i < model.getNumSpans(); ++i) {
        LaneLayInfo row;
        row.bridgeObject = model.getSpan(i);
        row.distance = 10.0;
        row.numLanes = 2.0 + i;
        super.entries.push_back(row);
      }
      LaneDistrib sub = super;
      sub.entries.resize(1);
      std::vector<BridgeObject*> subs;
      for (int i = 0; i < model.getNumBents(); ++i) subs.push_back(model.getBent(i));
      for (int i = 0; i < model.getNumBridgeSupports(); ++i) subs.push_back(model.getBridgeSupport(i));
      for (BridgeObject* object : subs) {
        LaneLayInfo row;
        row.bridgeObject = object;
        row.numLanes = 3.0;
        sub.entries.push_back(row);
      }
      LaneLayout& layout = *manager().getLoadManager()->getLaneLayout();
      layout.setDistributions("super", {super});
      layout.setDistributions("sub", {sub});
    }
    if (bridge.lanes || bridge.userLoads || bridge.bare) {
      ASSERT_TRUE(doc()->DoSave(copy_));
    }
    saved_ = test_support::readText(copy_);
    steps_ = history().getCount();
  }

  // The user loads, once: a later copy already holds them.
  void addUserLoads() {
    LoadManager& loads = *manager().getLoadManager();
    if (!loads.getUserTrucks().empty()) return;
    LongTruck crane;
    crane.setName("Crane");
    crane.addAxleSet({20000.0, 30000.0}, {14.0}, 0.0, 0.0);
    LongTruck spare = crane;
    spare.setName("Spare Crane");
    loads.setUserTrucks({&crane, &spare}, {-1, -1});
    LaneLoad crowd;
    crowd.setName("Crowd");
    crowd.setLaneLoadValue(500.0);
    LaneLoad spareCrowd = crowd;
    spareCrowd.setName("Spare Crowd");
    loads.setUserLanes({&crowd, &spareCrowd}, {-1, -1});

    LiveLoadVehicle vehicle;
    vehicle.setName("Crane Vehicle");
    vehicle.setVehicleCategory("PERMIT");
    vehicle.addEnvelopeVehicle(loads.getUserTrucks()[0], true, loads.getUserLanes()[0], false, true, false,
                               true, false, false);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads.getVehicles(vehicles, active);
    vehicles.push_back(&vehicle);
    active.push_back(1);
    loads.setVehicles(vehicles, active);
    LoadFactors& factors = *loads.getLoadFactors();
    const int vehicleRow = factors.addUserVehicleRow();
    factors.setUserVehicleRowName(vehicleRow, vehicle.getName());

    UserLoadSet set;
    set.setName("Jacking");
    for (const BasicLoadSet* placed : {static_cast<const BasicLoadSet*>(loads.getDeadLoadSet()),
                                       static_cast<const BasicLoadSet*>(loads.getAddedDeadLoad())})
      for (int i = 0; i < placed->getNumPlacedBasicLoads(); ++i)
        set.insertPlacedBasicLoad(placed->getBridgeObjects(i), placed->getBasicLoad(i), -1);
    ASSERT_GT(set.getNumPlacedBasicLoads(), 1);
    loads.setUserLoadSets({&set});
    factors.addUserLoadSetRows();
    factors.setUserLoadSetRowName(0, set.getName());
  }

  // The page of the dialog's sheet, made current by a click on its tab.
  static Dialog& pageByClick(Dialog& window, int index) {
    SheetView& sheet = dynamic_cast<DlgLoadNumLane&>(window).sheetView();
    QTabBar& tabs = *sheet.tabs()->tabBar();
    input_events::clickTab(tabs, index);
    EXPECT_EQ(sheet.tabs()->currentIndex(), index);
    return sheet.pageView(index);
  }

  // The kind's dialog from its menu command: each line in turn chosen, detached where it stands
  // somewhere, and deleted; a line whose delete did not go through is passed. Then OK.
  void deleteEvery(const Kind& kind) {
    scriptModal(kind.templateId, [&](Dialog& window) {
      window.show();
      if (kind.showUser != 0) input_events::clickOn(*window.GetDlgItem(kind.showUser));
      Dialog& host = kind.page < 0 ? window : pageByClick(window, kind.page);
      auto& list = *static_cast<QListWidget*>(host.GetDlgItem(kind.listId));
      int line = kind.firstLine;
      for (int guard = 0; guard < 200 && line < list.count(); ++guard) {
        const int before = list.count();
        const std::string chosen = list.item(line)->text().toStdString();
        input_events::clickRow(list, line);
        if (kind.attaches && window.controlText(kAttachId) == "Detach")
          input_events::clickOn(*window.GetDlgItem(kAttachId));
        QWidget& remove = *host.GetDlgItem(kind.deleteId);
        if (remove.isEnabled()) input_events::clickOn(remove);
        // The last one gone leaves the list's placeholder line, which offers no Delete.
        const bool gone = list.count() < before || (line < list.count() && !remove.isEnabled() &&
                                                    list.item(line)->text().toStdString() != chosen);
        if (!gone) ++line;
      }
      input_events::clickOn(*window.GetDlgItem(IDOK));
      if (window.isVisible()) {
        ADD_FAILURE() << "OK refused";
        input_events::clickOn(*window.GetDlgItem(IDCANCEL));
      }
    });
    ASSERT_TRUE(frame->OnCommand(kind.command));
  }

  // The edited bridge analysed in memory under the name of its saved file: its report, or why it
  // is not analysed.
  std::string reportInMemory(const std::string& file) {
    manager().setName(std::filesystem::absolute(file).string());
    if (const std::string problem = modelAnalysisProblem(manager()); !problem.empty()) return problem;
    try {
      manager().runAnalysis();
    } catch (...) {
      // Whatever ends the analysis, as the user is told it.
      return userMessageOf();
    }
    const std::string report = path("in-memory.ovr");
    if (const std::string error = BatchRun::writeReportFile(manager(), report, file); !error.empty())
      return error;
    return undated(test_support::readText(report));
  }
  // File > Save As under the name: whether it went without a word.
  bool saveAs(const std::string& file) {
    services.fileChoices.push_back({file});
    const std::size_t shown = services.messages.size();
    EXPECT_TRUE(frame->OnCommand(command_ids::fileSaveAs));
    for (std::size_t i = shown; i < services.messages.size(); ++i) ADD_FAILURE() << services.messages[i];
    return services.messages.size() == shown && std::filesystem::exists(file);
  }

  // Deletes every object of each kind, one kind per fresh copy, and checks what the deletes left;
  // answers every refusal shown.
  void deleteEachKind(const Bridge& bridge, const std::vector<Kind>& kinds,
                      std::vector<std::string>& refusals) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.what) + (bridge.lanes ? " with a lane layout" : "") +
                   (bridge.userLoads ? " with user loads" : "") + (bridge.bare ? " without cables" : ""));
      openBridge(bridge);
      const std::size_t shown = box.texts.size();
      deleteEvery(kind);
      for (std::size_t i = shown; i < box.texts.size(); ++i) {
        EXPECT_TRUE(namesTheReferrer(box.texts[i])) << box.texts[i];
        refusals.push_back(box.texts[i]);
      }
      if (HasFatalFailure()) return;
      if (kind.count != nullptr) {
        EXPECT_EQ(kind.count(*manager().getLoadManager()),
                  kind.keeps + static_cast<int>(box.texts.size() - shown));
      }
      // One OK, at most one step, whatever the dialog did.
      EXPECT_LE(history().getCount(), steps_ + 1);
      const std::string edited = path("edited.orv");
      std::filesystem::remove(edited);
      ASSERT_TRUE(saveAs(edited));
      const std::string inMemory = reportInMemory(edited);
      EXPECT_FALSE(inMemory.empty());
      if (!kind.undoable) {
        EXPECT_EQ(history().getCount(), steps_);
      }

      if (kind.undoable && history().getCount() > steps_) {
        pressUndo();
        EXPECT_EQ(history().getCount() - (history().canRedo() ? 1 : 0), steps_);
      }
      if (kind.undoable) {
        const std::string back = path("after-undo.orv");
        ASSERT_TRUE(saveAs(back));
        const std::string after = test_support::readText(back);
        const auto differ = std::mismatch(after.begin(), after.end(), saved_.begin(), saved_.end());
        EXPECT_TRUE(after == saved_) << "first difference at " << (differ.first - after.begin()) << ": "
                                     << std::string(differ.first, after.end()).substr(0, 200);
      }

      // The saved file opened beside it, analysed under the same name.
      ASSERT_NE(frame->openFromWindow(edited), nullptr);
      const std::string reread = reportInMemory(edited);
      const auto apart = std::mismatch(reread.begin(), reread.end(), inMemory.begin(), inMemory.end());
      EXPECT_TRUE(reread == inMemory)
          << "first difference at " << (apart.first - reread.begin()) << ": "
          << std::string(apart.first, reread.end()).substr(0, 300)
          << "\n--- in memory: " << std::string(apart.second, inMemory.end()).substr(0, 300);
      for (int open = 0; open < 2 && doc() != nullptr; ++open) {
        services.answers.push_back(MessageBoxService::answerNo);
        ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
      }
      services.answers.clear();
    }
  }

  dialogs_test::ScriptedBox box;
  std::string saved_;
  int steps_ = 0;
};

TEST_F(DeleteEveryObjectTest, EveryKindOfTheExampleGoesOrIsKeptNamingItsUser) {
  std::vector<std::string> refusals;
  deleteEachKind({}, std::vector<Kind>(std::begin(kAllKinds), std::end(kAllKinds)), refusals);
}

// The loads dialogs change the document at once, with no undo: whatever their deletes leave saves
// and reads back as the bridge edited. A user truck or lane in a vehicle stays, naming the vehicle.
TEST_F(DeleteEveryObjectTest, EveryLoadObjectGoesOrIsKeptNamingItsUser) {
  std::vector<std::string> refusals;
  deleteEachKind({.userLoads = true}, std::vector<Kind>(std::begin(kLoadKinds), std::end(kLoadKinds)),
                 refusals);
  std::vector<std::string> byVehicle;
  for (const std::string& text : refusals)
    if (text.find("(Crane Vehicle)") != std::string::npos) byVehicle.push_back(text);
  ASSERT_EQ(byVehicle.size(), 2u);
  EXPECT_EQ(byVehicle[0].rfind("This truck is used in a live load vehicle", 0), 0u) << byVehicle[0];
  EXPECT_EQ(byVehicle[1].rfind("This lane is used in a live load vehicle", 0), 0u) << byVehicle[1];

  // The members the user load set stands on, with no cable or reinforcement to keep them: a load
  // kept by one names its set.
  std::vector<std::string> byMembers;
  deleteEachKind({.userLoads = true, .bare = true}, {kSpans, kBents, kSupports}, byMembers);
  EXPECT_TRUE(std::any_of(byMembers.begin(), byMembers.end(), [](const std::string& text) {
    return text.find("Jacking") != std::string::npos;
  })) << ::testing::PrintToString(byMembers);
}

TEST_F(DeleteEveryObjectTest, SpansBentsAndSupportsNamedByTheLaneLayoutAreKeptNamingTheRow) {
  std::vector<std::string> refusals;
  deleteEachKind({.lanes = true}, {kSpans, kBents, kSupports}, refusals);
  std::vector<std::string> byLanes;
  for (const std::string& text : refusals)
    if (text.find("Number of LL Lanes") != std::string::npos) byLanes.push_back(text);
  ASSERT_FALSE(byLanes.empty());
  EXPECT_EQ(byLanes.front().rfind("Span ", 0), 0u) << byLanes.front();
  EXPECT_NE(byLanes.front().find(" is used by row "), std::string::npos) << byLanes.front();
  EXPECT_NE(byLanes.front().find("on the Superstructure page of Number of LL Lanes"), std::string::npos);
  bool substructure = false;
  for (const std::string& text : byLanes)
    substructure = substructure || text.find("on the Substructure page") != std::string::npos;
  EXPECT_TRUE(substructure);

  // The rows themselves go, and the document they leave saves.
  std::vector<std::string> byRows;
  deleteEachKind({.lanes = true}, std::vector<Kind>(std::begin(kLaneLayoutKinds), std::end(kLaneLayoutKinds)),
                 byRows);
  EXPECT_TRUE(byRows.empty());

  // The box as the user sees it.
  const std::unique_ptr<QMessageBox> shown =
      WindowMessageBox().makeBox(byLanes.front(), MessageBoxService::Buttons::ok);
  shown->show();
  QApplication::processEvents();
  dialogs_test::saveScreenshot(*shown, "delete-refused-by-lane-layout");
}

}  // namespace delete_every_object_test

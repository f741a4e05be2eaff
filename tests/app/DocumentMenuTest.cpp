#include <deque>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/DialogRegistry.h"
#include "app/DocumentMenu.h"
#include "app/DocumentView.h"
#include "app/MFCPopupMenu.h"
#include "app/ModelView.h"
#include "graphics/GraphicElement.h"
#include "graphs/ModelDrawing.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "ui/BaseDlp.h"

// The document menu's model and load dialogs, the double click on a drawn object and its context
// menu, against a registry that records what each dialog would have been opened on.

namespace document_menu_test {

using namespace document_menu;

constexpr int kUndo = 57643;
constexpr int kReportView = 32934;

constexpr int kMenuCommands[] = {internalSettings,
                                 generalInformation,
                                 horizontalAlignment,
                                 verticalAlignment,
                                 crossSections,
                                 materials,
                                 stiffnessCoefficients,
                                 spans,
                                 columnTypes,
                                 bents,
                                 supports,
                                 prestressCables,
                                 flexuralReinforcement,
                                 shearReinforcement,
                                 loadControl,
                                 loadFactors,
                                 deadLoad,
                                 additionalDeadLoad,
                                 temperatureLoad,
                                 creepShrinkageLoad,
                                 dynamicLoadAllowance,
                                 numberOfLanes,
                                 liveLoadTrucks,
                                 liveLoadLanes,
                                 liveLoadVehicles,
                                 userLoads,
                                 reportDetails,
                                 graphDetails};

struct Opening {
  int command;
  int first;
  int second;
  // The model's materials when the dialog opened.
  std::vector<std::string> materials;
};

// Every dialog of the menu, answering from a script (OK when nothing is scripted).
class RecordingRegistry {
 public:
  explicit RecordingRegistry(AppManager& manager) : previous_(installDialogRegistry(&registry)) {
    for (int id : kMenuCommands)
      registry.registerCommand(id, [this, &manager, id](int first, int second) {
        Opening opening{id, first, second, {}};
        const BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
        for (int i = 0; i < input.getNumMaterials(); ++i)
          opening.materials.push_back(input.getMaterial(i)->getName());
        openings.push_back(opening);
        if (answers.empty()) return DialogRegistry::kOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
      });
  }
  ~RecordingRegistry() { installDialogRegistry(previous_); }

  DialogRegistry registry;
  std::vector<Opening> openings;
  std::deque<int> answers;

 private:
  DialogRegistry* previous_;
};

// A popup menu that remembers what it showed and answers a scripted command id.
class ScriptedPopup : public PopupMenuService {
 public:
  ScriptedPopup() : previous_(installPagePopupMenu(this)) {}
  ~ScriptedPopup() override { installPagePopupMenu(previous_); }

  int trackPopupMenu(const std::vector<Item>& items, int x, int y) override {
    shown.push_back(items);
    where = {x, y};
    return answer;
  }

  std::vector<std::vector<Item>> shown;
  std::pair<int, int> where;
  int answer = 0;

 private:
  PopupMenuService* previous_;
};

// Counts how often the document refreshes the views of one kind.
class CountingView : public DocumentView {
 public:
  explicit CountingView(int id) : id_(id) {}
  int getViewCommandId() const override { return id_; }
  void OnUpdate(std::int32_t) override { ++updates; }
  void invalidateView() override {}
  int updates = 0;

 private:
  int id_;
};

// Answers a class name of the list without being that kind of object.
class LookAlike : public BridgeObject {
 public:
  explicit LookAlike(std::string className) : className_(std::move(className)) {}
  std::string getClassName() const override { return className_; }

 private:
  std::string className_;
};

struct FirstObject {
  int command;
  int first;
  int second;
};

// Spans, bents and supports open on the first of bridge order; the rest on 0, the list's first
// where they have a list; no dialog gets a second object.
std::vector<FirstObject> firstObjects(int span, int bent, int support) {
  std::vector<FirstObject> cases{{spans, span, -1}, {bents, bent, -1}, {supports, support, -1}};
  for (int id : kMenuCommands)
    if (id != spans && id != bents && id != supports) cases.push_back({id, 0, -1});
  return cases;
}

class DocumentMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    recorder = std::make_unique<RecordingRegistry>(manager());
  }
  void TearDown() override {
    recorder.reset();
    WindowTest::TearDown();
  }
  void newDocument() {
    ASSERT_TRUE(frame->OnCommand(57600));
    ASSERT_NE(doc(), nullptr);
  }
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  BridgeConnectivity& links() { return *manager().getBridgeModel()->getConnectivity(); }
  // Runs the command and answers the one dialog it opened.
  Opening run(int command) {
    const std::size_t before = recorder->openings.size();
    EXPECT_TRUE(frame->OnCommand(command));
    EXPECT_EQ(recorder->openings.size(), before + 1) << command;
    return recorder->openings.empty() ? Opening{} : recorder->openings.back();
  }
  void expectFirstObjects(const std::vector<FirstObject>& cases) {
    for (const FirstObject& c : cases) {
      SCOPED_TRACE(c.command);
      const Opening opening = run(c.command);
      EXPECT_EQ(opening.command, c.command);
      EXPECT_EQ(opening.first, c.first);
      EXPECT_EQ(opening.second, c.second);
    }
  }

  std::unique_ptr<RecordingRegistry> recorder;
};

TEST_F(DocumentMenuTest, EachCommandOpensItsDialogOnTheFirstObjectInBridgeOrder) {
  openExample();
  // The example in list order: Span 1..3, Bent 2 and Bent 3, Abutment 1 and Abutment 4. Taking
  // the first span, bent and abutment out of the chain puts bridge order and list order apart; the
  // abutment's place goes to a generated support, which the supports dialog must pass over.
  links().disconnectSubstructure(input().getBridgeSupport(0));
  links().disconnectSubstructure(input().getBent(0));
  links().disconnectSpan(input().getSpan(0));
  ASSERT_EQ(links().getFirstSpan(), input().getSpan(1));
  expectFirstObjects(firstObjects(1, 1, 1));
}

TEST_F(DocumentMenuTest, OnTheExampleAsItIsEveryFirstObjectIsTheFirstOfItsList) {
  openExample();
  expectFirstObjects(firstObjects(0, 0, 0));
}

TEST_F(DocumentMenuTest, AnEmptyModelOpensOnZeroAndSupportsOnNone) {
  newDocument();
  expectFirstObjects(firstObjects(0, 0, -1));
}

TEST_F(DocumentMenuTest, OnlyGeneratedSupportsOpenTheSupportsDialogOnNone) {
  openExample();
  // Both abutments out of the chain: generated supports stand at both ends.
  links().disconnectSubstructure(input().getBridgeSupport(0));
  links().disconnectSubstructure(input().getBridgeSupport(1));
  ASSERT_EQ(input().getNumDefaultSupports(), 2);
  EXPECT_EQ(run(supports).first, -1);
}

// The model dialogs' openers offer the default materials a model lacks, and those enter the
// document only with a stored edit (tested with the real dialogs): the menu commands themselves
// add nothing before the dialog opens.
TEST_F(DocumentMenuTest, TheModelDialogCommandsAddNoMaterialBeforeTheirDialogs) {
  newDocument();
  for (const int command : {spans, bents, columnTypes, prestressCables, flexuralReinforcement,
                            shearReinforcement, supports, materials}) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(run(command).materials.empty());
    EXPECT_EQ(input().getNumMaterials(), 0);
    EXPECT_FALSE(doc()->IsModified());
  }
}

TEST_F(DocumentMenuTest, CommandsAreOnOnlyWhenTheirDialogIsThere) {
  newDocument();
  for (int id : {supports, loadFactors, userLoads, reportDetails}) EXPECT_TRUE(enabled(id)) << id;
  recorder.reset();
  DialogRegistry empty;
  DialogRegistry* previous = installDialogRegistry(&empty);
  // Spans, bents and column types stay on with a document, whatever is registered.
  for (int id : {spans, bents, columnTypes}) EXPECT_TRUE(enabled(id)) << id;
  for (int id : {supports, loadFactors, userLoads, reportDetails, prestressCables})
    EXPECT_FALSE(enabled(id)) << id;
  installDialogRegistry(previous);
}

TEST_F(DocumentMenuTest, GraphDetailsWaitForTheAnalysisToStart) {
  newDocument();
  EXPECT_FALSE(enabled(graphDetails));
  manager().setStage(AnalysisStage::started);
  EXPECT_TRUE(enabled(graphDetails));
}

TEST_F(DocumentMenuTest, DetailsRefreshTheirViewOnOkEvenWhenNothingChangedAndNotOnCancel) {
  newDocument();
  struct Case {
    int command;
    int view;
  } cases[] = {{reportDetails, kReportView}, {graphDetails, 32951}};
  manager().setStage(AnalysisStage::started);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    CountingView view(c.view);
    doc()->AddView(view);
    recorder->answers = {DialogRegistry::kCancel};
    run(c.command);
    EXPECT_EQ(view.updates, 0);
    run(c.command);
    EXPECT_EQ(view.updates, 1);
    doc()->RemoveView(view);
  }
}

// Double clicks and the object menu -------------------------------------------------------------

TEST_F(DocumentMenuTest, ADoubleClickedObjectOpensItsOwnDialogOnIt) {
  openExample();
  // A generated support where Abutment 1 was.
  links().disconnectSubstructure(input().getBridgeSupport(0));
  struct Case {
    const char* what;
    BridgeObject* object;
    int command;
    int first;
    int second;
  } cases[] = {
      {"span", input().getSpan(2), spans, 2, -1},
      {"bent", input().getBent(1), bents, 1, -1},
      // Column 4 is the second column of Bent 3.
      {"column", input().getColumn(3), bents, 1, 1},
      {"user support", input().getBridgeSupport(1), supports, 1, -1},
      {"generated support", input().getDefaultSupport(0), supports, -1, -1},
      {"cable", input().getPrestressCable(1), prestressCables, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc()->editObjectProperties(*c.object);
    ASSERT_FALSE(recorder->openings.empty());
    const Opening& opening = recorder->openings.back();
    EXPECT_EQ(opening.command, c.command);
    EXPECT_EQ(opening.first, c.first);
    EXPECT_EQ(opening.second, c.second);
    recorder->openings.clear();
  }
  // Objects without a dialog of their own open nothing.
  doc()->editObjectProperties(*input().getMaterial(0));
  doc()->editObjectProperties(*input().getSectionShape(0));
  EXPECT_TRUE(recorder->openings.empty());
}

TEST_F(DocumentMenuTest, TheModelViewSendsADoubleClickOnAColumnToTheDocument) {
  openExample();
  auto* view = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  auto& drawing = static_cast<ModelDrawing&>(view->getModelDrawing());
  const Column* column = input().getColumn(2);
  GraphicElement* element = nullptr;
  for (GraphicElement* candidate : drawing.getElements())
    if (drawing.objectOf(candidate) == column) element = candidate;
  ASSERT_NE(element, nullptr);
  drawing.onDoubleClick(element);
  ASSERT_EQ(recorder->openings.size(), 1u);
  // Column 3 is the first column of Bent 3.
  EXPECT_EQ(recorder->openings[0].command, bents);
  EXPECT_EQ(recorder->openings[0].first, 1);
  EXPECT_EQ(recorder->openings[0].second, 0);
}

TEST_F(DocumentMenuTest, AColumnsMenuOffersOnlyPropertiesWhichOpensTheBentOnThatColumn) {
  openExample();
  ScriptedPopup popup;
  popup.answer = MFCPopupMenu::kPropertiesCommand;
  doc()->showObjectMenu(*input().getColumn(1), 120, 80);

  ASSERT_EQ(popup.shown.size(), 1u);
  const std::vector<PopupMenuService::Item>& items = popup.shown[0];
  ASSERT_EQ(items.size(), 5u);
  const char* texts[] = {"Cut", "Copy", "Paste", "", "Properties"};
  const int commands[] = {57635, 57634, 57637, 0, 32916};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].text, texts[i]);
    EXPECT_EQ(items[i].commandId, commands[i]);
    EXPECT_EQ(items[i].enabled, i >= 3);
  }
  EXPECT_EQ(popup.where, std::make_pair(120, 80));
  ASSERT_EQ(recorder->openings.size(), 1u);
  EXPECT_EQ(recorder->openings[0].command, bents);
  EXPECT_EQ(recorder->openings[0].first, 0);
  EXPECT_EQ(recorder->openings[0].second, 1);
}

TEST_F(DocumentMenuTest, ADismissedMenuOrAnObjectOfAnotherClassChoosesNothing) {
  openExample();
  ScriptedPopup popup;
  doc()->showObjectMenu(*input().getSpan(0), 10, 10);
  EXPECT_EQ(popup.shown.size(), 1u);

  popup.answer = MFCPopupMenu::kPropertiesCommand;
  // A material has no menu: nothing is shown, so nothing can be chosen.
  doc()->showObjectMenu(*input().getMaterial(0), 10, 10);
  EXPECT_EQ(popup.shown.size(), 1u);
  EXPECT_TRUE(recorder->openings.empty());
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(DocumentMenuTest, TheMenuGoesByTheClassNameTheObjectAnswers) {
  openExample();
  ScriptedPopup popup;
  popup.answer = MFCPopupMenu::kPropertiesCommand;
  LookAlike column("Column");
  doc()->showObjectMenu(column, 0, 0);
  ASSERT_EQ(popup.shown.size(), 1u);
  EXPECT_EQ(popup.shown[0].back().text, "Properties");
  // It is in no list of the model, so no bent holds it and no dialog opens on a wrong one.
  EXPECT_TRUE(recorder->openings.empty());

  EXPECT_TRUE(MFCPopupMenu::buildObjectMenu(LookAlike("Columns")).empty());
}

TEST_F(DocumentMenuTest, CutCopyAndPasteOnlySayWhatTheyWouldDo) {
  openExample();
  MFCPopupMenu menu(*app);
  struct Case {
    int action;
    const char* message;
  } cases[] = {{BasePopupMenu::copy, "Processing Copy"},
               {BasePopupMenu::cut, "Processing Cut"},
               {BasePopupMenu::paste, "Processing Paste"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(menu.performAction(c.action, *input().getSpan(0)));
    EXPECT_EQ(services.messages.back(), c.message);
  }
  EXPECT_FALSE(menu.performAction(BasePopupMenu::before, *input().getSpan(0)));
  EXPECT_EQ(menu.actionForCommand(0), BasePopupMenu::none);
  EXPECT_EQ(menu.actionForCommand(57634), BasePopupMenu::copy);
  EXPECT_EQ(menu.commandForAction(BasePopupMenu::after), 0);
  EXPECT_TRUE(recorder->openings.empty());
}

}  // namespace document_menu_test

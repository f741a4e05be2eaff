// The spring stiffness sets: the set editor's commit protocol and the dialog with its 6 x 6 grid.
// Nothing reaches the model before Apply or OK, and then only as one batch of undoable commands.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "app/BridgeCmd.h"
#include "app/DialogRegistry.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Stiffness.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace stiffness_test {

using namespace dialogs_test;

// What one hand-over carried.
struct Handed {
  // The commands of one hand-over joined with " + ", for example "A + C + New Stiffness 1" for two
  // edited sets and a new one.
  std::string description;
  bool isLast = false;
  bool record = false;
  // The defaulted comparison lets a test compare a whole vector of hand-overs in a single
  // EXPECT_EQ.
  bool operator==(const Handed&) const = default;
};

// Records every command handed over, then passes it on to the document.
class RecordingSink : public CommandSink {
 public:
  // Keeps a reference to the caller's pointer, not a copy of it, so a document assigned after the
  // sink was built is still the one used. The pointer variable must outlive the sink.
  explicit RecordingSink(BridgeDoc*& document) : document_(document) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override {
    // The text has to be taken before the next line moves the command away. Without a document the
    // command is still recorded and is then destroyed on return.
    handed.push_back({handedText(*command), isLast, record});
    if (document_) document_->executeCommand(std::move(command), isLast, record);
  }
  std::vector<Handed> handed;

 private:
  BridgeDoc*& document_;
};

// The cast is unchecked, so the id must belong to a button such as a radio. The same holds for the
// list cast in listLine.
bool isChecked(const Dialog& dialog, int id) {
  return static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
}
bool isEnabled(const Dialog& dialog, int id) {
  return dialog.GetDlgItem(id)->isEnabled();
}
// The index must name an existing line, because QListWidget::item() returns null otherwise. A line
// is the set's name, a tab and its use state, except for the placeholder of an empty model.
std::string listLine(const Dialog& dialog, int index) {
  return static_cast<QListWidget*>(dialog.GetDlgItem(DlgStiffness::kListId))
      ->item(index)
      ->text()
      .toStdString();
}
DlgStiffness& stiffnessDialog(Dialog& dialog) {
  return static_cast<DlgStiffness&>(dialog);
}
// The index of a term in the grid's order.
int termIndex(const std::string& key) {
  const auto& terms = StiffnessEditor::terms();
  for (std::size_t i = 0; i < terms.size(); ++i)
    if (key == terms[i].key) return static_cast<int>(i);
  // An unknown key fails the test but does not stop it. Returning 0 keeps the index usable for
  // callers that go straight on to subscript the terms.
  ADD_FAILURE() << key;
  return 0;
}
int cellOf(const std::string& key) {
  return StiffnessEditor::terms()[static_cast<std::size_t>(termIndex(key))].cellId;
}

class StiffnessTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // Tests start in SI units. This comes after the base SetUp because useUnits works on the
    // manager and the app.
    useUnits(true);
  }
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  // The system number, 0 for SI and 1 for US, and the unit configuration are switched together, so
  // that the two cannot disagree.
  void useUnits(bool si) {
    manager().setUserUnitSystem(si ? 0 : 1);
    manager().setUnitsCfg(si ? *app->getSIUnits() : *app->getUSUnits());
  }
  Stiffness* addSet(const std::string& name, int type = Stiffness::FULL6X6) {
    auto set = std::make_unique<Stiffness>();
    set->setName(name);
    set->setStiffnessType(type);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. The model owns
    // the set from then on, so the pointer is good only while the model keeps that object.
    Stiffness* raw = set.get();
    input().insertStiffness(std::move(set), input().getNumStiffnesses());
    return raw;
  }
  // Makes the set used by a spring connection of the model.
  void useSet(Stiffness* set) {
    BridgeSupport* support = input().getTheDefaultSupport();
    ASSERT_NE(support, nullptr);
    // This is a local copy of the connection. Changing it does not touch the support until
    // setConnectionBack writes it back. The ASSERTs leave this helper only, so the calling test
    // goes on after a failure.
    ConnectionHorz connection = support->getConnectionBack();
    connection.setConnectionType(ConnectionHorz::SPRING);
    connection.setTangentStiffness(set);
    support->setConnectionBack(connection);
    ASSERT_TRUE(input().isStiffnessUsed(set));
  }
  std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (int i = 0; i < input().getNumStiffnesses(); ++i) names.push_back(input().getStiffness(i)->getName());
    return names;
  }
  // The term of a model set in the user's unit of its quantity.
  double userTerm(int set, const std::string& key) {
    // The term's own quantity decides the conversion, since translation, rotation and coupling
    // terms have different units. The result depends on the unit system in use at the time of the
    // call.
    const auto& term = StiffnessEditor::terms()[static_cast<std::size_t>(termIndex(key))];
    return unitConverter.fromInternal(input().getStiffness(set)->getTerm(key), term.quantity);
  }

  // One sink serves the whole test, so hand-overs add up across several editors or dialogs until a
  // test clears the list.
  RecordingSink sink{document};
};

// --- the set editor, without a window -------------------------------------------------------

TEST_F(StiffnessTest, NewAndCopyNameTheSetAfterTheFirstFreeNumber) {
  // A copy drops the trailing number of its source and takes the first free one: "Pier Spring 12"
  // gives "Pier Spring 1". When nothing but the number was there, as in "12", the stem becomes
  // "Type". A new set uses the stem "Stiffness" and fills gaps, so 1 and 3 give 2.
  const struct {
    std::vector<std::string> existing;
    bool copy;
    const char* expected;
  } cases[] = {
      {{"Stiffness 1", "Stiffness 3"}, false, "Stiffness 2"},
      {{}, false, "Stiffness 1"},
      {{"Pier Spring 12"}, true, "Pier Spring 1"},
      {{"12"}, true, "Type 1"},
      {{"Stiffness 1", "Stiffness 2"}, true, "Stiffness 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    while (input().getNumStiffnesses() > 0) input().removeStiffness(0);
    for (const auto& name : c.existing) addSet(name);
    StiffnessEditor editor(input(), sink);
    // In the second case the model is empty, so loading index 0 must also work when there is no
    // such set.
    editor.loadFields(0);
    if (c.copy)
      editor.copyCurrentSet();
    else
      editor.addNewSet();
    const int last = editor.count() - 1;
    EXPECT_EQ(editor.currentIndex, last);
    EXPECT_TRUE(editor.newSet);
    EXPECT_EQ(editor.set(last).getName(), c.expected);
    EXPECT_EQ(editor.lineText(last, c.expected), std::string(c.expected) + "\tNot Used");
    EXPECT_EQ(editor.set(last).getStiffnessType(), Stiffness::FULL6X6);
  }
  EXPECT_TRUE(sink.handed.empty());
}

TEST_F(StiffnessTest, NameChecksComeFirstAndAFailedCommitQueuesNothing) {
  addSet("A");
  addSet("B");
  const struct {
    const char* typed;
    const char* message;
    bool modified;
  } cases[] = {
      {"B", "This name has already been used", true},
      {"   ", "Please enter a name", true},
      {"", "Please enter a name", true},
      {"b", "OK", true},  // names compare case-sensitively
      {"  A ", "OK", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StiffnessEditor editor(input(), sink);
    editor.loadFields(0);
    editor.editedName = c.typed;
    editor.editedTexts[0] = "nonsense";  // a bad cell too: the name is reported first
    int failedId = -1;
    // For an accepted name the check moves on to the cells and must report what checkTerm says
    // about "nonsense". For a refused name the name's message wins and the failed id is the name
    // field.
    EXPECT_EQ(editor.checkAll(failedId), c.message == std::string("OK") ? editor.checkTerm(0) : c.message);
    if (c.message != std::string("OK")) {
      EXPECT_EQ(failedId, DlgStiffness::kNameId);
    }
    // Puts the good cell text back, so that the outcome of the commit depends on the name alone.
    editor.editedTexts[0] = editor.loadedTexts[0];
    std::string message;
    EXPECT_EQ(editor.commitCurrentSet(message), c.message == std::string("OK"));
    EXPECT_EQ(message, c.message);
    // Renaming to "b" queues one command. "  A " is accepted but queues none, because without the
    // surrounding blanks it is the name the set already has.
    EXPECT_EQ(editor.pendingCount(), c.modified && message == "OK" ? 1 : 0);
  }
  // Even the accepted rename stays in the editor's queue, since executeCommands is not called
  // here. The sink and the model's names are therefore untouched.
  EXPECT_TRUE(sink.handed.empty());
  EXPECT_EQ(modelNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(StiffnessTest, CellChecksRunInGridOrderOverEveryCellWhateverTheType) {
  // The expected message is fetched from the converter by making it fail on the same text, so the
  // test does not depend on the wording.
  const std::string unreadable = [] {
    unitConverter.parseValue("abc", unit_key::kStiffnessTranslation);
    return unitConverter.getError();
  }();
  ASSERT_FALSE(unreadable.empty());
  // A failed id of 0 goes with "OK", so checkAll is expected to overwrite the -1 it is given. Type
  // 0 disables KM1M1, yet its negative value is still refused. Negative values pass off the
  // diagonal, and zero passes on it.
  const struct {
    const char* what;
    std::map<std::string, std::string> texts;
    int type;
    std::string message;
    int failedId;
  } cases[] = {
      {"two unreadable", {{"KF1F1", "abc"}, {"KF1F3", "xyz"}}, 2, unreadable, 1274},
      {"negative hidden diagonal", {{"KM1M1", "-5"}}, 0, "KM1M1 is negative", 1295},
      {"negative diagonal", {{"KF2F2", "-0.001"}}, 2, "KF2F2 is negative", 1281},
      {"negative off the diagonal", {{"KF1M1", "-100"}, {"KF2F3", "-3"}}, 2, "OK", 0},
      {"zero diagonal", {{"KM3M3", "0"}}, 1, "OK", 0},
  };
  addSet("A");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StiffnessEditor editor(input(), sink);
    editor.loadFields(0);
    // With both KF1F1 and KF1F3 unreadable, the expected id is 1274, the cell of KF1F1, because it
    // comes first in the grid.
    for (const auto& [key, text] : c.texts)
      editor.editedTexts[static_cast<std::size_t>(termIndex(key))] = text;
    editor.editedType = c.type;
    int failedId = -1;
    EXPECT_EQ(editor.checkAll(failedId), c.message);
    EXPECT_EQ(failedId, c.failedId);
  }
}

TEST_F(StiffnessTest, StoringKeepsOnlyTheTermsOfTheType) {
  const struct {
    int type;
    std::set<std::string> kept;
  } cases[] = {
      {0, {"KF1F1", "KF2F2", "KF3F3"}}, {1, {"KM1M1", "KM2M2", "KM3M3"}}, {2, {}},  // all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    while (input().getNumStiffnesses() > 0) input().removeStiffness(0);
    addSet("A");
    StiffnessEditor editor(input(), sink);
    editor.loadFields(0);
    // Fills the cells of the other types too, so the test can tell that storing drops them. The
    // plain "7" is read in the user's unit.
    for (auto& text : editor.editedTexts) text = "7";
    editor.editedType = c.type;
    std::string message;
    ASSERT_TRUE(editor.commitCurrentSet(message)) << message;
    // The commit only queues the edit. The model changes when the queue goes through the sink to
    // the document.
    editor.executeCommands();
    ASSERT_EQ(input().getNumStiffnesses(), 1);
    EXPECT_EQ(input().getStiffness(0)->getStiffnessType(), c.type);
    // Reloading replaces the typed "7" texts with those of the stored set. Without it, the text
    // comparison below would look at the test's own input.
    editor.loadFields(0);
    for (const auto& term : StiffnessEditor::terms()) {
      SCOPED_TRACE(term.key);
      const bool kept = c.kept.empty() || c.kept.count(term.key) > 0;
      EXPECT_NEAR(userTerm(0, term.key), kept ? 7.0 : 0.0, 1e-9);
      // After the reload the cells outside the type show zero in the user's unit.
      if (!kept) {
        EXPECT_EQ(editor.editedTexts[static_cast<std::size_t>(termIndex(term.key))],
                  unitConverter.formatValue(0.0, term.quantity));
      }
    }
  }
}

TEST_F(StiffnessTest, AnUnchangedZeroGridIsNotModified) {
  addSet("Zero");
  StiffnessEditor editor(input(), sink);
  editor.loadFields(0);
  for (std::size_t i = 0; i < StiffnessEditor::terms().size(); ++i) {
    const auto& term = StiffnessEditor::terms()[i];
    const std::string zero = unitConverter.formatValue(0.0, term.quantity);
    EXPECT_EQ(editor.loadedTexts[i], zero) << term.key;
    EXPECT_NE(zero.find(unitConverter.getUserUnitSymbol(term.quantity)), std::string::npos) << zero;
  }
  EXPECT_FALSE(editor.isModified());
  std::string message;
  EXPECT_TRUE(editor.commitCurrentSet(message));
  EXPECT_EQ(editor.pendingCount(), 0);
  // Retyping the same value in another form is a change.
  editor.editedTexts[0] = "0";
  // The comparison is made on text, not on value. The loaded zero carries its unit symbol, so a
  // bare "0" differs from it although the number is the same.
  EXPECT_TRUE(editor.isModified());
}

TEST_F(StiffnessTest, TypeRadioMapping) {
  // The two directions fall back differently. An unknown type such as 3 or -1 selects the first
  // radio, while an unknown radio id such as 0 or 1101 gives type 2, all terms.
  const std::pair<int, int> fromType[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (auto [type, radio] : fromType) EXPECT_EQ(DlgStiffness::radioFromType(type), radio) << type;
  const std::pair<int, int> fromRadio[] = {{1355, 0}, {1356, 1}, {1357, 2}, {0, 2}, {1101, 2}};
  for (auto [id, type] : fromRadio) EXPECT_EQ(DlgStiffness::typeFromRadio(id), type) << id;
}

// A set typed in SI comes back in US units, each term converted with factors worked out here:
// 1 kN/m = 0.0685218 kip/ft, 1 kN-m/rad = 0.737562 kip-ft/rad, 1 kN/rad = 0.224809 kip/rad.
TEST_F(StiffnessTest, SetTypedInSIReadsBackInUS) {
  addSet("Pier");
  const std::map<std::string, double> factor = {{unit_key::kStiffnessTranslation.text(), 0.0685218},
                                                {unit_key::kStiffnessRotation.text(), 0.737562},
                                                {unit_key::kStiffnessCoupling.text(), 0.224809}};
  // Declared outside the block because the typed SI values are needed again after the first editor
  // is gone.
  std::vector<double> typed;
  {
    StiffnessEditor editor(input(), sink);
    editor.loadFields(0);
    for (std::size_t i = 0; i < StiffnessEditor::terms().size(); ++i) {
      // A different size for each term exposes mixed-up cells: the first gets 1000, the second
      // -2000. The sign is negative only off the diagonal, since a negative diagonal would be
      // refused.
      typed.push_back(1000.0 * static_cast<double>(i + 1) * (StiffnessEditor::terms()[i].diagonal ? 1 : -1));
      editor.editedTexts[i] = std::to_string(static_cast<int>(typed.back()));
    }
    std::string message;
    ASSERT_TRUE(editor.commitCurrentSet(message)) << message;
    editor.executeCommands();
  }
  // The units change after the values have been stored, and a new editor then formats the same
  // stored terms in US units.
  useUnits(false);
  StiffnessEditor editor(input(), sink);
  editor.loadFields(0);
  for (std::size_t i = 0; i < StiffnessEditor::terms().size(); ++i) {
    const auto& term = StiffnessEditor::terms()[i];
    SCOPED_TRACE(editor.loadedTexts[i]);
    const std::string& text = editor.loadedTexts[i];
    EXPECT_NE(text.find(unitConverter.getUserUnitSymbol(term.quantity)), std::string::npos);
    // The number is what stands before the first space, and the unit symbol follows it.
    const std::string number = text.substr(0, text.find(' '));
    const std::size_t point = number.find('.');
    // Counts the digits shown after the point: "12.50" has length 5 with the point at 2, so 5 - 2
    // - 1 = 2 decimals.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    // The tolerance is half a unit of the last digit shown, for example 0.005 with two decimals,
    // plus a share of the typed value that covers the rounding of the six-digit factors above. The
    // first term is expected near 1000 * 0.0685218 = 68.5218.
    EXPECT_NEAR(std::stod(number), typed[i] * factor.at(term.quantity.text()),
                0.5 * std::pow(10.0, -decimals) + 1e-6 * std::abs(typed[i]));
  }
  // Switching units rewrites the texts, but the loaded and edited ones are rewritten alike, so
  // this does not count as an edit.
  EXPECT_FALSE(editor.isModified());
}

// --- the dialog --------------------------------------------------------------------------------

TEST_F(StiffnessTest, EmptyModelShowsThePlaceholderWithOnlyNewOkAndCancel) {
  scriptModal(DlgStiffness::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Spring / Stiffness Coefficients");
    // The placeholder is a real line of the list, so the count is 1 although the model has no set.
    EXPECT_EQ(dialog.getCount(DlgStiffness::kListId), 1);
    EXPECT_EQ(listLine(dialog, 0), "No stiffness sets yet");
    EXPECT_EQ(dialog.controlText(DlgStiffness::kNameId), "Unknown");
    std::vector<int> disabled = {DlgStiffness::kListId,        DlgStiffness::kNameId,
                                 DlgStiffness::kTranslationId, DlgStiffness::kRotationId,
                                 DlgStiffness::kAllTermsId,    DlgStiffness::kApplyId,
                                 DlgStiffness::kCopyId,        DlgStiffness::kDeleteId};
    for (int id = DlgStiffness::kFirstCellId; id <= DlgStiffness::kLastCellId; ++id) disabled.push_back(id);
    for (int id : disabled) EXPECT_FALSE(isEnabled(dialog, id)) << id;
    for (int id : {DlgStiffness::kNewId, IDOK, IDCANCEL}) EXPECT_TRUE(isEnabled(dialog, id)) << id;
    dialog.clickButton(IDOK);
  });
  DlgStiffness dialog(manager(), sink);
  // Index 0 is asked for although no set exists, and the dialog has to open all the same.
  dialog.setCurrentIndex(0);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(sink.handed.empty());
  EXPECT_TRUE(box.texts.empty());
}

TEST_F(StiffnessTest, CellsEnabledByTheTypeAndTheLowerTriangleNever) {
  addSet("A");
  // An empty set of ids stands for the whole upper triangle. The diagonal ids lie 7 apart, three
  // for translation and then three for rotation.
  const struct {
    int radio;
    std::set<int> enabled;
  } cases[] = {
      {DlgStiffness::kTranslationId, {1274, 1281, 1288}},
      {DlgStiffness::kRotationId, {1295, 1302, 1309}},
      {DlgStiffness::kAllTermsId, {}},  // every upper cell
  };
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.radio);
      dialog.clickButton(c.radio);
      // Works because the three radio ids are consecutive and in the order of the types 0, 1 and
      // 2.
      EXPECT_EQ(stiffnessDialog(dialog).editor().editedType, c.radio - DlgStiffness::kTranslationId);
      for (int r = 1; r <= 6; ++r)
        for (int col = 1; col <= 6; ++col) {
          const int id = DlgStiffness::cellId(r, col);
          // The first condition keeps the lower triangle disabled for all three types. Within the
          // upper triangle, diagonal included, the type decides.
          const bool expected = col >= r && (c.enabled.empty() || c.enabled.count(id) > 0);
          EXPECT_EQ(isEnabled(dialog, id), expected) << id;
        }
    }
    dialog.clickButton(IDCANCEL);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  dialog.DoModal();
  EXPECT_TRUE(box.texts.empty());
}

TEST_F(StiffnessTest, MirrorCellsFollowEveryKeystrokeAndEveryPick) {
  addSet("A");
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    // typeText replaces the whole text, so the three passes look like one digit after another
    // being typed. Cell 1275 is KF1F2, and 1280 is its mirror below the diagonal.
    for (const char* typed : {"5", "50", "500"}) {
      dialog.typeText(1275, typed);
      EXPECT_EQ(dialog.controlText(1280), typed);
    }
    // Every cell above the diagonal has its own mirror.
    for (const auto& term : StiffnessEditor::terms()) {
      if (term.diagonal) continue;
      // The key makes the text unique, so a mirror wired to the wrong cell would show. It is not a
      // readable number, which shows that the mirror copies raw text without parsing it.
      dialog.typeText(term.cellId, std::string("1") + term.key);
      EXPECT_EQ(dialog.controlText(term.mirrorId), std::string("1") + term.key);
    }
    // The loop left unreadable text in this cell. The popup needs a number to show in the other
    // units.
    dialog.typeText(1275, "500");
    auto* combo = static_cast<QComboBox*>(dialog.GetDlgItem(1275));
    combo->showPopup();  // refilled with the typed value in every unit
    combo->hidePopup();
    ASSERT_GT(combo->count(), 1);
    int other = -1;
    // Ends on the last entry that does not begin with "500", that is, one in another unit. If
    // there is none, -1 remains and the ASSERT stops the script.
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemText(i).toStdString().find("500") != 0) other = i;
    ASSERT_GE(other, 0);
    dialog.chooseEntry(1275, other);
    EXPECT_EQ(dialog.controlText(1280), combo->itemText(other).toStdString());
    dialog.clickButton(IDCANCEL);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  dialog.DoModal();
  EXPECT_TRUE(sink.handed.empty());
}

TEST_F(StiffnessTest, TheTypeOfASetInUseCannotChange) {
  Stiffness* used = addSet("Used");
  addSet("Free");
  useSet(used);
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    EXPECT_EQ(listLine(dialog, 0), "Used\tIn Use");
    EXPECT_EQ(listLine(dialog, 1), "Free\tNot Used");
    EXPECT_FALSE(isEnabled(dialog, DlgStiffness::kDeleteId));
    dialog.clickButton(DlgStiffness::kRotationId);
    EXPECT_EQ(box.texts, std::vector<std::string>{"The stiffness type can not be changed for this\r\n"
                                                  "stiffness set because it is in use."});
    // After the refusal the earlier radio is checked again, and the off-diagonal cell 1275 is
    // still enabled, so neither the buttons nor the grid has moved to the new type.
    EXPECT_TRUE(isChecked(dialog, DlgStiffness::kAllTermsId));
    EXPECT_FALSE(isChecked(dialog, DlgStiffness::kRotationId));
    EXPECT_TRUE(isEnabled(dialog, 1275));
    dialog.chooseEntry(DlgStiffness::kListId, 1);
    EXPECT_TRUE(isEnabled(dialog, DlgStiffness::kDeleteId));
    dialog.clickButton(DlgStiffness::kRotationId);
    // Still the one message from the used set: the same click on the free set is accepted
    // silently.
    EXPECT_EQ(box.texts.size(), 1u);
    EXPECT_FALSE(isEnabled(dialog, 1275));
    dialog.clickButton(IDOK);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(sink.handed, (std::vector<Handed>{{"Free", true, true}}));
  EXPECT_EQ(input().getStiffness(0)->getStiffnessType(), Stiffness::FULL6X6);
  EXPECT_EQ(input().getStiffness(1)->getStiffnessType(), Stiffness::ROTATION);
}

TEST_F(StiffnessTest, RefusedNamesStopTheActionAndHandNothingOver) {
  addSet("A");
  addSet("B");
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {{"B", "This name has already been used"}, {"  ", "Please enter a name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.texts.clear();
    scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
      dialog.typeText(DlgStiffness::kNameId, c.typed);
      // The list line follows the name while it is being typed, before any check, and shows it
      // without surrounding blanks. Two spaces therefore leave just the tab and the use state.
      EXPECT_EQ(listLine(dialog, 0), std::string(c.typed == std::string("B") ? "B" : "") + "\tNot Used");
      dialog.clickButton(DlgStiffness::kApplyId);
      dialog.clickButton(DlgStiffness::kNewId);
      dialog.chooseEntry(DlgStiffness::kListId, 1);
      EXPECT_EQ(dialog.getCurSel(DlgStiffness::kListId), 0);
      dialog.clickButton(IDOK);
      // Apply, New, the pick of another line and OK each try to commit the current set and are
      // each refused, which makes four equal messages.
      EXPECT_EQ(box.texts, std::vector<std::string>(4, c.message));
      dialog.typeText(DlgStiffness::kNameId, "A");
      dialog.clickButton(IDOK);  // back to its own name: passes, nothing changed
    });
    DlgStiffness dialog(manager(), sink);
    dialog.setCurrentIndex(0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(sink.handed.empty());
  }
}

TEST_F(StiffnessTest, NewThenDeleteThenOkHandsOverBothCommands) {
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    dialog.clickButton(DlgStiffness::kNewId);
    EXPECT_EQ(listLine(dialog, 0), "Stiffness 1\tNot Used");
    EXPECT_EQ(dialog.getCurSel(DlgStiffness::kListId), 0);
    EXPECT_TRUE(isChecked(dialog, DlgStiffness::kAllTermsId));
    // Cell 1279 is the last one in row 1, off the diagonal, so it is enabled only when the new set
    // has the type with all terms.
    EXPECT_TRUE(isEnabled(dialog, 1279));
    dialog.clickButton(DlgStiffness::kDeleteId);
    EXPECT_EQ(listLine(dialog, 0), "No stiffness sets yet");
    EXPECT_FALSE(isEnabled(dialog, DlgStiffness::kNameId));
    dialog.clickButton(IDOK);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The two commands cancel out in the model but are not dropped from the queue. They go over
  // together as one hand-over marked last and recorded.
  EXPECT_EQ(sink.handed, (std::vector<Handed>{{"New Stiffness 1 + Delete Stiffness 1", true, true}}));
  EXPECT_EQ(input().getNumStiffnesses(), 0);
}

TEST_F(StiffnessTest, CopyAddsTheNextNameAndDeletingTheLastSelectsTheNewLast) {
  addSet("Pier Spring 12");
  addSet("B");
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    dialog.clickButton(DlgStiffness::kCopyId);
    // The copy is appended behind the two existing sets and selected. Deleting it from index 2
    // moves the selection to index 1, the new last line.
    EXPECT_EQ(dialog.getCurSel(DlgStiffness::kListId), 2);
    EXPECT_EQ(listLine(dialog, 2), "Pier Spring 1\tNot Used");
    EXPECT_EQ(dialog.controlText(DlgStiffness::kNameId), "Pier Spring 1");
    dialog.clickButton(DlgStiffness::kDeleteId);
    EXPECT_EQ(dialog.getCount(DlgStiffness::kListId), 2);
    EXPECT_EQ(dialog.getCurSel(DlgStiffness::kListId), 1);
    EXPECT_EQ(dialog.controlText(DlgStiffness::kNameId), "B");
    dialog.clickButton(IDOK);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(sink.handed, (std::vector<Handed>{{"New Pier Spring 1 + Delete Pier Spring 1", true, true}}));
  EXPECT_EQ(modelNames(), (std::vector<std::string>{"Pier Spring 12", "B"}));
}

TEST_F(StiffnessTest, ApplyHandsOverOnlyChangesAndCancelKeepsWhatWasApplied) {
  addSet("A");
  addSet("B");
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    dialog.clickButton(DlgStiffness::kApplyId);
    EXPECT_TRUE(sink.handed.empty());
    dialog.typeText(cellOf("KF1M1"), "-100");
    dialog.clickButton(DlgStiffness::kApplyId);
    EXPECT_EQ(sink.handed, (std::vector<Handed>{{"A", true, true}}));
    // Nothing was edited since the previous Apply, so the applied state must now be the one
    // compared against. Otherwise the same edit would go over twice.
    dialog.clickButton(DlgStiffness::kApplyId);
    EXPECT_EQ(sink.handed.size(), 1u);
    dialog.typeText(cellOf("KF2F2"), "9");  // not applied
    dialog.clickButton(IDCANCEL);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(sink.handed.size(), 1u);
  // Cancel drops what was typed after the last Apply, here the 9 in KF2F2, but does not undo the
  // -100 that had already reached the model.
  EXPECT_NEAR(userTerm(0, "KF1M1"), -100.0, 1e-9);
  EXPECT_NEAR(userTerm(0, "KF2F2"), 0.0, 1e-12);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(StiffnessTest, AnUnreadableCellKeepsTheSelectionOnItsSet) {
  addSet("A");
  addSet("B");
  const std::string unreadable = [] {
    unitConverter.parseValue("abc", unit_key::kStiffnessTranslation);
    return unitConverter.getError();
  }();
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    dialog.typeText(1274, "abc");
    dialog.typeText(1276, "xyz");
    // Picking another line commits the current set first. Two cells are unreadable, but only the
    // first in grid order is reported, and the selection returns to set 0 with the bad text still
    // there.
    dialog.chooseEntry(DlgStiffness::kListId, 1);
    EXPECT_EQ(box.texts, std::vector<std::string>{unreadable});
    EXPECT_EQ(dialog.getCurSel(DlgStiffness::kListId), 0);
    EXPECT_EQ(dialog.controlText(1274), "abc");
    // A composite control can pass its focus to an inner widget. The expected widget is therefore
    // the cell's focus proxy when it has one and the cell itself otherwise.
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(1274)->focusProxy()
                                        ? dialog.GetDlgItem(1274)->focusProxy()
                                        : dialog.GetDlgItem(1274));
    dialog.clickButton(IDCANCEL);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  dialog.DoModal();
  EXPECT_TRUE(sink.handed.empty());
}

// The same edits typed into the dialog and made on the editor alone queue the same commands.
TEST_F(StiffnessTest, TypingIntoTheDialogGivesTheEditorsQueue) {
  addSet("A");
  addSet("B");
  // The three edits as one step.
  const std::vector<Handed> expected = {{"A + C + New Stiffness 1", true, true}};
  {
    StiffnessEditor editor(input(), sink);
    std::string message;
    editor.loadFields(0);
    editor.editedTexts[1] = "500";
    editor.editedIndex = editor.currentIndex;
    ASSERT_TRUE(editor.commitCurrentSet(message));
    editor.loadFields(1);
    ASSERT_TRUE(editor.commitCurrentSet(message));  // only looked at
    editor.loadFields(1);
    editor.editedName = "C";
    ASSERT_TRUE(editor.commitCurrentSet(message));
    editor.addNewSet();
    editor.loadFields(editor.currentIndex);
    editor.newSet = true;
    ASSERT_TRUE(editor.commitCurrentSet(message));
    // Three commands wait: the edited A, the set renamed to C and the new set. The visit to set 1
    // without an edit added none. They reach the sink as a single hand-over.
    EXPECT_EQ(editor.pendingCount(), 3);
    editor.executeCommands();
    EXPECT_EQ(sink.handed, expected);
  }
  // Takes the editor's edits back so that the dialog starts from the same two sets. The sink keeps
  // its records through an undo and has to be cleared separately.
  document->undoCommands(0);
  ASSERT_EQ(modelNames(), (std::vector<std::string>{"A", "B"}));
  sink.handed.clear();

  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    dialog.typeText(1275, "500");
    // Moving back and forth commits the set being left each time. Sets that were merely visited
    // must add nothing, or the hand-over would differ from the editor's.
    dialog.chooseEntry(DlgStiffness::kListId, 1);
    dialog.chooseEntry(DlgStiffness::kListId, 0);
    dialog.chooseEntry(DlgStiffness::kListId, 1);
    EXPECT_EQ(dialog.controlText(1280), dialog.controlText(1275));
    dialog.typeText(DlgStiffness::kNameId, "C");
    EXPECT_EQ(listLine(dialog, 1), "C\tNot Used");
    dialog.clickButton(DlgStiffness::kNewId);
    EXPECT_EQ(listLine(dialog, 2), "Stiffness 1\tNot Used");
    dialog.clickButton(DlgStiffness::kApplyId);
    EXPECT_EQ(sink.handed, expected);
    dialog.clickButton(IDOK);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The list is the same as after Apply, so the closing OK found nothing left to hand over.
  EXPECT_EQ(sink.handed, expected);
  EXPECT_EQ(modelNames(), (std::vector<std::string>{"A", "C", "Stiffness 1"}));
  EXPECT_NEAR(userTerm(0, "KF1F2"), 500.0, 1e-9);
  EXPECT_TRUE(box.texts.empty());
}

TEST_F(StiffnessTest, ScreenshotOfAFullSet) {
  Stiffness* pier = addSet("Pier Spring 1");
  addSet("Abutment Spring", Stiffness::TRANSLATION);
  for (std::size_t i = 0; i < StiffnessEditor::terms().size(); ++i) {
    const auto& term = StiffnessEditor::terms()[i];
    // Writes the terms straight into the set, without the editor. parseValue turns 1250, 2500 and
    // so on from the user's unit into the internal one that setTerm is given here.
    pier->setTerm(term.key, unitConverter.parseValue(std::to_string((i + 1) * 1250), term.quantity));
  }
  scriptModal(DlgStiffness::kTemplateId, [&](Dialog& dialog) {
    // Nothing was typed, so this shows that the mirror cells are also filled when a set is loaded.
    EXPECT_EQ(dialog.controlText(1280), dialog.controlText(1275));
    saveScreenshot(dialog, "stiffness-coefficients");
    dialog.clickButton(IDCANCEL);
  });
  DlgStiffness dialog(manager(), sink);
  dialog.setCurrentIndex(0);
  dialog.DoModal();
}

TEST_F(StiffnessTest, MenuCommandOpensTheDialogOnTheDocument) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  addSet("A");
  scriptModal(DlgStiffness::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.getCurSel(DlgStiffness::kListId), 0);
    dialog.typeText(DlgStiffness::kNameId, "Renamed");
    dialog.clickButton(IDOK);
  });
  // The registry creates the dialog, so the test's sink is not involved. The result is therefore
  // checked on the model's names and the document's modified flag.
  EXPECT_EQ(registry.open(DlgStiffness::kCommandId), DialogRegistry::kOk);
  EXPECT_EQ(modelNames(), std::vector<std::string>{"Renamed"});
  EXPECT_TRUE(document->IsModified());
}

}  // namespace stiffness_test

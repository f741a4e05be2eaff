// Truck definitions: the axle row a truck flattens into and the truck rebuilt from it, the names
// of new and copied trucks, the trucks vehicles use, and the commit that keeps edited trucks the
// same objects.

#include <gtest/gtest.h>

#include <QComboBox>

#include "DialogFixture.h"
#include "dialogs/DlgLoadTruck.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "ui/PreviewFrame.h"
#include "ui/SpinButton.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;

// Expected texts go through the same converter as the editor's lines, so the tests hold whatever
// unit text or precision it gives.
std::string kip(double pounds) {
  return unitConverter.formatValue(pounds, unit_key::kForce);
}

std::string feet(double length) {
  return unitConverter.formatValue(length, unit_key::kMajorLength);
}

// Builds a truck of a single axle set. The spacings lie between neighbouring axles, so there is
// one fewer than there are weights. The two closing zeros are the least and greatest gap to the
// set ahead, which a first set does not have.
LongTruck makeTruck(const std::string& name, const std::vector<double>& weights,
                    const std::vector<double>& spacings) {
  LongTruck truck;
  truck.setName(name);
  truck.addAxleSet(weights, spacings, 0.0, 0.0);
  return truck;
}

class LoadTruckTest : public DialogsTest {
 protected:
  // The user trucks of the document, in this order.
  void setUserTrucks(std::vector<LongTruck> trucks) {
    // These pointers reach into the parameter and end with this call. A test that needs the
    // document's own truck must fetch it from getUserTrucks() afterwards.
    std::vector<LongTruck*> pointers;
    for (LongTruck& truck : trucks) pointers.push_back(&truck);
    // The second list runs parallel to the first. Each truck gets -1, the value origins() also
    // gives a truck made in the editor.
    loads().setUserTrucks(pointers, std::vector<int>(pointers.size(), -1));
  }
  std::unique_ptr<LoadTruckEditor> makeEditor() {
    return std::make_unique<LoadTruckEditor>(manager(), notice);
  }
  // The user list shown with the truck at position i selected.
  static void showUserTruck(LoadTruckEditor& editor, int i) {
    // The position is set before the list is switched, so that the switch shows truck i. List 1
    // holds the user trucks, list 0 the library.
    editor.selectedTruck = i;
    editor.chooseLibrary(1);
  }
  // A vehicle of its own on the user truck.
  void addVehicleOn(LongTruck* truck, const std::string& name) {
    // setVehicles takes the whole list, so the present vehicles and their active flags are read
    // first and the new one is appended to both. The two lists must stay the same length.
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    LiveLoadVehicle vehicle;
    vehicle.setName(name);
    vehicle.addEnvelopeVehicle(truck, false, nullptr, false, false, true, true, true, true);
    vehicles.push_back(&vehicle);
    active.push_back(1);
    loads().setVehicles(vehicles, active);
  }
};

TEST_F(LoadTruckTest, NewTakesTheFirstFreeUserTruckName) {
  // Names 1 and 3 are taken, so the new truck must fill the gap with 2 and not continue with 4.
  setUserTrucks({makeTruck("User Truck 1", {1.0}, {}), makeTruck("User Truck 3", {1.0}, {})});
  auto editor = makeEditor();
  EXPECT_FALSE(editor->isUserShown());
  editor->newTruck();
  EXPECT_TRUE(editor->isUserShown());
  // The new truck goes to the end of the list, at index 2, although its name sorts between the
  // other two.
  EXPECT_EQ(editor->selectedTruck, 2);
  const LongTruck& truck = *editor->selectedTruckObject();
  EXPECT_EQ(truck.getName(), "User Truck 2");
  EXPECT_EQ(truck.getAxleWeights(0), (std::vector<double>{10000.0, 10000.0}));
  // The front axle stands at 0 and the others behind it at negative positions, so a gap of 10 puts
  // the second axle at -10.
  EXPECT_EQ(truck.getAxlePositions(0), (std::vector<double>{0.0, -10.0}));
  // Each working truck carries the index of the document truck it came from; the new one has none
  // and carries -1.
  EXPECT_EQ(editor->origins(), (std::vector<int>{0, 1, -1}));
  // The gap shown with an axle is the one behind it. The last axle has none, so its line ends at
  // the tab.
  EXPECT_EQ(editor->axleLines(), (std::vector<std::string>{"Axle 1:\t" + kip(10000.0) + "\t" + feet(10.0),
                                                           "Axle 2:\t" + kip(10000.0) + "\t"}));
}

TEST_F(LoadTruckTest, CopyNamesDropTheTrailingNumber) {
  // "HS 20-44" loses only its final digits and keeps the hyphen, giving "HS 20-" and then " 1".
  // "123" has nothing left and falls back to "Type". The 93 in "HL-93 Design Truck" is not at the
  // end and stays. "User Truck 3" becomes "User Truck 1" because the number restarts at the first
  // free one.
  setUserTrucks({makeTruck("HS 20-44", {1.0}, {}), makeTruck("123", {1.0}, {}),
                 makeTruck("HL-93 Design Truck", {1.0}, {}), makeTruck("User Truck 3", {1.0}, {})});
  const struct {
    int source;
    const char* copy;
  } cases[] = {{0, "HS 20- 1"}, {1, "Type 1"}, {2, "HL-93 Design Truck 1"}, {3, "User Truck 1"}};
  auto editor = makeEditor();
  // One editor serves all cases, so copies must land behind the four sources for the source
  // indices to stay right.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    showUserTruck(*editor, c.source);
    editor->copyTruck();
    EXPECT_EQ(editor->selectedTruckObject()->getName(), c.copy);
  }
}

TEST_F(LoadTruckTest, TheAxleCountAddsAndDropsAxles) {
  setUserTrucks({makeTruck("Two", {8000.0, 32000.0}, {14.0})});
  auto editor = makeEditor();
  showUserTruck(*editor, 0);
  ASSERT_TRUE(editor->setAxleCount(4));
  // The reference is read again after later count changes, so the editor has to rebuild the truck
  // in place and not replace the object.
  const LongTruck& truck = *editor->selectedTruckObject();
  // Added axles repeat the last weight and the last gap: two more of 32000, each 14 further back,
  // at -28 and -42.
  EXPECT_EQ(truck.getAxleWeights(0), (std::vector<double>{8000.0, 32000.0, 32000.0, 32000.0}));
  EXPECT_EQ(truck.getAxlePositions(0), (std::vector<double>{0.0, -14.0, -28.0, -42.0}));
  EXPECT_EQ(editor->axleCount, 4);

  // The selected axle is the one about to be dropped, so the selection must move to the new last
  // axle, index 2.
  editor->selectedAxle = 3;
  ASSERT_TRUE(editor->setAxleCount(3));
  EXPECT_EQ(editor->selectedAxle, 2);
  EXPECT_EQ(truck.getAxlePositions(0), (std::vector<double>{0.0, -14.0, -28.0}));

  // Counts that change nothing; a large one passes.
  for (int count : {0, -5, 3, LoadTruckEditor::kMaxAxleCount + 1, 999999999}) {
    SCOPED_TRACE(count);
    EXPECT_FALSE(editor->setAxleCount(count));
    EXPECT_EQ(truck.getNumAxles(0), 3);
  }
  // The editor's own limit is wider than the 200 at which the dialog's spin button stops.
  EXPECT_TRUE(editor->setAxleCount(250));
  EXPECT_EQ(truck.getNumAxles(0), 250);

  // Library trucks keep their axles.
  editor->chooseLibrary(0);
  EXPECT_FALSE(editor->setAxleCount(7));
}

TEST_F(LoadTruckTest, AVaryingGapSplitsTheTruckIntoAxleSets) {
  // The gap of 12 behind the second axle is the one made variable. The cut falls there, leaving
  // the axles of 10000 and 20000 in set 1 and those of 30000 and 40000 in set 2.
  setUserTrucks({makeTruck("Four", {10000.0, 20000.0, 30000.0, 40000.0}, {10.0, 12.0, 14.0})});
  const struct {
    int infinity;
    std::string range;
    bool unbounded;
  } cases[] = {{0, " to " + feet(30.0), false}, {1, " to Infinity", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto editor = makeEditor();
    showUserTruck(*editor, 0);
    editor->selectedAxle = 1;
    // Fills the fields from the second axle. It has to run before the fields are edited, or it
    // would overwrite the edits.
    editor->showTruck();
    editor->varies = 1;
    editor->infinity = c.infinity;
    // The text is set in both cases; with infinity on it must be ignored, and the line reads
    // "Infinity" instead of 30.
    editor->maxSpacingText = "30";
    editor->storeFields();
    EXPECT_EQ(editor->problem, "");
    const LongTruck& truck = *editor->selectedTruckObject();
    // Sets are numbered from 1, while 0 in calls such as getAxleWeights(0) means the whole truck.
    // The later checks ask for set 2, so the test stops here if the split failed.
    ASSERT_EQ(truck.getNumAxleSets(), 2);
    EXPECT_EQ(truck.getNumAxles(1), 2);
    EXPECT_EQ(truck.getNumAxles(2), 2);
    // Index 1 names the gap between sets 1 and 2. Its minimum remains the spacing the truck had
    // before.
    EXPECT_EQ(truck.getMinSpacing(1), 12.0);
    EXPECT_EQ(truck.isMaxSpacingInfinite(1), c.unbounded);
    EXPECT_EQ(editor->axleLines()[1], "Axle 2:\t" + kip(20000.0) + "\t" + feet(12.0) + c.range);
    EXPECT_EQ(editor->axleLines()[2], "Axle 3:\t" + kip(30000.0) + "\t" + feet(14.0));
  }
}

TEST_F(LoadTruckTest, AnUnsoundRowKeepsTheLastSoundTruck) {
  setUserTrucks({makeTruck("Three", {8000.0, 32000.0, 32000.0}, {14.0, 14.0})});
  // The two texts differ where storing and the final check test in another order. A maximum of
  // "-5" is below the gap of 14, which storing reports, while checkFields reports the negative
  // value first.
  const struct {
    const char* field;
    std::string text;
    int varies;
    std::string problem;
    std::string check;
  } cases[] = {
      {"weight", "-1", 0, "Axle weight is negative", "Axle weight is negative"},
      {"spacing", "-2", 0, "Axle spacing is negative", "Axle spacing is negative"},
      {"spacing", "-2", 1, "Variable axle spacing is negative", "Axle spacing is negative"},
      {"maximum", "5", 1, "Max spacing is less than min spacing", "Max spacing is less than min spacing"},
      {"maximum", "-5", 1, "Max spacing is less than min spacing", "Variable axle spacing is negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // A new editor for each case, so that no rejected text or problem carries over into the next
    // one.
    auto editor = makeEditor();
    showUserTruck(*editor, 0);
    const LongTruck& truck = *editor->selectedTruckObject();
    // A copy of the positions, since the truck itself may be rebuilt by storeFields.
    const std::vector<double> before = truck.getAxlePositions(0);
    editor->varies = c.varies;
    // Must be a reference: the assignment below has to reach the editor's own field.
    std::string& text = std::string(c.field) == "weight"    ? editor->weightText
                        : std::string(c.field) == "spacing" ? editor->spacingText
                                                            : editor->maxSpacingText;
    text = c.text;
    editor->storeFields();
    EXPECT_EQ(editor->problem, c.problem);
    EXPECT_EQ(truck.getAxlePositions(0), before);
    EXPECT_EQ(truck.getAxleWeights(0), (std::vector<double>{8000.0, 32000.0, 32000.0}));
    EXPECT_EQ(editor->checkFields(), c.check);
  }

  // While typing, a text that does not parse counts 0, a sound weight.
  auto editor = makeEditor();
  showUserTruck(*editor, 0);
  editor->weightText = "-";
  editor->storeFields();
  EXPECT_EQ(editor->problem, "");
  EXPECT_EQ(editor->selectedTruckObject()->getAxleWeights(1).front(), 0.0);
  // The check on the field is stricter than storing: it refuses the text that storing counted as
  // 0.
  EXPECT_NE(editor->checkWeight(), "OK");

  // An empty name renames the truck and still rebuilds it; the check asks for a name.
  editor->nameText = "  ";
  editor->weightText = "20";
  editor->storeFields();
  EXPECT_EQ(editor->problem, "Truck must have a name");
  EXPECT_EQ(editor->selectedTruckObject()->getName(), "");
  // The weight field is in kips and the truck holds pounds, so "20" is stored as 20000 even though
  // the name is a problem.
  EXPECT_EQ(editor->selectedTruckObject()->getAxleWeights(1).front(), 20000.0);
  EXPECT_EQ(editor->checkFields(), "Please enter a truck name");
}

// AASHTO LRFD 3.6.1.2.2: 8, 32 and 32 kip, 14 ft then 14 to 30 ft.
TEST_F(LoadTruckTest, TheDesignTruckFlattensAndRebuildsUnchanged) {
  auto editor = makeEditor();
  const std::vector<LongTruck*> library = editor->shownList();
  // The truck is looked up by name so that the test does not depend on its place in the library.
  const auto found = std::find_if(library.begin(), library.end(), [](const LongTruck* truck) {
    return truck->getName() == "HL-93 Design Truck";
  });
  ASSERT_NE(found, library.end());
  editor->selectedTruck = static_cast<int>(found - library.begin());
  editor->showTruck();
  EXPECT_EQ(editor->weights, (std::vector<double>{8000.0, 32000.0, 32000.0}));
  // Entry i describes the gap behind axle i. A fixed gap has its maximum equal to its minimum, as
  // in 14 and 14; only the second, 14 to 30, varies. The last axle has no gap and holds zeros.
  const std::vector<double> spacings{14.0, 14.0, 0.0};
  const std::vector<double> maxima{14.0, 30.0, 0.0};
  ASSERT_EQ(editor->spacings.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(editor->spacings[i], spacings[i], 1e-9);
    EXPECT_NEAR(editor->maxSpacings[i], maxima[i], 1e-9);
  }
  EXPECT_EQ(editor->variesFlags, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(editor->infiniteFlags, (std::vector<int>{0, 0, 0}));
  // Library trucks are never written.
  editor->weightText = "1";
  editor->storeFields();
  EXPECT_EQ((*found)->getAxleWeights(0), (std::vector<double>{8000.0, 32000.0, 32000.0}));

  // Puts the truck's own values back into the fields over the typed "1" before the copy is made.
  editor->showTruck();
  editor->copyTruck();
  editor->commit();
  EXPECT_EQ(notice.calls, 1);

  // Opened again, every axle passed through and stored back changes nothing.
  auto again = makeEditor();
  showUserTruck(*again, 0);
  for (int axle = 0; axle < 3; ++axle) {
    again->selectedAxle = axle;
    again->showTruck();
    again->storeFields();
    EXPECT_EQ(again->problem, "");
  }
  const LongTruck& truck = *again->selectedTruckObject();
  EXPECT_EQ(truck.getAxlePositions(0), (*found)->getAxlePositions(0));
  EXPECT_EQ(truck.getMinSpacings(), (*found)->getMinSpacings());
  EXPECT_EQ(truck.getMaxSpacings(), (*found)->getMaxSpacings());
  // The rebuilt truck has to compare equal to the stored one, so storing fields alone does not
  // count as an edit.
  EXPECT_FALSE(again->isModified());
}

TEST_F(LoadTruckTest, ATruckAVehicleUsesStays) {
  setUserTrucks({makeTruck("Permit", {30000.0, 30000.0}, {20.0}), makeTruck("Spare", {1000.0}, {})});
  // The vehicle needs the truck object the document holds, hence the lookup after setUserTrucks.
  addVehicleOn(loads().getUserTrucks().front(), "Permit Vehicle");
  auto editor = makeEditor();
  showUserTruck(*editor, 0);
  // deleteTruck returns the reason for a refusal and an empty text when the truck was removed.
  EXPECT_EQ(editor->deleteTruck(),
            "This truck is used in a live load vehicle\r\n(Permit Vehicle)\r\n\r\nThe truck must be removed "
            "from the "
            "vehicle\r\nbefore it can be deleted.");
  EXPECT_EQ(editor->workingCount(), 2);

  // A copy made here is never sought in the vehicles.
  editor->copyTruck();
  EXPECT_EQ(editor->deleteTruck(), "");
  EXPECT_EQ(editor->workingCount(), 2);
  // The copy stood last, at index 2; once it is gone the selection falls back to the new last
  // truck.
  EXPECT_EQ(editor->selectedTruck, 1);

  // Deleting the last user truck returns to the library.
  setUserTrucks({makeTruck("Only", {1000.0}, {})});
  auto single = makeEditor();
  showUserTruck(*single, 0);
  EXPECT_EQ(single->deleteTruck(), "");
  EXPECT_FALSE(single->isUserShown());
  EXPECT_EQ(single->selectedTruck, 0);
  EXPECT_EQ(single->truckLines().front(), single->shownList().front()->getName());
}

TEST_F(LoadTruckTest, PreviewWindows) {
  // The front axle lies at half of width plus truck length, which centres the truck: (20 + 10) / 2
  // = 15 for "Two", (28 + 28) / 2 = 28 for "Three". "Stacked" has length 0 and gets the same
  // window as a single axle, so the width never becomes zero.
  const struct {
    LongTruck truck;
    double width, front;
  } cases[] = {
      {makeTruck("One", {10000.0}, {}), 2.0, 1.0},
      {makeTruck("Two", {10000.0, 10000.0}, {10.0}), 20.0, 15.0},
      {makeTruck("Three", {8000.0, 32000.0, 32000.0}, {14.0, 14.0}), 28.0, 28.0},
      {makeTruck("Stacked", {10000.0, 10000.0}, {0.0}), 2.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.truck.getName());
    setUserTrucks({c.truck});
    auto editor = makeEditor();
    showUserTruck(*editor, 0);
    const LoadTruckEditor::PreviewWindow window = editor->previewWindow();
    EXPECT_DOUBLE_EQ(window.width, c.width);
    EXPECT_DOUBLE_EQ(window.front, c.front);
    std::vector<std::vector<int>> x, y;
    CurveStyleList styles;
    editor->previewCurves({30, 20, 330, 80}, x, y, styles);
    ASSERT_FALSE(x.empty());
    // Start values beyond the expected pixels, so that the first point replaces both.
    int left = 1000, right = -1000;
    for (const auto& curve : x)
      for (int px : curve) {
        left = std::min(left, px);
        right = std::max(right, px);
      }
    // The axles stand inside the rectangle; the outer wheels reach half a wheel (a quarter of
    // the height wide) beyond it.
    EXPECT_GE(left, 30 - 8);
    EXPECT_LE(right, 330 + 8);
  }
}

TEST_F(LoadTruckTest, OkKeepsEditedTrucksTheSameObjects) {
  setUserTrucks({makeTruck("Permit", {30000.0, 30000.0}, {20.0})});
  // Kept from before the dialog, to compare the object's identity after OK.
  LongTruck* permit = loads().getUserTrucks().front();
  addVehicleOn(permit, "Permit Vehicle");
  // The script is registered first because DoModal returns only once the dialog has been closed,
  // here by the script's own OK.
  scriptModal(DlgLoadTruck::kTemplateId, [](Dialog& dialog) {
    auto& trucks = static_cast<DlgLoadTruck&>(dialog);
    dialog.clickButton(DlgLoadTruck::IDC_USER);
    EXPECT_TRUE(trucks.editor().isUserShown());
    // The third axle repeats the last one, 30000. The weight typed next goes to the selected first
    // axle, so only that one becomes 12000.
    dialog.typeText(DlgLoadTruck::IDC_AXLE_COUNT, "3");
    dialog.typeText(DlgLoadTruck::IDC_WEIGHT, "12");
    dialog.clickButton(IDOK);
  });
  DlgLoadTruck dialog(manager(), notice);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(notice.calls, 1);
  // The same address must come back, since the vehicle refers to this truck by pointer.
  ASSERT_EQ(loads().getUserTrucks().front(), permit);
  EXPECT_EQ(permit->getAxleWeights(0), (std::vector<double>{12000.0, 30000.0, 30000.0}));
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads().getVehicles(vehicles, active);
  // The vehicle was not touched by the dialog, yet it sees three axles through the truck it
  // shares.
  EXPECT_EQ(vehicles.back()->getLongTruck(0)->getNumAxles(0), 3);
}

TEST_F(LoadTruckTest, BrowsingRenamingBackAndCancelWriteNothing) {
  setUserTrucks({makeTruck("Permit", {30000.0, 30000.0}, {20.0}), makeTruck("Spare", {1000.0}, {})});
  const std::vector<LongTruck*> before = loads().getUserTrucks();
  scriptModal(DlgLoadTruck::kTemplateId, [](Dialog& dialog) {
    dialog.chooseEntry(DlgLoadTruck::IDC_TRUCKS, 1);
    dialog.clickButton(DlgLoadTruck::IDC_USER);
    dialog.chooseEntry(DlgLoadTruck::IDC_TRUCKS, 1);
    dialog.chooseEntry(DlgLoadTruck::IDC_AXLES, 0);
    dialog.typeText(DlgLoadTruck::IDC_NAME, "Renamed");
    // Typing the old name again undoes the rename, so OK must judge by what differs in the end and
    // not by whether a field was touched.
    dialog.typeText(DlgLoadTruck::IDC_NAME, "Spare");
    dialog.clickButton(IDOK);
  });
  {
    DlgLoadTruck dialog(manager(), notice);
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());

  // The second run adds a truck and edits it; Cancel has to drop both with the editor's working
  // list.
  scriptModal(DlgLoadTruck::kTemplateId, [](Dialog& dialog) {
    dialog.clickButton(DlgLoadTruck::IDC_USER);
    dialog.clickButton(DlgLoadTruck::IDC_NEW);
    dialog.typeText(DlgLoadTruck::IDC_WEIGHT, "99");
    dialog.clickButton(IDCANCEL);
  });
  {
    DlgLoadTruck dialog(manager(), notice);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  // Compares pointers, which shows that neither the number of trucks nor the objects changed; the
  // next check covers the contents.
  EXPECT_EQ(loads().getUserTrucks(), before);
  EXPECT_EQ(before.front()->getAxleWeights(0), (std::vector<double>{30000.0, 30000.0}));
  EXPECT_EQ(notice.calls, 0);
}

TEST_F(LoadTruckTest, TheDialogRefusesWhatTheChecksRefuse) {
  setUserTrucks({makeTruck("Permit", {30000.0, 30000.0}, {20.0})});
  scriptModal(DlgLoadTruck::kTemplateId, [this](Dialog& dialog) {
    auto& trucks = static_cast<DlgLoadTruck&>(dialog);
    // On the library everything but New and Copy is off.
    EXPECT_FALSE(dialog.GetDlgItem(DlgLoadTruck::IDC_WEIGHT)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(DlgLoadTruck::IDC_DELETE)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(DlgLoadTruck::IDC_COPY)->isEnabled());
    dialog.clickButton(DlgLoadTruck::IDC_USER);
    EXPECT_TRUE(dialog.GetDlgItem(DlgLoadTruck::IDC_WEIGHT)->isEnabled());
    // The gap is fixed, so there is no maximum to enter until it is set to vary.
    EXPECT_FALSE(dialog.GetDlgItem(DlgLoadTruck::IDC_MAX_SPACING)->isEnabled());
    dialog.typeText(DlgLoadTruck::IDC_WEIGHT, "-1");
    // While typing, the problem appears in the preview only; the message box comes with OK.
    EXPECT_EQ(trucks.preview()->message(), "Axle weight is negative");
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts, (std::vector<std::string>{"Axle weight is negative"}));
    // A typed count of 0, or none, changes nothing.
    dialog.typeText(DlgLoadTruck::IDC_WEIGHT, "30");
    dialog.typeText(DlgLoadTruck::IDC_AXLE_COUNT, "0");
    dialog.typeText(DlgLoadTruck::IDC_AXLE_COUNT, "");
    EXPECT_EQ(trucks.editor().weights.size(), 2u);
    dialog.typeText(DlgLoadTruck::IDC_NAME, "");
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts.back(), "Please enter a truck name");
    // Both refused OKs left the dialog open, so the script must cancel for DoModal to return.
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadTruck dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(LoadTruckTest, ScreenshotOfAThreeSetTruck) {
  LongTruck truck;
  truck.setName("Permit 3 Units");
  // Seven axles in three sets. The last two arguments of the later sets are the gap to the set
  // ahead: 20 to 40, then 16 without upper limit.
  truck.addAxleSet({12000.0, 34000.0, 34000.0}, {14.0, 4.0}, 0.0, 0.0);
  truck.addAxleSet({34000.0, 34000.0}, {4.0}, 20.0, 40.0);
  truck.addAxleSet({20000.0, 20000.0}, {4.0}, 16.0, LongTruck::kUnboundedSpacing);
  setUserTrucks({truck});
  scriptModal(DlgLoadTruck::kTemplateId, [](Dialog& dialog) {
    dialog.clickButton(DlgLoadTruck::IDC_USER);
    // Index 2 is the last axle of the first set. The gap behind it is the variable one of 20 to
    // 40, so the box is checked and the maximum can be edited.
    dialog.chooseEntry(DlgLoadTruck::IDC_AXLES, 2);
    EXPECT_EQ(static_cast<DlgLoadTruck&>(dialog).editor().selectedAxle, 2);
    EXPECT_TRUE(dialog.isChecked(DlgLoadTruck::IDC_VARIES));
    EXPECT_TRUE(dialog.GetDlgItem(DlgLoadTruck::IDC_MAX_SPACING)->isEnabled());
    const SpinButton& spin = static_cast<DlgLoadTruck&>(dialog).spin();
    EXPECT_EQ(spin.lower(), 1);
    EXPECT_EQ(spin.upper(), 200);
    saveScreenshot(dialog, "load-truck");
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadTruck dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace

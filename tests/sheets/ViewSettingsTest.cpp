// The moving-truck and model view settings dialogs offscreen: what they enable, the checks of OK,
// the values they hand back, and their pictures.

#include <gtest/gtest.h>

#include <QPixmap>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "sheets/DlgModelSettings.h"
#include "sheets/DlgMovingSettings.h"
#include "sheets/PageTestSupport.h"
#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using page_test::RecordingBox;
using Moving = DlgMovingSettings;
using Switch = ModelSettingsEditor;

// Runs the two settings dialogs the way a caller does: values go into the editor, OnInitDialog
// shows them, the test clicks or types, and UpdateData(true) checks the input before the results
// are read from the editor. The application manager comes from the environment, so SetUp resets it
// and selects US units with the LRFD specification before each test. One test works on the
// moving-truck editor alone, without a dialog. Two tests end by saving a picture, after checking
// that no text in the window is cut off.
class ViewSettingsTest : public ModelTest {
 protected:
  void SetUp() override {
    // The reset comes first, so that the units and specification chosen next are the ones the test
    // starts with.
    manager().reset();
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  }
  AppManager& manager() { return environment().manager(); }
  // Qt also reports a widget as disabled when its parent is. The id must belong to the dialog,
  // because the result of GetDlgItem is used directly.
  static bool enabled(const Dialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }
  static void save(Dialog& dialog, const std::string& name) {
    const QPixmap picture = dialog.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(dialog)), "");
    // A failed ASSERT leaves only this helper, which must return void for that; the calling test
    // goes on.
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((dialog_test::screenshotFolder() / name).string())));
  }
};

TEST_F(ViewSettingsTest, BeforeTheAnalysisOnlyTheNoticeIsListedAndTheFirstPointIsGiven) {
  RecordingBox box;
  {
    Moving dialog(manager());
    // A step above zero is handed in so that the step check in UpdateData(true) cannot decide the
    // outcome.
    dialog.editor().setTruckStep(10.0);
    dialog.OnInitDialog();
    // The single entry is the notice and not a point, so accepting the dialog must give a null
    // result point.
    EXPECT_EQ(dialog.getCount(Moving::IDC_POINT), 1);
    EXPECT_EQ(dialog.controlText(Moving::IDC_POINT), "No bridge points - analysis not complete");
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.editor().getResultPoint(), nullptr);
  }
  BridgeModel& model = *manager().getBridgeModel();
  Span* span = bridge_test::addSpan(model, "Span 1", 100.0);
  auto* point = new BridgePoint();
  point->setMember(span);
  model.registerBridgePoints({point}, span, 1);
  // A second dialog is built now that the model has a point. Nothing is picked in it and no
  // analysis has been run, so the point must come from the dialog's own choice.
  Moving dialog(manager());
  dialog.editor().setTruckStep(10.0);
  dialog.OnInitDialog();
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.editor().getResultPoint(), point);
  EXPECT_TRUE(box.texts.empty());
}

TEST_F(ViewSettingsTest, TheContributionDecidesTheEffectAndItsEnabling) {
  RecordingBox box;
  Moving dialog(manager());
  dialog.editor().setTruckStep(10.0);
  dialog.editor().setContribution('+');
  dialog.OnInitDialog();
  // No user truck: the specification's are listed and "User" cannot be chosen.
  EXPECT_FALSE(enabled(dialog, Moving::IDC_USER_SOURCE));
  EXPECT_EQ(dialog.getCount(Moving::IDC_TRUCK),
            static_cast<int>(manager().getSpecification()->getSpecTrucks().size()));
  // With '+' handed in, maximum and minimum cannot be chosen. The clicks below show the same for
  // negative, and that only IDC_ALL opens the effect group.
  EXPECT_FALSE(enabled(dialog, Moving::IDC_MAXIMUM));
  dialog.clickButton(Moving::IDC_NEGATIVE);
  EXPECT_FALSE(enabled(dialog, Moving::IDC_EFFECT_GROUP));
  dialog.clickButton(Moving::IDC_ALL);
  EXPECT_TRUE(enabled(dialog, Moving::IDC_EFFECT_GROUP));
  EXPECT_TRUE(enabled(dialog, Moving::IDC_MINIMUM));
  dialog.clickButton(Moving::IDC_TORSION);
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.editor().getContribution(), 'A');
  // Neither IDC_MAXIMUM nor IDC_MINIMUM was clicked on the way, and the effect must still read
  // 'N'. The degree of freedom 3 belongs to the torsion click.
  EXPECT_EQ(dialog.editor().getEffect(), 'N');
  EXPECT_EQ(dialog.editor().getDOF(), 3);
  EXPECT_EQ(dialog.controlText(Moving::IDC_SPEC_SOURCE), "Spec - LRFD");
  save(dialog, "moving-truck-settings.png");
}

TEST_F(ViewSettingsTest, LocationAndStepTexts) {
  struct Case {
    std::string location;
    std::string step;
    bool ok;
    std::string message;
  };
  // The location may be zero or negative, but the step must be above zero. "2 m" is accepted
  // although US units are in use, so a text may carry its own unit.
  const Case cases[] = {
      {"0 ft", "10 ft", true, ""},
      {"-5 ft", "2 m", true, ""},
      {"0 ft", "0 m", false, "Truck step must be positive"},
      {"0 ft", "-1 ft", false, "Truck step must be positive"},
      {"here", "10 ft", false, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location + " / " + c.step);
    Moving dialog(manager());
    dialog.OnInitDialog();
    // Typed after OnInitDialog, so these texts are what UpdateData(true) reads.
    dialog.typeText(Moving::IDC_LOCATION, c.location);
    dialog.typeText(Moving::IDC_STEP, c.step);
    RecordingBox box;
    EXPECT_EQ(dialog.UpdateData(true), c.ok);
    if (c.ok) {
      EXPECT_TRUE(box.texts.empty());
      // The expected value goes through the same converter, so the test does not depend on the
      // unit in which lengths are held.
      EXPECT_EQ(dialog.editor().getTruckLocation(),
                unitConverter.parseValue(c.location, unit_key::kMajorLength));
    } else {
      ASSERT_EQ(box.texts.size(), 1u);
      // "?" stands for a refusal that must show one message whose wording is not tested.
      if (c.message != "?") {
        EXPECT_EQ(box.texts[0], c.message);
      }
    }
  }
}

TEST_F(ViewSettingsTest, TheSettersAndGettersKeepTheirCodes) {
  MovingSettingsEditor editor(manager());
  editor.setDirection('R');
  // An unknown code is ignored and the last valid one stays, here 'R'. The effect treats 'Q' the
  // same way.
  editor.setDirection('?');
  EXPECT_EQ(editor.getDirection(), 'R');
  editor.setContribution('-');
  EXPECT_EQ(editor.getContribution(), '-');
  editor.setEffect('N');
  editor.setEffect('Q');
  EXPECT_EQ(editor.getEffect(), 'N');
  const std::vector<LongTruck*> trucks = manager().getSpecification()->getSpecTrucks();
  // Guards trucks[1] below; with fewer than two trucks the test stops here.
  ASSERT_GE(trucks.size(), 2u);
  editor.setTruck(trucks[1]);
  // Handing in a truck of the specification also selects the source that lists it, which is 0.
  EXPECT_EQ(editor.truckSource, 0);
  EXPECT_EQ(editor.getTruck(), trucks[1]);
  // A position beyond the newly chosen source's list goes back to its first truck.
  editor.truckSource = 1;
  editor.truckIndex = 5;
  // This call is what corrects the position: source 1 has no trucks here, so 5 is out of range and
  // becomes 0. It has to come before the check of truckIndex.
  EXPECT_TRUE(editor.truckEntries().empty());
  EXPECT_EQ(editor.truckIndex, 0);
  EXPECT_EQ(editor.getTruck(), nullptr);
  editor.setTruckStep(12.5);
  // The getter is compared with the parsed text and not with 12.5, because the step is kept as
  // text and its formatting may round.
  EXPECT_DOUBLE_EQ(editor.getTruckStep(), unitConverter.parseValue(editor.stepText, unit_key::kMajorLength));
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  EXPECT_EQ(MovingSettingsEditor(manager()).specificationCaption(), "Spec - LFD");
}

TEST_F(ViewSettingsTest, AnglesAndTheirIncrement) {
  struct Case {
    int id;
    std::string text;
    std::string message;
  };
  // Both ends of the angle range are allowed: 360 passes and 360.1 does not. The increment must be
  // above zero, and 360 is still accepted.
  const Case cases[] = {
      {DlgModelSettings::IDC_HORIZONTAL, "-360", ""},
      {DlgModelSettings::IDC_HORIZONTAL, "360", ""},
      {DlgModelSettings::IDC_HORIZONTAL, "360.1", "Angle must be between -360 and 360 degrees"},
      {DlgModelSettings::IDC_VERTICAL, "-360.1", "Angle must be between -360 and 360 degrees"},
      {DlgModelSettings::IDC_VERTICAL, "90", ""},
      {DlgModelSettings::IDC_STEP, "0", "Angle increment must be positive"},
      {DlgModelSettings::IDC_STEP, "360", ""},
      {DlgModelSettings::IDC_STEP, "wide", "Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DlgModelSettings dialog(manager());
    // A valid increment is handed in so that the angle cases are judged by their angle alone.
    dialog.editor().setAngleStep(15.0);
    dialog.OnInitDialog();
    dialog.typeText(c.id, c.text);
    RecordingBox box;
    EXPECT_EQ(dialog.UpdateData(true), c.message.empty());
    EXPECT_EQ(box.texts,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

TEST_F(ViewSettingsTest, SwitchesReadBackByTheirObjectsAndTheAnalysis) {
  RecordingBox box;
  DlgModelSettings dialog(manager());
  ModelSettingsEditor& editor = dialog.editor();
  for (int id :
       {Switch::IDC_MEMBERS, Switch::IDC_CABLES, Switch::IDC_CABLE_LABELS, Switch::IDC_FLEXURE_LABELS})
    editor.setDisplayFlag(id, true);
  editor.setDisplayFlag(Switch::IDC_NODES, true);  // not a model switch: ignored
  // These two are set on purpose, so that reading false at the end shows the missing analysis
  // overriding them.
  for (int id : {Switch::IDC_NODES, Switch::IDC_ELEMENTS}) editor.setFEDisplayFlag(id, true);
  editor.setAngleStep(10.0);
  dialog.OnInitDialog();
  // No cables, no reinforcement, no analysis: those switches are disabled.
  for (int id :
       {Switch::IDC_CABLES, Switch::IDC_CABLE_LABELS, Switch::IDC_FLEXURE, Switch::IDC_SHEAR,
        Switch::IDC_NODES, Switch::IDC_NODE_LABELS, Switch::IDC_ELEMENTS, Switch::IDC_ELEMENT_LABELS})
    EXPECT_FALSE(enabled(dialog, id)) << id;
  EXPECT_TRUE(enabled(dialog, Switch::IDC_MEMBERS));
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_TRUE(editor.getDisplayFlag(Switch::IDC_MEMBERS));
  // Disabled, yet read back as handed in.
  EXPECT_TRUE(editor.getDisplayFlag(Switch::IDC_CABLES));
  // True because IDC_CABLES was handed in as well. IDC_FLEXURE was not, so its label flag is
  // dropped below.
  EXPECT_TRUE(editor.getDisplayFlag(Switch::IDC_CABLE_LABELS));
  // A label without its object reads false.
  EXPECT_FALSE(editor.getDisplayFlag(Switch::IDC_FLEXURE_LABELS));
  EXPECT_FALSE(editor.getDisplayFlag(Switch::IDC_NODES));
  // Before "fe" the finite-element switches read false whatever was handed in.
  for (int id :
       {Switch::IDC_NODES, Switch::IDC_NODE_LABELS, Switch::IDC_ELEMENTS, Switch::IDC_ELEMENT_LABELS})
    EXPECT_FALSE(editor.getFEDisplayFlag(id)) << id;
  // An id that belongs to no switch reads false.
  EXPECT_FALSE(editor.getDisplayFlag(4242));
  save(dialog, "model-view-settings.png");
}

}  // namespace

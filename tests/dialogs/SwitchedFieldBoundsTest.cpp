// The dialogs of the fields that take effect only while switched on refuse at OK, typed with real
// keys and clicks, what Analyze refuses of them and in its words: the temperatures and the creep
// strain of the loads while they are active, the offset of the bridge line while an offset type
// takes it. The refusal leaves the document as it was; switched off, a stored value out of bounds
// is only kept, and OK passes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <string>
#include <vector>

#include "AlignmentFixture.h"
#include "DialogFixture.h"
#include "InputEvents.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgAlignmentHorz.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadTemperature.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/RegisterDialogs.h"
#include "loads/LoadValueChecks.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgeModelInput.h"
#include "model/PrestressCable.h"
#include "sheets/DlpPSframeProps.h"
#include "sheets/DlsPScable.h"
#include "ui/PageView.h"

namespace switched_field_bounds_test {

using namespace dialogs_test;
using input_events::clickOn;
using input_events::typeInto;

const std::string kDegF =
    " \xC2\xB0"
    "F";

class LoadBoundsTest : public DialogsTest {};

// Typed into a new US document's dialog (defaults: high 80, median 45, low 10 degrees F, off) with
// the load switched on by a click: what OK says, and the stored rise, median and fall after it.
TEST_F(LoadBoundsTest, TheTemperatureDialogRefusesTemperaturesNoBridgeMeets) {
  const std::string bounds =
      " of the temperature load must be between -200.00" + kDegF + " and 300.00" + kDegF + "; it is ";
  const std::string upper = "The upper temperature (the median TemperatureLoad1 raised by TemperatureLoad)";
  const struct {
    const char *high, *median, *low;
    std::string refusal;  // empty: accepted
    double rise, median_, fall;
  } cases[] = {
      // A 309-digit upper temperature reached the report.
      {"1e308", "45", "10", upper + bounds + "1e+308" + kDegF + ".", 0, 0, 0},
      {"400", "45", "10", upper + bounds + "400.00" + kDegF + ".", 0, 0, 0},
      {"80", "-250", "-300", "The median temperature (TemperatureLoad1)" + bounds + "-250.00" + kDegF + ".",
       0, 0, 0},
      {"80", "45", "-201",
       "The lower temperature (the median TemperatureLoad1 lowered by TemperatureLoad2)" + bounds +
           "-201.00" + kDegF + ".",
       0, 0, 0},
      {"300", "45", "-200", "", 255.0, 45.0, -245.0},
  };
  for (const auto& c : cases) {
    const std::string& refusal = c.refusal;
    SCOPED_TRACE(std::string(c.high) + " / " + c.median + " / " + c.low);
    loads().setTemperatureLoad(35.0);
    loads().setTemperatureLoad1(45.0);
    loads().setTemperatureLoad2(-35.0);
    loads().setTemperatureActive(false);
    document->SetModifiedFlag(false);
    box.texts.clear();
    notice.calls = 0;
    const int result = runToOk<DlgLoadTemperature>(DlgLoadTemperature::kTemplateId, [&](Dialog& window) {
      clickOn(*window.GetDlgItem(DlgLoadTemperature::kActiveId));
      typeInto(*window.GetDlgItem(DlgLoadTemperature::kHighId), c.high);
      typeInto(*window.GetDlgItem(DlgLoadTemperature::kMedianId), c.median);
      typeInto(*window.GetDlgItem(DlgLoadTemperature::kLowId), c.low);
    });
    if (!refusal.empty()) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(box.texts, std::vector<std::string>{refusal});
      EXPECT_EQ(loads().getTemperatureLoad(), 35.0);
      EXPECT_EQ(loads().getTemperatureLoad1(), 45.0);
      EXPECT_EQ(loads().getTemperatureLoad2(), -35.0);
      EXPECT_FALSE(loads().isTemperatureActive());
      EXPECT_EQ(notice.calls, 0);
      EXPECT_FALSE(document->IsModified());
      continue;
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(box.texts.empty());
    EXPECT_DOUBLE_EQ(loads().getTemperatureLoad(), c.rise);
    EXPECT_DOUBLE_EQ(loads().getTemperatureLoad1(), c.median_);
    EXPECT_DOUBLE_EQ(loads().getTemperatureLoad2(), c.fall);
    EXPECT_TRUE(loads().isTemperatureActive());
    // What the dialog stored, Analyze takes.
    EXPECT_EQ(load_value_checks::temperatureProblem(
                  loads().getTemperatureLoad1(), loads().getTemperatureLoad(), loads().getTemperatureLoad2()),
              "");
  }
}

TEST_F(LoadBoundsTest, TheTemperatureDialogKeepsASwitchedOffTemperatureItDoesNotUse) {
  loads().setTemperatureLoad1(1e308);
  const double rise = loads().getTemperatureLoad();
  EXPECT_EQ(runToOk<DlgLoadTemperature>(DlgLoadTemperature::kTemplateId, [](Dialog&) {}), IDOK);
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(loads().getTemperatureLoad1(), 1e308);
  EXPECT_EQ(loads().getTemperatureLoad(), rise);
  // Switched on with it, OK is refused as Analyze would refuse it.
  const std::string analyze =
      load_value_checks::temperatureProblem(1e308, rise, loads().getTemperatureLoad2());
  ASSERT_FALSE(analyze.empty());
  EXPECT_EQ(runToOk<DlgLoadTemperature>(
                DlgLoadTemperature::kTemplateId,
                [](Dialog& window) { clickOn(*window.GetDlgItem(DlgLoadTemperature::kActiveId)); }),
            IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{analyze});
  EXPECT_FALSE(loads().isTemperatureActive());
}

// The dialog shows the shortening; the document keeps its negative, CreepLoad.
TEST_F(LoadBoundsTest, TheCreepDialogRefusesAStrainNoConcreteTakes) {
  const std::string bounds =
      "The creep and shrinkage strain (CreepLoad) of the creep and shrinkage load must be between -0.01 and 0.01 "
      "in/in; it is ";
  const struct {
    const char* typed;
    std::string refusal;  // empty: accepted
    double stored;
  } cases[] = {
      // Results of inf and nan were printed.
      {"1e308", bounds + "-1e+308 in/in.", 0.0},
      {"-1e308", bounds + "1e+308 in/in.", 0.0},
      // A strain of 100 %.
      {"1", bounds + "-1 in/in.", 0.0},
      {"0.0100001", bounds + "-0.0100001 in/in.", 0.0},
      {"0.01", "", -0.01},
      {"-0.0003", "", 0.0003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    loads().setCreepLoad(-0.000525);
    loads().setCreepActive(false);
    document->SetModifiedFlag(false);
    box.texts.clear();
    const int result = runToOk<DlgLoadCreep>(DlgLoadCreep::kTemplateId, [&](Dialog& window) {
      clickOn(*window.GetDlgItem(DlgLoadCreep::kActiveId));
      typeInto(*window.GetDlgItem(DlgLoadCreep::kStrainId), c.typed);
    });
    const bool refused = !c.refusal.empty();
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    EXPECT_EQ(loads().getCreepLoad(), refused ? -0.000525 : c.stored);
    EXPECT_EQ(loads().isCreepActive(), !refused);
    EXPECT_EQ(document->IsModified(), !refused);
  }
  // Switched off, a strain out of bounds is kept and OK passes.
  loads().setCreepLoad(1e308);
  loads().setCreepActive(false);
  box.texts.clear();
  EXPECT_EQ(runToOk<DlgLoadCreep>(DlgLoadCreep::kTemplateId, [](Dialog&) {}), IDOK);
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(loads().getCreepLoad(), 1e308);
}

class OffsetBoundsTest : public AlignmentTest {
 protected:
  int run(std::function<void(Dialog&)> script) {
    scriptModal(DlgAlignmentHorz::kTemplateId, std::move(script));
    DlgAlignmentHorz dialog(manager(), sink);
    return dialog.DoModal();
  }
};

// In SI (metres) on a bridge of one 50 m span: the offset typed under the offset type clicked.
TEST_F(OffsetBoundsTest, TheAlignmentDialogRefusesAnOffsetOfTheBridgeLineFromAnotherRoad) {
  addSpans({50.0});
  const std::string between =
      " of the horizontal alignment must be between -3048.000 m and 3048.000 m; it is ";
  const struct {
    int typeId;
    int fieldId;
    const char* typed;
    std::string refusal;  // empty: accepted
  } cases[] = {
      // A beam element of zero length was refused, naming neither the offset nor the alignment.
      {DlgAlignmentHorz::kConstantId, AlignmentHorzEditor::kOffsetAId, "1e300",
       "The offset A (OffsetA)" + between + "1e+300 m."},
      {DlgAlignmentHorz::kConstantId, AlignmentHorzEditor::kOffsetAId, "-3049",
       "The offset A (OffsetA)" + between + "-3049.000 m."},
      {DlgAlignmentHorz::kVariableId, AlignmentHorzEditor::kOffsetBId, "5000",
       "The offset B (OffsetB)" + between + "5000.000 m."},
      // The bound typed is the bound, whatever the conversion from metres adds to it.
      {DlgAlignmentHorz::kConstantId, AlignmentHorzEditor::kOffsetAId, "-3048", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.texts.clear();
    sink.commands.clear();
    const int result = run([&](Dialog& window) {
      window.show();
      clickOn(*window.GetDlgItem(c.typeId));
      typeInto(*window.GetDlgItem(c.fieldId), c.typed);
      clickOn(*window.GetDlgItem(IDOK));
      if (window.isVisible()) clickOn(*window.GetDlgItem(IDCANCEL));
    });
    const bool refused = !c.refusal.empty();
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    EXPECT_EQ(sink.commands.size(), refused ? 0u : 1u);
    if (refused) {
      const AlignmentHorz* stored = input().getAlignmentHorz();
      EXPECT_TRUE(stored == nullptr || stored->getOffsetType() == '0');
    }
  }
  // The check the dialog made is Analyze's.
  EXPECT_NE(alignmentOffsetProblem('C', 1e308, 0.0), "");
  EXPECT_EQ(alignmentOffsetProblem('0', 1e308, 1e308), "");
  EXPECT_EQ(alignmentOffsetProblem('C', 0.0, 1e308), "");
}

// The example's first cable, of "Strand 270" (fpu 270 ksi), with its losses applied on the frame
// page by clicks and keys: past the strength OK is refused in Analyze's words and the cable keeps
// its losses.
TEST_F(LoadBoundsTest, TheCableDialogRefusesAppliedLossesPastTheStrengthOfItsStrand) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  const PrestressCable& cable = *manager().getBridgeModel()->getModelInput()->getPrestressCable(0);
  const double stored = cable.getUserLosses();
  const struct {
    const char* typed;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"1e300",
       "The user losses (UserLosses) of prestress cable \"Frame 1 cable\" must be at most the tensile strength fpu "
       "(Fpu) of its material \"Strand 270\", 270.00 ksi; it is 1e+300 ksi."},
      {"270.01",
       "The user losses (UserLosses) of prestress cable \"Frame 1 cable\" must be at most the tensile strength fpu "
       "(Fpu) of its material \"Strand 270\", 270.00 ksi; it is 270.01 ksi."},
      {"270", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.texts.clear();
    scriptModal(DlgPrestressCable::kTemplateId, [&](Dialog& dialog) {
      dialog.show();
      SheetView* view = &static_cast<DlgPrestressCable&>(dialog).sheetView();
      // The frame page's tab, clicked.
      QTabBar& tabs = *view->tabs()->tabBar();
      const QPoint at = tabs.tabRect(2).center();
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(tabs.mapToGlobal(at)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&tabs, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(tabs.mapToGlobal(at)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&tabs, &release);
      ASSERT_EQ(view->tabs()->currentIndex(), 2);
      PageView& frame = view->pageView(2);
      clickOn(*frame.GetDlgItem(DlpPSframeProps::IDC_USER_LOSSES));
      typeInto(*frame.GetDlgItem(DlpPSframeProps::IDC_LOSSES), c.typed);
      clickOn(*dialog.GetDlgItem(IDOK));
      if (dialog.isVisible()) clickOn(*dialog.GetDlgItem(IDCANCEL));
    });
    const bool refused = !c.refusal.empty();
    EXPECT_EQ(registry.open(DlgPrestressCable::kCommandId, 0, 0),
              refused ? DialogRegistry::kCancel : DialogRegistry::kOk);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    const PrestressCable& now = *manager().getBridgeModel()->getModelInput()->getPrestressCable(0);
    EXPECT_EQ(now.getApplyUserLoss(), !refused);
    EXPECT_DOUBLE_EQ(now.getUserLosses(), refused ? stored : 270.0 * 144000.0);
  }
}

}  // namespace switched_field_bounds_test

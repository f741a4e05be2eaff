// The dead load and user load set dialogs refuse at OK, by keys and clicks, a placed load's
// magnitude the analysis would refuse: a force past a billion kips (per foot when distributed), a
// moment past a trillion kip-ft, a settlement past 100 ft, a rotation past a quarter turn. Each
// typed value is also put into the load set and given to the analysis's own check, which must
// agree with the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "dialogs/DlgLoadDead.h"
#include "dialogs/DlgLoadUser.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "units/UnitConverter.h"

namespace placed_load_bounds_test {

using namespace dialogs_test;
using Dead = DlgDeadLoadBase;
using User = DlgLoadUser;

using input_events::typeInto;

// One case: the load's type and vector as the dialog's lists give them, the field typed into,
// the text typed, and the refusal (empty: accepted).
struct Case {
  int type;    // 0 concentrated, 1 distributed
  int vector;  // user loads: 0 force, 1 moment, 2 settlement, 3 rotation
  bool end;
  const char* typed;
  const char* refusal;
};

class PlacedLoadBoundsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
  }
  BridgeObject* firstSpan() { return manager().getBridgeModel()->getModelInput()->getSpan(0); }

  // A load of the case's type and vector on span 1, both magnitudes 0 and, when distributed,
  // from 0 to 10 ft.
  BasicLoad caseLoad(const Case& c) {
    BasicLoad load;
    load.setName("Load 1");
    load.setLoadType(c.type == 1 ? BasicLoad::DISTRIBUTED : BasicLoad::POINT);
    const int vectors[] = {BasicLoad::FORCE, BasicLoad::MOMENT, BasicLoad::DISPLACEMENT, BasicLoad::ROTATION};
    load.setLoadVector(vectors[c.vector]);
    load.setLoadDirection(BasicLoad::Y);
    load.setLoadSystem(BasicLoad::GLOBAL);
    if (c.type == 1) load.setDistance(BasicLoad::END, 10.0);
    return load;
  }
  void storeDead(const BasicLoad& load) {
    DeadLoadSet set;
    set.setIncludeSelfWeight(true);
    set.insertPlacedBasicLoad({firstSpan()}, load, -1);
    loads().setDeadLoadSet(set);
    ASSERT_TRUE(loads().isLoadTypeActive(LoadType::kDeadLoad, -1));
    document->SetModifiedFlag(false);
  }
  void storeUser(const BasicLoad& load) {
    UserLoadSet set;
    set.setName("Jacking");
    set.insertPlacedBasicLoad({firstSpan()}, load, -1);
    std::vector<UserLoadSet*> sets{&set};
    loads().setUserLoadSets(sets);
    loads().setUserLoadSetActive(0, true);
    document->SetModifiedFlag(false);
  }
  // The value typed, in the internal unit of the field's quantity.
  static double internal(const std::string& typed, UnitKey quantity) {
    return unitConverter.parseValue(typed, quantity);
  }
};

UnitKey quantityOf(const Case& c) {
  static constexpr UnitKey point[] = {unit_key::kForce, unit_key::kMoment, unit_key::kMinorLength,
                                      unit_key::kAngle};
  static constexpr UnitKey linear[] = {unit_key::kLinearForce, unit_key::kLinearMoment,
                                       unit_key::kMinorLength, unit_key::kAngle};
  return c.type == 1 ? linear[c.vector] : point[c.vector];
}

TEST_F(PlacedLoadBoundsTest, TheDeadLoadDialogRefusesAMagnitudeTheAnalysisRefusesNamingTheField) {
  const Case cases[] = {
      {0, 0, false, "1000000001", "Load Magnitude must be at most 1000000000.000 kip; it is 1000000001.000 kip."},
      // Past the bound by less than the field's last decimal: told apart by more decimals.
      {0, 0, false, "1000000000.004", "Load Magnitude must be at most 1000000000.000 kip; it is 1000000000.004 kip."},
      // The bound typed is the bound.
      {0, 0, false, "1000000000", ""},
      {1, 0, false, "1e12", "Start Magnitude must be at most 1e+09 kip/ft; it is 1e+12 kip/ft."},
      {1, 0, true, "2000000000", "End Magnitude must be at most 1e+09 kip/ft; it is 2e+09 kip/ft."},
      {1, 0, true, "1000000000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end ? "end " : "start ") + c.typed);
    storeDead(caseLoad(c));
    box.texts.clear();
    const int result = runToOk<DlgLoadDead>(DlgLoadDead::kTemplateId, [&](Dialog& window) {
      ASSERT_EQ(window.controlText(Dead::kNameId), "Load 1");
      typeInto(*window.GetDlgItem(c.end ? Dead::kEndMagnitudeId : Dead::kStartMagnitudeId), c.typed);
    });
    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    // Refused: nothing written. Accepted: written acting downward.
    const double value = internal(c.typed, quantityOf(c));
    const BasicLoad stored = loads().getDeadLoadSet()->getBasicLoad(0);
    const int end = c.end ? BasicLoad::END : BasicLoad::BEGIN;
    // (The bound typed in kips comes out of the conversion a rounding error past it, and is stored
    // as the bound.)
    EXPECT_DOUBLE_EQ(stored.getMagnitude(end), refused ? 0.0 : -value);
    EXPECT_EQ(document->IsModified(), !refused);
    // The analysis's own check of the load the dialog was given, or of the load it wrote.
    BasicLoad given = caseLoad(c);
    given.setMagnitude(end, refused ? -value : stored.getMagnitude(end));
    storeDead(given);
    EXPECT_EQ(loads().findValueProblem().empty(), !refused) << loads().findValueProblem();
  }
}

TEST_F(PlacedLoadBoundsTest, TheUserLoadDialogRefusesAMagnitudeTheAnalysisRefusesNamingTheField) {
  const Case cases[] = {
      {0, 0, false, "-1000000001",
       "Load Magnitude must be between -1000000000.000 kip and 1000000000.000 kip; it is -1000000001.000 kip."},
      {0, 0, false, "-1000000000", ""},
      {0, 1, false, "1000000000100",
       "Load Magnitude must be between -1000000000000.000 kip\u00b7ft and 1000000000000.000 kip\u00b7ft; it is "
       "1000000000100.000 kip\u00b7ft."},
      {0, 1, false, "1000000000000", ""},
      {1, 1, true, "-2e12",
       "End Magnitude must be between -1e+12 kip\u00b7ft/ft and 1e+12 kip\u00b7ft/ft; it is -2e+12 kip\u00b7ft/ft."},
      // A settlement of 100 ft, in inches.
      {0, 2, false, "1200.001", "Load Magnitude must be between -1200.000 in and 1200.000 in; it is 1200.001 in."},
      {0, 2, false, "1200", ""},
      // A rotation of a quarter turn, in degrees.
      {0, 3, false, "90.001", "Load Magnitude must be between -90.0000 \u00b0 and 90.0000 \u00b0; it is 90.0010 \u00b0."},
      {0, 3, false, "-90", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end ? "end " : "start ") + c.typed);
    storeUser(caseLoad(c));
    box.texts.clear();
    const int result = runToOk<DlgLoadUser>(User::kTemplateId, [&](Dialog& window) {
      ASSERT_EQ(window.controlText(User::kLoadNameId), "Load 1");
      typeInto(*window.GetDlgItem(c.end ? User::kEndMagnitudeId : User::kStartMagnitudeId), c.typed);
    });
    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    const double value = internal(c.typed, quantityOf(c));
    const BasicLoad stored = loads().getUserLoadSets().front()->getBasicLoad(0);
    const int end = c.end ? BasicLoad::END : BasicLoad::BEGIN;
    EXPECT_DOUBLE_EQ(stored.getMagnitude(end), refused ? 0.0 : value);
    BasicLoad given = caseLoad(c);
    given.setMagnitude(end, refused ? value : stored.getMagnitude(end));
    storeUser(given);
    EXPECT_EQ(loads().findValueProblem().empty(), !refused) << loads().findValueProblem();
  }
}

// A point load's end magnitude is never applied: a dialog showing a stored one out of bounds
// still takes OK, as the analysis takes the load.
TEST_F(PlacedLoadBoundsTest, APointLoadsUnusedEndMagnitudeIsNotRefused) {
  BasicLoad load = caseLoad({0, 0, false, "", ""});
  load.setMagnitude(BasicLoad::END, -5.0e12);
  storeDead(load);
  ASSERT_TRUE(loads().findValueProblem().empty()) << loads().findValueProblem();
  box.texts.clear();
  EXPECT_EQ(runToOk<DlgLoadDead>(DlgLoadDead::kTemplateId, [](Dialog&) {}), IDOK);
  EXPECT_TRUE(box.texts.empty());
}

}  // namespace placed_load_bounds_test

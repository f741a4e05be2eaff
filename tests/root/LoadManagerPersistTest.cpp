#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadDocumentSupport.h"
#include "core/AppManager.h"
#include "core/PersistenceException.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ExampleEdits.h"
#include "support/ModelEnvironment.h"
#include "support/TempFiles.h"

namespace {

using load_document::childKeys;
using load_document::dataPath;
using load_document::openDocument;
using load_document::replaceElement;
using load_document::saveText;
using test_support::writeText;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LoadManagerPersistTest : public LoadDocumentTest {
 protected:

  // Every stored field of the manager away from its default; the load-factor table keeps its
  // user rows in step with the vehicles and user load sets, as the dialogs do.
  void fillEveryField() {
    loads().setEtaFactors(1.05, 0.95, 1.1);
    loads().setTemperatureActive(true);
    loads().setTemperatureLoad(30.0);
    loads().setTemperatureLoad1(40.0);
    loads().setTemperatureLoad2(-25.0);
    loads().setCreepActive(true);
    loads().setCreepLoad(-0.0004);
    loads().setSingleLane(1);
    loads().setLoadTypeActive(0, false);
    loads().setLoadTypeActive(1, false);
    DeadLoadSet dead = *loads().getDeadLoadSet();
    dead.setIncludeSelfWeight(false);
    loads().setDeadLoadSet(dead);
    AddedDeadLoad added = *loads().getAddedDeadLoad();
    added.setIncludeWearing(true);
    added.setWearingLoad(50.0);
    added.setWearingWidth(36.0);
    loads().setAddedDeadLoad(added);

    LongTruck truck;
    truck.setName("Crane");
    truck.addAxleSet({20000.0, 30000.0}, {14.0}, 0.0, 0.0);
    LaneLoad lane;
    lane.setName("Crowd");
    lane.setLaneLoadValue(500.0);
    loads().setUserTrucks({&truck}, {-1});
    loads().setUserLanes({&lane}, {-1});

    LiveLoadVehicle vehicle;
    vehicle.setName("Crane Vehicle");
    vehicle.setVehicleCategory("PERMIT");
    vehicle.addEnvelopeVehicle(loads().getUserTrucks()[0], true, loads().getUserLanes()[0], false, true,
                               false, true, false, false);
    vehicle.addEnvelopeVehicle(spec().findTruck("HL-93 Design Truck"), false, nullptr, false, false, false,
                               false, false, false);
    std::vector<LiveLoadVehicle*> edited = vehicles();
    edited.push_back(&vehicle);
    loads().setVehicles(edited, {1, 0, 1, 0});

    UserLoadSet jacking;
    jacking.setName("Jacking");
    UserLoadSet wind;
    wind.setName("Wind");
    loads().setUserLoadSets({&jacking, &wind});
    loads().setUserLoadSetActive(0, false);

    LaneDistrib distribution;
    distribution.vehicleCategories = {"PERMIT"};
    distribution.forceApplications = {"M+", "V"};
    LaneLayInfo entry;
    entry.numLanes = 2.5;
    distribution.entries.push_back(entry);
    loads().getLaneLayout()->setDistributions("super", {distribution});

    loads().setImpactApplication('U');
    loads().setImpactFactors(1.4, 1.3, 1.2);

    LoadFactors& factors = *loads().getLoadFactors();
    factors.buildDefaults();
    std::vector<std::vector<double>> table = factors.getFactors();
    table[0][static_cast<std::size_t>(factors.getFirstLiveLoadRow() + 3)] = 1.75;  // the user vehicle
    factors.setFactors(table);
  }

  const test_support::TempFile file{"loads.orv"};
  const std::string& path = file.path();
};

TEST_F(LoadManagerPersistTest, SavingAndLoadingReproducesEveryStoredField) {
  newDocument(SpecKind::LrfdUS);
  fillEveryField();
  const std::vector<std::vector<double>> factors = loads().getLoadFactors()->getFactors();
  const std::string saved = saveText(app(), path);

  // Another document in between, so nothing of the first survives in memory.
  newDocument(SpecKind::Lfd);
  openDocument(app(), path);

  double ductility = 0, redundancy = 0, importance = 0;
  loads().getEtaFactors(ductility, redundancy, importance);
  EXPECT_EQ(ductility, 1.05);
  EXPECT_EQ(redundancy, 0.95);
  EXPECT_EQ(importance, 1.1);
  EXPECT_TRUE(loads().isTemperatureActive());
  EXPECT_EQ(loads().getTemperatureLoad2(), -25.0);
  EXPECT_TRUE(loads().isCreepActive());
  EXPECT_EQ(loads().getCreepLoad(), -0.0004);
  EXPECT_EQ(loads().getSingleLane(), 1);
  EXPECT_FALSE(loads().isLoadTypeActive(0, -1));
  EXPECT_FALSE(loads().isLoadTypeActive(1, -1));
  EXPECT_FALSE(loads().getDeadLoadSet()->getIncludeSelfWeight());
  EXPECT_EQ(loads().getAddedDeadLoad()->getWearingLoad(), 50.0);
  EXPECT_EQ(loads().getImpactApplication(), 'U');

  ASSERT_EQ(loads().getUserTrucks().size(), 1u);
  ASSERT_EQ(loads().getUserLanes().size(), 1u);
  EXPECT_EQ(loads().getUserTrucks()[0]->getName(), "Crane");
  EXPECT_EQ(loads().getUserLanes()[0]->getLaneLoadValue(), 500.0);
  ASSERT_EQ(vehicles().size(), 4u);
  EXPECT_EQ(loads().getNumSpecVehicles(), 3);
  EXPECT_THAT(vehicleFlags(), ElementsAre(1, 0, 1, 0));
  // The user vehicle refers to the manager's own truck and lane and to the library's truck.
  const LiveLoadVehicle& crane = *vehicles()[3];
  EXPECT_EQ(crane.getName(), "Crane Vehicle");
  EXPECT_EQ(crane.getLongTruck(0), loads().getUserTrucks()[0]);
  EXPECT_EQ(crane.getLaneLoad(0), loads().getUserLanes()[0]);
  EXPECT_EQ(crane.getLongTruck(1), spec().findTruck("HL-93 Design Truck"));
  ASSERT_EQ(loads().getUserLoadSets().size(), 2u);
  EXPECT_EQ(loads().getUserLoadSets()[1]->getName(), "Wind");
  EXPECT_FALSE(loads().isUserLoadSetActive(0));
  EXPECT_TRUE(loads().isUserLoadSetActive(1));
  std::vector<LaneDistrib> super;
  loads().getLaneLayout()->getDistributions("super", super);
  ASSERT_EQ(super.size(), 1u);
  ASSERT_EQ(super[0].entries.size(), 1u);
  EXPECT_EQ(super[0].entries[0].numLanes, 2.5);
  EXPECT_EQ(loads().getLoadFactors()->getFactors(), factors);

  // Nothing stored was lost or added: the reloaded document saves to the same text.
  EXPECT_EQ(saveText(app(), path), saved);
}

TEST_F(LoadManagerPersistTest, TheManagerStoresItsKeysInOrder) {
  newDocument(SpecKind::LrfdUS);
  const std::string saved = saveText(app(), path);
  EXPECT_THAT(childKeys(saved, "LoadManager"), ElementsAreArray({"Name",
                                                                 "LoadFactors",
                                                                 "EtaDuctility",
                                                                 "EtaRedundancy",
                                                                 "EtaImportance",
                                                                 "DeadLoadSet",
                                                                 "ActiveDL",
                                                                 "AddedDeadLoad",
                                                                 "ActiveADL",
                                                                 "Temperature",
                                                                 "TemperatureLoad",
                                                                 "TemperatureLoad1",
                                                                 "TemperatureLoad2",
                                                                 "Creep",
                                                                 "CreepLoad",
                                                                 "UserTrucks",
                                                                 "UserLanes",
                                                                 "Vehicles",
                                                                 "ActiveVehicles",
                                                                 "NumSpecVehicles",
                                                                 "LaneLayout",
                                                                 "ImpactApplication",
                                                                 "ImpactDesign",
                                                                 "ImpactPermit",
                                                                 "ImpactFatigue",
                                                                 "UserLoadSets",
                                                                 "ActiveUserLoads",
                                                                 "SingleLane"}));
}

TEST_F(LoadManagerPersistTest, AKeyTheDocumentLacksKeepsTheDefault) {
  newDocument(SpecKind::LrfdUS);
  loads().setSingleLane(2);
  loads().setTemperatureLoad(12.0);
  const std::string saved = saveText(app(), path);
  writeText(path, replaceElement(replaceElement(saved, "SingleLane", ""), "TemperatureLoad", ""));

  openDocument(app(), path);
  EXPECT_EQ(loads().getSingleLane(), 0);
  EXPECT_EQ(loads().getTemperatureLoad(), 35.0);
}

TEST_F(LoadManagerPersistTest, TheColumnCasesTakeTheQualifiersOfTheDocumentsCode) {
  // Reading: the manager is built under the former document's code, the cases follow the code
  // read. Saving: a code changed without the manager noticing is followed as well.
  struct Case {
    const char* what;
    SpecKind saved;
    SpecKind before;
    const char* moment;
    const char* axial;
  };
  const Case cases[] = {
      {"LRFD read after LFD", SpecKind::LrfdUS, SpecKind::Lfd, "MIN", ""},
      {"LFD read after LRFD", SpecKind::Lfd, SpecKind::LrfdUS, "MAX MOMENT", "MAX AXIAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newDocument(c.saved);
    saveDocument(app(), path);
    newDocument(c.before);
    openDocument(app(), path);
    const std::vector<LoadCase*> columns = loads().getLoadCases()->getLoadCases(MemberKind::column);
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns[2]->getDLqualifier(), c.moment);
    EXPECT_EQ(columns[0]->getDLqualifier(), c.axial);
  }

  newDocument(SpecKind::LrfdUS);
  spec().applyChange(Specification::kLFD, Specification::kUS);
  spec().resetChange();
  saveDocument(app(), path);
  EXPECT_EQ(loads().getLoadCases()->getLoadCases(MemberKind::column)[2]->getDLqualifier(), "MAX MOMENT");
}

TEST_F(LoadManagerPersistTest, OlderDocumentsSizeTheirLanesWithTheFormerKeys) {
  struct Case {
    const char* file;
    std::vector<double> super;  // the number of lanes of the one distribution, if any
    std::vector<double> sub;
  };
  const Case cases[] = {
      {"loads-old-lanes-U.orv", {2.0}, {3.0}},
      {"loads-old-lanes-P.orv", {}, {}},
      // From 0.7.8 on the former keys are not read, even where a document still holds them.
      {"loads-0.7.8.orv", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    newDocument(SpecKind::LrfdUS);
    openDocument(app(), dataPath(c.file));
    for (const auto& [part, expected] : {std::pair{"super", c.super}, std::pair{"sub", c.sub}}) {
      SCOPED_TRACE(part);
      std::vector<LaneDistrib> distributions;
      loads().getLaneLayout()->getDistributions(part, distributions);
      ASSERT_EQ(distributions.size(), expected.size());
      if (expected.empty()) continue;
      EXPECT_THAT(distributions[0].vehicleCategories, ElementsAre("all"));
      EXPECT_THAT(distributions[0].forceApplications, ElementsAre("all"));
      ASSERT_EQ(distributions[0].entries.size(), 1u);
      EXPECT_EQ(distributions[0].entries[0].numLanes, expected[0]);
      EXPECT_EQ(distributions[0].entries[0].bridgeObject, nullptr);
    }
  }
}

TEST_F(LoadManagerPersistTest, StoredCountsThatDoNotFitTheirListsRefuseTheDocument) {
  newDocument(SpecKind::LrfdUS);
  UserLoadSet set;
  set.setName("Wind");
  loads().setUserLoadSets({&set});
  loads().getLoadFactors()->buildDefaults();
  const std::string saved = saveText(app(), path);

  struct Case {
    const char* key;
    const char* replacement;
    const char* message;
  };
  const Case cases[] = {
      {"ActiveVehicles",
       "<ActiveVehicles Type='_' Size='2'><_1 Type='I'> 1 </_1><_2 Type='I'> 1 </_2></ActiveVehicles>",
       "\"ActiveVehicles\" holds 2 entries for 3 vehicles"},
      {"ActiveUserLoads", "<ActiveUserLoads Type='_' Size='0'></ActiveUserLoads>",
       "\"ActiveUserLoads\" holds 0 entries for 1 user load sets"},
      {"NumSpecVehicles", "<NumSpecVehicles Type='I'> 4 </NumSpecVehicles>",
       "\"NumSpecVehicles\" is 4, outside 0 to the 3 vehicles"},
      {"NumSpecVehicles", "<NumSpecVehicles Type='I'> -1 </NumSpecVehicles>", "\"NumSpecVehicles\" is -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replacement);
    expectRefused(path, replaceElement(saved, c.key, c.replacement), c.message);
  }

  // A list element the document leaves out would be an empty place in the list.
  expectRefused(path,
                replaceElement(saved, "UserLoadSets",
                               "<UserLoadSets Type='_' Size='2'><_1 Type='O' ClassName='UserLoadSet'>"
                               "</_1></UserLoadSets>"),
                "UserLoadSets at line " + std::to_string(test_support::lineOf(saved, "<UserLoadSets")) +
                    " holds 1 entry but its Size is 2");
}

// The damaged documents of the document fuzzers' seeds are refused by the real reader.
TEST_F(LoadManagerPersistTest, TheDamagedSeedDocumentsAreRefusedNamingTheirKey) {
  struct Case {
    const char* file;
    const char* key;
  };
  const Case cases[] = {
      {"loads-bad-comb-index.orv", "\"UserCombIXs\""},
      {"loads-bad-type-index.orv", "\"UserTypeIXs\""},
      {"loads-bad-factor-count.orv", "\"UserFactors\""},
      {"loads-bad-combination-texts.orv", "\"UserCombTypeStrs\""},
      {"loads-bad-active-vehicles.orv", "\"ActiveVehicles\""},
      {"loads-bad-active-user-loads.orv", "\"ActiveUserLoads\""},
      {"loads-bad-num-spec-vehicles.orv", "\"NumSpecVehicles\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    newDocument(SpecKind::LrfdUS);
    try {
      loadDocument(app(), dataPath(std::string("../../fuzz/corpus/model/") + c.file));
      ADD_FAILURE() << "the document was read";
    } catch (const PersistenceException& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.key));
    }
  }
}

}  // namespace

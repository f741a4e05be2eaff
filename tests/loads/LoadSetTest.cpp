#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadTestSupport.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeBuilder.h"
#include "support/ModelEnvironment.h"

namespace {

using load_test::BridgeDocument;
using load_test::Document;
using load_test::StandIn;
using persist_test::loadObject;
using persist_test::saveObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Independent constants: the foot and the pound force in SI; internal units are foot and pound.
constexpr double kFootInMeters = 0.3048;
constexpr double kPoundInNewtons = 4.4482216152605;
// One pascal is a newton per square metre: dividing by newtons per pound and multiplying by square
// metres per square foot gives about 0.020885 psf, so 1675 Pa is about 34.98 psf.
constexpr double kPascalInPsf = kFootInMeters * kFootInMeters / kPoundInNewtons;
// The length enters once here, not squared, because this is force per length: about 0.068522 lb/ft
// for 1 N/m.
constexpr double kNewtonPerMeterInPoundPerFoot = kFootInMeters / kPoundInNewtons;

// Sets the name and the BEGIN magnitude and leaves every other field at its default, so a test
// that needs an END value or a distance has to set it itself.
BasicLoad loadNamed(const std::string& name, double magnitude = 0.0) {
  BasicLoad load;
  load.setName(name);
  load.setMagnitude(BasicLoad::BEGIN, magnitude);
  return load;
}

std::vector<std::string> loadNames(const BasicLoadSet& set) {
  std::vector<std::string> names;
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) names.push_back(set.getBasicLoad(i).getName());
  return names;
}

// Position -1 appends, so the records stand at 0, 1 and 2 as a, b and c. None of them refers to a
// bridge object.
BasicLoadSet threeRecords() {
  BasicLoadSet set;
  for (const char* name : {"a", "b", "c"}) set.insertPlacedBasicLoad({}, loadNamed(name), -1);
  return set;
}

TEST(LoadSetTest, InsertionPutsTheRecordBeforeThePositionOrAppends) {
  struct Row {
    int position;
    std::vector<std::string> names;
  };
  // With three records, positions 0 to 2 insert before the record standing there, and -1, 3 and 7
  // all append. Position 2, for example, puts the new record between b and c.
  const Row rows[] = {
      {-1, {"a", "b", "c", "new"}}, {3, {"a", "b", "c", "new"}}, {7, {"a", "b", "c", "new"}},
      {0, {"new", "a", "b", "c"}},  {2, {"a", "b", "new", "c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    // Insertion changes the set, so each row starts from a fresh one.
    BasicLoadSet set = threeRecords();
    set.insertPlacedBasicLoad({}, loadNamed("new"), row.position);
    EXPECT_EQ(loadNames(set), row.names);
  }
  // In an empty list position 0 is already the end, so the record is simply appended.
  BasicLoadSet empty;
  empty.insertPlacedBasicLoad({}, loadNamed("only"), 0);
  EXPECT_THAT(loadNames(empty), ElementsAre("only"));
}

TEST(LoadSetTest, ReplaceAndRemoveWorkInPlaceAndIgnorePositionsOutsideTheList) {
  StandIn span("Span", "S1"), column("Column", "C1");
  BasicLoadSet set = threeRecords();
  // Replacing swaps the whole record, both the load and its object list, while the count and the
  // neighbouring records stay as they were.
  set.replacePlacedBasicLoad({&span, &column}, loadNamed("B", 5.0), 1);
  EXPECT_THAT(loadNames(set), ElementsAre("a", "B", "c"));
  EXPECT_THAT(set.getBridgeObjects(1), ElementsAre(&span, &column));
  EXPECT_EQ(set.getBasicLoad(1).getMagnitude(BasicLoad::BEGIN), 5.0);
  EXPECT_TRUE(set.getBridgeObjects(0).empty());

  // Position 3 is the first one past the end. Changes at such positions do nothing, and the
  // getters answer with an empty object list and an unnamed load instead of failing.
  for (int outside : {-1, 3, 100}) {
    SCOPED_TRACE(outside);
    set.replacePlacedBasicLoad({&span}, loadNamed("x"), outside);
    set.removePlacedBasicLoad(outside);
    EXPECT_THAT(loadNames(set), ElementsAre("a", "B", "c"));
    EXPECT_TRUE(set.getBridgeObjects(outside).empty());
    EXPECT_EQ(set.getBasicLoad(outside).getName(), "");
  }

  // Later records move down by one: B goes from position 1 to 0.
  set.removePlacedBasicLoad(0);
  EXPECT_THAT(loadNames(set), ElementsAre("B", "c"));
  set.clearPlacedBasicLoads();
  EXPECT_EQ(set.getNumPlacedBasicLoads(), 0);
}

TEST(LoadSetTest, CopiesAreIndependentOfTheSet) {
  StandIn span("Span", "S1");
  std::vector<BridgeObject*> objects{&span};
  BasicLoad load = loadNamed("p", 1.0);
  BasicLoadSet set;
  set.setName("set");
  set.insertPlacedBasicLoad(objects, load, 0);
  // The caller's load and list stay the caller's.
  load.setMagnitude(BasicLoad::BEGIN, 2.0);
  // Emptying the caller's vector must not reach the set, which keeps its own list of pointers. The
  // span itself is shared and stays the caller's, so it has to outlive the set's use of it.
  objects.clear();
  BasicLoad copy = set.getBasicLoad(0);
  copy.setMagnitude(BasicLoad::BEGIN, 3.0);
  EXPECT_EQ(set.getBasicLoad(0).getMagnitude(BasicLoad::BEGIN), 1.0);
  EXPECT_THAT(set.getBridgeObjects(0), ElementsAre(&span));

  // The source is cleared before the clone is examined, so the clone passes only if it holds
  // records of its own. Its object pointers still lead to the same span.
  std::unique_ptr<BasicLoadSet> clone(set.clone());
  set.clearPlacedBasicLoads();
  EXPECT_EQ(clone->getName(), "set");
  ASSERT_EQ(clone->getNumPlacedBasicLoads(), 1);
  EXPECT_THAT(clone->getBridgeObjects(0), ElementsAre(&span));
}

TEST(LoadSetTest, FactoryMakesAnEmptyUserLoadSetForAnyName) {
  UserLoadSetFactory factory;
  for (const char* name : {"UserLoadSet", "BasicLoadSet", "", "Anything"}) {
    SCOPED_TRACE(name);
    // The caller owns what the factory returns. It comes as a base pointer, so the cast below
    // checks the real type.
    std::unique_ptr<PersistentObject> created(factory.create(name));
    auto* set = dynamic_cast<UserLoadSet*>(created.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getClassName(), "UserLoadSet");
    EXPECT_EQ(set->getName(), "");
    EXPECT_EQ(set->getNumPlacedBasicLoads(), 0);
  }
}

class LoadSetDocumentTest : public ModelTest {};

TEST_F(LoadSetDocumentTest, PlacedLoadsReadBackReferringToTheSameObjects) {
  BridgeDocument<UserLoadSet> original;
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(original.model);
  Span* span1 = bridge.spans[0];
  Span* span2 = bridge.spans[1];
  Span* span3 = bridge.spans[2];
  Column* column = bridge.columns[1];
  original.subject.setName("Braking");
  BasicLoad distributed = loadNamed("dist", -4.0);
  distributed.setLoadType(BasicLoad::DISTRIBUTED);
  distributed.setMagnitude(BasicLoad::END, -6.0);
  distributed.setDistance(BasicLoad::END, 0.5);
  distributed.setDistIsRatio(true);
  // The spans are given against model order, span 2 before span 1, so that sorting the list on the
  // way would show.
  original.subject.insertPlacedBasicLoad({span2, span1}, distributed, -1);
  // A record without objects stands between two that have some, so lists attached to the wrong
  // record would be noticed.
  original.subject.insertPlacedBasicLoad({}, loadNamed("nowhere"), -1);
  original.subject.insertPlacedBasicLoad({column, span3}, loadNamed("sub", 7.0), -1);

  BridgeDocument<UserLoadSet> loaded;
  load_test::roundTrip(original, loaded);
  // The counts are asserted first because the checks below index into the spans and columns.
  const BridgeModelInput& input = *loaded.model.getModelInput();
  ASSERT_EQ(input.getNumSpans(), 3);
  ASSERT_EQ(input.getNumBents(), 2);
  ASSERT_EQ(input.getNumColumns(), 4);
  EXPECT_EQ(loaded.subject.getName(), "Braking");
  EXPECT_THAT(loadNames(loaded.subject), ElementsAre("dist", "nowhere", "sub"));
  // The records point at the loaded model's own objects, in the order they were given.
  EXPECT_THAT(loaded.subject.getBridgeObjects(0), ElementsAre(input.getSpan(1), input.getSpan(0)));
  EXPECT_TRUE(loaded.subject.getBridgeObjects(1).empty());
  EXPECT_THAT(loaded.subject.getBridgeObjects(2), ElementsAre(input.getColumn(1), input.getSpan(2)));
  EXPECT_EQ(input.getColumn(1)->getName(), "Column 2");
  EXPECT_EQ(input.getSpan(2)->getName(), "Span 3");
  BasicLoad first = loaded.subject.getBasicLoad(0);
  // Comparing the saved text covers every stored field at once, including the END values and the
  // ratio flag, without a getter for each.
  EXPECT_EQ(saveObject(first), saveObject(distributed));
  // A second pass gives the same document.
  EXPECT_EQ(saveObject(loaded), saveObject(original));
}

// A bent's cap takes no load and a member takes it once: a list that says otherwise (never made by
// the dialogs) is refused when read back, naming the entry, and not analysed as another load.
TEST_F(LoadSetDocumentTest, AListOnABentOrOnAMemberTwiceIsRefusedWhenRead) {
  // Each case adds one offending member after span 2. Entries are numbered from 1 in the message,
  // so span 2 is _1 and the addition is _2.
  const struct {
    const char* name;
    int bent;
    int twice;
    const char* refusal;
  } cases[] = {{"a span and a bent", 1, 0, "entry _2 of its member list (BridgeObjects) at line "},
               {"a span twice", 0, 1, "entries _1 and _2 of its member list (BridgeObjects) at line "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BridgeDocument<UserLoadSet> original;
    const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(original.model);
    std::vector<BridgeObject*> members{bridge.spans[1]};
    if (c.bent != 0) members.push_back(bridge.bents[0]);
    if (c.twice != 0) members.push_back(bridge.spans[1]);
    original.subject.insertPlacedBasicLoad(members, loadNamed("p"), -1);
    BridgeDocument<UserLoadSet> loaded;
    try {
      load_test::roundTrip(original, loaded);
      // Without this a read that raises nothing would let the test pass.
      ADD_FAILURE() << "read without a word";
    } catch (const PersistenceException& refusal) {
      EXPECT_THAT(refusal.what(), HasSubstr(c.refusal));
      EXPECT_THAT(refusal.what(), HasSubstr(c.bent != 0 ? "names bent \"Bent 2\"" : "both name span \"Span 2\""));
    }
  }
}

TEST_F(LoadSetDocumentTest, AReferenceToAnObjectTheDocumentDoesNotStoreFailsTheSave) {
  // The document stores a different span, S1. The stray one is never added to it, so the reference
  // has nothing to point at, and the error comes when saving, not later when reading.
  StandIn stray("Span", "stray");
  Document<BasicLoadSet> document;
  document.add("Span", "S1");
  document.subject.insertPlacedBasicLoad({&stray}, loadNamed("p"), 0);
  EXPECT_THROW(saveObject(document), PersistenceException);
}

TEST_F(LoadSetDocumentTest, AShorterStoredListDropsTheRecordsAtTheEnd) {
  BasicLoadSet stored = threeRecords();
  stored.removePlacedBasicLoad(2);
  // The target starts with three records and the text holds two, so reading must shorten the
  // existing list as well as overwrite it.
  BasicLoadSet set = threeRecords();
  loadObject(saveObject(stored), set);
  EXPECT_THAT(loadNames(set), ElementsAre("a", "b"));
}

TEST_F(LoadSetDocumentTest, AddedDeadLoadDefaultsFollowTheUnitSystemWhenMade) {
  // 35 psf on 40 ft is 1400 lb/ft; 1675 Pa on 12 m is 20 100 N/m. Neither converts the other.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // The defaults are taken at construction, so the unit system has to be chosen before this line.
  AddedDeadLoad us;
  EXPECT_NEAR(us.getWearingLoad(), 35.0, 1e-12);
  EXPECT_NEAR(us.getWearingWidth(), 40.0, 1e-12);
  EXPECT_NEAR(us.getWearingLoad() * us.getWearingWidth(), 1400.0, 1e-9);
  EXPECT_TRUE(us.getIncludeWearing());

  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  AddedDeadLoad si;
  // Values are held in psf and feet in either system: about 34.98 psf and 39.37 ft here, whose
  // product is about 1377.3 lb/ft against 1400 for the US defaults.
  EXPECT_NEAR(si.getWearingLoad(), 1675.0 * kPascalInPsf, 1e-12);
  EXPECT_NEAR(si.getWearingWidth(), 12.0 / kFootInMeters, 1e-12);
  EXPECT_NEAR(si.getWearingLoad() * si.getWearingWidth(), 20100.0 * kNewtonPerMeterInPoundPerFoot, 1e-9);
  // Made earlier, the US set keeps its values.
  EXPECT_NEAR(us.getWearingLoad(), 35.0, 1e-12);
}

TEST_F(LoadSetDocumentTest, DeadAndAddedDeadLoadsKeepTheirFieldsThroughCopiesAndDocuments) {
  DeadLoadSet dead;
  EXPECT_TRUE(dead.getIncludeSelfWeight());
  dead.setName("DL");
  // False is the opposite of the default, so a switch lost on the way would read back as true.
  dead.setIncludeSelfWeight(false);
  dead.insertPlacedBasicLoad({}, loadNamed("barrier", -300.0), 0);
  DeadLoadSet deadLoaded;
  loadObject(saveObject(dead), deadLoaded);
  EXPECT_FALSE(deadLoaded.getIncludeSelfWeight());
  EXPECT_THAT(loadNames(deadLoaded), ElementsAre("barrier"));
  std::unique_ptr<DeadLoadSet> deadClone(dead.clone());
  EXPECT_EQ(saveObject(*deadClone), saveObject(dead));

  AddedDeadLoad added;
  added.setIncludeWearing(false);
  added.setWearingLoad(20.0);
  added.setWearingWidth(30.0);
  added.insertPlacedBasicLoad({}, loadNamed("rail"), 0);
  AddedDeadLoad addedLoaded;
  loadObject(saveObject(added), addedLoaded);
  EXPECT_FALSE(addedLoaded.getIncludeWearing());
  EXPECT_EQ(addedLoaded.getWearingLoad(), 20.0);
  EXPECT_EQ(addedLoaded.getWearingWidth(), 30.0);
  EXPECT_THAT(loadNames(addedLoaded), ElementsAre("rail"));
  AddedDeadLoad assigned;
  // Assigning to an object that already exists exercises the assignment operator, not the copy
  // constructor.
  assigned = added;
  EXPECT_EQ(saveObject(assigned), saveObject(added));

  // A document without the switches leaves them on.
  BasicLoadSet plain;
  // A plain set's text can be read into either derived set, and the fields it lacks keep their
  // constructed values.
  DeadLoadSet deadFresh;
  AddedDeadLoad addedFresh;
  loadObject(saveObject(plain), deadFresh);
  loadObject(saveObject(plain), addedFresh);
  EXPECT_TRUE(deadFresh.getIncludeSelfWeight());
  EXPECT_TRUE(addedFresh.getIncludeWearing());
}

TEST_F(LoadSetDocumentTest, DeadLoadsOfDocumentsBefore130AreAllInitial) {
  DeadLoadSet dead;
  BasicLoad uncoded = loadNamed("uncoded");
  BasicLoad coded = loadNamed("coded");
  coded.setSpecialCode("initialDL");
  BasicLoad other = loadNamed("other");
  other.setSpecialCode("stage2");
  dead.insertPlacedBasicLoad({}, uncoded, -1);
  dead.insertPlacedBasicLoad({}, coded, -1);
  dead.insertPlacedBasicLoad({}, other, -1);

  // Saving never changes the codes, whatever document was read last.
  environment().setFileVersion("1.2.9");
  // The text is saved once and read under every version below, so differences between the rows
  // come from the environment's version alone.
  const std::string document = saveObject(dead);
  EXPECT_EQ(dead.getBasicLoad(0).getSpecialCode(), "");

  struct Row {
    const char* version;
    std::vector<std::string> codes;
  };
  // Below 1.3.0 every record becomes initialDL, even one stored as stage2. From 1.3.0 on, and with
  // an empty version, the stored codes stay as they are.
  const Row rows[] = {
      {"1.2.9", {"initialDL", "initialDL", "initialDL"}},
      {"0.7.0", {"initialDL", "initialDL", "initialDL"}},
      {"1.3.0", {"", "initialDL", "stage2"}},
      {"1.4.2", {"", "initialDL", "stage2"}},
      {"", {"", "initialDL", "stage2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    environment().setFileVersion(row.version);
    DeadLoadSet loaded;
    loadObject(document, loaded);
    std::vector<std::string> codes;
    for (int i = 0; i < loaded.getNumPlacedBasicLoads(); ++i)
      codes.push_back(loaded.getBasicLoad(i).getSpecialCode());
    EXPECT_EQ(codes, row.codes);
  }
  environment().setFileVersion("");
}

}  // namespace

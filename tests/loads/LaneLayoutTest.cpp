/*
 * Checks how a lane layout keeps its two lists of lane distributions, asked for by the names super
 * and sub, and how it writes and reads them. A typical test fills a layout with setDistributions,
 * saves it to a string, loads that string into a second layout and reads the lists back through
 * listOf. The second layout is often filled first, so that a pass shows old content being replaced
 * and not just an empty object staying empty. One test writes the former document shape with a
 * small class of its own and loads it under older file versions, which the fixture sets again
 * after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "loads/LaneLayout.h"
#include "loads/LoadTestSupport.h"
#include "model/BridgeBuilder.h"
#include "support/ModelEnvironment.h"

namespace lane_layout_test {

using load_test::BridgeDocument;
using persist_test::loadObject;
using persist_test::saveObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

LaneLayInfo entry(BridgeObject* object, double distance, double lanes) {
  LaneLayInfo info;
  info.bridgeObject = object;
  info.distance = distance;
  info.numLanes = lanes;
  return info;
}

// The arguments are taken by value and moved into the result, so tests can pass braced lists in
// place.
LaneDistrib distribution(std::vector<std::string> categories, std::vector<std::string> applications,
                         std::vector<LaneLayInfo> entries) {
  LaneDistrib d;
  d.vehicleCategories = std::move(categories);
  d.forceApplications = std::move(applications);
  d.entries = std::move(entries);
  return d;
}

// Reads into a fresh vector, because getDistributions leaves the caller's vector as it is for a
// name it does not know. Such a name therefore reads as an empty list here.
std::vector<LaneDistrib> listOf(const LaneLayout& layout, const char* name) {
  std::vector<LaneDistrib> list;
  layout.getDistributions(name, list);
  return list;
}

class LaneLayoutTest : public ModelTest {
 protected:
  // A destructor runs even when a fatal assertion leaves the test body early, so a file version
  // set by the test is replaced in that case too.
  ~LaneLayoutTest() override { environment().setFileVersion(""); }
};

TEST_F(LaneLayoutTest, NewLayoutReadsBackAsTwoEmptyLists) {
  LaneLayout layout;
  LaneLayout loaded;
  // Without this list the test would also pass if loading simply skipped an empty stored list.
  loaded.setDistributions("super", {distribution({"all"}, {}, {})});
  loadObject(saveObject(layout), loaded);
  EXPECT_TRUE(listOf(loaded, "super").empty());
  EXPECT_TRUE(listOf(loaded, "sub").empty());
}

TEST_F(LaneLayoutTest, DistributionsRoundTripWithTheirObjectsAndADefaultFirstEntry) {
  BridgeDocument<LaneLayout> original;
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(original.model);
  Span* span1 = bridge.spans[0];
  Span* span2 = bridge.spans[1];
  Bent* bent = bridge.bents[0];
  // The default entry in front has no object, distance 0 and one lane. It shows that a null
  // reference can be stored beside real ones without shifting the entry that follows.
  original.subject.setDistributions(
      "super", {distribution({"DESIGN", "PERMIT"}, {"M+", "Mc"}, {LaneLayInfo(), entry(span2, 12.5, 2.5)}),
                distribution({"all"}, {}, {entry(span1, 0.0, 3.0)})});
  original.subject.setDistributions("sub", {distribution({}, {"V"}, {LaneLayInfo(), entry(bent, 0.0, 2.0)})});

  BridgeDocument<LaneLayout> loaded;
  load_test::roundTrip(original, loaded);
  const BridgeModelInput& input = *loaded.model.getModelInput();
  // Fatal checks, since the span and bent indexes used below rely on these counts.
  ASSERT_EQ(input.getNumSpans(), 3);
  ASSERT_EQ(input.getNumBents(), 2);
  const std::vector<LaneDistrib> super = listOf(loaded.subject, "super");
  ASSERT_EQ(super.size(), 2u);
  EXPECT_THAT(super[0].vehicleCategories, ElementsAre("DESIGN", "PERMIT"));
  EXPECT_THAT(super[0].forceApplications, ElementsAre("M+", "Mc"));
  ASSERT_EQ(super[0].entries.size(), 2u);
  EXPECT_EQ(super[0].entries[0].bridgeObject, nullptr);
  EXPECT_EQ(super[0].entries[0].distance, 0.0);
  EXPECT_EQ(super[0].entries[0].numLanes, 1.0);
  // Entries point at the loaded model's own spans and bent.
  EXPECT_EQ(super[0].entries[1].bridgeObject, input.getSpan(1));
  EXPECT_EQ(super[0].entries[1].distance, 12.5);
  EXPECT_EQ(super[0].entries[1].numLanes, 2.5);
  EXPECT_EQ(super[1].entries.at(0).bridgeObject, input.getSpan(0));
  const std::vector<LaneDistrib> sub = listOf(loaded.subject, "sub");
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_TRUE(sub[0].vehicleCategories.empty());
  EXPECT_EQ(sub[0].entries.at(1).bridgeObject, input.getBent(0));
  EXPECT_EQ(input.getBent(0)->getName(), "Bent 2");
  // Comparing both documents in full also covers what is not checked one by one above, such as the
  // distance and lanes of the bent's entry.
  EXPECT_EQ(saveObject(loaded), saveObject(original));
}

TEST_F(LaneLayoutTest, OnlySuperAndSubNameALists) {
  const std::vector<LaneDistrib> one{distribution({"all"}, {"all"}, {LaneLayInfo()})};
  LaneLayout layout;
  layout.setDistributions("super", one);
  const std::string before = saveObject(layout);
  // Names must match exactly: another case, a longer word that begins with sub and an empty name
  // all select no list.
  for (const char* name : {"Super", "substructure", "SUB", ""}) {
    SCOPED_TRACE(name);
    // An empty list is passed so that a wrong match would clear stored data, which the comparison
    // of the saved text would reveal.
    layout.setDistributions(name, {});
    EXPECT_EQ(saveObject(layout), before);
    std::vector<LaneDistrib> callers = one;
    // With two elements the caller's vector differs from the single stored distribution. A size of
    // 2 afterwards means it was neither cleared, replaced by the stored list (1) nor appended to
    // (3).
    callers.push_back(LaneDistrib());
    layout.getDistributions(name, callers);
    EXPECT_EQ(callers.size(), 2u);
  }
  // The layout holds copies: changing the caller's list changes nothing.
  std::vector<LaneDistrib> list = listOf(layout, "super");
  list[0].entries[0].numLanes = 4.0;
  EXPECT_EQ(listOf(layout, "super")[0].entries[0].numLanes, 1.0);
  std::unique_ptr<LaneLayout> clone(layout.clone());
  EXPECT_EQ(saveObject(*clone), before);
}

// The form written before 1.0.0: a control word and one entry list per part.
struct FormerLayout : PersistentObject {
  void persist(Persistence& p) override {
    p.transferString("Name", name);
    p.transferString("ControlSuper", controlSuper);
    p.transferValueList("SuperLayout", superEntries);
    p.transferString("ControlSubst", controlSubst);
    p.transferValueList("SubstLayout", substEntries);
  }
  // The saved document carries the real layout's class name although another class writes it.
  std::string getClassName() const override { return "LaneLayout"; }
  std::string name, controlSuper, controlSubst;
  std::vector<LaneLayInfo> superEntries, substEntries;
};

TEST_F(LaneLayoutTest, FormerDocumentsReadAsOneDistributionServingEverything) {
  FormerLayout former;
  former.controlSuper = "user";
  // The word user keeps the stored entries, while computed drops them: the entry with 5 lanes must
  // not appear in the sub list.
  former.controlSubst = "computed";
  former.superEntries = {entry(nullptr, 0.0, 2.0), entry(nullptr, 30.0, 3.0)};
  former.substEntries = {entry(nullptr, 0.0, 5.0)};
  const std::string document = saveObject(former);

  // Set after the former document has been saved, so that this version applies to the load.
  environment().setFileVersion("0.9.9");
  LaneLayout layout;
  // Old content that the load has to remove, because the part is marked as computed.
  layout.setDistributions("sub", {distribution({"all"}, {"V"}, {})});
  loadObject(document, layout);
  const std::vector<LaneDistrib> super = listOf(layout, "super");
  ASSERT_EQ(super.size(), 1u);
  EXPECT_THAT(super[0].vehicleCategories, ElementsAre("all"));
  EXPECT_THAT(super[0].forceApplications, ElementsAre("all"));
  ASSERT_EQ(super[0].entries.size(), 2u);
  EXPECT_EQ(super[0].entries[1].distance, 30.0);
  EXPECT_EQ(super[0].entries[1].numLanes, 3.0);
  EXPECT_TRUE(listOf(layout, "sub").empty());

  // Saved again: the new form, without control words.
  environment().setFileVersion("");
  const std::string saved = saveObject(layout);
  EXPECT_THAT(saved, ::testing::Not(HasSubstr("ControlSuper")));
  EXPECT_THAT(saved, ::testing::Not(HasSubstr("ControlSubst")));
  LaneLayout reread;
  loadObject(saved, reread);
  ASSERT_EQ(listOf(reread, "super").size(), 1u);
  EXPECT_EQ(listOf(reread, "super")[0].entries.size(), 2u);

  // Missing control words leave both parts to the program.
  environment().setFileVersion("0.7.8");
  LaneLayout noControls;
  noControls.setDistributions("super", {distribution({"all"}, {}, {})});
  FormerLayout bare;
  loadObject(saveObject(bare), noControls);
  EXPECT_TRUE(listOf(noControls, "super").empty());
  EXPECT_TRUE(listOf(noControls, "sub").empty());
}

TEST_F(LaneLayoutTest, AShorterStoredListShortensTheListFromTheEnd) {
  LaneLayout stored;
  stored.setDistributions("super", {distribution({"DESIGN"}, {}, {entry(nullptr, 0.0, 2.0)})});
  LaneLayout layout;
  // Both levels are longer than what is stored: two distributions against one, and two entries
  // against one in the first. The load must cut each to one and overwrite what remains, so PERMIT
  // becomes DESIGN and 7 lanes become 2.
  layout.setDistributions("super", {distribution({"PERMIT"}, {}, {entry(nullptr, 0.0, 7.0), LaneLayInfo()}),
                                    distribution({"FATIGUE"}, {}, {})});
  loadObject(saveObject(stored), layout);
  const std::vector<LaneDistrib> super = listOf(layout, "super");
  ASSERT_EQ(super.size(), 1u);
  EXPECT_THAT(super[0].vehicleCategories, ElementsAre("DESIGN"));
  ASSERT_EQ(super[0].entries.size(), 1u);
  EXPECT_EQ(super[0].entries[0].numLanes, 2.0);
}

TEST_F(LaneLayoutTest, LaneCountsThatAreNegativeOrNotFiniteFailTheLoadNamingTheKey) {
  for (double bad :
       {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    LaneLayout stored;
    stored.setDistributions("sub", {distribution({}, {}, {entry(nullptr, 0.0, bad)})});
    std::string document;
    try {
      // Saving may throw for a value such as infinity. The test accepts a refusal here or at the
      // load, but not a load that succeeds.
      document = saveObject(stored);
    } catch (const PersistenceException&) {
      continue;  // a value the writer refuses never reaches a document
    }
    LaneLayout layout;
    try {
      loadObject(document, layout);
      // Reached only if the load did not throw. It records the failure without ending the loop, so
      // the remaining values are still tried.
      ADD_FAILURE() << "the document was read";
    } catch (const PersistenceException& e) {
      EXPECT_THAT(e.what(), HasSubstr("NumLanes"));
    }
  }
  // Zero lanes is a value.
  LaneLayout zero;
  zero.setDistributions("sub", {distribution({}, {}, {entry(nullptr, 0.0, 0.0)})});
  LaneLayout loaded;
  loadObject(saveObject(zero), loaded);
  // Zero is the lower limit of the accepted range, so the check must reject values below zero and
  // not zero itself.
  EXPECT_EQ(listOf(loaded, "sub").at(0).entries.at(0).numLanes, 0.0);
}

TEST_F(LaneLayoutTest, AnEntryWithoutItsReferenceFailsTheLoad) {
  // Writes nothing but the lane count, under the class name of a real entry, so the load fails on
  // an item that is not there and not on a bad value.
  struct NoReference : PersistentObject {
    void persist(Persistence& p) override { p.transferReal("NumLanes", lanes); }
    std::string getClassName() const override { return "LaneLayInfo"; }
    double lanes = 2.0;
  } stored;
  LaneLayInfo info;
  EXPECT_THROW(loadObject(saveObject(stored), info), PersistentItemNotFoundException);
}

}  // namespace lane_layout_test

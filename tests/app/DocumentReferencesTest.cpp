// Who names an object is read from the references the document's save writes, not from lists kept
// by hand: on the example, with user trucks and lanes in a vehicle, a lane layout naming spans,
// bents and supports and a user load standing on one span, and on a small bridge with
// reinforcement and springs, every reference is either a field that follows its object by itself
// or is named in the words of the class that writes it, and a delete's refusal and a save's
// lost reference speak those words.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModelEditFixture.h"
#include "ShellFixture.h"
#include "app/ObjectReferences.h"
#include "core/ReferenceWords.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/ReinfFlexRow.h"
#include "model/Span.h"
#include "model/Stiffness.h"
#include "sections/SteelMaterial.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "support/TempFiles.h"

namespace document_references_test {

class DocumentReferencesTest : public ShellTest {
 public:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  LoadManager& loads() { return *manager().getLoadManager(); }

  // The example with what names its objects besides the model: a truck and a lane in a vehicle,
  // lane layout rows naming the first span, bent and support, and a user load on the last span.
  void openExample() {
    ASSERT_NE(app->OpenDocumentFile(std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv"), nullptr);
    LongTruck crane;
    crane.setName("Crane");
    crane.addAxleSet({20000.0, 30000.0}, {14.0}, 0.0, 0.0);
    loads().setUserTrucks({&crane}, {-1});
    LaneLoad crowd;
    crowd.setName("Crowd");
    crowd.setLaneLoadValue(500.0);
    loads().setUserLanes({&crowd}, {-1});
    LiveLoadVehicle vehicle;
    vehicle.setName("Crane Vehicle");
    vehicle.setVehicleCategory("PERMIT");
    vehicle.addEnvelopeVehicle(loads().getUserTrucks()[0], true, loads().getUserLanes()[0], false, true,
                               false, true, false, false);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    vehicles.push_back(&vehicle);
    active.push_back(0);
    loads().setVehicles(vehicles, active);

    LaneDistrib super;
    super.vehicleCategories = {"all"};
    super.forceApplications = {"all"};
    super.entries.resize(2);
    super.entries[1].bridgeObject = input().getSpan(0);
    LaneDistrib sub = super;
    sub.entries.resize(3);
    sub.entries[1].bridgeObject = input().getBent(0);
    sub.entries[2].bridgeObject = input().getBridgeSupport(0);
    loads().getLaneLayout()->setDistributions("super", {super});
    loads().getLaneLayout()->setDistributions("sub", {sub});

    UserLoadSet set;
    set.setName("Jacking");
    BasicLoad jack;
    jack.setName("Jack");
    set.insertPlacedBasicLoad({lastSpan()}, jack, -1);
    loads().setUserLoadSets({&set});
  }
  Span* lastSpan() { return input().getSpan(input().getNumSpans() - 1); }
  std::unique_ptr<DocumentReferences> references() {
    return object_references::documentReferences(input(), &loads());
  }
};

// Each reference of the walk follows its object by itself or has the words of a class around it;
// none is left to the document's keys. Answers how many of each there were.
std::pair<int, int> checkEveryReferenceIsNamed(const DocumentReferences& found) {
  int kept = 0, named = 0;
  for (const PersistentObject* target : found.targets())
    for (const ReferencePlace& place : found.placesOf(target)) {
      const ReferenceWords words = reference_words::ask(place);
      if (words.keptInStep) {
        ++kept;
        continue;
      }
      ++named;
      EXPECT_FALSE(words.words.empty()) << place.fallback();
    }
  EXPECT_EQ(found.firstLost(), "");
  return {kept, named};
}

TEST_F(DocumentReferencesTest, EveryReferenceOfTheExampleFollowsItsObjectOrIsNamedByItsOwner) {
  openExample();
  const std::unique_ptr<DocumentReferences> found = references();
  ASSERT_GT(found->targets().size(), 20u);
  const auto [kept, named] = checkEveryReferenceIsNamed(*found);
  EXPECT_GT(kept, 0);
  EXPECT_GT(named, 0);

  const BridgeModelInput& model = input();
  struct Case {
    const char* what;
    const PersistentObject* object;
    std::vector<std::string> referrers;
  };
  const Case cases[] = {
      {"a span in a cable and a lane row",
       model.getSpan(0),
       {"segment 1 of cable \"Frame 1 cable\" in Prestress Cable Paths",
        "row 2 of Set 1 on the Superstructure page of Number of LL Lanes"}},
      {"a span that alone carries a user load",
       lastSpan(),
       {"segment 3 of cable \"Frame 1 cable\" in Prestress Cable Paths",
        "segment 1 of cable \"Frame 2 cable\" in Prestress Cable Paths",
        "load 1 \"Jack\" of the load set \"Jacking\", which stands on nothing else"}},
      {"a bent in a lane row",
       model.getBent(0),
       {"row 2 of Set 1 on the Substructure page of Number of LL Lanes"}},
      {"a column, listed by its bent", model.getColumn(0), {}},
      {"a support in a lane row",
       model.getBridgeSupport(0),
       {"row 3 of Set 1 on the Substructure page of Number of LL Lanes"}},
      {"a user truck",
       loads().getUserTrucks()[0],
       {"live load vehicle \"Crane Vehicle\" in Live Load Vehicles"}},
      {"a user lane",
       loads().getUserLanes()[0],
       {"live load vehicle \"Crane Vehicle\" in Live Load Vehicles"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(found->referrersOf(c.object), c.referrers);
  }
  // The load dialogs name the vehicle that holds the entry.
  EXPECT_EQ(object_references::loadHoldersOf(loads(), loads().getUserTrucks()[0]),
            std::vector<std::string>{"Crane Vehicle"});
  EXPECT_EQ(object_references::loadHoldersOf(loads(), loads().getUserLanes()[0]),
            std::vector<std::string>{"Crane Vehicle"});
  // The delete names the first and counts the rest.
  EXPECT_EQ(object_references::deleteRefusal(model, &loads(), lastSpan(), "Span 3"),
            "Span 3 is used by segment 3 of cable \"Frame 1 cable\" in Prestress Cable Paths and 2 more.  "
            "Change or delete those first.");
}

// The small bridge with reinforcement, and its bearing pad in a column's, a bent's and the generated
// supports' connections.
class ModelReferencesTest : public ModelEditTest {
 public:
  void SetUp() override {
    ModelEditTest::SetUp();
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName("Grade 60");
    steel_ = steel.get();
    input().insertMaterial(std::move(steel), -1);
    auto row = std::make_unique<ReinfFlexRow>();
    row->setName("Top bars");
    row->setSpan(bridge.spans[1]);
    row->setMaterial(steel_);
    input().insertReinforcementFlexure(std::move(row), -1);
    ConnectionVert spring;
    spring.setConnectionType(ConnectionVert::SPRING);
    spring.setStiffness(bridge.stiffness);
    bridge.columns[0]->setConnectionBottom(spring);
    ConnectionHorz pad;
    pad.setConnectionType(ConnectionHorz::SPRING);
    pad.setTangentStiffness(bridge.stiffness);
    pad.setSkewStiffness(bridge.stiffness);
    input().getTheDefaultSupport()->setConnectionBack(pad);
  }
  std::unique_ptr<DocumentReferences> references() {
    return object_references::documentReferences(input(), manager().getLoadManager());
  }
  SteelMaterial* steel_ = nullptr;
};

TEST_F(ModelReferencesTest, ConnectionsAndReinforcementAreNamedByTheirOwners) {
  const std::unique_ptr<DocumentReferences> found = references();
  checkEveryReferenceIsNamed(*found);
  struct Case {
    const char* what;
    const PersistentObject* object;
    std::vector<std::string> referrers;
  };
  const Case cases[] = {
      {"a stiffness",
       bridge.stiffness,
       {"the connections of Bent 3 in Bents", "the connections of Column 1 of Bent 2 in Bents",
        "the connections of the generated supports in Supports"}},
      {"the steel", steel_, {"flexural reinforcement \"Top bars\" in Flexural Reinforcement"}},
      {"the reinforcement's span",
       bridge.spans[1],
       {"flexural reinforcement \"Top bars\" in Flexural Reinforcement"}},
      {"a span nothing names", bridge.spans[0], {}},
      {"the column type",
       bridge.columnType,
       {"Column 1 of Bent 2 in Bents", "Column 2 of Bent 2 in Bents", "Column 3 of Bent 3 in Bents",
        "Column 4 of Bent 3 in Bents"}},
      {"the girder",
       input().getSectionShape(0),
       {"the cross sections of Span 1 in Spans", "the cross sections of Span 2 in Spans",
        "the cross sections of Span 3 in Spans"}},
      {"a bent", bridge.bents[0], {}},
      {"an abutment", bridge.abutments[0], {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(found->referrersOf(c.object), c.referrers);
    // The model's own in-use answers read the same walk of the input.
    EXPECT_EQ(input().references()->isReferenced(c.object), !c.referrers.empty());
  }
  EXPECT_TRUE(input().isStiffnessUsed(bridge.stiffness));
  EXPECT_TRUE(input().isMaterialUsed(steel_));
  EXPECT_TRUE(input().isSpanUsed(bridge.spans[1]));
  EXPECT_FALSE(input().isSpanUsed(bridge.spans[0]));
}

// An object taken out of the model while something still names it: the first such field is named
// in its owner's words, by the walk and by the save alike.
TEST_F(ModelReferencesTest, ALostReferenceIsNamedInItsOwnersWords) {
  struct Case {
    const char* what;
    std::function<int()> find;
    std::string words;
  };
  const Case cases[] = {
      {"the steel of a reinforcement row", [this] { return input().getMaterialIndex(steel_); },
       "flexural reinforcement \"Top bars\" in Flexural Reinforcement"},
      {"the stiffness of a bent's connection", [this] { return input().getStiffnessIndex(bridge.stiffness); },
       "the connections of Bent 3 in Bents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int index = c.find();
    const bool material = std::string(c.what).find("steel") != std::string::npos;
    std::unique_ptr<PersistentObject> taken;
    if (material)
      taken = input().removeMaterial(index);
    else
      taken = input().removeStiffness(index);
    EXPECT_EQ(references()->firstLost(), c.words);
    EXPECT_EQ(object_references::findLostReference(input(), manager().getLoadManager()), c.words);
    std::string failure;
    test_support::TempFile file("lost.orv");
    EXPECT_FALSE(doc().persistDocument(file.path(), false, &failure));
    EXPECT_NE(failure.find(c.words + " names an object that is no longer in the document"), std::string::npos)
        << failure;
    if (material)
      input().insertMaterial(std::unique_ptr<BaseMaterial>(static_cast<BaseMaterial*>(taken.release())),
                             index);
    else
      input().insertStiffness(std::unique_ptr<Stiffness>(static_cast<Stiffness*>(taken.release())), index);
    EXPECT_EQ(references()->firstLost(), "");
  }
}

}  // namespace document_references_test

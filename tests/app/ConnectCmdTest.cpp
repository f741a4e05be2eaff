// Attaching and detaching spans, bents and supports in the bridge's order through the document:
// what is displaced, what comes back with the undo, and a long random edit session whose undo
// gives back the bridge it started from.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModelEditFixture.h"
#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "sections/SteelMaterial.h"

namespace {

using ::testing::ElementsAre;

// The order bridgeOrder() must give for the fixture's untouched bridge: spans and substructures
// take turns from back to ahead, and a generated support reads as "*". The abutments are kept
// among the supports, so bent index 0 is "Bent 2" and bent index 1 is "Bent 3".
constexpr const char* kBridge = "Abutment 1 | Span 1 | Bent 2 | Span 2 | Bent 3 | Span 3 | Abutment 4";

// Each connection command takes a flag (true attaches, false detaches), the index of the object in
// its own collection, and the indices of the spans back and ahead of it, with -1 where there is
// none. The tests run a command, compare the order as text, then undo and compare again.
class ConnectCmdTest : public ModelEditTest {
 protected:
  int spanIndex(const Span* span) { return input().getSpanIndex(span); }
  int bentIndex(const Bent* bent) { return input().getBentIndex(bent); }
  // Every span detached: the bridge has no order left.
  void detachAllSpans() {
    // With the last span gone the generated supports must be gone too, which the assertions below
    // check. The bents and supports stay in the model and can be attached again.
    for (Span* span : bridge.spans) links().disconnectSpan(span);
    ASSERT_EQ(links().getFirstSpan(), nullptr);
    ASSERT_EQ(input().getNumDefaultSupports(), 0);
  }
  // Called after a run and again after its undo, so both directions must leave sound links and
  // frames that match the order.
  void afterEachStep() {
    checkConnectivity();
    expectFramesFollowOrder();
  }
};

TEST_F(ConnectCmdTest, TheBuiltBridgeReadsInOrder) {
  EXPECT_EQ(bridgeOrder(), kBridge);
}

TEST_F(ConnectCmdTest, ABentReplacesAGeneratedSupportWhichComesBackWithTheUndo) {
  // Both spans stay, so the joint that Bent 2 leaves is filled by a generated support, the "*" in
  // the order below.
  links().disconnectSubstructure(bridge.bents[0]);
  // The link was cut directly and not by a command, so the frames are built here. framesBefore
  // must describe this order, or the comparison after the undo would mean nothing.
  model().buildFrames();
  ASSERT_EQ(bridgeOrder(), "Abutment 1 | Span 1 | * | Span 2 | Bent 3 | Span 3 | Abutment 4");
  const std::vector<std::string> framesBefore = frameSpans();

  // Bent 0 goes between span 0 and span 1, the joint the generated support holds; that support
  // must go, which brings the count of generated supports to 0.
  run(std::make_unique<ConnectBentCmd>(true, 0, 0, 1));
  EXPECT_EQ(bridgeOrder(), kBridge);
  EXPECT_EQ(input().getNumDefaultSupports(), 0);
  afterEachStep();
  undo();
  EXPECT_EQ(bridgeOrder(), "Abutment 1 | Span 1 | * | Span 2 | Bent 3 | Span 3 | Abutment 4");
  EXPECT_EQ(input().getNumDefaultSupports(), 1);
  EXPECT_EQ(frameSpans(), framesBefore);
  afterEachStep();
}

TEST_F(ConnectCmdTest, ABentDisplacesASupportWhichTheUndoPutsBackBetweenTheSameSpans) {
  // Unlike a generated support this one belongs to the model, so the attach may only take it out
  // of the order, and the undo must link this same object again.
  BridgeSupport* hinge = bridge_test::addSupport(model(), "Hinge");
  links().disconnectSubstructure(bridge.bents[0]);
  links().connectSubstructure(hinge, bridge.spans[0], bridge.spans[1]);
  model().buildFrames();
  const std::string before = "Abutment 1 | Span 1 | Hinge | Span 2 | Bent 3 | Span 3 | Abutment 4";
  ASSERT_EQ(bridgeOrder(), before);
  const std::vector<std::string> framesBefore = frameSpans();

  run(std::make_unique<ConnectBentCmd>(true, 0, 0, 1));
  EXPECT_EQ(bridgeOrder(), kBridge);
  // A displaced support must hold no span on either side, or two substructures would claim the
  // same joint.
  EXPECT_EQ(links().getSpanBackOfSub(hinge), nullptr);
  EXPECT_EQ(links().getSpanAhedOfSub(hinge), nullptr);
  afterEachStep();
  undo();
  EXPECT_EQ(bridgeOrder(), before);
  // The same rule the other way round: once the hinge is back, the bent may not keep a link to
  // Span 1.
  EXPECT_EQ(links().getSpanBackOfSub(bridge.bents[0]), nullptr);
  EXPECT_EQ(frameSpans(), framesBefore);
  afterEachStep();
  // The redo starts from the restored hinge and has to displace it a second time.
  redo();
  EXPECT_EQ(bridgeOrder(), kBridge);
}

TEST_F(ConnectCmdTest, TheFirstSpanTakesTheLoneSubstructureToItsEndAndTheUndoStandsItAloneAgain) {
  detachAllSpans();
  // Two null spans make the abutment a stand-alone substructure, the one kind of link that exists
  // without a span.
  links().connectSubstructure(bridge.abutments[0], nullptr, nullptr);
  // With no other span to name, both neighbours are -1. The lone abutment goes to the ahead end of
  // Span 1, and the open back end gets a generated support, which gives "* | Span 1 | Abutment 1".
  run(std::make_unique<ConnectSpanCmd>(true, 0, -1, -1));
  EXPECT_EQ(bridgeOrder(), "* | Span 1 | Abutment 1");
  afterEachStep();
  undo();
  EXPECT_TRUE(links().hasStandAloneSub());
  EXPECT_EQ(links().getFirstSubstructure(), bridge.abutments[0]);
  EXPECT_EQ(links().getSubBackOfSpan(bridge.spans[0]), nullptr);
  // The generated support at the begin was made by the attach, so it must leave with the undo.
  EXPECT_EQ(input().getNumDefaultSupports(), 0);
  afterEachStep();
}

TEST_F(ConnectCmdTest, AnUndoneSpanDetachPutsTheSpanAndItsSubstructuresBack) {
  struct Case {
    int span;
    std::string detached;
  };
  // When a span goes, the substructures at its two ends meet at one joint and one of them has to
  // leave. For the first and the middle span that is the bent ahead (Bent 2, then Bent 3); for the
  // last span it is the bent at its back (Bent 3). Both abutments stay in every case.
  const Case cases[] = {
      {0, "Abutment 1 | Span 2 | Bent 3 | Span 3 | Abutment 4"},
      {1, "Abutment 1 | Span 1 | Bent 2 | Span 3 | Abutment 4"},
      {2, "Abutment 1 | Span 1 | Bent 2 | Span 2 | Abutment 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    Span* span = bridge.spans[c.span];
    // The spans stand in the collection in bridge order, so the neighbours are one index away:
    // span 0 gives -1 and 1, span 1 gives 0 and 2, span 2 gives 1 and -1.
    const int back = c.span > 0 ? c.span - 1 : -1;
    const int ahead = c.span < 2 ? c.span + 1 : -1;
    run(std::make_unique<ConnectSpanCmd>(false, spanIndex(span), back, ahead));
    EXPECT_EQ(bridgeOrder(), c.detached);
    afterEachStep();
    undo();
    EXPECT_EQ(bridgeOrder(), kBridge);
    // The order text compares names only; these two checks make sure the span is linked to the
    // same neighbour objects as before.
    EXPECT_EQ(links().getSpanBackOfSpan(span), back >= 0 ? bridge.spans[back] : nullptr);
    EXPECT_EQ(links().getSpanAhedOfSpan(span), ahead >= 0 ? bridge.spans[ahead] : nullptr);
    EXPECT_EQ(input().getNumDefaultSupports(), 0);
    afterEachStep();
    // The redo must give the detached order again, and the undo after it returns the bridge to
    // kBridge, from which the next case starts.
    redo();
    EXPECT_EQ(bridgeOrder(), c.detached);
    undo();
  }
}

TEST_F(ConnectCmdTest, AnUndoneSpanAttachAtEitherEndKeepsTheAbutmentThere) {
  // Position -1 appends, which is why the new span is read from the last index. Spans 0 to 2 keep
  // their indices, and the cases below rely on that.
  input().insertSpan(newSpan("Span 0", 50.0), -1);
  Span* extra = input().getSpan(input().getNumSpans() - 1);
  struct Case {
    int back;
    int ahead;
    std::string attached;
  };
  // The substructure already at the joint stays with the old span at the back, or with the old end
  // span, and the generated support fills the new joint. At the begin Abutment 1 is kept between
  // Span 0 and Span 1 and "*" becomes the outer end; in the middle Bent 2 stays ahead of Span 1
  // and "*" comes between Span 0 and Span 2.
  const Case cases[] = {
      {-1, 0, "* | Span 0 | Abutment 1 | Span 1 | Bent 2 | Span 2 | Bent 3 | Span 3 | Abutment 4"},
      {2, -1, "Abutment 1 | Span 1 | Bent 2 | Span 2 | Bent 3 | Span 3 | Abutment 4 | Span 0 | *"},
      {0, 1, "Abutment 1 | Span 1 | Bent 2 | Span 0 | * | Span 2 | Bent 3 | Span 3 | Abutment 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attached);
    run(std::make_unique<ConnectSpanCmd>(true, spanIndex(extra), c.back, c.ahead));
    EXPECT_EQ(bridgeOrder(), c.attached);
    afterEachStep();
    undo();
    EXPECT_EQ(bridgeOrder(), kBridge);
    EXPECT_EQ(input().getNumDefaultSupports(), 0);
    afterEachStep();
  }
}

TEST_F(ConnectCmdTest, ABentAttachedWithoutSpansStandsAloneAndTheUndoTakesItOut) {
  detachAllSpans();
  // Without spans there is no joint to name, so both neighbours are -1 and the bent stands alone.
  run(std::make_unique<ConnectBentCmd>(true, 1, -1, -1));
  EXPECT_TRUE(links().hasStandAloneSub());
  EXPECT_EQ(links().getFirstSubstructure(), bridge.bents[1]);
  afterEachStep();
  undo();
  EXPECT_FALSE(links().hasStandAloneSub());
  EXPECT_EQ(links().getFirstSubstructure(), nullptr);
  afterEachStep();
}

TEST_F(ConnectCmdTest, DetachingASubstructureAndUndoingPutsItBetweenTheNamedSpans) {
  run(std::make_unique<ConnectBentCmd>(false, 1, 1, 2));
  EXPECT_EQ(bridgeOrder(), "Abutment 1 | Span 1 | Bent 2 | Span 2 | * | Span 3 | Abutment 4");
  // Support index 0 is Abutment 1. Nothing lies back of it, so only the ahead span, index 0, is
  // named.
  run(std::make_unique<ConnectSupportCmd>(false, 0, -1, 0));
  EXPECT_EQ(bridgeOrder(), "* | Span 1 | Bent 2 | Span 2 | * | Span 3 | Abutment 4");
  afterEachStep();
  // Both detaches are taken back, the latest first, so the abutment returns before Bent 3 does,
  // and neither "*" may remain.
  undo(2);
  EXPECT_EQ(bridgeOrder(), kBridge);
  EXPECT_EQ(input().getNumDefaultSupports(), 0);
  afterEachStep();
}

// Each span and each bent or support that is not generated, with its neighbours in the order.
std::string linkText(BridgeModelInput& input, BridgeConnectivity& links) {
  auto subName = [&input](const Substructure* sub) -> std::string {
    if (!sub) return "-";
    // A generated support reads as "*" and not by its name, so a new one at the same joint gives
    // the same text as the one it stands for.
    return input.isDefaultSupport(sub) ? "*" : sub->getName();
  };
  auto spanName = [](const Span* span) -> std::string { return span ? span->getName() : "-"; };
  std::string text;
  // One line for each span, attached or not. In the untouched bridge the first reads "Span 1: -
  // Abutment 1 / Bent 2 Span 2", where "-" means no neighbour.
  for (int i = 0; i < input.getNumSpans(); ++i) {
    const Span* s = input.getSpan(i);
    text += s->getName() + ": " + spanName(links.getSpanBackOfSpan(s)) + " " +
            subName(links.getSubBackOfSpan(s)) + " / " + subName(links.getSubAhedOfSpan(s)) + " " +
            spanName(links.getSpanAhedOfSpan(s)) + "\n";
  }
  // The lines follow the collections and not the bridge's order, so a detached object has a line
  // too, such as "Bent 2: - / -". A link left behind on an object that should be free therefore
  // shows up.
  std::vector<const Substructure*> subs;
  for (int i = 0; i < input.getNumBents(); ++i) subs.push_back(input.getBent(i));
  for (int i = 0; i < input.getNumBridgeSupports(); ++i) subs.push_back(input.getBridgeSupport(i));
  for (const Substructure* sub : subs)
    text += sub->getName() + ": " + spanName(links.getSpanBackOfSub(sub)) + " / " +
            spanName(links.getSpanAhedOfSub(sub)) + (links.getStandAloneSub() == sub ? " alone" : "") + "\n";
  return text;
}

// The connection commands may put a new generated support where one was, so they are compared by
// the order and by the neighbours of every object that is not generated.
TEST_F(ConnectCmdTest, ExecuteThenUndoGivesBackEveryLinkAndRedoTheExecutedOnes) {
  // The spares go to the ends of their collections, so the indices in the rows below still mean
  // the fixture's own spans, bents and supports.
  input().insertSpan(newSpan("Spare span", 40.0), -1);
  bridge_test::addBent(model(), "Spare bent");
  bridge_test::addSupport(model(), "Spare support");
  const int spareSpan = input().getNumSpans() - 1;
  const int spareBent = input().getNumBents() - 1;
  const int spareSupport = input().getNumBridgeSupports() - 1;
  struct Row {
    const char* name;
    // A function and not a finished command, since run() takes the command over and it should be
    // made only when its row begins, with the bridge back in its starting order.
    std::function<std::unique_ptr<BridgeCmd>()> make;
  };
  // The indices are read against kBridge. "support over an abutment" with back 2 and ahead -1, for
  // example, aims at the far end of Span 3, where Abutment 4 stands.
  const std::vector<Row> rows = {
      {"bent over a bent", [&] { return std::make_unique<ConnectBentCmd>(true, spareBent, 0, 1); }},
      {"support over an abutment",
       [&] { return std::make_unique<ConnectSupportCmd>(true, spareSupport, 2, -1); }},
      {"support over a bent", [&] { return std::make_unique<ConnectSupportCmd>(true, spareSupport, 1, 2); }},
      {"span at the begin", [&] { return std::make_unique<ConnectSpanCmd>(true, spareSpan, -1, 0); }},
      {"span in the middle", [&] { return std::make_unique<ConnectSpanCmd>(true, spareSpan, 1, 2); }},
      {"span at the end", [&] { return std::make_unique<ConnectSpanCmd>(true, spareSpan, 2, -1); }},
      {"first span detached", [&] { return std::make_unique<ConnectSpanCmd>(false, 0, -1, 1); }},
      {"middle span detached", [&] { return std::make_unique<ConnectSpanCmd>(false, 1, 0, 2); }},
      {"last span detached", [&] { return std::make_unique<ConnectSpanCmd>(false, 2, 1, -1); }},
      {"abutment detached", [&] { return std::make_unique<ConnectSupportCmd>(false, 0, -1, 0); }},
      {"bent detached", [&] { return std::make_unique<ConnectBentCmd>(false, 0, 0, 1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before = linkText(input(), links());
    ASSERT_EQ(bridgeOrder(), kBridge);
    run(row.make());
    const std::string executed = linkText(input(), links());
    const std::string executedOrder = bridgeOrder();
    // Without this check a command that did nothing would pass the comparison after the undo.
    EXPECT_NE(executed, before);
    afterEachStep();
    undo();
    EXPECT_EQ(linkText(input(), links()), before);
    EXPECT_EQ(bridgeOrder(), kBridge);
    EXPECT_EQ(input().getNumDefaultSupports(), 0);
    afterEachStep();
    redo();
    EXPECT_EQ(linkText(input(), links()), executed);
    EXPECT_EQ(bridgeOrder(), executedOrder);
    undo();
    // The bridge is already back in its starting order; this drops the undone command, so that
    // each row begins with an empty history.
    history().clear();
  }
}

// A stand-alone substructure beside attached spans is not a state the editors make, but a
// document may hold one; an attach there must not lose either substructure it takes out.
TEST_F(ConnectCmdTest, AnAttachThatTakesOutBothALoneAndADisplacedSubstructureGivesBothBack) {
  BridgeSupport* hinge = bridge_test::addSupport(model(), "Hinge");
  BridgeSupport* lone = bridge_test::addSupport(model(), "Lone");
  // Sets up both kinds of substructure that one attach can push out: the hinge at the joint
  // between Span 1 and Span 2, and a lone support with no span.
  links().disconnectSubstructure(bridge.bents[0]);
  links().connectSubstructure(hinge, bridge.spans[0], bridge.spans[1]);
  links().connectSubstructure(lone, nullptr, nullptr);
  const std::string before = bridgeOrder();
  ASSERT_EQ(links().getStandAloneSub(), lone);

  run(std::make_unique<ConnectBentCmd>(true, 0, 0, 1));
  EXPECT_EQ(bridgeOrder(), kBridge);
  EXPECT_FALSE(links().hasStandAloneSub());
  undo();
  EXPECT_EQ(bridgeOrder(), before);
  // The command has to remember two substructures apart from each other: the hinge must return to
  // its joint and the other support must stand alone again, neither in the place of the other.
  EXPECT_EQ(links().getSpanBackOfSub(hinge), bridge.spans[0]);
  EXPECT_EQ(links().getSpanAhedOfSub(hinge), bridge.spans[1]);
  EXPECT_EQ(links().getStandAloneSub(), lone);
  EXPECT_EQ(links().getSpanBackOfSub(bridge.bents[0]), nullptr);
}

// Random edits as the dialogs would make them: objects created, modified and deleted only where
// nothing uses them, spans and substructures attached and detached, undos and redos between.
TEST_F(ConnectCmdTest, ARandomEditSessionKeepsTheOrderSoundAndItsUndoGivesBackTheBridge) {
  // The seed is fixed and the picks use a plain remainder, because std::mt19937 gives the same
  // numbers with every standard library while the results of the library's distributions may
  // differ. A failing step can thus be repeated by its number.
  std::mt19937 random(76);
  // -1 for an empty collection.
  auto pick = [&random](int n) { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : -1; };
  // An end abutment has a span on one side only and a lone substructure has none, so all three
  // places have to be asked.
  auto placed = [this](const Substructure* x) {
    return links().getSpanBackOfSub(x) || links().getSpanAhedOfSub(x) || links().getStandAloneSub() == x;
  };
  // An attached span has a substructure at its back even at an open end, where a generated support
  // stands, so this one link is enough to tell.
  auto attached = [this](const Span* s) { return links().getSubBackOfSpan(s) != nullptr; };
  auto chain = [this]() {
    std::vector<Span*> spans;
    // The size limit ends the walk if faulty links ever form a ring; the test then fails in its
    // checks instead of hanging.
    for (Span* s = links().getFirstSpan(); s && spans.size() <= 100; s = links().getSpanAhedOfSpan(s))
      spans.push_back(s);
    return spans;
  };
  // Collects addresses and not names, so the comparison at the end asks for the same objects at
  // the same positions. An equal copy put in place of a deleted or modified object would fail it.
  auto collect = [this]() {
    std::vector<const void*> objects;
    for (int i = 0; i < input().getNumSpans(); ++i) objects.push_back(input().getSpan(i));
    for (int i = 0; i < input().getNumBents(); ++i) objects.push_back(input().getBent(i));
    for (int i = 0; i < input().getNumBridgeSupports(); ++i) objects.push_back(input().getBridgeSupport(i));
    for (int i = 0; i < input().getNumMaterials(); ++i) objects.push_back(input().getMaterial(i));
    for (int i = 0; i < input().getNumColumns(); ++i) objects.push_back(input().getColumn(i));
    return objects;
  };
  const std::vector<const void*> startObjects = collect();
  const std::string startOrder = bridgeOrder();
  const std::vector<double> startLengths = {bridge.spans[0]->getLength(), bridge.spans[1]->getLength(),
                                            bridge.spans[2]->getLength()};
  int made = 0;
  // Counts only the steps that changed something: a step with nothing to do leaves through
  // continue and skips the checks below as well.
  int commands = 0;

  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Ten values share out the work: one each for undo, redo, create, modify and delete, two (5
    // and 6) for spans in the order, three (7 to 9) for bents and supports in it.
    const int action = pick(10);
    if (action == 0) {
      if (!history().canUndo()) continue;
      undo();
      expectFramesFollowOrder();
    } else if (action == 1) {
      if (!history().canRedo()) continue;
      redo();
    } else if (action == 2) {
      // Create a span, bent, support or material at any position.
      const std::string name = "New " + std::to_string(++made);
      switch (pick(4)) {
        case 0: {
          auto span = newSpan(name, 10.0 + pick(50));
          // A null first object means create, a null second one delete, and two objects modify.
          // The position runs from 0 to the count itself, which appends; with three spans pick(4)
          // gives 0 to 3. An insert in front shifts the later indices, so every step looks them up
          // anew.
          run(std::make_unique<SpanCmd>(nullptr, std::move(span), pick(input().getNumSpans() + 1)));
          break;
        }
        case 1: {
          auto bent = std::make_unique<Bent>();
          bent->setName(name);
          run(std::make_unique<BentCmd>(nullptr, std::move(bent), std::vector<std::int32_t>{},
                                        pick(input().getNumBents() + 1)));
          break;
        }
        case 2: {
          auto support = std::make_unique<BridgeSupport>();
          support->setName(name);
          run(std::make_unique<SupportCmd>(nullptr, std::move(support),
                                           pick(input().getNumBridgeSupports() + 1)));
          break;
        }
        default: {
          auto steel = std::make_unique<SteelMaterial>();
          steel->setName(name);
          run(std::make_unique<MaterialCmd>(nullptr, std::move(steel), pick(input().getNumMaterials() + 1)));
        }
      }
    } else if (action == 3) {
      // Modify a span's length or a material's name.
      if (pick(2) == 0) {
        const int i = pick(input().getNumSpans());
        if (i < 0) continue;
        Span* span = input().getSpan(i);
        auto changed = std::unique_ptr<Span>(span->clone());
        changed->setLength(span->getLength() + 1.0);
        // The command gets two copies, the state before and the state after, and the span in the
        // model is left for the command to change.
        run(std::make_unique<SpanCmd>(std::unique_ptr<Span>(span->clone()), std::move(changed), i));
      } else {
        const int i = pick(input().getNumMaterials());
        BaseMaterial* material = input().getMaterial(i);
        auto older = std::unique_ptr<BaseMaterial>(material->clone());
        auto changed = std::unique_ptr<BaseMaterial>(material->clone());
        changed->setName(material->getName() + "'");
        run(std::make_unique<MaterialCmd>(std::move(older), std::move(changed), i));
      }
    } else if (action == 4) {
      // Delete something nothing uses.
      switch (pick(3)) {
        case 0: {
          const int i = pick(input().getNumSpans());
          if (i < 0) continue;
          Span* span = input().getSpan(i);
          // Being out of the order is not enough, as something else in the model may still use the
          // span.
          if (attached(span) || input().isSpanUsed(span)) continue;
          run(std::make_unique<SpanCmd>(std::unique_ptr<Span>(span->clone()), nullptr, i));
          break;
        }
        case 1: {
          const int i = pick(input().getNumBents());
          if (i < 0) continue;
          Bent* bent = input().getBent(i);
          // A bent that has columns is kept too, even when it is out of the order.
          if (placed(bent) || bent->getNumColumns() > 0) continue;
          run(std::make_unique<BentCmd>(std::unique_ptr<Bent>(bent->clone()), nullptr,
                                        std::vector<std::int32_t>{}, i));
          break;
        }
        default: {
          const int i = pick(input().getNumBridgeSupports());
          if (i < 0) continue;
          BridgeSupport* support = input().getBridgeSupport(i);
          if (placed(support)) continue;
          run(std::make_unique<SupportCmd>(std::unique_ptr<BridgeSupport>(support->clone()), nullptr, i));
        }
      }
    } else if (action <= 6) {
      // Attach or detach a span.
      if (input().getNumSpans() == 0) continue;
      Span* span = input().getSpan(pick(input().getNumSpans()));
      const int index = spanIndex(span);
      if (attached(span)) {
        Span* back = links().getSpanBackOfSpan(span);
        Span* ahead = links().getSpanAhedOfSpan(span);
        run(std::make_unique<ConnectSpanCmd>(false, index, back ? spanIndex(back) : -1,
                                             ahead ? spanIndex(ahead) : -1));
      } else {
        const std::vector<Span*> spans = chain();
        // A chain of n spans has n + 1 places. With three spans, 0 goes before the first, 2 goes
        // between the second and third, and 3 goes after the last. An empty chain leaves only 0,
        // with no neighbour on either side.
        const int at = pick(static_cast<int>(spans.size()) + 1);
        Span* back = at > 0 ? spans[static_cast<std::size_t>(at - 1)] : nullptr;
        Span* ahead = at < static_cast<int>(spans.size()) ? spans[static_cast<std::size_t>(at)] : nullptr;
        run(std::make_unique<ConnectSpanCmd>(true, index, back ? spanIndex(back) : -1,
                                             ahead ? spanIndex(ahead) : -1));
      }
    } else {
      // Attach or detach a bent or a support, wherever it lands.
      const bool isBent = pick(2) == 0;
      const int count = isBent ? input().getNumBents() : input().getNumBridgeSupports();
      const int index = pick(count);
      if (index < 0) continue;
      // The casts give both branches one type, since a Bent pointer and a BridgeSupport pointer
      // have no common type of their own accord.
      Substructure* sub = isBent ? static_cast<Substructure*>(input().getBent(index))
                                 : static_cast<Substructure*>(input().getBridgeSupport(index));
      int back = -1;
      int ahead = -1;
      bool attach = false;
      // A placed substructure is detached with the spans it really has; for a lone one both stay
      // -1.
      if (placed(sub)) {
        if (Span* s = links().getSpanBackOfSub(sub)) back = spanIndex(s);
        if (Span* s = links().getSpanAhedOfSub(sub)) ahead = spanIndex(s);
      } else {
        const std::vector<Span*> spans = chain();
        // Without spans only one substructure can stand alone, so a second one is not attached.
        if (spans.empty() && links().hasStandAloneSub()) continue;
        attach = true;
        if (!spans.empty()) {
          // The joint is picked without asking what stands there, so an attach may displace a
          // bent, a support or a generated support.
          const int at = pick(static_cast<int>(spans.size()) + 1);
          if (at > 0) back = spanIndex(spans[static_cast<std::size_t>(at - 1)]);
          if (at < static_cast<int>(spans.size())) ahead = spanIndex(spans[static_cast<std::size_t>(at)]);
        }
      }
      if (isBent) {
        run(std::make_unique<ConnectBentCmd>(attach, index, back, ahead));
      } else {
        run(std::make_unique<ConnectSupportCmd>(attach, index, back, ahead));
      }
    }
    ++commands;
    checkConnectivity();
    // Stops at the first bad step, so that the trace names the step that did the damage and not
    // those that followed from it.
    if (HasFailure()) return;
  }
  // Guards against a session that passes because most of its 400 steps were skipped.
  EXPECT_GT(commands, 200);

  // Goes back to the state before the first command of the session, through every edit still in
  // the history.
  doc().undoCommands(0);
  EXPECT_EQ(collect(), startObjects);
  EXPECT_EQ(bridgeOrder(), startOrder);
  // The session lengthens spans by 1.0 at a time, which neither the addresses nor the order text
  // would show.
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(bridge.spans[i]->getLength(), startLengths[static_cast<std::size_t>(i)]);
  checkConnectivity();
  expectFramesFollowOrder();
}

}  // namespace

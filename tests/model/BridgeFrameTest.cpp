/*
 * Checks how a bridge is cut into frames, which bridge points a frame claims and how its concrete
 * material is averaged. The fixture hands each test a freshly reset model; the test puts spans,
 * hinges or jointed substructures into it, calls buildFrames and reads the frames back. Only the
 * copy test works on frames of its own. Tests that change a hinge or a material call buildFrames
 * again before they look at the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/BridgeFrame.h"
#include "model/BridgePoint.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "support/ModelEnvironment.h"

namespace bridge_frame_test {

constexpr double kTolerance = 1e-9;

// Lets a test write the expected ends of a frame as one brace list. Both extentOf and the tests
// fill it by position, so the order of the fields must not change.
struct Extent {
  const Span* begSpan;
  double begDist;
  char begBrak;
  const Span* endSpan;
  double endDist;
  char endBrak;
};

Extent extentOf(const BridgeFrame& frame) {
  const FrameExtent x = frame.getExtent();
  return {x.begSpan, x.begDist, x.begBrak, x.endSpan, x.endDist, x.endBrak};
}

// Spans are compared by address, so the expected extent has to name the model's own span objects;
// an equal span elsewhere would not match. Distances get a tolerance, while the side marks must
// match exactly.
void expectExtent(const BridgeFrame& frame, const Extent& expected) {
  const Extent x = extentOf(frame);
  EXPECT_EQ(x.begSpan, expected.begSpan);
  EXPECT_NEAR(x.begDist, expected.begDist, kTolerance);
  EXPECT_EQ(x.begBrak, expected.begBrak);
  EXPECT_EQ(x.endSpan, expected.endSpan);
  EXPECT_NEAR(x.endDist, expected.endDist, kTolerance);
  EXPECT_EQ(x.endBrak, expected.endBrak);
}

class BridgeFrameTest : public ModelTest {
 protected:
  void SetUp() override {
    environment().manager().reset();
    // Fetched after the reset, so the tests work on the model that the reset left in place.
    model_ = environment().manager().getBridgeModel();
  }
  BridgeModel& model() { return *model_; }
  BridgeModelInput& input() { return *model_->getModelInput(); }

  // The strength is set before compute, so that whatever compute derives rests on it. The input
  // takes ownership, and the returned pointer is only a view of the material.
  ConcreteMaterial* addConcrete(double fc) {
    auto concrete = std::make_unique<ConcreteMaterial>();
    concrete->setFprimeC(fc);
    concrete->compute();
    // Has to be read before the move below, which leaves the unique_ptr empty.
    ConcreteMaterial* made = concrete.get();
    input().insertMaterial(std::move(concrete), -1);
    return made;
  }

  // Hinge numbers start at 1 while the list starts at 0, hence the added one. An empty list makes
  // no setHinge call and only sets the count to zero, which is how a test takes all hinges out of
  // a span again.
  void hinges(Span* span, std::vector<double> at) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      SpanHinge hinge;
      hinge.setDistanceInSpan(at[i]);
      span->setHinge(static_cast<int>(i) + 1, hinge);
    }
    span->setNumHinges(static_cast<int>(at.size()));
  }

  BridgeModel* model_ = nullptr;
};

TEST_F(BridgeFrameTest, NoSpanNoFrame) {
  model().buildFrames();
  EXPECT_EQ(model().getNumFrames(), 0);
}

TEST_F(BridgeFrameTest, OneSpanWithAndWithoutHinges) {
  Span* span = bridge_test::addSpan(model(), "Span 1", 50.0);
  model().getConnectivity()->connectSpan(span, nullptr, nullptr);
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 1);
  EXPECT_EQ(model().getFrames()[0]->getName(), "Frame 1");
  // Without hinges the frame covers the whole span, and '0' marks an end that is not at a hinge.
  expectExtent(*model().getFrames()[0], {span, 0.0, '0', span, 50.0, '0'});

  // Two hinges cut the span of 50 into 0 to 10, 10 to 30 and 30 to 50. A frame ending at a hinge
  // carries '-', the one starting there '+', so the shared distance still tells the two sides
  // apart.
  hinges(span, {10.0, 30.0});
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 3);
  const std::vector<BridgeFrame*> frames = model().getFrames();
  expectExtent(*frames[0], {span, 0.0, '0', span, 10.0, '-'});
  expectExtent(*frames[1], {span, 10.0, '+', span, 30.0, '-'});
  expectExtent(*frames[2], {span, 30.0, '+', span, 50.0, '0'});
  EXPECT_EQ(frames[2]->getName(), "Frame 3");
}

TEST_F(BridgeFrameTest, JointedBentsSplitFramesButNotAtTheBridgeEnd) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  // The first bent stands between spans 1 and 2, so its joint starts a new frame. The last
  // abutment has no span beyond it, so its joint adds none and the count stays at two. Ends at a
  // joint keep the mark '0', unlike ends at a hinge.
  bridge.bents[0]->setJointed(true);
  bridge.abutments[1]->setJointed(true);
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 2);
  const std::vector<BridgeFrame*> frames = model().getFrames();
  expectExtent(*frames[0], {bridge.spans[0], 0.0, '0', bridge.spans[0], bridge.spans[0]->getLength(), '0'});
  expectExtent(*frames[1], {bridge.spans[1], 0.0, '0', bridge.spans[2], bridge.spans[2]->getLength(), '0'});
}

TEST_F(BridgeFrameTest, FramePointsSplitAtAHingeBySide) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  hinges(bridge.spans[1], {12.0});
  // The hinge is already in place here, so the computed points include the pair at 12.0, one for
  // each side.
  model().computeBridgePoints();
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 2);
  std::vector<BridgePoint*> before;
  std::vector<BridgePoint*> after;
  model().getFrames()[0]->getBridgePoints(before, true, 0);
  model().getFrames()[1]->getBridgePoints(after, true, 0);
  // The two lists together must be as long as the bridge's own: a point claimed by both frames or
  // by neither would upset the sum.
  EXPECT_EQ(static_cast<int>(before.size() + after.size()), model().getNumBridgePoints(nullptr, 0));
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(before.back()->getMember(), bridge.spans[1]);
  EXPECT_EQ(before.back()->getDistance(), 12.0);
  EXPECT_EQ(before.back()->getSide(), 1);
  EXPECT_EQ(after.front()->getMember(), bridge.spans[1]);
  EXPECT_EQ(after.front()->getDistance(), 12.0);
  EXPECT_EQ(after.front()->getSide(), 2);
  EXPECT_EQ(after.back()->getMember(), bridge.spans[2]);

  std::vector<BridgePoint*> all;
  // With false as the second argument the frame does not filter: even the first frame returns the
  // points of the whole bridge.
  model().getFrames()[0]->getBridgePoints(all, false, 1);
  EXPECT_EQ(all, model().getBridgePoints(nullptr, 1));
}

TEST_F(BridgeFrameTest, MaterialAveragesByLengthAndSteelLowersConcreteValues) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  ConcreteMaterial* strong = addConcrete(6.0 * 144.0);  // internal stress units per ksi-free value
  ConcreteMaterial* weak = addConcrete(4.0 * 144.0);
  const double l1 = bridge.spans[0]->getLength();
  const double l2 = bridge.spans[1]->getLength();
  const double l3 = bridge.spans[2]->getLength();
  bridge.spans[0]->setMaterials({strong}, {0.0});
  bridge.spans[1]->setMaterials({weak}, {0.0});
  bridge.spans[2]->setMaterials({strong}, {0.0});
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 1);
  const ConcreteMaterial* mean = model().getFrames()[0]->getMaterial();
  ASSERT_NE(mean, nullptr);
  const double total = l1 + l2 + l3;
  // The mean is weighted by length. With spans of 30, 40 and 30 m, strengths of 864, 576 and 864
  // give (864 * 60 + 576 * 40) / 100 = 748.8.
  EXPECT_NEAR(mean->getFprimeC(), (6.0 * 144.0 * (l1 + l3) + 4.0 * 144.0 * l2) / total, 1e-9);
  EXPECT_NEAR(mean->getElasticModulus(),
              (strong->getElasticModulus() * (l1 + l3) + weak->getElasticModulus() * l2) / total, 1e-6);
  EXPECT_NEAR(mean->getDensity(), (strong->getDensity() * (l1 + l3) + weak->getDensity() * l2) / total,
              1e-12);

  // A steel piece over the first quarter of span 2 counts as zero in the concrete averages.
  auto steel = std::make_unique<BaseMaterial>();
  steel->setElasticModulus(29000.0 * 144.0);
  steel->compute();
  BaseMaterial* steelMade = steel.get();
  input().insertMaterial(std::move(steel), -1);
  // Each material starts at the distance in the same place of the second list, and the last entry
  // closes the list at the span's end. Steel thus covers 10 m of the 40 m span and the weak
  // concrete 30 m.
  bridge.spans[1]->setMaterials({steelMade, weak, weak}, {0.0, l2 / 4.0, l2});
  model().buildFrames();
  mean = model().getFrames()[0]->getMaterial();
  // The divisor stays the full length although the steel adds nothing: (864 * 60 + 576 * 30) / 100
  // = 691.2.
  EXPECT_NEAR(mean->getFprimeC(), (6.0 * 144.0 * (l1 + l3) + 4.0 * 144.0 * 0.75 * l2) / total, 1e-9);
  // The modulus differs from the strength: here the steel quarter counts with its own value.
  EXPECT_NEAR(mean->getElasticModulus(),
              (strong->getElasticModulus() * (l1 + l3) + weak->getElasticModulus() * 0.75 * l2 +
               29000.0 * 144.0 * 0.25 * l2) /
                  total,
              1e-6);
}

// Results of an analysis point at the frames: a rebuild of an unchanged bridge keeps the very
// frames (and their material objects) and only averages the materials again; a bridge whose frames
// change gets new ones.
TEST_F(BridgeFrameTest, ARebuildOfTheSameFramesKeepsThemAndAveragesTheirMaterialsAgain) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  ConcreteMaterial* first = addConcrete(5.0 * 144.0);
  ConcreteMaterial* second = addConcrete(3.0 * 144.0);
  for (Span* span : bridge.spans) span->setMaterials({first}, {0.0});
  hinges(bridge.spans[1], {12.0});
  model().buildFrames();
  const std::vector<BridgeFrame*> frames = model().getFrames();
  ASSERT_EQ(frames.size(), 2u);
  // Kept across the rebuild to show that the material object itself survives and only its values
  // change.
  const ConcreteMaterial* material = frames[0]->getMaterial();

  bridge.spans[0]->setMaterials({second}, {0.0});
  model().buildFrames();
  // Compares the pointers in the two lists, so equal but newly made frames would fail.
  EXPECT_EQ(model().getFrames(), frames);
  EXPECT_EQ(frames[0]->getMaterial(), material);
  EXPECT_EQ(frames[1]->getName(), "Frame 2");
  // Frame 1 is span 1, now in the second material, and the first 12 of span 2.
  const double l1 = bridge.spans[0]->getLength();
  EXPECT_NEAR(material->getFprimeC(), (3.0 * 144.0 * l1 + 5.0 * 144.0 * 12.0) / (l1 + 12.0), 1e-9);

  // A hinge moved: other extents, other frames.
  hinges(bridge.spans[1], {14.0});
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 2);
  // Read from the model again, because the pointers in the earlier list belong to frames that the
  // moved hinge has replaced.
  expectExtent(*model().getFrames()[0], {bridge.spans[0], 0.0, '0', bridge.spans[1], 14.0, '-'});
  hinges(bridge.spans[1], {});
  model().buildFrames();
  EXPECT_EQ(model().getNumFrames(), 1);
}

TEST_F(BridgeFrameTest, MaterialOfAFrameInsideOneSpanCoversOnlyItsPart) {
  Span* span = bridge_test::addSpan(model(), "Span 1", 40.0);
  model().getConnectivity()->connectSpan(span, nullptr, nullptr);
  ConcreteMaterial* a = addConcrete(3000.0);
  ConcreteMaterial* b = addConcrete(5000.0);
  // a over 0-10, b over 10-40; the middle frame runs 5 to 25: 5 of a and 15 of b.
  span->setMaterials({a, b, b}, {0.0, 10.0, 40.0});
  hinges(span, {5.0, 25.0});
  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 3);
  // Weighted over the 20 between the hinges: (15000 + 75000) / 20 = 4500. The outer frames, 0 to 5
  // and 25 to 40, each lie in a single material and return its strength unchanged.
  EXPECT_NEAR(model().getFrames()[1]->getMaterial()->getFprimeC(), (5.0 * 3000.0 + 15.0 * 5000.0) / 20.0,
              1e-9);
  EXPECT_NEAR(model().getFrames()[0]->getMaterial()->getFprimeC(), 3000.0, 1e-9);
  EXPECT_NEAR(model().getFrames()[2]->getMaterial()->getFprimeC(), 5000.0, 1e-9);
}

TEST_F(BridgeFrameTest, CopiesOwnTheirMaterial) {
  BridgeFrame empty;
  // A frame without an extent has no material, so copying has to cope with null.
  BridgeFrame copy(empty);
  EXPECT_EQ(copy.getMaterial(), nullptr);

  Span* span = bridge_test::addSpan(model(), "Span 1", 40.0);
  span->setMaterials({addConcrete(4000.0)}, {0.0});
  model().getConnectivity()->connectSpan(span, nullptr, nullptr);
  BridgeFrame frame;
  // This frame never passes through buildFrames; setting its extent is enough for it to have a
  // material.
  frame.setExtent(span, 0.0, '0', span, 40.0, '0');
  BridgeFrame second(frame);
  ASSERT_NE(second.getMaterial(), nullptr);
  // The copy must hold a material object of its own with the same values, not share the pointer.
  EXPECT_NE(second.getMaterial(), frame.getMaterial());
  EXPECT_NEAR(second.getMaterial()->getFprimeC(), 4000.0, 1e-9);
  // Assigning from an empty frame has to drop the material held before, not leave the old average
  // behind.
  second = empty;
  EXPECT_EQ(second.getMaterial(), nullptr);
}

}  // namespace bridge_frame_test

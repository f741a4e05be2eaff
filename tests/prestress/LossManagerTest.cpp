// The loss manager: its frames and load-set ids, and its answers to the prestress requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "core/AppManager.h"
#include "core/ResultRouter.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PrestressLossManager.h"
#include "prestress/TendonPrestressLoss.h"
#include "structural/TendonLoadSource.h"

namespace prestress_test {
namespace {

// Exercises a loss manager over a three-span bridge whose spans form separate frames, in part by
// comparing what it answers through the document's result router with what its frame and tendon
// loss objects give when asked directly. The fixture lays out the bridge and cables, then makes
// the manager and computes the initial losses, so each test starts from a manager that already has
// its frames. Tests often fill a request with a marker or an opposite answer first, so that an
// untouched request can be told from an answered one.
class LossManagerTest : public PrestressTest {
 protected:
  // Three spans of 100, each its own frame (jointed at the middle supports), with the given
  // numbers of single-span cables.
  PrestressLossManager& threeFrames(const std::vector<int>& cablesPerSpan) {
    addSpans({100.0, 100.0, 100.0});
    addSupports();
    // Only the supports ahead of the first and second spans are jointed; two joints split three
    // spans into three frames.
    for (int s : {0, 1})
      model_->getConnectivity()->getSubAhedOfSpan(spans_[static_cast<std::size_t>(s)])->setJointed(true);
    for (std::size_t s = 0; s < cablesPerSpan.size(); ++s)
      for (int c = 0; c < cablesPerSpan[s]; ++c) {
        // Cable spans count from 1 while s counts from 0. The low depth grows by 0.25 per cable,
        // so three cables in one span lie at 4.0, 4.25 and 4.5 and are not copies of each other.
        CableInput in;
        in.firstSpan = in.lastSpan = static_cast<int>(s) + 1;
        in.lowDepth = 4.0 + 0.25 * c;
        // Kept span by span in the order of creation, which is the order the id test expects the
        // tendons to come back in.
        cables.push_back(addCable(in));
      }
    layOut();
    PrestressLossManager& losses = environment().manager().makePrestressLossManager();
    losses.computeInitialLosses();
    return losses;
  }

  // Asks one frame's loss object directly, without the router or the manager, to give the
  // reference values for the routed answers.
  static TransportPrestress askFrame(FramePrestressLoss& frame, int kind,
                                     const std::vector<BridgePoint*>& points) {
    TransportPrestress request;
    request.setRequestAtPoints(frame.getBridgeFrame(), nullptr, points, kind, 1);
    frame.provideData(request);
    return request;
  }

  std::vector<PrestressCable*> cables;
};

TEST_F(LossManagerTest, FramesWithCablesGetGapFreeLoadSetIdsInFrameAndCableOrder) {
  FakeStructure fe;
  PrestressLossManager& losses = threeFrames({2, 0, 3});
  ASSERT_EQ(model_->getFrames().size(), 3u);
  const std::vector<FramePrestressLoss*> frames = losses.getFrameLosses();
  // The middle frame has no cables and is left out, so index 1 here is the model's third frame.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->getBridgeFrame(), model_->getFrames()[0]);
  EXPECT_EQ(frames[1]->getBridgeFrame(), model_->getFrames()[2]);
  EXPECT_EQ(losses.findFrameLoss(model_->getFrames()[1]), nullptr);
  EXPECT_EQ(losses.findFrameLoss(model_->getFrames()[2]), frames[1]);
  // Two ids per cable, immediate and reduced: (2 + 0 + 3) * 2 = 10.
  EXPECT_EQ(losses.getLoadSetCount(), 10);

  std::vector<int> ids;
  std::vector<PrestressCable*> order;
  for (FramePrestressLoss* frame : frames)
    for (TendonPrestressLoss* tendon : frame->getTendons()) {
      ids.push_back(tendon->getImmediateLoadSetId());
      ids.push_back(tendon->getReducedLoadSetId());
      order.push_back(tendon->getCable());
    }
  // The ids run on across the frame without cables: the first frame's two tendons take 0 to 3, the
  // third frame's three take 4 to 9.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(order, cables);

  // The structural model reads them through the document's source, one set per id.
  const std::vector<BasicLoadSet*> sets = documentContext().get<TendonLoadSource>().getTendonLoadSets();
  ASSERT_EQ(sets.size(), 10u);
  for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_NE(sets[i], nullptr) << i;
}

TEST_F(LossManagerTest, AFrameWithoutCablesGetsNoLossObjectAndItsPointsNoTendons) {
  FakeStructure fe;
  PrestressLossManager& losses = threeFrames({1, 0, 0});
  losses.getTendonLoadSets();
  ASSERT_EQ(losses.getFrameLosses().size(), 1u);
  EXPECT_EQ(losses.getLoadSetCount(), 2);

  const std::vector<BridgePoint*> inFirst = spanPoints(1);
  const std::vector<BridgePoint*> inSecond = spanPoints(2);
  EXPECT_EQ(losses.findFrameLossAtPoint(inFirst[5]), losses.getFrameLosses()[0]);
  EXPECT_EQ(losses.findFrameLossAtPoint(inSecond[5]), nullptr);
  for (BridgePoint* point : {inFirst[5], inSecond[5]}) {
    SCOPED_TRACE(point == inFirst[5] ? "prestressed frame" : "frame without cables");
    TransportPSreinf request;
    request.setProvider(ProviderKind::prestressLosses);
    request.setPoint(point);
    // With the flag preset to the wrong value, a request that nobody fills in fails the check
    // below for either point.
    request.setFound(point != inFirst[5]);  // the opposite of the answer expected
    // The request counts as answered for both points; having no tendons is an answer, given
    // through the found flag.
    EXPECT_TRUE(documentContext().results().ask(request));
    EXPECT_EQ(request.isFound(), point == inFirst[5]);
  }
}

// The frame of every result point, asked of the manager, against the first frame whose own
// listing holds it, after each change that moves points between frames or makes new ones. Points
// made again at the addresses of the ones gone, a frame's end moved without a model edit: an
// answer kept from before is wrong then.
TEST_F(LossManagerTest, TheFrameAtAPointFollowsNewPointsAndMovedFrameEnds) {
  FakeStructure fe;
  PrestressLossManager& losses = threeFrames({1, 0, 1});
  const std::vector<FramePrestressLoss*> frames = losses.getFrameLosses();
  ASSERT_EQ(frames.size(), 2u);
  // The reference is worked out from the frames' listings on each call and keeps nothing between
  // stages. Where two frames list the same point, the earlier one wins.
  auto listedFrame = [&](const BridgePoint* point) -> FramePrestressLoss* {
    for (FramePrestressLoss* frame : frames) {
      const std::vector<BridgePoint*> points = frame->getBridgePoints(true);
      if (std::find(points.begin(), points.end(), point) != points.end()) return frame;
    }
    return nullptr;
  };
  // Checks each model point against the listing, then the totals. The totals catch a stage in
  // which the manager and the listing agree but the points did not move as intended.
  auto expectAsListed = [&](const char* stage, std::size_t inFirst, std::size_t inNone) {
    SCOPED_TRACE(stage);
    std::size_t first = 0, none = 0;
    for (BridgePoint* point : model_->getBridgePoints(nullptr, 1)) {
      FramePrestressLoss* found = losses.findFrameLossAtPoint(point);
      EXPECT_EQ(found, listedFrame(point)) << point->getDescription(true, true, true, 30);
      first += found == frames[0] ? 1 : 0;
      none += found == nullptr ? 1 : 0;
    }
    EXPECT_EQ(first, inFirst);
    EXPECT_EQ(none, inNone);
  };
  const std::size_t perSpan = spanPoints(1).size();
  expectAsListed("as laid out", perSpan, perSpan);

  // Twice the points in the first span, made again at whatever addresses come free; the edit
  // comes before the new points, which the model's revision does not tell.
  spans_[0]->setEvenResults(20);
  // Changing the result count does not by itself remake the points, so the totals are still the
  // old ones until computeBridgePoints runs.
  expectAsListed("edited, old points", perSpan, perSpan);
  model_->computeBridgePoints();
  const std::size_t doubled = spanPoints(1).size();
  // Without a real increase the next stage would repeat the previous one and prove nothing.
  ASSERT_GT(doubled, perSpan);
  expectAsListed("more points", doubled, perSpan);

  // The first frame reaching to the end of the second span takes its points too.
  BridgeFrame* first = frames[0]->getBridgeFrame();
  const FrameExtent before = first->getExtent();
  FrameExtent longer = before;
  // Only the end is taken from the second frame; the start stays, so the first frame covers spans
  // one and two.
  longer.endSpan = model_->getFrames()[1]->getExtent().endSpan;
  longer.endDist = model_->getFrames()[1]->getExtent().endDist;
  longer.endBrak = model_->getFrames()[1]->getExtent().endBrak;
  first->setExtent(longer);
  // The second span's points were the ones without a frame loss, so they all move to the first
  // frame and none is left over.
  expectAsListed("first frame longer", doubled + perSpan, 0);
  first->setExtent(before);
  expectAsListed("first frame back", doubled, perSpan);

  // A new analysis's losses over the same frames.
  losses.computeInitialLosses();
  // The loss objects are read from the manager again here, since the pointers taken before the new
  // computation may no longer be the current ones.
  EXPECT_EQ(losses.findFrameLossAtPoint(spanPoints(1)[2]), losses.getFrameLosses()[0]);
  EXPECT_EQ(losses.findFrameLossAtPoint(spanPoints(3)[2]), losses.getFrameLosses()[1]);
  EXPECT_EQ(losses.findFrameLossAtPoint(nullptr), nullptr);
}

TEST_F(LossManagerTest, SixComponentRequestsSumTheFramesPrestressForcesAndLeaveOtherLoadsAlone) {
  FakeStructure fe;
  PrestressLossManager& losses = threeFrames({2, 0, 1});
  losses.getTendonLoadSets();
  cables[0]->setApplyUserLoss(true);
  cables[0]->setUserLosses(10.0 * kKsi);
  losses.computeLossesWithFE();
  const std::vector<BridgePoint*> points = model_->getBridgePoints(nullptr, 1);
  const std::vector<FramePrestressLoss*> frames = losses.getFrameLosses();
  const SixValues marker = {7, 7, 7, 7, 7, 7};
  for (int type = 0; type <= 10; ++type) {
    SCOPED_TRACE("load type " + std::to_string(type));
    Transport6DOF request;
    request.setProvider(ProviderKind::prestressLosses);
    request.setMember(nullptr, 1);
    for (BridgePoint* point : points) request.setValues(point, marker);
    request.setLoadType(type);
    documentContext().results().ask(request);
    // Load types 7, 8 and 9 correspond to prestress kinds 4, 8 and 10; the other types from 0 to
    // 10 give -1 and must leave the marker of 7 in all six components.
    const int kind = type == 7 ? 4 : type == 8 ? 8 : type == 9 ? 10 : -1;
    if (kind < 0) {
      for (int k = 0; k < 6; ++k) EXPECT_EQ(request.getComponent(k), std::vector<double>(points.size(), 7.0));
      continue;
    }
    // Both frames are asked about all the model's points, not just their own, so the two results
    // line up index by index and can be added.
    const TransportPrestress first = askFrame(*frames[0], kind, points);
    const TransportPrestress third = askFrame(*frames[1], kind, points);
    bool anyNonZero = false;
    for (int k = 0; k < 6; ++k) {
      const std::vector<double> got = request.getComponent(k);
      const std::vector<double> a = first.getComponent(k);
      const std::vector<double> b = third.getComponent(k);
      ASSERT_EQ(got.size(), points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i], a[i] + b[i]) << "component " << k << " point " << i;
        anyNonZero = anyNonZero || got[i] != 0.0;
      }
    }
    // Guards against a comparison that passes because both sides are zero everywhere.
    EXPECT_TRUE(anyNonZero);
  }
}

TEST_F(LossManagerTest, PrestressRequestsReachTheirFrameOrCableAndNothingElse) {
  FakeStructure fe;
  PrestressLossManager& losses = threeFrames({2, 0, 0});
  losses.getTendonLoadSets();
  const std::vector<BridgePoint*> points = spanPoints(1);
  // The second cable is used, so an answer taken from the frame's first tendon would not go
  // unnoticed.
  TendonPrestressLoss& second = *losses.getFrameLosses()[0]->getTendons()[1];

  TransportPrestress viaRouter;
  viaRouter.setRequestAtPoints(cables[1], spans_[0], points, 4, 1);
  EXPECT_TRUE(documentContext().results().ask(viaRouter));
  TransportPrestress direct;
  direct.setRequestAtPoints(cables[1], spans_[0], points, 4, 1);
  second.provideData(direct);
  EXPECT_EQ(viaRouter.getComponent(5), direct.getComponent(5));
  // Equal answers mean little if both are empty of force, so the direct one must hold a value
  // other than zero.
  EXPECT_NE(direct.getComponent(5), std::vector<double>(points.size(), 0.0));

  TransportPrestress frame;
  // Naming the frame instead of a cable asks for the frame's own answer, compared below with its
  // loss object asked directly.
  frame.setRequestAtPoints(model_->getFrames()[0], spans_[0], points, 4, 1);
  documentContext().results().ask(frame);
  TransportPrestress sum;
  sum.setRequestAtPoints(model_->getFrames()[0], spans_[0], points, 4, 1);
  losses.getFrameLosses()[0]->provideData(sum);
  EXPECT_EQ(frame.getComponent(5), sum.getComponent(5));

  // A cable of no frame, a frame without cables and a span are nobody's: left as they came.
  PrestressCable stray;
  // The casts give the braced list one element type, which the range loop needs to deduce it.
  for (BridgeObject* object :
       {static_cast<BridgeObject*>(&stray), static_cast<BridgeObject*>(model_->getFrames()[1]),
        static_cast<BridgeObject*>(spans_[0])}) {
    SCOPED_TRACE(object->getClassName());
    TransportPrestress request;
    request.setRequestAtPoints(object, spans_[0], points, 4, 1);
    for (BridgePoint* point : points) request.setValues(point, SixValues{7, 7, 7, 7, 7, 7});
    documentContext().results().ask(request);
    EXPECT_EQ(request.getComponent(5), std::vector<double>(points.size(), 7.0));
  }
  // A record of another class is not the manager's to answer.
  TransportDisplacement other;
  // The provider is the same as before; only the record's class differs, so the refusal must come
  // from the class.
  other.setProvider(ProviderKind::prestressLosses);
  other.setMember(spans_[0]);
  EXPECT_FALSE(documentContext().results().ask(other));
  EXPECT_TRUE(other.getDistances().empty());
}

TEST_F(LossManagerTest, TheAnswersGoWithTheManager) {
  FakeStructure fe;
  threeFrames({1, 0, 0});
  ResultRouter& router = documentContext().results();
  // Checked before the deletion, since the refusals afterwards would prove nothing if the router
  // had never answered.
  EXPECT_TRUE(router.answers<TransportPrestress>(ProviderKind::prestressLosses));
  environment().manager().deleteAnalysisObjects();
  EXPECT_FALSE(router.answers<TransportPrestress>(ProviderKind::prestressLosses));
  EXPECT_FALSE(router.answers<Transport6DOF>(ProviderKind::prestressLosses));
  EXPECT_FALSE(router.answers<TransportPSreinf>(ProviderKind::prestressLosses));
}

}  // namespace
}  // namespace prestress_test

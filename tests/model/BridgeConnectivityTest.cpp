/*
 * Exercises how spans, bents and supports are linked into one bridge and taken out again. Every
 * attached span needs a substructure at both ends, so default supports must appear where none was
 * given and vanish once they are no longer needed. Most tests make one kind of edit and look at
 * the links around it, then let checkInvariants compare the links of the whole model from both
 * sides. A damaged, circular chain and a long random sequence of edits cover what the single edits
 * do not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "support/ModelEnvironment.h"

namespace {

class BridgeConnectivityTest : public ModelTest {
 protected:
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
  }
  BridgeModel& model() { return *model_; }
  BridgeModelInput& input() { return *model_->getModelInput(); }
  BridgeConnectivity& links() { return *model_->getConnectivity(); }

  // Follows the raw links from the first span, which a null argument asks for. The size test stops
  // a chain that runs in a circle at 101 entries, far more than any healthy bridge in these tests
  // has.
  std::vector<Span*> walkSpans() {
    std::vector<Span*> spans;
    for (Span* s = links().getSpanAhedOfSpan(nullptr); s && spans.size() <= 100;
         s = links().getSpanAhedOfSpan(s))
      spans.push_back(s);
    return spans;
  }
  std::vector<Substructure*> walkSubs() {
    std::vector<Substructure*> subs;
    for (Substructure* s = links().getSubAhedOfSub(nullptr); s && subs.size() <= 100;
         s = links().getSubAhedOfSub(s))
      subs.push_back(s);
    return subs;
  }

  // The links agree with each other after any sequence of edits, and a document saved then
  // would open again.
  void checkInvariants() {
    EXPECT_NO_THROW(links().checkLoaded());
    const int spans = input().getNumSpans();
    int attached = 0;
    for (int i = 0; i < spans; ++i) {
      Span* s = input().getSpan(i);
      Span* back = links().getSpanBackOfSpan(s);
      Span* ahead = links().getSpanAhedOfSpan(s);
      Substructure* b = links().getSubBackOfSpan(s);
      Substructure* e = links().getSubAhedOfSpan(s);
      // A span has substructures at both ends or at neither. With neither it is detached and may
      // have no neighbouring spans; with just one, the asserts below fail.
      if (!b && !e) {
        EXPECT_EQ(back, nullptr);
        EXPECT_EQ(ahead, nullptr);
        continue;
      }
      ++attached;
      ASSERT_NE(b, nullptr);
      ASSERT_NE(e, nullptr);
      // The same facts are asked from the other side: a link that was changed in one direction
      // only shows up here.
      EXPECT_EQ(links().getSpanAhedOfSub(b), s);
      EXPECT_EQ(links().getSpanBackOfSub(e), s);
      EXPECT_EQ(links().getSpanBackOfSub(b), back);
      EXPECT_EQ(links().getSpanAhedOfSub(e), ahead);
      // Neighbouring spans share one substructure: what lies ahead of the span behind must be the
      // very object at this span's begin.
      if (back) {
        EXPECT_EQ(links().getSpanAhedOfSpan(back), s);
        EXPECT_EQ(links().getSubAhedOfSpan(back), b);
      }
    }
    // Counting the walk against the attached spans finds a chain broken in two, whose pieces could
    // each look consistent on their own.
    EXPECT_EQ(static_cast<int>(walkSpans().size()), attached);
    if (attached > 0) {
      EXPECT_FALSE(links().hasStandAloneSub());
      // A line of n spans has n + 1 substructures: three spans have two ends and two places
      // between. A stand-alone substructure can exist only while no span is attached.
      EXPECT_EQ(static_cast<int>(walkSubs().size()), attached + 1);
    }
    // Default supports exist only where a span end needs one.
    for (int i = 0; i < input().getNumDefaultSupports(); ++i) {
      BridgeSupport* d = input().getDefaultSupport(i);
      EXPECT_TRUE(links().getSpanBackOfSub(d) || links().getSpanAhedOfSub(d))
          << "stray default support " << i;
    }
    // Released bents and supports carry no links.
    for (int i = 0; i < input().getNumBents(); ++i) {
      Bent* bent = input().getBent(i);
      if (Span* ahead = links().getSpanAhedOfSub(bent)) {
        EXPECT_EQ(links().getSubBackOfSpan(ahead), bent);
      }
      if (Span* back = links().getSpanBackOfSub(bent)) {
        EXPECT_EQ(links().getSubAhedOfSpan(back), bent);
      }
    }
  }

  BridgeModel* model_ = nullptr;
};

// A null argument asks for the first object, or for the last when looking back; an empty model has
// to answer null and not fail.
TEST_F(BridgeConnectivityTest, NewModelWalksNothing) {
  EXPECT_EQ(links().getSpanAhedOfSpan(nullptr), nullptr);
  EXPECT_EQ(links().getSpanBackOfSpan(nullptr), nullptr);
  EXPECT_EQ(links().getFirstSubstructure(), nullptr);
  EXPECT_EQ(links().getSubAhedOfSub(nullptr), nullptr);
}

// The default supports come in bridge order, begin before end, and leave the model with the span
// that needed them.
TEST_F(BridgeConnectivityTest, FirstSpanGetsTwoDefaultSupportsAndLosesThemAgain) {
  Span* span = bridge_test::addSpan(model(), "S1", 100.0);
  links().connectSpan(span, nullptr, nullptr);
  ASSERT_EQ(input().getNumDefaultSupports(), 2);
  EXPECT_EQ(links().getSubBackOfSpan(span), input().getDefaultSupport(0));
  EXPECT_EQ(links().getSubAhedOfSpan(span), input().getDefaultSupport(1));
  EXPECT_EQ(input().getDefaultSupport(0)->getName(), "Default");
  checkInvariants();
  links().disconnectSpan(span);
  EXPECT_EQ(input().getNumDefaultSupports(), 0);
  EXPECT_EQ(links().getFirstSubstructure(), nullptr);
  checkInvariants();
}

// A bent connected before there are spans waits as the stand-alone substructure. The first span
// takes it at its far end, so only the begin needs a default support.
TEST_F(BridgeConnectivityTest, StandAloneBentMovesToTheFirstSpansEnd) {
  Bent* bent = bridge_test::addBent(model(), "B");
  links().connectSubstructure(bent, nullptr, nullptr);
  EXPECT_TRUE(links().hasStandAloneSub());
  EXPECT_EQ(links().getFirstSubstructure(), bent);
  Span* span = bridge_test::addSpan(model(), "S1", 100.0);
  links().connectSpan(span, nullptr, nullptr);
  EXPECT_FALSE(links().hasStandAloneSub());
  EXPECT_EQ(links().getSubAhedOfSpan(span), bent);
  EXPECT_TRUE(input().isDefaultSupport(links().getSubBackOfSpan(span)));
  EXPECT_EQ(input().getNumDefaultSupports(), 1);
  checkInvariants();
}

TEST_F(BridgeConnectivityTest, InsertingBetweenSpansKeepsTheBentBehind) {
  Span* s1 = bridge_test::addSpan(model(), "S1", 100.0);
  Span* s2 = bridge_test::addSpan(model(), "S2", 100.0);
  Span* mid = bridge_test::addSpan(model(), "Mid", 50.0);
  links().connectSpan(s1, nullptr, nullptr);
  links().connectSpan(s2, s1, nullptr);
  Bent* bent = bridge_test::addBent(model(), "B");
  links().connectSubstructure(bent, s1, s2);
  // The new span goes in ahead of the bent: S1, bent, Mid, default support, S2. The bent keeps its
  // place behind the gap, and the new joint gets the default.
  links().connectSpan(mid, s1, s2);
  EXPECT_EQ(walkSpans(), (std::vector<Span*>{s1, mid, s2}));
  EXPECT_EQ(links().getSubAhedOfSpan(s1), bent);
  EXPECT_TRUE(input().isDefaultSupport(links().getSubAhedOfSpan(mid)));
  checkInvariants();
  // Detaching it again: its begin (the bent) is no default support, so the bent stays between
  // the neighbours and its end (a default support) goes.
  links().disconnectSpan(mid);
  EXPECT_EQ(walkSpans(), (std::vector<Span*>{s1, s2}));
  EXPECT_EQ(links().getSubAhedOfSpan(s1), bent);
  checkInvariants();
}

// The opposite of the case above: the default support is now at the detached span's begin and the
// bent at its end. The bent placed by the user survives in the joint that remains, whichever side
// it was on.
TEST_F(BridgeConnectivityTest, DetachingAMiddleSpanKeepsTheBentAtItsEnd) {
  Span* s[3];
  for (int i = 0; i < 3; ++i) s[i] = bridge_test::addSpan(model(), "S", 10.0);
  links().connectSpan(s[0], nullptr, nullptr);
  links().connectSpan(s[1], s[0], nullptr);
  links().connectSpan(s[2], s[1], nullptr);
  Bent* bent = bridge_test::addBent(model(), "B");
  links().connectSubstructure(bent, s[1], s[2]);
  links().disconnectSpan(s[1]);
  EXPECT_EQ(walkSpans(), (std::vector<Span*>{s[0], s[2]}));
  EXPECT_EQ(links().getSubAhedOfSpan(s[0]), bent);
  checkInvariants();
}

// Neither end of the last span is a default support, yet only one place remains at the end of S1.
// The abutment moves there, and the bent is taken off the bridge.
TEST_F(BridgeConnectivityTest, DetachingTheLastSpanReleasesTheSubstructureBetween) {
  Span* s1 = bridge_test::addSpan(model(), "S1", 10.0);
  Span* s2 = bridge_test::addSpan(model(), "S2", 10.0);
  links().connectSpan(s1, nullptr, nullptr);
  links().connectSpan(s2, s1, nullptr);
  Bent* bent = bridge_test::addBent(model(), "B");
  BridgeSupport* abutment = bridge_test::addSupport(model(), "A");
  links().connectSubstructure(bent, s1, s2);
  links().connectSubstructure(abutment, s2, nullptr);
  links().disconnectSpan(s2);
  EXPECT_EQ(links().getSubAhedOfSpan(s1), abutment);
  // Released does not mean deleted: the bent is still in the model input and can be connected
  // again.
  EXPECT_EQ(input().getBentIndex(bent), 0);
  EXPECT_EQ(links().getSpanBackOfSub(bent), nullptr);
  EXPECT_EQ(links().getSpanAhedOfSub(bent), nullptr);
  checkInvariants();
}

// The loose span comes first in the input but has no links, so the first and last span must be
// found by attachment and not by list position.
TEST_F(BridgeConnectivityTest, FirstAndLastSpanSkipDetachedSpans) {
  Span* loose = bridge_test::addSpan(model(), "Loose", 10.0);
  Span* s1 = bridge_test::addSpan(model(), "S1", 10.0);
  links().connectSpan(s1, nullptr, nullptr);
  EXPECT_EQ(links().getFirstSpan(), s1);
  EXPECT_EQ(links().getLastSpan(), s1);
  EXPECT_EQ(links().getSpanBackOfSpan(nullptr), s1);
  EXPECT_EQ(links().getSubBackOfSpan(loose), nullptr);
}

TEST_F(BridgeConnectivityTest, ThreeSpanBridgeWalksInOrder) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  EXPECT_EQ(walkSpans(), (std::vector<Span*>{bridge.spans[0], bridge.spans[1], bridge.spans[2]}));
  EXPECT_EQ(walkSubs(), (std::vector<Substructure*>{bridge.abutments[0], bridge.bents[0], bridge.bents[1],
                                                    bridge.abutments[1]}));
  // Both bents and both abutments took over the places of default supports, so none may be left.
  EXPECT_EQ(input().getNumDefaultSupports(), 0);
  checkInvariants();
}

// Links that come round to themselves (as a damaged document or a faulty edit could leave them):
// span 1, then 2 and 3 ahead of each other for ever. The orders end before the first object met
// again, and list each object once.
TEST_F(BridgeConnectivityTest, OrdersEndOnAChainThatComesRoundToItself) {
  Span* s1 = bridge_test::addSpan(model(), "S1", 10.0);
  Span* s2 = bridge_test::addSpan(model(), "S2", 10.0);
  Span* s3 = bridge_test::addSpan(model(), "S3", 10.0);
  links().connectSpan(s1, nullptr, nullptr);
  links().connectSpan(s2, s1, nullptr);
  links().connectSpan(s3, s2, nullptr);
  // On a healthy chain the guarded orders and the raw walks must give the same lists, which shows
  // that the guard drops nothing.
  const std::vector<Substructure*> healthy = links().substructuresInOrder();
  ASSERT_EQ(healthy.size(), 4u);
  EXPECT_EQ(links().spansInOrder(), (std::vector<Span*>{s1, s2, s3}));
  EXPECT_EQ(links().spansInOrder(), walkSpans());
  EXPECT_EQ(healthy, walkSubs());

  // S3 put back in front of S2: S2 -> S3 -> S2 ...
  links().connectSpan(s3, nullptr, s2);
  ASSERT_EQ(links().getSpanAhedOfSpan(s3), s2);
  ASSERT_EQ(links().getSpanAhedOfSpan(s2), s3);
  EXPECT_EQ(links().spansInOrder(), (std::vector<Span*>{s1, s2, s3}));
  const std::vector<Substructure*> subs = links().substructuresInOrder();
  // An order that lists each object once cannot be longer than the number of substructures in the
  // model. The pairwise comparison after it then rules out repeats.
  EXPECT_LE(subs.size(), static_cast<std::size_t>(input().getNumBents() + input().getNumBridgeSupports() +
                                                  input().getNumDefaultSupports()));
  for (std::size_t i = 0; i < subs.size(); ++i)
    for (std::size_t j = i + 1; j < subs.size(); ++j) EXPECT_NE(subs[i], subs[j]) << i << " " << j;
  ASSERT_FALSE(subs.empty());
  // The raw links keep going where the order stops.
  EXPECT_GT(walkSpans().size(), 3u);
}

TEST_F(BridgeConnectivityTest, OrdersOfAModelWithoutSpans) {
  EXPECT_TRUE(links().spansInOrder().empty());
  EXPECT_TRUE(links().substructuresInOrder().empty());
  EXPECT_TRUE(model().spansInOrder().empty());
}

// Random connects and disconnects of spans, bents and supports; the links stay consistent after
// every step.
TEST_F(BridgeConnectivityTest, InvariantsHoldThroughARandomSequence) {
  // The fixed seed repeats the same edits on every run. std::mt19937 has a specified output and
  // the choices use plain remainders, not library distributions, so a failing step can be
  // reproduced on any platform.
  std::mt19937 random(20);
  std::vector<Span*> spans;
  std::vector<Substructure*> subs;
  for (int i = 0; i < 6; ++i) spans.push_back(bridge_test::addSpan(model(), "S" + std::to_string(i), 10.0));
  for (int i = 0; i < 3; ++i) subs.push_back(bridge_test::addBent(model(), "B" + std::to_string(i)));
  for (int i = 0; i < 2; ++i) subs.push_back(bridge_test::addSupport(model(), "A" + std::to_string(i)));
  auto attached = [this](Span* s) { return links().getSubBackOfSpan(s) != nullptr; };
  // A stand-alone substructure has no span on either side, so it is recognised only by being the
  // first substructure.
  auto placed = [this](Substructure* x) {
    return links().getSpanBackOfSub(x) || links().getSpanAhedOfSub(x) || links().getFirstSubstructure() == x;
  };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const int action = static_cast<int>(random() % 4);
    if (action == 0) {
      Span* s = spans[random() % spans.size()];
      if (attached(s)) continue;
      std::vector<Span*> chain = walkSpans();
      if (chain.empty()) {
        links().connectSpan(s, nullptr, nullptr);
      } else {
        // Picks one of the chain's size + 1 gaps. For a chain A, B, 0 is before A, 1 between them
        // and 2 after B; at the outer gaps one neighbour is null.
        const std::size_t at = random() % (chain.size() + 1);
        Span* back = at > 0 ? chain[at - 1] : nullptr;
        Span* ahead = at < chain.size() ? chain[at] : nullptr;
        links().connectSpan(s, back, ahead);
      }
    } else if (action == 1) {
      Span* s = spans[random() % spans.size()];
      if (attached(s)) links().disconnectSpan(s);
    } else if (action == 2) {
      Substructure* x = subs[random() % subs.size()];
      if (placed(x)) continue;
      std::vector<Span*> chain = walkSpans();
      if (chain.empty()) {
        // Without spans there is room for one stand-alone substructure, so a second one is not
        // offered.
        if (!links().hasStandAloneSub()) links().connectSubstructure(x, nullptr, nullptr);
        continue;
      }
      // Only onto a place held by a default support.
      const std::size_t at = random() % (chain.size() + 1);
      Span* back = at > 0 ? chain[at - 1] : nullptr;
      Span* ahead = at < chain.size() ? chain[at] : nullptr;
      // The substructure in a gap is the one ahead of the span behind it; in the first gap there
      // is no such span, so it is the one behind the first span. The chain is not empty here, so
      // one of the two neighbours exists.
      Substructure* there = back ? links().getSubAhedOfSpan(back) : links().getSubBackOfSpan(ahead);
      if (input().isDefaultSupport(there)) links().connectSubstructure(x, back, ahead);
    } else {
      Substructure* x = subs[random() % subs.size()];
      if (placed(x)) links().disconnectSubstructure(x);
    }
    checkInvariants();
    // Stops at the first broken step, since later failures would only follow from it. The asserts
    // inside checkInvariants leave that function alone and not the test, so the result has to be
    // asked for here.
    if (HasFailure()) return;
  }
}

}  // namespace

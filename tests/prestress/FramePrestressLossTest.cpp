// A frame's tendons, its concrete stresses at tendon level, its time-dependent losses and its
// frame-level answers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/TendonPrestressLoss.h"

namespace prestress_test {
namespace {

// Builds the losses of one frame from a list of cable inputs and keeps what the checks need
// afterwards: the cables in input order, the formulas, the load sets and the last load set number.
class FramePrestressLossTest : public PrestressTest {
 protected:
  // The flag picks the formulas alone; a test that wants load-factor design throughout calls start
  // with Lfd beforehand. Load sets are numbered from firstId. The reference returned stays good
  // until frameLoss_ is replaced.
  FramePrestressLoss& frameWith(const std::vector<CableInput>& inputs, bool lfd = false, int firstId = 0) {
    // A test that needs other spans adds them before this call.
    if (spans_.empty()) addSpans({100.0, 100.0});
    for (const CableInput& in : inputs) cables.push_back(addCable(in));
    BridgeFrame* frame = layOut();
    if (lfd)
      formulas_ = std::make_unique<PrestressSpecLFD>(environment().manager().getSpecification());
    else
      formulas_ = std::make_unique<ConcreteSpecLRFD>(environment().manager().getSpecification());
    frameLoss_ = std::make_unique<FramePrestressLoss>(frame, formulas_.get());
    lastId_ = frameLoss_->compute(frame, formulas_.get(), firstId);
    // The sets are stored under their own numbers, so numbering from 4 leaves the places below 4
    // to others.
    frameLoss_->buildLoadSets(sets_);
    return *frameLoss_;
  }

  // Asks the frame directly, without the router, at the points of one span, counted from 1. The
  // kinds used here include 4 for member forces, 6 for secondary effects, and 11 and 12 for
  // primary forces in global and local axes.
  TransportPrestress askFrame(int kind, int span = 1) {
    TransportPrestress request;
    request.setRequestAtPoints(frameLoss_->getBridgeFrame(), spans_[static_cast<std::size_t>(span - 1)],
                               spanPoints(span), kind, 0);
    frameLoss_->provideData(request);
    return request;
  }

  std::vector<PrestressCable*> cables;
  // Declared ahead of frameLoss_, which is given a pointer to it, so that it is destroyed after
  // it.
  std::unique_ptr<ConcreteSpecification> formulas_;
  std::unique_ptr<FramePrestressLoss> frameLoss_;
  std::vector<BasicLoadSet*> sets_;
  int lastId_ = -1;
};

// Three tendons numbered from 4 take two sets each, (4, 5), (6, 7) and (8, 9), so the last number
// is 4 + 6 - 1 = 9. The designed tendon stands between two given ones, so a force written to the
// wrong neighbour would show.
TEST_F(FramePrestressLossTest, DesignedTendonStartsAtTenThousandAndTakesItsShare) {
  CableInput given, designed;
  given.pjack = 7.0e5;
  designed.design = true;
  FramePrestressLoss& frame = frameWith({given, designed, given}, false, 4);
  EXPECT_EQ(lastId_, 9);
  EXPECT_EQ(frame.getLoadSetCount(), 6);
  const std::vector<TendonPrestressLoss*> tendons = frame.getTendons();
  ASSERT_EQ(tendons.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tendons[i]->getImmediateLoadSetId(), 4 + 2 * static_cast<int>(i));
    EXPECT_EQ(tendons[i]->getReducedLoadSetId(), 5 + 2 * static_cast<int>(i));
  }
  // Sets 4 to 9 are read by index next, so the list must reach at least index 9.
  ASSERT_GE(sets_.size(), 10u);
  for (int id = 4; id <= 9; ++id) EXPECT_NE(sets_[static_cast<std::size_t>(id)], nullptr) << id;
  EXPECT_EQ(frame.getNumDesignedTendons(), 1);
  EXPECT_EQ(tendons[0]->getPjack(), 7.0e5);
  EXPECT_EQ(tendons[1]->getPjack(), 10000.0);
  EXPECT_EQ(tendons[2]->getPjack(), 7.0e5);
  // With a single designed tendon its share is the whole 3000; the two given forces must not move.
  frame.distributeDesignPjack(3000.0);
  EXPECT_EQ(tendons[0]->getPjack(), 7.0e5);
  EXPECT_EQ(tendons[1]->getPjack(), 3000.0);
  EXPECT_EQ(tendons[2]->getPjack(), 7.0e5);
  EXPECT_EQ(frame.getFprimeC(), concrete_->getFprimeC());
  EXPECT_EQ(frame.getEci(), concrete_->getEci());
}

// The tendons differ in force, depth and wobble, so counting one of them twice could not pass for
// their sum.
TEST_F(FramePrestressLossTest, ForceKindsSumTheTendonsAtTheRequestsPoints) {
  FakeStructure fe;
  CableInput a, b;
  a.pjack = 1.0e6;
  b.pjack = 4.0e5;
  b.lowDepth = 4.5;
  b.wobble = 0.0002;
  FramePrestressLoss& frame = frameWith({a, b});
  TendonPrestressLoss& ta = *frame.getTendons()[0];
  TendonPrestressLoss& tb = *frame.getTendons()[1];
  for (int kind : {4, 8, 12}) {
    SCOPED_TRACE(kind);
    const TransportPrestress sum = askFrame(kind);
    const TransportPrestress ra = askTendon(ta, kind);
    const TransportPrestress rb = askTendon(tb, kind);
    for (int k = 0; k < 6; ++k)
      for (std::size_t i = 0; i < sum.getPoints().size(); ++i)
        EXPECT_NEAR(sum.getComponent(k)[i], ra.getComponent(k)[i] + rb.getComponent(k)[i], 1e-6)
            << k << " " << i;
  }
  // Secondary effects: the member forces less the primary forces.
  const TransportPrestress secondary = askFrame(6);
  const TransportPrestress forces = askFrame(4);
  const TransportPrestress primary = askFrame(12);
  for (int k = 0; k < 6; ++k)
    for (std::size_t i = 0; i < secondary.getPoints().size(); ++i)
      EXPECT_NEAR(secondary.getComponent(k)[i], forces.getComponent(k)[i] - primary.getComponent(k)[i], 1e-6);
  // Displacements add up too.
  TransportPrestress moved;
  // Displacements are answered at positions along the span and not at its points, so this request
  // names the span alone.
  moved.setRequest(frame.getBridgeFrame(), spans_[0], 5, 0);
  frame.provideData(moved);
  ASSERT_EQ(moved.getPositions().size(), 3u);
  // The fake structure's values are per unit of jacking force, so each tendon's are scaled by its
  // own. Sets 0 and 2 are the immediate sets of the first and second tendon, since numbering
  // starts at 0 and each tendon takes two. Index 2 is the position at distance 100.
  EXPECT_NEAR(
      moved.getComponent(0)[2],
      1.0e6 * FakeStructure::tendonValues(0, 100.0)[0] + 4.0e5 * FakeStructure::tendonValues(2, 100.0)[0],
      1e-6);
  // Two tendons, two requests each, however many answers.
  EXPECT_EQ(fe.tendonForceRequests, 4);
}

TEST_F(FramePrestressLossTest, GlobalPrimaryForcesAreTheLocalOnesTurnedBack) {
  // A span rising 1 in 10: local x runs up the slope.
  FakeStructure fe;
  // The unit vector along the slope, about 0.995 and 0.0995.
  const double c = 10.0 / std::sqrt(101.0), s = 1.0 / std::sqrt(101.0);
  // Row by row, the local axes in global components: x runs along the slope, y square to it, z is
  // shared.
  fe.toLocal = {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0};
  CableInput in;
  in.pjack = 1.0e6;
  // Equal depths at the ends and at the low point make the tendon straight.
  in.endDepth = 4.5;
  in.lowDepth = 4.5;
  FramePrestressLoss& frame = frameWith({in});
  const TransportPrestress global = askFrame(11);
  const TransportPrestress local = askFrame(12);
  const std::vector<BridgePoint*> points = global.getPoints();
  // Without points the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(points.empty());
  // The force is the jacking force scaled by the share of the jacking stress that the tendon
  // records at its first point.
  const double P = frame.getTendons()[0]->getPointRecords().front().backStress /
                   frame.getTendons()[0]->getJackingStress() * 1.0e6;
  const double e = kGirderDepth / 2.0 - 4.5;  // the tendon's height above the centroid
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(points[i]->getDistance());
    // A straight tendon without losses presses the section with Pjack at its eccentricity.
    const double expected[6] = {-P, 0.0, 0.0, 0.0, 0.0, e * P};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(global.getComponent(k)[i], expected[k], 1e-6 * P) << k;
    // L>>G turns the local answer back into the global one.
    for (int block = 0; block < 2; ++block) {
      // Block 0 holds the forces and block 1 the moments; both turn the same way.
      const double lx = local.getComponent(3 * block)[i], ly = local.getComponent(3 * block + 1)[i],
                   lz = local.getComponent(3 * block + 2)[i];
      // The transpose of toLocal. A global force of -P along x is -cP and sP in local axes, and
      // turning back gives -c²P - s²P = -P along x and -scP + csP = 0 along y.
      EXPECT_NEAR(c * lx - s * ly, global.getComponent(3 * block)[i], 1e-6 * P);
      EXPECT_NEAR(s * lx + c * ly, global.getComponent(3 * block + 1)[i], 1e-6 * P);
      EXPECT_NEAR(lz, global.getComponent(3 * block + 2)[i], 1e-6 * P);
    }
    // Local y carries sP, about 0.0995 P, where the global answer has nothing. This fails if both
    // kinds come back in the same axes.
    EXPECT_GT(std::fabs(local.getComponent(1)[i] - global.getComponent(1)[i]), 0.05 * P);
  }
}

// Recomputing still fills the concrete stresses at tendon level; it is the loss table that stays
// empty, and its average must then be 0 and not 0/0.
TEST_F(FramePrestressLossTest, LrfdFrameKeepsNoTimeDependentLosses) {
  FakeStructure fe;
  CableInput in;
  FramePrestressLoss& frame = frameWith({in});
  frame.recompute();
  EXPECT_FALSE(frame.getTendonLevelStresses().empty());
  EXPECT_TRUE(frame.getTimeDependentLosses().empty());
  EXPECT_EQ(frame.getAverageTimeDependentLoss(), 0.0);
}

TEST_F(FramePrestressLossTest, LfdTimeDependentLossesFollowTheLoadFactorFormulas) {
  start(SpecKind::Lfd);
  FakeStructure fe;
  // Moments alone, with sagging positive. Below the centroid the dead load's -3.0e6 compresses the
  // concrete, at -1.5 x -3.0e6 / 144 = 31250, while the added dead load relieves it by 1.5 x 1.0e6
  // / 144, about 10417.
  fe.dead = {0.0, 0.0, 0.0, 0.0, 0.0, -3.0e6};
  fe.addedDead = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0e6};
  CableInput in;
  in.endDepth = 4.5;
  in.lowDepth = 4.5;
  in.pjack = 1.0e6;
  FramePrestressLoss& frame = frameWith({in}, true);
  frame.recompute();

  // Rectangle 8 x 6 ft; the tendon 1.5 ft below the centroid.
  const double A = kGirderWidth * kGirderDepth;
  const double I = kGirderWidth * std::pow(kGirderDepth, 3) / 12.0;
  const double e = kGirderDepth / 2.0 - 4.5;  // the tendon's height above the centroid
  // Compression positive from N (tension positive) and M (sagging positive).
  auto stress = [&](double N, double M) { return -N / A + e * M / I; };
  const std::vector<BridgePoint*> points = spanPoints(1);
  // Starts below any stress that can occur, because the largest is taken with its sign and may
  // itself be negative.
  double largest = -1e300;
  for (BridgePoint* point : points) {
    const SixValues p = FakeStructure::tendonValues(0, point->getDistance());
    // Dead load and prestress act together here; the added dead load is kept out and enters
    // through fcds alone.
    largest = std::max(largest, stress(p[0] * 1.0e6, fe.dead[5] + p[5] * 1.0e6));
  }
  const double fcir = std::fabs(largest);
  const double fcds = std::fabs(stress(0.0, fe.addedDead[5]));
  // The frame's largest stress keeps its sign, while fcir and fcds are magnitudes.
  EXPECT_NEAR(frame.getMaxPrestressStress(), largest, 1e-6 * fcir);
  EXPECT_NEAR(frame.getFcir(), fcir, 1e-6 * fcir);
  EXPECT_NEAR(frame.getFcds(), fcds, 1e-6 * fcds);

  const auto& losses = frame.getTimeDependentLosses();
  // One entry for each point of span 1. The frame also covers span 2, but the tendon does not
  // reach it.
  EXPECT_EQ(losses.size(), points.size());
  // The formula's constants are in psi and kPsi brings them into the model's units. The relaxation
  // formula below divides its stresses by kPsi first and multiplies the result at the end.
  const double shrinkage = 5200.0 * kPsi;  // 0.80 (17 000 - 150 x 70) psi
  // Creep has a floor of zero: a large added dead load would otherwise turn the loss into a gain.
  const double creep = std::max(12.0 * fcir - 7.0 * fcds, 0.0);
  const double shortening = 0.5 * (steel_->getElasticModulus() / concrete_->getEci()) * fcir;
  // Low-relaxation strand; no stress reserve left above 0.7 fpu at 0.75 fpu.
  const double relaxation = (5000.0 - 0.1 * shortening / kPsi - 0.05 * (shrinkage + creep) / kPsi) * kPsi;
  double total = 0.0;
  for (const auto& [point, loss] : losses) {
    SCOPED_TRACE(point->getDistance());
    EXPECT_NEAR(loss.shrinkageLoss, shrinkage, 1e-6);
    EXPECT_NEAR(loss.creepLoss, creep, 1e-6);
    EXPECT_NEAR(loss.elasticShorteningLoss, shortening, 1e-6 * shortening);
    EXPECT_NEAR(loss.relaxationLoss, relaxation, 1e-3);
    EXPECT_TRUE(loss.message.empty());
    EXPECT_EQ(frame.getTendonLevelStresses().at(point).stressReserve, 0.0);
    total += loss.shrinkageLoss + loss.creepLoss + loss.elasticShorteningLoss + loss.relaxationLoss;
  }
  // A plain mean over the points, whatever the distance between them.
  EXPECT_NEAR(frame.getAverageTimeDependentLoss(), total / static_cast<double>(losses.size()), 1e-6);
}

TEST_F(FramePrestressLossTest, TendonsWithoutJackingForceWeighEqually) {
  // No jacking force anywhere: the tendons' centroid and mean stress are plain means, never 0/0.
  start(SpecKind::Lfd);
  FakeStructure fe;
  fe.dead = {0.0, 0.0, 0.0, 0.0, 0.0, -2.0e6};
  CableInput high, low;
  // A mean weighted by jacking force would have zero both above and below the line here.
  high.pjack = low.pjack = 0.0;
  high.endDepth = high.lowDepth = 2.0;
  low.endDepth = low.lowDepth = 5.0;
  FramePrestressLoss& frame = frameWith({high, low}, true);
  frame.recompute();
  const double I = kGirderWidth * std::pow(kGirderDepth, 3) / 12.0;
  // Depths 2.0 and 5.0 average 3.5, which is 0.5 below the centroid. The stress to expect is then
  // -0.5 x -2.0e6 / 144, about 6944, in compression.
  const double e = kGirderDepth / 2.0 - 3.5;  // height above the centroid at the mean depth
  const auto& stresses = frame.getTendonLevelStresses();
  ASSERT_EQ(stresses.size(), spanPoints(1).size());
  for (const auto& [point, entry] : stresses) {
    SCOPED_TRACE(point->getDistance());
    // The hogging dead load compresses the concrete below the centroid, where the tendons lie.
    EXPECT_NEAR(entry.prestressStress, e * fe.dead[5] / I, 1e-6);
    EXPECT_GT(entry.prestressStress, 0.0);
    // The fake structure was given no added dead load in this test.
    EXPECT_EQ(entry.addedDeadLoadStress, 0.0);
  }
  for (const auto& [point, loss] : frame.getTimeDependentLosses()) {
    EXPECT_FALSE(std::isnan(loss.elasticShorteningLoss));
    EXPECT_GT(loss.elasticShorteningLoss, 0.0);
  }
  EXPECT_FALSE(std::isnan(frame.getAverageTimeDependentLoss()));
}

TEST_F(FramePrestressLossTest, FrameWithoutTendonsHasNoLossNotNaN) {
  start(SpecKind::Lfd);
  FakeStructure fe;
  addSpans({100.0});
  BridgeFrame* frame = layOut();
  ASSERT_NE(frame, nullptr);
  PrestressSpecLFD lfd(environment().manager().getSpecification());
  // The frame is built by hand because there are no cable inputs to pass on. The formulas are
  // handed over by pointer, so they are declared first and outlive it.
  FramePrestressLoss empty(frame, &lfd);
  // Without tendons, numbering from 6 still gives back 7, the number on which a single tendon's
  // two sets would end.
  EXPECT_EQ(empty.compute(frame, &lfd, 6), 7);
  empty.recompute();
  EXPECT_TRUE(empty.getTendonLevelStresses().empty());
  EXPECT_EQ(empty.getAverageTimeDependentLoss(), 0.0);
  EXPECT_EQ(empty.getMaxPrestressStress(), 0.0);
}

TEST_F(FramePrestressLossTest, PrestressingSteelAtAPoint) {
  CableInput in;  // in span 1 only
  FramePrestressLoss& frame = frameWith({in});
  frame.getTendons()[0]->checkAnchorZones();
  struct Row {
    int span;
    bool found;
  };
  for (const Row row : {Row{1, true}, Row{2, false}}) {
    SCOPED_TRACE(row.span);
    BridgePoint* point = spanPoints(row.span)[3];
    TransportPSreinf request;
    request.setPoint(point);
    // The -1 is a mark: a point without steel must hand the request back with it in place, and a
    // point with steel must replace it.
    request.setAreas({-1.0});
    frame.providePSreinf(request);
    EXPECT_EQ(request.isFound(), row.found);
    if (!row.found) {
      EXPECT_EQ(request.getAreas(), std::vector<double>{-1.0});
      EXPECT_TRUE(request.getTendons().empty());
      // The lists are empty here, so the reads at index 0 below must not run.
      continue;
    }
    ASSERT_EQ(request.getTendons().size(), 1u);
    EXPECT_EQ(request.getTendons()[0], frame.getTendons()[0]);
    // The check sections key each tendon's effective-force request by this cable.
    EXPECT_EQ(request.getCables(), std::vector<PrestressCable*>{cables[0]});
    EXPECT_EQ(request.getMaterials()[0], steel_);
    EXPECT_EQ(request.getAreas()[0], frame.getTendons()[0]->getSteelArea());
    EXPECT_GT(request.getAreas()[0], 0.0);
    // The location has to belong to this very point, so it is compared with the cable's own answer
    // there.
    EXPECT_EQ(request.getLocations()[0], cables[0]->getLocation(*point));
  }
}

}  // namespace
}  // namespace prestress_test

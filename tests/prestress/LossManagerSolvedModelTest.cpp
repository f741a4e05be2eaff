// The loss manager through a real finite-element solution: the analysis's order of calls, the
// structural model loaded with the manager's load sets, the answers read through the router.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "SolvedStructure.h"
#include "core/AppManager.h"
#include "core/ResultRouter.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BPcomputer.h"
#include "model/SpanHinge.h"
#include "model/Transport6DOF.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/MemberCamber.h"
#include "prestress/PrestressLossManager.h"
#include "prestress/SpanHingeCurl.h"
#include "prestress/TendonPrestressLoss.h"
#include "structural/SplineModel.h"
#include "structural/StructuralModel.h"

namespace prestress_test {
namespace {

constexpr double kTolerance = 0.005;  // relative, as the beam formulas are checked
// Eccentricity of a tendon 4.5 below the top of the 6 deep girder: 1.5 below the centroid.
constexpr double kTendonDepth = 4.5;
constexpr double kEccentricity = kTendonDepth - kGirderDepth / 2.0;
constexpr double kInertia = kGirderWidth * kGirderDepth * kGirderDepth * kGirderDepth / 12.0;

class LossManagerSolvedModelTest : public PrestressTest {
 protected:
  // The analysis's steps from the initial losses to the losses with the solution, then camber.
  void analyse(bool deadLoad) {
    AppManager& manager = environment().manager();
    layOut();
    losses_ = &manager.makePrestressLossManager();
    losses_->computeInitialLosses();
    solveStructure(manager, model_, deadLoad);
    losses_->computeLossesWithFE();
    manager.getLoadManager()->computeCamberAndHingeCurl();
  }

  // One straight frictionless tendon without anchor set over the given spans.
  void straightTendon(int lastSpan) {
    CableInput in;
    in.lastSpan = lastSpan;
    in.endDepth = kTendonDepth;
    in.lowDepth = kTendonDepth;
    in.pjack = 1.0e6;
    addCable(in);
  }

  // The tendon's force after all losses: its jacking force scaled by the stress left.
  double forceAfterLosses() const {
    const TendonPrestressLoss& tendon = *losses_->getFrameLosses().front()->getTendons().front();
    const double fpj = tendon.getJackingStress();
    return tendon.getPjack() * (fpj - tendon.getImmediateLoss() - tendon.getLongTermLoss()) / fpj;
  }

  Transport6DOF forces(int span, int loadType) {
    Transport6DOF request;
    request.setProvider(ProviderKind::prestressLosses);
    request.setMember(spans_[static_cast<std::size_t>(span - 1)], 1);
    request.setLoadType(loadType);
    EXPECT_TRUE(documentContext().results().ask(request));
    return request;
  }

  const MemberCamber& camberOf(int span) {
    for (Camber* camber : environment().manager().getLoadManager()->getCambers())
      if (camber->getMember() == spans_[static_cast<std::size_t>(span - 1)])
        return dynamic_cast<const MemberCamber&>(*camber);
    throw std::logic_error("no camber");
  }

  double elasticModulus() const { return concrete_->getElasticModulus(); }

  // The forces a frame's tendons leave at a point of the span after the immediate loss.
  SixValues frameForcesAt(const FramePrestressLoss& frame, int span, double distance, int side) {
    TransportPrestress request;
    request.setRequest(frame.getBridgeFrame(), spans_[static_cast<std::size_t>(span - 1)], 4, 1);
    EXPECT_TRUE(documentContext().results().ask(request));
    for (const BridgePoint* point : request.getPoints())
      if (point->getDistance() == distance && point->getSide() == side) {
        SixValues values{};
        request.getValues(point, values);
        return values;
      }
    ADD_FAILURE() << "no point at " << distance << " side " << side;
    return SixValues{};
  }

  PrestressLossManager* losses_ = nullptr;
};

// One pin hinge at the distance into the span.
void addPin(Span& span, double distance) {
  span.setNumHinges(1);
  SpanHinge pin;
  pin.setDistanceInSpan(distance);
  span.setHinge(1, pin);
}

TEST_F(LossManagerSolvedModelTest, SimpleSpanCarriesPeEverywhereWithoutSecondaryForcesAndCambersUp) {
  addSpans({100.0});
  addSupports();
  straightTendon(1);
  analyse(false);
  const double P = forceAfterLosses();
  ASSERT_GT(P, 0.5e6);
  ASSERT_LT(P, 1.0e6);
  const double Pe = P * kEccentricity;

  const Transport6DOF after = forces(1, RequestLoad::prestressAfterLosses);
  const Transport6DOF secondary = forces(1, RequestLoad::secondaryPrestress);
  const std::vector<double> moment = after.getComponent(5);
  const std::vector<double> secondaryMoment = secondary.getComponent(5);
  const std::vector<double> secondaryShear = secondary.getComponent(1);
  ASSERT_EQ(moment.size(), 11u);
  for (std::size_t i = 0; i < moment.size(); ++i) {
    SCOPED_TRACE(after.getPoints()[i]->getDistance());
    // Below the centroid the tendon bends the girder up: a hogging (negative) moment.
    EXPECT_NEAR(moment[i], -Pe, kTolerance * Pe);
    EXPECT_NEAR(secondaryMoment[i], 0.0, kTolerance * Pe);
    EXPECT_NEAR(secondaryShear[i], 0.0, kTolerance * Pe / 100.0);
  }

  // A constant moment Pe bends the span into a circle: Pe L^2 / (8 E I) up at mid-span; three
  // times that is the long-term camber with prestress.
  const double L = 100.0;
  const double rise = Pe * L * L / (8.0 * elasticModulus() * kInertia);
  const MemberCamber& camber = camberOf(1);
  const std::vector<double> uy = camber.getTableRow(1);
  ASSERT_EQ(uy.size(), 20u);
  EXPECT_NEAR(uy[17], rise, kTolerance * rise);
  EXPECT_NEAR(uy[2], 3.0 * rise, 3.0 * kTolerance * rise);
  EXPECT_NEAR(uy[7], 0.0, 1e-12);  // no dead load
  EXPECT_NEAR(uy[15], 0.0, kTolerance * rise);
  EXPECT_NEAR(uy[19], 0.0, kTolerance * rise);
}

TEST_F(LossManagerSolvedModelTest, ConcreteStressAtTheTendonAddsPrestressAndSubtractsDeadLoadRelief) {
  // A simple span with a tendon e = 1.5 below the centroid at mid-span, without friction, so the
  // first pass of the losses sees the full jacking force P there: fcgp = P/A + P e^2/I - M e/I,
  // with M = w L^2 / 8 the dead-load moment. A straight tendon and one that rises to the centroid
  // at the supports (a parabola) give the same at mid-span. Only for the parabola does mid-span
  // govern the frame: its e and its dead-load moment vanish together at the supports.
  const double L = 100.0;
  const double A = kGirderWidth * kGirderDepth;
  const double P = 1.0e7;
  const double e = kEccentricity;
  struct Row {
    const char* what;
    double endDepth;
    bool deadLoad;
  };
  double unloaded = 0.0, loaded = 0.0;
  for (const Row& row : {Row{"straight", kTendonDepth, true}, Row{"parabola", kGirderDepth / 2.0, false},
                         Row{"parabola", kGirderDepth / 2.0, true}}) {
    SCOPED_TRACE(std::string(row.what) + (row.deadLoad ? " with dead load" : " alone"));
    start(SpecKind::LrfdUS);
    addSpans({L});
    addSupports();
    CableInput in;
    in.endDepth = row.endDepth;
    in.lowDepth = kTendonDepth;
    in.pjack = P;
    addCable(in);
    analyse(row.deadLoad);

    const double w = row.deadLoad ? concrete_->getUnitWeight() * A : 0.0;
    const double M = w * L * L / 8.0;
    const double fcgp = P / A + P * e * e / kInertia - M * e / kInertia;
    const FramePrestressLoss& frame = *losses_->getFrameLosses().front();
    const BridgePoint* middle = spanPoints(1)[5];
    ASSERT_NEAR(middle->getDistance(), L / 2.0, 1e-9);
    const TendonLevelStress& atMiddle = frame.getTendonLevelStresses().at(middle);
    EXPECT_NEAR(atMiddle.prestressStress, fcgp, kTolerance * P / A);
    if (row.endDepth == kTendonDepth) continue;
    EXPECT_NEAR(frame.getMaxPrestressStress(), fcgp, kTolerance * P / A);
    // Post-tensioned: half of Ep / Eci times fcgp.
    const TendonPrestressLoss& tendon = *frame.getTendons().front();
    const double shortening = 0.5 * steel_->getElasticModulus() / concrete_->getEci() * fcgp;
    EXPECT_NEAR(tendon.getImmediateLoss(), shortening, kTolerance * shortening);
    (row.deadLoad ? loaded : unloaded) = tendon.getImmediateLoss();
  }
  // The dead load relieves the compression the tendon puts there, and with it the shortening.
  EXPECT_LT(loaded, 0.9 * unloaded);
}

TEST_F(LossManagerSolvedModelTest, TwoContinuousSpansGetTheSecondaryMomentAndReactionOfTheMiddleSupport) {
  // Held at the middle support, the girder the tendon would bend into a circle is pulled back:
  // the support's force is 3 Pe / L, the secondary moment there 1.5 Pe against the primary one.
  addSpans({100.0, 100.0});
  addSupports();
  straightTendon(2);
  analyse(false);
  const double P = forceAfterLosses();
  const double Pe = P * kEccentricity;
  const double L = 100.0;

  const Transport6DOF first = forces(1, RequestLoad::secondaryPrestress);
  const Transport6DOF second = forces(2, RequestLoad::secondaryPrestress);
  const Transport6DOF primaryAndSecondary = forces(1, RequestLoad::prestressAfterLosses);
  const double atSupport = first.getComponent(5).back();
  EXPECT_NEAR(atSupport, 1.5 * Pe, kTolerance * 1.5 * Pe);
  EXPECT_NEAR(second.getComponent(5).front(), 1.5 * Pe, kTolerance * 1.5 * Pe);
  // The primary moment there is the hogging -Pe.
  EXPECT_NEAR(primaryAndSecondary.getComponent(5).back() - atSupport, -Pe, kTolerance * Pe);
  // Between the supports the secondary moment is a straight line, so its shear is constant:
  // 1.5 Pe / L on either side, the support taking the difference.
  const double shearBefore = first.getComponent(1)[5];
  const double shearAfter = second.getComponent(1)[5];
  EXPECT_NEAR(std::fabs(shearBefore), 1.5 * Pe / L, kTolerance * 1.5 * Pe / L);
  EXPECT_NEAR(std::fabs(shearBefore - shearAfter), 3.0 * Pe / L, kTolerance * 3.0 * Pe / L);
}

TEST_F(LossManagerSolvedModelTest, TendonsEndingAndBeginningAtAHingeAnchorOnTheirOwnFrame) {
  // Span 2 has a pin 30 into it: frame 1 reaches from the bridge's start to the pin, frame 2 from
  // the pin to the bridge's end, each with a straight tendon 1.5 below the centroid that ends (or
  // begins) at the pin and is stressed from its far end, with wobble only. The bridge is
  // statically determinate, so a tendon balanced on its own frame leaves the pin without force:
  // a frame reads nothing on the far side of the pin, while on its own side the section carries
  // the tendon's force at its dead end, P = Pjack e^(-K l) less the shortening, and Pe.
  const double hinge = 30.0;
  const double wobble = 0.0002;
  addSpans({100.0, 100.0});
  addPin(*spans_[1], hinge);
  addSupports();
  CableInput in;
  in.lastSpan = 2;
  in.endDepth = kTendonDepth;
  in.lowDepth = kTendonDepth;
  in.wobble = wobble;
  in.pjack = 1.0e6;
  PrestressCable* ending = addCable(in);
  std::vector<ParabolicPath> paths = ending->getCablePaths();
  paths.back().setXRT(100.0 - hinge);
  ending->setCablePaths(paths);
  in.firstSpan = 2;
  in.pjack = 2.0e6;
  in.stressingEnd = PrestressCable::END;
  PrestressCable* beginning = addCable(in);
  paths = beginning->getCablePaths();
  paths.front().setXLT(hinge);
  beginning->setCablePaths(paths);
  analyse(false);

  const std::vector<FramePrestressLoss*> frames = losses_->getFrameLosses();
  ASSERT_EQ(frames.size(), 2u);
  ASSERT_EQ(frames[0]->getTendons().size(), 1u);
  ASSERT_EQ(frames[1]->getTendons().size(), 1u);
  ASSERT_EQ(frames[0]->getTendons().front()->getCable(), ending);
  ASSERT_EQ(frames[1]->getTendons().front()->getCable(), beginning);
  const std::vector<BasicLoadSet*> sets = losses_->getTendonLoadSets();
  constexpr int kBehind = 1;
  constexpr int kAhead = 2;
  struct Side {
    const char* what;
    const FramePrestressLoss* frame;
    double length;  // of the tendon, from its first result point to the pin or back
    int tendonSide;
    int farSide;
  };
  for (const Side& side : {Side{"frame 1", frames[0], 130.0 - 1e-5, kBehind, kAhead},
                           Side{"frame 2", frames[1], 70.0 - 1e-5, kAhead, kBehind}}) {
    SCOPED_TRACE(side.what);
    const TendonPrestressLoss& tendon = *side.frame->getTendons().front();
    const double fpj = tendon.getJackingStress();
    const double P =
        tendon.getPjack() * (fpj * std::exp(-wobble * side.length) - tendon.getImmediateLoss()) / fpj;
    ASSERT_GT(P, 0.5 * tendon.getPjack());
    // The section there takes the force between the last two path points, a foot apart: the
    // wobble of half a foot, K / 2 = 1e-4, lies within the tolerance.
    const SixValues own = frameForcesAt(*side.frame, 2, hinge, side.tendonSide);
    EXPECT_NEAR(own[0], -P, 2e-4 * P);
    EXPECT_NEAR(own[1], 0.0, 1e-6 * P);
    EXPECT_NEAR(own[5], -P * kEccentricity, 2e-4 * P * kEccentricity);
    const SixValues across = frameForcesAt(*side.frame, 2, hinge, side.farSide);
    for (int k : {0, 1, 5}) EXPECT_NEAR(across[static_cast<std::size_t>(k)], 0.0, 1e-6 * P) << k;

    // Each load set of the tendon balances: its forces, and their moments about the origin.
    for (const int id : {tendon.getImmediateLoadSetId(), tendon.getReducedLoadSetId()}) {
      const BasicLoadSet& set = *sets.at(static_cast<std::size_t>(id));
      double force[3] = {0, 0, 0};
      double moment[3] = {0, 0, 0};
      for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) {
        const BasicLoad load = set.getBasicLoad(i);
        BasicLoad::Components c{};
        load.getMagnitudes(BasicLoad::BEGIN, c);
        BridgePoint at;
        at.setMember(set.getBridgeObjects(i).front());
        at.setDistance(load.getDistance(BasicLoad::BEGIN));
        const Point3D r = BPcomputer(&at).getLocation();
        const double rx = r.getX(), ry = r.getY(), rz = r.getZ();
        for (int k = 0; k < 3; ++k) force[k] += c[static_cast<std::size_t>(k)];
        moment[0] += c[3] + ry * c[2] - rz * c[1];
        moment[1] += c[4] + rz * c[0] - rx * c[2];
        moment[2] += c[5] + rx * c[1] - ry * c[0];
      }
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(force[k], 0.0, 1e-9) << "set " << id << " force " << k;
        EXPECT_NEAR(moment[k], 0.0, 1e-6) << "set " << id << " moment " << k;
      }
    }
  }

  // What the hinge curl reports for prestress is the pin's force: nothing.
  SpanHingeCurl curl(spans_[1]);
  curl.compute();
  ASSERT_EQ(curl.getRowCount(), 1);
  ASSERT_EQ(curl.getRowLoad(0), "prestress");
  const std::vector<double> row = curl.getRow(0);
  ASSERT_EQ(row.size(), 6u);
  for (int k : {0, 1, 5}) EXPECT_NEAR(row[static_cast<std::size_t>(k)], 0.0, 1e-3) << k;
}

TEST_F(LossManagerSolvedModelTest, CurvedTendonsInStaticallyDeterminateGirdersLeaveNoSecondaryEffects) {
  // Parabolic tendons with friction, wobble and anchor set, after all losses: nothing holds a
  // statically determinate girder against them, so the response is the primary force alone at
  // every point, the tendon's ends, kinks and a pin's two sides included. The sections cut the
  // chords the model carries the tendon along; the path's tangent there, or the mean of a point's
  // two chords, would leave P times the turn over half a path step (8e-4 P here) on the shear.
  struct Case {
    const char* what;
    bool pinned;  // a pin 30 into span 2: span 1 with a cantilever, then a drop-in span
    int stressingEnd;
  };
  const double hinge = 30.0;
  for (const Case& c : {Case{"simple span, stressed at its begin", false, PrestressCable::BEGIN},
                        Case{"simple span, stressed at both ends", false, PrestressCable::BOTH},
                        Case{"cantilever and drop-in span", true, PrestressCable::BEGIN}}) {
    SCOPED_TRACE(c.what);
    start(SpecKind::LrfdUS);
    addSpans(c.pinned ? std::vector<double>{100.0, 100.0} : std::vector<double>{100.0});
    if (c.pinned) {
      addPin(*spans_[1], hinge);
    }
    addSupports();
    // At the centroid at the path's ends, 2 below it half way.
    CableInput in;
    in.endDepth = kGirderDepth / 2.0;
    in.lowDepth = kGirderDepth / 2.0 + 2.0;
    in.wobble = 0.0002;
    in.friction = 0.2;
    in.anchorSet = 0.375 * kInch;
    in.stressingEnd = c.stressingEnd;
    in.lastSpan = c.pinned ? 2 : 1;
    PrestressCable* first = addCable(in);
    if (c.pinned) {
      // One tendon over span 1 and the cantilever to the pin (kinking over the support), one
      // over the drop-in span from the pin on.
      std::vector<ParabolicPath> paths = first->getCablePaths();
      paths.back().setXRT(100.0 - hinge);
      first->setCablePaths(paths);
      in.firstSpan = 2;
      PrestressCable* second = addCable(in);
      paths = second->getCablePaths();
      paths.front().setXLT(hinge);
      second->setCablePaths(paths);
    }
    analyse(false);
    const double P = losses_->getFrameLosses().front()->getTendons().front()->getPjack();
    for (int span = 1; span <= static_cast<int>(spans_.size()); ++span) {
      SCOPED_TRACE(span);
      const Transport6DOF after = forces(span, RequestLoad::prestressAfterLosses);
      const Transport6DOF secondary = forces(span, RequestLoad::secondaryPrestress);
      const std::vector<BridgePoint*> points = secondary.getPoints();
      ASSERT_EQ(points.size(), span == 2 ? 12u : 11u);  // the pin takes the place of 30
      // The tendon is loaded: a sizeable shear somewhere in the span.
      const std::vector<double> shear = after.getComponent(1);
      EXPECT_GT(*std::max_element(shear.begin(), shear.end()) - *std::min_element(shear.begin(), shear.end()),
                0.05 * P);
      for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(std::to_string(points[i]->getDistance()) + " side " +
                     std::to_string(points[i]->getSide()));
        for (int k : {0, 1}) EXPECT_NEAR(secondary.getComponent(k)[i], 0.0, 1e-6 * P) << k;
        EXPECT_NEAR(secondary.getComponent(5)[i], 0.0, 1e-6 * P * kGirderDepth);
      }
    }
  }
}

TEST_F(LossManagerSolvedModelTest, SimpleSpanUnderItsOwnWeightCambersFourTimesItsDeflection) {
  addSpans({100.0});
  addSupports();
  analyse(true);
  const double L = 100.0;
  const double w = concrete_->getUnitWeight() * kGirderWidth * kGirderDepth;
  const double sag = 5.0 * w * L * L * L * L / (384.0 * elasticModulus() * kInertia);
  const std::vector<double> uy = camberOf(1).getTableRow(1);
  ASSERT_EQ(uy.size(), 20u);
  EXPECT_NEAR(uy[7], -sag, kTolerance * sag);
  EXPECT_NEAR(uy[2], -4.0 * sag, 4.0 * kTolerance * sag);
  EXPECT_EQ(uy[17], 0.0);
}

}  // namespace
}  // namespace prestress_test

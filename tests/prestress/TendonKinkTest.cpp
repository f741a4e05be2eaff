// A tendon that kinks over a support: the sections either side of the kink carry their own
// side's tendon, in the primary forces, the secondary effects and the force coefficient, checked
// against a hand calculation of the two-span girder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "SolvedStructure.h"
#include "core/AppManager.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "loads/LoadManager.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/TendonPrestressLoss.h"
#include "structural/SplineModel.h"
#include "structural/StructuralModel.h"
#include "structural/TendonLoadSource.h"

namespace prestress_test {
namespace {

// The girder: two spans of 100 ft on three supports, the tendon 3 ft below the top (at the
// centroid) over every support and 5 ft at mid-span, one parabola per span,
//   e(x) = 4 f x (L - x) / L^2 below the centroid, f = 2 ft,
// so it leaves each support at the slope 4 f / L = 0.08, curves by 8 f / L^2 = 1.6e-3 / ft and
// kinks over the middle one by 2 atan(0.08). Fixed length steps of the tendon's path are 0.25 ft.
constexpr double kL = 100.0;
constexpr double kSag = 2.0;
constexpr double kPjack = 1.0e6;
constexpr double kStep = 0.25;

double slopeAt(double x) {
  return 4.0 * kSag * (kL - 2.0 * x) / (kL * kL);
}

double eccentricityAt(double x) {
  return 4.0 * kSag * x * (kL - x) / (kL * kL);
}

// The turn of the tendon from its start (span 1, x = 0) to a point of span 1 or 2: span 1 turns
// by 2 atan(0.08), and so does the kink, before span 2's own turn.
double turnTo(int span, double x) {
  const double endSlope = std::atan(slopeAt(0.0));
  const double inSpan = endSlope - std::atan(slopeAt(x));
  return span == 1 ? inSpan : 4.0 * endSlope + inSpan;
}

struct KinkCase {
  const char* name;
  double friction;  // stressed at the begin only, no wobble, no anchor set, no losses
};

class TendonKinkTest : public PrestressTest {
 protected:
  void analyse(const KinkCase& c) {
    environment().manager().getAppSettings()->setCableDiscretizationStep(kStep);
    addSpans({kL, kL});
    addSupports();
    CableInput in;
    in.lastSpan = 2;
    in.endDepth = 3.0;
    in.lowDepth = 3.0 + kSag;
    in.friction = c.friction;
    in.pjack = kPjack;
    PrestressCable* cable = addCable(in);
    // No losses: the tendon's force is the jacking force times the friction factor.
    cable->setApplyUserLoss(true);
    cable->setUserLosses(0.0);

    AppManager& manager = environment().manager();
    layOut();
    formulas_ = std::make_unique<ConcreteSpecLRFD>(manager.getSpecification());
    frame_ = std::make_unique<FramePrestressLoss>(model_->getFrames().front(), formulas_.get());
    frame_->compute(model_->getFrames().front(), formulas_.get(), 0);
    frame_->buildLoadSets(source_.sets);
    context_.set<TendonLoadSource>(&source_);
    solveStructure(manager, model_, false);
    tendon_ = frame_->getTendons().front();
    ASSERT_EQ(tendon_->getImmediateLoss(), 0.0);
    ASSERT_EQ(tendon_->getLongTermLoss(), 0.0);
  }

  // A fresh document for the next case of a table.
  void restart() {
    tendon_ = nullptr;
    frame_.reset();
    start(SpecKind::LrfdUS);
  }

  TransportPrestress ask(int kind, int span) {
    TransportPrestress request;
    request.setRequestAtPoints(frame_->getBridgeFrame(), spans_[static_cast<std::size_t>(span - 1)],
                               spanPoints(span), kind, 0);
    frame_->provideData(request);
    return request;
  }

  TransportPrestress askTendonAt(int kind, int span) { return askTendon(*tendon_, kind, span); }

  ScopedDocumentContext context_;
  TendonSets source_;
  std::unique_ptr<ConcreteSpecLRFD> formulas_;
  std::unique_ptr<FramePrestressLoss> frame_;
  TendonPrestressLoss* tendon_ = nullptr;
};

const KinkCase kCases[] = {{"no friction", 0.0}, {"friction 0.2", 0.2}};

// The force in the tendon at a point, as a fraction of the jacking force.
double forceRatio(const KinkCase& c, int span, double x) {
  return std::exp(-c.friction * turnTo(span, x));
}

// Simpson's rule over [a, b] with n (even) intervals.
double integrate(const std::function<double(double)>& f, double a, double b, int n) {
  const double h = (b - a) / n;
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * f(a + i * h);
  return sum * h / 3.0;
}

// The secondary moment over the middle support by compatibility (uniform EI, bending only): the
// girder without the middle support bends under the primary moment H e, H the horizontal
// component of the tendon force; the middle support's reaction, whose moment grows linearly to
// m = x / L over span 1 (and back over span 2), takes that bending out:
//   M_B = -(integral of H e m) / (integral of m^2), integral of m^2 = 2 L / 3.
double secondaryMomentOverMiddle(const KinkCase& c) {
  auto horizontal = [&](int span, double x) {
    return kPjack * forceRatio(c, span, x) / std::sqrt(1.0 + slopeAt(x) * slopeAt(x));
  };
  const double span1 =
      integrate([&](double x) { return horizontal(1, x) * eccentricityAt(x) * x / kL; }, 0.0, kL, 2000);
  const double span2 =
      integrate([&](double x) { return horizontal(2, x) * eccentricityAt(x) * (kL - x) / kL; }, 0.0, kL, 2000);
  return -(span1 + span2) / (2.0 * kL / 3.0);
}

TEST_F(TendonKinkTest, OnlyTheTwoRecordsBesideTheKinkTakeTheirSide) {
  analyse(kCases[0]);
  const std::vector<TendonPointRecord>& records = tendon_->getPointRecords();
  int kinks = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TendonPointRecord& record = records[i];
    if (record.kinkSide == TendonPrestressLoss::kNoKink) continue;
    ++kinks;
    const bool ahead = record.kinkSide == TendonPrestressLoss::kKinkAhead;
    SCOPED_TRACE(ahead ? "ends span 1" : "begins span 2");
    EXPECT_EQ(record.point->getMember(), spans_[ahead ? 0 : 1]);
    EXPECT_NEAR(record.point->getDistance(), ahead ? kL : 0.0, 1e-4);
    // The tendon runs straight on from the first to the second, which takes the whole turn.
    if (ahead) {
      EXPECT_EQ(record.deviationAngle, 0.0);
      ASSERT_LT(i + 1, records.size());
      EXPECT_NEAR(records[i + 1].deviationAngle, 2.0 * std::atan(slopeAt(0.0)), 1e-3);
    }
  }
  EXPECT_EQ(kinks, 2);
}

TEST_F(TendonKinkTest, SmoothJoinOverASupportIsNoKink) {
  // Horizontal over the middle support from both sides: the records there keep the mean of
  // their two sides.
  environment().manager().getAppSettings()->setCableDiscretizationStep(kStep);
  addSpans({kL, kL});
  addSupports();
  CableInput in;
  in.lastSpan = 2;
  PrestressCable* cable = addCable(in);
  std::vector<ParabolicPath> paths = cable->getCablePaths();
  paths[0].setKnownSlope(ParabolicPath::NYY);
  paths[1].setKnownSlope(ParabolicPath::YYN);
  paths[0].setYLP(5.0);
  paths[1].setYLP(5.0);
  cable->setCablePaths(paths);
  layOut();
  auto formulas = std::make_unique<ConcreteSpecLRFD>(environment().manager().getSpecification());
  FramePrestressLoss frame(model_->getFrames().front(), formulas.get());
  frame.compute(model_->getFrames().front(), formulas.get(), 0);
  std::vector<BasicLoadSet*> sets;
  frame.buildLoadSets(sets);
  for (const TendonPointRecord& record : frame.getTendons().front()->getPointRecords())
    EXPECT_EQ(record.kinkSide, TendonPrestressLoss::kNoKink) << record.point->getDistance();
}

TEST_F(TendonKinkTest, SecondaryShearIsTheSupportReactionAtEveryPointOfEachSpan) {
  for (const KinkCase& c : kCases) {
    SCOPED_TRACE(c.name);
    restart();
    analyse(c);
    const double MB = secondaryMomentOverMiddle(c);
    // Each outer support takes M_B / L; the shear is that in span 1 and its opposite in span 2.
    const double reaction = std::fabs(MB) / kL;
    double sign[2] = {0.0, 0.0};
    for (int span : {1, 2}) {
      SCOPED_TRACE(span);
      const TransportPrestress secondary = ask(10, span);
      const std::vector<BridgePoint*> points = secondary.getPoints();
      ASSERT_EQ(points.size(), 11u);
      const std::vector<double> axial = secondary.getComponent(0);
      const std::vector<double> shear = secondary.getComponent(1);
      const std::vector<double> moment = secondary.getComponent(5);
      sign[span - 1] = shear[5] > 0.0 ? 1.0 : -1.0;
      const double overMiddle = span == 1 ? moment.back() : moment.front();
      EXPECT_NEAR(std::fabs(overMiddle), std::fabs(MB), 2e-3 * std::fabs(MB));
      for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i]->getDistance());
        // The support points included: those are where a mean of the two sides went wrong. The
        // primary forces are those of the chords the model carries the tendon along: the path's
        // tangent would leave the turn over half a step, 1.6e-3 / ft x 0.125 ft of P, on the
        // shear, some 0.2 % of the reaction.
        EXPECT_NEAR(shear[i], sign[span - 1] * reaction, 2e-3 * reaction);
        EXPECT_NEAR(shear[i], shear[5], 1e-6 * kPjack);
        // One support holds the girder along its axis: no secondary axial force.
        EXPECT_NEAR(axial[i], 0.0, 2e-4 * kPjack);
      }
    }
    EXPECT_EQ(sign[0], -sign[1]);
  }
}

TEST_F(TendonKinkTest, PrimaryForceAndCoefficientBesideTheKinkAreThoseOfTheirSide) {
  for (const KinkCase& c : kCases) {
    SCOPED_TRACE(c.name);
    restart();
    analyse(c);
    // The section beside the support cuts the chord from the support's result point, 1e-5 inside
    // the span, to the next point of the path a step further: its slope is the path's half way.
    const double theta = std::atan(slopeAt(1e-5 + kStep / 2.0));
    struct Side {
      int span;
      std::size_t point;  // the support point of that span
      double x;
    };
    const std::vector<BridgePoint*> span1 = spanPoints(1);
    const Side sides[] = {{1, span1.size() - 1, kL}, {2, 0, 0.0}};
    for (const Side& side : sides) {
      SCOPED_TRACE(side.span);
      const double ratio = forceRatio(c, side.span, side.x);
      // The friction counts the chords' turns, each short of the path's by the path's turn over
      // half a step at either end of a span's stretch: twice before the kink, four times after.
      const double halfStepTurn = std::atan(slopeAt(0.0)) - std::atan(slopeAt(1e-5 + kStep / 2.0));
      const double shortfall = (side.span == 1 ? 2.0 : 4.0) * halfStepTurn;
      const double P = kPjack * ratio * std::exp(c.friction * shortfall);
      // Vp: the vertical component of the tendon's force on the section.
      const TransportPrestress primary = ask(12, side.span);
      EXPECT_NEAR(std::fabs(primary.getComponent(1)[side.point]), P * std::sin(theta), 2e-5 * P);
      EXPECT_NEAR(std::fabs(primary.getComponent(0)[side.point]), P * std::cos(theta), 2e-5 * P);
      // The tendon lies at the centroid over the support: no primary moment.
      EXPECT_NEAR(primary.getComponent(5)[side.point], 0.0, 1e-6 * P);
      // The force coefficient of that side, before the kink's friction or after it.
      const TransportPrestress coefficient = askTendonAt(2, side.span);
      EXPECT_NEAR(coefficient.getComponent(0)[side.point], ratio, 2e-4);
    }
  }
}

}  // namespace
}  // namespace prestress_test

// The tendons' load sets through a real finite-element solution.
#include <gtest/gtest.h>

#include <cmath>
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

class TendonSolvedModelTest : public PrestressTest {
 protected:
  // Lays out the frames, builds the tendons' load sets and solves the model with them.
  void analyse() {
    AppManager& manager = environment().manager();
    layOut();
    formulas_ = std::make_unique<ConcreteSpecLRFD>(manager.getSpecification());
    int next = 0;
    for (BridgeFrame* frame : model_->getFrames()) {
      if (frame->getCables().empty()) continue;
      auto loss = std::make_unique<FramePrestressLoss>(frame, formulas_.get());
      next = loss->compute(frame, formulas_.get(), next) + 1;
      loss->buildLoadSets(source_.sets);
      frames_.push_back(std::move(loss));
    }
    context_.set<TendonLoadSource>(&source_);
    solveStructure(manager, model_, false);
  }

  TransportPrestress askFrame(int kind, int span) {
    TransportPrestress request;
    request.setRequestAtPoints(frames_.front()->getBridgeFrame(), spans_[static_cast<std::size_t>(span - 1)],
                               spanPoints(span), kind, 0);
    frames_.front()->provideData(request);
    return request;
  }

  ScopedDocumentContext context_;
  TendonSets source_;
  std::unique_ptr<ConcreteSpecLRFD> formulas_;
  std::vector<std::unique_ptr<FramePrestressLoss>> frames_;
};

TEST_F(TendonSolvedModelTest, StraightTendonInASimpleSpanCarriesItsPrimaryForcesOnly) {
  // Statically determinate: the solved member forces are the tendon's own push, P at its
  // eccentricity, at every point it crosses, the end points at the supports included.
  addSpans({100.0});
  addSupports();
  CableInput in;
  in.endDepth = 4.5;
  in.lowDepth = 4.5;
  in.pjack = 1.0e6;
  addCable(in);
  analyse();
  const TransportPrestress forces = askFrame(4, 1);
  const TransportPrestress secondary = askFrame(6, 1);
  const double P = 1.0e6;
  const double e = kGirderDepth / 2.0 - 4.5;
  const std::vector<BridgePoint*> points = forces.getPoints();
  ASSERT_EQ(points.size(), 11u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(points[i]->getDistance());
    const double expected[6] = {-P, 0.0, 0.0, 0.0, 0.0, e * P};
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(forces.getComponent(k)[i], expected[k], 1e-6 * P) << k;
      EXPECT_NEAR(secondary.getComponent(k)[i], 0.0, 1e-6 * P) << k;
    }
  }
}

TEST_F(TendonSolvedModelTest, SecondaryMomentsOfAContinuousTendonRunStraightBetweenSupports) {
  // Two spans on three supports with a tendon draped in each: the supports' reactions to the
  // tendon are the only secondary loads, so the secondary moment grows linearly from the outer
  // supports to the middle one and the secondary shear is its slope, the same at every point of
  // a span, the support points (where the two spans' parabolas kink by 0.16 rad) and the
  // tendon's ends included. One support holds the girder along its axis: no secondary axial
  // force. The primary forces are those of the chords the model carries the tendon along; the
  // path's tangent, or a mean of the two chords at a point, would put the turn over half a path
  // step, P x 0.0008 here, on the shear.
  addSpans({100.0, 100.0});
  addSupports();
  CableInput in;
  in.lastSpan = 2;
  in.endDepth = 3.0;
  in.lowDepth = 5.0;
  in.pjack = 1.0e6;
  addCable(in);
  analyse();
  for (int span : {1, 2}) {
    SCOPED_TRACE(span);
    const TransportPrestress secondary = askFrame(6, span);
    const std::vector<BridgePoint*> points = secondary.getPoints();
    ASSERT_EQ(points.size(), 11u);
    const std::vector<double> moment = secondary.getComponent(5);
    const std::vector<double> shear = secondary.getComponent(1);
    const std::vector<double> axial = secondary.getComponent(0);
    // The middle support is at the end of span 1 and the start of span 2.
    const double atMiddle = span == 1 ? moment.back() : moment.front();
    EXPECT_GT(std::fabs(atMiddle), 1.0e4);
    const double slope =
        (moment.back() - moment.front()) / (points.back()->getDistance() - points.front()->getDistance());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double x = points[i]->getDistance();
      const double fromOuter = span == 1 ? x / 100.0 : (100.0 - x) / 100.0;
      EXPECT_NEAR(moment[i], atMiddle * fromOuter, 1e-3 * std::fabs(atMiddle)) << x;
      // dM/dx = V in the report's signs.
      EXPECT_NEAR(shear[i], slope, 1e-6 * in.pjack) << x;
      EXPECT_NEAR(axial[i], 0.0, 1e-6 * in.pjack) << x;
    }
  }
}

}  // namespace
}  // namespace prestress_test

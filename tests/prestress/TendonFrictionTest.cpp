// The tendon's path, its stress after friction and anchor set, and its finite-element loads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "core/MessagePump.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "model/BPcomputer.h"
#include "model/SpanHinge.h"
#include "prestress/TendonPrestressLoss.h"

namespace prestress_test {
namespace {

// 0.75 fpu of 270 ksi strand.
const double kFpj = 202.5 * kKsi;
const double kEp = 28500.0 * kKsi;

class TendonFrictionTest : public PrestressTest {
 protected:
  TendonPrestressLoss& tendonFor(const CableInput& in, bool resultPoints = true) {
    if (spans_.empty()) addSpans({100.0});
    PrestressCable* cable = addCable(in);
    if (resultPoints) {
      layOut();
    } else {
      model_->buildFrames();
      model_->assignCablesToFrames();
    }
    formulas_ = std::make_unique<ConcreteSpecLRFD>(environment().manager().getSpecification());
    tendon_ = std::make_unique<TendonPrestressLoss>(nullptr, cable, nullptr, formulas_.get(), 0, 1);
    tendon_->buildLoadSets(sets_);
    return *tendon_;
  }

  std::unique_ptr<ConcreteSpecLRFD> formulas_;
  std::unique_ptr<TendonPrestressLoss> tendon_;
  std::vector<BasicLoadSet*> sets_;
};

// The exact anchor-set solution for a straight tendon with wobble only: the seating line mirrors
// fpj e^(-Kx) about the stress at the seating length xs, and the area between them is Ep times
// the set.
void exactSeating(double fpj, double K, double Ep, double set, double& xs, double& anchorStress) {
  auto excess = [&](double x) {
    return 2.0 * fpj * (1.0 - std::exp(-K * x)) / K - 2.0 * x * fpj * std::exp(-K * x) - Ep * set;
  };
  double lo = 0.0, hi = 1.0e4;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (excess(mid) > 0.0 ? hi : lo) = mid;
  }
  xs = 0.5 * (lo + hi);
  anchorStress = 2.0 * fpj * std::exp(-K * xs) - fpj;
}

TEST_F(TendonFrictionTest, FrictionFactorOfTheWorkedExample) {
  const ConcreteSpecLRFD lrfd(environment().manager().getSpecification());
  // K 0.0002/ft over 100 ft and mu 0.20 over 0.2 rad: 202.5 e^-0.06 = 190.71 ksi.
  EXPECT_NEAR(202.5 * lrfd.calcFrictionFactor(0.0002, 0.20, 100.0, 0.2), 190.71, 0.005);
}

TEST_F(TendonFrictionTest, ParabolicPathTurnsByItsDeviationAnglesAndLosesByFriction) {
  // One parabola over 100 ft, horizontal at mid-span, sloped tan(0.1) at both ends: a total turn
  // of 0.2 rad. The path points lie 1 ft apart, so the chords turn from the slope at 0.5 ft to
  // the slope at 99.5 ft.
  const double L = 100.0;
  const double h = L * std::tan(0.1) / 4.0;
  CableInput in;
  in.endDepth = 1.0;
  in.lowDepth = 1.0 + h;
  in.wobble = 0.0002;
  in.friction = 0.20;
  const TendonPrestressLoss& tendon = tendonFor(in);
  const auto& records = tendon.getPointRecords();
  ASSERT_EQ(records.size(), 101u);

  // The tendon from the path's own formula at the path points' distances.
  auto depth = [&](double x) { return 1.0 + h - 4.0 * h / (L * L) * (x - L / 2.0) * (x - L / 2.0); };
  double turn = 0.0, chords = 0.0, chordTurn = 0.0, previousAngle = 0.0;
  for (const TendonPointRecord& record : records) turn += record.deviationAngle;
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    const double x0 = records[i].point->getDistance();
    const double x1 = records[i + 1].point->getDistance();
    const double rise = depth(x0) - depth(x1);
    chords += std::hypot(x1 - x0, rise);
    const double angle = std::atan2(rise, x1 - x0);
    if (i > 0) chordTurn += std::fabs(angle - previousAngle);
    previousAngle = angle;
  }
  EXPECT_NEAR(turn, chordTurn, 1e-9);
  EXPECT_NEAR(turn, 0.2, 0.003);
  EXPECT_NEAR(tendon.getLength(), chords, 1e-9);

  // Stressed at the begin without anchor set: the far end keeps fpj e^-(K x + mu alpha).
  const double fpj = records.front().backStress;
  EXPECT_NEAR(fpj, kFpj, 1e-6 * kKsi);
  const double farEnd = records.back().forwardStress;
  EXPECT_NEAR(farEnd, fpj * std::exp(-(0.0002 * chords + 0.20 * chordTurn)), 1e-8 * fpj);
  EXPECT_NEAR(farEnd / kKsi, 190.71, 0.1);
  EXPECT_EQ(tendon.getBeginAnchorLength(), 0.0);
  EXPECT_NEAR(tendon.getLowPointDistance(), tendon.getLength(), 1e-9);
}

TEST_F(TendonFrictionTest, EveryPierOfAContinuousTendonTurnsItWhereverThePierStands) {
  // Three spans, one parabola each at 1 ft below the top over the piers and 1 + h at mid-span:
  // the tendon turns at each pier from rising to falling. The model's result points lie 1e-5 ft
  // either side of a pier, so two path points there are 2e-5 ft apart; moving the piers by a few
  // millionths of a foot changes only how their coordinates round.
  const double h = 2.0;
  const double mu = 0.2;
  for (const double shift : {0.0, 1e-6, 2e-6, 3e-6, 4e-6, 5e-6, 7e-6, 9e-6}) {
    SCOPED_TRACE(shift);
    start(SpecKind::LrfdUS);
    const std::vector<double> lengths = {100.0 + shift, 120.0 - 2.0 * shift, 100.0 + 3.0 * shift};
    addSpans(lengths);
    CableInput in;
    in.lastSpan = 3;
    in.endDepth = 1.0;
    in.lowDepth = 1.0 + h;
    in.friction = mu;
    const TendonPrestressLoss& tendon = tendonFor(in);
    const auto& records = tendon.getPointRecords();

    // The path by its own formula: station along the bridge and depth below the top.
    std::vector<double> station, depth;
    std::vector<std::size_t> spanOf;
    for (const TendonPointRecord& record : records) {
      std::size_t k = 0;
      double before = 0.0;
      while (spans_[k] != record.point->getMember()) before += lengths[k++];
      const double L = lengths[k];
      const double x = record.point->getDistance();
      station.push_back(before + x);
      depth.push_back(1.0 + h - 4.0 * h / (L * L) * (x - L / 2.0) * (x - L / 2.0));
      spanOf.push_back(k);
    }
    std::vector<double> chord;  // the slope angle of each chord, rising positive
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
      chord.push_back(std::atan2(depth[i] - depth[i + 1], station[i + 1] - station[i]));
    double chordTurn = 0.0;
    for (std::size_t i = 1; i < chord.size(); ++i) chordTurn += std::fabs(chord[i] - chord[i - 1]);

    int piers = 0;
    for (std::size_t b = 1; b < records.size(); ++b) {
      if (spanOf[b] == spanOf[b - 1]) continue;
      ++piers;
      // a and b are the pier's two points.
      const std::size_t a = b - 1;
      const double arriving = std::fabs(chord[a - 1] - chord[a]);
      const double leaving = std::fabs(chord[a] - chord[b]);
      // About 2 atan(4 h / L), 0.15 rad or more: the whole pier turn, not half of it. The short
      // chord's slope comes from coordinates 2e-5 ft apart, so it is good to about 1e-9.
      EXPECT_GT(arriving + leaving, 0.14);
      EXPECT_NEAR(records[a].deviationAngle + records[b].deviationAngle, arriving + leaving, 1e-7)
          << "pier " << piers;
      // The tendon pulls the pier's points down along the chords that fall away from it, each
      // with its own stress (per unit jacking force; the vertical component is the second); the
      // short chord between them pulls both ways with one stress.
      const double down = records[a].immediateLoad[1] + records[b].immediateLoad[1];
      const double expectedDown = -records[a].immediateBackRatio * std::sin(chord[a - 1]) +
                                  records[b].immediateForwardRatio * std::sin(chord[b]);
      EXPECT_LT(expectedDown, -0.12);
      EXPECT_NEAR(down, expectedDown, 1e-7) << "pier " << piers;
    }
    EXPECT_EQ(piers, 2);
    double turn = 0.0;
    for (const TendonPointRecord& record : records) turn += record.deviationAngle;
    EXPECT_NEAR(turn, chordTurn, 1e-7);
    EXPECT_NEAR(records.back().forwardStress, kFpj * std::exp(-mu * chordTurn), 1e-7 * kFpj);
  }
}

TEST_F(TendonFrictionTest, ATendonEndingOnBothSidesOfAHingeKeepsItsAnchor) {
  // The span's result points at a hinge are two, one each side, at one place. A cable whose end
  // (or begin) lies a hair past the hinge takes both, so its last (or first) two records
  // coincide: the tendon still runs through there, and its anchor pushes along it.
  for (const bool atEnd : {true, false}) {
    SCOPED_TRACE(atEnd ? "ending at the hinge" : "beginning at the hinge");
    start(SpecKind::LrfdUS);
    sets_.clear();
    addSpans({100.0});
    spans_[0]->setNumHinges(1);
    SpanHinge hinge;
    hinge.setDistanceInSpan(50.0);
    spans_[0]->setHinge(1, hinge);
    CableInput in;
    in.endDepth = 1.0;
    in.lowDepth = 4.0;
    PrestressCable* cable = addCable(in);
    std::vector<ParabolicPath> paths = cable->getCablePaths();
    if (atEnd)
      paths[0].setXRT(50.0 - 1e-3);
    else
      paths[0].setXLT(50.0 - 1e-3);
    cable->setCablePaths(paths);
    layOut();
    formulas_ = std::make_unique<ConcreteSpecLRFD>(environment().manager().getSpecification());
    tendon_ = std::make_unique<TendonPrestressLoss>(nullptr, cable, nullptr, formulas_.get(), 0, 1);
    tendon_->buildLoadSets(sets_);

    const auto& records = tendon_->getPointRecords();
    ASSERT_GE(records.size(), 3u);
    const std::size_t n = records.size();
    // The pair at the hinge, the record beyond it and the direction the tendon runs there.
    const TendonPointRecord& outer = atEnd ? records[n - 1] : records[0];
    const TendonPointRecord& inner = atEnd ? records[n - 2] : records[1];
    const TendonPointRecord& beyond = atEnd ? records[n - 3] : records[2];
    ASSERT_EQ(outer.point->getDistance(), 50.0);
    ASSERT_EQ(inner.point->getDistance(), 50.0);
    ASSERT_NE(outer.point->getSide(), inner.point->getSide());
    EXPECT_EQ(outer.deviationAngle, 0.0);
    EXPECT_EQ(outer.tributaryLength, 0.0);
    // Along the chord between the hinge and the next record, whose slope is the path's.
    const double run = std::fabs(beyond.position.getX() - outer.position.getX());
    const double rise = atEnd ? outer.position.getY() - beyond.position.getY()
                              : beyond.position.getY() - outer.position.getY();
    const CartesianCoord3D<double> along = outer.forwardDirection.getUnitVector();
    EXPECT_NEAR(along.getX(), run / std::hypot(run, rise), 1e-9);
    EXPECT_NEAR(along.getY(), rise / std::hypot(run, rise), 1e-9);

    for (const BasicLoadSet* set : sets_) {
      // The anchor pushes with about the full unit force, and the tendon's loads balance.
      BasicLoad::Components anchor{};
      set->getBasicLoad(atEnd ? 1 : 0).getMagnitudes(BasicLoad::BEGIN, anchor);
      EXPECT_GT(std::hypot(anchor[0], anchor[1]), 0.5);
      double force[3] = {0, 0, 0};
      for (int i = 0; i < set->getNumPlacedBasicLoads(); ++i) {
        BasicLoad::Components c{};
        set->getBasicLoad(i).getMagnitudes(BasicLoad::BEGIN, c);
        for (int k = 0; k < 3; ++k) force[k] += c[k];
      }
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(force[k], 0.0, 1e-9) << k;
    }
  }
}

TEST_F(TendonFrictionTest, AnchorSetSettlesTheSeatingZoneFromEitherEnd) {
  double xs = 0.0, exactStress = 0.0;
  exactSeating(kFpj, 0.0002, kEp, 0.375 * kInch, xs, exactStress);
  ASSERT_NEAR(exactStress / kKsi, 190.55, 0.005);
  ASSERT_NEAR(xs, 149.8, 0.05);
  struct Row {
    const char* what;
    double length, wobble, set;
    double anchorStress, seating, stressTolerance, seatingTolerance;  // seating -1: the whole tendon
  };
  const Row rows[] = {
      // No friction: the seating line never meets the flat diagram; the whole tendon settles.
      {"flat", 100.0, 0.0, 0.375 * kInch, 202.5 - 28500.0 * 0.375 / 1200.0, -1.0, 0.01, 1e-9},
      {"wobble", 200.0, 0.0002, 0.375 * kInch, exactStress / kKsi, xs, 0.05, 1.0},
      {"no set", 100.0, 0.0002, 0.0, 202.5, 0.0, 1e-9, 0.0},
  };
  for (const Row& row : rows) {
    for (int end : {PrestressCable::BEGIN, PrestressCable::END}) {
      SCOPED_TRACE(std::string(row.what) +
                   (end == PrestressCable::BEGIN ? " from the begin" : " from the end"));
      start(SpecKind::LrfdUS);
      addSpans({row.length});
      CableInput in;
      in.wobble = row.wobble;
      in.anchorSet = row.set;
      in.stressingEnd = end;
      const TendonPrestressLoss& tendon = tendonFor(in);
      const auto& records = tendon.getPointRecords();
      ASSERT_FALSE(records.empty());
      const bool begin = end == PrestressCable::BEGIN;
      const double anchor = begin ? records.front().backStress : records.back().forwardStress;
      const double seating = begin ? tendon.getBeginAnchorLength() : tendon.getEndAnchorLength();
      EXPECT_NEAR(anchor / kKsi, row.anchorStress, row.stressTolerance);
      EXPECT_NEAR(seating, row.seating < 0.0 ? tendon.getLength() : row.seating, row.seatingTolerance);
      EXPECT_EQ(begin ? tendon.getEndAnchorLength() : tendon.getBeginAnchorLength(), 0.0);
      if (row.wobble == 0.0) {
        // Over its whole length.
        for (const TendonPointRecord& record : records) {
          EXPECT_NEAR(record.backStress / kKsi, row.anchorStress, row.stressTolerance);
          EXPECT_NEAR(record.forwardStress / kKsi, row.anchorStress, row.stressTolerance);
        }
      }
      // The stage diagrams of one-end stressing: friction, then after the set; no second end.
      EXPECT_EQ(tendon.getStressDiagrams()[0].size(), records.size());
      EXPECT_EQ(tendon.getStressDiagrams()[1].size(), records.size());
      EXPECT_TRUE(tendon.getStressDiagrams()[2].empty());
      EXPECT_TRUE(tendon.getStressDiagrams()[3].empty());
      EXPECT_NEAR(tendon.getLowPointDistance(), begin ? tendon.getLength() : 0.0, 1e-9);
    }
  }
}

TEST_F(TendonFrictionTest, NegativeAnchorSetIsRefused) {
  RecordingPump pump;
  CableInput in;
  in.anchorSet = -0.01;
  try {
    tendonFor(in);
    FAIL() << "a negative anchor set was accepted";
  } catch (const MsgErrException& error) {
    EXPECT_NE(error.getText().find("Anchor Length is Less Than Zero"), std::string::npos) << error.getText();
  }
}

TEST_F(TendonFrictionTest, BothEndsWithoutAnyLossKeepFpjEverywhere) {
  // The first jacking already reaches the far end at full stress; the second adds nothing.
  RecordingPump pump;
  CableInput in;
  in.stressingEnd = PrestressCable::BOTH;
  const TendonPrestressLoss& tendon = tendonFor(in);
  for (const TendonPointRecord& record : tendon.getPointRecords()) {
    EXPECT_NEAR(record.backStress, kFpj, 1e-6 * kKsi);
    EXPECT_EQ(record.backStress, record.forwardStress);
  }
  EXPECT_TRUE(tendon.getMessages().empty());
  EXPECT_TRUE(pump.all.empty());
  EXPECT_NEAR(tendon.getLowPointDistance(), tendon.getLength(), 1e-9);
  for (const auto& diagram : tendon.getStressDiagrams())
    EXPECT_EQ(diagram.size(), tendon.getPointRecords().size());
}

TEST_F(TendonFrictionTest, BothEndStressingMeetsInTheMiddleAndWarnsOncePerBuild) {
  // Symmetric friction: the two diagrams cross at mid-length. A big set at the second end then
  // leaves that end below what the first jacking left there.
  CableInput in;
  in.stressingEnd = PrestressCable::BOTH;
  in.wobble = 0.0002;
  in.anchorSet = 0.0;
  TendonPrestressLoss& plain = tendonFor(in);
  EXPECT_NEAR(plain.getLowPointDistance(), plain.getLength() / 2.0, 0.5);
  EXPECT_TRUE(plain.getMessages().empty());
  const auto& records = plain.getPointRecords();
  EXPECT_NEAR(records.front().backStress, kFpj, 1e-6 * kKsi);
  EXPECT_EQ(records.back().forwardStress, records.front().backStress);
  // Symmetric about mid-length.
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_NEAR(records[i].backStress, records[records.size() - 1 - i].forwardStress, 1e-6 * kKsi) << i;

  start(SpecKind::LrfdUS);
  in.anchorSet = 1.0 * kInch;
  TendonPrestressLoss& warned = tendonFor(in);
  const std::vector<std::string> expected = {
      "Warning: Both end jacking produces inefficient stressing.",
      "Consider one end jacking.  The order of jacking may influence the results."};
  EXPECT_EQ(warned.getMessages(), expected);
  warned.buildLoadSets(sets_);
  EXPECT_EQ(warned.getMessages(), expected);
}

TEST_F(TendonFrictionTest, LoadSetsBalanceAndAnchorLoadsLieInsideTheMember) {
  // The model's end result points lie 1e-5 inside the span; the anchors act between them and the
  // span's ends, so those points see the anchor force. A tendon ending on the very end of the
  // span (no result points) has its anchors 1e-5 inside.
  const double L = 100.0;
  struct Row {
    bool resultPoints;
    double tendonBegin, tendonEnd, loadBegin, loadEnd;
  };
  for (const Row& row : {Row{true, 1e-5, L - 1e-5, 0.5e-5, L - 0.5e-5}, Row{false, 0.0, L, 1e-5, L - 1e-5}}) {
    SCOPED_TRACE(row.resultPoints);
    start(SpecKind::LrfdUS);
    sets_.clear();
    CableInput in;
    in.endDepth = 1.0;
    in.lowDepth = 4.0;
    in.wobble = 0.0002;
    in.friction = 0.2;
    in.anchorSet = 0.375 * kInch;
    const TendonPrestressLoss& tendon = tendonFor(in, row.resultPoints);
    ASSERT_EQ(sets_.size(), 2u);
    ASSERT_NE(sets_[0], nullptr);
    ASSERT_NE(sets_[1], nullptr);
    const std::size_t n = tendon.getPointRecords().size();
    EXPECT_NEAR(tendon.getPointRecords().front().point->getDistance(), row.tendonBegin, 1e-12);
    EXPECT_NEAR(tendon.getPointRecords().back().point->getDistance(), row.tendonEnd, 1e-12);
    for (const BasicLoadSet* set : sets_) {
      ASSERT_EQ(set->getNumPlacedBasicLoads(), static_cast<int>(n + 2));
      const BasicLoad begin = set->getBasicLoad(0);
      const BasicLoad end = set->getBasicLoad(1);
      EXPECT_NEAR(begin.getDistance(BasicLoad::BEGIN), row.loadBegin, 1e-12);
      EXPECT_NEAR(end.getDistance(BasicLoad::BEGIN), row.loadEnd, 1e-12);
      EXPECT_EQ(begin.getLoadSystem(), BasicLoad::GLOBAL);
      EXPECT_EQ(begin.getLoadType(), BasicLoad::POINT);
      EXPECT_FALSE(begin.getDistIsRatio());
      EXPECT_EQ(set->getBridgeObjects(0).front(), spans_[0]);

      // A tendon pulls on the concrete only through itself: its loads balance, forces and moments
      // about the origin alike (each load acts at the section centroid of its place).
      double force[3] = {0, 0, 0}, moment[3] = {0, 0, 0};
      double largest = 0.0;
      for (int i = 0; i < set->getNumPlacedBasicLoads(); ++i) {
        const BasicLoad load = set->getBasicLoad(i);
        BasicLoad::Components c{};
        load.getMagnitudes(BasicLoad::BEGIN, c);
        BridgePoint at;
        at.setMember(spans_[0]);
        at.setDistance(load.getDistance(BasicLoad::BEGIN));
        const Point3D o = BPcomputer(&at).getLocation();
        const double r[3] = {o.getX(), o.getY(), o.getZ()};
        for (int k = 0; k < 3; ++k) {
          force[k] += c[k];
          largest = std::max(largest, std::fabs(c[k]));
        }
        moment[0] += c[3] + r[1] * c[2] - r[2] * c[1];
        moment[1] += c[4] + r[2] * c[0] - r[0] * c[2];
        moment[2] += c[5] + r[0] * c[1] - r[1] * c[0];
      }
      EXPECT_GT(largest, 0.5);  // the anchors push with about the full unit force
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(force[k], 0.0, 1e-9) << k;
        EXPECT_NEAR(moment[k], 0.0, 1e-5) << k;
      }
    }
  }
}

}  // namespace
}  // namespace prestress_test

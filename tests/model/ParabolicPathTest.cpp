/*
 * Checks the depth curve of one tendon path inside a 40 long span: its defaults, the parabola
 * pieces it is solved into, and how span type, slope letters and coinciding points change it. The
 * fixture owns the span and hands out paths that hold only its address, so a path must not outlive
 * the fixture. Depths are compared directly, slopes through a numerical difference of those
 * depths. The last tests cover copying, assignment and the enum texts in a saved document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PersistenceException.h"
#include "model/ParabolicPath.h"
#include "model/Span.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double kTol = 1e-12;

class ParabolicPathTest : public ModelTest {
 protected:
  ParabolicPathTest() {
    span_.setName("Span 1");
    span_.setLength(40.0);
  }
  // A path in the 40 long span with the SI depths taken as plain numbers.
  ParabolicPath path(int type, int slope) {
    // The percentages stay at their defaults of 10, 50 and 10, so in this span the inflections lie
    // at 4 and 36 and the low point at 20.
    ParabolicPath p;
    p.setSpan(&span_);
    p.setSpanType(type);
    p.setKnownSlope(slope);
    p.setYLT(0.3);
    p.setYLP(1.2);
    p.setYRT(0.3);
    return p;
  }
  double depth(const ParabolicPath& p, double x) { return p.getDepths({x}).front(); }
  // Central difference: the slope of the tendon.
  double slope(const ParabolicPath& p, double x) {
    // Both samples must lie on the tendon, since the depth beyond a cable end can be 0. That is
    // why the ends are probed 1e-4 inside the span.
    const double h = 1e-4;
    return (depth(p, x + h) - depth(p, x - h)) / (2.0 * h);
  }

  Span span_;
};

TEST_F(ParabolicPathTest, DefaultsInBothUnitSystems) {
  const ParabolicPath si;
  EXPECT_EQ(si.getSpan(), nullptr);
  EXPECT_EQ(si.getSpanType(), ParabolicPath::MIDDLE);
  EXPECT_EQ(si.getKnownSlope(), ParabolicPath::YYY);
  EXPECT_EQ(si.getXLT(), 0.0);
  EXPECT_EQ(si.getXRT(), 0.0);
  EXPECT_EQ(si.getLLT(), 10.0);
  EXPECT_EQ(si.getLLP(), 50.0);
  EXPECT_EQ(si.getLRT(), 10.0);
  // Internal lengths are feet.
  EXPECT_NEAR(si.getYLT(), 0.3 / 0.3048, 1e-9);
  EXPECT_NEAR(si.getYLP(), 1.2 / 0.3048, 1e-9);
  EXPECT_NEAR(si.getYRT(), 0.3 / 0.3048, 1e-9);
  // Defaults are picked at construction, so the units must change before the second path is built.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  const ParabolicPath us;
  EXPECT_NEAR(us.getYLT(), 1.0, 1e-12);
  EXPECT_NEAR(us.getYLP(), 4.0, 1e-12);
  EXPECT_NEAR(us.getYRT(), 1.0, 1e-12);
}

TEST_F(ParabolicPathTest, DefaultShapeInAFortyLongSpan) {
  const ParabolicPath p = path(ParabolicPath::MIDDLE, ParabolicPath::YYY);
  const std::vector<double> depths = p.getDepths({0.0, 4.0, 20.0, 36.0, 40.0});
  // Each half drops 0.9 over 20, and the inflection splits that drop in proportion to length: 0.9
  // * 4 / 20 = 0.18, hence 0.48 at 4 and, mirrored, at 36.
  const double expected[] = {0.3, 0.48, 1.2, 0.48, 0.3};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(depths[i], expected[i], kTol) << i;
  for (double x : {0.0 + 1e-4, 20.0, 40.0 - 1e-4}) EXPECT_NEAR(slope(p, x), 0.0, 1e-3) << x;
  const auto pieces = p.solvePieces();
  // The first piece falls 0.18 over a length of 4: 0.18 / 16 = 0.9 / 80. The second falls the
  // other 0.72 over 16: 0.72 / 256 = 0.9 / 320, with opposite sign.
  EXPECT_NEAR(pieces[0].a, 0.9 / 80.0, kTol);
  EXPECT_NEAR(pieces[1].a, -0.9 / 320.0, kTol);
  EXPECT_NEAR(pieces[2].a, -0.9 / 320.0, kTol);
  EXPECT_NEAR(pieces[3].a, 0.9 / 80.0, kTol);
  // Pieces meet with equal slopes at the inflection points.
  EXPECT_NEAR(slope(p, 4.0 - 1e-3), slope(p, 4.0 + 1e-3), 1e-4);
}

TEST_F(ParabolicPathTest, EndsFollowTheSpanType) {
  ParabolicPath begin = path(ParabolicPath::BEGIN, ParabolicPath::YYY);
  begin.setXLT(2.0);
  EXPECT_EQ(depth(begin, 1.9), 0.0);
  EXPECT_NEAR(depth(begin, 2.0), 0.3, kTol);
  ParabolicPath middle = path(ParabolicPath::MIDDLE, ParabolicPath::YYY);
  // A middle path runs the full span, so its depths ignore both offsets, yet the begin and end
  // distances still report them: 2 and 40 - 3 = 37.
  middle.setXLT(2.0);
  middle.setXRT(3.0);
  EXPECT_NEAR(depth(middle, 0.0), 0.3, kTol);
  EXPECT_NEAR(depth(middle, 40.0), 0.3, kTol);
  EXPECT_EQ(middle.getBeginDistance(), 2.0);
  EXPECT_EQ(middle.getEndDistance(), 37.0);
  ParabolicPath single = path(ParabolicPath::SINGLE, ParabolicPath::YYY);
  single.setXRT(3.0);
  EXPECT_NEAR(depth(single, 37.0), 0.3, kTol);
  EXPECT_EQ(depth(single, 37.5), 0.0);
  EXPECT_EQ(depth(single, 41.0), 0.0);
}

TEST_F(ParabolicPathTest, SlopeLettersPutInflectionsOnTheEnds) {
  const ParabolicPath nyn = path(ParabolicPath::MIDDLE, ParabolicPath::NYN);
  EXPECT_NEAR(depth(nyn, 0.0), 0.3, kTol);
  EXPECT_NEAR(depth(nyn, 20.0), 1.2, kTol);
  EXPECT_NEAR(depth(nyn, 40.0), 0.3, kTol);
  // Mirrored: slope at the end is twice the mean slope to the low point, (1.2 - 0.3) / 20 * 2.
  EXPECT_NEAR(slope(nyn, 1e-3), 0.09, 1e-4);
  EXPECT_NEAR(slope(nyn, 20.0), 0.0, 1e-6);

  // NNY: one parabola from 0.3 at 0 to 1.2 at 40, horizontal at 40; the low point plays no part.
  ParabolicPath nny = path(ParabolicPath::MIDDLE, ParabolicPath::NNY);
  // The right end is horizontal here and so is the deepest point, which needs the depth 1.2 there.
  nny.setYRT(1.2);
  for (double llp : {50.0, 30.0}) {
    nny.setLLP(llp);
    nny.setYLP(llp / 10.0);
    SCOPED_TRACE(llp);
    EXPECT_NEAR(depth(nny, 0.0), 0.3, kTol);
    // y = 1.2 - 0.9 ((40 - x) / 40)^2
    EXPECT_NEAR(depth(nny, 10.0), 1.2 - 0.9 * 0.5625, 1e-12);
    EXPECT_NEAR(depth(nny, 40.0), 1.2, kTol);
    EXPECT_NEAR(slope(nny, 40.0 - 1e-4), 0.0, 1e-4);
  }
  // YNN mirrors it.
  ParabolicPath ynn = path(ParabolicPath::MIDDLE, ParabolicPath::YNN);
  ynn.setYLT(1.2);
  EXPECT_NEAR(depth(ynn, 30.0), 1.2 - 0.9 * 0.5625, 1e-12);
  EXPECT_NEAR(depth(ynn, 40.0), 0.3, kTol);
}

TEST_F(ParabolicPathTest, CoincidingPointsLeavePiecesUnusable) {
  ParabolicPath p = path(ParabolicPath::MIDDLE, ParabolicPath::YYY);
  // 50 % puts the first inflection at 20, on the low point. The second piece then has no length,
  // and the first is given up with it, so the left half reads 0.
  p.setLLT(50.0);
  const auto pieces = p.solvePieces();
  EXPECT_FALSE(pieces[0].usable);
  EXPECT_FALSE(pieces[1].usable);
  EXPECT_TRUE(pieces[2].usable);
  EXPECT_EQ(depth(p, 10.0), 0.0);
  // The low point is shared with the usable right half.
  EXPECT_NEAR(depth(p, 20.0), 1.2, kTol);
  EXPECT_NEAR(depth(p, 36.0), 0.48, kTol);
}

TEST_F(ParabolicPathTest, PathWithoutSpanIsRefused) {
  const ParabolicPath p;
  EXPECT_THROW(p.getDepths({1.0}), MsgErrException);
  EXPECT_THROW(p.getEndDistance(), MsgErrException);
}

TEST_F(ParabolicPathTest, CopyKeepsNameAssignmentDoesNot) {
  ParabolicPath a = path(ParabolicPath::END, ParabolicPath::YYN);
  a.setName("A");
  a.setXRT(1.5);
  const ParabolicPath copy(a);
  EXPECT_EQ(copy.getName(), "A");
  ParabolicPath b;
  b.setName("B");
  b = a;
  EXPECT_EQ(b.getName(), "B");
  EXPECT_EQ(b.getSpan(), &span_);
  EXPECT_EQ(b.getSpanType(), ParabolicPath::END);
  EXPECT_EQ(b.getKnownSlope(), ParabolicPath::YYN);
  EXPECT_EQ(b.getXRT(), 1.5);
}

TEST_F(ParabolicPathTest, EnumNamesKeepTheirCommas) {
  ParabolicPath p;
  p.setSpanType(ParabolicPath::SINGLE);
  p.setKnownSlope(ParabolicPath::YYY);
  const std::string text = persist_test::saveObject(p);
  EXPECT_NE(text.find("SINGLE,"), std::string::npos);
  EXPECT_NE(text.find("YYY,"), std::string::npos);
  struct Row {
    const char* from;
    const char* to;
  };
  // The comma belongs to the stored name: the loader refuses the text without it, and refuses NNN
  // as well.
  for (const Row& row : {Row{"SINGLE,", "SINGLE"}, Row{"YYY,", "YYY"}, Row{"YYY,", "NNN"}}) {
    SCOPED_TRACE(row.to);
    std::string broken = text;
    broken.replace(broken.find(row.from), std::string(row.from).size(), row.to);
    ParabolicPath loaded;
    try {
      persist_test::loadObject(broken, loaded);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_NE(std::string(e.what()).find("Enum mapping failure"), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// Rows and stirrup groups keep the stretch of the bridge they cover between questions. The
// answers must be the walk's own, bit for bit, and must follow every edit of the piece, of the
// spans and of their order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "model/BridgeBuilder.h"
#include "model/ModelSpanOrder.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/ReinforcementPath.h"
#include "model/ReinforcementTestSupport.h"
#include "sections/ModelRevision.h"
#include "support/ModelEnvironment.h"

namespace reinforcement_stretch_cache_test {

constexpr double kM = 1.0 / 0.3048;  // internal feet
constexpr double kAlongTolerance = 1e-9;

// Gives a row or a group the lengths (start first) on the span.
template <typename Piece>
void layOut(Piece& piece, Span* span, const std::vector<double>& lengths) {
  while (piece.getNumSegments() < static_cast<int>(lengths.size())) piece.appendSegment(-1);
  while (piece.getNumSegments() > static_cast<int>(lengths.size()))
    piece.removeSegment(piece.getNumSegments() - 1);
  for (std::size_t i = 0; i < lengths.size(); ++i) piece.setLength(static_cast<int>(i), lengths[i]);
  piece.setSpan(span);
}

template <typename Piece>
std::vector<double> lengthsOf(const Piece& piece) {
  std::vector<double> lengths;
  for (int i = 0; i < piece.getNumSegments(); ++i) lengths.push_back(piece.getLength(i));
  return lengths;
}

// Rows and groups take their defaults from the running document.
class ReinforcementStretchCacheTest : public ModelTest {};

struct Layout {
  const char* name;
  int span;
  std::vector<double> lengths;  // metres
};

// On spans of 30, 40, 25 and 35 m: pieces inside a span, ending on a pier, across piers, starting
// in spans behind their own, cut off before the bridge, running past its end.
const std::vector<Layout>& layouts() {
  static const std::vector<Layout> table = {
      {"inside one span", 1, {5, 20}},
      {"to the pier exactly", 1, {10, 30}},
      {"across a pier in three segments", 0, {25, 3, 4, 8}},
      {"from the span behind", 2, {-10, 20}},
      {"from two spans behind", 3, {-50, 70}},
      {"from before the bridge", 0, {-6, 10, 10}},
      {"past the bridge's end", 3, {20, 30}},
      {"over the whole bridge", 0, {0, 130}},
      {"from before the bridge to its end", 1, {-35, 65, 70}},
  };
  return table;
}

std::vector<double> metres(const std::vector<double>& values) {
  std::vector<double> out;
  for (double v : values) out.push_back(v * kM);
  return out;
}

// Every question asked of a piece at every 2.5 m of every span and on each side agrees with the
// walk without the cache, exactly. The pieces' ends fall on the grid, so the ends' tolerances
// are exercised too.
template <typename Piece>
void expectCachedEqualsWalked() {
  const SpanRow spans({30 * kM, 40 * kM, 25 * kM, 35 * kM});
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.name);
    Piece piece;
    layOut(piece, spans.span(layout.span), metres(layout.lengths));
    const std::vector<double> lengths = lengthsOf(piece);
    const ReinforcementPath walk(piece.getSpan(), lengths);
    const ReinforcementStart cached = piece.getStartLocation();
    const ReinforcementStart walked = walk.getStart();
    EXPECT_EQ(cached.span, walked.span);
    EXPECT_EQ(cached.start, walked.start);
    EXPECT_EQ(cached.cut, walked.cut);
    EXPECT_EQ(cached.remaining, walked.remaining);
    for (std::size_t s = 0; s < 4; ++s) {
      const Span* span = spans.span(s);
      for (int step = 0; step * 2.5 * kM <= span->getLength() + 1e-9; ++step) {
        const double d = step * 2.5 * kM;
        for (char side : {'0', '-', '+'}) {
          SCOPED_TRACE("span " + std::to_string(s) + " at " + std::to_string(step * 2.5) + " m side " + side);
          EXPECT_EQ(piece.getDistanceAlong(span, d, side), walk.getDistanceAlong(span, d, side));
          EXPECT_EQ(piece.containsPoint(span, d, side), walk.containsPoint(span, d, side));
        }
      }
      // Off the grid, and a span that is not on the bridge at all.
      EXPECT_EQ(piece.getDistanceAlong(span, 1.3 * kM, '0'), walk.getDistanceAlong(span, 1.3 * kM, '0'));
    }
    const Span stranger;
    EXPECT_EQ(piece.getDistanceAlong(&stranger, 0.0, '0'), -1.0);
  }
}

TEST_F(ReinforcementStretchCacheTest, RowAnswersAreTheWalksAnswers) {
  expectCachedEqualsWalked<ReinfFlexRow>();
}

TEST_F(ReinforcementStretchCacheTest, GroupAnswersAreTheWalksAnswers) {
  expectCachedEqualsWalked<ReinfShearStirrup>();
}

TEST_F(ReinforcementStretchCacheTest, DistancesAlongMatchHandValues) {
  // Worked out from the span lengths 30, 40, 25, 35 m.
  const SpanRow spans({30 * kM, 40 * kM, 25 * kM, 35 * kM});
  const struct {
    const char* name;
    int layout;  // row of layouts()
    int span;
    double at;  // metres into the span
    char side;
    double along;  // metres along the row; -1 off it
  } cases[] = {
      {"two spans behind: begins 15 m into span 2", 4, 1, 15, '+', 0},
      {"two spans behind: nothing behind its start", 4, 1, 15, '-', -1},
      {"two spans behind: 25 + 25 + 10 m", 4, 3, 10, '0', 60},
      {"two spans behind: its end, from behind", 4, 3, 20, '-', 70},
      {"two spans behind: its end, ahead", 4, 3, 20, '+', -1},
      {"before the bridge: the first point is 6 m along", 5, 0, 0, '+', 6},
      {"before the bridge: 14 m into span 1", 5, 0, 14, '0', 20},
      {"before the bridge: past its end", 5, 0, 14.5, '0', -1},
      {"across a pier: the pier from ahead", 2, 1, 0, '+', 5},
      {"across a pier: its end 10 m into span 2", 2, 1, 10, '-', 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout& layout = layouts().at(static_cast<std::size_t>(c.layout));
    ReinfFlexRow row;
    layOut(row, spans.span(layout.span), metres(layout.lengths));
    // Twice: the second answer comes from the kept stretch.
    for (int round = 0; round < 2; ++round) {
      const double along = row.getDistanceAlong(spans.span(c.span), c.at * kM, c.side);
      if (c.along < 0.0)
        EXPECT_EQ(along, -1.0);
      else
        EXPECT_NEAR(along, c.along * kM, kAlongTolerance * 200.0 * kM);
    }
  }
}

// One edit after a first question has filled the cache; the probe's answer before and after.
template <typename Piece>
struct Edit {
  const char* name;
  std::function<void(Piece&, const SpanRow&)> apply;
  int span;
  double at;      // metres
  double before;  // metres along; -1 off the piece
  double after;
};

// A piece from 25 m into span 1 (of 30, 40, 30 m) over 20 m: span 1 from 25 m, span 2 to 15 m.
template <typename Piece>
void expectAnswersFollowEdits() {
  const std::vector<Edit<Piece>> edits = {
      {"segment longer", [](Piece& p, const SpanRow&) { p.setLength(1, 22 * kM); }, 1, 16, -1, 21},
      {"start later", [](Piece& p, const SpanRow&) { p.setStartDistance(27 * kM); }, 1, 16, -1, 19},
      {"segment appended", [](Piece& p, const SpanRow&) { p.appendSegment(-1); }, 1, 16, -1, 21},
      {"segment removed", [](Piece& p, const SpanRow&) { p.removeSegment(1); }, 1, 10, 15, -1},
      {"moved to span 2", [](Piece& p, const SpanRow& s) { p.setSpan(s.span(1)); }, 1, 30, -1, 5},
      {"span 1 shorter", [](Piece&, const SpanRow& s) { s.span(0)->setLength(28 * kM); }, 1, 16, -1, 19},
      {"span 1 longer", [](Piece&, const SpanRow& s) { s.span(0)->setLength(32 * kM); }, 1, 14, 19, -1},
      // Bumps are ignored in a freeze, yet the piece's own span and lengths still tell.
      {"segment longer while frozen",
       [](Piece& p, const SpanRow&) {
         const ModelRevisionFreeze freeze;
         p.setLength(1, 22 * kM);
       },
       1, 16, -1, 21},
      {"moved while frozen",
       [](Piece& p, const SpanRow& s) {
         const ModelRevisionFreeze freeze;
         p.setSpan(s.span(1));
       },
       1, 30, -1, 5},
  };
  for (const Edit<Piece>& edit : edits) {
    SCOPED_TRACE(edit.name);
    const SpanRow spans({30 * kM, 40 * kM, 30 * kM});
    Piece piece;
    layOut(piece, spans.span(0), {25 * kM, 20 * kM});
    const Span* probe = spans.span(static_cast<std::size_t>(edit.span));
    const auto expectAlong = [&](double expected) {
      const double along = piece.getDistanceAlong(probe, edit.at * kM, '0');
      if (expected < 0.0)
        EXPECT_EQ(along, -1.0);
      else
        EXPECT_NEAR(along, expected * kM, kAlongTolerance * 100.0 * kM);
      EXPECT_EQ(piece.containsPoint(probe, edit.at * kM, '0'), expected >= 0.0);
    };
    expectAlong(edit.before);
    edit.apply(piece, spans);
    expectAlong(edit.after);
    const std::vector<double> lengths = lengthsOf(piece);
    EXPECT_EQ(piece.getDistanceAlong(probe, edit.at * kM, '0'),
              ReinforcementPath(piece.getSpan(), lengths).getDistanceAlong(probe, edit.at * kM, '0'));
  }
}

TEST_F(ReinforcementStretchCacheTest, RowAnswersFollowEdits) {
  expectAnswersFollowEdits<ReinfFlexRow>();
}

TEST_F(ReinforcementStretchCacheTest, GroupAnswersFollowEdits) {
  expectAnswersFollowEdits<ReinfShearStirrup>();
}

TEST_F(ReinforcementStretchCacheTest, AnswersFollowTheInstalledSpanOrder) {
  // A row from 5 m behind span 2: 25 m into span 1 while the order knows span 2's neighbour.
  const SpanRow spans({30 * kM, 40 * kM});
  ReinfFlexRow row;
  layOut(row, spans.span(1), {-5 * kM, 20 * kM});
  EXPECT_NEAR(row.getDistanceAlong(spans.span(0), 27 * kM, '0'), 2 * kM, 1e-9);
  {
    // Another order, which knows nothing behind the row's span: the row begins before that
    // bridge, 5 m of it cut off.
    const SpanRow other({50 * kM});
    EXPECT_EQ(row.getDistanceAlong(spans.span(0), 27 * kM, '0'), -1.0);
    EXPECT_EQ(row.getStartLocation().span, other.span(0));
    EXPECT_NEAR(row.getStartLocation().cut, 5 * kM, 1e-9);
  }
  // And back.
  EXPECT_NEAR(row.getDistanceAlong(spans.span(0), 27 * kM, '0'), 2 * kM, 1e-9);
}

TEST_F(ReinforcementStretchCacheTest, KeptStretchEndsAtTheSpanThePieceEndsIn) {
  const SpanRow spans({30 * kM, 40 * kM, 25 * kM, 35 * kM});
  const std::vector<double> lengths = metres({25, 3, 4, 8});  // 25 m into span 1 to 10 m into span 2
  const CoveredStretch stretch = ReinforcementPath(spans.span(0), lengths).findCoveredStretch();
  ASSERT_EQ(stretch.spans.size(), 2u);
  EXPECT_EQ(stretch.spans[0].span, spans.span(0));
  EXPECT_EQ(stretch.spans[1].span, spans.span(1));
  EXPECT_NEAR(stretch.spans[1].cut, 5 * kM, 1e-9);
  EXPECT_NEAR(stretch.spans[1].remaining, 10 * kM, 1e-9);
}

// In the open model the order is the connectivity's, and the units' switch recomputes the pieces.
class ReinforcementStretchCacheModelTest : public ReinforcementStretchCacheTest {
 protected:
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    bridge_ = bridge_test::buildThreeSpanBridge(*model_);
    auto row = std::make_unique<ReinfFlexRow>();
    layOut(*row, bridge_.spans[0], {25 * kM, 20 * kM});
    row_ = row.get();
    model_->getModelInput()->insertReinforcementFlexure(std::move(row), -1);
    auto group = std::make_unique<ReinfShearStirrup>();
    layOut(*group, bridge_.spans[0], {25 * kM, 20 * kM});
    group_ = group.get();
    model_->getModelInput()->insertReinforcementShear(std::move(group), -1);
  }

  BridgeModel* model_ = nullptr;
  bridge_test::ThreeSpanBridge bridge_{};
  ReinfFlexRow* row_ = nullptr;
  ReinfShearStirrup* group_ = nullptr;
};

TEST_F(ReinforcementStretchCacheModelTest, AnswersFollowTheConnectivity) {
  ASSERT_NE(dynamic_cast<ModelSpanOrder*>(documentContext().find<SpanOrder>()), nullptr);
  EXPECT_NEAR(row_->getDistanceAlong(bridge_.spans[1], 10 * kM, '0'), 15 * kM, 1e-9);
  EXPECT_EQ(row_->getDistanceAlong(bridge_.spans[2], 10 * kM, '0'), -1.0);
  EXPECT_TRUE(group_->containsPoint(bridge_.spans[1], 10 * kM, '0'));
  // Taking span 2 out joins span 1 to span 3: the pieces run on into span 3.
  model_->getConnectivity()->disconnectSpan(bridge_.spans[1]);
  EXPECT_EQ(row_->getDistanceAlong(bridge_.spans[1], 10 * kM, '0'), -1.0);
  EXPECT_NEAR(row_->getDistanceAlong(bridge_.spans[2], 10 * kM, '0'), 15 * kM, 1e-9);
  EXPECT_FALSE(group_->containsPoint(bridge_.spans[1], 10 * kM, '0'));
  EXPECT_TRUE(group_->containsPoint(bridge_.spans[2], 10 * kM, '0'));
}

TEST_F(ReinforcementStretchCacheModelTest, UnitSwitchDropsTheKeptStretchesAndKeepsTheAnswers) {
  const double before = row_->getDistanceAlong(bridge_.spans[1], 10 * kM, '0');
  const std::uint64_t revision = modelRevision();
  environment().use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  EXPECT_NE(modelRevision(), revision);
  EXPECT_EQ(row_->getDistanceAlong(bridge_.spans[1], 10 * kM, '0'), before);
  EXPECT_TRUE(group_->containsPoint(bridge_.spans[1], 10 * kM, '0'));
}

}  // namespace reinforcement_stretch_cache_test

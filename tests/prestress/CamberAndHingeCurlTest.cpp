// Camber and hinge curl over scripted structural and prestress answers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "core/AppManager.h"
#include "core/ResultRouter.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/SpanHinge.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportHinge.h"
#include "model/TransportPrestress.h"
#include "prestress/MemberCamber.h"
#include "prestress/SpanHingeCurl.h"

namespace prestress_test {
namespace {

// Stands in for the structural model and the loss manager. Displacements: dead load
// (c + 1) d^2 / 100 at the dead-load distances, added dead load 10 (c + 1) at the same, prestress
// -(c + 1) per frame at the prestress positions. Forces at a point: 1000 x the load type (dead 1,
// added dead 2), 10000 x (frame index + 1) for prestress, plus 100 x side, plus the distance,
// plus the component index / 10.
class ScriptedResults {
 public:
  // Each handler works out its answer when it is asked, from the distance lists as they then
  // stand, so a test may change those lists after construction. Two of the handlers hold this
  // object's address, so it has to outlive the computations that ask.
  explicit ScriptedResults(BridgeModel& model) : model_(model) {
    ResultRouter& router = documentContext().results();
    router.answer<TransportDisplacement>(ProviderKind::structuralModel, [this](TransportDisplacement& r) {
      const int type = r.getLoadType();
      for (double d : deadDistances) {
        r.addDistance(d);
        SixValues v{};
        // At distance 40 dead load gives 16 in component 0 and 96 in component 5; added dead load
        // gives 10 and 60 there, as at the other distances.
        for (int c = 0; c < 6; ++c)
          v[static_cast<std::size_t>(c)] =
              type == RequestLoad::dead ? (c + 1) * d * d / 100.0 : 10.0 * (c + 1);
        r.addValues(v);
      }
    });
    router.answer<Transport6DOF>(ProviderKind::structuralModel, [](Transport6DOF& r) {
      for (BridgePoint* p : r.getPoints()) r.setValues(p, forcesAt(1000.0 * r.getLoadType(), *p));
    });
    router.answer<TransportPrestress>(ProviderKind::prestressLosses, [this](TransportPrestress& r) {
      const std::vector<BridgeFrame*> frames = model_.getFrames();
      const auto at = std::find(frames.begin(), frames.end(), r.getObject());
      // A frame's number is its place in the model's list, counted from 1. An object not in the
      // list would get one more than the number of frames.
      const double frame = static_cast<double>(at - frames.begin() + 1);
      // Kind 9 is answered at positions along the member, kind 4 at the points the request brings.
      // A request of another kind goes back as it came.
      if (r.getDataKind() == 9) {
        r.setPositionCount(static_cast<int>(prestressPositions.size()));
        for (std::size_t i = 0; i < prestressPositions.size(); ++i) {
          SixValues v{};
          for (int c = 0; c < 6; ++c) v[static_cast<std::size_t>(c)] = -(c + 1.0);
          r.setValuesAt(static_cast<int>(i), prestressPositions[i], v);
        }
      } else if (r.getDataKind() == 4) {
        for (BridgePoint* p : r.getPoints()) r.setValues(p, forcesAt(10000.0 * frame, *p));
      }
    });
  }
  // The handlers are registered with the document's router, so without this they would go on
  // reading an object that is gone. A test that builds the script in a loop registers afresh on
  // each pass.
  ~ScriptedResults() {
    documentContext().results().withdraw(ProviderKind::structuralModel);
    documentContext().results().withdraw(ProviderKind::prestressLosses);
  }
  // The handlers point to the first object, but a copy's destructor would withdraw them all the
  // same.
  ScriptedResults(const ScriptedResults&) = delete;
  ScriptedResults& operator=(const ScriptedResults&) = delete;

  // Load, side, distance and component show in separate digits, so a mix-up of any of them can be
  // read off the number. Dead load (base 1000) on side 1 at distance 30 is 1130.0 in component 0
  // and 1130.5 in component 5. A distance of 100 or more would run into the side's digit.
  static SixValues forcesAt(double base, const BridgePoint& p) {
    SixValues v{};
    for (int c = 0; c < 6; ++c)
      v[static_cast<std::size_t>(c)] = base + 100.0 * p.getSide() + p.getDistance() + c / 10.0;
    return v;
  }

  std::vector<double> deadDistances{0.0, 40.0, 100.0};
  // Equal to the dead-load distances unless a test changes it, so that the loads add index by
  // index.
  std::vector<double> prestressPositions{0.0, 40.0, 100.0};

 private:
  BridgeModel& model_;
};

class CamberTest : public PrestressTest {
 protected:
  // The indexes count from 0, one less than the load types the requests carry. The list of active
  // types is rebuilt after both switches are set, so that it reflects the two of them.
  void activate(bool dead, bool addedDead) {
    LoadManager* loads = environment().manager().getLoadManager();
    loads->setLoadTypeActive(0, dead);
    loads->setLoadTypeActive(1, addedDead);
    loads->buildActiveLoadTypes();
  }
};

struct CamberCase {
  const char* name;
  bool dead, addedDead, cables;
  double multiplier;
};

// The total is checked at the distances the loads answered at, the table at the quarter points,
// where the loads have to be interpolated. The factor drops from 4 to 3 once a cable is present.
TEST_F(CamberTest, TheTotalIsTheLongTermMultipleOfThePermanentLoadsAndTheTableTheirValues) {
  const CamberCase cases[] = {
      {"no cables", true, true, false, 4.0},
      {"cables", true, true, true, 3.0},
      {"added dead load off", true, false, true, 3.0},
  };
  for (const CamberCase& c : cases) {
    SCOPED_TRACE(c.name);
    start(SpecKind::LrfdUS);
    addSpans({100.0});
    addSupports();
    // The script would answer a prestress request with or without a cable, so the first case also
    // checks that prestress stays out of a span that has none.
    if (c.cables) addCable(CableInput{});
    layOut();
    activate(c.dead, c.addedDead);
    ScriptedResults results(*model_);
    MemberCamber camber(spans_[0]);
    camber.compute();
    ASSERT_EQ(camber.getDistances(), results.deadDistances);
    ASSERT_EQ(camber.getPositions(), (std::vector<double>{0.0, 25.0, 50.0, 75.0, 100.0}));
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("component " + std::to_string(k));
      const double scale = k + 1.0;
      const std::vector<double> total = camber.getTotal(k);
      for (std::size_t i = 0; i < total.size(); ++i) {
        const double d = results.deadDistances[i];
        // At distance 40 in component 0, with both loads and a cable, this is 16 + 10 - 1 = 25,
        // and three times that is 75. Without the cable it is 26, and four times that is 104.
        const double sum =
            scale * d * d / 100.0 + (c.addedDead ? 10.0 * scale : 0.0) - (c.cables ? scale : 0.0);
        EXPECT_DOUBLE_EQ(total[i], c.multiplier * sum);
      }
      // The dead load d^2 / 100 read linearly between 0, 40 and 100: 10, 30, 65 at the inner
      // positions, the end values at the ends.
      const double dead[5] = {0.0, 10.0, 30.0, 65.0, 100.0};
      // A row holds four groups of five positions: total, dead load, added dead load, prestress.
      // With 16 at distance 40, the inner dead-load values are 16 x 25 / 40 = 10, 16 + 84 x 10 /
      // 60 = 30 and 16 + 84 x 35 / 60 = 65.
      const std::vector<double> row = camber.getTableRow(k);
      ASSERT_EQ(row.size(), 20u);
      for (int p = 0; p < 5; ++p) {
        const double added = c.addedDead ? 10.0 * scale : 0.0;
        const double prestress = c.cables ? -scale : 0.0;
        EXPECT_DOUBLE_EQ(row[static_cast<std::size_t>(p) + 5], scale * dead[p]) << p;
        EXPECT_DOUBLE_EQ(row[static_cast<std::size_t>(p) + 10], added) << p;
        EXPECT_DOUBLE_EQ(row[static_cast<std::size_t>(p) + 15], prestress) << p;
        // At position 25 in component 0, with both loads and a cable: 3 x (10 + 10 - 1) = 57.
        EXPECT_DOUBLE_EQ(row[static_cast<std::size_t>(p)],
                         c.multiplier * (scale * dead[p] + added + prestress))
            << p;
      }
    }
    // Components run from 0 to 5; an index outside that range gives an empty row.
    EXPECT_TRUE(camber.getTableRow(6).empty());
    EXPECT_TRUE(camber.getTableRow(-1).empty());
  }
}

// Dead load answers at three points, prestress first at two and then at five. The total keeps dead
// load's three points: prestress beyond them is dropped, and a point prestress does not reach has
// dead load alone.
TEST_F(CamberTest, LoadsAnsweringAtOtherPointCountsAddOverTheSharedPointsOnly) {
  addSpans({100.0});
  addSupports();
  addCable(CableInput{});
  layOut();
  activate(true, false);
  for (const std::vector<double>& positions :
       {std::vector<double>{0.0, 40.0}, std::vector<double>{0.0, 40.0, 100.0, 120.0, 150.0}}) {
    SCOPED_TRACE(positions.size());
    ScriptedResults results(*model_);
    results.prestressPositions = positions;
    MemberCamber camber(spans_[0]);
    camber.compute();
    const std::vector<double> total = camber.getTotal(0);
    ASSERT_EQ(total.size(), 3u);
    EXPECT_DOUBLE_EQ(total[0], 3.0 * (0.0 - 1.0));
    EXPECT_DOUBLE_EQ(total[1], 3.0 * (16.0 - 1.0));
    // With two prestress positions the last point is 3 x 100 = 300, with five it is 3 x (100 - 1)
    // = 297.
    EXPECT_DOUBLE_EQ(total[2], 3.0 * (100.0 - (positions.size() > 2 ? 1.0 : 0.0)));
  }
}

TEST_F(CamberTest, WithoutAnyLoadGivingPointsTheCamberHasNoPositionsOrTable) {
  addSpans({100.0});
  addSupports();
  layOut();
  activate(true, true);
  ScriptedResults results(*model_);
  // This one list serves dead and added dead load, and there is no cable to bring prestress, so
  // nothing is left to interpolate between.
  results.deadDistances.clear();
  MemberCamber camber(spans_[0]);
  camber.compute();
  EXPECT_TRUE(camber.getPositions().empty());
  EXPECT_TRUE(camber.getTableRow(0).empty());
}

TEST_F(CamberTest, EverySpanAndEveryColumnOfABentGetsACamberAndTheSupportsNone) {
  addSpans({100.0, 100.0});
  BridgeModelInput& input = *model_->getModelInput();
  auto type = std::make_unique<ColumnType>();
  type->setName("Pier");
  type->setSections({shape_, shape_}, {0.0, 1.0});
  type->setMaterials({concrete_, concrete_}, {0.0, 1.0});
  type->setEvenResults(4);
  // The plain pointer is taken before the move gives the object to the model's input, because the
  // columns need it afterwards. The bent, columns and supports below follow the same pattern.
  ColumnType* columnType = type.get();
  input.insertColumnType(std::move(type), -1);
  auto bent = std::make_unique<Bent>();
  bent->setName("Bent 2");
  Bent* made = bent.get();
  input.insertBent(std::move(bent), -1);
  model_->getConnectivity()->connectSubstructure(made, spans_[0], spans_[1]);
  std::vector<Column*> columns;
  for (double offset : {-2.0, 2.0}) {
    auto column = std::make_unique<Column>();
    column->setName(offset < 0.0 ? "Left" : "Right");
    column->setBent(made);
    column->setBentDistance(offset);
    column->setColumnType(columnType);
    columns.push_back(column.get());
    input.insertColumn(std::move(column), -1);
    made->addColumn(columns.back());
  }
  for (int end = 0; end < 2; ++end) {
    auto support = std::make_unique<BridgeSupport>();
    support->setName(end == 0 ? "Abutment 1" : "Abutment 3");
    BridgeSupport* s = support.get();
    input.insertBridgeSupport(std::move(support), -1);
    // The arguments are the support, the span before it and the span after it; an abutment has
    // null on the side where the bridge ends.
    model_->getConnectivity()->connectSubstructure(s, end == 0 ? nullptr : spans_[1],
                                                   end == 0 ? spans_[0] : nullptr);
  }
  model_->updateBentColumns();
  layOut();
  activate(true, false);
  // The script ignores the member's length, so a column gets the same distances as a span and the
  // same five positions.
  ScriptedResults results(*model_);
  LoadManager* loads = environment().manager().getLoadManager();
  loads->computeCamberAndHingeCurl();
  std::vector<BridgeObject*> members;
  for (Camber* camber : loads->getCambers()) {
    members.push_back(camber->getMember());
    EXPECT_EQ(camber->getPositions().size(), 5u);
  }
  // The comparison fixes the order too: spans first, then the columns as they were added, the one
  // at -2 ahead of the one at 2.
  EXPECT_EQ(members, (std::vector<BridgeObject*>{spans_[0], spans_[1], columns[0], columns[1]}));
}

// ---------------------------------------------------------------------------------------------

class HingeCurlTest : public CamberTest {
 protected:
  // The number of hinges is set first; the hinges then go in under indexes counted from 1.
  void hinges(Span* span, const std::vector<double>& distances) {
    span->setNumHinges(static_cast<int>(distances.size()));
    for (std::size_t i = 0; i < distances.size(); ++i) {
      SpanHinge hinge;
      hinge.setDistanceInSpan(distances[i]);
      span->setHinge(static_cast<int>(i) + 1, hinge);
    }
  }

  // The six values the script gives at such a point. The point made here lasts until forcesAt has
  // returned its values by value.
  static std::vector<double> row(double base, int side, double distance) {
    const SixValues v = ScriptedResults::forcesAt(base, [&] {
      BridgePoint p;
      p.setSide(side);
      p.setDistance(distance);
      return p;
    }());
    return {v.begin(), v.end()};
  }

  // Adds component by component over the length of a, so b must be at least as long.
  static std::vector<double> sum(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> out(a);
    for (std::size_t k = 0; k < out.size(); ++k) out[k] += b[k];
    return out;
  }

  static std::vector<std::vector<double>> rowsOf(const HingeCurl& curl) {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < curl.getRowCount(); ++i) rows.push_back(curl.getRow(i));
    return rows;
  }
};

TEST_F(HingeCurlTest, OneHingeWithDeadAndAddedDeadLoadGivesTheirRowsBehindTheHinge) {
  addSpans({100.0, 100.0});
  // A name holding the side's text changes nothing: the point's own side chooses.
  spans_[0]->setName("Deck L 1");
  // The hinge goes in before the layout, so that the layout can put points on its two sides.
  hinges(spans_[0], {30.0});
  addSupports();
  layOut();
  activate(true, true);
  ScriptedResults results(*model_);
  SpanHingeCurl curl(spans_[0]);
  curl.compute();
  EXPECT_EQ(rowsOf(curl), (std::vector<std::vector<double>>{row(1000.0, 1, 30.0), row(2000.0, 1, 30.0)}));
  EXPECT_TRUE(curl.getRow(2).empty());
}

// Rows run by load first and by hinge within each load. In component 0 the prestress at distance
// 30 is 10230 from frame 1 on side 2 plus 20130 from frame 2 on side 1, together 30360; at 70 it
// is 20270 + 30170 = 50440.
TEST_F(HingeCurlTest, TwoHingesWithAllKindsGiveSixRowsAndThePrestressOfTheFramesMeetingThere) {
  // Frames: 1 over span 1 to the first hinge of span 2, 2 between the hinges, 3 after the second.
  addSpans({100.0, 100.0});
  hinges(spans_[1], {30.0, 70.0});
  addSupports();
  addCable(CableInput{});
  layOut();
  ASSERT_EQ(model_->getFrames().size(), 3u);
  activate(true, true);
  ScriptedResults results(*model_);
  SpanHingeCurl curl(spans_[1]);
  curl.compute();
  // A frame that ends at a hinge is read ahead of it, one that begins there behind it.
  const std::vector<std::vector<double>> expected = {
      row(1000.0, 1, 30.0),
      row(1000.0, 1, 70.0),
      row(2000.0, 1, 30.0),
      row(2000.0, 1, 70.0),
      sum(row(10000.0, 2, 30.0), row(20000.0, 1, 30.0)),
      sum(row(20000.0, 2, 70.0), row(30000.0, 1, 70.0)),
  };
  EXPECT_EQ(rowsOf(curl), expected);
  std::vector<std::string> loads;
  // The loop goes one past the last row on purpose: that index must give an empty name.
  for (int i = 0; i <= curl.getRowCount(); ++i) loads.push_back(curl.getRowLoad(i));
  EXPECT_EQ(loads, (std::vector<std::string>{"dead load", "dead load", "added dead load", "added dead load",
                                             "prestress", "prestress", ""}));

  // The first span has no hinge: no rows, whatever the frames.
  SpanHingeCurl none(spans_[0]);
  none.compute();
  EXPECT_EQ(none.getRowCount(), 0);
}

TEST_F(HingeCurlTest, AKindThatFindsNoHingePointAddsNoRowAndTheManagerReportsOnlyTheRowsMade) {
  // The points were laid out before the hinge was put in: the frames end at the hinge, but no
  // point lies there. Counting a row per hinge and kind would promise three rows.
  addSpans({100.0, 100.0});
  addSupports();
  addCable(CableInput{});
  // The layout is done step by step here, so that the hinge can be put in between the points and
  // the frames.
  model_->computeBridgePoints();
  hinges(spans_[0], {30.0});
  model_->buildFrames();
  model_->assignCablesToFrames();
  activate(true, true);
  ScriptedResults results(*model_);
  SpanHingeCurl curl(spans_[0]);
  curl.compute();
  EXPECT_EQ(curl.getRowCount(), 0);
  EXPECT_TRUE(curl.getRow(0).empty());

  // With its points, the same span has all three rows, and the manager hands over exactly those.
  model_->computeBridgePoints();
  LoadManager* loads = environment().manager().getLoadManager();
  loads->computeCamberAndHingeCurl();
  TransportHinge request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(spans_[0]);
  documentContext().results().ask(request);
  // Component 0 of the three rows: 1130, 2130 and 10230 + 20130 = 30360.
  EXPECT_EQ(request.getComponent(0),
            (std::vector<double>{row(1000.0, 1, 30.0)[0], row(2000.0, 1, 30.0)[0],
                                 sum(row(10000.0, 2, 30.0), row(20000.0, 1, 30.0))[0]}));
}

}  // namespace
}  // namespace prestress_test

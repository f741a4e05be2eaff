/*
 * Checks the effective length factors and the points of no movement against values worked out by
 * hand. The fixture rebuilds one small symmetric bridge in the environment's model, and a test
 * then changes connections, hinges or end supports before it computes again. Since all members
 * share one material and the bents are alike, the elastic modulus cancels and the expected
 * positions become plain averages of support positions. Results are read back through the model or
 * straight from the calculators, so a change to the fixture's lengths or sections shifts the
 * expected numbers in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/KeffCalculator.h"
#include "model/PONMcalculator.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Spans 20, 40, 20 on bents at 20 and 60 between two roller abutments; every member laid out with
// two sections and two materials of one kind, columns 10 high on fixed bases.
class CalculatorsTest : public ModelTest {
 protected:
  static constexpr double kGirderWidth = 8.0;
  static constexpr double kGirderDepth = 2.0;
  static constexpr double kPierDiameter = 1.5;
  static constexpr double kHeight = 10.0;

  // Starts from a reset model and fetches every pointer again, so a test may call it repeatedly to
  // get back to the unchanged bridge. Pointers kept from before such a call must not be used.
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    BridgeModelInput& input = *model_->getModelInput();
    auto girder = std::make_unique<RectangleShape>();
    girder->setWidth(kGirderWidth);
    girder->setDepth(kGirderDepth);
    girder->compute();
    auto pier = std::make_unique<CircleShape>();
    pier->setDiameter(kPierDiameter);
    pier->compute();
    BaseShape* girderShape = girder.get();
    BaseShape* pierShape = pier.get();
    input.insertSectionShape(std::move(girder), -1);
    input.insertSectionShape(std::move(pier), -1);
    auto concrete = std::make_unique<ConcreteMaterial>();
    material_ = concrete.get();
    input.insertMaterial(std::move(concrete), -1);
    auto type = std::make_unique<ColumnType>();
    type->setSections({pierShape, pierShape}, {0.0, 1.0});
    type->setMaterials({material_, material_}, {0.0, 1.0});
    type_ = type.get();
    input.insertColumnType(std::move(type), -1);

    const double lengths[3] = {20.0, 40.0, 20.0};
    for (int i = 0; i < 3; ++i) {
      spans_[i] = bridge_test::addSpan(*model_, "Span " + std::to_string(i + 1), lengths[i]);
      spans_[i]->setSectionShapes({girderShape, girderShape}, {0.0, lengths[i]});
      spans_[i]->setMaterials({material_, material_}, {0.0, lengths[i]});
      // Each span is hung on the one before it, so the loop must run from the bridge's begin; the
      // first has no span behind.
      links().connectSpan(spans_[i], i > 0 ? spans_[i - 1] : nullptr, nullptr);
    }
    for (int i = 0; i < 2; ++i) {
      bents_[i] = bent("Bent " + std::to_string(i + 2));
      links().connectSubstructure(bents_[i], spans_[i], spans_[i + 1]);
    }
    for (int i = 0; i < 2; ++i) {
      ends_[i] = bridge_test::addSupport(*model_, "Abutment " + std::to_string(3 * i + 1));
      // Rollers give the abutments no part in holding the bridge lengthwise, which leaves the two
      // bents alone to fix the point of no movement.
      setConnection(*ends_[i], ConnectionHorz::ROLLER);
    }
    links().connectSubstructure(ends_[0], nullptr, spans_[0]);
    links().connectSubstructure(ends_[1], spans_[2], nullptr);
  }

  BridgeConnectivity& links() { return *model_->getConnectivity(); }

  // A bent on a FIX connection with one fixed-base column of the standard height.
  Bent* bent(const std::string& name) {
    Bent* made = bridge_test::addBent(*model_, name);
    setConnection(*made, ConnectionHorz::FIX);
    Column* column = bridge_test::addColumn(*model_, made, name + " column", 0.0, type_);
    // With the bent's elevation switched off, the column's own elevations count, and its height is
    // 10 - 0 = 10 whatever the bent says.
    column->setUseBentElev(false);
    column->setBotElevation(0.0);
    column->setTopElevation(kHeight);
    ConnectionVert base;
    base.setConnectionType(ConnectionVert::FIX);
    column->setConnectionBottom(base);
    return made;
  }
  static void setConnection(Substructure& sub, int type) {
    ConnectionHorz connection;
    connection.setConnectionType(type);
    sub.setConnectionBack(connection);
  }
  // Replaces a substructure at a bridge end by another.
  void replaceEnd(int end, Substructure* sub) {
    // The old support is released first, so its place is free for the new one. ends_ is not
    // updated and goes on pointing to the released support.
    links().disconnectSubstructure(ends_[end]);
    if (end == 0)
      links().connectSubstructure(sub, nullptr, spans_[0]);
    else
      links().connectSubstructure(sub, spans_[2], nullptr);
  }

  struct Point {
    Span* span;
    double distance;
  };
  // Recomputes on every call, so edits made since the last call count. The model returns two
  // parallel lists, which are paired here by index.
  std::vector<Point> pointsOfNoMovement() {
    model_->computePointOfNoMovement();
    std::vector<Span*> spans;
    std::vector<double> distances;
    model_->getPointOfNoMovement(spans, distances);
    std::vector<Point> points;
    for (std::size_t i = 0; i < spans.size(); ++i) points.push_back({spans[i], distances[i]});
    return points;
  }

  // These pointers are borrowed: the environment's manager supplies the model, and the model input
  // owns the objects.
  BridgeModel* model_ = nullptr;
  BaseMaterial* material_ = nullptr;
  ColumnType* type_ = nullptr;
  Span* spans_[3] = {};
  Bent* bents_[2] = {};
  BridgeSupport* ends_[2] = {};
};

// Each row is held to two limits: the chart fit must give its stated value to 0.0005, and stay
// within 2.5 percent of the exact root. For Gt 10 and Gb 1 the unbraced fit of 1.924 is 0.021 off
// the root 1.903, where about 0.048 is allowed.
TEST(KeffFormulaTest, ChartFitsAgainstTheirStatedValuesAndTheExactRoots) {
  struct Row {
    double gt, gb, braced, unbraced, exactBraced, exactUnbraced;
  };
  const Row rows[] = {
      {10.0, 1.0, 0.868, 1.924, 0.860, 1.903},
      {10.0, 10.0, 0.970, 3.006, 0.963, 3.010},
      {1.0, 1.0, 0.766, 1.343, 0.774, 1.317},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "Gt " << row.gt << ", Gb " << row.gb);
    const double kb = KeffCalculator::bracedFactor(row.gt, row.gb);
    const double ku = KeffCalculator::unbracedFactor(row.gt, row.gb);
    EXPECT_NEAR(kb, row.braced, 0.0005);
    EXPECT_NEAR(ku, row.unbraced, 0.0005);
    EXPECT_NEAR(kb, row.exactBraced, 0.025 * row.exactBraced);
    EXPECT_NEAR(ku, row.exactUnbraced, 0.025 * row.exactUnbraced);
  }
  EXPECT_EQ(KeffCalculator::bottomFactor(ConnectionVert::FIX), 1.0);
  EXPECT_EQ(KeffCalculator::bottomFactor(ConnectionVert::SPRING), 5.0);
  for (int type :
       {ConnectionVert::PIN, ConnectionVert::PIN_WALL, ConnectionVert::FREE, ConnectionVert::ROLLER})
    EXPECT_EQ(KeffCalculator::bottomFactor(type), 10.0) << type;
}

TEST_F(CalculatorsTest, TopFactorIsColumnOverGirderStiffness) {
  const double girderI = kGirderWidth * std::pow(kGirderDepth, 3) / 12.0;
  const double pierI = kPi * std::pow(kPierDiameter, 4) / 64.0;
  Column* column = bents_[0]->getColumns().front();
  // Recomputes through the model and compares with the formula. The bottom factor is 1.0 because
  // the column's base is fixed.
  auto expect = [&](double girderSum, const char* what) {
    SCOPED_TRACE(what);
    model_->computeEffectiveLengthFactors();
    // One material throughout: E cancels.
    const double gt = girderSum > 0.0 ? (pierI / kHeight) / girderSum : 10.0;
    EXPECT_NEAR(column->getKeff("braced"), KeffCalculator::bracedFactor(gt, 1.0), 1e-9);
    EXPECT_NEAR(column->getKeff("unbraced"), KeffCalculator::unbracedFactor(gt, 1.0), 1e-9);
  };
  expect(girderI / 20.0 + girderI / 40.0, "both spans rigidly connected");
  // The hinge cuts the stiffness length of the span ahead from 40 to 10, which raises the girder
  // sum from 0.4 to 0.8. Hinges are numbered from 1.
  spans_[1]->setNumHinges(1);
  SpanHinge hinge;
  hinge.setDistanceInSpan(10.0);
  spans_[1]->setHinge(1, hinge);
  expect(girderI / 20.0 + girderI / 10.0, "the span ahead reaches to its hinge");
  spans_[1]->setNumHinges(0);
  // Once the bent is jointed, the pin ahead drops the 40 span, while the FIX set behind by the
  // fixture still counts the 20 span.
  bents_[0]->setJointed(true);
  ConnectionHorz pin;
  pin.setConnectionType(ConnectionHorz::PIN);
  bents_[0]->setConnectionAhed(pin);
  expect(girderI / 20.0, "a jointed bent uses each side's connection");
  setConnection(*bents_[0], ConnectionHorz::PIN);
  expect(0.0, "pinned on both sides");
  // Gt 10 with Gb 1 is the first row of the formula test, so its stated values must come out here
  // too.
  EXPECT_NEAR(column->getKeff("braced"), 0.868, 0.0005);
  EXPECT_NEAR(column->getKeff("unbraced"), 1.924, 0.0005);
}

// A lookup that does not match gives 0 and no exception: the text is case sensitive, and a
// calculator knows just the columns of the bent it was set to.
TEST_F(CalculatorsTest, FactorsByTextAndColumn) {
  KeffCalculator calculator;
  calculator.setBent(bents_[0]);
  calculator.compute();
  const Column* own = bents_[0]->getColumns().front();
  const Column* other = bents_[1]->getColumns().front();
  EXPECT_GT(calculator.getKeff("braced", own), 0.0);
  EXPECT_EQ(calculator.getKeff("Unbraced", own), 0.0);
  EXPECT_EQ(calculator.getKeff("braced", other), 0.0);
}

// Span 1 ends at the first bent, so that bent's top factor needs the span's stiffness. The error
// must name the span, so that the user can find the list with one entry.
TEST_F(CalculatorsTest, SingleMaterialListIsRefused) {
  spans_[0]->setMaterials({material_}, {0.0});
  KeffCalculator calculator;
  calculator.setBent(bents_[0]);
  try {
    calculator.compute();
    // Reached when compute() does not throw; without it the test would pass silently. An exception
    // of another type escapes the catch and fails the test as well.
    ADD_FAILURE() << "computed";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("Span 1"), std::string::npos) << e.getText();
  }
}

TEST_F(CalculatorsTest, PointOfNoMovement) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int span;
    double distance;
  };
  // Equal bents weigh the same, so the point is the mean of their positions: (20 + 60) / 2 = 40,
  // which is 20 into span 2. A third at 0 gives 80 / 3, one at 80 gives 160 / 3, less the 20 of
  // span 1. A free or sliding bent drops out, and a fixed abutment holds the point at itself. A
  // point right over a bent is reported at the begin of the span ahead.
  const std::vector<Case> cases = {
      {"two equal bents", [] {}, 2, 20.0},
      {"an equal bent at the begin", [&] { replaceEnd(0, bent("Bent 1")); }, 2, 80.0 / 3.0 - 20.0},
      {"an equal bent at the end", [&] { replaceEnd(1, bent("Bent 4")); }, 2, 160.0 / 3.0 - 20.0},
      {"the second bent free", [&] { setConnection(*bents_[1], ConnectionHorz::FREE); }, 2, 0.0},
      {"the second bent sliding", [&] { setConnection(*bents_[1], ConnectionHorz::SLIDER); }, 2, 0.0},
      {"a fixed first abutment", [&] { setConnection(*ends_[0], ConnectionHorz::FIX); }, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh bridge. The changes read the fixture's members only when
    // called, so they act on the objects this call has just made.
    SetUp();
    c.change();
    const auto points = pointsOfNoMovement();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].span, spans_[c.span - 1]);
    EXPECT_NEAR(points[0].distance, c.distance, 1e-9);
  }
}

TEST_F(CalculatorsTest, ExpansionHingeSplitsTheBridge) {
  SpanHinge hinge;
  hinge.setDistanceInSpan(20.0);
  ConnectionHorz roller;
  roller.setConnectionType(ConnectionHorz::ROLLER);
  hinge.setConnection(roller);
  spans_[1]->setNumHinges(1);
  spans_[1]->setHinge(1, hinge);
  // Each part holds one bent: the first at its part's end of span 1, the second 20 past the hinge
  // at the part's far span end; a spring abutment at the bridge end shares the second part.
  auto points = pointsOfNoMovement();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].span, spans_[1]);
  EXPECT_NEAR(points[0].distance, 0.0, 1e-9);
  EXPECT_EQ(points[1].span, spans_[2]);
  EXPECT_NEAR(points[1].distance, 0.0, 1e-9);

  // Giving the spring exactly the bent's stiffness makes both weigh the same, so the expected
  // point lies midway between them.
  const double k = PONMcalculator::getBentStiffness(*bents_[1]);
  auto stiffness = std::make_unique<Stiffness>();
  stiffness->setTerm("KF1F1", k);
  Stiffness* spring = stiffness.get();
  model_->getModelInput()->insertStiffness(std::move(stiffness), -1);
  ConnectionHorz springy;
  springy.setConnectionType(ConnectionHorz::SPRING);
  springy.setTangentStiffness(spring);
  ends_[1]->setConnectionBack(springy);
  points = pointsOfNoMovement();
  ASSERT_EQ(points.size(), 2u);
  // Bent at 20 and the spring at 40 from the hinge, equal stiffness: 30 from the hinge, 10 into
  // span 3.
  EXPECT_EQ(points[1].span, spans_[2]);
  EXPECT_NEAR(points[1].distance, 10.0, 1e-9);

  // A PIN hinge does not split the bridge.
  hinge.setConnection(ConnectionHorz());
  // The changed hinge has to be set again for the span to take the new connection.
  spans_[1]->setHinge(1, hinge);
  EXPECT_EQ(pointsOfNoMovement().size(), 1u);
}

// Walks through the end conditions of a single column: both ends fixed give 12 EI / h^3, one fixed
// and one pinned 3 EI / h^3, both pinned nothing. The horizontal connection decides the top, the
// column's bottom connection the base.
TEST_F(CalculatorsTest, ColumnLateralStiffnessByConnections) {
  Column& column = *bents_[0]->getColumns().front();
  const double ei = PONMcalculator::getColumnStiffness(column);
  // One material: EI over the height is E times the circle's inertia.
  EXPECT_NEAR(ei, material_->getElasticModulus() * kPi * std::pow(kPierDiameter, 4) / 64.0, 1e-6 * ei);
  const double h3 = std::pow(kHeight, 3);
  EXPECT_NEAR(PONMcalculator::getColumnLateralStiffness(column, ConnectionHorz::FIX), 12.0 * ei / h3,
              1e-9 * ei);
  EXPECT_NEAR(PONMcalculator::getColumnLateralStiffness(column, ConnectionHorz::PIN), 3.0 * ei / h3,
              1e-9 * ei);
  ConnectionVert pin;
  pin.setConnectionType(ConnectionVert::PIN);
  column.setConnectionBottom(pin);
  // The base stays pinned from here on, so the pair of calls mirrors the one above, and the spring
  // case below starts from 3 EI / h^3 as well.
  EXPECT_EQ(PONMcalculator::getColumnLateralStiffness(column, ConnectionHorz::PIN), 0.0);
  EXPECT_NEAR(PONMcalculator::getColumnLateralStiffness(column, ConnectionHorz::FIX), 3.0 * ei / h3,
              1e-9 * ei);
  // A spring bent: its spring in series with the FIX-connected columns.
  auto stiffness = std::make_unique<Stiffness>();
  const double columns = 3.0 * ei / h3;
  // Equal stiffnesses in series halve: 1 / (1 / k + 1 / k) = k / 2, hence the expected columns /
  // 2.
  stiffness->setTerm("KF1F1", columns);
  ConnectionHorz springy;
  springy.setConnectionType(ConnectionHorz::SPRING);
  springy.setTangentStiffness(stiffness.get());
  bents_[0]->setConnectionBack(springy);
  EXPECT_NEAR(PONMcalculator::getBentStiffness(*bents_[0]), columns / 2.0, 1e-9 * columns);
  // The connection was given a bare pointer to this stiffness. Moving it into the model keeps it
  // from being destroyed at the end of the test while the bent may still refer to it.
  model_->getModelInput()->insertStiffness(std::move(stiffness), -1);
}

}  // namespace

/*
 * Builds a three-span bridge in a fresh document and checks what readBridgeFrame makes of it:
 * spans, substructures, connection springs, column frames and the creep coefficient, each compared
 * with the bridge's own objects. Other tests carry the same bridge further, through
 * StructuralSources into a SplineModel, whose buildModel has to run before applyLoads or solve.
 * There the finite element model is inspected for its creep and temperature cases, its hinge
 * springs, the sign of a deflection and the message given for a bad span length.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "StructuralTestSupport.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Spring.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeModelInput.h"
#include "model/GeneralDataMisc.h"
#include "sections/ConcreteMaterial.h"
#include "structural/BridgeFrameReader.h"
#include "structural/SplineColumn.h"
#include "structural/SplineModel.h"
#include "structural/SplineSpan.h"
#include "support/ModelEnvironment.h"

namespace {

// GoogleTest constructs this fixture anew for each test, so a changed length, hinge or material in
// one test does not reach the next. The model pointer is borrowed from the manager inside
// environment and is valid only while that lives.
class BridgeFrameReaderTest : public ::testing::Test {
 protected:
  BridgeFrameReaderTest() : environment(ModelEnvironment::kUS, SpecKind::LrfdUS) {
    // The reset has to come first: a document has no bridge model before it, and getBridgeModel
    // would have nothing to give the builder.
    environment.manager().reset();
    model = environment.manager().getBridgeModel();
    bridge = bridge_test::buildThreeSpanBridge(*model);
    model->recomputeMaterials();
  }

  StructuralSources sources() {
    AppManager& manager = environment.manager();
    return {model, manager.getLoadManager(), manager.getAppSettings()};
  }

  ModelEnvironment environment;
  BridgeModel* model = nullptr;
  bridge_test::ThreeSpanBridge bridge{};
};

TEST_F(BridgeFrameReaderTest, ReadsSpansAndSubstructuresInConnectivityOrder) {
  FrameInput frame;
  try {
    frame = readBridgeFrame(*model);
  } catch (const MsgErrException& e) {
    // Catching here puts the reader's own message in the test report, and FAIL leaves the test
    // before the empty frame is indexed.
    FAIL() << e.getText();
  }
  ASSERT_EQ(frame.spans.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame.spans[static_cast<std::size_t>(i)].member, bridge.spans[i]);
  ASSERT_EQ(frame.substructures.size(), 4u);
  EXPECT_EQ(frame.substructures[0].member, bridge.abutments[0]);
  // Substructure i stands between span i - 1 and span i. The first one therefore has -1, meaning
  // no span behind it, and span 0 ahead, while the last, index 3, has span 2 behind it.
  EXPECT_EQ(frame.substructures[0].spanBack, -1);
  EXPECT_EQ(frame.substructures[0].spanAhead, 0);
  EXPECT_EQ(frame.substructures[1].type, SubstructureInput::BENT);
  EXPECT_EQ(frame.substructures[1].columns.size(), 2u);
  EXPECT_EQ(frame.substructures[3].spanBack, 2);
  EXPECT_EQ(frame.materials.size(), 1u);
  // Each span carries the result stations the span itself places.
  for (int i = 0; i < 3; ++i) {
    std::vector<double> stations;
    std::vector<int> sides;
    bridge.spans[i]->computeResultStations(stations, sides);
    const auto& points = frame.spans[static_cast<std::size_t>(i)].resultPoints;
    ASSERT_FALSE(stations.empty());
    ASSERT_EQ(points.size(), stations.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      // Distances are compared exactly, not within a tolerance, because the reader is expected to
      // hand on the span's stations without recalculating them.
      EXPECT_EQ(points[k].distance, stations[k]);
      EXPECT_EQ(points[k].side, sides[k]);
    }
  }
  // The bent's spring connection carries the pad's stiffness in its tangent spring.
  EXPECT_EQ(frame.substructures[2].connectionBack[0].stiffness[0], 600000.0);
  EXPECT_EQ(frame.substructures[2].connectionBack[0].stiffness[7], 50000000.0);
  // The column frames are oriented by the column's own horizontal axis.
  const Point3D web = frame.substructures[1].columns[0].webVector;
  EXPECT_EQ(web.getY(), 0.0);
  EXPECT_NEAR(web.getLength(), 1.0, 1e-12);
}

TEST_F(BridgeFrameReaderTest, StraightnessChoosesTheSkewAxisOfTheSecondSpring) {
  // The same bridge is read twice with only the flag changed, so the reader has to consult it on
  // every call. With 0 both springs lie along 'T'; with 1 the second turns to 'Z' while the first
  // stays.
  for (int straight : {0, 1}) {
    SCOPED_TRACE(straight);
    model->getModelInput()->getGeneralDataMisc()->setSpecStraight(straight);
    const FrameInput frame = readBridgeFrame(*model);
    const auto& springs = frame.substructures[1].connectionBack;
    const Substructure* bent = bridge.bents[0];
    const Point3D expected = bent->getAxis(straight ? 'Z' : 'T');
    EXPECT_EQ(springs[1].axis1, expected);
    EXPECT_EQ(springs[0].axis1, bent->getAxis('T'));
    EXPECT_EQ(springs[0].axis2, Point3D(0, 1, 0));
  }
}

// The creep case strains every member by the coefficient its readers divide the strain by
// (loadanalysis/CreepFactor.h): the first concrete's above 1e-6 in the model's order, whatever
// concrete a member is of; 1.0 without one. The temperature case keeps each member's own.
TEST_F(BridgeFrameReaderTest, CreepStrainsEveryMemberByTheFirstConcretesCoefficient) {
  BridgeModelInput& input = *model->getModelInput();
  const double own = input.getMaterial(0)->getTemperatureCoeff();
  // The bridge's own material must exceed the 1e-6 limit, otherwise the fallback to it expected
  // below would yield 1.0 instead.
  ASSERT_GT(own, 1e-6);
  EXPECT_EQ(readBridgeFrame(*model).creepCoeff, own);

  auto first = std::make_unique<ConcreteMaterial>();
  first->setName("Column concrete");
  first->setTemperatureCoeff(5.5e-6);
  first->compute();
  // The raw pointer is taken before the move, since first is empty afterwards. Ownership passes to
  // the model input, and column keeps reaching the material there.
  ConcreteMaterial* column = first.get();
  input.insertMaterial(std::move(first), 0);
  const struct {
    double coefficient;
    // At 5.5e-6 the inserted material is above the limit and wins because it stands first. Exactly
    // 1e-6 is not above it, so the search goes on to the next material and returns own; 0.0 is
    // passed over in the same way.
    double expected;
  } cases[] = {{5.5e-6, 5.5e-6}, {1e-6, own}, {0.0, own}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coefficient);
    column->setTemperatureCoeff(c.coefficient);
    column->compute();
    EXPECT_EQ(readBridgeFrame(*model).creepCoeff, c.expected);
  }

  // The loop ended with a coefficient of 0.0, so the value above the limit has to be restored
  // before the model is built.
  column->setTemperatureCoeff(5.5e-6);
  column->compute();
  LoadManager* loads = environment.manager().getLoadManager();
  // Both load types are switched on before the build and applyLoads, so that the two cases looked
  // up below exist.
  loads->setTemperatureActive(true);
  loads->setCreepActive(true);
  SplineModel structure(std::make_unique<CountingDriver>());
  structure.buildModel(sources());
  structure.applyLoads();
  const FE_Analysis& fe = structure.getAnalysis();
  // findLoadCase gives a number, whereas the analysis looks its cases up by name, which is that
  // number as decimal text.
  const FE_LoadCase* creep = fe.getLoadCase(std::to_string(structure.findLoadCase(SplineModel::CREEP)));
  const FE_LoadCase* temperature =
      fe.getLoadCase(std::to_string(structure.findLoadCase(SplineModel::TEMPERATURE)));
  ASSERT_NE(creep, nullptr);
  ASSERT_NE(temperature, nullptr);
  ASSERT_EQ(creep->getNumBodyTemperatures(), 1);
  EXPECT_EQ(creep->getBodyTemperatures()[0]->getMagnitude(), 1.0);
  // A magnitude of 1.0 with a common coefficient of 5.5e-6 gives a strain of 5.5e-6 in all
  // members, including those of the other concrete. In the temperature case below, 0.0 stands for
  // no common coefficient.
  EXPECT_EQ(creep->getBodyTemperatures()[0]->getCommonCoeff(), 5.5e-6);
  ASSERT_EQ(temperature->getNumBodyTemperatures(), 1);
  EXPECT_EQ(temperature->getBodyTemperatures()[0]->getCommonCoeff(), 0.0);
}

TEST_F(BridgeFrameReaderTest, RealBridgeBuildsAndAUnitLoadSolves) {
  SplineModel structure(std::make_unique<CountingDriver>());
  structure.buildModel(sources());  // reads the document's bridge model
  ASSERT_EQ(structure.getSpans().size(), 3u);
  EXPECT_EQ(structure.getColumns().size(), 4u);
  EXPECT_EQ(structure.getSupports().size(), 6u);
  FE_Analysis& fe = structure.getAnalysis();
  const std::vector<FE_Node*> nodes = structure.getSpans()[1]->getNodes();
  FE_Node* mid = nodes[nodes.size() / 2];
  // The case is added after buildModel, with an id drawn from the model's driver so that it
  // continues the driver's own numbering.
  FE_NodalConstraint* load = fe.createLoadCase(structure.getDriver().nextLoadCaseId())->addNodalLoad();
  load->addNode(mid);
  load->addField(0, {0, 1, 0}, {0, -1, 0});
  structure.solve();
  const std::vector<double> u = mid->getFieldSolution(0, 0);
  ASSERT_EQ(u.size(), 3u);
  // Only the sign is checked: a downward unit load in the middle span must move its node down,
  // whatever the stiffness.
  EXPECT_LT(u[1], 0.0);
  // The column base sits on the column's own bottom point.
  const SplineColumn& column = *structure.getColumns()[0];
  const Point3D bottom = bridge.columns[0]->getPointAt(0.0, '0', 0.0);
  EXPECT_EQ(column.getBottomNode()->getCoordinates().getY(), bottom.getY());
}

TEST_F(BridgeFrameReaderTest, AnImpossibleSpanLengthIsBlamedOnThatSpanOnce) {
  // Beyond any bridge the length of the first span would leave the second span's nodes on top of
  // each other, where it is measured from the start of the bridge.
  for (double length : {1.0e200, std::numeric_limits<double>::infinity(), 0.0}) {
    // At 1e200 a double cannot hold the added length of a normal span, so every node of the second
    // span would round to the same distance. Infinity and zero cover the other unusable lengths.
    SCOPED_TRACE(length);
    bridge.spans[0]->setLength(length);
    SplineModel structure(std::make_unique<CountingDriver>());
    // If buildModel does not throw, the text stays empty and the search for the span's name fails
    // the test.
    std::string text;
    try {
      structure.buildModel(sources());
    } catch (const MsgErrException& e) {
      text = e.getText();
    }
    const auto first = text.find("\"Span 1\"");
    EXPECT_NE(first, std::string::npos) << text;
    // The quoted name is 8 characters long, so this search starts just behind it and finds a
    // second mention, quoted or not.
    EXPECT_EQ(text.find("Span 1", first + 8), std::string::npos) << text;
    EXPECT_EQ(text.find("Span 2"), std::string::npos) << text;
    // Catches a message that puts the word before a name already containing it, as in "Span Span
    // 1", with either case of the first letter.
    EXPECT_EQ(text.find("pan Span"), std::string::npos) << text;
    // The failed build must not leave a partly filled analysis behind.
    EXPECT_EQ(structure.getAnalysis().getNodeCount(), 0);
  }
}

TEST_F(BridgeFrameReaderTest, HingeOfARealSpanGetsTwoSpringsAlongItsOwnAxes) {
  Span* span = bridge.spans[1];
  SpanHinge hinge;
  hinge.setDistanceInSpan(span->getLength() / 4.0);
  // Hinges are numbered from 1, so the first and only hinge is number 1 and the count is set to
  // match.
  span->setHinge(1, hinge);
  span->setNumHinges(1);
  SplineModel structure(std::make_unique<CountingDriver>());
  structure.buildModel(sources());
  const std::vector<ME_Element*> springs = structure.getSpans()[1]->getHingeSprings();
  ASSERT_EQ(springs.size(), 2u);
  // The list holds base class pointers. The cast is unchecked and relies on hinge springs being
  // ME_Spring objects, the first of the pair being the tangent one.
  const auto* tangent = static_cast<const ME_Spring*>(springs[0]);
  const Point3D expected = span->getHinge(1)->getDirection('T');
  EXPECT_EQ(tangent->getAxis1(), (std::vector<double>{expected.getX(), expected.getY(), expected.getZ()}));
  EXPECT_EQ(tangent->getAxis2(), (std::vector<double>{0.0, 1.0, 0.0}));
}

}  // namespace

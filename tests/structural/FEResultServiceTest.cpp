/*
 * Puts questions to a built SplineModel through transport records: a test fills in member, load
 * type, key or line type, calls provideData and reads the answer from the same record. The answers
 * are checked against the model's own nodes, elements and load cases. Loads have to be set up
 * before build, and applyLoads follows it; tests that need tendons or live load switch them on and
 * build a new model. The last test sends the requests through a ResultRouter instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LoadModelFixture.h"
#include "core/ResultRouter.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"
#include "fe/ME_Frame.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportInfluence.h"
#include "model/TransportLine.h"
#include "model/TransportPoint.h"
#include "model/TransportReac.h"
#include "model/TransportTmatrix.h"
#include "structural/SplineBent.h"
#include "structural/SplineColumn.h"
#include "structural/SplineSpan.h"
#include "structural/SplineSupport.h"

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// Keeps the order of the elements, so comparing two results checks the sequence as well as the
// names.
template <class Element>
Texts namesOf(const std::vector<Element*>& elements) {
  Texts names;
  for (const Element* element : elements) names.push_back(element->getName());
  return names;
}

}  // namespace

// Dead load without prestress (case 1), added dead load (2), temperature (3), creep (4), and
// user sets 0 and 2 active (5 and 6) with set 1 inactive.
class FEResultServiceTest : public LoadModelTest {
 protected:
  FEResultServiceTest() {
    loads().setLoadTypeActive(0, true);
    loads().setLoadTypeActive(1, true);
    loads().setTemperatureActive(true);
    loads().setCreepActive(true);
    std::vector<UserLoadSet*> sets = userSets({"A", "B", "C"});
    for (UserLoadSet* set : sets)
      set->insertPlacedBasicLoad({&spans[0]}, load_test::distributedLoad(-1, -1), -1);
    // The inactive set takes no case number but keeps its place in the list. Set 2 is therefore
    // still asked for by index 2 and gets case 6, right after set 0 with case 5.
    loads().setUserLoadSetActive(1, false);
    model = build(true);
    model->applyLoads();
  }

  std::unique_ptr<SplineModel> model;
};

// One request and the case number it must get, -1 meaning that the model has no such case. Without
// a key, the record's key is left unset, which is not the same as key 0.
struct SelectionCase {
  int loadType;
  std::optional<int> key;
  int loadCase;
};

TEST_F(FEResultServiceTest, TheRequestLoadChoosesTheCase) {
  // Case keys have gaps, case numbers run on from 0. Both are pinned first because the numbers
  // expected in the table below depend on them.
  ASSERT_EQ(model->getCaseKeys(), (Ints{0, 2, 3, 4, 5, 10, 11}));
  ASSERT_EQ(model->getCaseNumbers(), (Ints{0, 1, 2, 3, 4, 5, 6}));
  // Dead load and user sets need a key: without one the answer is -1, although their cases exist.
  // For dead load, 7 selects the same case as 1. User set indexes below the list and past its end,
  // as well as the inactive set, give -1.
  const SelectionCase cases[] = {
      {0, std::nullopt, 0},
      // Key 0 asks for the initial dead load, which only a bridge with prestress has.
      {1, 0, -1},
      {1, 1, 1},
      {1, 7, 1},
      {1, std::nullopt, -1},
      {2, std::nullopt, 2},
      {3, std::nullopt, 3},
      {4, std::nullopt, 4},
      // User sets by their index in the load manager's list.
      {5, 0, 5},
      {5, 1, -1},
      {5, 2, 6},
      {5, 3, -1},
      {5, -1, -1},
      {5, std::nullopt, -1},
      {6, 0, -1},
      {7, 0, -1},
      {8, std::nullopt, -1},
  };
  // The member must not influence the choice of case, so each row is repeated for a span, the
  // bent, the column and no member at all.
  BridgeObject* members[] = {&spans[1], &bent, &column, nullptr};
  for (const SelectionCase& c : cases) {
    for (BridgeObject* member : members) {
      SCOPED_TRACE("load type " + std::to_string(c.loadType) + ", key " +
                   (c.key ? std::to_string(*c.key) : "none") + ", member " +
                   (member ? member->getName() : "none"));
      TransportDisplacement displacement;
      displacement.setMember(member);
      displacement.setLoadType(c.loadType);
      if (c.key) displacement.setLoadKey(*c.key, 0);
      // 99 is no valid case here, so a record the model left untouched shows up, even where -1 is
      // expected.
      displacement.setLoadCase(99);
      model->provideData(displacement);
      EXPECT_EQ(displacement.getLoadCase(), c.loadCase);

      BridgePoint point;
      // A force request names its member through a point, unlike the displacement request above,
      // yet must arrive at the same case.
      point.setMember(member);
      point.setDistance(50.0);
      Transport6DOF forces;
      forces.setPoint(&point);
      forces.setLoadType(c.loadType);
      if (c.key) forces.setLoadKey(*c.key, 0);
      forces.setLoadCase(99);
      model->provideData(forces);
      EXPECT_EQ(forces.getLoadCase(), c.loadCase);
    }
  }
}

TEST_F(FEResultServiceTest, ATendonRequestReadsTheTendonTable) {
  load_test::FakeTendons tendons;
  BasicLoadSet onSpan, onSupport;
  onSpan.insertPlacedBasicLoad({&spans[0]}, load_test::distributedLoad(-1, -1), -1);
  onSupport.insertPlacedBasicLoad({&supports[0]}, load_test::distributedLoad(-1, -1), -1);
  // The key is an index into this list. Key 0, the set loading only a support, has no case; key 1,
  // the set on the span, gets the first tendon case; key 2 is past the end.
  tendons.sets = {&onSupport, &onSpan};
  setCables(true);
  // The fixture's model was built without cables, so it has to be replaced after the tendons are
  // in place.
  model = build();
  model->applyLoads();
  // The 8 here and the load type 6 in the request below belong to different numberings: this one
  // is the model's case key, that one the kind of load asked for.
  const int first = model->findLoadCase(8);
  ASSERT_GE(first, 0);
  for (const auto& [key, expected] : {std::pair{0, -1}, std::pair{1, first}, std::pair{2, -1}}) {
    SCOPED_TRACE(key);
    TransportDisplacement request;
    request.setLoadType(6);
    request.setLoadKey(key, 0);
    model->provideData(request);
    EXPECT_EQ(request.getLoadCase(), expected);
  }
}

TEST_F(FEResultServiceTest, AnInfluenceRequestGetsTheWholeModelsInfluenceCasesAndPositions) {
  // The fixture's model has no influence cases, as its case keys show by lacking 6 and 7. Live
  // load is switched on and the model built again to get them.
  setLiveLoad(true);
  model = build(true);
  model->applyLoads();
  for (BridgeObject* member : {static_cast<BridgeObject*>(&spans[0]), static_cast<BridgeObject*>(&column)}) {
    SCOPED_TRACE(member->getName());
    BridgePoint point;
    point.setMember(member);
    TransportInfluence request;
    request.setPoint(&point);
    model->provideData(request);
    // Starting from -2 keeps an unfilled range apart from -1, the answer for a missing case.
    int first = -2, last = -2;
    request.getLoadCaseRange(first, last);
    // Keys 6 and 7 bound the range. A span and a column get the same one, because the influence
    // cases belong to the model and not to a member.
    EXPECT_EQ(first, model->findLoadCase(6));
    EXPECT_EQ(last, model->findLoadCase(7));
    EXPECT_EQ(request.getPositions(), model->getInfluencePositions());
    // The line has one value for each position, so the two lists can be read by the same index.
    EXPECT_EQ(request.getInfluenceLine(0).size(), model->getInfluencePositions().size());
  }
}

TEST_F(FEResultServiceTest, PointsListCopyNodesFirstAndSupportNodesLast) {
  ASSERT_EQ(model->getExtraNodes().size(), 1u);  // the middle support sits below the spans
  Texts expected;
  std::vector<Point3D> locations;
  // Names and locations are collected side by side, in the order the model must deliver them: copy
  // nodes, spans, bents, columns, supports.
  auto add = [&](const FE_Node* node) {
    expected.push_back(node->getName());
    const FE_Vector3D p = node->getCoordinates();
    locations.emplace_back(p.getX(), p.getY(), p.getZ());
  };
  for (const FE_Node* node : model->getExtraNodes()) add(node);
  for (const auto& span : model->getSpans())
    for (const FE_Node* node : span->getNodes()) add(node);
  for (const auto& b : model->getBents())
    for (const FE_Node* node : b->getNodes()) add(node);
  for (const auto& c : model->getColumns())
    for (const FE_Node* node : c->getNodes()) add(node);
  for (const auto& s : model->getSupports()) add(s->getNode());

  TransportPoint points;
  // Set 0 asks for the model's nodes. The record further down leaves the point set at its default
  // and must come back empty.
  points.setPointSet(0);
  model->provideData(points);
  EXPECT_EQ(points.getTexts(), expected);
  ASSERT_EQ(points.getLocations().size(), locations.size());
  for (std::size_t i = 0; i < locations.size(); ++i) EXPECT_EQ(points.getLocations()[i], locations[i]) << i;
  // The copy node lies under the middle support, the last node is the column's ground.
  EXPECT_EQ(points.getLocations().front(), Point3D(100.0, -1.0, 0.0));
  // Worked from the fixture's geometry: the copy node is 1 below the span line at the middle
  // support, x = 100, and the column's ground is 20 below it at x = 150.
  EXPECT_EQ(points.getLocations().back(), Point3D(150.0, -20.0, 0.0));
  // Every node of the model once.
  EXPECT_EQ(static_cast<int>(expected.size()), model->getAnalysis().getNodeCount());

  TransportPoint resultPoints;
  model->provideData(resultPoints);
  EXPECT_TRUE(resultPoints.getTexts().empty());
}

// One request for lines, with the element names expected in order. Line type 6 asks for frame
// elements and 7 for links.
struct LineCase {
  const char* name;
  BridgeObject* object;
  int lineType;
  Texts names;
};

TEST_F(FEResultServiceTest, LinesOfAnObjectAreItsFramesOrItsLinksAndTheLinksAtItsEnds) {
  const SplineSpan& span1 = *model->getSpans()[0];
  const SplineSpan& span2 = *model->getSpans()[1];
  const SplineColumn& pier = *model->getColumns()[0];
  const SplineBent& cap = *model->getBents()[0];
  // The names below are taken by position, so the test relies on this order: the link of each span
  // to the copy node, then the column's link to the cap.
  ASSERT_EQ(model->getLinks().size(), 3u);
  const std::string toCopyFromSpan1 = model->getLinks()[0]->getName();
  const std::string toCopyFromSpan2 = model->getLinks()[1]->getName();
  const std::string columnToCap = model->getLinks()[2]->getName();
  // A member the model was not built from must give an empty answer, just like a null object, and
  // not an error.
  load_test::Member stranger("Span", "Not in the model");
  const LineCase cases[] = {
      {"span 1 frames", &spans[0], 6, namesOf(span1.getFrameElements())},
      {"span 1 links", &spans[0], 7, {toCopyFromSpan1}},
      {"span 2 links", &spans[1], 7, {toCopyFromSpan2}},
      {"column frames", &column, 6, namesOf(pier.getFrameElements())},
      {"column links", &column, 7, {columnToCap}},
      {"bent frames", &bent, 6, {}},
      {"bent links", &bent, 7, namesOf(cap.getLinkElements())},
      // Springs, not links, join the spans to the support's own node.
      {"support links", &supports[1], 7, {}},
      {"support frames", &supports[1], 6, {}},
      {"span outline", &spans[0], 0, {}},
      {"span without a member object", &stranger, 6, {}},
      {"no object", nullptr, 6, {}},
  };
  // Confirms that a span really is divided into several frames, so that comparing frame names is
  // not a comparison of empty lists.
  ASSERT_EQ(namesOf(span2.getFrameElements()).size(), 4u);
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TransportLine lines;
    lines.setBridgeObject(c.object);
    lines.setLineType(c.lineType);
    model->provideData(lines);
    EXPECT_EQ(lines.getSegmentTexts(), c.names);
    EXPECT_EQ(lines.getSegmentStarts().size(), c.names.size());
  }

  // A line runs from the element's first node to its last.
  TransportLine link;
  link.setBridgeObject(&spans[0]);
  link.setLineType(7);
  model->provideData(link);
  ASSERT_EQ(link.getSegmentStarts().size(), 1u);
  // The link starts at the end of span 1, at x = 100 on the span line, and drops by 1 to the copy
  // node under the middle support.
  EXPECT_EQ(link.getSegmentStarts()[0], Point3D(100.0, 0.0, 0.0));
  EXPECT_EQ(link.getSegmentEnds()[0], Point3D(100.0, -1.0, 0.0));
}

// What the model registers with a router: its six requests under its own kind, nothing else.
TEST_F(FEResultServiceTest, TheModelAnswersItsRequestsThroughARouterAndLeavesOthersAlone) {
  ResultRouter router;
  model->answerRequests(router);
  // Taking an rvalue reference lets each check pass a temporary record. Inside, the record is a
  // named variable and can be given to the router, which returns whether anyone answered.
  const auto asked = [&router](DataTransport&& record, ProviderKind kind) {
    record.setProvider(kind);
    return router.ask(record);
  };
  constexpr ProviderKind structure = ProviderKind::structuralModel;
  EXPECT_TRUE(asked(TransportDisplacement(), structure));
  EXPECT_TRUE(asked(Transport6DOF(), structure));
  EXPECT_TRUE(asked(TransportInfluence(), structure));
  EXPECT_TRUE(asked(TransportTmatrix(), structure));
  EXPECT_TRUE(asked(TransportPoint(), structure));
  EXPECT_TRUE(asked(TransportLine(), structure));
  // The kind alone is not enough: these two records name the structural model but are of types it
  // did not register. The third has a registered type under another provider's kind.
  EXPECT_FALSE(asked(DataTransport(), structure));
  EXPECT_FALSE(asked(TransportReac(), structure));
  EXPECT_FALSE(asked(Transport6DOF(), ProviderKind::loadManager));
  // Only the three refused requests are kept as unanswered; the six answered ones leave no entry.
  EXPECT_EQ(router.unanswered().size(), 3u);

  // A request the model takes but that is not its own to fill comes back unchanged.
  TransportLine drawing;
  drawing.setBridgeObject(&spans[0]);
  // Line type 0 is neither frames nor links, so the model must add no segments and leave the label
  // already in the record alone.
  drawing.setLineType(0);
  drawing.setLabel("label", Point3D(1, 2, 3));
  model->provideData(drawing);
  EXPECT_EQ(drawing.getLabelText(), "label");
  EXPECT_TRUE(drawing.getSegmentTexts().empty());
}

/*
 * Checks the records whose answers are largely pointers to result objects, and the selection rules
 * that decide which of them a consumer gets. The tests keep the objects on the stack or in a
 * fixture, hand their addresses to a record and expect the same addresses back, so the objects
 * have to outlive their use through the record. A null entry means that a place is known but has
 * no answer, while an empty list means that nothing was selected. The last part feeds
 * TransportShearCheck with full-width and girder results and checks how kind, girder and location
 * choose among them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/ShearSkewResultsBase.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportFakePoints.h"
#include "model/TransportHinge.h"
#include "model/TransportPSResults.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPrestress.h"
#include "model/TransportReac.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "model/UpperResultStandIns.h"
#include "sections/BridgeObject.h"
#include "sections/PrestressMaterial.h"
#include "support/ModelEnvironment.h"

namespace {

using transport_test::FakeBridge;

TEST(TransportResults, InitialValuesOfTheLoadPrestressAndCheckRecords) {
  const TransportReac reac;
  EXPECT_EQ(reac.getBridgeObject(), nullptr);
  EXPECT_EQ(reac.getLoadType(), 7);
  EXPECT_EQ(reac.getLoadIndex(), -1);
  EXPECT_EQ(reac.getReactions(), nullptr);

  const TransportResponse response;
  EXPECT_EQ(response.getMember(), nullptr);
  EXPECT_EQ(response.getPointList(), 1);
  EXPECT_EQ(response.getResponseName(), "");
  EXPECT_TRUE(response.getPoints().empty());
  EXPECT_TRUE(response.getResponses().empty());

  const TransportHinge hinge;
  EXPECT_EQ(hinge.getBridgeObject(), nullptr);
  EXPECT_TRUE(hinge.getComponent(0).empty());

  // Kind 4 and data kind 14 without any setter call.
  const TransportPrestress prestress;
  EXPECT_EQ(prestress.getProvider(), ProviderKind::prestressLosses);
  EXPECT_EQ(prestress.getDataKind(), 14);
  EXPECT_EQ(prestress.getPointListSelector(), 1);
  EXPECT_EQ(prestress.getObject(), nullptr);
  EXPECT_EQ(prestress.getMember(), nullptr);
  EXPECT_TRUE(prestress.getPoints().empty());
  EXPECT_FALSE(prestress.hasPositions());
  // Component 5 is the last valid one; before any request it is an empty series, not an error.
  EXPECT_TRUE(prestress.getComponent(5).empty());
  for (const std::vector<double>& series : prestress.getAnchorSetSeries()) EXPECT_TRUE(series.empty());

  const TransportPSreinf reinf;
  EXPECT_EQ(reinf.getPoint(), nullptr);
  EXPECT_FALSE(reinf.isFound());
  EXPECT_TRUE(reinf.getTendons().empty());
  EXPECT_TRUE(reinf.getMaterials().empty());
  EXPECT_TRUE(reinf.getLocations().empty());
  EXPECT_TRUE(reinf.getAreas().empty());

  const TransportPSResults results;
  EXPECT_TRUE(results.getPoints().empty());

  const TransportBeamSpecCheck check;
  EXPECT_EQ(check.getRequest(), "all");
  EXPECT_TRUE(check.getTopFlexure().empty());
  EXPECT_TRUE(check.getBottomFlexure().empty());
  EXPECT_TRUE(check.getFlexureDesign().empty());
  EXPECT_TRUE(check.getShearData().empty());
  EXPECT_TRUE(check.getShearDesign().empty());

  BridgeObject span;
  const TransportShearCheck shear(&span);
  EXPECT_EQ(shear.getProvider(), ProviderKind::codeChecks);
  EXPECT_EQ(shear.getMember(), &span);
  // Kind 0 without a location asks for every stored full-width result, so the empty list shows
  // that none is stored yet.
  EXPECT_TRUE(shear.getShearResults(0, 0, nullptr).empty());
}

// The load is asked for as a type and an index. Both values differ from the initial 7 and -1, so a
// setter that did nothing would be noticed.
TEST(TransportResults, ReacKeepsTheRequestedLoadAndTheAnswer) {
  BridgeObject bent;
  UnfactoredReac reactions;
  TransportReac reac;
  reac.setBridgeObject(&bent);
  reac.setLoad(0, 1);
  reac.setReactions(&reactions);
  EXPECT_EQ(reac.getBridgeObject(), &bent);
  EXPECT_EQ(reac.getLoadType(), 0);
  EXPECT_EQ(reac.getLoadIndex(), 1);
  EXPECT_EQ(reac.getReactions(), &reactions);
}

// Rows of six go in and columns come out: component 1 takes the second value of each row, 2 and
// 20.
TEST(TransportResults, HingeComponentTakesOneValueOfEveryRow) {
  TransportHinge hinge;
  hinge.addRow({1, 2, 3, 4, 5, 6});
  hinge.addRow({10, 20, 30, 40, 50, 60});
  EXPECT_EQ(hinge.getComponent(1), (std::vector<double>{2, 20}));
  EXPECT_THROW(hinge.getComponent(6), std::out_of_range);
}

class TransportResultsTest : public ::testing::Test {
 protected:
  FakeBridge bridge;
  CombinedResponse responses[3];
  // Gives addresses to compare; the content of the responses plays no part in these tests.
  CombinedResponse* responseAt(int i) { return &responses[i]; }
};

// The answer vector runs parallel to the point list and is filled with nulls as soon as the list
// is set. Point 7 is the third of points 5 to 8, so its response lands at index 2. Points outside
// the list are refused with false and change nothing.
TEST_F(TransportResultsTest, ResponseHoldsOneNullPerPointUntilAnswered) {
  TransportResponse response;
  response.setResponseName("respPjack");
  response.setMember(bridge.spanB(), 1);
  EXPECT_EQ(response.getPoints(), bridge.points(5, 8));
  EXPECT_EQ(response.getResponses(), std::vector<CombinedResponse*>(4, nullptr));

  EXPECT_TRUE(response.setResponse(bridge.point(7), responseAt(0)));
  EXPECT_FALSE(response.setResponse(bridge.point(1), responseAt(1)));  // not in the list
  EXPECT_FALSE(response.setResponse(bridge.strayPoint(), responseAt(1)));
  EXPECT_EQ(response.getResponses(),
            (std::vector<CombinedResponse*>{nullptr, nullptr, responseAt(0), nullptr}));
  EXPECT_EQ(response.getResponseName(), "respPjack");

  // Unlike the 6DOF record, this one takes the list selector along with the point. The new request
  // also discards the old answer, so getResponse gives null until the new point is answered.
  response.setPoint(bridge.point(10), 0);
  EXPECT_EQ(response.getMember(), bridge.column());
  EXPECT_EQ(response.getPointList(), 0);
  EXPECT_EQ(response.getPoints(), std::vector<BridgePoint*>{bridge.point(10)});
  EXPECT_EQ(response.getResponse(), nullptr);
  response.setResponse(bridge.point(10), responseAt(2));
  EXPECT_EQ(response.getResponse(), responseAt(2));

  // A record without a point has no place to read, which is an error and not a null answer.
  EXPECT_THROW(TransportResponse().getResponse(), std::out_of_range);
}

TEST_F(TransportResultsTest, PSResultsStoresOnlyAtItsPoint) {
  PointStressChecks result;
  PointStressChecks* checks = &result;
  TransportPSResults results;
  // Three states have to be told apart: no point set raises an error, a point without an answer
  // gives null, and an answered point gives its result.
  EXPECT_THROW(results.getResult(), std::out_of_range);
  results.setPoint(bridge.point(4));
  EXPECT_EQ(results.getPoints(), std::vector<BridgePoint*>{bridge.point(4)});
  EXPECT_FALSE(results.setResult(bridge.point(3), checks));
  EXPECT_EQ(results.getResult(), nullptr);
  EXPECT_TRUE(results.setResult(bridge.point(4), checks));
  EXPECT_EQ(results.getResult(), checks);
}

TEST(TransportResults, PSreinfKeepsItsParallelAnswerVectors) {
  // A strand material reads its defaults from the document's units and specification.
  ModelEnvironment environment(ModelEnvironment::kUS, SpecKind::LrfdUS);
  TendonPrestressLoss tendon;
  // The material is declared after the environment, so it is built while the units and
  // specification are set up and destroyed before they go away.
  PrestressMaterial material;
  TransportPSreinf reinf;
  reinf.setFound(true);
  reinf.setTendons({&tendon});
  reinf.setMaterials({&material});
  reinf.setLocations({Point3D(1, -0.5, 0.25)});
  reinf.setAreas({0.0217});
  EXPECT_TRUE(reinf.isFound());
  EXPECT_EQ(reinf.getTendons(), std::vector<TendonPrestressLoss*>{&tendon});
  EXPECT_EQ(reinf.getMaterials(), std::vector<PrestressMaterial*>{&material});
  EXPECT_EQ(reinf.getLocations(), std::vector<Point3D>{Point3D(1, -0.5, 0.25)});
  EXPECT_EQ(reinf.getAreas(), std::vector<double>{0.0217});
}

// The provider fills what the request name selects; names are compared exactly.
TEST(TransportResults, BeamSpecCheckRequestNameTable) {
  // The four flags are independent: a name ending in _all switches on both parts of its group, and
  // _dat or _des one of them. Near misses such as other capitals, a trailing blank or a bare
  // "shear" select nothing.
  const struct {
    const char* name;
    bool flexureData, flexureDesign, shearData, shearDesign;
  } cases[] = {
      {"all", true, true, true, true},          {"flex_all", true, true, false, false},
      {"flex_dat", true, false, false, false},  {"flex_des", false, true, false, false},
      {"shear_all", false, false, true, true},  {"shear_dat", false, false, true, false},
      {"shear_des", false, false, false, true}, {"", false, false, false, false},
      {"ALL", false, false, false, false},      {"flex_dat ", false, false, false, false},
      {"shear", false, false, false, false},
  };
  for (const auto& c : cases) {
    // The quotes make the empty name and the trailing blank visible in a failure message.
    SCOPED_TRACE(std::string("'") + c.name + "'");
    TransportBeamSpecCheck check;
    check.setRequest(c.name);
    // An unknown name is stored as given and raises no error, so a misspelt request shows itself
    // only through four false flags.
    EXPECT_EQ(check.getRequest(), c.name);
    EXPECT_EQ(check.wantsFlexureData(), c.flexureData);
    EXPECT_EQ(check.wantsFlexureDesign(), c.flexureDesign);
    EXPECT_EQ(check.wantsShearData(), c.shearData);
    EXPECT_EQ(check.wantsShearDesign(), c.shearDesign);
  }
}

TEST(TransportResults, BeamSpecCheckHandsOutCopiesOfItsVectors) {
  FlexureFaceResults top, bottom;
  FlexDesignInfo flexureDesign;
  ShearCheckResults shearData;
  ShearDesignInfo shearDesign;
  TransportBeamSpecCheck check;
  check.setTopFlexure({&top});
  // The null entry must survive in its place, so a reader has to test each pointer before using
  // it.
  check.setBottomFlexure({&bottom, nullptr});
  check.setFlexureDesign({&flexureDesign});
  check.setShearData({&shearData});
  check.setShearDesign({&shearDesign});
  EXPECT_EQ(check.getTopFlexure(), std::vector<FlexureFaceResults*>{&top});
  EXPECT_EQ(check.getBottomFlexure(), (std::vector<FlexureFaceResults*>{&bottom, nullptr}));
  EXPECT_EQ(check.getFlexureDesign(), std::vector<FlexDesignInfo*>{&flexureDesign});
  EXPECT_EQ(check.getShearData(), std::vector<ShearCheckResults*>{&shearData});
  EXPECT_EQ(check.getShearDesign(), std::vector<ShearDesignInfo*>{&shearDesign});
}

// A skewed section as the check driver keeps it: girders 0 to 2, some of them checked.
class FakeSkewResults : public ShearSkewResultsBase {
 public:
  // The list needs one flag for each of the three girders, because getShearResults indexes it
  // without checking its length.
  FakeSkewResults(BridgePoint* point, std::vector<bool> checked)
      : point_(point), checked_(std::move(checked)) {}
  BridgePoint* getPoint() const override { return point_; }
  ShearResults getShearResults(int girder) const override {
    // The range test comes first so that a bad girder number never reaches checked_. Such a girder
    // and an unchecked one give the same record: the point, a false flag and no data.
    if (girder < 0 || girder > 2 || !checked_[girder]) return ShearResults(point_, false, nullptr, nullptr);
    return ShearResults(point_, true, check(girder), design(girder));
  }
  ShearCheckResults* check(int girder) const { return &checks_[girder]; }
  ShearDesignInfo* design(int girder) const { return &designs_[girder]; }

 private:
  BridgePoint* point_;
  std::vector<bool> checked_;
  // These are mutable because the const getters hand out pointers through which the data can be
  // changed.
  mutable ShearCheckResults checks_[3];
  mutable ShearDesignInfo designs_[3];
};

class ShearCheckTest : public ::testing::Test {
 protected:
  // Stores four full-width results, for points 0, 1, 2 and again 1, and skew results for points 0
  // and 2. Point 1 thus has two records of the first kind and none of the second.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) full.emplace_back(bridge.point(i), true, &checks[i], &designs[i]);
    // A section checked twice keeps both records, in stored order.
    full.emplace_back(bridge.point(1), false, nullptr, nullptr);
    record.setShearResults(full);
    record.setSkewResults({&skew0, &skew2});
  }

  // The bridge must stay the first member: skew0 and skew2 call bridge.point() in their
  // initialisers, and members are built in the order of declaration.
  FakeBridge bridge;
  ShearCheckResults checks[3];
  ShearDesignInfo designs[3];
  std::vector<ShearResults> full;
  // Girders 0 and 1 are checked at point 0, girders 0 and 2 at point 2. The differing patterns
  // reveal a result taken from the wrong section.
  FakeSkewResults skew0{bridge.point(0), {true, true, false}};
  FakeSkewResults skew2{bridge.point(2), {true, false, true}};
  TransportShearCheck record{nullptr};
};

// Together with flagsOf this reduces a result list to plain vectors, so that one comparison covers
// number, order and content.
std::vector<BridgePoint*> pointsOf(const std::vector<ShearResults>& results) {
  std::vector<BridgePoint*> points;
  for (const ShearResults& r : results) points.push_back(r.getPoint());
  return points;
}

std::vector<bool> flagsOf(const std::vector<ShearResults>& results) {
  std::vector<bool> flags;
  for (const ShearResults& r : results) flags.push_back(r.hasResults());
  return flags;
}

// Kind 0 returns the stored full-width results and ignores the girder. Kind 1 asks every skew
// section for the given girder. Both keep only the sections at the given location, or all of them
// when it is null, and any other kind gives an empty list. Girder 3 does not exist, yet both skew
// points still appear with a false flag, because the sections themselves were selected.
TEST_F(ShearCheckTest, KindsSelectFullWidthOrGirderResults) {
  BridgePoint* p0 = bridge.point(0);
  BridgePoint* p1 = bridge.point(1);
  BridgePoint* p2 = bridge.point(2);
  const struct {
    const char* what;
    int kind, girder;
    const BridgePoint* location;
    std::vector<BridgePoint*> points;
    std::vector<bool> flags;
  } cases[] = {
      {"kind 0, all", 0, 0, nullptr, {p0, p1, p2, p1}, {true, true, true, false}},
      {"kind 0, one location", 0, 0, p1, {p1, p1}, {true, false}},
      {"kind 0, girder plays no part", 0, 2, p2, {p2}, {true}},
      {"kind 0, location without a section", 0, 0, bridge.point(4), {}, {}},
      {"kind 1, girder 0 of every skew section", 1, 0, nullptr, {p0, p2}, {true, true}},
      {"kind 1, girder 1", 1, 1, nullptr, {p0, p2}, {true, false}},
      {"kind 1, girder 2 not checked at p0", 1, 2, p0, {p0}, {false}},
      {"kind 1, girder 2 at p2", 1, 2, p2, {p2}, {true}},
      {"kind 1, girder 3", 1, 3, nullptr, {p0, p2}, {false, false}},
      {"kind 1, location without skew", 1, 0, p1, {}, {}},
      {"kind 2", 2, 0, nullptr, {}, {}},
      {"kind -1", -1, 0, nullptr, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ShearResults> results = record.getShearResults(c.kind, c.girder, c.location);
    // The order is compared too: the second record of p1 must come last, as it was stored.
    EXPECT_EQ(pointsOf(results), c.points);
    EXPECT_EQ(flagsOf(results), c.flags);
  }
}

TEST_F(ShearCheckTest, RecordsCarryTheDriversDataPointers) {
  const std::vector<ShearResults> fullWidth = record.getShearResults(0, 0, bridge.point(2));
  ASSERT_EQ(fullWidth.size(), 1u);
  EXPECT_EQ(fullWidth[0].getSectionCheck(), &checks[2]);
  EXPECT_EQ(fullWidth[0].getDesignInfo(), &designs[2]);

  const std::vector<ShearResults> girder = record.getShearResults(1, 1, bridge.point(0));
  ASSERT_EQ(girder.size(), 1u);
  // The data must be that of girder 1 in the skew section, not the full-width check of the same
  // point.
  EXPECT_EQ(girder[0].getSectionCheck(), skew0.check(1));
  EXPECT_EQ(girder[0].getDesignInfo(), skew0.design(1));

  // Not checked: the point stays, no data.
  const std::vector<ShearResults> absent = record.getShearResults(1, 1, bridge.point(2));
  // The list has one entry although there is no result, so its size does not show whether the
  // girder was checked; hasResults() or the null pointers do.
  ASSERT_EQ(absent.size(), 1u);
  EXPECT_EQ(absent[0].getPoint(), bridge.point(2));
  EXPECT_EQ(absent[0].getSectionCheck(), nullptr);
  EXPECT_EQ(absent[0].getDesignInfo(), nullptr);
}

}  // namespace

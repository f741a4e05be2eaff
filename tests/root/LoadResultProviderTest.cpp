#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "loads/ActiveLoadFixture.h"
#include "loads/LoadAnalysisFakes.h"
#include "core/DataTransport.h"
#include "core/ResultRouter.h"
#include "loadanalysis/UnfactoredReac.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportHinge.h"
#include "model/TransportReac.h"
#include "model/TransportResponse.h"

namespace load_result_provider_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace analysis_fakes;

// A reaction object that only stands for the active load it was made for: the fake unfactored
// loads answer it, and the tests compare it by identity.
class ReactionToken : public UnfactoredReac {
 public:
  explicit ReactionToken(LoadType* load) : UnfactoredReac(nullptr, load) {}
};

// The one token of a load, made on first use and kept for the test program's life.
UnfactoredReac* reactionToken(const LoadType* load) {
  static std::map<const LoadType*, std::unique_ptr<ReactionToken>> tokens;
  std::unique_ptr<ReactionToken>& token = tokens[load];
  if (!token) token = std::make_unique<ReactionToken>(const_cast<LoadType*>(load));
  return token.get();
}

class LoadResultProviderTest : public ActiveLoadTest {
 protected:
  LoadResultProviderTest() : factory_(script_) { script_.reactionOf = reactionToken; }
  // The fakes the document owns report to the script: the document goes first.
  ~LoadResultProviderTest() override { manager_.reset(); }

  BridgeModel& model() { return *manager_->getBridgeModel(); }
  // Asks the load manager's registered answers, as the document's router would; true when one
  // of them took the record.
  bool provide(DataTransport& record) {
    ResultRouter router;
    loads().answerRequests(router);
    record.setProvider(ProviderKind::loadManager);
    return router.ask(record);
  }
  // Table row c of a member's camber: 1000 m + 100 c + k in column k.
  static std::vector<std::vector<double>> table(int m) {
    std::vector<std::vector<double>> rows(6);
    for (int c = 0; c < 6; ++c)
      for (int k = 0; k < 20; ++k) rows[c].push_back(1000.0 * m + 100.0 * c + k);
    return rows;
  }
  // The request's rows as they should come for that table: column k is row k of the answer.
  static std::vector<std::vector<double>> answerRows(const std::vector<std::vector<double>>& table) {
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < 20; ++k) {
      std::vector<double> row;
      for (int c = 0; c < 6; ++c) row.push_back(table[c][k]);
      rows.push_back(row);
    }
    return rows;
  }
  template <class Record>
  static std::vector<std::vector<double>> rowsOf(const Record& record) {
    std::vector<std::vector<double>> rows;
    for (int c = 0; c < 6; ++c) {
      const std::vector<double> component = record.getComponent(c);
      rows.resize(component.size());
      for (std::size_t i = 0; i < component.size(); ++i) rows[i].push_back(component[i]);
    }
    return rows;
  }
  // The active load of that code and index.
  const LoadType* activeLoad(int code, int index) {
    for (const LoadType* load : loads().getActiveLoadTypes())
      if (load->getLoadTypeID() == code && load->getLoadTypeIX() == index) return load;
    return nullptr;
  }

  Script script_;
  FakeFactory factory_;
};

TEST_F(LoadResultProviderTest, ResponsesComeFromThePjackListOrTheSpanList) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  BridgePoint* point = bridge.spanPoints[4];
  TransportResponse before;
  before.setPoint(point, 0);
  before.setResponseName("respPjack");
  provide(before);
  EXPECT_EQ(before.getResponse(), nullptr) << "no design has set up its responses";

  loads().factorLoads();
  loads().setUpPjackDesign();
  const std::vector<CombRespSpan*> span = loads().getSpanResponses();
  const std::vector<CombRespPjack*> pjack = loads().getPjackResponses();

  struct Case {
    const char* name;
    bool pjack;
  };
  for (const Case& c :
       {Case{"respPjack", true}, Case{"", false}, Case{"respSpan", false}, Case{"RESPPJACK", false}}) {
    SCOPED_TRACE(c.name);
    TransportResponse request;
    request.setMember(nullptr, 0);
    request.setResponseName(c.name);
    provide(request);
    const std::vector<CombinedResponse*> got = request.getResponses();
    ASSERT_EQ(got.size(), bridge.spanPoints.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], c.pjack ? static_cast<CombinedResponse*>(pjack[i]) : span[i]);
      EXPECT_EQ(got[i]->getPoint(), bridge.spanPoints[i]);
    }
  }

  // A point no response was made for keeps none.
  TransportResponse column;
  column.setPoint(bridge.columnPoints[0], 1);
  provide(column);
  EXPECT_EQ(column.getResponse(), nullptr);
}

TEST_F(LoadResultProviderTest, CamberAnswersFivePositionsAndTwentyRowsPerCamber) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  script_.positions["Span 1"] = {0.0, 25.0, 50.0, 75.0, 100.0};
  script_.positions["Span 2"] = {0.0, 30.0, 60.0, 90.0, 120.0};
  script_.positions["Column 1"] = {0.0, 5.0, 10.0, 15.0, 20.0};
  script_.tableRows["Span 1"] = table(1);
  script_.tableRows["Span 2"] = table(2);
  script_.tableRows["Column 1"] = table(3);
  // Column 2: no load gave it points, so it has no positions and empty rows.
  loads().computeCamberAndHingeCurl();

  TransportDisplacement all;
  all.setLoadType(7);
  provide(all);
  std::vector<double> distances = script_.positions["Span 1"];
  for (const char* name : {"Span 2", "Column 1"})
    distances.insert(distances.end(), script_.positions[name].begin(), script_.positions[name].end());
  EXPECT_EQ(all.getDistances(), distances);
  std::vector<std::vector<double>> rows;
  for (int m : {1, 2, 3}) {
    const auto part = answerRows(table(m));
    rows.insert(rows.end(), part.begin(), part.end());
  }
  EXPECT_EQ(rowsOf(all), rows);

  TransportDisplacement one;
  one.setMember(bridge.spans[1]);
  one.setLoadType(7);
  provide(one);
  EXPECT_EQ(one.getDistances(), script_.positions["Span 2"]);
  EXPECT_EQ(rowsOf(one), answerRows(table(2)));

  TransportDisplacement empty;
  empty.setMember(bridge.columns[1]);
  provide(empty);
  EXPECT_THAT(empty.getDistances(), IsEmpty());
  EXPECT_THAT(rowsOf(empty), IsEmpty());
}

TEST_F(LoadResultProviderTest, HingeCurlAnswersItsRowsAndNothingForASpanWithoutHinges) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  // Dead and added dead load at one hinge; the count promises a third row no load produced.
  script_.hingeRowCounts["Span 2"] = 3;
  script_.hingeRows["Span 2"] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  loads().computeCamberAndHingeCurl();

  TransportHinge unhinged;
  unhinged.setBridgeObject(bridge.spans[0]);
  provide(unhinged);
  EXPECT_THAT(rowsOf(unhinged), IsEmpty());

  for (BridgeObject* span :
       {static_cast<BridgeObject*>(bridge.spans[1]), static_cast<BridgeObject*>(nullptr)}) {
    SCOPED_TRACE(nameOf(span));
    TransportHinge request;
    request.setBridgeObject(span);
    provide(request);
    EXPECT_THAT(rowsOf(request),
                ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6), ElementsAre(7, 8, 9, 10, 11, 12)));
  }
}

TEST_F(LoadResultProviderTest, ReactionKindsNumberTheLoadsOfTheActiveList) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  setCables(true);
  loads().setTemperatureActive(true);
  loads().setCreepActive(true);
  loads().setVehicleActive(1, false);
  addUserLoadSets({"Crane"});
  loads().buildActiveLoadTypes();
  loads().createUnfactoredLoads();

  struct Case {
    int kind;
    int index;
    int code;  // -1: no active load matches
  };
  const Case cases[] = {
      {0, 1, 0},  {0, 0, 0}, {1, -1, 1}, {2, -1, 5}, {3, -1, 6}, {4, 0, 2},   {4, 2, 2},
      {5, -1, 3}, {6, 0, 4}, {4, 1, -1}, {6, 1, -1}, {0, 2, -1}, {7, -1, -1}, {-1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " index " << c.index);
    TransportReac request;
    request.setBridgeObject(bridge.bent);
    request.setLoad(c.kind, c.index);
    script_.reactionsAskedAt.clear();
    provide(request);
    if (c.code < 0) {
      EXPECT_EQ(request.getReactions(), nullptr);
      EXPECT_THAT(script_.reactionsAskedAt, IsEmpty());
      continue;
    }
    const LoadType* load = activeLoad(c.code, c.index);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(request.getReactions(), reactionToken(load));
    EXPECT_THAT(script_.reactionsAskedAt, ElementsAre(bridge.bent));
  }
}

TEST_F(LoadResultProviderTest, AReactionRequestMatchingNoLoadKeepsItsAnswer) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  loads().buildActiveLoadTypes();
  loads().createUnfactoredLoads();
  loads().setVehicleActive(0, false);
  loads().buildActiveLoadTypes();
  loads().createUnfactoredLoads();
  ReactionToken earlier(nullptr);
  UnfactoredReac* kept = &earlier;
  TransportReac request;
  request.setBridgeObject(bridge.bent);
  request.setLoad(4, 0);
  request.setReactions(kept);
  provide(request);
  EXPECT_EQ(request.getReactions(), kept);
}

TEST_F(LoadResultProviderTest, RequestsBeforeAnyAnalysisOrOfOtherClassesComeBackUnchanged) {
  TwoSpanBridge bridge = buildTwoSpanBridge(model());
  TransportReac reactions;
  reactions.setBridgeObject(bridge.bent);
  reactions.setLoad(0, 1);
  TransportDisplacement camber;
  TransportHinge hinge;
  for (DataTransport* record : std::vector<DataTransport*>{&reactions, &camber, &hinge}) provide(*record);
  EXPECT_EQ(reactions.getReactions(), nullptr);
  EXPECT_THAT(camber.getDistances(), IsEmpty());
  EXPECT_THAT(rowsOf(hinge), IsEmpty());

  loads().buildActiveLoadTypes();
  loads().factorLoads();
  Transport6DOF other;
  other.setMember(bridge.spans[0], 0);
  other.setLoadType(RequestLoad::dead);
  EXPECT_FALSE(provide(other));
  EXPECT_EQ(other.getPoints(),
            std::vector<BridgePoint*>(bridge.spanPoints.begin(), bridge.spanPoints.begin() + 3));
  EXPECT_EQ(other.getLoadType(), 1);
  for (int c = 0; c < 6; ++c) EXPECT_THAT(other.getComponent(c), ElementsAre(0.0, 0.0, 0.0));
}

}  // namespace load_result_provider_test

/*
 * Supplies the fallback answers of the load-side analysis bases and a factory whose products
 * compute nothing. The InfluenceLoader defaults hold no lines: several forward to a more basic
 * virtual call, so a derived loader that overrides the basic one gets the forwarding one with it.
 * CombinedResponse works likewise: getNamedCombination turns a name into group queries on
 * getCombinationValues, which here writes zeros. The inert classes fill in the remaining pure
 * virtuals with empty answers, and inertService hands out one shared factory that makes them.
 */
#include "loads/LoadAnalysisParts.h"

#include <string>
#include <utility>
#include <vector>

#include "core/DocumentContext.h"
#include "loads/LoadManager.h"

void InfluenceLoader::setSupportPositions(const std::vector<double>&) {}
void InfluenceLoader::clearInfluenceLines() {}
void InfluenceLoader::setInteriorSupportReach(double) {}
void InfluenceLoader::addInfluenceLines(const std::vector<double>&, const std::vector<std::vector<double>>&) {
}
// Goes through the virtual addInfluenceLines, so a loader that overrides only that one receives
// the lines here too, summed into those it already holds.
void InfluenceLoader::viewInfluenceLines(const std::vector<double>& positions,
                                         const std::vector<std::vector<double>>& lines) {
  addInfluenceLines(positions, lines);
}
// Goes with the forwarding in viewInfluenceLines: a loader that only adds lines does not search
// the caller's vectors. One that overrides viewInfluenceLines to search in place must override
// this as well.
bool InfluenceLoader::viewsLines(const std::vector<double>&, const std::vector<std::vector<double>>&) const {
  return false;
}
// Drops only what clearInfluenceLines drops. A loader that keeps a selection must override this to
// forget the selection too, because clearing alone leaves it standing.
void InfluenceLoader::releaseInfluenceLines() {
  clearInfluenceLines();
}
void InfluenceLoader::selectLine(int, live_search::LineMode, live_search::Sense) {}
// Both bounds start at 0.0, so the range contains zero whatever the ordinates: 2.0 and 5.0 give
// 0.0 to 5.0, -3.0 and -1.0 give -3.0 to 0.0, and no ordinates give 0.0 to 0.0. A NaN ordinate
// fails both comparisons and moves neither bound.
void InfluenceLoader::selectedOrdinateRange(double& least, double& greatest) const {
  least = 0.0;
  greatest = 0.0;
  for (const double y : getSelectedOrdinates()) {
    least = y < least ? y : least;
    greatest = y > greatest ? y : greatest;
  }
}
std::vector<double> InfluenceLoader::getSelectedPositions() const {
  return {};
}
std::vector<double> InfluenceLoader::getSelectedOrdinates() const {
  return {};
}
std::vector<double> InfluenceLoader::getSelectedWeights() const {
  return {};
}
// An empty list, not one zero record, so a caller must test for a placement before it reads the
// first.
std::vector<TruckResponse> InfluenceLoader::placeAxleSet(LongTruck&, int, double) {
  return {};
}
std::vector<TruckResponse> InfluenceLoader::placeTruck(LongTruck&, bool, double) {
  return {};
}
TruckResponse InfluenceLoader::loadTruck(LongTruck&) {
  return {};
}
// The bar is not used and the answer is true even when the value misses it: with the greatest
// sought, a bar of 10.0 and a loadTruck value of 7.0, found holds 7.0 and the call returns true.
// Callers must therefore still compare the value with their bar.
bool InfluenceLoader::loadTruckBeyond(LongTruck& truck, double, TruckResponse& found) {
  found = loadTruck(truck);
  return true;
}
TruckResponse InfluenceLoader::loadTruckOneWay(LongTruck&, bool) {
  return {};
}
// Starts from a copy, so the result still describes the chosen placement and keeps one entry per
// axle; only the total and the axle contributions become 0.0.
TruckResponse InfluenceLoader::loadTruckOnComponent(int, LongTruck&, const TruckResponse& chosen) {
  TruckResponse response(chosen);
  response.value = 0.0;
  for (double& contribution : response.axleResponses) contribution = 0.0;
  return response;
}
LaneResponse InfluenceLoader::loadLane(LaneLoad& lane) {
  LaneResponse response;
  // Stores the address of the caller's lane, not a copy, so the lane must outlive any use of this
  // pointer.
  response.lane = &lane;
  return response;
}
// The lane argument is not read: the lane pointer and the rest of the record come from the chosen
// response, and only the value is reset.
LaneResponse InfluenceLoader::loadLaneOnComponent(int, LaneLoad&, const LaneResponse& chosen) {
  LaneResponse response(chosen);
  response.value = 0.0;
  return response;
}

std::vector<LoadComb*> CombinedResponse::getLoadCombinations(int) const {
  return {};
}

// Asks the document's load manager afresh on each call, so the list is not cached here; without a
// manager it is empty. The point is held by address and must still exist.
std::vector<LoadCase*> CombinedResponse::getLoadCases() const {
  const LoadManager* loads = documentContext().loadManager();
  return loads != nullptr ? loads->getLoadCasesAtPoint(*point_) : std::vector<LoadCase*>();
}

std::vector<LoadStage*> CombinedResponse::getLoadStages(int) const {
  return {};
}

FactoredResponse* CombinedResponse::findResponse(const LoadComb*, const LoadCase*, const LoadStage*) const {
  return nullptr;
}

void CombinedResponse::getNamedCombination(const LoadComb* combination, int stageId, std::string name,
                                           double& minMoment, double& maxMoment, double& minShear,
                                           double& maxShear, double& minAxial) const {
  // Group codes of FactoredResponse.
  constexpr int kPermanent = 0;
  constexpr int kLive = 2;
  // The one name that needs two group queries. Slots 0 to 4 follow the output order: least moment,
  // greatest moment, least shear, greatest shear, least axial. A permanent greatest moment of
  // 100.0 and a live one of 40.0 give 0.5 * 100.0 + 40.0 = 90.0.
  if (name == "1/2PERM+LL") {
    double permanent[5] = {};
    double live[5] = {};
    getCombinationValues(combination, permanent[0], permanent[1], permanent[2], permanent[3], permanent[4],
                         kPermanent, stageId);
    getCombinationValues(combination, live[0], live[1], live[2], live[3], live[4], kLive, stageId);
    minMoment = 0.5 * permanent[0] + live[0];
    maxMoment = 0.5 * permanent[1] + live[1];
    minShear = 0.5 * permanent[2] + live[2];
    maxShear = 0.5 * permanent[3] + live[3];
    minAxial = 0.5 * permanent[4] + live[4];
    return;
  }
  // The live group 2 has no name of its own here, so it is reached by name only as a part of the
  // sum above.
  static const std::pair<const char*, int> kGroups[] = {{"ALL_LOADS", 4}, {"ALL_LOADS_PRESTRESS", 5},
                                                        {"PERMANENT", 0}, {"DL+ADL+PS", 1},
                                                        {"EXTERNAL", 3},  {"DL", 6}};
  for (const auto& [groupName, group] : kGroups) {
    if (name != groupName) continue;
    getCombinationValues(combination, minMoment, maxMoment, minShear, maxShear, minAxial, group, stageId);
    return;
  }
  // The outputs are the caller's variables, so an unknown name must overwrite them or values from
  // an earlier query would remain.
  minMoment = maxMoment = minShear = maxShear = minAxial = 0.0;
}

// A response kind that does not override this gets 0.0 from getNamedCombination for known and
// unknown names alike.
void CombinedResponse::getCombinationValues(const LoadComb*, double& minMoment, double& maxMoment,
                                            double& minShear, double& maxShear, double& minAxial, int,
                                            int) const {
  minMoment = maxMoment = minShear = maxShear = minAxial = 0.0;
}

std::vector<FactoredResponse*> CombinedResponse::getResponses(int, int) const {
  return {};
}

void CombinedResponse::getMomentValues(const LoadComb*, double& minMoment, double& minCompanion,
                                       double& maxMoment, double& maxCompanion, int, int) const {
  minMoment = minCompanion = maxMoment = maxCompanion = 0.0;
}

void CombinedResponse::getShearValues(const LoadComb*, double& minShear, double& minCompanion1,
                                      double& minCompanion2, double& maxShear, double& maxCompanion1,
                                      double& maxCompanion2, double& minAxial, double& torsion, int,
                                      int) const {
  minShear = minCompanion1 = minCompanion2 = maxShear = maxCompanion1 = maxCompanion2 = minAxial = torsion =
      0.0;
}

std::vector<FactoredResponse*> CombRespSpan::getCombinationResponses(const LoadComb*, int, int) const {
  return {};
}

namespace {

// Needs no overrides, since InfluenceLoader has a body for each of its virtual functions.
class InertInfluenceLoader : public InfluenceLoader {};

// Reports 0 progress steps to match a compute that does nothing; both searches return null, which
// callers must expect.
class InertUnfactoredLoads : public UnfactoredLoads {
 public:
  void compute() override {}
  void recomputeLoadType(int) override {}
  int countProgressSteps() const override { return 0; }
  UnfactoredLoad* findLoadResult(const BridgePoint*, const LoadType*) const override { return nullptr; }
  UnfactoredReac* findReacResult(const BridgeObject*, const LoadType*) const override { return nullptr; }
};

// Only the pure virtuals are filled in, so getLoadCases still lists the load manager's cases while
// findResponse returns null for them.
class InertCombRespSpan : public CombRespSpan {
 public:
  using CombRespSpan::CombRespSpan;
  void compute() override {}
  void recomputeLoadType(int) override {}
};

class InertCombRespPjack : public CombRespPjack {
 public:
  using CombRespPjack::CombRespPjack;
  void compute() override {}
  void recomputeLoadType(int) override {}
};

// Rows come back empty, not as 20 zeros, so a reader must check the length before indexing.
class InertCamber : public Camber {
 public:
  using Camber::Camber;
  void compute() override {}
  std::vector<double> getPositions() const override { return {}; }
  std::vector<double> getTableRow(int) const override { return {}; }
};

// The count of 0 agrees with the empty rows: a loop up to getRowCount never asks for one.
class InertHingeCurl : public HingeCurl {
 public:
  using HingeCurl::HingeCurl;
  void compute() override {}
  int getRowCount() const override { return 0; }
  std::vector<double> getRow(int) const override { return {}; }
};

// Keeps no state, so one instance can serve all callers; each create call returns a new object
// that the caller owns.
class InertFactory : public LoadAnalysisFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<InertInfluenceLoader>();
  }
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override {
    return std::make_unique<InertUnfactoredLoads>();
  }
  // The response keeps the point's address, so the point must outlive it.
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) override {
    return std::make_unique<InertCombRespSpan>(point);
  }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) override {
    return std::make_unique<InertCombRespPjack>(point);
  }
  std::unique_ptr<Camber> createCamber(BridgeObject* member) override {
    return std::make_unique<InertCamber>(member);
  }
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject* span) override {
    return std::make_unique<InertHingeCurl>(span);
  }
};

}  // namespace

LoadAnalysisFactory& LoadAnalysisFactory::inertService() {
  // Built on the first call and kept until the program ends. Callers get a reference and must not
  // delete it.
  static InertFactory inert;
  return inert;
}

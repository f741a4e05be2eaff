/*
 * Answers requests for calculated results from what the load manager already holds. answerRequests
 * registers one handler for each request type, and each handler forwards to the provideData
 * overload for that type, which writes its answer into the request object instead of returning it.
 * Where nothing matches, the overloads add nothing, so a requester has to expect an empty answer
 * rather than an error.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "core/ResultRouter.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgePoint.h"
#include "model/TransportDisplacement.h"
#include "model/TransportHinge.h"
#include "model/TransportReac.h"
#include "model/TransportResponse.h"
#include "model/TransportSupport.h"

namespace {

// The load-type code of a reaction request's load kind, which numbers the loads in the order of
// the active-load list; one that matches no load for any other kind.
int loadTypeOfReactionKind(int kind) {
  switch (kind) {
    case ReactionLoad::dead:
      return LoadType::kDeadLoad;
    case ReactionLoad::addedDead:
      return LoadType::kAddedDeadLoad;
    case ReactionLoad::temperature:
      return LoadType::kTemperature;
    case ReactionLoad::creep:
      return LoadType::kCreep;
    case ReactionLoad::live:
      return LoadType::kLiveLoad;
    case ReactionLoad::prestress:
      return LoadType::kPrestress;
    case ReactionLoad::user:
      return LoadType::kUserLoad;
    default:
      return LoadType::kNoLoad;
  }
}

// A camber's table holds 20 columns; a shorter row (a camber without results) limits the answer.
std::size_t commonColumns(const std::vector<std::vector<double>>& rows) {
  // Starting from the first row and shrinking to the shortest, rows of 20, 20 and 0 values give 0,
  // so an index below the result is valid in each row.
  std::size_t columns = rows.empty() ? 0 : rows.front().size();
  for (const auto& row : rows) columns = std::min(columns, row.size());
  return columns;
}

}  // namespace

// The handlers capture this, so the manager must outlive any use of them.
void LoadManager::answerRequests(ResultRouter& router) {
  constexpr ProviderKind kind = ProviderKind::loadManager;
  router.answer<TransportResponse>(kind, [this](TransportResponse& request) { provideData(request); });
  router.answer<TransportDisplacement>(kind,
                                       [this](TransportDisplacement& request) { provideData(request); });
  router.answer<TransportHinge>(kind, [this](TransportHinge& request) { provideData(request); });
  router.answer<TransportReac>(kind, [this](TransportReac& request) { provideData(request); });
}

void LoadManager::provideData(TransportResponse& request) const {
  const bool pjack = request.getResponseName() == "respPjack";
  for (const BridgePoint* point : request.getPoints()) {
    // The cast gives both branches of the conditional the same pointer type. A point without a
    // stored response is skipped below, which leaves its place in the request untouched.
    CombinedResponse* found =
        pjack ? static_cast<CombinedResponse*>(pjackResponses_.find(point)) : spanResponses_.find(point);
    if (found != nullptr) request.setResponse(point, found);
  }
}

// A null member asks for the cambers of all members; their results are then appended one after
// another in the order of cambers_.
void LoadManager::provideData(TransportDisplacement& request) const {
  const BridgeObject* member = request.getMember();
  for (const auto& camber : cambers_) {
    if (!camber || (member != nullptr && camber->getMember() != member)) continue;
    const std::vector<double> positions = camber->getPositions();
    // A camber no load gave points to answers nothing.
    if (positions.empty()) continue;
    for (double position : positions) request.addDistance(position);
    // The table is stored by component and the request takes it by position, so it is transposed
    // here: element k of the six rows becomes one SixValues.
    std::vector<std::vector<double>> rows;
    for (int c = 0; c < 6; ++c) rows.push_back(camber->getTableRow(c));
    const std::size_t columns = commonColumns(rows);
    for (std::size_t k = 0; k < columns; ++k) {
      SixValues values{};
      for (std::size_t c = 0; c < 6; ++c) values[c] = rows[c][k];
      request.addValues(values);
    }
  }
}

// A null span selects the curls of all spans, as a null member does for displacements.
void LoadManager::provideData(TransportHinge& request) const {
  const BridgeObject* span = request.getBridgeObject();
  for (const auto& curl : hingeCurls_) {
    if (!curl || (span != nullptr && curl->getSpan() != span)) continue;
    for (int j = 0; j < curl->getRowCount(); ++j) {
      const std::vector<double> row = curl->getRow(j);
      // The count may promise a row that a load kind never produced.
      if (row.size() < 6) continue;
      SixValues values{};
      std::copy_n(row.begin(), 6, values.begin());
      request.addRow(values);
    }
  }
}

// A load must match in both type code and index, and the first match ends the search. If none
// matches, setReactions is not called at all; a matching load without unfactored results sets a
// null pointer instead.
void LoadManager::provideData(TransportReac& request) const {
  const int code = loadTypeOfReactionKind(request.getLoadType());
  for (const auto& load : activeLoads_) {
    if (load->getLoadTypeID() != code || load->getLoadTypeIX() != request.getLoadIndex()) continue;
    request.setReactions(
        unfactoredLoads_ ? unfactoredLoads_->findReacResult(request.getBridgeObject(), load.get()) : nullptr);
    return;
  }
}

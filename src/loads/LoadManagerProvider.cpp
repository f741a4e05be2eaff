#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/DataTransport.h"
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
    case 0:
      return LoadType::kDeadLoad;
    case 1:
      return LoadType::kAddedDeadLoad;
    case 2:
      return LoadType::kTemperature;
    case 3:
      return LoadType::kCreep;
    case 4:
      return LoadType::kLiveLoad;
    case 5:
      return LoadType::kPrestress;
    case 6:
      return LoadType::kUserLoad;
    default:
      return 7;
  }
}

template <class Response>
Response* responseAt(const std::vector<std::unique_ptr<Response>>& responses, const BridgePoint* point) {
  for (const auto& response : responses)
    if (response && response->getPoint() == point) return response.get();
  return nullptr;
}

// A camber's table holds 20 columns; a shorter row (a camber without results) limits the answer.
std::size_t commonColumns(const std::vector<std::vector<double>>& rows) {
  std::size_t columns = rows.empty() ? 0 : rows.front().size();
  for (const auto& row : rows) columns = std::min(columns, row.size());
  return columns;
}

}  // namespace

void LoadManager::provideData(DataTransport& record) {
  const std::string kind = record.getClassName();
  if (kind == "TransportResponse") {
    auto* request = dynamic_cast<TransportResponse*>(&record);
    if (request == nullptr) return;
    const bool pjack = request->getResponseName() == "respPjack";
    for (const BridgePoint* point : request->getPoints()) {
      CombinedResponse* found = pjack ? static_cast<CombinedResponse*>(responseAt(pjackResponses_, point))
                                      : responseAt(spanResponses_, point);
      if (found != nullptr) request->setResponse(point, found);
    }
  } else if (kind == "TransportDisplacement") {
    auto* request = dynamic_cast<TransportDisplacement*>(&record);
    if (request == nullptr) return;
    const BridgeObject* member = request->getMember();
    for (const auto& camber : cambers_) {
      if (!camber || (member != nullptr && camber->getMember() != member)) continue;
      const std::vector<double> positions = camber->getPositions();
      // A camber no load gave points to answers nothing.
      if (positions.empty()) continue;
      for (double position : positions) request->addDistance(position);
      std::vector<std::vector<double>> rows;
      for (int c = 0; c < 6; ++c) rows.push_back(camber->getTableRow(c));
      const std::size_t columns = commonColumns(rows);
      for (std::size_t k = 0; k < columns; ++k) {
        SixValues values{};
        for (std::size_t c = 0; c < 6; ++c) values[c] = rows[c][k];
        request->addValues(values);
      }
    }
  } else if (kind == "TransportHinge") {
    auto* request = dynamic_cast<TransportHinge*>(&record);
    if (request == nullptr) return;
    const BridgeObject* span = request->getBridgeObject();
    for (const auto& curl : hingeCurls_) {
      if (!curl || (span != nullptr && curl->getSpan() != span)) continue;
      for (int j = 0; j < curl->getRowCount(); ++j) {
        const std::vector<double> row = curl->getRow(j);
        // The count may promise a row that a load kind never produced.
        if (row.size() < 6) continue;
        SixValues values{};
        std::copy_n(row.begin(), 6, values.begin());
        request->addRow(values);
      }
    }
  } else if (kind == "TransportReac") {
    auto* request = dynamic_cast<TransportReac*>(&record);
    if (request == nullptr) return;
    const int code = loadTypeOfReactionKind(request->getLoadType());
    for (const auto& load : activeLoads_) {
      if (load->getLoadTypeID() != code || load->getLoadTypeIX() != request->getLoadIndex()) continue;
      request->setReactions(unfactoredLoads_
                                ? unfactoredLoads_->findReacResult(request->getBridgeObject(), load.get())
                                : nullptr);
      return;
    }
  }
}

/*
 * Serves the records with point lists, members, index checks and component storage. Point lists
 * and members come from the source installed in the document context when there is one, otherwise
 * from the bridge model and the point itself.
 */
#include "model/TransportSupport.h"

#include <stdexcept>
#include <utility>

#include "core/DocumentContext.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"

void installTransportPointSource(const TransportPointSource* source) {
  // The const removed here for the context comes back in getTransportPointSource, which returns a
  // pointer to const.
  mutableDocumentContext().set<TransportPointSource>(const_cast<TransportPointSource*>(source));
}

const TransportPointSource* getTransportPointSource() {
  return documentContext().find<TransportPointSource>();
}

// Without a source the open document's bridge model answers.
std::vector<BridgePoint*> transportPointsOf(const BridgeObject* member, int pointList) {
  const DocumentContext& context = documentContext();
  if (const TransportPointSource* source = context.find<TransportPointSource>())
    return source->getBridgePoints(member, pointList);
  if (const BridgeModel* model = context.bridgeModel()) return model->getBridgePoints(member, pointList);
  return {};
}

BridgeObject* transportMemberOf(const BridgePoint* point) {
  if (point == nullptr) return nullptr;
  if (const TransportPointSource* source = documentContext().find<TransportPointSource>())
    return source->getMember(point);
  return point->getMember();
}

void checkTransportIndex(const char* record, const char* what, int index, std::size_t size) {
  // The sign is tested before the cast to an unsigned type, which would lose it.
  if (index >= 0 && static_cast<std::size_t>(index) < size) return;
  throw std::out_of_range(std::string(record) + ": " + what + " " + std::to_string(index) +
                          " is out of range (" + std::to_string(size) + " available)");
}

void TransportPointIndex::assign(std::vector<BridgePoint*> points) {
  points_ = std::move(points);
  // Old entries must go first, since emplace would otherwise keep their indexes for pointers that
  // appear in both lists.
  first_.clear();
  first_.reserve(points_.size());
  // emplace keeps the first index of a pointer that appears twice.
  for (std::size_t i = 0; i < points_.size(); ++i) first_.emplace(points_[i], i);
}

// For the points A, B, A a look-up of A gives 0, so values filed by point never reach index 2.
int TransportPointIndex::find(const BridgePoint* point) const {
  const auto found = first_.find(point);
  return found == first_.end() ? kNotFound : static_cast<int>(found->second);
}

std::vector<std::vector<double>> zeroComponents(std::size_t n) {
  return std::vector<std::vector<double>>(6, std::vector<double>(n, 0.0));
}

std::vector<double> componentOf(const char* record, const std::vector<std::vector<double>>& components,
                                int k) {
  checkTransportIndex(record, "component", k, 6);
  // An unsized record has no components, so k = 3 gives an empty vector here, while k = 6 has
  // already raised.
  if (static_cast<std::size_t>(k) >= components.size()) return {};
  return components[k];
}

std::vector<double> columnOf(const char* record, const std::vector<SixValues>& rows, int k) {
  checkTransportIndex(record, "component", k, 6);
  std::vector<double> column;
  column.reserve(rows.size());
  for (const SixValues& row : rows) column.push_back(row[k]);
  return column;
}

/*
 * Collects the forces and moments at a span's in-span hinges into rows, each with the name of its
 * load. compute() rebuilds everything from the current results and must run before the getters
 * have anything to return. It asks the result router for the permanent loads of the structural
 * model, then for the prestress of each frame that meets a hinge. The rows and their names sit in
 * two parallel vectors, so whatever adds to one must add to the other.
 */
#include "prestress/SpanHingeCurl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportPrestress.h"

namespace {

constexpr int kBehind = 1;  // the side of a span point behind a discontinuity
constexpr int kAhead = 2;

// Point distances and hinge distances come from the same input, through different sums.
bool atHinge(double distance, double hinge) {
  // The tolerance is relative above a distance of 1 and absolute below it: 1.2e-7 for a hinge at
  // 120, 1e-9 for one at 0.5.
  return std::fabs(distance - hinge) <= 1e-9 * std::max(1.0, std::fabs(hinge));
}

}  // namespace

void SpanHingeCurl::compute() {
  // Clearing comes before the early returns, so a span that has lost its hinges ends with no rows
  // instead of its old ones.
  rows_.clear();
  rowLoads_.clear();
  auto* span = dynamic_cast<Span*>(getSpan());
  if (span == nullptr) return;
  const std::vector<double> hinges = span->getHingeDistances();
  if (hinges.empty()) return;

  const LoadManager* loads = documentContext().loadManager();
  // addPrestressRow uses the model without a null check, so the test before its loop has to stay.
  const BridgeModel* model = documentContext().bridgeModel();
  if (loads != nullptr && loads->isLoadTypeActive(LoadType::kDeadLoad, -1))
    addStructuralRows(RequestLoad::dead, true, hinges);
  if (loads != nullptr && loads->isLoadTypeActive(LoadType::kAddedDeadLoad, -1))
    addStructuralRows(RequestLoad::addedDead, false, hinges);
  if (model != nullptr && model->hasPrestressCables())
    for (double hinge : hinges) addPrestressRow(hinge);
}

void SpanHingeCurl::addStructuralRows(int loadType, bool withKey, const std::vector<double>& hinges) {
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setMember(getSpan(), 1);
  request.setLoadType(loadType);
  if (withKey) request.setLoadKey(1, -1);
  documentContext().results().ask(request);
  for (const BridgePoint* point : request.getPoints()) {
    // A hinge has a point on either side; taking only the one behind keeps it from giving two rows
    // for one load.
    if (point == nullptr || point->getSide() != kBehind) continue;
    const double d = point->getDistance();
    // Rows follow the order of the result points, not that of the hinge list.
    if (std::none_of(hinges.begin(), hinges.end(), [d](double h) { return atHinge(d, h); })) continue;
    SixValues values{};
    request.getValues(point, values);
    rows_.emplace_back(values.begin(), values.end());
    rowLoads_.push_back(loadType == RequestLoad::dead ? "dead load" : "added dead load");
  }
}

void SpanHingeCurl::addPrestressRow(double hingeDistance) {
  const BridgeModel* model = documentContext().bridgeModel();
  // Contributions of all frames that meet the hinge are summed into this one row.
  std::vector<double> row(6, 0.0);
  bool found = false;
  for (BridgeFrame* frame : model->getFrames()) {
    const auto [begSpan, begDist, begBrak, endSpan, endDist, endBrak] = frame->getExtent();
    // A frame that ends at the hinge passes its forces to the side ahead; one that begins there
    // to the side behind. The far side is where they are read.
    int side = 0;
    if (endSpan == getSpan() && atHinge(endDist, hingeDistance))
      side = kAhead;
    else if (begSpan == getSpan() && atHinge(begDist, hingeDistance))
      side = kBehind;
    // Zero means that neither end of the frame lies at this hinge of this span.
    if (side == 0) continue;
    TransportPrestress request;
    request.setRequest(frame, getSpan(), 4, 1);
    documentContext().results().ask(request);
    const std::vector<BridgePoint*> points = request.getPoints();
    std::array<std::vector<double>, 6> components;
    for (int k = 0; k < 6; ++k) components[static_cast<std::size_t>(k)] = request.getComponent(k);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const BridgePoint* point = points[i];
      // With a hinge at 40, a frame ending there counts only points at 40 on side 2, and a frame
      // beginning there only those on side 1.
      if (point == nullptr || point->getSide() != side || !atHinge(point->getDistance(), hingeDistance))
        continue;
      found = true;
      // A component list shorter than the point list adds nothing for the missing entries.
      for (std::size_t k = 0; k < 6; ++k)
        if (i < components[k].size()) row[k] += components[k][i];
    }
  }
  // Without a matching point no row is made, so a row of zeros means results were found and not
  // that they were absent.
  if (!found) return;
  rows_.push_back(std::move(row));
  rowLoads_.push_back("prestress");
}

std::vector<double> SpanHingeCurl::getRow(int index) const {
  // An index out of range gives an empty row, which describePrestressResults skips because it
  // needs six values.
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return {};
  return rows_[static_cast<std::size_t>(index)];
}

std::string SpanHingeCurl::getRowLoad(int index) const {
  // Both vectors have the same length, so an index that getRow accepts has a name here as well.
  if (index < 0 || static_cast<std::size_t>(index) >= rowLoads_.size()) return {};
  return rowLoads_[static_cast<std::size_t>(index)];
}

/*
 * Adds up the displacements of a member under dead load, added dead load and the prestress of the
 * model's frames, and reads the result at five positions. compute clears the last result, asks for
 * the loads in turn and passes the answers to addLoad, which books them in the total and in the
 * load's own list. The total is multiplied once the loads are in, and fillTable then interpolates.
 */
#include "prestress/MemberCamber.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"

namespace {

// The displacements of a structural-model load along the member.
MemberCamber::Components structuralDisplacements(BridgeObject* member, int loadType, bool withKey,
                                                 std::vector<double>& distances) {
  TransportDisplacement request;
  request.setProvider(ProviderKind::structuralModel);
  request.setMember(member);
  request.setLoadType(loadType);
  if (withKey) request.setLoadKey(1, -1);
  documentContext().results().ask(request);
  distances = request.getDistances();
  MemberCamber::Components values;
  for (int c = 0; c < MemberCamber::kComponents; ++c)
    values[static_cast<std::size_t>(c)] = request.getComponent(c);
  return values;
}

// Linear between the two points that bracket the position: the first point not before it and
// the one behind that.
double valueAt(const std::vector<double>& distances, const std::vector<double>& values, std::size_t i,
               double position) {
  // i must be the first point not before position. Index 0 has no point in front of it to
  // interpolate from. Distances 0 and 10 with values 2 and 6 give 2 + 4 * 5 / 10 = 4 at position
  // 5.
  if (i == 0 || distances[i] == position) return values[i];
  const double d0 = distances[i - 1];
  const double d1 = distances[i];
  if (d1 == d0) return values[i];
  return values[i - 1] + (values[i] - values[i - 1]) * (position - d0) / (d1 - d0);
}

}  // namespace

void MemberCamber::addLoad(const std::vector<double>& distances, const Components& values, Components& kind) {
  if (distances.empty()) return;
  // Zeros for the total and the three kinds together mean that a load without an answer still has
  // a full-length list for fillTable to read.
  if (distances_.empty()) {
    distances_ = distances;
    const std::vector<double> zeros(distances_.size(), 0.0);
    for (int c = 0; c < kComponents; ++c) {
      const auto k = static_cast<std::size_t>(c);
      total_[k] = deadLoad_[k] = addedDeadLoad_[k] = prestress_[k] = zeros;
    }
  }
  // Loads that answer at other points than the first add where the lists overlap and read
  // nothing beyond either.
  for (int c = 0; c < kComponents; ++c) {
    // Points are matched by index, not by distance: after a first load with 11 points, one with 9
    // adds to the first 9 and leaves the last two.
    const auto k = static_cast<std::size_t>(c);
    const std::size_t n = std::min(distances_.size(), values[k].size());
    for (std::size_t i = 0; i < n; ++i) {
      total_[k][i] += values[k][i];
      kind[k][i] += values[k][i];
    }
  }
}

void MemberCamber::compute() {
  distances_.clear();
  positions_.clear();
  for (auto& row : table_) row.clear();
  for (int c = 0; c < kComponents; ++c) {
    const auto k = static_cast<std::size_t>(c);
    total_[k].clear();
    deadLoad_[k].clear();
    addedDeadLoad_[k].clear();
    prestress_[k].clear();
  }

  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  const bool dead = loads != nullptr && loads->isLoadTypeActive(LoadType::kDeadLoad, -1);
  const bool addedDead = loads != nullptr && loads->isLoadTypeActive(LoadType::kAddedDeadLoad, -1);
  const bool prestress = model != nullptr && model->hasPrestressCables();
  BridgeObject* member = getMember();

  if (dead) {
    std::vector<double> at;
    const Components values = structuralDisplacements(member, RequestLoad::dead, true, at);
    addLoad(at, values, deadLoad_);
  }
  if (addedDead) {
    std::vector<double> at;
    const Components values = structuralDisplacements(member, RequestLoad::addedDead, false, at);
    addLoad(at, values, addedDeadLoad_);
  }
  if (prestress) {
    // Tendons of other frames can act on this member too, so the model's frames are asked in turn;
    // one without positions is passed over.
    for (BridgeFrame* frame : model->getFrames()) {
      TransportPrestress request;
      request.setRequest(frame, member, 9, 1);
      documentContext().results().ask(request);
      if (!request.hasPositions()) continue;
      Components values;
      for (int c = 0; c < kComponents; ++c) values[static_cast<std::size_t>(c)] = request.getComponent(c);
      addLoad(request.getPositions(), values, prestress_);
    }
  }
  // With no answer the table rows stay empty, and fillTable, which reads the first and last
  // distance, must not run.
  if (distances_.empty()) return;

  // The scaling applies to the total alone: with prestress, 0.2 from dead load and -0.1 from the
  // tendons give 3 * 0.1 = 0.3, while their own lists keep 0.2 and -0.1.
  const double multiplier = prestress ? kMultiplierWithPrestress : kMultiplierWithoutPrestress;
  for (auto& component : total_)
    for (double& value : component) value *= multiplier;
  fillTable(addedDead, prestress);
}

void MemberCamber::fillTable(bool addedDead, bool prestress) {
  const double p0 = distances_.front();
  const double p4 = distances_.back();
  const double p2 = (p0 + p4) / 2.0;
  // For a member from 0 to 40 these are 0, 10, 20, 30 and 40.
  positions_ = {p0, (p0 + p2) / 2.0, p2, (p2 + p4) / 2.0, p4};
  for (int c = 0; c < kComponents; ++c) table_[static_cast<std::size_t>(c)].assign(kTableColumns, 0.0);
  for (int p = 0; p < kPositions; ++p) {
    const double position = positions_[static_cast<std::size_t>(p)];
    const auto found =
        std::find_if(distances_.begin(), distances_.end(), [position](double d) { return !(d < position); });
    if (found == distances_.end()) continue;
    const auto i = static_cast<std::size_t>(found - distances_.begin());
    for (int c = 0; c < kComponents; ++c) {
      const auto k = static_cast<std::size_t>(c);
      std::vector<double>& row = table_[k];
      const auto column = static_cast<std::size_t>(p);
      // A row holds four blocks of five columns: total, dead load, added dead load, prestress.
      // Position 1 fills columns 1, 6, 11 and 16; a block whose load is absent keeps its zeros.
      row[column] = valueAt(distances_, total_[k], i, position);
      row[column + 5] = valueAt(distances_, deadLoad_[k], i, position);
      if (addedDead) row[column + 10] = valueAt(distances_, addedDeadLoad_[k], i, position);
      if (prestress) row[column + 15] = valueAt(distances_, prestress_[k], i, position);
    }
  }
}

std::vector<double> MemberCamber::getTableRow(int row) const {
  if (row < 0 || row >= kComponents) return {};
  return table_[static_cast<std::size_t>(row)];
}

std::vector<double> MemberCamber::getTotal(int component) const {
  if (component < 0 || component >= kComponents) return {};
  return total_[static_cast<std::size_t>(component)];
}

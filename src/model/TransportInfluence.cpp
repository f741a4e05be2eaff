#include "model/TransportInfluence.h"

#include <utility>

void TransportInfluence::setPositions(const std::vector<double>& positions) {
  if (positions_.empty() && positions_.capacity() == 0) positions_.swap(sparePositions_);
  positions_.assign(positions.begin(), positions.end());
  const std::size_t n = positions_.size();
  if (lines_.empty()) lines_.swap(spareLines_);
  if (lines_.size() != 6) {
    lines_ = zeroComponents(n);
    return;
  }
  for (std::vector<double>& line : lines_) line.assign(n, 0.0);
}

void TransportInfluence::setOrdinateRows(int index, int count, const double* rows) {
  if (count <= 0) return;
  checkTransportIndex("TransportInfluence", "position", index, positions_.size());
  checkTransportIndex("TransportInfluence", "position", index + (count - 1), positions_.size());
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    double* line = lines_[k].data() + index;
    for (int i = 0; i < count; ++i) line[i] = rows[6 * static_cast<std::size_t>(i) + k];
  }
}

void TransportInfluence::setOrdinates(int index, const SixValues& values) {
  checkTransportIndex("TransportInfluence", "position", index, positions_.size());
  for (std::size_t k = 0; k < lines_.size(); ++k) lines_[k][index] = values[k];
}

#include "model/TransportInfluence.h"

#include <utility>

void TransportInfluence::setPositions(std::vector<double> positions) {
  positions_ = std::move(positions);
  lines_ = zeroComponents(positions_.size());
}

void TransportInfluence::setOrdinates(int index, const SixValues& values) {
  checkTransportIndex("TransportInfluence", "position", index, positions_.size());
  for (std::size_t k = 0; k < lines_.size(); ++k) lines_[k][index] = values[k];
}

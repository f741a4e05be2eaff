#include "model/TransportInfluence.h"

#include <algorithm>
#include <utility>

void TransportInfluence::setPositions(const std::vector<double>& positions) {
  if (positions_.empty() && positions_.capacity() == 0) positions_.swap(sparePositions_);
  positions_.assign(positions.begin(), positions.end());
  const std::size_t n = positions_.size();
  if (lines_.empty()) lines_.swap(spareLines_);
  if (lines_.size() != 6) {
    lines_ = zeroComponents(n);
    settled_ = n;
    return;
  }
  // What a recycled line held stays until written over or zeroed (settleTo, zeroUnsettled): the
  // provider writes most lines whole, and a fill of zeros first would be undone at once.
  for (std::vector<double>& line : lines_) line.resize(n);
  settled_ = 0;
}

void TransportInfluence::settleTo(std::size_t index) {
  if (index <= settled_) return;
  for (std::vector<double>& line : lines_) std::fill(line.data() + settled_, line.data() + index, 0.0);
  settled_ = index;
}

void TransportInfluence::zeroUnsettled(std::vector<double>& line) const {
  if (settled_ < line.size()) std::fill(line.data() + settled_, line.data() + line.size(), 0.0);
}

void TransportInfluence::setOrdinateRows(int index, int count, const double* rows, int negated) {
  if (count <= 0) return;
  checkTransportIndex("TransportInfluence", "position", index, positions_.size());
  checkTransportIndex("TransportInfluence", "position", index + (count - 1), positions_.size());
  const auto from = static_cast<std::size_t>(index);
  const auto to = from + static_cast<std::size_t>(count);
  settleTo(from);
  // Line by line: a block of rows a caller passes stays in the cache while it is spread over the
  // six lines (one pass over the rows spreading each to all six at once is slower).
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    double* line = lines_[k].data() + index;
    const double* column = rows + k;
    if (static_cast<int>(k) == negated)
      for (int i = 0; i < count; ++i) line[i] = -column[6 * static_cast<std::size_t>(i)];
    else
      for (int i = 0; i < count; ++i) line[i] = column[6 * static_cast<std::size_t>(i)];
  }
  settled_ = std::max(settled_, to);
}

void TransportInfluence::setOrdinates(int index, const SixValues& values) {
  checkTransportIndex("TransportInfluence", "position", index, positions_.size());
  const auto at = static_cast<std::size_t>(index);
  settleTo(at);
  for (std::size_t k = 0; k < lines_.size(); ++k) lines_[k][at] = values[k];
  settled_ = std::max(settled_, at + 1);
}

std::vector<double> TransportInfluence::getInfluenceLine(int component) const {
  std::vector<double> line = componentOf("TransportInfluence", lines_, component);
  zeroUnsettled(line);
  return line;
}

std::vector<std::vector<double>> TransportInfluence::getInfluenceLines() const {
  std::vector<std::vector<double>> lines = lines_;
  for (std::vector<double>& line : lines) zeroUnsettled(line);
  return lines;
}

std::vector<std::vector<double>> TransportInfluence::takeInfluenceLines() {
  for (std::vector<double>& line : lines_) zeroUnsettled(line);
  settled_ = 0;
  return std::move(lines_);
}

#include "spec/LongTruck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"

namespace {

// A number as the document writes it.
std::string storedText(double value) {
  return PersistentDataItem::realText(value + 0.0);
}

}  // namespace

void LongTruck::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferValueList("AxleSets", axleSets_);
  persistence.transferRealList("MinSpacings", minSpacings_);
  persistence.transferRealList("MaxSpacings", maxSpacings_);
  persistence.transferBool("Forward", forward_);
  persistence.transferBool("ExclusiveSpan", exclusiveSpan_);
  if (!persistence.isLoading()) return;
  const std::string truck = "the truck \"" + getName() + "\"";
  const auto at = [](int line) { return line > 0 ? " at line " + std::to_string(line) : std::string(); };
  // Every reader indexes the ranges by group; a document that breaks the pairing is refused
  // here rather than read past its lists later.
  const std::size_t ranges = axleSets_.empty() ? 0 : axleSets_.size() - 1;
  if (minSpacings_.size() != ranges || maxSpacings_.size() != ranges)
    throw PersistenceException("Truck \"" + getName() +
                               "\": the spacing ranges do not match its axle groups");
  for (const AxleSet& group : axleSets_) {
    const std::size_t axles = static_cast<std::size_t>(group.getNumAxles());
    if (group.getAxleSpacings().size() != (axles == 0 ? 0 : axles - 1))
      throw PersistenceException("Truck \"" + getName() +
                                 "\": an axle group's spacings do not match its axles");
  }
  // The span was stored beside the spacings it sums; one that says otherwise is a second,
  // different account of the group, of which the analysis would take the spacings. The
  // tolerance covers the 15 digits a document keeps of each number. A spacing no truck can have
  // (negative, or beyond the million feet the analysis allows) is refused before the analysis
  // naming that spacing, which is the fault to mend: the span is not held against it.
  constexpr double kMostSpacingFt = 1.0e6;
  const int count = static_cast<int>(axleSets_.size());
  for (int g = 0; g < count; ++g) {
    const AxleSet& group = axleSets_[static_cast<std::size_t>(g)];
    const AxleSet::ReadPlaces& read = group.readPlaces();
    if (!read.holdsSpan) continue;
    const std::vector<double> spacings = group.getAxleSpacings();
    if (std::any_of(spacings.begin(), spacings.end(),
                    [](double spacing) { return !(spacing >= 0.0 && spacing <= kMostSpacingFt); }))
      continue;
    double size = 1.0;
    for (const double spacing : spacings) size += spacing;
    const double sum = group.getAxleSpan();
    if (std::fabs(read.storedSpan - sum) <= 1.0e-9 * size) continue;
    throw PersistenceException("The span (AxleSpan) of axle group " + Persistence::indexedName(g + 1, count) + " of " +
                               truck + at(read.spanLine) + " must be the sum of its spacings (AxleSpacings), " +
                               storedText(sum) + "; it is " + storedText(read.storedSpan) + ".");
  }
}

void LongTruck::addAxleSet(const std::vector<double>& weights, const std::vector<double>& spacings,
                           double minSpacing, double maxSpacing) {
  AxleSet group;
  group.setAxles(weights, spacings);
  addAxleSet(group, minSpacing, maxSpacing);
}

void LongTruck::addAxleSet(const AxleSet& group, double minSpacing, double maxSpacing) {
  addSpacingRange(minSpacing, maxSpacing);
  axleSets_.push_back(group);
}

void LongTruck::appendTruck(const LongTruck& other, double minSpacing, double maxSpacing) {
  addSpacingRange(minSpacing, maxSpacing);
  // Copies first: the other truck may be this one.
  const std::vector<AxleSet> groups = other.axleSets_;
  const std::vector<double> mins = other.minSpacings_;
  const std::vector<double> maxs = other.maxSpacings_;
  axleSets_.insert(axleSets_.end(), groups.begin(), groups.end());
  minSpacings_.insert(minSpacings_.end(), mins.begin(), mins.end());
  maxSpacings_.insert(maxSpacings_.end(), maxs.begin(), maxs.end());
}

void LongTruck::addSpacingRange(double minSpacing, double maxSpacing) {
  if (axleSets_.empty()) return;
  minSpacings_.push_back(minSpacing);
  maxSpacings_.push_back(maxSpacing);
}

void LongTruck::clear() {
  axleSets_.clear();
  minSpacings_.clear();
  maxSpacings_.clear();
}

void LongTruck::moveAxleSetsTo(LongTruck& other) {
  other.clear();
  // A swap hands over the block that holds the groups; nothing is copied or moved.
  other.axleSets_.swap(axleSets_);
  clear();
}

void LongTruck::reverse() {
  for (AxleSet& group : axleSets_) group.reverse();
  std::reverse(axleSets_.begin(), axleSets_.end());
  std::reverse(minSpacings_.begin(), minSpacings_.end());
  std::reverse(maxSpacings_.begin(), maxSpacings_.end());
  forward_ = !forward_;
}

const AxleSet* LongTruck::getAxleSet(int n) const {
  if (n < 1 || n > getNumAxleSets()) return nullptr;
  return &axleSets_[static_cast<std::size_t>(n - 1)];
}

int LongTruck::getNumAxles(int n) const {
  if (n > 0) {
    const AxleSet* group = getAxleSet(n);
    return group ? group->getNumAxles() : 0;
  }
  int count = 0;
  for (const AxleSet& group : axleSets_) count += group.getNumAxles();
  return count;
}

std::vector<double> LongTruck::getAxleWeights(int n) const {
  if (n > 0) {
    const AxleSet* group = getAxleSet(n);
    return group ? group->getAxleWeights() : std::vector<double>();
  }
  std::vector<double> weights;
  for (const AxleSet& group : axleSets_) {
    const std::vector<double> w = group.getAxleWeights();
    weights.insert(weights.end(), w.begin(), w.end());
  }
  return weights;
}

template <class Gap>
std::vector<double> LongTruck::positionsFrom(double start, int first, int last, Gap gapBefore) const {
  std::vector<double> positions;
  double x = start;
  positions.push_back(x);
  for (int i = first; i < last; ++i) {
    if (i > first) {
      x -= gapBefore(i);
      positions.push_back(x);
    }
    for (double s : axleSets_[static_cast<std::size_t>(i)].getAxleSpacings()) {
      x -= s;
      positions.push_back(x);
    }
  }
  return positions;
}

std::vector<double> LongTruck::getAxlePositions(int n) const {
  int first = 0;
  int last = getNumAxleSets();
  if (n > 0) {
    if (n > last) return {0.0};
    first = n - 1;
    last = n;
  }
  return positionsFrom(0.0, first, last,
                       [this](int i) { return minSpacings_[static_cast<std::size_t>(i - 1)]; });
}

std::vector<double> LongTruck::getFirstSetAxlePositions(double start) const {
  return positionsFrom(start, 0, std::min(1, getNumAxleSets()), [](int) { return 0.0; });
}

std::vector<double> LongTruck::getAxlePositionsWithGap(double start, double gap) const {
  return positionsFrom(start, 0, getNumAxleSets(), [gap](int) { return gap; });
}

std::vector<double> LongTruck::getAxlePositionsWithGaps(double start, const std::vector<double>& gaps) const {
  // A gap the caller did not give counts as the group's minimum spacing.
  return positionsFrom(start, 0, getNumAxleSets(), [this, &gaps](int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    return k < gaps.size() ? gaps[k] : minSpacings_[k];
  });
}

double LongTruck::getMinSpacing(int k) const {
  if (k < 1 || k > static_cast<int>(minSpacings_.size())) return 0.0;
  return minSpacings_[static_cast<std::size_t>(k - 1)];
}

double LongTruck::getMaxSpacing(int k) const {
  if (k < 1 || k > static_cast<int>(maxSpacings_.size())) return 0.0;
  return maxSpacings_[static_cast<std::size_t>(k - 1)];
}

bool LongTruck::isMaxSpacingInfinite(int k) const {
  if (k < 1 || k > static_cast<int>(maxSpacings_.size())) return false;
  return maxSpacings_[static_cast<std::size_t>(k - 1)] == kUnboundedSpacing;
}

bool LongTruck::isSymmetric() const {
  if (getNumAxles(0) <= 1) return true;
  LongTruck reversed(*this);
  reversed.reverse();
  if (getAxleWeights(0) != reversed.getAxleWeights(0)) return false;
  if (getAxlePositions(0) != reversed.getAxlePositions(0)) return false;
  if (minSpacings_ != reversed.minSpacings_ || maxSpacings_ != reversed.maxSpacings_) return false;
  // The variable gaps must sit between the same axles both ways.
  for (int n = 1; n <= getNumAxleSets(); ++n) {
    if (getNumAxles(n) != reversed.getNumAxles(n)) return false;
  }
  return true;
}

PersistentObject* LongTruckFactory::create(const std::string&) {
  return new LongTruck();
}

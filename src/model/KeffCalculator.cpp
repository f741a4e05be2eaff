/*
 * Computes the effective-length factors of a bent's columns from stiffness ratios at their two
 * ends. Each member's section and material lists are first checked and pinned to its length, then
 * cut into intervals whose EI is summed. compute adds up the girders fixed to the bent, forms the
 * top and bottom ratio for each column and stores both factors by column index. getKeff only looks
 * these results up, so compute has to run again after the bent or its data change.
 */
#include "model/KeffCalculator.h"

#include <algorithm>
#include <cmath>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/SectionProperties.h"

namespace {

// Serves both as the distance within which stations count as one and as the girder stiffness below
// which a bent top counts as unrestrained.
constexpr double kTol = 1.0e-6;

// Inserts x strictly between its neighbours unless it lies within the tolerance of a station (or,
// exactly, equals one); values outside the first and last station are never inserted.
void mergeStation(std::vector<double>& stations, double x, bool exact) {
  for (double station : stations)
    if (exact ? x == station : std::fabs(x - station) < kTol) return;
  // The list has to be ascending already; inserting between the enclosing pair keeps it so.
  for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
    if (stations[k] < x && x < stations[k + 1]) {
      stations.insert(stations.begin() + static_cast<std::ptrdiff_t>(k) + 1, x);
      return;
    }
  }
}

// The value of an interval starting at x from values placed at distances: the mean of its start
// and end values, each the value at a list station it sits on or the mean of the enclosing pair.
double intervalValue(const std::vector<double>& distances, const std::vector<double>& values, double x) {
  // An x outside the listed distances matches no pair and yields 0.0, which is why columnLayout
  // pins the lists to the member's ends first.
  double start = 0.0;
  double end = 0.0;
  for (std::size_t j = 0; j + 1 < distances.size(); ++j) {
    // A station shared by two pairs matches both and the later pair overwrites the earlier. With
    // distances 0, 5, 10, values 2, 4, 8 and x = 5, the second pair sets start to 4 and end to 6,
    // so the result is 5.
    if (distances[j] <= x && x <= distances[j + 1]) {
      const double mean = (values[j] + values[j + 1]) / 2.0;
      start = std::fabs(distances[j] - x) < kTol ? values[j] : mean;
      end = std::fabs(distances[j + 1] - x) < kTol ? values[j + 1] : mean;
    }
  }
  return (start + end) / 2.0;
}

// One member's properties in two independent lists, each value at the same index as its distance.
struct Layout {
  std::vector<double> sectionDistances;
  std::vector<double> inertias;
  std::vector<double> materialDistances;
  std::vector<double> moduli;
};

// Checks a member's lists and turns them into numbers. reportError raises an exception, so nothing
// after a failed check runs with a null pointer or mismatched lists.
Layout columnLayout(const std::string& what, const std::vector<BaseShape*>& shapes,
              std::vector<double> sectionDistances, const std::vector<BaseMaterial*>& materials,
              std::vector<double> materialDistances, double length) {
  if (shapes.size() < 2 || sectionDistances.size() != shapes.size() || materials.size() < 2 ||
      materialDistances.size() != materials.size())
    reportError(what + " needs at least two sections and two materials laid along it");
  Layout result;
  // The outer distances are forced onto the member's ends, whatever the lists said, so every
  // station from 0 to the length has an enclosing pair.
  sectionDistances.front() = 0.0;
  sectionDistances.back() = length;
  materialDistances.front() = 0.0;
  materialDistances.back() = length;
  result.sectionDistances = sectionDistances;
  result.materialDistances = materialDistances;
  for (const BaseShape* shape : shapes) {
    if (!shape) reportError(what + " has a missing section");
    result.inertias.push_back(shape->getSectionProperties(true).Ixx);
  }
  for (const BaseMaterial* material : materials) {
    if (!material) reportError(what + " has a missing material");
    result.moduli.push_back(material->getElasticModulus());
  }
  return result;
}

}  // namespace

double KeffCalculator::columnFlexuralStiffness(const Column& column) {
  const double height = column.getHeight();
  // Written as a negated comparison so that a NaN height is refused too; the division at the end
  // relies on this check.
  if (!(height > 0.0)) reportError("Column \"" + column.getName() + "\" has no height");
  const Layout laid = columnLayout("Column \"" + column.getName() + "\"", column.getSectionShapes(true),
                             column.getSectionDistances(true), column.getMaterials(true),
                             column.getMaterialDistances(true), height);
  // Starting from both ends, every change of section or material inside the column becomes a
  // station, so no interval spans a change, apart from section stations closer together than the
  // tolerance.
  std::vector<double> stations{0.0, height};
  for (double x : laid.sectionDistances) mergeStation(stations, x, false);
  for (double x : laid.materialDistances) mergeStation(stations, x, true);
  double sum = 0.0;
  for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
    const double inertia = intervalValue(laid.sectionDistances, laid.inertias, stations[k]);
    const double modulus = intervalValue(laid.materialDistances, laid.moduli, stations[k]);
    sum += inertia * modulus * (stations[k + 1] - stations[k]);
  }
  // The interval lengths add up to the height, so this is a length-weighted mean: a uniform column
  // with I = 2, E = 3 and height 10 sums to 60 and returns 6.
  return sum / height;
}

double KeffCalculator::girderStiffness(const Span& span, bool atSpanEnd) {
  const double length = span.getLength();
  const Layout laid =
      columnLayout("Span \"" + span.getName() + "\"", span.getSectionShapes(), span.getSectionDistances(),
             span.getMaterials(), span.getMaterialDistances(), length);
  const std::vector<double> hinges = span.getHingeDistances();
  const bool hinged = span.getNumHinges() > 0 && !hinges.empty();
  // The hinge nearest the bent governs: the last one when the bent is at the span's end, the first
  // one when it is at the span's beginning.
  const double hinge = hinged ? (atSpanEnd ? hinges.back() : hinges.front()) : 0.0;
  std::vector<double> stations{0.0, length};
  for (double x : laid.sectionDistances) mergeStation(stations, x, false);
  for (double x : laid.materialDistances) mergeStation(stations, x, false);
  // A station at the hinge lets the loop below drop whole intervals on its far side.
  if (hinged) mergeStation(stations, hinge, false);
  // The length of girder that restrains the bent. For a span of 100 with its hinge at 80, it is 20
  // seen from the end and 80 seen from the beginning.
  const double reach = !hinged ? length : (atSpanEnd ? length - hinge : hinge);
  double sum = 0.0;
  for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
    const double inertia = intervalValue(laid.sectionDistances, laid.inertias, stations[k]);
    double modulus = intervalValue(laid.materialDistances, laid.moduli, stations[k]);
    // Beyond the hinge the girder does not restrain the bent.
    if (hinged && (atSpanEnd ? stations[k] < hinge : stations[k + 1] > hinge)) modulus = 0.0;
    // Dividing by the square of the reach gives mean EI over length: a uniform EI of 6 over 10
    // adds up to 6 * 10 / 100 = 0.6.
    sum += inertia * modulus * (stations[k + 1] - stations[k]) / (reach * reach);
  }
  return sum;
}

double KeffCalculator::topFactor(int columns, double columnStiffness, double girderStiffness) {
  // Three columns of 2.0 against girders of 4.0 give 1.5. With practically no girder stiffness the
  // ratio would run off to infinity, so 10.0 stands for a top free to rotate.
  return girderStiffness > kTol ? columns * columnStiffness / girderStiffness : 10.0;
}

// A larger value means less rotational restraint; every type other than FIX and SPRING, pins
// included, gets 10.0.
double KeffCalculator::bottomFactor(int baseConnectionType) {
  switch (baseConnectionType) {
    case ConnectionVert::FIX:
      return 1.0;
    case ConnectionVert::SPRING:
      return 5.0;
    default:
      return 10.0;
  }
}

double KeffCalculator::bracedFactor(double gt, double gb) {
  // Full restraint at both ends (0, 0) gives 1 - 0.2 - 0.2 - 0.1 = 0.5; ratios of 1 and 1 give
  // about 0.766.
  return 1.0 - 1.0 / (5.0 + 9.0 * gt) - 1.0 / (5.0 + 9.0 * gb) - 1.0 / (10.0 + gt * gb);
}

double KeffCalculator::unbracedFactor(double gt, double gb) {
  const double k = 4.0 - 1.0 / (1.0 + 0.2 * gt) - 1.0 / (1.0 + 0.2 * gb) - 1.0 / (1.0 + 0.01 * gt * gb);
  // The first fit holds below 2: ratios of 1 and 1 give about 1.34. Ratios of 10 and 10 give 2.83
  // and go on to the second fit, which returns about 3.01. Two zero ratios give 1 and return here,
  // so the divisions by gt + gb below are not reached with a zero sum.
  if (k < 2.0) return k;
  const double a = gt * gb / (gt + gb) + 3.0;
  const double b = 36.0 / (gt + gb) + 6.0;
  // The program's documented constant, kept as it stands rather than 2 pi.
  return 6.2832 * a / (0.9 + std::sqrt(0.81 + 4.0 * a * b));
}

void KeffCalculator::compute() {
  // Cleared before the bent is tested, so a calculator without a bent answers 0.0 instead of
  // keeping old factors.
  columns_.clear();
  unbraced_.clear();
  braced_.clear();
  if (!bent_) return;
  columns_ = bent_->getColumns();
  const std::size_t n = columns_.size();
  // Both lists run parallel to columns_; an entry for a null column keeps its 0.0.
  unbraced_.assign(n, 0.0);
  braced_.assign(n, 0.0);

  double girders = 0.0;
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = links_ ? links_ : model ? model->getConnectivity() : nullptr;
  // Side 0 is the span behind, which meets the bent at its end, and side 1 the span ahead. The
  // ahead connection is read only for a jointed bent; otherwise the back connection speaks for
  // both sides. Without a connectivity no girder counts and the top ratio becomes 10.0.
  for (int side = 0; side < 2 && links; ++side) {
    const Span* span = side == 0 ? links->getSpanBackOfSub(bent_) : links->getSpanAhedOfSub(bent_);
    const ConnectionHorz connection =
        bent_->isJointed() && side == 1 ? bent_->getConnectionAhed() : bent_->getConnectionBack();
    if (!span || connection.getConnectionType() != ConnectionHorz::FIX) continue;
    girders += girderStiffness(*span, side == 0);
  }

  for (std::size_t i = 0; i < n; ++i) {
    const Column* column = columns_[i];
    if (!column) continue;
    // columnFlexuralStiffness has already refused a height that is not positive, so this division
    // cannot meet zero.
    const double own = columnFlexuralStiffness(*column) / column->getHeight();
    const double gt = topFactor(static_cast<int>(n), own, girders);
    const double gb = bottomFactor(column->getConnectionBottom().getConnectionType());
    unbraced_[i] = unbracedFactor(gt, gb);
    braced_[i] = bracedFactor(gt, gb);
  }
}

double KeffCalculator::getKeff(const std::string& which, const Column* column) const {
  // Columns are matched by pointer, so a copy of a column is not found and gives 0.0.
  const auto at = std::find(columns_.begin(), columns_.end(), column);
  if (at == columns_.end()) return 0.0;
  const auto index = static_cast<std::size_t>(at - columns_.begin());
  if (which == "unbraced") return unbraced_[index];
  if (which == "braced") return braced_[index];
  return 0.0;
}

/*
 * Derives the dimensions and bar positions of a bundle from its arrangement, the way the bar is
 * given, and the bar's size or area. Construction and loading end in compute(), while the setters
 * only mark the bundle stale, so compute() must follow them before a derived value is read.
 * compute() and the two offset methods each branch on the arrangement code and work from the same
 * outside diameter, so a new arrangement needs a case in all three and an entry in the list in
 * persist().
 */
#include "sections/ReinfBundle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ProgramVersion.h"
#include "sections/ModelDefaults.h"
#include "sections/SpecificationServices.h"

namespace {

// Bar sizes were numbered in the user's catalogue from this version on; older documents may hold
// a size of the other catalogue.
constexpr const char* kSizesPerUnitSystem = "0.7.10";

// cos(30 deg): the height of the third bar of a "3B" bundle above the two it rests on, per d.
const double kGroove = std::cos(std::numbers::pi / 6.0);

// Diameter of the single round bar with the same area: two bars of 0.79 give 1.58 and a diameter
// of about 1.42. A negative area counts as zero, which keeps the root defined.
double roundBarDiameter(double area) {
  return std::sqrt(4.0 * std::max(area, 0.0) / std::numbers::pi);
}

// Without version information, or with an empty file version, the document counts as not older, so
// its sizes are left alone.
bool isDocumentOlderThan(const char* version) {
  const ProgramVersion* programVersion = documentContext().programVersion();
  return programVersion != nullptr && !programVersion->getFileVersion().empty() &&
         programVersion->isFileVersionOlderThan(version);
}

}  // namespace

ReinfBundle::ReinfBundle() {
  sizeSystem_ = userUnitSystem();
  const std::vector<int> sizes = documentContext().get<SpecificationServices>().getBarSizes(sizeSystem_);
  // The sixth catalogue size, or 0 when the catalogue holds fewer than six.
  barSize_ = sizes.size() > 5 ? sizes[5] : 0;
  invalidate();
  compute();
}

ReinfBundle& ReinfBundle::operator=(const ReinfBundle& other) {
  BridgeObject::operator=(other);
  bundleType_ = other.bundleType_;
  barType_ = other.barType_;
  barSize_ = other.barSize_;
  barArea_ = other.barArea_;
  nomDiam_ = other.nomDiam_;
  outDiam_ = other.outDiam_;
  parallDim_ = other.parallDim_;
  normalDim_ = other.normalDim_;
  normalCG_ = other.normalCG_;
  bundleArea_ = other.bundleArea_;
  bundleDiam_ = other.bundleDiam_;
  // The flag travels with the derived values, so a copy of a computed bundle can be read at once
  // and a copy of a stale one stays stale.
  computed_ = other.computed_;
  sizeSystem_ = other.sizeSystem_;
  return *this;
}

void ReinfBundle::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  // Any other code would give a bundle of no bars, and a bar of no size: the steel would vanish.
  persistence.transferWord("BundleType", bundleType_, {"1B", "2H", "2P", "2V", "2N", "3B"});
  persistence.transferWord("BarType", barType_, {"B", "A", "D"});
  persistence.transferReal("BarArea", barArea_);
  persistence.transferInt("BarSize", barSize_);
  persistence.transferReal("NomDiam", nomDiam_);
  persistence.transferReal("OutDiam", outDiam_);
  persistence.transferReal("ParallDim", parallDim_);
  persistence.transferReal("NormalDim", normalDim_);
  persistence.transferReal("NormalCG", normalCG_);
  persistence.transferReal("BundleArea", bundleArea_);
  persistence.transferReal("BundleDiam", bundleDiam_);
  if (!persistence.isLoading()) return;
  // A document's sizes belong to its own unit system, which is the user's while it is read.
  sizeSystem_ = userUnitSystem();
  // Only a bar given by size is converted, and before compute(), which would otherwise look up the
  // old number in the wrong catalogue.
  if (barType_ == "B" && isDocumentOlderThan(kSizesPerUnitSystem))
    barSize_ = documentContext().get<SpecificationServices>().convertBarSize(barSize_, sizeSystem_);
  // The derived values just read are replaced, since lookup and geometry run again from the
  // inputs.
  invalidate();
  compute();
}

void ReinfBundle::compute() {
  const int system = userUnitSystem();
  // A bar given by area or diameter keeps the value the engineer gave: the catalogue row it
  // matches within the lookup's tolerance supplies only the other values, so a switch of unit
  // systems and back returns the same bar.
  double area = barArea_;
  double nominal = nomDiam_;
  documentContext().get<SpecificationServices>().lookupRebar(system, barType_, barSize_, area, nominal,
                                                             outDiam_);
  if (barType_ != "A") barArea_ = area;
  if (barType_ != "D") nomDiam_ = nominal;
  if (barType_ == "B" || barType_ == "A" || barType_ == "D") sizeSystem_ = system;

  const double d = outDiam_;
  if (bundleType_ == "1B") {
    parallDim_ = d;
    normalDim_ = d;
    normalCG_ = d / 2.0;
    bundleArea_ = barArea_;
    bundleDiam_ = nomDiam_;
  } else if (bundleType_ == "2H" || bundleType_ == "2P") {
    parallDim_ = 2.0 * d;
    normalDim_ = d;
    normalCG_ = d / 2.0;
    bundleArea_ = 2.0 * barArea_;
    bundleDiam_ = roundBarDiameter(bundleArea_);
  } else if (bundleType_ == "2V" || bundleType_ == "2N") {
    parallDim_ = d;
    normalDim_ = 2.0 * d;
    normalCG_ = d;
    bundleArea_ = 2.0 * barArea_;
    bundleDiam_ = roundBarDiameter(bundleArea_);
  } else if (bundleType_ == "3B") {
    parallDim_ = 2.0 * d;
    // With d = 1 the third bar's centre lies at 0.5 + 0.866 = 1.366, so the bundle is 1.866 deep;
    // the centroid is the mean of 0.5, 0.5 and 1.366, about 0.789.
    normalDim_ = (1.0 + kGroove) * d;
    normalCG_ = (0.5 + kGroove / 3.0) * d;
    bundleArea_ = 3.0 * barArea_;
    bundleDiam_ = roundBarDiameter(bundleArea_);
  }
  computed_ = true;
}

void ReinfBundle::recompute() {
  if (barType_ != "B") return;
  const int system = userUnitSystem();
  // The conversion needs the system the size came from, so sizeSystem_ moves on only afterwards.
  barSize_ = documentContext().get<SpecificationServices>().convertBarSize(barSize_, sizeSystem_, system);
  sizeSystem_ = system;
  invalidate();
  compute();
}

void ReinfBundle::setBundleType(const std::string& type) {
  bundleType_ = type;
  invalidate();
}

void ReinfBundle::setBarType(const std::string& type) {
  barType_ = type;
  invalidate();
}

void ReinfBundle::setBarSize(int size) {
  const int system = userUnitSystem();
  const std::vector<int> sizes = documentContext().get<SpecificationServices>().getBarSizes(system);
  if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) return;
  barSize_ = size;
  sizeSystem_ = system;
  invalidate();
}

// The value lasts only under bar type "A"; under "B" or "D" the next compute() puts the looked-up
// area in its place.
void ReinfBundle::setBarArea(double area) {
  barArea_ = area;
  invalidate();
}

void ReinfBundle::requireComputed() const {
  if (!computed_) reportError("ReinfBundle - has not been computed", true);
}

int ReinfBundle::getBarSize() const {
  // Under "B" the size is the input and can be read while the bundle is stale; otherwise it counts
  // as derived.
  if (barType_ != "B") requireComputed();
  return barSize_;
}

double ReinfBundle::getBarArea() const {
  if (barType_ != "A") requireComputed();
  return barArea_;
}

double ReinfBundle::getNomDiam() const {
  requireComputed();
  return nomDiam_;
}

double ReinfBundle::getOutDiam() const {
  requireComputed();
  return outDiam_;
}

double ReinfBundle::getParallDim() const {
  requireComputed();
  return parallDim_;
}

double ReinfBundle::getNormalDim() const {
  requireComputed();
  return normalDim_;
}

double ReinfBundle::getNormalCG() const {
  requireComputed();
  return normalCG_;
}

double ReinfBundle::getBundleArea() const {
  requireComputed();
  return bundleArea_;
}

double ReinfBundle::getBundleDiam() const {
  requireComputed();
  return bundleDiam_;
}

std::vector<double> ReinfBundle::getBarOffsetsParallel() const {
  requireComputed();
  const double d = outDiam_;
  if (bundleType_ == "1B") return {0.0};
  if (bundleType_ == "2H" || bundleType_ == "2P") return {-d / 2.0, d / 2.0};
  if (bundleType_ == "2V" || bundleType_ == "2N") return {0.0, 0.0};
  if (bundleType_ == "3B") return {-d / 2.0, d / 2.0, 0.0};
  return {};
}

std::vector<double> ReinfBundle::getBarOffsetsNormal() const {
  requireComputed();
  const double d = outDiam_;
  if (bundleType_ == "1B") return {d / 2.0};
  if (bundleType_ == "2H" || bundleType_ == "2P") return {d / 2.0, d / 2.0};
  if (bundleType_ == "2V" || bundleType_ == "2N") return {d / 2.0, 1.5 * d};
  if (bundleType_ == "3B") return {d / 2.0, d / 2.0, (0.5 + kGroove) * d};
  return {};
}

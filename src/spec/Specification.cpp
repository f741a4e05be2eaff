/*
 * Holds the design code and unit system in force and answers from them: the library of standard
 * trucks and lanes, which limit states count, reinforcing bar sizes and concrete properties. The
 * libraries are owned here and handed out as plain pointers, so emptying them ends every pointer
 * given out before. They are built on construction, after a document is read and when a change is
 * applied, with addSpecTruck refilling a truck of the same name in place. While a document is
 * read, reading_ lets that refill pass replaced axle groups to the reader. Material formulas take
 * and return internal units, converting to the units each formula is written in and back.
 */
#include "spec/Specification.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DocumentContext.h"
#include "core/EnumMapping.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ProgramVersion.h"
#include "core/TextUtils.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "units/UnitConverter.h"

namespace {

// The mapping is built on the first call and kept for the rest of the run, because callers receive
// a reference to it.
const EnumMapping& specTypeMapping() {
  static const EnumMapping mapping{{Specification::kLRFD, "LRFD"}, {Specification::kLFD, "LFD"}};
  return mapping;
}

const EnumMapping& specUnitMapping() {
  static const EnumMapping mapping{{Specification::kSI, "SI"}, {Specification::kUS, "US"}};
  return mapping;
}

// Range bounds belong to the range: a value that lands on a bound only after a unit conversion
// (0.155 kip/ft3 from internal units) must not be judged outside by its last bits.
constexpr double kBoundTolerance = 1e-9;
// The slack scales with the bound: for 0.155 it is 1.55e-10, and for a bound of 0 there would be
// none.
bool below(double value, double bound) {
  return value < bound - std::fabs(bound) * kBoundTolerance;
}
bool above(double value, double bound) {
  return value > bound + std::fabs(bound) * kBoundTolerance;
}

double toUnit(double internal, const char* unit) {
  return unitConverter.fromInternalSymbol(internal, unit);
}
double fromUnit(double value, const char* unit) {
  return unitConverter.toInternalSymbol(value, unit);
}

// Roots and powers of a non-positive strength or weight have no meaning here; they give 0.
double positiveSqrt(double x) {
  // The test also keeps a negative argument away from std::sqrt, whose NaN would spread into every
  // result computed from it.
  return x > 0.0 ? std::sqrt(x) : 0.0;
}
double positivePow(double x, double exponent) {
  return x > 0.0 ? std::pow(x, exponent) : 0.0;
}

const char* const kDensityCapped = "Concrete density out of range - Wc is capped";

// One bar in both unit systems: the US row in "in2"/"in", the SI row in "mm2"/"mm".
struct BarRow {
  // The size number is only unique within one system: 10 is in both tables, for bars of different
  // area. A size of 0 is in neither, and lookupRebar uses it for a bar that matches no row.
  int size;
  double area;
  double nominalDiameter;
  double outsideDiameter;
};

constexpr BarRow kUSBars[] = {
    {3, 0.11, 0.375, 0.44}, {4, 0.2, 0.5, 0.56},     {5, 0.31, 0.625, 0.69}, {6, 0.44, 0.75, 0.88},
    {7, 0.6, 0.875, 1.0},   {8, 0.79, 1.0, 1.13},    {9, 1.0, 1.128, 1.25},  {10, 1.27, 1.27, 1.44},
    {11, 1.56, 1.41, 1.63}, {14, 2.25, 1.693, 1.88}, {18, 4.0, 2.257, 2.5},
};
// Row i here must be the same bar as row i of the US table, since convertBarSize carries the index
// across: 3 pairs with 10, 4 with 13, 18 with 57. The assertion below checks only the row count,
// so an insertion or reordering has to be made in both tables alike.
constexpr BarRow kSIBars[] = {
    {10, 71.0, 9.53, 11.176},   {13, 129.0, 12.7, 14.224},  {16, 199.0, 15.88, 17.526},
    {19, 284.0, 19.05, 22.352}, {22, 387.0, 22.23, 25.4},   {25, 510.0, 25.4, 28.702},
    {29, 645.0, 28.65, 31.75},  {32, 819.0, 32.26, 36.576}, {36, 1006.0, 35.81, 41.402},
    {43, 1452.0, 43.0, 47.752}, {57, 2581.0, 57.33, 63.5},
};
constexpr std::size_t kBarRows = std::size(kUSBars);
static_assert(std::size(kSIBars) == kBarRows, "every bar has a row in both systems");

// An unknown unit system gives null, which the callers turn into an empty list, a size of 0, an
// index of -1 or untouched outputs.
const BarRow* barRows(int unitSystem) {
  if (unitSystem == Specification::kUS) return kUSBars;
  if (unitSystem == Specification::kSI) return kSIBars;
  return nullptr;
}

// Index of the size in a system's rows, or -1.
int barIndex(int unitSystem, int size) {
  const BarRow* rows = barRows(unitSystem);
  if (rows == nullptr) return -1;
  for (std::size_t i = 0; i < kBarRows; ++i)
    if (rows[i].size == size) return static_cast<int>(i);
  return -1;
}

// The SI rows are soft conversions of the US ones (at most 0.5 % apart) and neighbouring rows
// differ by more than 10 %, so 1 % finds a bar given in either system and no neighbour.
bool matchesCatalogue(double value, double catalogue) {
  // The tolerance is taken from the catalogue value: for 0.2 in2 it is 0.002, so 129 mm2, which is
  // about 0.19995 in2, finds the US size 4.
  return std::fabs(value - catalogue) <= 0.01 * catalogue;
}

}  // namespace

void clearAxleLists(std::vector<double>& firstWeights, std::vector<double>& firstSpacings,
                    std::vector<double>& secondWeights, std::vector<double>& secondSpacings) {
  firstWeights.clear();
  firstSpacings.clear();
  secondWeights.clear();
  secondSpacings.clear();
}

bool Specification::isFileOlderThan(const std::string& version) {
  const ProgramVersion* program = documentContext().programVersion();
  // Without a program version or a recorded file version the file counts as current, so no upgrade
  // step runs for it.
  if (program == nullptr) return false;
  const std::string file = program->getFileVersion();
  return !file.empty() && program->isFileVersionOlderThan(version);
}

Specification::Specification() {
  buildVehicleLibrary();
  buildLaneLibrary();
}

// Only the base part, the code and the units are copied. The trucks and lanes are neither copied
// nor rebuilt here, so the copy does not share or duplicate the library objects of its source.
Specification::Specification(const Specification& other)
    : AppObject(other), specType_(other.specType_), specUnit_(other.specUnit_) {}

Specification::~Specification() {
  clearLibraries();
}

void Specification::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferEnum("SpecType", specType_, specTypeMapping());
  persistence.transferEnum("SpecUnit", specUnit_, specUnitMapping());
  // Saving ends here: the code and units are written, while the library contents are not written
  // by this method and are rebuilt on reading.
  if (!persistence.isLoading()) return;
  missingLibraryNames_.clear();
  clearLibraries();
  // Must follow clearLibraries, which would discard whatever this step adopts from the old
  // document, and precede the build, which refills adopted trucks by name.
  if (isFileOlderThan("0.7.8")) upgradeOldLibraries(persistence);
  reading_ = &persistence;
  // The guard resets reading_ on leaving the function, also when a build step throws. Otherwise a
  // later applyChange would reach addSpecTruck with a pointer to a reader that may be gone.
  struct Forget {
    Persistence*& reading;
    ~Forget() { reading = nullptr; }
  } forget{reading_};
  buildVehicleLibrary();
  buildLaneLibrary();
}

void Specification::markChangePending(bool typeChanged) {
  // Has to be set before applyChange, which reads it to decide whether the libraries are emptied
  // first.
  typeChanged_ = typeChanged;
  changeMarker_ = '-';
}

void Specification::applyChange(int type, int units) {
  specType_ = type;
  specUnit_ = units;
  // With only the units changed the lists stay, so a truck refilled by addSpecTruck keeps its
  // address and pointers to it remain good. A change of code empties both lists, and pointers
  // taken earlier must not be used again. The new type and units are stored before this, so the
  // build steps see them.
  if (typeChanged_) clearLibraries();
  buildVehicleLibrary();
  buildLaneLibrary();
  changeMarker_ = '+';
}

void Specification::resetChange() {
  typeChanged_ = false;
  changeMarker_ = 'X';
}

void Specification::upgradeAfterLoad() {
  removeObsoleteTrucks();
  if (missingLibraryNames_.empty()) return;
  std::string text = "The design specification has no standard truck or lane of these names:";
  for (const std::string& name : missingLibraryNames_) text += "\r\n\"" + name + "\"";
  text += "\r\nThe vehicle entries that use them keep the names but carry no load for them.";
  // Emptied once the text is composed, so a second call does not report the same names again.
  missingLibraryNames_.clear();
  reportMessage(text, true);
}

void Specification::removeObsoleteTrucks() {
  if (!isFileOlderThan("0.7.8") || specType_ != kLRFD) return;
  static const char* const kObsolete[] = {"DV P13 Long Deck", "DV P11 Long Deck", "DV P9 Long Deck",
                                          "DV P7 Long Deck", "DV P5 Long Deck"};
  // Runs from the back so that an erase shifts only entries already visited. Erasing destroys the
  // truck, so pointers to it end here.
  for (std::size_t i = trucks_.size(); i-- > 0;) {
    const std::string name = trucks_[i]->getName();
    if (std::find(std::begin(kObsolete), std::end(kObsolete), name) != std::end(kObsolete))
      trucks_.erase(trucks_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Specification::noteMissingLibraryName(const std::string& name) {
  // Each name is kept once, in the order first met, so the message does not repeat a truck used by
  // several entries.
  if (std::find(missingLibraryNames_.begin(), missingLibraryNames_.end(), name) == missingLibraryNames_.end())
    missingLibraryNames_.push_back(name);
}

bool Specification::isSpecTruck(const LongTruck* truck) const {
  if (truck == nullptr) return false;
  // Compares addresses, not names: a clone of a library truck, or another truck with the same
  // name, is not a specification truck.
  return std::any_of(trucks_.begin(), trucks_.end(), [truck](const auto& t) { return t.get() == truck; });
}

bool Specification::isSpecLane(const LaneLoad* lane) const {
  if (lane == nullptr) return false;
  return std::any_of(lanes_.begin(), lanes_.end(), [lane](const auto& l) { return l.get() == lane; });
}

// The match is exact, including case. The library keeps ownership of the result, and null means
// the name is unknown.
LongTruck* Specification::findTruck(const std::string& name) const {
  for (const auto& truck : trucks_)
    if (truck->getName() == name) return truck.get();
  return nullptr;
}

LaneLoad* Specification::findLane(const std::string& name) const {
  for (const auto& lane : lanes_)
    if (lane->getName() == name) return lane.get();
  return nullptr;
}

std::vector<LongTruck*> Specification::getSpecTrucks() const {
  std::vector<LongTruck*> list;
  for (const auto& truck : trucks_) list.push_back(truck.get());
  return list;
}

std::vector<LaneLoad*> Specification::getSpecLanes() const {
  std::vector<LaneLoad*> list;
  for (const auto& lane : lanes_) list.push_back(lane.get());
  return list;
}

LongTruck* Specification::addSpecTruck(const std::string& name, const std::vector<double>& firstWeights,
                                       const std::vector<double>& firstSpacings, double minSpacing,
                                       double maxSpacing, const std::vector<double>& secondWeights,
                                       const std::vector<double>& secondSpacings) {
  LongTruck* truck = findTruck(name);
  if (truck == nullptr) {
    trucks_.push_back(std::make_unique<LongTruck>());
    truck = trucks_.back().get();
    truck->setName(name);
  } else if (reading_ != nullptr && truck->getNumAxleSets() > 0) {
    // A truck adopted from the document being read: the reader still holds its stored groups
    // (for postLoad) until the whole document is read, so they must outlive the refill.
    auto stored = std::make_unique<LongTruck>();
    // The groups move as one block and keep their addresses, so what the reader holds still points
    // at them. Clearing the truck without this would destroy them.
    truck->moveAxleSetsTo(*stored);
    reading_->keepUntilResolved(std::move(stored));
  }
  // Needed on a refill because addAxleSet appends: the old groups would otherwise stay in front of
  // the new ones.
  truck->clear();
  // Front group first and not spanning alone, as the table defines its trucks (the caller marks
  // the one that spans alone). An older document's stored copy may say otherwise, but its save
  // names the truck only and the save's reader takes the table's: the flags of the copy would
  // last only until then.
  if (!truck->isForward()) truck->reverse();  // the emptied truck: only the flag turns
  truck->setExclusiveSpan(false);
  // The range given here is dropped, because the truck is still empty and a range is recorded only
  // between two groups. A truck with two groups thus ends with one range, the minSpacing and
  // maxSpacing of the next line.
  truck->addAxleSet(firstWeights, firstSpacings, 0.0, LongTruck::kUnboundedSpacing);
  if (!secondWeights.empty()) truck->addAxleSet(secondWeights, secondSpacings, minSpacing, maxSpacing);
  return truck;
}

void Specification::clearLibraries() {
  trucks_.clear();
  lanes_.clear();
}

void Specification::checkLimitState(std::string limitState, std::string stressKind, bool& isLimitState,
                                    bool& usedForStress) const {
  isLimitState = false;
  // Stays true unless an LRFD rule below clears it, so it is also true for a name that is no limit
  // state. Callers need both flags.
  usedForStress = true;
  auto among = [&limitState](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&limitState](const char* n) { return limitState == n; });
  };
  if (specType_ == kLRFD) {
    // The fatigue state of the load-factor table is "FAT1"; it counts like "FAT".
    isLimitState = among({"STR-I", "STR-II", "STR-III", "STR-IV", "STR-V", "EXT-I", "EXT-II", "SER-I",
                          "SER-II", "SER-III", "SER-IV", "FAT", "FAT1"});
    // Together with the tension rule this leaves SER-I for compression only, SER-III, FAT and FAT1
    // for tension only, and SER-II and SER-IV for neither. Strength and extreme states serve both.
    if (stressKind == "COMPRESSION" && among({"SER-II", "SER-III", "SER-IV", "FAT", "FAT1"}))
      usedForStress = false;
    if (stressKind == "TENSION" && among({"SER-I", "SER-II", "SER-IV"})) usedForStress = false;
  } else if (specType_ == kLFD) {
    isLimitState = among({"GRP-I",   "GRP-IPC", "GRP-IPW", "GRP-IP3D", "GRP-II",   "GRP-III", "GRP-IV",
                          "GRP-V",   "GRP-VI",  "GRP-VII", "GRP-VIII", "GRP-IX",   "SER-I",   "SER-II",
                          "SER-III", "SER-IV",  "SER-V",   "SER-VI",   "SER-VIII", "SER-IX"});
  }
}

std::vector<int> Specification::getBarSizes(int unitSystem) {
  std::vector<int> sizes;
  const BarRow* rows = barRows(unitSystem);
  if (rows == nullptr) return sizes;
  for (std::size_t i = 0; i < kBarRows; ++i) sizes.push_back(rows[i].size);
  return sizes;
}

// The kind says which argument is the input: "B" the size, "A" the area, "D" the nominal diameter,
// the latter two in internal units. A match overwrites all four values with the catalogue row, so
// an area slightly off is snapped to the table. An unknown system, kind or size leaves all four as
// they came.
void Specification::lookupRebar(int unitSystem, const std::string& kind, int& barSize, double& area,
                                double& nominalDiameter, double& outsideDiameter) {
  const BarRow* rows = barRows(unitSystem);
  if (rows == nullptr) return;
  const char* areaUnit = unitSystem == kUS ? "in2" : "mm2";
  const char* lengthUnit = unitSystem == kUS ? "in" : "mm";
  auto take = [&](const BarRow& row) {
    barSize = row.size;
    area = unitConverter.toInternalSymbol(row.area, areaUnit);
    nominalDiameter = unitConverter.toInternalSymbol(row.nominalDiameter, lengthUnit);
    outsideDiameter = unitConverter.toInternalSymbol(row.outsideDiameter, lengthUnit);
  };
  if (kind == "B") {
    const int i = barIndex(unitSystem, barSize);
    if (i >= 0) take(rows[i]);
  } else if (kind == "A") {
    const double a = unitConverter.fromInternalSymbol(area, areaUnit);
    for (std::size_t i = 0; i < kBarRows; ++i) {
      if (matchesCatalogue(a, rows[i].area)) return take(rows[i]);
    }
    barSize = 0;
    // No catalogue bar fits, so the bar is taken as a plain round one: 0.5 in2 gives a diameter of
    // about 0.798 in. The given area is kept, and a negative one gives diameter 0.
    nominalDiameter = std::sqrt(4.0 * std::max(area, 0.0) / std::numbers::pi);
    outsideDiameter = nominalDiameter;
  } else if (kind == "D") {
    const double d = unitConverter.fromInternalSymbol(nominalDiameter, lengthUnit);
    for (std::size_t i = 0; i < kBarRows; ++i) {
      if (matchesCatalogue(d, rows[i].nominalDiameter)) return take(rows[i]);
    }
    barSize = 0;
    area = std::numbers::pi * nominalDiameter * nominalDiameter / 4.0;
    outsideDiameter = nominalDiameter;
  }
}

int Specification::convertBarSize(int barSize, int toSystem) {
  if (barRows(toSystem) == nullptr) return 0;
  // A size that already exists in the target system is returned as it is. Size 10 exists in both,
  // so asking for SI returns 10, while the overload that names US as the source returns 32. Use
  // that overload whenever the source system is known.
  if (barIndex(toSystem, barSize) >= 0) return barSize;
  return convertBarSize(barSize, toSystem == kUS ? kSI : kUS, toSystem);
}

int Specification::convertBarSize(int barSize, int fromSystem, int toSystem) {
  const BarRow* target = barRows(toSystem);
  const int i = barIndex(fromSystem, barSize);
  // A size missing from the source system, or an unknown system on either side, gives 0, which is
  // no bar size.
  if (target == nullptr || i < 0) return 0;
  return target[i].size;
}

double Specification::calcShearModulus(double elasticModulus, double poissonRatio) const {
  // The result is in the unit of the elastic modulus; a ratio of 0.2 gives E / 2.4. The ratio must
  // not be -1, which would divide by zero.
  return elasticModulus / (2.0 * (1.0 + poissonRatio));
}

void Specification::calcConcreteDensity(double fc, double& density, double& unitWeight,
                                        std::string& message) const {
  message.clear();
  density = 0.0;
  unitWeight = 0.0;
  // Only LRFD in SI computes the mass density first and derives the unit weight. The other cases
  // compute the unit weight and derive the density, and LFD does so whatever the unit system. An
  // unknown code leaves both at 0 with no message.
  if (specType_ == kLRFD && specUnit_ == kSI) {
    const double f = toUnit(fc, "MPa");
    double w = 2320.0;
    if (above(f, 105.0)) {
      w = 2481.5;
      message = kDensityCapped;
    } else if (above(f, 35.0)) {
      // For 50 MPa this gives 2355 kg/m3. At 105 MPa it reaches 2481.5, the capped value above, so
      // the curve has no jump there.
      w = 2.3 * f + 2240.0;
    }
    density = fromUnit(w, "kg/m3");
    unitWeight = densityToUnitWeight(density);
    return;
  }
  if ((specType_ == kLRFD && specUnit_ == kUS) || specType_ == kLFD) {
    const double f = toUnit(fc, "ksi");
    double w = 0.145;
    if (above(f, 15.0)) {
      w = 0.155;
      message = kDensityCapped;
    } else if (above(f, 5.0)) {
      // For 10 ksi this gives 0.15 kip/ft3. The line meets the constant 0.145 at 5 ksi and the cap
      // 0.155 at 15 ksi.
      w = 0.001 * f + 0.14;
    }
    unitWeight = fromUnit(w, "kip/ft3");
    density = unitWeightToDensity(unitWeight);
  }
}

double Specification::calcConcreteModulus(double density, double unitWeight, double fc,
                                          std::string& message) const {
  message.clear();
  if (specType_ == kLRFD && specUnit_ == kSI) {
    const double w = toUnit(density, "kg/m3");
    const double f = toUnit(fc, "MPa");
    // The message is only a warning: the modulus is still computed with the value as given, not
    // with one brought back into range.
    if (below(w, 1440.0) || above(w, 2500.0))
      message = "Concrete density out of range - Ec will be approximate";
    return fromUnit(0.043 * positivePow(w, 1.5) * positiveSqrt(f), "MPa");
  }
  if (specType_ == kLRFD && specUnit_ == kUS) {
    // This branch and the LFD one read only the unit weight, the SI branch only the density, so
    // the caller must supply both consistently, as calcConcreteDensity does.
    const double w = toUnit(unitWeight, "kip/ft3");
    const double f = toUnit(fc, "ksi");
    if (below(w, 0.09) || above(w, 0.155))
      message = "Concrete unit weight out of range - Ec will be approximate";
    // With 0.145 kip/ft3 and 4 ksi this gives about 3990 ksi. A weight or strength of 0 or below
    // gives a modulus of 0.
    return fromUnit(120000.0 * positivePow(w, 2.0) * positivePow(f, 0.33), "ksi");
  }
  if (specType_ == kLFD) {
    const double w = toUnit(unitWeight, "lb/ft3");
    const double f = toUnit(fc, "psi");
    if (below(w, 90.0) || above(w, 155.0))
      message = "Concrete unit weight out of range - Ec will be approximate";
    return fromUnit(33.0 * positivePow(w, 1.5) * positiveSqrt(f), "psi");
  }
  return 0.0;
}

double Specification::calcModulusOfRupture(double fc) const {
  // The factor belongs to the unit of the strength, so the conversion and the factor must change
  // together: 4 ksi gives 0.48 ksi under LRFD, and 4000 psi gives about 474 psi under LFD. A
  // strength of 0 or below gives 0.
  if (specType_ == kLRFD && specUnit_ == kSI) return fromUnit(0.97 * positiveSqrt(toUnit(fc, "MPa")), "MPa");
  if (specType_ == kLRFD && specUnit_ == kUS) return fromUnit(0.24 * positiveSqrt(toUnit(fc, "ksi")), "ksi");
  if (specType_ == kLFD) return fromUnit(7.5 * positiveSqrt(toUnit(fc, "psi")), "psi");
  return 0.0;
}

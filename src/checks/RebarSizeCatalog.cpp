/*
 * Looks up standard bar sizes by name in a fixed table and gives a placed bar its default yield
 * strength and its values in internal units. A bar stores the row index rather than a copy of the
 * row, so its name, area and diameters are read from the table on demand in the row's own units;
 * conversion happens in the two internal getters.
 */
#include "checks/RebarSizeCatalog.h"

#include <array>
#include <map>

#include "units/UnitConverter.h"

namespace {

// Positions matter: a default RebarBar points at index 1, "#4". A kRowCount larger than the list
// would leave rows with null names, from which nameIndex cannot build strings.
constexpr std::array<RebarSizeCatalog::Row, RebarSizeCatalog::kRowCount> kRows{{
    {"#3", 0, 0.376, 0.375, 0.44, 0.11},     {"#4", 0, 0.668, 0.5, 0.56, 0.2},
    {"#5", 0, 1.043, 0.625, 0.69, 0.31},     {"#6", 0, 1.502, 0.75, 0.88, 0.44},
    {"#7", 0, 2.044, 0.875, 1.0, 0.6},       {"#8", 0, 2.67, 1.0, 1.13, 0.79},
    {"#9", 0, 3.4, 1.128, 1.25, 1.0},        {"#10", 0, 4.303, 1.27, 1.44, 1.27},
    {"#11", 0, 5.313, 1.41, 1.63, 1.56},     {"#14", 0, 7.65, 1.693, 1.88, 2.25},
    {"#18", 0, 13.6, 2.257, 2.5, 4.0},       {"#13", 1, 0.994, 12.7, 14.2, 129.0},
    {"#16", 1, 1.552, 15.9, 17.5, 199.0},    {"#19", 1, 2.235, 19.1, 22.4, 284.0},
    {"#22", 1, 3.042, 22.2, 25.4, 387.0},    {"#25", 1, 3.973, 25.4, 28.7, 510.0},
    {"#29", 1, 5.06, 28.7, 31.8, 645.0},     {"#32", 1, 6.404, 32.3, 36.6, 819.0},
    {"#36", 1, 7.907, 35.8, 41.4, 1006.0},   {"#43", 1, 11.38, 43.0, 47.8, 1452.0},
    {"#57", 1, 20.24, 57.3, 63.5, 2581.0},   {"#10M", 2, 0.785, 11.3, 14.0, 100.0},
    {"#15M", 2, 1.57, 16.0, 18.0, 200.0},    {"#20M", 2, 2.355, 19.5, 22.0, 300.0},
    {"#25M", 2, 3.925, 25.2, 28.0, 500.0},   {"#30M", 2, 5.495, 29.9, 34.0, 700.0},
    {"#35M", 2, 7.85, 35.7, 40.0, 1000.0},   {"#45M", 2, 11.775, 43.7, 50.0, 1500.0},
    {"#55M", 2, 19.625, 56.4, 62.0, 2500.0},
}};

const std::map<std::string, int>& nameIndex() {
  static const std::map<std::string, int> index = [] {
    std::map<std::string, int> names;
    for (int i = 0; i < RebarSizeCatalog::kRowCount; ++i)
      names.emplace(kRows[static_cast<std::size_t>(i)].name, i);
    return names;
  }();
  return index;
}

// The internal units are fixed, so each factor is worked out once.
double squareInch() {
  static const double factor = unitConverter.toInternalSymbol(1.0, "in2");
  return factor;
}
double squareMillimetre() {
  static const double factor = unitConverter.toInternalSymbol(1.0, "mm2");
  return factor;
}
double ksi() {
  static const double factor = unitConverter.toInternalSymbol(1.0, "ksi");
  return factor;
}
double megapascal() {
  static const double factor = unitConverter.toInternalSymbol(1.0, "MPa");
  return factor;
}

// The number alone does not tell the system: 10 gives "#10", an inch-pound size, 25 gives "#25", a
// metric one, and 25 with metricM gives "#25M".
std::string sizeName(int number, bool metricM) {
  return "#" + std::to_string(number) + (metricM ? "M" : "");
}

}  // namespace

int RebarSizeCatalog::find(const std::string& name) {
  const auto& names = nameIndex();
  const auto found = names.find(name);
  if (found == names.end()) throw RebarSizeException(name);
  return found->second;
}

const RebarSizeCatalog::Row& RebarSizeCatalog::row(int index) {
  // A negative index becomes a huge unsigned one in the cast, so at() rejects it too.
  return kRows.at(static_cast<std::size_t>(index));
}

double RebarSizeCatalog::defaultYieldStrength(int system) {
  switch (system) {
    case INCH_POUND:
      return 60.0;
    case METRIC:
      return 420.0;
    default:
      return 400.0;
  }
}

// The yield strength is looked up through catalogueIndex_, so the index must stay declared before
// it in the class: members are initialised in declaration order.
RebarBar::RebarBar(const std::string& name, const Point2D& location)
    : catalogueIndex_(RebarSizeCatalog::find(name)),
      yieldStrength_(RebarSizeCatalog::defaultYieldStrength(RebarSizeCatalog::row(catalogueIndex_).system)),
      location_(location) {}

RebarBar::RebarBar(int number, bool metricM, const Point2D& location)
    : RebarBar(sizeName(number, metricM), location) {}

double RebarBar::getInternalArea() const {
  // Both metric systems use mm2, so one test is enough: "#8" converts 0.79 in2 and "#25M" 500 mm2.
  return getArea() * (isInchPound() ? squareInch() : squareMillimetre());
}

double RebarBar::getInternalYieldStrength() const {
  return yieldStrength_ * (isInchPound() ? ksi() : megapascal());
}

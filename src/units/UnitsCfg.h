#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/PersistentObject.h"
#include "units/UnitOfMeasure.h"

// The quantity indices of a unit configuration; the numbers are fixed (documents, unit keys).
namespace UnitQuantity {
enum : int {
  majorLength,
  minorLength,
  area,
  volume,
  inertia,
  length2,
  length3,
  length4,
  heaviness,
  density,
  unitWeight,
  force,
  linearForce,
  stress,
  moment,
  linearMoment,
  angle,
  bearing,
  temperature,
  perLength,
  stiffnessTranslation,
  stiffnessRotation,
  stiffnessCoupling,
  count
};
static_assert(force == 11 && angle == 16 && count == 23);
}  // namespace UnitQuantity

// The user's choice of display unit for each of the 23 quantities. Values are always held in
// internal units; a configuration only decides the display side of a conversion. It points to
// catalogue units without owning them, and is copied and compared by unit identity.
//
// Quantity indices: 0 major_length, 1 minor_length, 2 area, 3 volume, 4 inertia, 5 length2,
// 6 length3, 7 length4, 8 heaviness, 9 density, 10 unit_weight, 11 force, 12 linear_force,
// 13 stress, 14 moment, 15 linear_moment, 16 angle, 17 bearing, 18 temperature, 19 per_length,
// 20 stiffness_translation, 21 stiffness_rotation, 22 stiffness_coupling.
class UnitsCfg : public PersistentObject {
 public:
  static constexpr int kQuantityCount = UnitQuantity::count;
  static constexpr int kPresetSI = 0;
  static constexpr int kPresetUS = 1;

  // Preset 0 is SI, 1 is US. Density, angle and bearing are the same for every preset number;
  // the other quantities stay unset for any other number.
  explicit UnitsCfg(int preset);
  UnitsCfg(const UnitsCfg& other) = default;
  UnitsCfg& operator=(const UnitsCfg& other) = default;
  ~UnitsCfg() override = default;

  bool operator==(const UnitsCfg& other) const { return units_ == other.units_; }
  bool operator!=(const UnitsCfg& other) const { return !(*this == other); }

  // Null for an index outside 0 to 22; setUnit ignores such an index.
  const UnitOfMeasure* getUnit(int index) const;
  void setUnit(int index, const UnitOfMeasure* unit);

  // A document keeps only the user unit system; the configuration is rebuilt from that preset
  // on load, so it transfers nothing itself.
  void persist(Persistence&) override {}

  static bool isValidQuantity(int index) { return index >= 0 && index < kQuantityCount; }
  // "Major Length", "Density, Unit Wt." ...; empty for an invalid index.
  static std::string getQuantityDisplayName(int index);
  // The selectable units of the quantity, in list order; empty for an invalid index.
  static std::vector<const UnitOfMeasure*> getQuantityUnits(int index);
  // The first selectable unit whose symbol or name the text names, blanks and letter case
  // ignored; a typed 2 or 3 stands for ² or ³ when compared with symbols ("kip/ft3").
  static const UnitOfMeasure* findQuantityUnit(int index, const std::string& text);

 private:
  std::array<const UnitOfMeasure*, kQuantityCount> units_{};
};

// The text without white space, letters A to Z lowered; other characters stay.
std::string normalizeUnitText(const std::string& text);

// Display decimals by unit identity: for the feet-inch form the power of two of the finest inch
// fraction, for the degree-minute-second and bearing forms the decimals of the seconds.
int getUnitPrecision(const UnitOfMeasure* unit);
void setUnitPrecision(const UnitOfMeasure* unit, int decimals);
void removeUnitPrecision(const UnitOfMeasure* unit);
std::vector<const UnitOfMeasure*> getPrecisionUnits();
int getDefaultPrecision();
void setDefaultPrecision(int decimals);
char getDigitGroupSeparator();
void setDigitGroupSeparator(char separator);
// Restores the built-in precision table, default and separator.
void resetUnitPrecisions();

// The user's configuration is owned by the application root, which sets it here; the units code
// only reads it. Without one the SI preset applies. resetUserUnitsCfg forgets the pointer and
// restores that fallback (for tests).
void setUserUnitsCfg(UnitsCfg* cfg);
UnitsCfg* getUserUnitsCfg();
void resetUserUnitsCfg();

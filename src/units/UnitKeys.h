#pragma once

#include <string>
#include <string_view>

// A key of the user's unit configuration: the quantity whose user unit a value is shown and read
// in. Only the named keys below exist, so a misspelt key fails to compile instead of printing
// "0.0". The converter also takes unit symbols ("ft", "kip-ft") as text; keys go through these.
class UnitKey {
 public:
  explicit consteval UnitKey(const char* text) : text_(text) {}

  constexpr const char* text() const { return text_; }
  // Fields and tables that hold a unit text (a key or a symbol) take the key's text.
  operator std::string() const { return text_; }
  constexpr operator const char*() const { return text_; }

  friend constexpr bool operator==(UnitKey a, UnitKey b) {
    return std::string_view(a.text_) == std::string_view(b.text_);
  }
  // A unit text held as text equals a key when it is the key's text.
  friend constexpr bool operator==(UnitKey a, std::string_view text) {
    return std::string_view(a.text_) == text;
  }

 private:
  const char* text_;
};

namespace unit_key {

// A length has two: the long one of the bridge (span lengths, stations, distances along a member,
// in feet or metres) and the short one of a cross-section (depths, offsets, in inches or
// millimetres).
inline constexpr UnitKey kMajorLength{"major_length"};
inline constexpr UnitKey kMinorLength{"minor_length"};
inline constexpr UnitKey kArea{"area"};
inline constexpr UnitKey kVolume{"volume"};
inline constexpr UnitKey kInertia{"inertia"};
// The short length squared, cubed and to the fourth: a section's area, modulus and inertia.
inline constexpr UnitKey kLength2{"length2"};
inline constexpr UnitKey kLength3{"length3"};
inline constexpr UnitKey kLength4{"length4"};
inline constexpr UnitKey kDensity{"density"};
inline constexpr UnitKey kUnitWeight{"unit_weight"};
inline constexpr UnitKey kHeaviness{"heaviness"};
inline constexpr UnitKey kForce{"force"};
inline constexpr UnitKey kLinearForce{"linear_force"};
inline constexpr UnitKey kStress{"stress"};
inline constexpr UnitKey kMoment{"moment"};
inline constexpr UnitKey kLinearMoment{"linear_moment"};
inline constexpr UnitKey kAngle{"angle"};
inline constexpr UnitKey kBearing{"bearing"};
inline constexpr UnitKey kTemperature{"temperature"};
inline constexpr UnitKey kPerLength{"per_length"};
inline constexpr UnitKey kStiffnessTranslation{"stiffness_translation"};
inline constexpr UnitKey kStiffnessRotation{"stiffness_rotation"};
inline constexpr UnitKey kStiffnessCoupling{"stiffness_coupling"};

// Every key, in the order of the quantities they stand for.
inline constexpr UnitKey kAll[] = {
    kMajorLength,
    kMinorLength,
    kArea,
    kVolume,
    kInertia,
    kLength2,
    kLength3,
    kLength4,
    kHeaviness,
    kDensity,
    kUnitWeight,
    kForce,
    kLinearForce,
    kStress,
    kMoment,
    kLinearMoment,
    kAngle,
    kBearing,
    kTemperature,
    kPerLength,
    kStiffnessTranslation,
    kStiffnessRotation,
    kStiffnessCoupling,
};

}  // namespace unit_key

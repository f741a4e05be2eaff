#pragma once

#include <string_view>

namespace unit_key_detail {

// The keys of the user's unit configuration, in the order of their quantities.
inline constexpr std::string_view kTexts[] = {
    "major_length",
    "minor_length",
    "area",
    "volume",
    "inertia",
    "length2",
    "length3",
    "length4",
    "heaviness",
    "density",
    "unit_weight",
    "force",
    "linear_force",
    "stress",
    "moment",
    "linear_moment",
    "angle",
    "bearing",
    "temperature",
    "per_length",
    "stiffness_translation",
    "stiffness_rotation",
    "stiffness_coupling",
};

// Not constexpr: reaching it while a key is built at compile time stops the build.
inline const char* notAUnitKey(const char* text) {
  return text;
}

consteval const char* checkedKey(const char* text) {
  for (std::string_view known : kTexts)
    if (known == text) return text;
  return notAUnitKey(text);
}

}  // namespace unit_key_detail

// A key of the user's unit configuration: the quantity whose user unit a value is shown and read
// in. A key is built only at compile time and only from one of the configuration's key texts, and
// nothing turns a text into a key or a key into a text by itself, so a misspelt key fails to
// compile instead of printing "0.0". Unit symbols read from a file or typed by the user ("ft",
// "kip-ft") go through the converter's symbol forms instead.
class UnitKey {
 public:
  explicit consteval UnitKey(const char* text) : text_(unit_key_detail::checkedKey(text)) {}

  // The key as the unit configuration names it, for the few places that must write it out.
  constexpr const char* text() const { return text_; }

  friend constexpr bool operator==(UnitKey a, UnitKey b) {
    return std::string_view(a.text_) == std::string_view(b.text_);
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

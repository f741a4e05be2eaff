/*
 * Holds the terms of a symmetric spring matrix in one flat array and reaches them by text key. The
 * key table sets the order: a key's position there is its index in the array, and both lookup and
 * storage go through it.
 */
#include "model/Stiffness.h"

#include <cstddef>

#include "core/EnumMapping.h"
#include "core/Persistence.h"

// The order must match terms_. Rows of 6, 5, 4, 3, 2 and 1 entries make up the 21, so KF2F2 stands
// at index 6.
const std::array<const char*, Stiffness::kTermCount>& Stiffness::termKeys() {
  static const std::array<const char*, kTermCount> keys = {
      "KF1F1", "KF1F2", "KF1F3", "KF1M1", "KF1M2", "KF1M3", "KF2F2", "KF2F3", "KF2M1", "KF2M2", "KF2M3",
      "KF3F3", "KF3M1", "KF3M2", "KF3M3", "KM1M1", "KM1M2", "KM1M3", "KM2M2", "KM2M3", "KM3M3"};
  return keys;
}

namespace {
// Compares exactly, so the mirrored key "KF2F1" is not found and gives -1.
int termIndex(const std::string& key) {
  const auto& keys = Stiffness::termKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (key == keys[i]) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Going to TRANSLATION or ROTATION keeps just the three diagonal terms of that kind. The others
// become zero and do not return when the kind is set back to FULL6X6, which clears nothing.
void Stiffness::setStiffnessType(int kind) {
  stiffnessType_ = kind;
  if (kind != TRANSLATION && kind != ROTATION) return;
  const char* kept[3] = {"KF1F1", "KF2F2", "KF3F3"};
  if (kind == ROTATION) {
    kept[0] = "KM1M1";
    kept[1] = "KM2M2";
    kept[2] = "KM3M3";
  }
  std::array<double, kTermCount> cleared{};
  for (const char* key : kept) {
    const int index = termIndex(key);
    cleared[static_cast<std::size_t>(index)] = terms_[static_cast<std::size_t>(index)];
  }
  terms_ = cleared;
}

double Stiffness::getTerm(const std::string& key) const {
  const int index = termIndex(key);
  return index < 0 ? -1.0 : terms_[static_cast<std::size_t>(index)];
}

void Stiffness::setTerm(const std::string& key, double value) {
  const int index = termIndex(key);
  if (index >= 0) terms_[static_cast<std::size_t>(index)] = value;
}

void Stiffness::persist(Persistence& persistence) {
  // The comma belongs to the stored name.
  static const EnumMapping kinds{{TRANSLATION, "TRANSLATION,"}, {ROTATION, "ROTATION"}, {FULL6X6, "FULL6X6"}};
  BridgeObject::persist(persistence);
  // Transfers the kind straight into the field, not through setStiffnessType, so loading does not
  // clear terms outside the kind.
  persistence.transferEnum("StiffnessType", stiffnessType_, kinds);
  const auto& keys = termKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) persistence.transferReal(keys[i], terms_[i]);
}

/*
 * Builds a LoadComb for each combination of a load manager's factor table and sorts those with
 * loads into four owned lists. The work is done once, in the constructors; afterwards the lists
 * are only read out or transferred to and from a document.
 */
#include "loads/LoadCombs.h"

#include <cstddef>

#include "core/DocumentContext.h"
#include "core/OwnedPointers.h"
#include "core/Persistence.h"
#include "loads/LoadComb.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"

LoadCombs::LoadCombs() {
  build(documentContext().loadManager());
}

LoadCombs::LoadCombs(const LoadManager& loads) {
  build(&loads);
}

LoadCombs::LoadCombs(const LoadCombs& other) : AppObject(other) {}

LoadCombs& LoadCombs::operator=(const LoadCombs& other) {
  AppObject::operator=(other);
  return *this;
}

// Defined here because destroying the lists needs the complete LoadComb, which the header only
// declares.
LoadCombs::~LoadCombs() = default;

void LoadCombs::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferOwnedList("LoadCombsSer", service_);
  persistence.transferOwnedList("LoadCombsStr", strength_);
  persistence.transferOwnedList("LoadCombsExt", extreme_);
  persistence.transferOwnedList("LoadCombsFat", fatigue_);
}

// The pointers stay owned by this object and must not be used after it is gone.
std::vector<LoadComb*> LoadCombs::getLoadCombs(int type) const {
  switch (type) {
    case LoadComb::kService:
      return pointersOf(service_);
    case LoadComb::kStrength:
      return pointersOf(strength_);
    case LoadComb::kExtreme:
      return pointersOf(extreme_);
    case LoadComb::kFatigue:
      return pointersOf(fatigue_);
    default:
      break;
  }
  std::vector<LoadComb*> all;
  for (const auto* list : {&service_, &strength_, &extreme_, &fatigue_})
    for (const auto& comb : *list) all.push_back(comb.get());
  return all;
}

void LoadCombs::build(const LoadManager* loads) {
  if (loads == nullptr || loads->getLoadFactors() == nullptr) return;
  std::vector<std::string> names;
  std::vector<std::string> descriptions;
  std::vector<std::string> types;
  loads->getLoadFactors()->getCombinations(names, descriptions, types);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A description or type list shorter than the names gives empty texts instead of a read past
    // its end.
    const std::string description = i < descriptions.size() ? descriptions[i] : std::string();
    const std::string type = i < types.size() ? types[i] : std::string();
    auto comb = std::make_unique<LoadComb>(*loads, names[i], description, type, LoadComb::kTypeFromText);
    // The constructor has already run LoadComb::build, so the load list is final at this point.
    if (comb->getLoadTypes().empty()) continue;
    // A type text that matches none of the four leaves comb in place, and it is destroyed at the
    // end of the iteration.
    if (type == "SER")
      service_.push_back(std::move(comb));
    else if (type == "STR")
      strength_.push_back(std::move(comb));
    else if (type == "EXT")
      extreme_.push_back(std::move(comb));
    else if (type == "FAT")
      fatigue_.push_back(std::move(comb));
  }
}

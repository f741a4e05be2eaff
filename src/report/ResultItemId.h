#pragma once

// The items of the result catalogue by name. The tree of View > Report Details and Graph Details
// (ResultInfo), the generator table and the generators that tell items apart name an item by
// these, so that a misspelt item fails to compile instead of giving a chapter that never comes;
// the ids are scoped, so no plain number passes for an item either. The numbers are the items'
// identities (stored graph selections keep them): never renumber.
//
// Added dead, temperature, creep and user loads lay out their items alike, each its group's id
// plus the same offset (see PlainLoadItem); the dead load and the prestress keep their own order.
namespace result_item {

enum class Id : int {
  kTableOfContents = 0,
  kInputSummary = 1,

  kDeadLoad = 2,
  kDeadLoadFeDisplacements = 3,
  kDeadLoadFeForces = 4,
  kDeadLoadSpanForces = 5,
  kDeadLoadColumnForces = 6,
  kDeadLoadBentReactions = 7,
  kDeadLoadAbutmentReactions = 8,

  // Their items: the group's id plus a PlainLoadItem (10 to 15, 17 to 22, 24 to 29).
  kAddedDeadLoad = 9,
  kTemperatureLoad = 16,
  kCreepLoad = 23,

  kLiveLoad = 30,
  kInfluenceLines = 31,
  kLiveLoadSpanForces = 32,
  kLiveLoadColumnForces = 33,
  kLiveLoadBentReactions = 34,
  kLiveLoadAbutmentReactions = 35,
  kLiveLoadSpanForceDetails = 36,
  kLiveLoadColumnForceDetails = 37,
  kLiveLoadBentReactionDetails = 38,
  kLiveLoadAbutmentReactionDetails = 39,

  kPrestress = 40,
  kPrestressSummary = 41,
  kPrestressEccentricities = 42,
  kPrestressForceCoefficients = 43,
  kPrestressFeDisplacements = 44,
  kPrestressFeForces = 45,
  kPrestressForces = 46,
  kPrestressBentReactions = 47,
  kPrestressAbutmentReactions = 48,
  kPrestressStressChecks = 49,
  kPrestressDetails = 50,
  kPrestressDesignHistory = 51,

  kUserLoads = 52,
  kUserLoadFeDisplacements = 53,
  kUserLoadFeForces = 54,
  kUserLoadSpanForces = 55,
  kUserLoadColumnForces = 56,
  kUserLoadBentReactions = 57,
  kUserLoadAbutmentReactions = 58,

  kLoadCombinations = 59,
  kCamber = 60,
  kHingeReactions = 61,
  kIndividualFactoredLoads = 63,
  kFactoredCombinedLoads = 64,

  kSpecificationChecks = 65,
  kEffectiveLengthFactors = 66,
  kPointOfNoMovement = 67,
  kFlexureAnalysis = 69,
  kShearAnalysis = 70,
  kSkewShearDesign = 72,
  kCheckDetails = 74,
  kFlexureDetails = 75,
  kShearDetails = 76,
  kSkewShearExteriorDetails = 77,
  kSkewShearInteriorDetails = 78,

  kSpecialResults = 79,
  kComparisonSummary = 80,

  // Not items: the root of a built tree, and a node no builder has set (or no item at all).
  kRoot = 81,
  kUnset = 82,
};
using enum Id;

// The offsets of a plain load's items from its group's id (added dead, temperature, creep).
enum class PlainLoadItem : int {
  kFeDisplacements = 1,
  kFeForces = 2,
  kSpanForces = 3,
  kColumnForces = 4,
  kBentReactions = 5,
  kAbutmentReactions = 6,
};
using enum PlainLoadItem;

// The item's number, as a stored selection or a tree key writes it.
constexpr int number(Id id) {
  return static_cast<int>(id);
}

// The item of a plain load's group at that place.
constexpr Id plainLoadItem(Id group, PlainLoadItem offset) {
  return static_cast<Id>(static_cast<int>(group) + static_cast<int>(offset));
}

// A plain load's items by name.
inline constexpr Id kAddedDeadLoadFeDisplacements = plainLoadItem(kAddedDeadLoad, kFeDisplacements);
inline constexpr Id kAddedDeadLoadFeForces = plainLoadItem(kAddedDeadLoad, kFeForces);
inline constexpr Id kAddedDeadLoadSpanForces = plainLoadItem(kAddedDeadLoad, kSpanForces);
inline constexpr Id kAddedDeadLoadColumnForces = plainLoadItem(kAddedDeadLoad, kColumnForces);
inline constexpr Id kAddedDeadLoadBentReactions = plainLoadItem(kAddedDeadLoad, kBentReactions);
inline constexpr Id kAddedDeadLoadAbutmentReactions = plainLoadItem(kAddedDeadLoad, kAbutmentReactions);
inline constexpr Id kTemperatureLoadFeDisplacements = plainLoadItem(kTemperatureLoad, kFeDisplacements);
inline constexpr Id kTemperatureLoadFeForces = plainLoadItem(kTemperatureLoad, kFeForces);
inline constexpr Id kTemperatureLoadSpanForces = plainLoadItem(kTemperatureLoad, kSpanForces);
inline constexpr Id kTemperatureLoadColumnForces = plainLoadItem(kTemperatureLoad, kColumnForces);
inline constexpr Id kTemperatureLoadBentReactions = plainLoadItem(kTemperatureLoad, kBentReactions);
inline constexpr Id kTemperatureLoadAbutmentReactions = plainLoadItem(kTemperatureLoad, kAbutmentReactions);
inline constexpr Id kCreepLoadFeDisplacements = plainLoadItem(kCreepLoad, kFeDisplacements);
inline constexpr Id kCreepLoadFeForces = plainLoadItem(kCreepLoad, kFeForces);
inline constexpr Id kCreepLoadSpanForces = plainLoadItem(kCreepLoad, kSpanForces);
inline constexpr Id kCreepLoadColumnForces = plainLoadItem(kCreepLoad, kColumnForces);
inline constexpr Id kCreepLoadBentReactions = plainLoadItem(kCreepLoad, kBentReactions);
inline constexpr Id kCreepLoadAbutmentReactions = plainLoadItem(kCreepLoad, kAbutmentReactions);

}  // namespace result_item

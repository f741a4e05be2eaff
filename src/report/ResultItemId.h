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

  // Added dead, temperature and creep loads: each item at its group's id plus a PlainLoadItem
  // (checked below).
  kAddedDeadLoad = 9,
  kAddedDeadLoadFeDisplacements = 10,
  kAddedDeadLoadFeForces = 11,
  kAddedDeadLoadSpanForces = 12,
  kAddedDeadLoadColumnForces = 13,
  kAddedDeadLoadBentReactions = 14,
  kAddedDeadLoadAbutmentReactions = 15,

  kTemperatureLoad = 16,
  kTemperatureLoadFeDisplacements = 17,
  kTemperatureLoadFeForces = 18,
  kTemperatureLoadSpanForces = 19,
  kTemperatureLoadColumnForces = 20,
  kTemperatureLoadBentReactions = 21,
  kTemperatureLoadAbutmentReactions = 22,

  kCreepLoad = 23,
  kCreepLoadFeDisplacements = 24,
  kCreepLoadFeForces = 25,
  kCreepLoadSpanForces = 26,
  kCreepLoadColumnForces = 27,
  kCreepLoadBentReactions = 28,
  kCreepLoadAbutmentReactions = 29,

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

// A plain load's items lie at its group's id plus their offset.
static_assert(kAddedDeadLoadFeDisplacements == plainLoadItem(kAddedDeadLoad, kFeDisplacements));
static_assert(kAddedDeadLoadFeForces == plainLoadItem(kAddedDeadLoad, kFeForces));
static_assert(kAddedDeadLoadSpanForces == plainLoadItem(kAddedDeadLoad, kSpanForces));
static_assert(kAddedDeadLoadColumnForces == plainLoadItem(kAddedDeadLoad, kColumnForces));
static_assert(kAddedDeadLoadBentReactions == plainLoadItem(kAddedDeadLoad, kBentReactions));
static_assert(kAddedDeadLoadAbutmentReactions == plainLoadItem(kAddedDeadLoad, kAbutmentReactions));
static_assert(kTemperatureLoadFeDisplacements == plainLoadItem(kTemperatureLoad, kFeDisplacements));
static_assert(kTemperatureLoadFeForces == plainLoadItem(kTemperatureLoad, kFeForces));
static_assert(kTemperatureLoadSpanForces == plainLoadItem(kTemperatureLoad, kSpanForces));
static_assert(kTemperatureLoadColumnForces == plainLoadItem(kTemperatureLoad, kColumnForces));
static_assert(kTemperatureLoadBentReactions == plainLoadItem(kTemperatureLoad, kBentReactions));
static_assert(kTemperatureLoadAbutmentReactions == plainLoadItem(kTemperatureLoad, kAbutmentReactions));
static_assert(kCreepLoadFeDisplacements == plainLoadItem(kCreepLoad, kFeDisplacements));
static_assert(kCreepLoadFeForces == plainLoadItem(kCreepLoad, kFeForces));
static_assert(kCreepLoadSpanForces == plainLoadItem(kCreepLoad, kSpanForces));
static_assert(kCreepLoadColumnForces == plainLoadItem(kCreepLoad, kColumnForces));
static_assert(kCreepLoadBentReactions == plainLoadItem(kCreepLoad, kBentReactions));
static_assert(kCreepLoadAbutmentReactions == plainLoadItem(kCreepLoad, kAbutmentReactions));

}  // namespace result_item

/*
 * Decides whether a placed load lands on the members it names and words the refusal when it does
 * not. The check first wants at least one span or column in the list, then takes the begin
 * distance and, for a distributed load, the end distance. A ratio is judged once, since it means
 * the same on each member, while a length is judged against the members one by one. The first
 * problem found ends the check, and an empty text means the load is accepted.
 */
#include "loads/PlacedLoadReach.h"

#include <cmath>

#include "core/GeneralFormat.h"
#include "loads/BasicLoad.h"
#include "model/BridgeModelChecks.h"
#include "model/Column.h"
#include "model/Span.h"
#include "sections/BridgeObject.h"
#include "units/UnitKeys.h"

namespace placed_load_reach {

namespace {

std::string memberText(const BridgeObject* member) {
  const char* kind = dynamic_cast<const Column*>(member) != nullptr ? "column" : "span";
  return std::string(kind) + " \"" + member->getName() + "\"";
}

// Adding 0.0 turns a negative zero into a plain one, so the text does not read "-0".
std::string ratioText(double value) {
  return std::isfinite(value) ? formatGeneral(value + 0.0) : std::string("not a finite number");
}

std::string lengthText(double value) {
  return refusalValueText(value, unit_key::kMajorLength);
}

}  // namespace

std::string loadOwnerText(int position, const std::string& loadName, const std::string& setName) {
  std::string owner = "load " + std::to_string(position + 1);
  if (!loadName.empty()) owner += " \"" + loadName + "\"";
  return owner + " of the load set \"" + setName + "\"";
}

double memberLength(const BridgeObject* member) {
  if (const auto* span = dynamic_cast<const Span*>(member)) return span->getLength();
  if (const auto* column = dynamic_cast<const Column*>(member)) return column->getHeight();
  return 0.0;
}

bool carriesLoads(const BridgeObject* member) {
  return dynamic_cast<const Span*>(member) != nullptr || dynamic_cast<const Column*>(member) != nullptr;
}

double distanceOnMember(double distance, double length) {
  return distance > length && distance <= length + kShownLengthSlackFt ? length : distance;
}

// A ratio of 1.00004 becomes 1, while 1.0001 stays above 1 and is refused by the caller.
double ratioOnMember(double ratio) {
  return ratio > 1.0 && ratio <= 1.0 + kShownRatioSlack ? 1.0 : ratio;
}

// The owner text must not be empty: its first letter is cut off and replaced by a capital where it
// opens a sentence.
std::string reachProblem(const BasicLoad& load, const std::vector<BridgeObject*>& members, const std::string& owner) {
  bool standsSomewhere = false;
  for (const BridgeObject* member : members) standsSomewhere = standsSomewhere || carriesLoads(member);
  // The analysis would pass over it: the load would leave the bridge without a word.
  if (!standsSomewhere)
    return "L" + owner.substr(1) + " stands on no span or column: its member list (BridgeObjects) " +
           (members.empty() ? "is empty." : "names none.") + " Tick the spans or columns that carry it.";

  const bool distributed = load.getLoadType() == BasicLoad::DISTRIBUTED;
  for (const int end : {BasicLoad::BEGIN, BasicLoad::END}) {
    // A point load has one place: its end distance takes no part.
    if (end == BasicLoad::END && !distributed) continue;
    const double distance = load.getDistance(end);
    const std::string field =
        end == BasicLoad::END ? "end distance (DistanceEnd)" : "begin distance (DistanceBeg)";
    if (load.getDistIsRatio()) {
      // NaN makes both comparisons false, so it goes on to the refusal instead of being accepted.
      if (distance >= 0.0 && ratioOnMember(distance) <= 1.0) continue;
      return "The " + field + " of " + owner +
             " is a ratio of its member's length and must be between 0 and 1; it is " + ratioText(distance) + ".";
    }
    for (const BridgeObject* member : members) {
      const double length = memberLength(member);
      // A member of no length of its own, or one the model's checks refuse, bounds nothing here.
      if (!carriesLoads(member) || !(length > 0.0) || !std::isfinite(length)) continue;
      const double on = distanceOnMember(distance, length);
      // Infinity is not pulled back to the end by the slack and NaN compares false everywhere, so
      // both need the explicit finite test.
      if (!std::isfinite(distance) || on < 0.0) {
        return "The " + field + " of " + owner + " must lie within " + memberText(member) + ", between " +
               lengthText(0.0) + " and " + lengthText(length) + " from its start; it is " + lengthText(distance) +
               ".";
      }
      // The part of a distributed load past the member's end is cut off; the nearer of its ends
      // (the analysis takes them in either order) must leave some of the load on the member.
      if (distributed) {
        const double other = load.getDistance(end == BasicLoad::END ? BasicLoad::BEGIN : BasicLoad::END);
        // On a 100 ft span, begin 120 and end 40 are accepted: 40 is the nearer and leaves 40 to
        // 100 loaded. With both at 110 the tie goes to the begin distance, which is refused, so
        // one fault is reported under one field.
        const bool nearer = distance < other || (distance == other && end == BasicLoad::BEGIN);
        if (!nearer || on < length) continue;
        const auto [shown, bound] = refusalValueTexts(distance, length, unit_key::kMajorLength);
        return "The " + field + " of " + owner + " must lie before the end of " + memberText(member) + " at " +
               bound + ", or the load covers nothing of it; it is " + shown + ".";
      }
      if (on > length) {
        const auto [shown, bound] = refusalValueTexts(distance, length, unit_key::kMajorLength);
        return "The " + field + " of " + owner + " must lie within " + memberText(member) + ", between " +
               lengthText(0.0) + " and " + bound + " from its start; it is " + shown + ".";
      }
    }
  }
  return {};
}

}  // namespace placed_load_reach

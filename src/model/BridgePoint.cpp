/*
 * Builds the row label of a result point by formatting the distance and side first and the names
 * second. The names come last because, under a width limit, they get only the room the finished
 * bracket leaves.
 */
#include "model/BridgePoint.h"

#include "core/TextUtils.h"
#include "model/Bent.h"
#include "model/Column.h"
#include "model/Span.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

const char* sideText(const BridgeObject* member, int side, bool shortSide) {
  const bool span = dynamic_cast<const Span*>(member) != nullptr;
  // Members other than spans and columns get no side text, whatever their side.
  if (!span && dynamic_cast<const Column*>(member) == nullptr) return "";
  if (side == 1) return shortSide ? (span ? " L" : " B") : (span ? ", Left" : ", Bottom");
  if (side == 2) return shortSide ? (span ? " R" : " T") : (span ? ", Right" : ", Top");
  return "";
}

}  // namespace

std::string BridgePoint::getDescription(bool shortSide, bool withUnit, bool withName, int width) const {
  std::string bracket = withName ? "  (" : "";
  bracket += unitConverter.formatValue(distance_, unit_key::kMajorLength, withUnit, -1);
  bracket += sideText(member_, side_, shortSide);
  if (withName) bracket += ")";
  if (!withName || !member_) return bracket;

  const auto* column = dynamic_cast<const Column*>(member_);
  const std::string bentName = column && column->getBent() ? column->getBent()->getName() : std::string();
  std::string names;
  if (width < 1) {
    names = column ? bentName + ", " + column->getName() : member_->getName();
  } else {
    const int room = width - static_cast<int>(bracket.size());
    if (column) {
      // The 2 is the ", " between the names, and an odd character goes to the column. Width 40
      // with a bracket of 15 leaves 25: 11 for the bent, 12 for the column.
      const int bentRoom = (room - 2) / 2;
      const int columnRoom = room - 2 - bentRoom;
      names = abbreviateText(bentName, bentRoom, "end") + ", " +
              abbreviateText(column->getName(), columnRoom, "end");
    } else {
      names = abbreviateText(member_->getName(), room, "end");
    }
  }
  return names + bracket;
}

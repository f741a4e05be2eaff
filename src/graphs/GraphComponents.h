#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/BridgePoint.h"
#include "units/UnitKeys.h"

class BridgeObject;
class BridgePoint;
class LoadCase;

// What the graphs along members share: the text and unit quantity of a response component, and
// where a member's point lies on the graph's x axis.

struct ResponseComponent {
  // "AX" .. "MZ", with the load case's sign when it has one; "??" for no component.
  std::string text = "??";
  // Force or moment; none for no component.
  std::optional<UnitKey> quantity;
};

// Component code 0 to 5 (axial, shear Y, shear Z, torsion, moment Y, moment Z); sign ' ' for none.
ResponseComponent responseComponent(int code, char sign);
// The component at that position of the load case's priority list; "??" outside it.
ResponseComponent responseComponent(const LoadCase& loadCase, int position);

// The member's result points: a span's own, a column's from the model; none for anything else.
std::vector<BridgePoint*> memberPoints(BridgeObject& member);

// Where the member's points start on the graph's x axis, times the factor: where a span begins
// along the bridge, so that span results run on from span to span, and 0 for anything else (a
// column's points start again at 0). Asked once per member: finding where a span begins walks
// the spans before it.
double memberStart(const BridgeObject& member, double factor);

// The point's distance along its member times the factor, moved on by the member's start.
inline double locationOf(const BridgePoint& point, double memberStart, double factor) {
  return factor * point.getDistance() + memberStart;
}

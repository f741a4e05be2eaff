/*
 * Helpers shared by the graphs along members: they turn a load case's component into a label and
 * unit quantity, and find a member's points and its start on the x axis. Inputs that match nothing
 * give a default component, an empty list or 0 instead of an error.
 */
#include "graphs/GraphComponents.h"

#include "core/DocumentContext.h"
#include "loads/LoadCase.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "units/UnitKeys.h"

ResponseComponent responseComponent(int code, char sign) {
  static const char* const texts[6] = {"AX", "VY", "VZ", "TX", "MY", "MZ"};
  ResponseComponent component;
  // Codes 0 to 2 are forces and 3 to 5 moments: code 4 with sign '+' gives "MY+" and the moment
  // quantity.
  if (code < 0 || code > 5) return component;
  component.text = texts[code];
  component.quantity = code < 3 ? unit_key::kForce : unit_key::kMoment;
  if (sign != ' ') component.text += sign;
  return component;
}

ResponseComponent responseComponent(const LoadCase& loadCase, int position) {
  const std::vector<int> priority = loadCase.getDOFpriority();
  const std::vector<char> signs = loadCase.getDOFmaximize();
  if (position < 0 || position >= static_cast<int>(priority.size())) return {};
  // The sign list may be shorter than the priority list; positions past its end get no sign.
  const char sign = position < static_cast<int>(signs.size()) ? signs[position] : ' ';
  return responseComponent(priority[position], sign);
}

std::vector<BridgePoint*> memberPoints(BridgeObject& member) {
  if (auto* span = dynamic_cast<Span*>(&member)) return span->getBridgePoints();
  const BridgeModel* model = documentContext().bridgeModel();
  if (dynamic_cast<const Column*>(&member) != nullptr && model != nullptr)
    return model->getBridgePoints(&member, 1);
  return {};
}

double memberStart(const BridgeObject& member, double factor) {
  const BridgeModel* model = documentContext().bridgeModel();
  const auto* span = dynamic_cast<const Span*>(&member);
  if (span == nullptr || model == nullptr) return 0.0;
  return factor * model->getSpanBeginDistance(span);
}

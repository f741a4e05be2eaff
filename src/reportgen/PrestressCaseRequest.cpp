/*
 * Asks the document's results for the displacements or forces one prestress cable causes in a
 * member. A single item parameter carries two choices: half of it, rounded down, is the cable's
 * index, and its parity selects the state before or after the long-term losses. Both public
 * requests pick a data kind and go through one helper, which checks the cable before it fills and
 * sends the caller's request object.
 */
#include "reportgen/PrestressCaseRequest.h"

#include <algorithm>
#include <vector>

#include "core/DocumentContext.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/PrestressCable.h"
#include "model/TransportPrestress.h"

namespace prestress_case {

namespace {

// Loss-manager data kinds: displacements and forces for the jacking force, before and after
// the long-term losses.
constexpr int kDisplacementBefore = 5;
constexpr int kDisplacementAfter = 9;
constexpr int kForceBefore = 4;
constexpr int kForceAfter = 8;

bool inSomeFrame(const BridgeModel& model, const PrestressCable* cable) {
  for (const BridgeFrame* frame : model.getFrames()) {
    if (frame == nullptr) continue;
    const std::vector<PrestressCable*> cables = frame->getCables();
    if (std::find(cables.begin(), cables.end(), cable) != cables.end()) return true;
  }
  return false;
}

bool ask(int parameter, BridgeObject& member, int dataKind, TransportPrestress& request) {
  const BridgeModel* model = documentContext().bridgeModel();
  PrestressCable* cable = cableOf(parameter);
  // A cable in the input that no frame lists is refused, and the request object is then left
  // untouched. True means the request was sent, not that values came back.
  if (model == nullptr || cable == nullptr || !inSomeFrame(*model, cable)) return false;
  request.setRequest(cable, &member, dataKind, 1);
  documentContext().results().ask(request);
  return true;
}

}  // namespace

PrestressCable* cableOf(int parameter) {
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  if (input == nullptr || parameter < 0) return nullptr;
  // Parameters 4 and 5 both give cable index 2; the even one stands for before the losses, the odd
  // one for after.
  const int k = parameter / 2;
  return k < input->getNumPrestressCables() ? input->getPrestressCable(k) : nullptr;
}

bool requestDisplacements(int parameter, BridgeObject& member, TransportPrestress& request) {
  return ask(parameter, member, parameter % 2 == 0 ? kDisplacementBefore : kDisplacementAfter, request);
}

bool requestForces(int parameter, BridgeObject& member, TransportPrestress& request) {
  return ask(parameter, member, parameter % 2 == 0 ? kForceBefore : kForceAfter, request);
}

}  // namespace prestress_case

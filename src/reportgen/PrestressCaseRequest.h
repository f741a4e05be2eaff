#pragma once

// The prestress entries of the catalogue name a cable and a loss state (parameter 2k for cable k
// of the model input before the long-term losses, 2k + 1 after them). Their values are the loss
// manager's answer for that cable at its jacking force.

class BridgeObject;
class PrestressCable;
class TransportPrestress;

namespace prestress_case {

// Cable parameter / 2 of the model input; null outside the list.
PrestressCable* cableOf(int parameter);

// Asks the loss manager for the cable's displacements along the member (positions and six
// components). False, with nothing asked, when the parameter names no cable or the cable lies in
// no frame, whose tendon the loss manager would not know.
bool requestDisplacements(int parameter, BridgeObject& member, TransportPrestress& request);
// The same for the member forces at the member's points of list 1.
bool requestForces(int parameter, BridgeObject& member, TransportPrestress& request);

}  // namespace prestress_case

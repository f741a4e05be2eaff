#pragma once

#include "structural/FrameInput.h"

class BridgeModel;

// Reads the whole bridge model into the structural model's records: materials, spans in
// connectivity order, substructures in connectivity order with a bent's columns. Axes and
// points are taken from their owners with the straightness value of the general data. Errors of
// the bridge model (a material not computed, a connection whose spring cannot be made) pass
// through. The records point into the model, which
// must outlive them.
FrameInput readBridgeFrame(const BridgeModel& model);

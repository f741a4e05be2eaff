#pragma once

class AppManager;
class BridgeDoc;

// The one way the document's design code and its unit system change, whoever asks (the
// specification dialog, the main window's drop-down, the card import): mark the change pending,
// let the model and the loads prepare, apply the new type and units (the standard vehicle and lane
// libraries are rebuilt), let the model and the loads follow, reset the marker. Nothing happens
// when neither the type nor the units differ; answers whether the change was made.
bool changeSpecification(AppManager& manager, int type, int unit);
// The same, followed by the document's change notification when a change was made.
bool changeSpecification(BridgeDoc& document, int type, int unit);

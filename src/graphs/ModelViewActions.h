#pragma once

class BridgeObject;

// What a click on the model view's drawings asks of the document shown: open an object's
// properties, show its menu, redraw the model view. The shell implements it for the active
// document and hands it to the model view's drawings; without one a click only changes what the
// drawing itself holds.
class ModelViewActions {
 public:
  virtual ~ModelViewActions() = default;

  virtual void editObjectProperties(BridgeObject& object) = 0;
  // x, y: the screen point of the right click.
  virtual void showObjectMenu(BridgeObject& object, int x, int y) = 0;
  virtual void refreshModelView() = 0;
};

#pragma once

#include <vector>

#include "graphics/ModelBaseDrawing.h"

class ModelViewActions;

// The orientation symbol in a corner of the model view: a compass (east, west, north, south,
// up) or the X, Y, Z axes with a small cube, turned by the same view angles as the model and
// fixed in the window corner. A double click or a right click switches between the two.
class CoordinateDrawing : public ModelBaseDrawing {
 public:
  static constexpr double kArmLength = 30.0;
  static constexpr double kCubeEdge = 8.0;
  // Screen units from the window corner the symbol hangs at.
  static constexpr double kOffset = 40.0;
  // Arm ends closer than this, in screen units either way, share one label.
  static constexpr double kCoincident = 6.0;
  // How far under that point the shared label hangs, in screen units.
  static constexpr double kSharedDrop = 12.0;
  // How far beyond its arm's end a letter stands, in screen units.
  static constexpr double kLetterGap = 2.0;

  CoordinateDrawing() = default;

  const std::vector<GraphicElement*>* build() override;
  // Both switch the presentation and ask for the model view to be redrawn.
  void onDoubleClick(GraphicElement* element) override;
  void onContextMenu(GraphicElement* element, const Point2D& screenPoint) override;

  void setActions(ModelViewActions* actions) { actions_ = actions; }
  bool isCompass() const { return compass_; }

 private:
  void togglePresentation();

  ModelViewActions* actions_ = nullptr;
  bool compass_ = true;
};

#pragma once

#include <vector>

#include "graphics/ModelBaseDrawing.h"

// Stand-ins for the model view's two drawings until the full model drawing and the axes symbol
// take their place: the member lines and names of every span, bent, column and support as the
// model answers them, and three axes at the origin sized to the model.
class ModelOutlineDrawing : public ModelBaseDrawing {
 public:
  const std::vector<GraphicElement*>* build() override;
};

class AxesOutlineDrawing : public ModelBaseDrawing {
 public:
  const std::vector<GraphicElement*>* build() override;
};

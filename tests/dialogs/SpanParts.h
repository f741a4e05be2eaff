#pragma once

// What a document needs before the Spans dialog can make a span: a section shape and a concrete.

#include <memory>

#include "model/BridgeModelInput.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"

namespace dialogs_test {

// A 20 ft by 5 ft rectangle "Deck" and a concrete "C1" at the end of their lists.
inline void addDeckAndConcrete(BridgeModelInput& input) {
  auto shape = std::make_unique<RectangleShape>();
  shape->setName("Deck");
  shape->setWidth(20.0);
  shape->setDepth(5.0);
  shape->compute();
  input.insertSectionShape(std::move(shape), -1);
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("C1");
  input.insertMaterial(std::move(concrete), -1);
}

}  // namespace dialogs_test

#include "sections/ShapeFactory.h"

#include "sections/ArbitraryShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"

// The name is the persisted class name (the "ClassName" stored with each object), as the
// document reader hands it over.
PersistentObject* ShapeFactory::create(const std::string& className) {
  if (className == "ArbitraryShape") return new ArbitraryShape();
  if (className == "BoxGirder") return new BoxGirderShape();
  if (className == "BoxGSolid") return new BoxGSolidShape();
  if (className == "Rectangle") return new RectangleShape();
  if (className == "Circle") return new CircleShape();
  if (className == "Oblong") return new OblongShape();
  if (className == "Octagon") return new OctagonShape();
  if (className == "Hexagon") return new HexagonShape();
  if (className == "TGirder") return new TGirderShape();
  return nullptr;
}

#include "sections/MaterialFactory.h"

#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"

// The name is the persisted class name (the "ClassName" stored with each object), as the
// document reader hands it over.
PersistentObject* MaterialFactory::create(const std::string& className) {
  if (className == "ArbitraryMaterial") return new BaseMaterial();
  if (className == "Concrete") return new ConcreteMaterial();
  if (className == "Prestress") return new PrestressMaterial();
  if (className == "Steel") return new SteelMaterial();
  return nullptr;
}

#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates the material of a stored class name: "ArbitraryMaterial", "Concrete", "Prestress",
// "Steel"; null for any other name (exact, case-sensitive).
class MaterialFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

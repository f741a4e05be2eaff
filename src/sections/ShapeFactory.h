#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates the section shape of a stored class name; null for any other name (exact,
// case-sensitive), the bare base "Shape" included.
class ShapeFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

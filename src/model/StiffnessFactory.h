#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a default Stiffness whatever the stored name.
class StiffnessFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

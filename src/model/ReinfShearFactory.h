#pragma once

#include <string>

#include "core/PersistentObject.h"

// The shear reinforcement of a stored class name: "ReinfShearStirrup"; null for any other name.
class ReinfShearFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

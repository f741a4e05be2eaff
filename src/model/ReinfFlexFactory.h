#pragma once

#include <string>

#include "core/PersistentObject.h"

// The flexural reinforcement of a stored class name: "ReinfFlexRow"; null for any other name.
class ReinfFlexFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

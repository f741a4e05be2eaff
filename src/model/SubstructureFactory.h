#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a Bent for "Bent" and a BridgeSupport for "Support" (exact, case-sensitive); null for
// any other name.
class SubstructureFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

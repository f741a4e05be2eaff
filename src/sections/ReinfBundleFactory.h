#pragma once

#include <string>

#include "core/PersistentObject.h"

// The bar bundles of a stirrup group: a new default bundle whatever the stored class name.
class ReinfBundleFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

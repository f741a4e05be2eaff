#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a default PrestressCable whatever the stored name.
class PrestressCableFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a default Column whatever the stored name.
class ColumnFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

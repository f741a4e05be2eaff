#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a default ColumnType whatever the stored name.
class ColumnTypeFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a default SpanHinge whatever the stored name.
class SpanHingeFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

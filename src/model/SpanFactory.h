#pragma once

#include <string>

#include "core/PersistentObject.h"

// Creates a default Span whatever the stored name.
class SpanFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

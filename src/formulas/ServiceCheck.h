#pragma once

#include "formulas/ResultCheck.h"

// A service stress check; filled as a plain ResultCheck and kept under its own class.
class ServiceCheck : public ResultCheck {
 public:
  ServiceCheck() = default;
  explicit ServiceCheck(const ResultCheck& check) : ResultCheck(check) {}
};

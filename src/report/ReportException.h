#pragma once

#include <stdexcept>

// What the report framework raises when a report file cannot be written; the caller shows its
// text to the user.
class ReportException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

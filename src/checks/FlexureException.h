#pragma once

#include <stdexcept>
#include <string>

// A section or request the flexure code cannot handle; the check driver reports the message.
class FlexureException : public std::runtime_error {
 public:
  explicit FlexureException(const std::string& message) : std::runtime_error(message) {}
};

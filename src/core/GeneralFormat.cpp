#include "core/GeneralFormat.h"

#include <charconv>

#include "core/TextUtils.h"

std::string formatGeneral(double value) {
  // to_chars with a precision is defined as printf in the C locale.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return withoutZeroSign(std::string(buffer, result.ptr));
}

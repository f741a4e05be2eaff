#pragma once

// What the section tests share: feet (the internal length unit) from and to metres, and the text of
// the error a call raises.

#include <cmath>
#include <functional>
#include <string>

#include "core/MessagePump.h"

namespace section_test {

constexpr double kFoot = 0.3048;  // internal length unit in metres

inline double m(double feet) {
  return feet * kFoot;
}
inline double m2(double squareFeet) {
  return squareFeet * kFoot * kFoot;
}
inline double m4(double feet4) {
  return feet4 * std::pow(kFoot, 4);
}
inline double ft(double metres) {
  return metres / kFoot;
}

// The text of the error the call raises, or "no error".
inline std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MsgErrException& error) {
    return error.getText();
  }
  return "no error";
}

}  // namespace section_test

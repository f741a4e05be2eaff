#pragma once

#include <string>

#include "core/Persistence.h"

// Refuses a count just read from a document that lies outside its range, naming the key, the range,
// the value and its line: "the value of NumberOfPoints is outside 3 to 1000 (2) at line 12". The
// line is that of the item read last unless given.
inline void refuseCountOutside(Persistence& persistence, const char* key, int value, int lowest, int highest,
                               int line = 0) {
  if (value < lowest || value > highest)
    persistence.refuseValue(key, "is outside " + std::to_string(lowest) + " to " + std::to_string(highest),
                            std::to_string(value), {}, line);
}

#pragma once

#include <string>

#include "core/PersistentDataReader.h"

// " at line N" for the reference the document's reader read into the pointer at this address,
// while the objects of the load finish loading; empty at any other time. The checks after a load
// use it to say where a reference stands in the document.
inline std::string atReferenceLine(const void* slot) {
  const int line = PersistentDataReader::lineOfReference(slot);
  return line > 0 ? " at line " + std::to_string(line) : std::string();
}

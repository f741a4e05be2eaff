#pragma once

#include <string>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/PersistentDataReader.h"

// " at line N" for the reference the document's reader read into the pointer at this address,
// while the objects of the load finish loading; empty at any other time. The checks after a load
// use it to say where a reference stands in the document.
inline std::string atReferenceLine(const void* slot) {
  const int line = PersistentDataReader::lineOfReference(slot);
  return line > 0 ? " at line " + std::to_string(line) : std::string();
}

// " at line N" for the field at the path inside the object (see FieldLines), once the document's
// reader has read it; empty for a field no file held.
template <class T>
std::string atFieldLine(const T* object, const std::string& path) {
  const AppManager* document = documentContext().document();
  const int line = document != nullptr ? document->fieldLine(object, path) : 0;
  return line > 0 ? " at line " + std::to_string(line) : std::string();
}

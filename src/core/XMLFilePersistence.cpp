#include "core/XMLFilePersistence.h"

// The base only keeps the two addresses until a read or write uses them.
XMLFilePersistence::XMLFilePersistence() : FilePersistence(&xmlParser_, &xmlFormatter_) {}

// The streams must be released while the parser and formatter still exist.
XMLFilePersistence::~XMLFilePersistence() {
  discard();
}

#include "core/XMLFilePersistence.h"

#include <filesystem>

#include "core/PersistenceException.h"

// The base only keeps the two addresses until a read or write uses them.
XMLFilePersistence::XMLFilePersistence() : FilePersistence(&xmlParser_, &xmlFormatter_) {}

// The streams must be released while the parser and formatter still exist.
XMLFilePersistence::~XMLFilePersistence() {
  discard();
}

void XMLFilePersistence::openRead(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fileName, error);
  // A missing file or a folder is left to the base, which says so in its own words.
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status) &&
      !std::filesystem::is_regular_file(status))
    throw PersistenceException("can't open " + fileName + ": it is not a regular file");
  FilePersistence::openRead(fileName);
}

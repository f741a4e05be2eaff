#pragma once

#include "core/FilePersistence.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"

// The document storage: a file storage carrying its own XML parser and formatter.
class XMLFilePersistence : public FilePersistence {
 public:
  XMLFilePersistence();
  ~XMLFilePersistence() override;

  // A document is a regular file: a pipe would wait for a writer and a device such as /dev/zero
  // never ends, so both are refused before they are opened.
  void openRead(const std::string& fileName) override;

 private:
  XMLPersistentDataParser xmlParser_;
  XMLPersistentDataFormatter xmlFormatter_;
};

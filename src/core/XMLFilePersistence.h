#pragma once

#include "core/FilePersistence.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"

// The document storage: a file storage carrying its own XML parser and formatter.
class XMLFilePersistence : public FilePersistence {
 public:
  XMLFilePersistence();
  ~XMLFilePersistence() override;

 private:
  XMLPersistentDataParser xmlParser_;
  XMLPersistentDataFormatter xmlFormatter_;
};

#pragma once

#include <sstream>
#include <string>

#include "core/PersistentStorage.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"

// A document kept in a string instead of a file: what a model's clone, the fuzz targets and the
// tests save to and read from. By default in the document's XML form; a write becomes the
// document only at close, like the file storage, and a discarded write leaves it as it was.
class MemoryStorage : public PersistentStorage {
 public:
  MemoryStorage();
  explicit MemoryStorage(std::string document);
  // Another form; the parser and formatter are not owned.
  MemoryStorage(PersistentDataParser* parser, PersistentDataFormatter* formatter);

  void openRead(const std::string& fileName) override;
  void openWrite(const std::string& fileName) override;
  void close() override;
  void discard() override;
  std::istream& getInputStream() override { return in_; }
  std::ostream& getOutputStream() override { return out_; }

  const std::string& document() const { return document_; }
  void setDocument(std::string document) { document_ = std::move(document); }
  // How often a read or write was closed, and a write discarded.
  int closes() const { return closes_; }
  int discards() const { return discards_; }

 private:
  XMLPersistentDataParser xmlParser_;
  XMLPersistentDataFormatter xmlFormatter_;
  std::string document_;
  std::istringstream in_;
  std::ostringstream out_;
  bool writing_ = false;
  int closes_ = 0;
  int discards_ = 0;
};

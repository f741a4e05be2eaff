/*
 * Keeps a document in a string and serves it through string streams, ignoring the file names.
 * openRead loads the string into the input stream; openWrite empties the output stream, whose text
 * close stores as the document unless discard came first.
 */
#include "core/MemoryStorage.h"

#include <utility>

// The base receives these addresses before the members are constructed, so its constructor may
// only keep them.
MemoryStorage::MemoryStorage() : PersistentStorage(&xmlParser_, &xmlFormatter_) {}

MemoryStorage::MemoryStorage(std::string document) : MemoryStorage() {
  document_ = std::move(document);
}

MemoryStorage::MemoryStorage(PersistentDataParser* parser, PersistentDataFormatter* formatter)
    : PersistentStorage(parser, formatter) {}

void MemoryStorage::openRead(const std::string&) {
  in_.str(document_);
  // Drops the end-of-file state an earlier read may have left.
  in_.clear();
}

void MemoryStorage::openWrite(const std::string&) {
  out_.str("");
  out_.clear();
  writing_ = true;
}

void MemoryStorage::close() {
  if (writing_) document_ = out_.str();
  writing_ = false;
  ++closes_;
}

void MemoryStorage::discard() {
  writing_ = false;
  out_.str("");
  ++discards_;
}

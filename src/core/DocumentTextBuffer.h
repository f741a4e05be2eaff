#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

// The bytes of a document on their way to the XML reader: as stored when they are UTF-8 or the
// document declares its own encoding, else read as Windows-1252 (documents of older versions)
// and converted to UTF-8 block by block.
//
// Whether a document is UTF-8 depends on all its bytes, but nothing needs deciding before the
// first byte outside ASCII: up to there both readings agree. At that byte the buffer reads on
// until the end or the first byte that is no UTF-8, and then returns to where it was, so neither
// a large document nor a large junk file is ever held whole, and junk that does not start as a
// document is refused on its first bytes. A source that cannot return keeps what was read ahead.
// A failed read of the source is thrown, which the reading stream turns into its bad bit.
class DocumentTextBuffer : public std::streambuf {
 public:
  explicit DocumentTextBuffer(std::istream& source);
  DocumentTextBuffer(const DocumentTextBuffer&) = delete;
  DocumentTextBuffer& operator=(const DocumentTextBuffer&) = delete;

  // The bytes handed on so far, after any conversion.
  std::size_t getDeliveredSize() const { return delivered_; }

 protected:
  int_type underflow() override;

 private:
  enum class Encoding { kUndecided, kAsStored, kWindows1252 };

  // Reads the next block of the source into raw_; false at its end.
  bool readBlock();
  // Up to size bytes: what was read ahead from a source that cannot return, then the source.
  std::size_t pull(char* into, std::size_t size);
  std::size_t readSource(char* into, std::size_t size);
  // Called at the first byte outside ASCII, which starts the unread part of raw_.
  void decide();
  // Whether the unread part of raw_ and the rest of the source are well-formed UTF-8.
  bool restIsUtf8();
  int_type deliver(char* begin, std::size_t size);

  std::istream& source_;
  bool sourceEnded_ = false;
  std::string readAhead_;
  std::size_t readAheadUsed_ = 0;
  std::vector<char> raw_;
  std::size_t rawUsed_ = 0;
  std::size_t rawEnd_ = 0;
  std::string converted_;
  // The leading ASCII text, as far as an XML declaration at its start may reach.
  std::string leading_;
  Encoding encoding_ = Encoding::kUndecided;
  std::size_t delivered_ = 0;
};

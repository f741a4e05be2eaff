#pragma once

#include <iosfwd>
#include <string>

class PersistentData;
class PersistentDataFormatter;
class PersistentDataParser;

// Where a document's data goes: opens and closes the medium and moves a whole data set in and
// out of it through a parser and a formatter (neither owned).
class PersistentStorage {
 public:
  PersistentStorage(PersistentDataParser* parser, PersistentDataFormatter* formatter)
      : parser_(parser), formatter_(formatter) {}
  PersistentStorage(const PersistentStorage&) = delete;
  PersistentStorage& operator=(const PersistentStorage&) = delete;
  virtual ~PersistentStorage() = default;

  virtual void openRead(const std::string& fileName) = 0;
  virtual void openWrite(const std::string& fileName) = 0;
  // Ends the read or write; a completed write becomes the document only here.
  virtual void close() = 0;
  // Ends a write that failed without touching the document it was meant to replace.
  virtual void discard() { close(); }

  virtual void read(PersistentData& data);
  virtual void write(const PersistentData& data);

  virtual std::istream& getInputStream() = 0;
  virtual std::ostream& getOutputStream() = 0;

 protected:
  PersistentDataParser* parser_;
  PersistentDataFormatter* formatter_;
};

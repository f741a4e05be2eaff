/*
 * Reads a document through a file stream and saves one through a SafeFileWriter, whose commit in
 * close() completes the save. The order is open, read or write, then close; a write that is never
 * closed is abandoned by the destructor. Failures found on the way are thrown as
 * PersistenceException.
 */
#include "core/FilePersistence.h"

#include <filesystem>
#include <system_error>

#include "core/PersistenceException.h"
#include "core/PersistentDataFormatter.h"
#include "core/PersistentDataParser.h"

namespace {

// Built on first use and shared by the storages that were given no parser of their own.
PersistentDataParser& defaultParser() {
  static PersistentDataParser parser;
  return parser;
}

PersistentDataFormatter& defaultFormatter() {
  static PersistentDataFormatter formatter;
  return formatter;
}

std::string withReason(const std::string& text, int error) {
  return error == 0 ? text : text + ": " + std::system_category().message(error);
}

}  // namespace

FilePersistence::FilePersistence(PersistentDataParser* parser, PersistentDataFormatter* formatter)
    : PersistentStorage(parser ? parser : &defaultParser(), formatter ? formatter : &defaultFormatter()) {}

FilePersistence::~FilePersistence() {
  discard();
}

void FilePersistence::openRead(const std::string& fileName) {
  // Set before any check, so getFileName() gives the last name tried even when opening fails.
  fileName_ = fileName;
  if (fileName.empty()) throw PersistenceException("missing file name");
  in_.clear();
  if (in_.is_open()) throw PersistenceException("can't open " + fileName);
  // A folder opens as a stream on this system and would only fail on the first read, as if the
  // document were empty.
  std::error_code error;
  // With an error code this does not throw: a path that cannot be examined counts as no folder and
  // is left to the open below.
  if (std::filesystem::is_directory(fileName, error))
    throw PersistenceException("can't open " + fileName + ": it is a folder, not a file");
  // Binary: the readers accept CR LF and LF line ends themselves.
  in_.open(fileName, std::ios::in | std::ios::binary);
  if (!in_.is_open()) throw PersistenceException("can't open " + fileName);
}

void FilePersistence::openWrite(const std::string& fileName) {
  fileName_ = fileName;
  if (fileName.empty()) throw PersistenceException("missing file name");
  if (writer_.open(fileName) != 0) throw PersistenceException("can't create file");
}

void FilePersistence::write(const PersistentData& data) {
  try {
    PersistentStorage::write(data);
  } catch (const PersistenceException& e) {
    // Without a recorded write error the fault lies in the formatting itself and passes on
    // unchanged.
    if (writer_.getWriteError() == 0) throw;
    throw PersistenceException(withReason(e.what(), writer_.getWriteError()));
  }
}

void FilePersistence::closeInput() {
  if (in_.is_open()) in_.close();
  // Reading to the end leaves state bits that closing the file does not reset.
  in_.clear();
}

void FilePersistence::close() {
  closeInput();
  if (!writer_.isOpen()) return;
  const int failure = writer_.commit();
  if (failure != 0) throw PersistenceException(withReason("can't close file", failure));
}

void FilePersistence::discard() {
  closeInput();
  writer_.abandon();
}

#include "core/FilePersistence.h"

#include <filesystem>
#include <system_error>

#include "core/PersistenceException.h"
#include "core/PersistentDataFormatter.h"
#include "core/PersistentDataParser.h"

namespace {

PersistentDataParser& defaultParser() {
  static PersistentDataParser parser;
  return parser;
}

PersistentDataFormatter& defaultFormatter() {
  static PersistentDataFormatter formatter;
  return formatter;
}

// A name beside the target that no file has yet.
std::string temporaryNameFor(const std::string& fileName) {
  std::string candidate = fileName + ".saving";
  std::error_code error;
  for (int i = 1; std::filesystem::exists(candidate, error) && i < 1000; ++i)
    candidate = fileName + ".saving" + std::to_string(i);
  return candidate;
}

void removeQuietly(const std::string& fileName) {
  std::error_code error;
  std::filesystem::remove(fileName, error);
}

}  // namespace

FilePersistence::FilePersistence(PersistentDataParser* parser, PersistentDataFormatter* formatter)
    : PersistentStorage(parser ? parser : &defaultParser(), formatter ? formatter : &defaultFormatter()) {}

FilePersistence::~FilePersistence() {
  discard();
}

void FilePersistence::openRead(const std::string& fileName) {
  fileName_ = fileName;
  if (fileName.empty()) throw PersistenceException("missing file name");
  in_.clear();
  if (in_.is_open()) throw PersistenceException("can't open " + fileName);
  // Binary: the readers accept CR LF and LF line ends themselves.
  in_.open(fileName, std::ios::in | std::ios::binary);
  if (!in_.is_open()) throw PersistenceException("can't open " + fileName);
}

void FilePersistence::openWrite(const std::string& fileName) {
  fileName_ = fileName;
  if (fileName.empty()) throw PersistenceException("missing file name");
  out_.clear();
  if (out_.is_open()) throw PersistenceException("can't create file");
  // The new document replaces the old one by renaming, which a write-protected file or a
  // folder would not stop; refuse them here as a direct write would.
  std::error_code error;
  if (std::filesystem::exists(fileName, error) &&
      !std::fstream(fileName, std::ios::in | std::ios::out | std::ios::binary).is_open())
    throw PersistenceException("can't create file");
  // A linked document is replaced where it really is, so the link keeps pointing at it.
  targetName_ = fileName;
  if (std::filesystem::is_symlink(fileName, error)) {
    const auto real = std::filesystem::weakly_canonical(fileName, error);
    if (!error) targetName_ = real.string();
  }
  temporaryName_ = temporaryNameFor(targetName_);
  out_.open(temporaryName_, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!out_.is_open()) throw PersistenceException("can't create file");
}

void FilePersistence::closeInput() {
  if (in_.is_open()) in_.close();
  in_.clear();
}

void FilePersistence::close() {
  closeInput();
  if (!out_.is_open()) return;
  out_.flush();
  bool failed = !out_;
  out_.close();
  failed = failed || out_.fail();
  out_.clear();
  std::error_code error;
  if (!failed) std::filesystem::rename(temporaryName_, targetName_, error);
  if (failed || error) {
    removeQuietly(temporaryName_);
    throw PersistenceException("can't close file");
  }
}

void FilePersistence::discard() {
  closeInput();
  if (!out_.is_open()) return;
  out_.close();
  out_.clear();
  removeQuietly(temporaryName_);
}

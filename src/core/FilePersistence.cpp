#include "core/FilePersistence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string withReason(const std::string& text, int error) {
  return error == 0 ? text : text + ": " + std::system_category().message(error);
}

// After a rename the new name is durable only once the folder itself is on the disk. The save
// has already succeeded by then; a folder that cannot be synchronised changes nothing of that.
void syncFolderOf(const std::string& fileName) {
  std::string folder = std::filesystem::path(fileName).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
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
  // A folder opens as a stream on this system and would only fail on the first read, as if the
  // document were empty.
  std::error_code error;
  if (std::filesystem::is_directory(fileName, error))
    throw PersistenceException("can't open " + fileName + ": it is a folder, not a file");
  // Binary: the readers accept CR LF and LF line ends themselves.
  in_.open(fileName, std::ios::in | std::ios::binary);
  if (!in_.is_open()) throw PersistenceException("can't open " + fileName);
}

void FilePersistence::openWrite(const std::string& fileName) {
  fileName_ = fileName;
  if (fileName.empty()) throw PersistenceException("missing file name");
  out_.clear();
  if (outFd_ >= 0) throw PersistenceException("can't create file");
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

  // One temporary name per document: the leftover of a save that was killed, or whatever else
  // lies there (a link planted to redirect the save), is removed, never followed. Should
  // something come back before the exclusive create, the create fails instead of using it.
  temporaryName_ = targetName_ + ".saving";
  (void)::unlink(temporaryName_.c_str());
  struct stat target {};
  const bool replacing = ::stat(targetName_.c_str(), &target) == 0;
  const int fd = ::open(temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) throw PersistenceException("can't create file");
  if (replacing) {
    // The document keeps who may read it: a private one stays private, a shared one shared.
    // The owner goes first, since a change of owner clears the set-id bits the mode restores.
    // Without the right to give the file away, the group alone may still be kept.
    if (::fchown(fd, target.st_uid, target.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
    (void)::fchmod(fd, target.st_mode & 07777);
  }
  outFd_ = fd;
  outBuffer_.attach(fd);
  out_.clear();
}

void FilePersistence::write(const PersistentData& data) {
  try {
    PersistentStorage::write(data);
  } catch (const PersistenceException& e) {
    if (outBuffer_.getError() == 0) throw;
    throw PersistenceException(withReason(e.what(), outBuffer_.getError()));
  }
}

void FilePersistence::closeInput() {
  if (in_.is_open()) in_.close();
  in_.clear();
}

bool FilePersistence::temporaryIsOurs() const {
  struct stat opened {};
  struct stat named {};
  return ::fstat(outFd_, &opened) == 0 && ::lstat(temporaryName_.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void FilePersistence::removeTemporary() {
  if (temporaryIsOurs()) (void)::unlink(temporaryName_.c_str());
}

int FilePersistence::finishTemporary() {
  int failure = 0;
  out_.flush();
  if (!out_) failure = outBuffer_.getError() != 0 ? outBuffer_.getError() : EIO;
  // On the disk before it takes the document's name, so that a power loss leaves the old
  // document or the new one, never an empty one.
  if (failure == 0 && ::fsync(outFd_) != 0) failure = errno;
  outBuffer_.detach();
  out_.clear();
  return failure;
}

void FilePersistence::close() {
  closeInput();
  if (outFd_ < 0) return;
  int failure = finishTemporary();
  // Another save of the same document that started meanwhile took over the temporary name;
  // renaming now would put its unfinished file in place of the document.
  const bool ours = temporaryIsOurs();
  if (failure == 0 && !ours) failure = EEXIST;
  if (::close(outFd_) != 0 && failure == 0) failure = errno;
  outFd_ = -1;
  if (failure == 0 && ::rename(temporaryName_.c_str(), targetName_.c_str()) != 0) failure = errno;
  if (failure != 0) {
    if (ours) (void)::unlink(temporaryName_.c_str());
    throw PersistenceException(withReason("can't close file", failure));
  }
  syncFolderOf(targetName_);
}

void FilePersistence::discard() {
  closeInput();
  if (outFd_ < 0) return;
  outBuffer_.detach();
  out_.clear();
  removeTemporary();
  ::close(outFd_);
  outFd_ = -1;
}

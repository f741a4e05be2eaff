#include "core/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

namespace {

// After a rename the new name is durable only once the folder itself is on the disk. The write
// has already succeeded by then; a folder that cannot be synchronised changes nothing of that.
void syncFolderOf(const std::string& fileName) {
  const std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
  const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// The target's path with its file name cut so that the name plus `added` bytes stays within the
// longest name the folder's file system takes: a target whose own name is near that limit can
// still be written. The cut falls between characters, never inside one of UTF-8's.
std::string temporaryStemOf(const std::string& target, std::size_t added) {
  const std::filesystem::path path(target);
  const std::filesystem::path parent = path.parent_path();
  const long limit = ::pathconf(parent.empty() ? "." : parent.c_str(), _PC_NAME_MAX);
  const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  const std::string name = path.filename().string();
  if (name.size() + added <= nameMax) return target;
  std::size_t keep = nameMax > added ? nameMax - added : 0;
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return target.substr(0, target.size() - name.size()) + name.substr(0, keep);
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  abandon();
}

int SafeFileWriter::open(const std::string& path, Links links) {
  out_.clear();
  if (fd_ >= 0) return EBUSY;
  if (path.empty()) return ENOENT;
  targetName_ = path;
  // The file whose mode, owner and group the new one takes; none for a new name or a link that
  // is replaced as a name.
  struct stat target {};
  bool replacing = false;
  if (links == Links::followed) {
    // The new file replaces the old one by renaming, which a write-protected file or a folder
    // would not stop; refuse them here as a direct write would.
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
      const int probe = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
      if (probe < 0) return errno != 0 ? errno : EACCES;
      ::close(probe);
    }
    // A linked file is replaced where it really is, so the link keeps pointing at it.
    if (std::filesystem::is_symlink(path, error)) {
      const auto real = std::filesystem::weakly_canonical(path, error);
      if (!error) targetName_ = real.string();
    }
    replacing = ::stat(targetName_.c_str(), &target) == 0;
  } else {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
      if (errno != ENOENT) return errno;
    } else if (S_ISDIR(named.st_mode)) {
      return EISDIR;
    } else if (S_ISREG(named.st_mode)) {
      // Refused as a direct write would be; opening only the name's own file, never a link's.
      const int probe = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
      if (probe < 0) return errno != 0 ? errno : EACCES;
      ::close(probe);
      target = named;
      replacing = true;
    } else if (!S_ISLNK(named.st_mode)) {
      // A device or a pipe would be swapped for a plain file by the rename.
      return EINVAL;
    }
  }

  const int fd = createTemporary();
  if (fd < 0) return -fd;
  if (replacing) {
    // The file keeps who may read it: a private one stays private, a shared one shared. The
    // owner goes first, since a change of owner clears the set-id bits the mode restores.
    // Without the right to give the file away, the group alone may still be kept.
    if (::fchown(fd, target.st_uid, target.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
    (void)::fchmod(fd, target.st_mode & 07777);
  }
  fd_ = fd;
  buffer_.attach(fd);
  out_.clear();
  return 0;
}

int SafeFileWriter::createTemporary() {
  // A file with no name in the target's folder: nothing the user keeps there is removed or
  // written through, and a write that is killed leaves nothing behind. A file system without
  // nameless files gets a name no one else has, made exclusively.
  temporaryName_.clear();
  const std::filesystem::path parent = std::filesystem::path(targetName_).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
#if defined(O_TMPFILE)
  // The nameless file is given its name through /proc at the end; without /proc it gets one now.
  if (namelessFiles_ && ::access("/proc/self/fd", X_OK) == 0) {
    const int nameless = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (nameless >= 0) return nameless;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -(errno != 0 ? errno : EACCES);
  }
#endif
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = uniqueTemporaryName();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporaryName_ = name;
      return fd;
    }
    if (errno != EEXIST) return -(errno != 0 ? errno : EACCES);
  }
  return -EEXIST;
}

std::string SafeFileWriter::uniqueTemporaryName() const {
  static std::mutex lock;
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  std::uint64_t value = 0;
  {
    const std::lock_guard hold(lock);
    value = random();
  }
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(value));
  const std::string added = std::string(".saving-") + suffix;
  return temporaryStemOf(targetName_, added.size()) + added;
}

int SafeFileWriter::nameTemporary() {
  if (!temporaryName_.empty()) return 0;
  // The nameless file gets a name of its own in the folder just before it replaces the target.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = uniqueTemporaryName();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      temporaryName_ = name;
      return 0;
    }
    if (errno != EEXIST) return errno != 0 ? errno : EIO;
  }
  return EEXIST;
}

bool SafeFileWriter::temporaryIsOurs() const {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd_, &opened) == 0 && ::lstat(temporaryName_.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

int SafeFileWriter::finishTemporary() {
  int failure = 0;
  out_.flush();
  if (!out_) failure = buffer_.getError() != 0 ? buffer_.getError() : EIO;
  // On the disk before it takes the target's name, so that a power loss leaves the old file or
  // the new one, never an empty one.
  if (failure == 0 && ::fsync(fd_) != 0) failure = errno;
  buffer_.detach();
  out_.clear();
  return failure;
}

int SafeFileWriter::commit() {
  if (fd_ < 0) return EBADF;
  int failure = finishTemporary();
  if (failure == 0) failure = nameTemporary();
  // The name is checked to be still the file written, should anything have replaced it since.
  const bool ours = !temporaryName_.empty() && temporaryIsOurs();
  if (failure == 0 && !ours) failure = EEXIST;
  if (::close(fd_) != 0 && failure == 0) failure = errno;
  fd_ = -1;
  if (failure == 0 && ::rename(temporaryName_.c_str(), targetName_.c_str()) != 0) failure = errno;
  if (failure != 0) {
    if (ours) (void)::unlink(temporaryName_.c_str());
    return failure;
  }
  syncFolderOf(targetName_);
  return 0;
}

void SafeFileWriter::abandon() {
  if (fd_ < 0) return;
  buffer_.detach();
  out_.clear();
  if (!temporaryName_.empty() && temporaryIsOurs()) (void)::unlink(temporaryName_.c_str());
  ::close(fd_);
  fd_ = -1;
}

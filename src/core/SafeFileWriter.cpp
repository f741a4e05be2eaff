#include "core/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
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

  // One temporary name per target: the leftover of a write that was killed, or whatever else
  // lies there (a link planted to redirect the write), is removed, never followed. Should
  // something come back before the exclusive create, the create fails instead of using it.
  temporaryName_ = targetName_ + ".saving";
  (void)::unlink(temporaryName_.c_str());
  const int fd = ::open(temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno != 0 ? errno : EACCES;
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
  // Another write of the same target that started meanwhile took over the temporary name;
  // renaming now would put its unfinished file in place of the target.
  const bool ours = temporaryIsOurs();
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
  if (temporaryIsOurs()) (void)::unlink(temporaryName_.c_str());
  ::close(fd_);
  fd_ = -1;
}

#include "fe/FE_ResultScratch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fe/FE_Error.h"

namespace {

constexpr std::size_t kRowBytes = 6 * sizeof(double);

std::string scratchDirectory() {
  return FE_ResultScratch::directory();
}

[[noreturn]] void scratchFailure(const std::string& what, int error) {
  throw FE_Error("The results at the result points could not be " + what + " their scratch file in " +
                 scratchDirectory() + ": " + std::strerror(error));
}

}  // namespace

std::string FE_ResultScratch::directory() {
  const char* dir = std::getenv("TMPDIR");
  if (dir && *dir) return std::string(dir);
  // /tmp is often a memory file system; the place meant for large temporary files is on disk.
  struct stat info {};
  if (::stat("/var/tmp", &info) == 0 && S_ISDIR(info.st_mode)) return std::string("/var/tmp");
  return std::string("/tmp");
}

double FE_ResultScratch::freeBytes() {
  struct statvfs fs {};
  if (::statvfs(directory().c_str(), &fs) != 0) return -1.0;
  return static_cast<double>(fs.f_bavail) * static_cast<double>(fs.f_frsize);
}

FE_ResultScratch::FE_ResultScratch(int points, int first, int count)
    : points_(std::max(0, points)), first_(first), count_(std::max(0, count)) {
  const std::string dir = scratchDirectory();
#ifdef O_TMPFILE
  fd_ = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  if (fd_ < 0) {
    // Named only until it is opened: nothing is left behind once it is closed.
    std::string pattern = dir + "/orvale-results-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) scratchFailure("kept in", errno);
    ::unlink(name.data());
  }
  const auto bytes = static_cast<off_t>(points_) * static_cast<off_t>(count_) * static_cast<off_t>(kRowBytes);
  // The space is asked for at once, so that a full disk is told before the solve, not halfway.
#if defined(__linux__)
  const int error = bytes > 0 ? ::posix_fallocate(fd_, 0, bytes) : 0;
#else
  const int error = bytes > 0 && ::ftruncate(fd_, bytes) != 0 ? errno : 0;
#endif
  if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
    ::close(fd_);
    fd_ = -1;
    scratchFailure("kept in", error);
  }
}

FE_ResultScratch::~FE_ResultScratch() {
  if (fd_ >= 0) ::close(fd_);
}

off_t FE_ResultScratch::offsetOf(int point, int from, int cases) const {
  if (point < 0 || point >= points_ || from < first_ || cases < 0 || from + cases > first_ + count_)
    throw FE_Error("A result point's rows lie outside its scratch file");
  return (static_cast<off_t>(point) * count_ + (from - first_)) * static_cast<off_t>(kRowBytes);
}

void FE_ResultScratch::write(int point, int from, int cases, const double* values) const {
  auto* bytes = reinterpret_cast<const char*>(values);
  std::size_t left = static_cast<std::size_t>(cases) * kRowBytes;
  off_t at = offsetOf(point, from, cases);
  while (left > 0) {
    const ssize_t done = ::pwrite(fd_, bytes, left, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) scratchFailure("written to", done < 0 ? errno : ENOSPC);
    bytes += done;
    left -= static_cast<std::size_t>(done);
    at += done;
  }
}

void FE_ResultScratch::read(int point, int from, int cases, double* values) const {
  auto* bytes = reinterpret_cast<char*>(values);
  std::size_t left = static_cast<std::size_t>(cases) * kRowBytes;
  off_t at = offsetOf(point, from, cases);
  while (left > 0) {
    const ssize_t done = ::pread(fd_, bytes, left, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) scratchFailure("read from", done < 0 ? errno : EIO);
    bytes += done;
    left -= static_cast<std::size_t>(done);
    at += done;
  }
}

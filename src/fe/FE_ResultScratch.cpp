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

// A file without a name in `dir` taking `bytes`, its space asked for at once so that a full
// disk is told before the solve, not halfway; -1 with errno set when it cannot be had.
int openScratchFile(const std::string& dir, off_t bytes) {
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  if (fd < 0) {
    // Named only until it is opened: nothing is left behind once it is closed.
    std::string pattern = dir + "/orvale-results-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd = ::mkstemp(name.data());
    if (fd < 0) return -1;
    ::unlink(name.data());
  }
#if defined(__linux__)
  const int error = bytes > 0 ? ::posix_fallocate(fd, 0, bytes) : 0;
#else
  const int error = bytes > 0 && ::ftruncate(fd, bytes) != 0 ? errno : 0;
#endif
  if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

FE_ResultScratch::File::~File() {
  if (fd >= 0) ::close(fd);
}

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
  const int files = std::clamp(points_, 1, kMaxFiles);
  for (int f = 0; f < files; ++f) {
    // Points f, f + files, f + 2 files, ...
    const int held = points_ > f ? (points_ - f + files - 1) / files : 0;
    auto file = std::make_unique<File>();
    file->fd = openScratchFile(dir, static_cast<off_t>(held) * static_cast<off_t>(count_) * static_cast<off_t>(kRowBytes));
    // The files opened before are closed as the vector goes.
    if (file->fd < 0) scratchFailure("kept in", errno);
    files_.push_back(std::move(file));
  }
}

FE_ResultScratch::~FE_ResultScratch() = default;

off_t FE_ResultScratch::offsetOf(int point, int from, int cases) const {
  if (point < 0 || point >= points_ || from < first_ || cases < 0 || from + cases > first_ + count_)
    throw FE_Error("A result point's rows lie outside its scratch file");
  const auto inFile = static_cast<off_t>(point / static_cast<int>(files_.size()));
  return (inFile * count_ + (from - first_)) * static_cast<off_t>(kRowBytes);
}

void FE_ResultScratch::writeAt(const File& file, off_t at, std::size_t left, const double* values) const {
  auto* bytes = reinterpret_cast<const char*>(values);
  while (left > 0) {
    const ssize_t done = ::pwrite(file.fd, bytes, left, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) scratchFailure("written to", done < 0 ? errno : ENOSPC);
    bytes += done;
    left -= static_cast<std::size_t>(done);
    at += done;
  }
}

void FE_ResultScratch::write(int point, int from, int cases, const double* values) const {
  const off_t at = offsetOf(point, from, cases);
  File& file = fileOf(point);
  const std::lock_guard lock(file.writing);
  writeAt(file, at, static_cast<std::size_t>(cases) * kRowBytes, values);
}

void FE_ResultScratch::write(int from, int cases, std::span<const PointRows> rows) const {
  std::vector<off_t> at(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) at[i] = offsetOf(rows[i].point, from, cases);
  const std::size_t bytes = static_cast<std::size_t>(cases) * kRowBytes;
  if (bytes == 0 || rows.empty()) return;
  const std::size_t files = files_.size();
  std::vector<std::vector<std::size_t>> byFile(files);
  for (std::size_t i = 0; i < rows.size(); ++i)
    byFile[static_cast<std::size_t>(rows[i].point) % files].push_back(i);
  auto writeFile = [&](std::size_t f) {
    for (std::size_t i : byFile[f]) writeAt(*files_[f], at[i], bytes, rows[i].values);
  };
  // Batches of different cases start at different files, so that threads writing at the same
  // time mostly find their files free.
  const std::size_t start = static_cast<std::size_t>(from / std::max(1, cases)) % files;
  std::vector<std::size_t> pending;
  for (std::size_t k = 0; k < files; ++k)
    if (!byFile[(start + k) % files].empty()) pending.push_back((start + k) % files);
  while (!pending.empty()) {
    std::size_t left = 0;
    for (std::size_t f : pending) {
      std::unique_lock lock(files_[f]->writing, std::try_to_lock);
      if (lock.owns_lock())
        writeFile(f);
      else
        pending[left++] = f;
    }
    if (left == pending.size()) {
      // Every file left is being written: wait for the first of them.
      const std::lock_guard lock(files_[pending.front()]->writing);
      writeFile(pending.front());
      pending.erase(pending.begin());
      continue;
    }
    pending.resize(left);
  }
}

void FE_ResultScratch::read(int point, int from, int cases, double* values) const {
  auto* bytes = reinterpret_cast<char*>(values);
  std::size_t left = static_cast<std::size_t>(cases) * kRowBytes;
  off_t at = offsetOf(point, from, cases);
  const int fd = fileOf(point).fd;
  while (left > 0) {
    const ssize_t done = ::pread(fd, bytes, left, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) scratchFailure("read from", done < 0 ? errno : EIO);
    bytes += done;
    left -= static_cast<std::size_t>(done);
    at += done;
  }
}

#include "fe/FE_ElementResultant.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "fe/FE_Error.h"
#include "fe/ME_Element.h"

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

void FE_ResultPoint::copyRows(int first, int count, double* values) const {
  const int cases = getNumLoadCases();
  const int from = std::max(0, first);
  const int to = std::min(cases, first + std::max(0, count));
  if (from >= to) return;
  const int held = scratch_ ? scratch_->first() : cases;
  const int heldEnd = scratch_ ? scratch_->first() + scratch_->count() : cases;
  // Before the scratch's cases, in it, after it.
  for (int l = from; l < std::min(to, held); ++l) std::copy(results_[l], results_[l] + 6, values + 6 * (l - first));
  if (scratch_ && std::max(from, held) < std::min(to, heldEnd)) {
    const int a = std::max(from, held);
    scratch_->read(slot_, a, std::min(to, heldEnd) - a, values + 6 * (a - first));
  }
  const int shift = heldEnd - held;
  for (int l = std::max(from, heldEnd); l < to; ++l)
    std::copy(results_[l - shift], results_[l - shift] + 6, values + 6 * (l - first));
}

FE_Matrix FE_ResultPoint::allResults() const {
  if (!scratch_) return results_;
  FE_Matrix all(getNumLoadCases(), 6);
  copyRows(0, all.getRows(), all.data());
  return all;
}

void FE_ElementResultant::addPoint(std::unique_ptr<FE_ResultPoint> point) {
  if (point) points_.push_back(std::move(point));
}

std::vector<FE_Vector3D> FE_ElementResultant::getLocations() const {
  std::vector<FE_Vector3D> out;
  out.reserve(points_.size());
  for (const auto& p : points_) out.push_back(p->getPoint());
  return out;
}

void FE_ElementResultant::compute(const FE_LoadCases& loadCases) {
  if (!meta_) return;
  std::vector<FE_Matrix> results = meta_->resultantsAt(getLocations(), loadCases);
  for (std::size_t k = 0; k < points_.size() && k < results.size(); ++k) points_[k]->setResults(std::move(results[k]));
}

void FE_ElementResultant::getResultant(const FE_ResultPoint* point, int loadCase, double* values) const {
  auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
  if (it == points_.end()) return;
  (*it)->copyRows(loadCase, 1, values);
}

void FE_ElementResultant::getResultants(const FE_ResultPoint* point, int first, int count, double* values) const {
  auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
  if (it != points_.end()) (*it)->copyRows(first, count, values);
}

void FE_ElementResultant::print(std::ostream& os) const {
  for (const auto& p : points_) {
    os << " Resultant Force for Meta : " << (meta_ ? meta_->getName() : std::string())
       << " at local x = " << p->getPoint() << '\n';
    // A point at a time: the rows in the scratch file are read back for as long as it prints.
    FE_Matrix read;
    if (p->getResults().getRows() < p->getNumLoadCases()) read = p->allResults();
    const FE_Matrix& r = read.getRows() > 0 ? read : p->getResults();
    for (int l = 0; l < r.getRows(); ++l) {
      os << "   Load Case : " << l << "  Resultant : ";
      for (int k = 0; k < r.getCols(); ++k) os << r[l][k] << "  ";
      os << '\n';
    }
    os << '\n' << '\n';
  }
}

std::size_t FE_ElementResultant::byteSize() const {
  std::size_t bytes = sizeof(*this) + points_.capacity() * sizeof(void*);
  for (const auto& p : points_) bytes += sizeof(FE_ResultPoint) + p->keptBytes();
  return bytes;
}

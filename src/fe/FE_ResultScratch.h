#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

// The six values of load cases [first, first + count) at many points, held in files of their
// own rather than in memory: the unit loads walking a long bridge give more values than memory
// holds. The files have no name (they are gone when closed, also after a crash); each point's
// rows lie together in one of them, so a point's influence lines are one read. Reads and writes
// of different points may run on several threads. Failures raise FE_Error.
//
// The points are dealt over several files (point p in the file p % their number): a buffered
// write locks its whole file while it runs, so threads writing to one file take turns however
// far apart their rows lie. A thread writing many points' rows at once (the batch write) writes
// first to the files no other thread is writing; reads take no lock.
class FE_ResultScratch {
 public:
  // The files the points are dealt over, at most (never more than there are points).
  static constexpr int kMaxFiles = 16;
  // In directory().
  FE_ResultScratch(int points, int first, int count);
  // TMPDIR, else /var/tmp (on disk where /tmp may be held in memory), else /tmp.
  static std::string directory();
  // The bytes a file there may still take (negative when that cannot be told).
  static double freeBytes();
  FE_ResultScratch(const FE_ResultScratch&) = delete;
  FE_ResultScratch& operator=(const FE_ResultScratch&) = delete;
  ~FE_ResultScratch();

  int first() const { return first_; }
  int count() const { return count_; }
  bool holds(int loadCase) const { return loadCase >= first_ && loadCase < first_ + count_; }
  // cases x 6 values from load case `from` on (all within the held cases).
  void write(int point, int from, int cases, const double* values) const;
  void read(int point, int from, int cases, double* values) const;

  // One point's rows of a batch: cases x 6 values.
  struct PointRows {
    int point = 0;
    const double* values = nullptr;
  };
  // The rows of load cases [from, from + cases) of every point in `rows`, written file by file,
  // a file another thread is writing left until later. Every point is checked before anything
  // is written.
  void write(int from, int cases, std::span<const PointRows> rows) const;

 private:
  struct File {
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();
    int fd = -1;
    std::mutex writing;  // held while a thread writes the file
  };
  // Where the rows [from, from + cases) of the point begin in its file; FE_Error when they lie
  // outside.
  off_t offsetOf(int point, int from, int cases) const;
  File& fileOf(int point) const { return *files_[static_cast<std::size_t>(point) % files_.size()]; }
  void writeAt(const File& file, off_t at, std::size_t bytes, const double* values) const;

  std::vector<std::unique_ptr<File>> files_;
  int points_ = 0;
  int first_ = 0;
  int count_ = 0;
};

#pragma once

#include <sys/types.h>

#include <string>

// The six values of load cases [first, first + count) at many points, held in a file of their
// own rather than in memory: the unit loads walking a long bridge give more values than memory
// holds. The file has no name (it is gone when closed, also after a crash); each point's rows
// lie together, so a point's influence lines are one read. Reads and writes of different
// points may run on several threads. Failures raise FE_Error.
class FE_ResultScratch {
 public:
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

 private:
  // Where the rows [from, from + cases) of the point begin; FE_Error when they lie outside.
  off_t offsetOf(int point, int from, int cases) const;

  int fd_ = -1;
  int points_ = 0;
  int first_ = 0;
  int count_ = 0;
};

#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/FileWriteBuffer.h"

// The text files the program writes for other programs: a list of lines, each ended by CR LF,
// optionally followed by a printout that some other part streams with plain LF line ends.

// Writes what follows the lines; each LF it writes reaches the file as CR LF.
using LinesTail = std::function<void(std::ostream& os)>;

// A stream buffer that hands everything on to another one, each LF as CR LF, so that a printout
// of any length is converted as it is written and never held whole.
class CrLfFilter : public std::streambuf {
 public:
  explicit CrLfFilter(std::streambuf* target);
  CrLfFilter(const CrLfFilter&) = delete;
  CrLfFilter& operator=(const CrLfFilter&) = delete;
  ~CrLfFilter() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool passOn();

  std::streambuf* target_;
  std::vector<char> buffer_;
  bool failed_ = false;
};

// Each line followed by CR LF, then the tail (when given) through a CrLfFilter. Nothing is
// flushed here: the stream's owner decides when the bytes go out.
void writeLines(std::ostream& os, const std::vector<std::string>& lines, const LinesTail& tail = {});

// Writes the lines and the tail as above to the path, replacing the file there only once all
// of it is on the disk (see SafeFileWriter). When that fails for any reason (no such folder, a
// folder or a write-protected file at the path, a full disk) it throws MsgErrException with
// "Unable to open file and save data:  ", the path, CR LF and the system's reason; the file
// already there keeps its content and no temporary file stays. `write` replaces the system call
// that writes the file (a seam for tests); null keeps the system's.
void saveLines(const std::string& path, const std::vector<std::string>& lines, const LinesTail& tail = {},
               FileWriteBuffer::WriteFunction write = nullptr);

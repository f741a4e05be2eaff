/*
 * Writes lines of text with CR LF ends, optionally followed by a streamed printout, and saves them
 * to a path. saveLines opens a SafeFileWriter, lets writeLines fill its stream and then commits.
 * The printout goes through a CrLfFilter, which collects it in a buffer of its own and converts it
 * while passing it on, so the filter has to be emptied before the commit.
 */
#include "core/LineFileWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/MessagePump.h"
#include "core/SafeFileWriter.h"

CrLfFilter::CrLfFilter(std::streambuf* target) : target_(target), buffer_(std::size_t{1} << 14) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CrLfFilter::~CrLfFilter() {
  passOn();
}

// Sends the pending text on in runs split at each LF: "a\nb" goes out as "a", CR LF, "b". A short
// write sets failed_ for good, so later calls refuse at once and no text can follow a gap.
bool CrLfFilter::passOn() {
  if (failed_ || target_ == nullptr) {
    failed_ = true;
    return false;
  }
  const char* run = pbase();
  const char* const end = pptr();
  while (run < end) {
    const char* lf = static_cast<const char*>(std::memchr(run, '\n', static_cast<std::size_t>(end - run)));
    const char* stop = lf != nullptr ? lf : end;
    const std::streamsize count = stop - run;
    if (count > 0 && target_->sputn(run, count) != count) failed_ = true;
    if (!failed_ && lf != nullptr && target_->sputn("\r\n", 2) != 2) failed_ = true;
    if (failed_) break;
    run = lf != nullptr ? lf + 1 : end;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return !failed_;
}

CrLfFilter::int_type CrLfFilter::overflow(int_type c) {
  if (!passOn()) return traits_type::eof();
  // An eof argument asks only for the buffer to be emptied; not_eof turns it into a value that
  // does not read as failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int CrLfFilter::sync() {
  return passOn() ? 0 : -1;
}

void writeLines(std::ostream& os, const std::vector<std::string>& lines, const LinesTail& tail) {
  for (const std::string& line : lines) {
    os.write(line.data(), static_cast<std::streamsize>(line.size()));
    os.write("\r\n", 2);
  }
  if (!tail) return;
  CrLfFilter filter(os.rdbuf());
  std::ostream filtered(&filter);
  // The tail's numbers print with the precision and flags set on os.
  filtered.copyfmt(os);
  tail(filtered);
  // Flushed before the test, since a failure in the filter's destructor could no longer be
  // reported. The filter bypasses os and writes to its buffer, so os learns of a failure only
  // through setstate.
  filtered.flush();
  if (!filtered) os.setstate(std::ios::badbit);
}

namespace {

[[noreturn]] void refuseSave(const std::string& path, int error) {
  // Thrown without going through the message pump, unlike reportError.
  throw MsgErrException(UserMessage{
      "Unable to open file and save data:  " + path + "\r\n" + std::system_category().message(error), true});
}

}  // namespace

void saveLines(const std::string& path, const std::vector<std::string>& lines, const LinesTail& tail,
               FileWriteBuffer::WriteFunction write) {
  SafeFileWriter writer;
  if (write != nullptr) writer.setWriteFunction(write);
  if (const int error = writer.open(path); error != 0) refuseSave(path, error);
  // A tail that throws leaves with the writer, which drops the unfinished temporary file.
  writeLines(writer.stream(), lines, tail);
  if (const int error = writer.commit(); error != 0) refuseSave(path, error);
}

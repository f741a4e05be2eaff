#pragma once

#include <iosfwd>
#include <string>

// The command line's batch run ("orvale -c FILE"), without any window: the document is loaded
// into a new document in batch mode, analysed, and its report written beside it. Progress goes to
// the standard output (one line rewritten in place on a terminal), the run's messages and its log
// to the standard error stream.
//
// The exit status: 0 when the report was written and all of the run's output delivered; 1 when
// the document cannot be read or analysed, its report cannot be written, or output was lost; 2
// when no file was named. `outputError` is why the standard output already failed before the run
// (empty when it did not).
int runConsoleBatch(const std::string& path, std::string outputError);

// One whole line, without the window system's carriage returns, with one write, flushed at once:
// when the output is a pipe or a file, a run that is killed or hangs still leaves every line it
// reached in the log.
void writeConsoleLine(std::ostream& out, const std::string& text);

// Why the stream could not be written, taken right after the write that failed; empty while it
// can be.
std::string writeFailureOf(const std::ostream& out);

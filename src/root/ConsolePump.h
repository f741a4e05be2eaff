#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/MessagePump.h"

// The progress and messages of a run without windows (a batch run). Messages go to the log stream
// as they come; a batch run is never cancelled.
//
// The analysis reports a step per load case at every result point, the same text several times in
// a row and thousands of texts in all, so the steps are grouped: a group is a stage at one place
// (a span, a column), the text without the offset of the point. When the progress stream is not a
// terminal (a pipe, a log file) each group is written as one whole line naming its stage and place
// (without the offset of its first point, which would read as the place of them all), flushed at
// once, so the log of a run that is killed or hangs still ends with the stage and place it reached.
// On a terminal one line is rewritten in place with the part of the run done and the latest text
// (the point being computed); it is rewritten only when the group or the whole percentage changes.
class ConsolePump : public MessagePump {
 public:
  // The width of a terminal, in characters; a longer line is cut so that it never wraps.
  ConsolePump(std::ostream& progress, std::ostream& log, bool terminal, int width = 80);
  ~ConsolePump() override;

  void addMessage(UserMessage message) override;
  void beginProgress(int stepCount, std::string text) override;
  void stepProgress(std::string text) override;
  void endProgress() override;

  // The text with the window system's "\r\n" line breaks made plain ones, as a console wants.
  static std::string plainText(const std::string& text);

  // A line of the run's own (what it analyses, its summary) on the progress stream.
  void writeLine(const std::string& text);
  // Ends the line being rewritten, keeping what it shows, before other output to the same screen.
  void closeLine();
  // Why the progress stream could not be written ("Broken pipe" when the reader went, "File too
  // large" past a size limit), or empty while every write went through. Nothing is written to it
  // after a failure; the run goes on.
  const std::string& writeError() const { return writeError_; }

  // The stage and place of a progress text: what stays the same over the points of one place.
  struct Group {
    // The text without the place and the point's offset.
    std::string stage;
    std::string place;
    // The place as the text gives it was cut short ("Bent 2, Colu..."), by as much as the offset
    // needed room, so it may be the beginning of the place of a neighbouring point.
    bool cut = false;
    // The text without the point's offset: the stage and the place, what a log shows of the group.
    std::string named;
  };
  static Group groupOf(const std::string& text);
  static bool sameGroup(const Group& a, const Group& b);

 private:
  struct Run {
    int stepCount = 0;
    int done = 0;
  };
  void showInPlace(bool force);
  void clearLine();
  void noteWriteError();

  std::ostream& progress_;
  std::ostream& log_;
  bool terminal_;
  int width_;
  std::vector<Run> runs_;
  // Whether a step was seen since the run began, and the group of the last one.
  bool grouped_ = false;
  Group lastGroup_;
  std::string current_;
  int shownPercent_ = -1;
  bool lineOpen_ = false;
  std::string writeError_;
};

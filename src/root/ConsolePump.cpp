#include "root/ConsolePump.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string_view>
#include <system_error>

namespace console_pump {

// A line rewritten in place must not wrap, or the carriage return would only go back to its last
// row; the cut never splits a character of several bytes.
std::string cutToWidth(std::string text, int width) {
  const std::size_t limit = static_cast<std::size_t>(std::max(width - 1, 1));
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// Back to the start of the line and erase it.
constexpr const char* kClearLine = "\r\x1b[K";

}  // namespace console_pump

std::string ConsolePump::plainText(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text)
    if (c != '\r') line += c;
  return line;
}

ConsolePump::ConsolePump(std::ostream& progress, std::ostream& log, bool terminal, int width)
    : progress_(progress), log_(log), terminal_(terminal), width_(width > 0 ? width : 80) {}

ConsolePump::~ConsolePump() {
  clearLine();
}

ConsolePump::Group ConsolePump::groupOf(const std::string& text) {
  // "Stage  (Place  (offset)  more)...": the offset is what changes from point to point.
  static constexpr std::string_view kOpen = "  (";
  static constexpr std::string_view kCut = "...";
  const std::size_t stage = text.find(kOpen);
  if (stage == std::string::npos) return {text, {}, false, text};
  const std::size_t place = stage + kOpen.size();
  const std::size_t offset = text.find(kOpen, place);
  if (offset == std::string::npos) return {text, {}, false, text};
  const std::size_t close = text.find(')', offset + kOpen.size());
  if (close == std::string::npos) return {text, {}, false, text};
  Group group{text.substr(0, place) + text.substr(close + 1), text.substr(place, offset - place), false,
              text.substr(0, offset) + text.substr(close + 1)};
  if (group.place.ends_with(kCut)) {
    group.cut = true;
    group.place.resize(group.place.size() - kCut.size());
    while (!group.place.empty() && group.place.back() == ' ') group.place.pop_back();
  }
  return group;
}

bool ConsolePump::sameGroup(const Group& a, const Group& b) {
  if (a.stage != b.stage) return false;
  if (a.place == b.place) return true;
  // A place cut short stands for every place it begins; "Span 1" whole is not "Span 10".
  return (a.cut && b.place.starts_with(a.place)) || (b.cut && a.place.starts_with(b.place));
}

void ConsolePump::noteWriteError() {
  // The reason is the one of the write that failed first: later writes to a failed stream are not
  // made at all.
  if (progress_.fail() && writeError_.empty())
    writeError_ = errno != 0 ? std::generic_category().message(errno) : std::string("write failed");
}

void ConsolePump::addMessage(UserMessage message) {
  if (message.text.empty()) return;
  // The step the message came at stays on the screen above it.
  closeLine();
  log_ << ConsolePump::plainText(message.text) << '\n' << std::flush;
}

void ConsolePump::beginProgress(int stepCount, std::string text) {
  clearLine();
  runs_.push_back(Run{stepCount, 0});
  grouped_ = false;
  current_.clear();
  shownPercent_ = -1;
  progress_ << ConsolePump::plainText(text) << " (" << stepCount << " steps)\n" << std::flush;
  noteWriteError();
}

void ConsolePump::stepProgress(std::string text) {
  if (!runs_.empty()) ++runs_.back().done;
  bool newGroup = false;
  std::string named;
  if (!text.empty()) {
    Group group = groupOf(text);
    newGroup = !grouped_ || !sameGroup(group, lastGroup_);
    grouped_ = true;
    named = group.named;
    // The place cut shortest of a group is what its points have in common.
    if (newGroup || (group.cut && group.place.size() < lastGroup_.place.size())) lastGroup_ = std::move(group);
    current_ = std::move(text);
  }
  if (terminal_) {
    showInPlace(newGroup);
  } else if (newGroup) {
    // The line stands for every point of its place: it names the place, not the first point's
    // offset.
    progress_ << "  " << ConsolePump::plainText(named) << '\n' << std::flush;
    noteWriteError();
  }
}

void ConsolePump::endProgress() {
  if (!runs_.empty()) runs_.pop_back();
  clearLine();
  grouped_ = false;
  current_.clear();
  shownPercent_ = -1;
}

void ConsolePump::writeLine(const std::string& text) {
  clearLine();
  progress_ << ConsolePump::plainText(text) << '\n' << std::flush;
  noteWriteError();
}

void ConsolePump::closeLine() {
  if (!lineOpen_) return;
  lineOpen_ = false;
  shownPercent_ = -1;
  progress_ << '\n' << std::flush;
  noteWriteError();
}

void ConsolePump::clearLine() {
  if (!lineOpen_) return;
  lineOpen_ = false;
  shownPercent_ = -1;
  progress_ << console_pump::kClearLine << std::flush;
  noteWriteError();
}

void ConsolePump::showInPlace(bool force) {
  int percent = -1;
  if (!runs_.empty() && runs_.back().stepCount > 0)
    percent = static_cast<int>(std::min<long long>(100, 100LL * runs_.back().done / runs_.back().stepCount));
  if (!force && percent == shownPercent_ && lineOpen_) return;
  if (current_.empty() && percent < 0) return;
  shownPercent_ = percent;
  std::string line = "  ";
  if (percent >= 0) {
    const std::string number = std::to_string(percent);
    line += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%  ";
  }
  line += ConsolePump::plainText(current_);
  progress_ << '\r' << console_pump::cutToWidth(std::move(line), width_) << "\x1b[K" << std::flush;
  noteWriteError();
  lineOpen_ = true;
}

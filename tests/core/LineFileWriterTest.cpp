// The writer of text files for other programs: CR LF after every line, a streamed tail whose
// LF line ends become CR LF wherever they fall in the filter's buffer.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/LineFileWriter.h"

namespace {

TEST(LineFileWriter, EveryLineEndsWithCrLfAndTheTailsLineEndsAreConverted) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string tail;
    std::string expected;
  };
  const std::string longRun(40000, 'a');
  const Case cases[] = {
      {"lines only", {"one", "", "   three"}, "", "one\r\n\r\n   three\r\n"},
      {"tail only", {}, "x\ny\n", "x\r\ny\r\n"},
      {"empty lines in the tail", {"a"}, "\n\n\nResults\n", "a\r\n\r\n\r\n\r\nResults\r\n"},
      // Runs longer than the filter's buffer, with line ends at and around its edges.
      {"long runs", {}, longRun + "\n" + longRun + "\n\n", longRun + "\r\n" + longRun + "\r\n\r\n"},
      {"no line end at the end", {"a"}, "b\nc", "a\r\nb\r\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out;
    LinesTail tail;
    if (!c.tail.empty()) tail = [&c](std::ostream& os) { os << c.tail; };
    writeLines(out, c.lines, tail);
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST(LineFileWriter, EveryLineEndIsConvertedWhenTheTailWritesCharacterByCharacter) {
  // 16384 is the filter's buffer: line ends on both sides of each of its edges.
  std::string text;
  std::string expected;
  for (int i = 0; i < 50000; ++i) {
    const char c = i % 7 == 0 ? '\n' : static_cast<char>('a' + i % 26);
    text += c;
    if (c == '\n') expected += '\r';
    expected += c;
  }
  std::ostringstream out;
  writeLines(out, {}, [&text](std::ostream& os) {
    for (const char c : text) os.put(c);
  });
  EXPECT_EQ(out.str(), expected);
}

// Takes the first n bytes, then refuses every write.
class ShortBuffer : public std::streambuf {
 public:
  explicit ShortBuffer(std::size_t room) : room_(room) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken.size() >= room_) return traits_type::eof();
    taken += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

TEST(LineFileWriter, ATailThatCannotBeWrittenLeavesTheStreamBad) {
  ShortBuffer target(10);
  std::ostream out(&target);
  writeLines(out, {"ab"}, [](std::ostream& os) { os << std::string(100, 'x') << '\n'; });
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(target.taken, "ab\r\nxxxxxx");
}

}  // namespace

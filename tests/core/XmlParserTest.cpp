/*
 * Checks XMLParser on its own, through subclasses that override its handlers. Most tests feed a
 * short text to a Recorder, which turns each callback into one string, so that a single list shows
 * both what was delivered and in which order. Special stream buffers show how the input is read
 * and what happens when reading fails. Errors are compared by their full text with the line
 * number, here without the prefix that the document parser puts before them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "core/PersistenceException.h"
#include "core/XMLParser.h"

using ::testing::ElementsAre;

namespace {

class Recorder : public XMLParser {
 public:
  // Parsing does not clear this list, so a recorder used for several documents keeps the events of
  // all of them, including those delivered before a failure.
  std::vector<std::string> events;

 protected:
  void startElement(const std::string& name, const Attributes& attributes) override {
    std::string event = "<" + name;
    for (const auto& [key, value] : attributes) event += " " + key + "=" + value;
    events.push_back(event + ">");
  }
  void endElement(const std::string& name) override { events.push_back("</" + name + ">"); }
  void characterData(const std::string& text) override { events.push_back("[" + text + "]"); }
  void startCdataSection() override { events.push_back("<![CDATA["); }
  void endCdataSection() override { events.push_back("]]>"); }
};

// The text mode is set before parsing starts. With mode 0 the replacement has no effect and line
// feeds stay as they are.
std::vector<std::string> record(const std::string& xml, int mode = 0, int replacement = ' ') {
  Recorder recorder;
  recorder.setTextMode(mode, replacement);
  std::istringstream in(xml);
  recorder.parse(in);
  return recorder.events;
}

std::string errorOf(const std::string& xml) {
  try {
    record(xml);
  } catch (const XMLParserException& e) {
    return e.what();
  }
  return "no error";
}

// Hands out its text and records the size of every block read from it.
class CountingBuffer : public std::streambuf {
 public:
  // The get area points into the member and not the parameter, so the text stays valid as long as
  // the buffer does. With nothing behind it, a read past the end returns 0 bytes.
  explicit CountingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  std::vector<std::streamsize> reads;

 protected:
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    const std::streamsize got = std::streambuf::xsgetn(s, n);
    reads.push_back(got);
    return got;
  }

 private:
  std::string text_;
};

class FailingBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::runtime_error("disk gone"); }
};

}  // namespace

// An element's text is delivered once, just before its end tag, with the pieces around its
// children joined. So "one" and "three" arrive as "onethree" after the events of b, and their
// place relative to the child is lost.
TEST(XmlParserTest, ElementTextIsGatheredAroundChildren) {
  EXPECT_THAT(record("<a x='1' y='2'>one<b>two</b>three</a>"),
              ElementsAre("<a x=1 y=2>", "<b>", "[two]", "</b>", "[onethree]", "</a>"));
}

TEST(XmlParserTest, TextModes) {
  const std::string xml = "<a>\n  \n</a>";
  // Trimming leaves nothing of text made only of white space, and then no text event is delivered
  // at all, not even an empty one.
  EXPECT_THAT(record(xml, XMLParser::kTrimText), ElementsAre("<a>", "</a>"));
  EXPECT_THAT(record(xml), ElementsAre("<a>", "[\n  \n]", "</a>"));
  EXPECT_THAT(record(xml, XMLParser::kReplaceLineFeeds, '_'), ElementsAre("<a>", "[_  _]", "</a>"));
  EXPECT_THAT(record("<a> x\ny </a>", XMLParser::kTrimText | XMLParser::kReplaceLineFeeds),
              ElementsAre("<a>", "[x y]", "</a>"));
}

// The section's content is a text event of its own, with its spaces and markup untouched. The x
// and y around it are still joined and wait for the end of a.
TEST(XmlParserTest, CdataSectionsAreDeliveredAtTheirOwnEnd) {
  EXPECT_THAT(record("<a>x<![CDATA[ <raw> & ]]>y</a>"),
              ElementsAre("<a>", "<![CDATA[", "[ <raw> & ]", "]]>", "[xy]", "</a>"));
}

TEST(XmlParserTest, StreamIsReadInBlocksOf512) {
  // The tags take 3 + 4 = 7 characters, so the text fills two blocks of 512 exactly. The last
  // block is then full, and only a third read returning 0 shows the end.
  std::string xml = "<a>" + std::string(1024 - 7, 'x') + "</a>";
  ASSERT_EQ(xml.size(), 1024u);
  CountingBuffer buffer(xml);
  std::istream in(&buffer);
  Recorder recorder;
  recorder.parse(in);
  EXPECT_THAT(buffer.reads, ElementsAre(512, 512, 0));
  // Start, text and end: the 1017 characters cross a block boundary and still arrive as one event.
  EXPECT_EQ(recorder.events.size(), 3u);
}

TEST(XmlParserTest, ErrorTextsCarryTheLine) {
  EXPECT_EQ(errorOf("<a>\n\n<b <</b></a>"), "not well-formed (invalid token) (line 3)");
  EXPECT_EQ(errorOf("<a>\n<b></c>\n</a>"), "mismatched tag (line 2)");
  EXPECT_EQ(errorOf(""), "no element found (line 1)");
  EXPECT_EQ(errorOf("<a>"), "no element found (line 1)");

  FailingBuffer failing;
  std::istream in(&failing);
  Recorder recorder;
  try {
    recorder.parse(in);
    FAIL();
  } catch (const XMLParserException& e) {
    EXPECT_STREQ(e.what(), "problems reading input stream");
  }
}

TEST(XmlParserTest, EntityDeclarationsAreRefused) {
  const std::string bomb =
      "<?xml version='1.0'?>\n<!DOCTYPE a [\n<!ENTITY a0 'xxxxxxxxxx'>\n"
      "<!ENTITY a1 '&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;'>\n]>\n<a>&a1;</a>";
  EXPECT_EQ(errorOf(bomb), "entity declarations are not allowed (line 3)");
  // An external entity is never fetched: without a declaration the reference is an error.
  EXPECT_EQ(errorOf("<a>&ext;</a>"), "undefined entity (line 1)");
}

TEST(XmlParserTest, ExceptionsOfTheHandlersPassUnchanged) {
  struct Thrower : XMLParser {
    void startElement(const std::string& name, const Attributes&) override {
      if (name == "b") throw std::logic_error("stop at b");
      ++elements;
    }
    int elements = 0;
  } thrower;
  std::istringstream in("<a><b/><c/><d/></a>");
  EXPECT_THROW(thrower.parse(in), std::logic_error);
  // Only a was counted: b throws before the increment, and c and d are no longer delivered. The
  // exception keeps its own type instead of becoming an XMLParserException.
  EXPECT_EQ(thrower.elements, 1);
}

TEST(XmlParserTest, OneParserReadsSeveralDocuments) {
  Recorder recorder;
  std::istringstream first("<a/>");
  recorder.parse(first);
  std::istringstream broken("<a>");
  EXPECT_THROW(recorder.parse(broken), XMLParserException);
  std::istringstream second("<b>t</b>");
  recorder.parse(second);
  // The third "<a>" comes from the broken document, which failed without an end tag. The next
  // parse starts afresh, with no element still open and no text carried over.
  EXPECT_THAT(recorder.events, ElementsAre("<a>", "</a>", "<a>", "<b>", "[t]", "</b>"));
}

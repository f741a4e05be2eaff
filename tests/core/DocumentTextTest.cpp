#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>

#include "PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "core/PersistentData.h"
#include "core/PersistentTextEncoding.h"
#include "core/XMLPersistentDataParser.h"

// The XML document reader reads its source as it parses: junk is refused without reading it all,
// and the choice between UTF-8 and Windows-1252 still depends on the whole document.

using persist_test::document;

namespace {

// A source of any size whose bytes are made as they are read, counting the bytes handed out.
// It can go back like a file, or not at all like a pipe.
class GeneratedSource : public std::streambuf {
 public:
  GeneratedSource(std::uint64_t size, std::function<char(std::uint64_t)> byteAt, bool seekable)
      : size_(size), byteAt_(std::move(byteAt)), seekable_(seekable) {}

  std::uint64_t getServed() const { return served_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    start_ = next_;
    if (next_ >= size_) return traits_type::eof();
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block_, size_ - next_));
    for (std::size_t i = 0; i < count; ++i) block_[i] = byteAt_(next_ + i);
    next_ += count;
    served_ += count;
    setg(block_, block_, block_ + count);
    return traits_type::to_int_type(block_[0]);
  }
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    const auto here = static_cast<off_type>(start_ + static_cast<std::uint64_t>(gptr() - eback()));
    const off_type base = dir == std::ios_base::beg   ? 0
                          : dir == std::ios_base::cur ? here
                                                      : static_cast<off_type>(size_);
    return seekpos(pos_type(base + offset), std::ios_base::in);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode) override {
    const auto target = static_cast<off_type>(position);
    if (!seekable_ || target < 0 || static_cast<std::uint64_t>(target) > size_) return pos_type(off_type(-1));
    start_ = next_ = static_cast<std::uint64_t>(target);
    setg(block_, block_, block_);
    return position;
  }

 private:
  std::uint64_t size_;
  std::function<char(std::uint64_t)> byteAt_;
  bool seekable_;
  std::uint64_t start_ = 0;  // source position of eback()
  std::uint64_t next_ = 0;   // source position after the block
  std::uint64_t served_ = 0;
  char block_[4096];
};

char randomByte(std::uint64_t position) {
  std::uint64_t x = (position + 1) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  return static_cast<char>(x >> 56);
}

// The head's bytes, then the tail's.
std::function<char(std::uint64_t)> headThen(std::string head, std::function<char(std::uint64_t)> tail) {
  return [head = std::move(head), tail = std::move(tail)](std::uint64_t position) {
    return position < head.size() ? head[static_cast<std::size_t>(position)] : tail(position);
  };
}

PersistentData parseFrom(std::streambuf& source) {
  PersistentData data;
  data.reset("Orvale", 0);
  std::istream in(&source);
  XMLPersistentDataParser parser;
  parser.parse(in, data);
  return data;
}

// The same text through a source that cannot go back.
PersistentData parseUnseekable(const std::string& text) {
  GeneratedSource source(
      text.size(), [&text](std::uint64_t position) { return text[static_cast<std::size_t>(position)]; },
      false);
  return parseFrom(source);
}

PersistentData parseText(const std::string& text) {
  std::stringbuf source(text);
  return parseFrom(source);
}

}  // namespace

TEST(DocumentTextTest, JunkIsRefusedOnItsFirstBytes) {
  // Much larger than the reader could take in a moment; what matters is what it reads of it.
  constexpr std::uint64_t kSize = std::uint64_t{64} << 20;
  constexpr std::uint64_t kMostRead = std::uint64_t{1} << 20;
  const std::string start =
      "<?xml version='1.0' standalone='yes'?>\r\n<Orvale PersistenceAppVersion='0' "
      "PersistenceLibVersion='3'>\r\n<Spans Type='_' Size='2'>\r\n";
  struct Case {
    const char* name;
    std::function<char(std::uint64_t)> bytes;
  };
  const Case cases[] = {
      {"random bytes", randomByte},
      {"plain text", [](std::uint64_t position) { return "no markup at all "[position % 17]; }},
      {"a document's start, then random bytes", headThen(start, randomByte)},
      {"a document's start, then text",
       headThen(start, [](std::uint64_t position) { return "<<>>"[position % 4]; })},
  };
  for (const Case& c : cases) {
    for (const bool seekable : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (seekable ? ", from a file" : ", from a pipe"));
      GeneratedSource source(kSize, c.bytes, seekable);
      try {
        parseFrom(source);
        ADD_FAILURE() << "accepted";
      } catch (const PersistenceException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("XMLParser error, ", 0), 0u) << e.what();
      }
      EXPECT_LT(source.getServed(), kMostRead);
    }
  }
}

TEST(DocumentTextTest, TheEncodingFollowsTheWholeDocumentAcrossBlocks) {
  // Far more than one block of the reader, with every sequence falling on some block edge: the
  // degree sign (C2 B0) after one or two letters.
  std::string letters;
  for (int i = 0; i < 60000; ++i) letters += (i % 2 ? "a\xC2\xB0" : "ab\xC2\xB0");
  const std::string utf8 = document("<T Type='S'> \"" + letters + "\" </T>\r\n");

  // Bytes of an older version that look like UTF-8 ("\xC3\xA9") until a lone byte at the end.
  std::string latin;
  for (int i = 0; i < 70000; ++i) latin += "x\xC3\xA9";
  const std::string windows = document("<T Type='S'> \"" + latin + "\xB0\" </T>\r\n");
  const std::string windowsValue = windows1252ToUtf8(latin + "\xB0");

  for (const bool seekable : {true, false}) {
    SCOPED_TRACE(seekable ? "from a file" : "from a pipe");
    const PersistentData kept = seekable ? parseText(utf8) : parseUnseekable(utf8);
    ASSERT_EQ(kept.getItems().size(), 1u);
    EXPECT_TRUE(kept.getItems()[0].getValue() == letters) << "UTF-8 read as it is";
    EXPECT_EQ(kept.getSourceSize(), utf8.size());

    const PersistentData converted = seekable ? parseText(windows) : parseUnseekable(windows);
    ASSERT_EQ(converted.getItems().size(), 1u);
    EXPECT_TRUE(converted.getItems()[0].getValue() == windowsValue) << "Windows-1252 converted throughout";
    EXPECT_EQ(converted.getSourceSize(), windows1252ToUtf8(windows).size());
  }

  // A sequence cut short by the end of the document is no UTF-8 either.
  const std::string cut = "<?xml version='1.0'?>\r\n<Orvale><T Type='S'> \"\xC2\xB0\" </T></Orvale>\xE2\x82";
  try {
    parseText(cut);
    ADD_FAILURE() << "accepted";
  } catch (const PersistenceException& e) {
    // Read as Windows-1252 the two bytes are characters after the root, not a partial one.
    EXPECT_STREQ(e.what(), "XMLParser error, not well-formed (invalid token) (line 2)");
  }
}

/*
 * Pins the line-based text form of a document by writing and reading small object trees through an
 * in-memory storage and comparing exact strings. A save runs from the record's persist calls
 * through the formatter into the storage; a load runs from the stored text through the parser back
 * into persist calls, whose order matches the order of the lines. Other tests hand streams
 * straight to the parser or the formatter, which shows the layer a refusal comes from. Refusals
 * are compared by their full message, so rewording one breaks a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "core/PersistentData.h"
#include "core/PersistentDataFormatter.h"
#include "core/PersistentDataParser.h"

namespace persist_plain_text_test {

using namespace persist_test;
using ::testing::HasSubstr;

namespace {

// The name given to reset is what the header's first word has to match; a text that begins with
// Other is refused further down. A refusal leaves here as an exception, so a returned value means
// that parsing finished.
PersistentData parsePlain(const std::string& text) {
  PersistentData data;
  data.reset("Orvale", 0);
  std::istringstream in(text);
  PersistentDataParser().parse(in, data);
  return data;
}

// Folds both outcomes into one string, so a table can compare them with a single expectation. An
// exception of another type is not caught here and fails the calling test.
std::string plainRefusal(const std::string& text) {
  try {
    parsePlain(text);
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "accepted";
}

// Keeps the inherited getClassName, which makes the text form show ? in the place of a class name.
class Anonymous : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferInt("Id", id); }
  int id = 0;
};

class Record : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferInt("Count", count);
    p.transferString("Title", title);
    p.transferObject("Child", child);
    p.transferPointer("Partner", partner);
    p.transferVector("Texts", texts);
    p.transferObject("Nameless", nameless);
  }
  std::string getClassName() const override { return "Sample"; }
  int count = 0;
  std::string title;
  // Held by value, so its address stays put while the record lives; the tests aim partner at it,
  // and the record never frees partner.
  Part child;
  Part* partner = nullptr;
  std::vector<std::string> texts;
  Anonymous nameless;
};

std::string savePlain(Record& record) {
  // The storage takes the addresses of parser and formatter, so both are declared before it and
  // destroyed after it.
  PersistentDataParser parser;
  PersistentDataFormatter formatter;
  MemoryStorage storage(&parser, &formatter);
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("memory");
  persistence.transferObject("Root", record);
  persistence.close();
  return storage.document();
}

void loadPlain(const std::string& text, Record& record) {
  PersistentDataParser parser;
  PersistentDataFormatter formatter;
  MemoryStorage storage(&parser, &formatter);
  storage.setDocument(text);
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad("memory");
  persistence.transferObject("Root", record);
  persistence.close();
}

}  // namespace

TEST(PersistPlainTextTest, LinesOfTheTextForm) {
  Record record;
  record.count = 3;
  record.title = "A & B";
  record.child.id = 7;
  // Being the target of this pointer gives Child the one non-zero identifier on an object line,
  // and Partner repeats that number as its value. The 5 before the title counts the characters of
  // A & B without the quotes.
  record.partner = &record.child;
  const std::string text = savePlain(record);
  const char* expected =
      "Orvale PersistenceAppVersion=0 PersistenceLibVersion=3\r\n"
      "00000000 O Root\tSample\r\n"
      "00000000   {\r\n"
      "00000000 I    Count\t3\r\n"
      "00000000 S    Title\t5 \"A & B\"\r\n"
      "00000001 O    Child\tPart\r\n"
      "00000000      {\r\n"
      "00000000 I       Id\t7\r\n"
      "00000000      }\r\n"
      "00000000 @    Partner\t00000001\r\n"
      "00000000 _    Texts\t0\r\n"
      "00000000      {\r\n"
      "00000000      }\r\n"
      "00000000 O    Nameless\t?\r\n";
  // Only the beginning is compared; the block of Nameless and the closing braces come after the
  // expected part.
  EXPECT_EQ(text.substr(0, std::string(expected).size()), expected);
}

TEST(PersistPlainTextTest, RoundTripKeepsStringsByTheirLength) {
  Record record;
  record.title = "blanks \"quotes\"\nand a line feed";
  // The last two would break a reader that looked for the closing quote or the end of the line.
  // With a stored length, the four characters a, CR, LF, b are taken as they are.
  record.texts = {"", " ", "two words", "\"", "a\r\nb"};
  record.child.id = -5;
  record.partner = &record.child;
  const std::string text = savePlain(record);

  Record loaded;
  loadPlain(text, loaded);
  EXPECT_EQ(loaded.title, record.title);
  EXPECT_EQ(loaded.texts, record.texts);
  EXPECT_EQ(loaded.child.id, -5);
  EXPECT_EQ(loaded.partner, &loaded.child);

  const auto data = parsePlain(text);
  // Counted from the end: Nameless itself, its Id, then one item each for the end of the Nameless
  // block and of the Root block.
  const auto& nameless = data.getItems().at(data.size() - 4);
  EXPECT_EQ(nameless.getName(), "Nameless");
  EXPECT_EQ(nameless.getValue(), "?");
}

TEST(PersistPlainTextTest, ItemsKnowTheirLinesAndRefusalsNameThem) {
  Record record;
  record.child.id = 7;
  record.partner = &record.child;
  std::string text = savePlain(record);
  // The child's identifier given to the nameless object too, four lines later than the child.
  const std::string nameless = "00000000 O    Nameless";
  ASSERT_NE(text.find(nameless), std::string::npos) << text;
  // The search string starts with the identifier, so eight characters replaced at the match change
  // just that number. The parser accepts the doubled number below; the clash is refused when
  // objects are loaded.
  text.replace(text.find(nameless), 8, "00000001");
  const auto data = parsePlain(text);
  std::vector<int> lines;
  for (const auto& item : data.getItems()) lines.push_back(item.getLine());
  // The header is line 1; every item line and brace line after it counts, the braces add no item.
  EXPECT_THAT(std::vector<int>(lines.begin(), lines.begin() + 4), ::testing::ElementsAre(2, 4, 5, 6));
  Record loaded;
  try {
    loadPlain(text, loaded);
    ADD_FAILURE() << "loaded";
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "the identifier 00000001 is given twice, at line 6 and at line 14");
  }
}

TEST(PersistPlainTextTest, RefusedTexts) {
  const std::string header = "Orvale PersistenceAppVersion=0 PersistenceLibVersion=3\r\n";
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"Other PersistenceAppVersion=0 PersistenceLibVersion=3\r\n",
       "problems parsing data - unrecognizable file data"},
      {"Orvale PersistenceAppVersion=0 Version=2\r\n", "problems parsing data - unrecognizable file data"},
      {"Orvale\r\n", "problems parsing data - unrecognizable file data"},
      {header + "00000000 }\r\n", "problems parsing data - malformed data (premature terminated block)"},
      {header + "00000000 O Root\tSample\r\n00000000   {\r\n",
       "problems parsing data - malformed data (non-terminated block)"},
      {header + "00000000 I Count\r\n", "problems parsing data - attempted to read invalid data"},
      {header + "00000000 S Title\t50 \"short\"\r\n",
       "problems parsing data - attempted to read invalid data"},
      {header + "00000000 S Title\t-1 \"\"\r\n", "problems parsing data - attempted to read invalid data"},
      {header + "zz I Count\t1\r\n", "problems parsing data - attempted to read invalid data"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainRefusal(c.text), c.message) << c.text;

  // The library version may be absent, and a further word without an equals sign is let through,
  // while Version=2 in the table is refused.
  EXPECT_EQ(plainRefusal("Orvale PersistenceAppVersion=4 comment\r\n"), "accepted");
  EXPECT_EQ(parsePlain("Orvale PersistenceAppVersion=4 PersistenceLibVersion=3\n").getFileAppVersion(), 4);

  // Only the first word of a value of another kind is read; the rest misreads the next item.
  EXPECT_EQ(plainRefusal(header + "00000000 C Letter\ta b\r\n"),
            "problems parsing data - attempted to read invalid data");

  PersistentData data;
  std::istringstream failed;
  // The stream has failed before parse sees it, which tells this refusal apart from an error in
  // the middle of reading.
  failed.setstate(std::ios::failbit);
  try {
    PersistentDataParser().parse(failed, data);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "problems parsing data - bad input stream");
  }
}

TEST(PersistPlainTextTest, WritingAnUnclosedBlockWritesAllLinesThenFails) {
  PersistentData data;
  data.reset("Orvale", 0);
  data.append(PersistentDataItem('O', "Root"));
  data.append(PersistentDataItem('I', "Count"));
  std::ostringstream out;
  try {
    PersistentDataFormatter().format(data, out);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "problems formatting data - malformed data (non-terminated block)");
  }
  EXPECT_THAT(out.str(), HasSubstr("00000000 I    Count\t\r\n"));

  std::ostringstream bad;
  // The data still has its unclosed block, so the message also proves that the stream is checked
  // before the blocks are.
  bad.setstate(std::ios::badbit);
  try {
    PersistentDataFormatter().format(data, bad);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "problems formatting data - bad output stream");
  }
}

TEST(PersistPlainTextTest, ReadErrorIsReported) {
  // Standard stream input catches what a buffer throws and sets badbit. The stream is good until
  // the first read, so the failure has to be noticed during reading and not be taken for the end
  // of the text.
  struct Unreadable : std::streambuf {
    int_type underflow() override { throw std::runtime_error("disk gone"); }
  } unreadable;
  std::istream in(&unreadable);
  PersistentData data;
  data.reset("Orvale", 0);
  try {
    PersistentDataParser().parse(in, data);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "problems parsing data - problems reading data source");
  }
}

}  // namespace persist_plain_text_test

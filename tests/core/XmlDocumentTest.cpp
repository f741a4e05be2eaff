/*
 * Checks the XML form of a PersistentData in both directions: text is parsed into a flat list of
 * items in which a block is closed by an end item of its own, and such a list is formatted back
 * into text. The tests work through small helpers that turn a parse, a refusal or a list of items
 * into strings, so that one comparison covers a whole document. Malformed text, failing streams
 * and unusable names have to end in a PersistenceException, while older spellings of kinds,
 * versions and encodings still have to load.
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
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"

using persist_test::document;
using ::testing::ElementsAre;

namespace {

// The reset comes first because it sets the application name that the root element is compared
// with: a root named Other is refused as a mismatch, while Orvale and the general name Persistence
// both pass.
PersistentData parse(const std::string& xml) {
  PersistentData data;
  data.reset("Orvale", 0);
  XMLPersistentDataParser parser;
  std::istringstream in(xml);
  parser.parse(in, data);
  return data;
}

// Only a PersistenceException becomes text. An exception of another type leaves this helper and
// fails the test that called it.
std::string refusal(const std::string& xml) {
  try {
    parse(xml);
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "accepted";
}

std::string format(const PersistentData& data) {
  std::ostringstream out;
  XMLPersistentDataFormatter().format(data, out);
  return out.str();
}

// "kind name value" per item, block ends as "~".
std::vector<std::string> describe(const PersistentData& data) {
  // A container shows its count and an object does not, an empty value is left out, and a nonzero
  // address follows "@". So the item read from Type='*' ID='0x1F' becomes "@ Ref 0000001F
  // @0000001F", where the first "@" is its kind.
  std::vector<std::string> lines;
  for (const auto& item : data.getItems()) {
    if (item.isBlockEnd()) {
      lines.push_back("~");
      continue;
    }
    std::string line = std::string(1, static_cast<char>(item.getKind())) + " " + item.getName();
    if (item.isBlockStart() && !item.isObject()) line += " #" + std::to_string(item.getCount());
    if (!item.getValue().empty()) line += " " + item.getValue();
    if (item.getAddress() != 0) line += " @" + PersistentDataItem::identifierText(item.getAddress());
    lines.push_back(line);
  }
  return lines;
}

// No put area is set, so every character written goes through overflow, which makes the limit
// exact to the byte. Once the count is used up, the eof returned puts the output stream into its
// bad state, as a full disk would.
class FailAfter : public std::streambuf {
 public:
  explicit FailAfter(std::size_t bytes) : left_(bytes) {}

 protected:
  int_type overflow(int_type c) override {
    if (left_ == 0) return traits_type::eof();
    --left_;
    return c;
  }

 private:
  std::size_t left_;
};

}  // namespace

TEST(XmlDocumentTest, MalformedDocumentsAreRefusedWithTheirTexts) {
  const std::string deep = [] {
    std::string body;
    for (int i = 0; i < 150; ++i) body += "<a Type='O'>\n";
    return document(body);
  }();
  const std::string full = document("<A Type='O'>\r\n");
  const std::string truncated = full.substr(0, full.find("</Orvale>"));
  const struct {
    const char* name;
    std::string xml;
    const char* message;
  } cases[] = {
      {"other application", "<?xml version='1.0'?>\n<Other>\n</Other>", "Application mismatch (line 2)"},
      {"unknown root attribute", "<?xml version='1.0'?>\n<Orvale Color='red'>\n</Orvale>",
       "missing or invalid version attribute [Color] (line 2)"},
      {"unknown item attribute", document("<A Type='I' Color='red'> 1 </A>\r\n"),
       "unrecognized data attribute: Color (line 3)"},
      // Read up to the stray character, the container would hold three, or none.
      {"container size with a tail", document("<A Type='_' Size='3x'>\r\n</A>\r\n"),
       "the value of Size of A is not a number (3x) at line 3"},
      {"container size of no digits", document("<A Type='_' Size='x3'>\r\n</A>\r\n"),
       "the value of Size of A is not a number (x3) at line 3"},
      {"empty container size", document("<A Type='_' Size=''>\r\n</A>\r\n"),
       "the value of Size of A is not a number () at line 3"},
      {"string without quotes", document("<A Type='S'> 5 </A>\r\n"), "bad string (line 3)"},
      {"string with one quote", document("<A> \"5 </A>\r\n"), "bad string (line 3)"},
      {"mismatched tag", document("<A Type='O'>\r\n<B Type='I'> 1 </A>\r\n"),
       "XMLParser error, mismatched tag (line 4)"},
      {"not well-formed", document("<A Type='I'>\r\n < </A>\r\n"),
       "XMLParser error, not well-formed (invalid token) (line 4)"},
      {"truncated", truncated, "XMLParser error, no element found (line 4)"},
      {"empty", "", "XMLParser error, no element found (line 1)"},
      {"entity bomb",
       "<?xml version='1.0'?>\n<!DOCTYPE Orvale [\n<!ENTITY a 'aaaaaaaaaaaaaaaa'>\n]>\n<Orvale>&a;</Orvale>",
       "XMLParser error, entity declarations are not allowed (line 3)"},
      {"deep nesting", deep, "document nested too deeply (line 103)"},
  };
  // The whole text is compared, line number included. Errors found by the XML reader itself carry
  // the prefix "XMLParser error, ", and those found while building the items do not.
  for (const auto& c : cases) EXPECT_EQ(refusal(c.xml), c.message) << c.name;
}

TEST(XmlDocumentTest, StreamFailuresAreRefused) {
  PersistentData data;
  XMLPersistentDataParser parser;
  std::istringstream failed;
  failed.setstate(std::ios::failbit);
  try {
    parser.parse(failed, data);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "bad input stream");
  }

  // An input stream catches what its buffer throws and only marks itself bad, so the parser has to
  // look at the stream's state to tell a read failure from the end of the text. The words "disk
  // gone" do not reach the caller.
  struct Unreadable : std::streambuf {
    int_type underflow() override { throw std::runtime_error("disk gone"); }
  } unreadable;
  std::istream broken(&unreadable);
  try {
    parser.parse(broken, data);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "XMLParser error, problems reading input stream");
  }

  std::ostringstream bad;
  bad.setstate(std::ios::badbit);
  try {
    XMLPersistentDataFormatter().format(data, bad);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "bad output stream");
  }

  // The XML declaration takes 40 bytes and the root tag 62, each with its line end, so a limit of
  // 150 is passed among the twenty items, after the first 102 bytes have gone out.
  data.reset("Orvale", 0);
  for (int i = 0; i < 20; ++i) data.append(PersistentDataItem('I', "Value"));
  FailAfter full(150);
  std::ostream out(&full);
  try {
    XMLPersistentDataFormatter().format(data, out);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "problems formatting data");
  }
}

// Version numbers are read leniently, unlike the Size of a container: ' 7x' gives 7. A root with
// Implementation='1' and no library version counts as library version 2, and a root without
// attributes gives application version 0.
TEST(XmlDocumentTest, RootAndVersionAttributes) {
  auto data =
      parse("<?xml version='1.0'?>\n<Persistence PersistenceAppVersion=' 7x' PersistenceLibVersion='3'/>");
  EXPECT_EQ(data.getFileAppVersion(), 7);
  EXPECT_EQ(data.getHeader().libVersion.fileValue, 3);
  data = parse("<Orvale Implementation='1'/>");
  EXPECT_EQ(data.getHeader().libVersion.fileValue, 2);
  data = parse("<Orvale/>");
  EXPECT_EQ(data.getFileAppVersion(), 0);
}

// An element without a Type is a string, but an empty Type gives the kind "?". The kind F is read
// as R, and both T and A as the container kind "_". Only the outer quotes of a string are removed,
// a ClassName ends at its first space, and text standing directly in an object or in the root is
// dropped.
TEST(XmlDocumentTest, ItemElementsAndTheirKinds) {
  const auto data =
      parse(document("<Untyped> \"u\" </Untyped>\r\n"
                     "<Note/>\r\n"
                     "<Empty Type='S'> \"\" </Empty>\r\n"
                     "<Quoted Type='S'> \"say \"hi\" now\" </Quoted>\r\n"
                     "<Obj Type='O'>\r\n  stray text\r\n  <In Type='F'> 2.5 </In>\r\n  more\r\n</Obj>\r\n"
                     "<Old Type='T' Size='2' ClassVersion='4'>\r\n</Old>\r\n"
                     "<Arr Type=' A' Size='0'>\r\n</Arr>\r\n"
                     "<Ref Type='*' ID='0x1F'> 0000001F </Ref>\r\n"
                     "<Blank Type=''> x </Blank>\r\n"
                     "<Named Type='O' ClassName='Part Extra'>\r\n</Named>\r\n"
                     "root text is ignored\r\n"));
  EXPECT_THAT(describe(data), ElementsAre("S Untyped u", "S Note", "S Empty", "S Quoted say \"hi\" now",
                                          "O Obj", "R In 2.5", "~", "_ Old #2", "~", "_ Arr #0", "~",
                                          "@ Ref 0000001F @0000001F", "? Blank x", "O Named Part", "~"));
}

TEST(XmlDocumentTest, WritingFollowsTheItemKinds) {
  PersistentData data;
  data.reset("Orvale", 0);
  EXPECT_EQ(format(data),
            "<?xml version='1.0' standalone='yes'?>\r\n<Orvale PersistenceAppVersion='0' "
            "PersistenceLibVersion='3'>\r\n</Orvale>\r\n");

  // The empty SpecialBuild is written as a bare tag, while Shared, empty as well but with the
  // address 5, keeps its Type, its quotes and an ID of eight hexadecimal digits.
  PersistentDataItem special('S', "SpecialBuild");
  PersistentDataItem identified('S', "Shared", 5);
  PersistentDataItem object('O', "Obj");
  object.setValue("It's <odd> & \"quoted\"");
  data.append(special);
  data.append(identified);
  data.append(object);  // left open: closed at the end
  const std::string text = format(data);
  EXPECT_NE(text.find("   <SpecialBuild/>\r\n"), std::string::npos);
  EXPECT_NE(text.find("   <Shared Type='S' ID='00000005'> \"\" </Shared>\r\n"), std::string::npos);
  EXPECT_NE(
      text.find("<Obj Type='O' ClassName='It&apos;s &lt;odd&gt; &amp; &quot;quoted&quot;'>\r\n   </Obj>\r\n"),
      std::string::npos);
  // Reading the text back shows that the bare tag is a string again and that the object left open
  // was closed. The class name returns only as "It's", because reading stops at the first space.
  EXPECT_THAT(describe(parse(text)), ElementsAre("S SpecialBuild", "S Shared @00000005", "O Obj It's", "~"));
}

// An item's name becomes its tag, so a name with a space, a leading digit, markup, a quote or no
// characters at all would give a document that cannot be read back. The refusal therefore comes
// when writing.
TEST(XmlDocumentTest, NamesThatAreNoXmlNamesAreRefused) {
  for (const char* name : {"a b", "1st", "", "x<y", "a'b"}) {
    PersistentData data;
    data.reset("Orvale", 0);
    data.append(PersistentDataItem('I', name));
    EXPECT_THROW(format(data), PersistenceException) << name;
  }
}

TEST(XmlDocumentTest, TextEncodings) {
  // Valid UTF-8 is kept as it is.
  auto data = parse(document("<T Type='S'> \"\xC2\xB0 \xE2\x82\xAC\" </T>\r\n"));
  EXPECT_EQ(data.getItems().at(0).getValue(), "\xC2\xB0 \xE2\x82\xAC");

  // A document of an older version in Windows-1252: degree, squared and euro signs.
  data = parse(document("<T Type='S'> \"12\xB0 4 m\xB2 \x80\" </T>\r\n"));
  // A lone byte B0 is not valid UTF-8, which is what sets this text apart from the one before. The
  // byte 80 settles the code page: it is the euro sign in Windows-1252 but a control character in
  // ISO-8859-1.
  EXPECT_EQ(data.getItems().at(0).getValue(), "12\xC2\xB0 4 m\xC2\xB2 \xE2\x82\xAC");

  // A declared encoding is left to the XML reader.
  data = parse("<?xml version='1.0' encoding='ISO-8859-1'?>\n<Orvale><T> \"\xB0\" </T></Orvale>");
  EXPECT_EQ(data.getItems().at(0).getValue(), "\xC2\xB0");

  // Line ends: CR LF and lone LF both read as a line feed; a written CR survives.
  data = parse(document("<T Type='S'> \"a\r\nb\nc&#13;d\" </T>\r\n"));
  // XML turns literal line ends into a line feed before the text is delivered, but a character
  // reference is exempt, so only &#13; can bring a carriage return through.
  EXPECT_EQ(data.getItems().at(0).getValue(), "a\nb\nc\rd");
}

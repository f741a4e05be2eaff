// Columns that a pass reads as numbers but that hold what no card number does: the card's reading
// of the digits before it stays, and the import says so, naming the card, its line and the column.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exchange/HXWTestSupport.h"
#include "exchange/HXWcardFields.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"

namespace {

using Lines = std::vector<std::string>;
using hxw_test::ImportDocument;
using hxw_test::kKsi;

Lines bridgeCards() {
  std::ifstream in(std::string(ORVALE_TEST_DATA_DIR) + "/bridge-cards.hxw", std::ios::binary);
  Lines lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The example's cards with the text punched over the columns from column on, in line (from 1).
Lines punched(int line, int column, const std::string& text) {
  Lines lines = bridgeCards();
  lines[static_cast<std::size_t>(line - 1)].replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return lines;
}

// The messages the example gives as it stands: two bents whose column lengths are not applied.
constexpr std::size_t kExampleMessages = 2;

// Each mutation gives exactly one message more than the example, first in the list.
TEST(HXWnumberColumnsTest, EachMutatedNumberColumnIsSaidWithCardLineAndColumn) {
  const struct {
    int line;
    int column;
    const char* text;
    const char* message;
  } cases[] = {
      {1, 32, "04O00",
       "Line 1, card 100: the elastic modulus \"04O00\" (columns 32-36) has \"O\" in column 34; "
       "it is read as 4.0 ksi."},
      {1, 32, "X4000",
       "Line 1, card 100: the elastic modulus \"X4000\" (columns 32-36) has \"X\" in column 32; "
       "it is read as 0.0 ksi (as blank: 3600 ksi)."},
      {1, 32, " 9E99",
       "Line 1, card 100: the elastic modulus \" 9E99\" (columns 32-36) has \"E\" in column 34; "
       "it is read as 9.0 ksi."},
      {9, 53, "   1E308",
       "Line 9, card 201: the elastic modulus \"   1E308\" (columns 53-60) has \"E\" in column 57; "
       "it is read as 1.0 ksi."},
      {1, 28, "1E30",
       "Line 1, card 100: the hinge distance \"1E30\" (columns 28-31) has \"E\" in column 29; "
       "it is read as 1.0 ft."},
      // A blank between digits ends the number; so does one before an implied point.
      {1, 18, "12 0",
       "Line 1, card 100: the length \"12 0\" (columns 18-21) has \"0\" in column 21; "
       "it is read as 12.0 ft."},
      {1, 18, "12  ",
       "Line 1, card 100: the length \"12  \" (columns 18-21) has a blank in column 20; "
       "it is read as 12.0 ft."},
      {1, 9, "1.",
       "Line 1, card 100: the member number \"1.\" (columns 9-10) has \".\" in column 10; it is read as 1."},
      {11, 13, "00O0500",
       "Line 11, card 300: the magnitude \"00O0500\" (columns 13-19) has \"O\" in column 15; "
       "it is read as 0.0 kip/ft."},
      {18, 10, "0O80",
       "Line 18, card 401: the first axle weight \"0O80\" (columns 10-13) has \"O\" in column 11; "
       "it is read as 0.0 kip."},
      // Behind the "0." put in front, a blank would stand between the point and the digits.
      {20, 42, " 5",
       "Line 20, card 600: the coefficient \" 5\" (columns 42-43) has a blank in column 42; "
       "it is read as 0.0."},
      {11, 11, "1\t",
       "Line 11, card 300: the span number \"1?\" (columns 11-12) has a control character in column 12; "
       "it is read as 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ImportDocument document;
    const Lines messages = document.read(punched(c.line, c.column, c.text));
    ASSERT_EQ(messages.size(), kExampleMessages + 1);
    EXPECT_EQ(messages.front(), c.message);
  }
}

// What a card's member reads is what the message says it reads.
TEST(HXWnumberColumnsTest, TheDigitsBeforeALetterAreTheReading) {
  const auto memberModulus = [](const Lines& lines) {
    ImportDocument document;
    document.read(lines);
    const Span& span = *document.creator().getSpans().front();
    return span.getMaterials().front()->getElasticModulus() / kKsi;
  };
  EXPECT_NEAR(memberModulus(bridgeCards()), 4000.0, 1e-9);
  EXPECT_NEAR(memberModulus(punched(1, 32, "04O00")), 4.0, 1e-9);
  EXPECT_NEAR(memberModulus(punched(1, 32, "X4000")), 3600.0, 1e-9);
  EXPECT_NEAR(memberModulus(punched(1, 32, " 9E99")), 9.0, 1e-9);

  ImportDocument letters;
  letters.read(punched(1, 18, "12A0"));
  EXPECT_DOUBLE_EQ(letters.creator().getSpans().front()->getLength(), 12.0);
}

// One message for a card however many of its number columns are wrong.
TEST(HXWnumberColumnsTest, ACardWithSeveralWrongColumnsGivesOneMessage) {
  Lines lines = punched(1, 42, "1X0");
  lines[0].replace(31, 5, "04#00");
  ImportDocument document;
  const Lines messages = document.read(lines);
  ASSERT_EQ(messages.size(), kExampleMessages + 1);
  EXPECT_EQ(messages.front(),
            "Line 1, card 100: the elastic modulus \"04#00\" (columns 32-36) has \"#\" in column 34 and the "
            "unit weight \"1X0\" (columns 42-44) has \"X\" in column 43; they are read as 4.0 ksi and 1.0 "
            "lb/ft3.");
}

// Letters in columns no pass reads as a number change nothing and are not said: the load name,
// the member kind, the unread columns.
TEST(HXWnumberColumnsTest, ColumnsNotReadAsNumbersAreNotSaid) {
  Lines lines = bridgeCards();
  lines[0].replace(36, 5, "ABCDE");     // member columns 37-41, not read
  lines[10].replace(45, 7, "PARAPET");  // trial load name
  lines[19].replace(46, 3, "   ");      // prestress yield strength blank: reads 0, as blank does
  ImportDocument document;
  EXPECT_EQ(document.read(lines).size(), kExampleMessages);
}

TEST(HXWnumberColumnsTest, WhereACutFieldStopsBeingACardNumber) {
  constexpr CardField plain{1, 5};
  constexpr CardField pointAfterThree{1, 4, "0000", 3};
  constexpr CardField prefixed{1, 2, "00", 0, "0."};
  const struct {
    const char* cut;
    const CardField* field;
    CardNumberKind kind;
    int stop;
  } cases[] = {
      {"", &plain, CardNumberKind::value, -1},
      {"     ", &plain, CardNumberKind::value, -1},
      {" -1.5", &plain, CardNumberKind::value, -1},
      {"+.5  ", &plain, CardNumberKind::real, -1},
      {"1.2.3", &plain, CardNumberKind::value, 3},
      {"1.5", &plain, CardNumberKind::integer, 1},
      {"+-1", &plain, CardNumberKind::value, 1},
      {"1-", &plain, CardNumberKind::value, 1},
      {" -  ", &plain, CardNumberKind::value, 1},
      {"  .", &plain, CardNumberKind::value, 2},
      {"1 2", &plain, CardNumberKind::value, 2},
      {"1e5", &plain, CardNumberKind::value, 1},
      {"\t1", &plain, CardNumberKind::value, 0},
      {"12\xC2\xB0", &plain, CardNumberKind::value, 2},
      {"12  ", &pointAfterThree, CardNumberKind::value, 2},
      {"120 ", &pointAfterThree, CardNumberKind::value, -1},
      {"0   ", &pointAfterThree, CardNumberKind::value, -1},
      {"1.  ", &pointAfterThree, CardNumberKind::value, -1},
      {" 5", &prefixed, CardNumberKind::real, 0},
      {" 0", &prefixed, CardNumberKind::real, -1},
      {"05", &prefixed, CardNumberKind::real, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cut);
    EXPECT_EQ(cardNumberStop(c.cut, *c.field, c.kind), c.stop);
  }
}

}  // namespace

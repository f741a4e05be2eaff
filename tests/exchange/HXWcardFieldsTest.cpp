/*
 * Checks how 80-column cards are cut into field texts and how those texts are read as numbers. A
 * test punches a text into a blank card and hands it to a splitter, which fills the caller's
 * vector with texts that have their decimal points and units put in. One of those texts is then
 * compared and read back, through the unit converter or as a plain real. The converter readings
 * depend on the user units, which are set to US first and reset at the end. Other tests cover the
 * number readers alone, columns counted in characters, and the card code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace hxw_card_fields_test {

// Internal units are pounds and feet: 1 ksi is 1000 lb over (1/12 ft)^2.
constexpr double kKsi = 1000.0 * 144.0;

using Splitter = void (*)(const std::string&, std::vector<std::string>&);

// Columns count from 1, so column 18 is index 17 and the code at index 77 fills columns 78 to 80.
// The card stays 80 long as long as the text ends by column 80 and the code has three characters.
// The code goes in last and overwrites a text that reaches it.
std::string cardWith(int column, const std::string& text, const std::string& code) {
  std::string line(80, ' ');
  line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  line.replace(77, 3, code);
  return line;
}

// Chooses how the field text is read back: value goes through the unit converter, real through
// cardReal, and none compares the text alone.
enum class Reading { value, real, none };

// One punched text and what must come of it; field is the index in the vector that the splitter
// fills.
struct FieldCase {
  const char* what;
  Splitter split;
  const char* code;
  int column;
  const char* punched;
  int field;
  const char* text;  // expected field text; null: not checked
  Reading reading;
  double expected;
};

// Values worked by hand from the card layouts; tolerance 1e-9 relative.
TEST(HXWcardFieldsTest, FieldsReadTheValuesOfTheirLayouts) {
  UnitsCfg us(UnitsCfg::kPresetUS);
  // The units are handed over as the address of a local object, so they must be reset before this
  // test returns.
  setUserUnitsCfg(&us);
  // A text without a point gets one at the place its layout fixes: member length 1205 becomes
  // 120.5 ft, and box depth 0600 becomes 06.00 ft. A punched point is kept, so 12.5 stays 12.5 ft.
  // A blank inside the digits ends the number: prestress 5 after a blank gives "0. 5", which reads
  // as 0.
  const FieldCase cases[] = {
      {"member length 1205", HXWcreator::splitMemberCard, "100", 18, "1205", 6, "120.5 ft", Reading::value,
       120.5},
      {"member length   75", HXWcreator::splitMemberCard, "100", 18, "  75", 6, "7.5 ft", Reading::value,
       7.5},
      {"member length punched 12.5", HXWcreator::splitMemberCard, "100", 18, "12.5", 6, "12.5 ft",
       Reading::value, 12.5},
      {"member length punched 0.5", HXWcreator::splitMemberCard, "100", 18, " 0.5", 6, "0.5 ft",
       Reading::value, 0.5},
      {"member length punched 0.0", HXWcreator::splitMemberCard, "100", 18, " 0.0", 6, "000.0 ft",
       Reading::value, 0.0},
      {"member length blank", HXWcreator::splitMemberCard, "100", 18, "    ", 6, "000.0 ft", Reading::value,
       0.0},
      {"member modulus 03600", HXWcreator::splitMemberCard, "100", 32, "03600", 8, "03600 ksi",
       Reading::value, 3600.0 * kKsi},
      {"member unit weight 150", HXWcreator::splitMemberCard, "100", 42, "150", 10, "150 lb/ft3",
       Reading::value, 150.0},
      {"member length with letters", HXWcreator::splitMemberCard, "100", 18, "12AB", 6, nullptr,
       Reading::value, 0.0},
      {"member length signed", HXWcreator::splitMemberCard, "100", 18, "-125", 6, "-12.5 ft", Reading::value,
       -12.5},
      {"box distance blank", HXWcreator::splitBoxGirderCard, "200", 11, "    ", 1, "000.0 ft", Reading::value,
       0.0},
      {"box width blank", HXWcreator::splitBoxGirderCard, "200", 23, "    ", 5, "000.0 ft", Reading::value,
       0.0},
      {"box interior web blank", HXWcreator::splitBoxGirderCard, "200", 41, "  ", 10, "in", Reading::value,
       0.0},
      {"box interior web 10", HXWcreator::splitBoxGirderCard, "200", 41, "10", 10, "10 in", Reading::value,
       10.0 / 12.0},
      {"box depth 0600", HXWcreator::splitBoxGirderCard, "200", 27, "0600", 6, "06.00 ft", Reading::value,
       6.0},
      {"section inertia    12000", HXWcreator::splitSectionCard, "201", 45, "   12000", 10, "120.00 ft4",
       Reading::value, 120.0},
      {"section modulus 00400000", HXWcreator::splitSectionCard, "201", 53, "00400000", 11, "004000.00 ksi",
       Reading::value, 4000.0 * kKsi},
      {"section plus in column 17", HXWcreator::splitSectionCard, "201", 17, "+", 3, "+", Reading::none, 0.0},
      {"prestress field 12 25", HXWcreator::splitPrestressCard, "600", 42, "25", 12, "0.25", Reading::real,
       0.25},
      {"prestress field 12 blank", HXWcreator::splitPrestressCard, "600", 42, "  ", 12, "0.00", Reading::real,
       0.0},
      {"prestress field 12 blank and 5", HXWcreator::splitPrestressCard, "600", 42, " 5", 12, "0. 5",
       Reading::real, 0.0},
      {"prestress field 12 05", HXWcreator::splitPrestressCard, "600", 42, "05", 12, "0.05", Reading::real,
       0.05},
      {"prestress field 13 150", HXWcreator::splitPrestressCard, "600", 44, "150", 13, "0.00150",
       Reading::real, 0.0015},
      {"prestress field 14 1.5", HXWcreator::splitPrestressCard, "600", 47, "1.5", 14, "1.5 ksi",
       Reading::value, 1.5 * kKsi},
      {"prestress field 14 blank", HXWcreator::splitPrestressCard, "600", 47, "   ", 14, "    ksi",
       Reading::value, 0.0},
      {"prestress height 0150", HXWcreator::splitPrestressCard, "600", 22, "0150", 7, "01.50 ft",
       Reading::value, 1.5},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new vector for each case, so no text from an earlier card can satisfy a check.
    std::vector<std::string> fields(30);
    c.split(cardWith(c.column, c.punched, c.code), fields);
    if (c.text != nullptr) {
      EXPECT_EQ(fields[c.field], c.text);
    }
    if (c.reading == Reading::value) {
      // Adding 1 keeps the tolerance above zero when the expected value is 0; for large values it
      // is in effect relative.
      EXPECT_NEAR(unitConverter.parseValue(fields[c.field]), c.expected, 1e-9 * (1.0 + std::abs(c.expected)));
    } else if (c.reading == Reading::real) {
      EXPECT_NEAR(cardReal(fields[c.field]), c.expected, 1e-12);
    }
  }
  resetUserUnitsCfg();
}

// The pass's vector is reused: a layout with fewer fields leaves the later elements as the last
// longer card left them.
TEST(HXWcardFieldsTest, ElementsBeyondTheLayoutKeepAnEarlierCardsTexts) {
  std::vector<std::string> fields(30);
  HXWcreator::splitBoxGirderCard(cardWith(69, "04000", "200"), fields);
  // Must hold first, or the later check that this element is kept would prove nothing.
  ASSERT_EQ(fields[23], "04000 ksi");
  HXWcreator::splitMemberCard(cardWith(18, "1205", "100"), fields);
  EXPECT_EQ(fields[6], "120.5 ft");
  EXPECT_EQ(fields[23], "04000 ksi");
  // Neither card's layout reaches element 29, so it is still the empty text it started with.
  EXPECT_EQ(fields[29], "");
}

// Reading stops at the first character that cannot continue the number, so -4x gives -4, and text
// with no number at its start gives 0. An integer too large is held at 2147483647, while the real
// keeps 99999999999.
TEST(HXWcardFieldsTest, IntegerAndRealReadings) {
  struct Case {
    const char* text;
    int integer;
    double real;
  } const cases[] = {
      {"", 0, 0.0},
      {"  ", 0, 0.0},
      {" 3", 3, 3.0},
      {"03", 3, 3.0},
      {"-4x", -4, -4.0},
      {"+7", 7, 7.0},
      {"AB", 0, 0.0},
      {"1.5", 1, 1.5},
      {".5", 0, 0.5},
      {"5.", 5, 5.0},
      {"0. 5", 0, 0.0},
      {"1.2.3", 1, 1.2},
      {"99999999999", 2147483647, 99999999999.0},
      {"-", 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cardInteger(c.text), c.integer);
    EXPECT_DOUBLE_EQ(cardReal(c.text), c.real);
  }
}

// Columns count characters: a degree sign (two bytes) before the code does not move it.
TEST(HXWcardFieldsTest, ColumnsCountCharactersNotBytes) {
  std::string line = cardWith(46, "TEMP", "300");
  // Two bytes replace one blank, so the card is 81 bytes long but still has 80 characters.
  line.replace(49, 1, "\xC2\xB0");  // column 50
  EXPECT_EQ(cardLength(line), 80);
  EXPECT_EQ(HXWcreator::getCardCode(line), "300");
  EXPECT_EQ(cardColumns(line, 46, 5), "TEMP\xC2\xB0");
  // A byte that is no UTF-8 counts as one character.
  EXPECT_EQ(cardLength("\xFF"
                       "ab"),
            3);
  // Five columns are asked for from column 2 and two are left; the result is just those two,
  // without padding. The literal is split because a and b would otherwise be read as part of the
  // hex escape.
  EXPECT_EQ(cardColumns("\xFF"
                        "ab",
                        2, 5),
            "ab");
}

TEST(HXWcardFieldsTest, CardCodeNeedsEightyColumns) {
  const std::string eighty = cardWith(9, "1", "100");
  // Cutting one character leaves 79 columns, and the length alone rules the card out.
  EXPECT_EQ(HXWcreator::getCardCode(eighty.substr(0, 79)), "not a valid line");
  EXPECT_EQ(HXWcreator::getCardCode(eighty), "100");
  // Text after column 80 is ignored, even when it looks like another code.
  EXPECT_EQ(HXWcreator::getCardCode(eighty + "201XYZ"), "100");
  EXPECT_EQ(HXWcreator::getCardCode(""), "not a valid line");
  // Punched one column off, the code is no code any pass reads.
  std::string left(80, ' ');
  // Index 76 is column 77, so columns 78 to 80 hold the last two digits and a blank.
  left.replace(76, 3, "100");
  EXPECT_EQ(HXWcreator::getCardCode(left), "00 ");
  std::string right(81, ' ');
  // Index 78 is column 79, so the last digit falls in column 81 and columns 78 to 80 hold a blank
  // and 10.
  right.replace(78, 3, "100");
  EXPECT_EQ(HXWcreator::getCardCode(right), " 10");
}

}  // namespace hxw_card_fields_test

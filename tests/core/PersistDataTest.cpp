#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/EnumMapping.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "core/PersistentData.h"
#include "core/PersistentDataItem.h"

using ::testing::ElementsAre;

TEST(PersistDataItemTest, RealTextsUseFifteenDigitsWhereTheyReadBackAndThreeDigitExponents) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3.0, "3"},
      {0.3, "0.3"},
      {1.0e20, "1e+020"},
      {2.5e-7, "2.5e-007"},
      {12.5, "12.5"},
      {-0.0001, "-0.0001"},
      {1e15, "1e+015"},
      {123456789012345.0, "123456789012345"},
      {1.5e-300, "1.5e-300"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(PersistentDataItem::realText(c.value), c.text) << c.text;
  for (const auto& c : cases) {
    const auto back = PersistentDataItem::parseReal(c.text);
    // A document's reals are finite: the texts of infinities and NaN read as no value.
    if (!std::isfinite(c.value)) {
      EXPECT_FALSE(back.has_value()) << c.text;
      EXPECT_TRUE(PersistentDataItem::isNonFiniteRealText(c.text)) << c.text;
      continue;
    }
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(PersistentDataItem::realText(*back), c.text);
    EXPECT_FALSE(PersistentDataItem::isNonFiniteRealText(c.text)) << c.text;
  }
  // Older Windows runtimes wrote "1.#INF" and the like; read as far as "1." they would pass for
  // a one. A number past the range of a double stands for none.
  for (const char* text : {" +inf", "-Infinity", "NAN", "nan(1)", "1.#INF", "-1.#INF", "1.#QNAN",
                           "-1.#IND", "1.#SNAN", "1.#INF00", "-1.#IND000", "1.#qnan", "1e999", "-1e400",
                           "1.8e308", "1.79769313486233e+308"}) {
    EXPECT_FALSE(PersistentDataItem::parseReal(text).has_value()) << text;
    EXPECT_TRUE(PersistentDataItem::isNonFiniteRealText(text)) << text;
  }
  for (const char* text : {"x1", "#INF", "1.#", "1.#ABC", "infx"})
    EXPECT_FALSE(PersistentDataItem::isNonFiniteRealText(text)) << text;
}

TEST(PersistDataItemTest, EveryFiniteRealReadsBackBitForBitInTheFewestDigitsFromFifteen) {
  const double psfPerKsi = 144000.0;
  const struct {
    double value;
    const char* text;  // empty: only the reading back is checked
  } cases[] = {
      // Texts the documents hold today stay as they are.
      {504000.0, "504000"},
      {12.5, "12.5"},
      {1.0e20, "1e+020"},
      {0.1, "0.1"},
      {98.4251968503937, "98.4251968503937"},
      // A default computed from a typed value (f'ci 3.5 ksi from its text, in psf) is no short
      // decimal: fifteen digits would read back one unit in the last place away.
      {std::nextafter(3.5 * psfPerKsi, 0.0), "503999.99999999994"},
      {0.7 * 720000.0, ""},
      {0.65 * 3.5, ""},
      {5.0 / 12.0, "0.4166666666666667"},
      {8.0 / 12.0, "0.6666666666666666"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::nextafter(1.0, 2.0), "1.0000000000000002"},
      {std::nextafter(1.0, 0.0), "0.9999999999999999"},
      {-std::nextafter(1e15, 2e15), ""},
      {-0.0, "-0"},
      {std::numeric_limits<double>::max(), "1.79769313486232e+308"},
      {-std::numeric_limits<double>::max(), "-1.79769313486232e+308"},
      {std::nextafter(std::numeric_limits<double>::max(), 0.0), ""},
      {std::numeric_limits<double>::min(), ""},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
      {1e-320, ""},
      {-std::numeric_limits<double>::denorm_min() * 3, ""},
      {std::numeric_limits<double>::epsilon(), ""},
  };
  for (const auto& c : cases) {
    const std::string text = PersistentDataItem::realText(c.value);
    if (*c.text != '\0') {
      EXPECT_EQ(text, c.text);
    }
    const auto back = PersistentDataItem::parseReal(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(c.value)) << text;
    // No more digits than needed: where fifteen or sixteen read back, they are what is written.
    for (int digits = 15; digits < 17; ++digits) {
      const std::string shorter = PersistentDataItem::realTextDigits(c.value, digits);
      const auto shorterBack = PersistentDataItem::parseReal(shorter);
      if (shorterBack && std::bit_cast<std::uint64_t>(*shorterBack) == std::bit_cast<std::uint64_t>(c.value)) {
        EXPECT_EQ(text, shorter);
        break;
      }
    }
  }
  // Every product and quotient of short decimals, as unit conversions make them, comes back.
  const double factors[] = {0.3048, 12.0, 144000.0, 1.0 / 32.174049, 4.448221615, 0.0254, 1e-6, 5.5e-6};
  for (double a = 0.05; a < 1000.0; a *= 1.37)
    for (double f : factors)
      for (const double value : {a * f, a / f, -a * f}) {
        const auto back = PersistentDataItem::parseReal(PersistentDataItem::realText(value));
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value))
            << PersistentDataItem::realText(value);
      }
}

TEST(PersistDataItemTest, ANumberTextEndsWhereTheNumberEnds) {
  // Read up to the first stray character, each of these once passed for another number.
  for (const char* text : {"98,4251968503937", "9.84e1ft", "98.4abc", "1.#R", "1.#", "0x62", "", "   ", "1 2",
                           "- 1", "1e", "infx", "1e400abc", "1.79769313486232e+308x"}) {
    EXPECT_FALSE(PersistentDataItem::parseReal(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(PersistentDataItem::isNonFiniteRealText(text)) << '"' << text << '"';
  }
  for (const char* text : {"98,4", "12abc", "0x62", "1.5", "1e3", "", "7 7", "true"})
    EXPECT_FALSE(PersistentDataItem::parseInt(text).has_value()) << '"' << text << '"';
  // White space around the number (the documents put a blank each side) is no part of it.
  EXPECT_EQ(PersistentDataItem::parseReal(" \t98.4 \r\n"), 98.4);
  EXPECT_EQ(PersistentDataItem::parseReal("+2.5e1 "), 25.0);
  EXPECT_EQ(PersistentDataItem::parseInt("  -12 \t"), -12);
  EXPECT_EQ(PersistentDataItem::parseInt("+7"), 7);
  // A whole number an int cannot hold is told apart from text that is no number.
  EXPECT_TRUE(PersistentDataItem::isIntegerBeyondRange(" 99999999999 "));
  EXPECT_TRUE(PersistentDataItem::isIntegerBeyondRange("-2147483649"));
  EXPECT_TRUE(PersistentDataItem::isIntegerBeyondRange(std::string(40, '9')));
  for (const char* text : {"2147483647", "99999999999x", "abc", ""})
    EXPECT_FALSE(PersistentDataItem::isIntegerBeyondRange(text)) << text;
  // Bools are the two words, nothing after them.
  EXPECT_EQ(PersistentDataItem::parseBool(" false "), false);
  for (const char* text : {"trueish", "falsely", "true false", "1", ""})
    EXPECT_FALSE(PersistentDataItem::parseBool(text).has_value()) << text;
}

TEST(PersistDataItemTest, OtherValueTexts) {
  EXPECT_EQ(PersistentDataItem::boolText(true), "true");
  EXPECT_EQ(PersistentDataItem::intText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(PersistentDataItem::identifierText(0), "00000000");
  EXPECT_EQ(PersistentDataItem::identifierText(0xA41C20), "00A41C20");
  EXPECT_EQ(PersistentDataItem::parseIdentifier(" 0x00a41c20"), 0xA41C20u);
  EXPECT_FALSE(PersistentDataItem::parseIdentifier("zz").has_value());

  // Characters that would not survive as a one-character text get a hexadecimal form.
  const struct {
    char value;
    const char* text;
  } chars[] = {{'a', "a"}, {'\\', "\\"}, {' ', "\\x20"}, {'\0', "\\x00"}, {'&', "\\x26"}, {'\xB0', "\\xB0"}};
  for (const auto& c : chars) {
    EXPECT_EQ(PersistentDataItem::charText(c.value), c.text);
    EXPECT_EQ(PersistentDataItem::parseChar(c.text), c.value) << c.text;
  }
  // A degree sign of an older document arrives as UTF-8 after the Windows-1252 reading.
  EXPECT_EQ(PersistentDataItem::parseChar("\xC2\xB0"), '\xB0');
  EXPECT_EQ(PersistentDataItem::parseChar("\xE2\x82\xAC"), '\x80');
  EXPECT_FALSE(PersistentDataItem::parseChar("   ").has_value());
}

TEST(PersistDataItemTest, KindsAndAliases) {
  const struct {
    int set;
    int kind;
  } aliases[] = {{'*', '@'}, {'A', '_'}, {'T', '_'}, {'F', 'R'}, {'}', '~'}, {'x', 'x'}, {'O', 'O'}};
  for (const auto& a : aliases) {
    PersistentDataItem item;
    item.setKind(a.set);
    EXPECT_EQ(item.getKind(), a.kind);
  }
  PersistentDataItem item;
  EXPECT_TRUE(item.isBlockEnd());
  EXPECT_EQ(item.getAddress(), 0u);
  for (const int kind : {'O', 'P', '_'}) EXPECT_TRUE(PersistentDataItem(kind, "x").isBlockStart());
  PersistentDataItem text('S', "T");
  text.setValue("abc");
  EXPECT_EQ(text.getCount(), 3);
}

TEST(PersistDataTest, IndexedNamesArePaddedToTheDigitsOfTheCount) {
  EXPECT_TRUE(makeIndexedNames(0).empty());
  EXPECT_THAT(makeIndexedNames(1), ElementsAre("_1"));
  EXPECT_EQ(makeIndexedNames(9).back(), "_9");
  const auto ten = makeIndexedNames(10);
  EXPECT_EQ(ten.front(), "_01");
  EXPECT_EQ(ten.back(), "_10");
  const auto twelve = makeIndexedNames(12);
  EXPECT_EQ(twelve.front(), "_01");
  EXPECT_EQ(twelve.back(), "_12");
  const auto hundred = makeIndexedNames(100);
  EXPECT_EQ(hundred.front(), "_001");
  EXPECT_EQ(hundred.back(), "_100");
}

TEST(PersistDataTest, Paths) {
  EXPECT_EQ(dottedPath(""), "..");
  EXPECT_EQ(dottedPath("a"), ".a.");
  EXPECT_EQ(dottedPath(".a."), ".a.");
  EXPECT_EQ(dottedPath(".a"), ".a.");
  EXPECT_EQ(joinPath(".a.", "b"), ".a.b.");
  EXPECT_EQ(joinPath("a", ".b."), ".a.b.");
}

TEST(PersistDataTest, QualifyNamesGivesFullPaths) {
  PersistentData data;
  const std::vector<std::pair<int, const char*>> items = {
      {'O', "AppManager"}, {'S', "Name"}, {'O', "BridgeModel"},
      {'_', "Spans"},      {'O', "_1"},   {'~', "_1"},
      {'~', ""},           {'~', ""},     {'~', ""},
      {'I', "Count"}};
  for (const auto& [kind, name] : items) data.append(PersistentDataItem(kind, name));
  data.qualifyNames();
  std::vector<std::string> names;
  for (PersistentDataItem* item = data.first(); item; item = data.next()) names.push_back(item->getName());
  EXPECT_THAT(names, ElementsAre(".AppManager.", ".AppManager.Name.", ".AppManager.BridgeModel.",
                                 ".AppManager.BridgeModel.Spans.", ".AppManager.BridgeModel.Spans._1.", "_1",
                                 "", "", "", ".Count."));

  // The first of two items with one path stays; block ends are not indexed.
  PersistentData twice;
  PersistentDataItem first('I', "X");
  first.setValue("1");
  PersistentDataItem second('I', "X");
  second.setValue("2");
  twice.append(first);
  twice.append(second);
  twice.append(PersistentDataItem());
  twice.qualifyNames();
  const auto index = twice.indexByPath();
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index.at(".X.").getValue(), "1");
}

TEST(PersistDataTest, OverlongPathsAreRefused) {
  // A long name nested a few levels deep, repeated in the path of every item inside it.
  PersistentData deep;
  const std::string name(1500, 'n');
  for (int i = 0; i < 3; ++i) deep.append(PersistentDataItem('O', name));
  deep.append(PersistentDataItem('I', "x"));
  EXPECT_THROW(deep.qualifyNames(), PersistenceException);

  PersistentData wide;
  wide.append(PersistentDataItem('O', std::string(4000, 'w')));
  for (int i = 0; i < 20000; ++i) wide.append(PersistentDataItem('I', "x"));
  try {
    wide.qualifyNames();
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "document too large");
  }
}

TEST(PersistDataTest, ResetKeepsAttributeNamesAndClearsItems) {
  PersistentData data;
  data.append(PersistentDataItem('I', "X"));
  data.reset("Orvale", 4);
  EXPECT_EQ(data.size(), 0u);
  EXPECT_EQ(data.getHeader().applicationName, "Orvale");
  EXPECT_EQ(data.getHeader().appVersion.value, 4);
  EXPECT_EQ(data.getHeader().appVersion.name, "PersistenceAppVersion");
  EXPECT_EQ(data.getHeader().libVersion.name, "PersistenceLibVersion");
  EXPECT_EQ(data.getHeader().libVersion.value, 3);
  EXPECT_EQ(data.first(), nullptr);
}

TEST(PersistDataTest, ConversionsRewriteDeleteAndAddPaths) {
  PersistenceConversion rule;
  rule.deletedPrefixes = {".Root.Old."};
  rule.pathReplacements = {{".Span.", ".Spans."}};
  rule.addedPaths = {".Root.Fresh."};
  EXPECT_TRUE(rule.deletes("Root.Old.Value"));
  EXPECT_FALSE(rule.deletes(".Root.Older."));
  EXPECT_EQ(rule.rewrite(".Root.Span.Length."), ".Root.Spans.Length.");
  EXPECT_EQ(rule.rewrite(".Root.Other."), ".Root.Other.");

  PersistenceVersionTable table(2);
  table.addRule(2, rule);
  table.addRule(1, PersistenceConversion{{".Ignored."}, {}, {}});  // the file already has version 1
  EXPECT_EQ(table.findRule(3), nullptr);

  PersistentData data;
  for (const char* name : {"Root", "Old", "Value"})
    data.append(PersistentDataItem(name[0] == 'V' ? 'I' : 'O', name));
  data.append(PersistentDataItem());
  data.append(PersistentDataItem('O', "Span"));
  data.append(PersistentDataItem('I', "Length"));
  data.append(PersistentDataItem());
  data.append(PersistentDataItem());
  PersistentDataHeader header = data.getHeader();
  header.appVersion.fileValue = 1;
  data.assignHeader(header);
  data.qualifyNames();
  const auto added = data.applyConversions(table);
  EXPECT_THAT(added, ElementsAre(".Root.Fresh."));
  std::vector<std::string> names;
  for (const auto& item : data.getItems())
    if (!item.isBlockEnd()) names.push_back(item.getName());
  EXPECT_THAT(names, ElementsAre(".Root.", ".Root.Spans.", ".Root.Spans.Length."));
}

TEST(PersistDataTest, ConversionsTakeOnlyTheRulesAfterTheFileVersion) {
  PersistenceConversion rule;
  rule.addedPaths = {".Root.Fresh."};
  PersistenceVersionTable table(1);
  table.addRule(1, rule);
  table.addRule(2, PersistenceConversion{{".Root.Future."}, {}, {}});  // beyond the current version

  // File versions from a damaged document, far outside any real range: a file from the future
  // takes no rule, one from the distant past takes the rule of version 1 only, and neither walks
  // every number in between.
  const struct {
    int fileVersion;
    std::vector<std::string> added;
  } cases[] = {
      {std::numeric_limits<int>::max(), {}},
      {1, {}},
      {0, {".Root.Fresh."}},
      {std::numeric_limits<int>::min(), {".Root.Fresh."}},
  };
  for (const auto& c : cases) {
    PersistentData data;
    PersistentDataHeader header = data.getHeader();
    header.appVersion.fileValue = c.fileVersion;
    data.assignHeader(header);
    const auto added = data.applyConversions(table);
    EXPECT_EQ(std::vector<std::string>(added.begin(), added.end()), c.added) << c.fileVersion;
  }
}

TEST(PersistDataTest, EnumMappingBothWays) {
  const EnumMapping mapping(2, 0, "SI", 1, "US");
  EXPECT_EQ(mapping.getName(1), "US");
  EXPECT_EQ(mapping.getValue("SI"), 0);
  EXPECT_THROW(mapping.getValue("si"), PersistenceException);
  EXPECT_THROW(mapping.getName(2), PersistenceException);
  try {
    mapping.getValue("si");
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "Enum mapping failure");
  }
  // The first pair keeps a repeated value or name.
  const EnumMapping repeated{{0, "A"}, {0, "B"}, {1, "A"}};
  EXPECT_EQ(repeated.getName(0), "A");
  EXPECT_EQ(repeated.getValue("A"), 0);
  EXPECT_EQ(repeated.getValue("B"), 0);
  EXPECT_EQ(repeated.getName(1), "A");
}

TEST(PersistDataTest, ExceptionTexts) {
  const PersistentItemNotFoundException missing("Span");
  EXPECT_STREQ(missing.what(), "'Span' not found");
  EXPECT_EQ(missing.getItemName(), "Span");
  // An empty text is still an error the user sees.
  EXPECT_STRNE(PersistenceException("").what(), "");
}

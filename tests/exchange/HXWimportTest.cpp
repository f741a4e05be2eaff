/*
 * Checks the import from the bytes of a card file to the state of the document. Line ends, a byte
 * order mark and two encodings must all lead to the same lines, from which the card codes are read
 * and the span members counted. Whole files are then imported into a document set to SI
 * beforehand, so that a change of units or specification shows. Tests that build their own manager
 * set up a ProgramGuard and its context first and put the user's units back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "exchange/HXWTestSupport.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"
#include "support/TempFiles.h"

namespace hxw_import_test {

using hxw_test::card;
using hxw_test::ImportDocument;
using Lines = std::vector<std::string>;

// A Windows-1252 degree sign in a trial card's load name (column 50).
const std::string kDegree1252 = "\xB0";
// The same sign takes two bytes in UTF-8, so a line holding it is 81 bytes long for 80 columns.
const std::string kDegreeUtf8 = "\xC2\xB0";

// TEMP fills columns 46 to 49 and the sign replaces the blank in column 50, at index 49. The short
// second line carries no card code and must still come through as a line.
Lines sampleLines(const std::string& degree) {
  std::string trial = card("300", {{9, " 2"}, {11, " 1"}, {13, "0001500"}, {20, "U"}, {46, "TEMP"}});
  trial.replace(49, 1, degree);
  return {card("100", {{9, " 1"}, {17, "G"}, {18, "1205"}}), "a short comment line", trial,
          card("600", {{9, " 1"}, {11, "2"}, {14, " 1"}})};
}

// The line end stands between lines; finalEnd decides whether the last one has it too.
std::string joined(const Lines& lines, const std::string& end, bool finalEnd) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size() || finalEnd) text += end;
  }
  return text;
}

// The expected lines are UTF-8 for all five inputs, so the Windows-1252 bytes must be converted.
// In the trial card the two-byte sign moves the code from byte 77 to byte 78, and getCardCode must
// still find 300 there.
TEST(HXWimportTest, LineEndsByteOrderMarkAndWindows1252GiveTheSameLines) {
  const Lines expected = sampleLines(kDegreeUtf8);
  const Lines latin = sampleLines(kDegree1252);
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"LF", joined(expected, "\n", true)},
      {"CR LF", joined(expected, "\r\n", true)},
      {"no final line end", joined(expected, "\r\n", false)},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + joined(expected, "\n", false)},
      {"Windows-1252", joined(latin, "\r\n", true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines lines = splitCardFile(c.bytes);
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(HXWcreator::getCardCode(lines[2]), "300");
    EXPECT_EQ(HXWcreator::getCardCode(lines[3]), "600");
  }
}

// A line end closes a line and opens none after it: a lone LF gives one empty line, while no
// bytes, or only a byte order mark, give none.
TEST(HXWimportTest, LineSplittingEdgeCases) {
  EXPECT_TRUE(splitCardFile("").empty());
  EXPECT_TRUE(splitCardFile("\xEF\xBB\xBF").empty());
  EXPECT_EQ(splitCardFile("\n"), Lines{""});
  EXPECT_EQ(splitCardFile("a\n\nb"), (Lines{"a", "", "b"}));
  // A carriage return elsewhere is a character of the line; only the one before LF goes.
  EXPECT_EQ(splitCardFile("a\rb\r\r\n"), (Lines{"a\rb\r"}));
  const std::string longLine(10000, '7');
  EXPECT_EQ(splitCardFile(longLine + "\nx"), (Lines{longLine, "x"}));
  // The length is passed because a string built from the literal alone would stop at the NUL.
  std::string withNul("a\0b", 3);
  EXPECT_EQ(splitCardFile(withNul), Lines{withNul});
}

// G and h count, whatever their case; v and X are other kinds, and the H stands on a card 200.
// That leaves 2 of the five cards.
TEST(HXWimportTest, CountsSpanMembersByTheirKindColumn) {
  ImportDocument document;
  const Lines lines = {card("100", {{9, " 1"}, {17, "G"}}), card("100", {{9, " 2"}, {17, "h"}}),
                       card("100", {{9, " 3"}, {17, "v"}}), card("100", {{9, " 4"}, {17, "X"}}),
                       card("200", {{9, " 5"}, {17, "H"}})};
  Lines messages;
  HXWcreator creator(&document.manager());
  creator.countMemberCards(lines, messages);
  EXPECT_EQ(creator.getSpanCardCount(), 2);
  // A code punched one column off is no member card.
  std::string shifted(80, ' ');
  // Index 16 is column 17, the right place for the kind, but the code fills columns 77 to 79
  // instead of 78 to 80. The result of 0 also shows that a second call starts counting afresh.
  shifted.replace(16, 1, "G");
  shifted.replace(76, 3, "100");
  creator.countMemberCards({shifted}, messages);
  EXPECT_EQ(creator.getSpanCardCount(), 0);
  EXPECT_TRUE(messages.empty());
}

// The document starts as LRFD in SI units, so the checks after the import can tell a real switch
// from a value that was there already.
TEST(HXWimportTest, EmptyFileSwitchesTheDocumentToLfdInUsUnits) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->reset();
  manager->setUnitsCfg(UnitsCfg(UnitsCfg::kPresetSI));
  manager->setUserUnitSystem(Specification::kSI);
  ASSERT_EQ(manager->getSpecification()->getSpecType(), Specification::kLRFD);
  test_support::TempFile file("empty.hxw");
  test_support::writeText(file.path(), "");

  EXPECT_TRUE(importHXWFile(*manager, file.path()).empty());
  const Specification& spec = *manager->getSpecification();
  EXPECT_EQ(spec.getSpecType(), Specification::kLFD);
  EXPECT_EQ(spec.getSpecUnit(), Specification::kUS);
  EXPECT_EQ(manager->getUserUnitSystem(), Specification::kUS);
  EXPECT_TRUE(*manager->getUnitsCfg() == UnitsCfg(UnitsCfg::kPresetUS));
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  EXPECT_EQ(input.getNumMaterials(), 0);
  EXPECT_EQ(input.getNumSectionShapes(), 0);
  EXPECT_EQ(input.getNumSpans(), 0);
  EXPECT_EQ(input.getNumBents(), 0);
  EXPECT_EQ(input.getNumPrestressCables(), 0);
  // Only the new specification's standard vehicles are left.
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  manager->getLoadManager()->getVehicles(vehicles, active);
  EXPECT_EQ(static_cast<int>(vehicles.size()), manager->getLoadManager()->getNumSpecVehicles());
  for (const LiveLoadVehicle* vehicle : vehicles) EXPECT_EQ(vehicle->getName().rfind("LFD ", 0), 0u);
  // The dot destroys the manager, unlike the arrow above, which resets the document; this happens
  // before the user's units are put back.
  manager.reset();
  resetUserUnitsCfg();
}

// A missing file and a directory must be refused with the same text, and before the specification
// or the units are touched.
TEST(HXWimportTest, MissingFileIsRefusedAndChangesNothing) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->reset();
  manager->setUnitsCfg(UnitsCfg(UnitsCfg::kPresetSI));
  manager->setUserUnitSystem(Specification::kSI);
  const std::string missing = test_support::tempPath("no-such-file.hxw");
  for (const std::string& path : {missing, ::testing::TempDir()}) {
    SCOPED_TRACE(path);
    try {
      importHXWFile(*manager, path);
      ADD_FAILURE() << "no error";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), "Unable to read HXW file");
    }
    EXPECT_EQ(manager->getSpecification()->getSpecType(), Specification::kLRFD);
    EXPECT_EQ(manager->getUserUnitSystem(), Specification::kSI);
    EXPECT_TRUE(*manager->getUnitsCfg() == UnitsCfg(UnitsCfg::kPresetSI));
  }
  // An empty path does nothing at all.
  EXPECT_TRUE(importHXWFile(*manager, "").empty());
  EXPECT_EQ(manager->getSpecification()->getSpecType(), Specification::kLRFD);
  manager.reset();
  resetUserUnitsCfg();
}

// Hostile lines never stop the import.
TEST(HXWimportTest, HostileLinesAreReadWithoutFailure) {
  ImportDocument document;
  // Eighty control characters with a valid code in columns 78 to 80 get past the choice of card,
  // so the reading of the fields meets them too. The same holds for the NULs and for the line of
  // 10000 nines.
  std::string controls(80, '\x01');
  controls.replace(77, 3, "100");
  std::string nul(80, '\0');
  nul.replace(77, 3, "201");
  std::string huge(10000, '9');
  huge.replace(77, 3, "600");
  const Lines lines = {"",
                       std::string(79, '1'),
                       controls,
                       nul,
                       huge,
                       card("100", {{9, "-1"}, {17, "G"}, {18, "+.-A"}, {32, "ABCDE"}, {42, "-15"}}),
                       card("200", {{9, "xx"}, {11, "...."}, {39, "-3"}}),
                       card("201", {{9, " 1"}, {18, "26"}, {40, "-0004"}})};
  EXPECT_NO_THROW(document.read(lines));
}

}  // namespace hxw_import_test

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <filesystem>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/ExchangeCmds.h"
#include "core/CommandHistory.h"
#include "spec/Specification.h"
#include "ui/DlgInformation.h"
#include "ui/MessageBoxService.h"
#include "units/UnitsCfg.h"

// The card-image import in the window, around a fake reader: the notice and file dialog, the new
// document it fills, the specification and units it forces before the cards are read, and the
// reader's messages.

namespace {

constexpr const char* kNotice =
    "Orvale only support limited HXW input file importing\r\n201 Card part codes supported are "
    "1,2,3,4,21,26\r\n "
    "other part codes are treated as arbitrary section\r\n with dummy section properties. \r\n user need to "
    "veryify all the information imported.\r\n";
constexpr const char* kHeading = "HXW Input - Errors or Inconsistencies";

// What the reader found when it ran.
struct ReaderLog {
  int runs = 0;
  std::vector<std::string> lines;
  int userUnitSystem = -1;
  int specType = -1;
  int specUnit = -1;
  int lengthIndex = -1;
  std::vector<std::string> messages;
};

class ImportTest : public WindowTest {
 protected:
  ExchangeHooks fakeHooks() {
    ExchangeHooks hooks = exchangeHooks();
    hooks.cardReader = [this](AppManager& reading, const std::vector<std::string>& lines,
                              std::vector<std::string>& messages) {
      ++reader.runs;
      reader.lines = lines;
      reader.userUnitSystem = reading.getUserUnitSystem();
      reader.specType = reading.getSpecification()->getSpecType();
      reader.specUnit = reading.getSpecification()->getSpecUnit();
      reader.lengthIndex = frame->unitCombos().combosOf(32793).front()->currentIndex();
      messages.insert(messages.end(), reader.messages.begin(), reader.messages.end());
    };
    return hooks;
  }
  static int usLengthIndex(const UnitsCfg& us) {
    const std::vector<const UnitOfMeasure*> choices = UnitsCfg::getQuantityUnits(UnitQuantity::majorLength);
    return static_cast<int>(std::find(choices.begin(), choices.end(), us.getUnit(UnitQuantity::majorLength)) -
                            choices.begin());
  }
  // A document in SI units, as the engineer left it: the next new document starts in them too.
  void makeSIDocument() {
    ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
    frame->OnCommand(32791);
    ASSERT_EQ(manager().getUserUnitSystem(), 0);
  }

  ReaderLog reader;
  ScopedExchangeHooks hooks{fakeHooks()};
  test_support::TempFile cards{"bridge.hxw"};
};

TEST_F(ImportTest, CardsFillANewUSDocument) {
  makeSIDocument();
  const BridgeDoc* before = doc();
  const std::string longCard(300, 'C');
  test_support::writeText(cards.path(), "CARD 1\r\n" + longCard + "\n\r\nDeck \xE9\r\nLAST CARD");
  reader.messages = {"Card 3: unknown part code 7", "Span 2 has no section"};
  services.fileChoices.push_back({cards.path()});
  // The SI document was edited (its units): the import asks to save it first.
  services.answers = {MessageBoxService::answerNo};

  ASSERT_TRUE(frame->OnCommand(command_ids::fileImportHXW));

  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0], kNotice);
  ASSERT_EQ(services.fileRequests.size(), 1u);
  EXPECT_FALSE(services.fileRequests[0].save);
  EXPECT_EQ(services.fileRequests[0].defaultExtension, "hxw");
  EXPECT_EQ(services.fileRequests[0].initialName, "");
  EXPECT_EQ(
      services.fileRequests[0].filter,
      "HXW input files (*.hxw)|*.hxw|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files (*.*)|*.*||");
  EXPECT_EQ(services.questions.size(), 1u);

  // Every card whole, the long one and the last one without a line break too.
  ASSERT_EQ(reader.runs, 1);
  EXPECT_EQ(reader.lines, (std::vector<std::string>{"CARD 1", longCard, "", "Deck \xC3\xA9", "LAST CARD"}));
  // LFD in US units, and the drop-downs already showing them, before the first card is read.
  EXPECT_EQ(reader.specType, Specification::kLFD);
  EXPECT_EQ(reader.specUnit, Specification::kUS);
  EXPECT_EQ(reader.userUnitSystem, 1);
  EXPECT_EQ(reader.lengthIndex, usLengthIndex(*app->getUSUnits()));
  EXPECT_EQ(*manager().getUnitsCfg(), *app->getUSUnits());

  EXPECT_EQ(services.information,
            (std::vector<std::string>{std::string(kHeading) +
                                      ": Card 3: unknown part code 7\r\nSpan 2 has no section\r\n"}));
  // A new, untitled document with nothing to save and nothing to undo.
  ASSERT_NE(doc(), nullptr);
  EXPECT_NE(doc(), before);
  EXPECT_EQ(doc()->GetPathName(), "");
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_FALSE(manager().getCommandHistory()->canUndo());
  EXPECT_FALSE(enabled(command_ids::editUndo));
  EXPECT_FALSE(services.waitCursor);
}

TEST_F(ImportTest, AUSDocumentIsLeftAsItIsAndCleanCardsShowNothing) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  test_support::writeText(cards.path(), "ONLY CARD\n");
  const UnitsCfg units = *manager().getUnitsCfg();
  ASSERT_TRUE(doc()->importHXW(cards.path()));
  EXPECT_EQ(reader.lines, (std::vector<std::string>{"ONLY CARD"}));
  EXPECT_EQ(*manager().getUnitsCfg(), units);
  EXPECT_EQ(reader.specType, Specification::kLFD);
  EXPECT_TRUE(services.information.empty());
  EXPECT_FALSE(doc()->IsModified());
}

TEST_F(ImportTest, AnLRFDSpecificationBecomesLFDInUSUnits) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  Specification& specification = *manager().getSpecification();
  specification.markChangePending(true);
  specification.applyChange(Specification::kLRFD, Specification::kSI);
  specification.resetChange();
  test_support::writeText(cards.path(), "CARD\n");
  ASSERT_TRUE(doc()->importHXW(cards.path()));
  EXPECT_EQ(reader.specType, Specification::kLFD);
  EXPECT_EQ(reader.specUnit, Specification::kUS);
  EXPECT_EQ(specification.getSpecType(), Specification::kLFD);
  EXPECT_FALSE(specification.isChangePending());
  EXPECT_FALSE(specification.isChangeApplied());
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_FALSE(manager().getCommandHistory()->canUndo());
}

TEST_F(ImportTest, CancelAndUnreadableFiles) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  const BridgeDoc* before = doc();

  // Cancel in the file dialog: the open document stays.
  services.fileChoices.push_back({});
  frame->OnCommand(command_ids::fileImportHXW);
  EXPECT_EQ(doc(), before);
  EXPECT_EQ(services.messages, (std::vector<std::string>{kNotice}));

  // A file that cannot be read: the new, empty document stays and the reader never runs.
  const std::string missing = test_support::tempPath("missing.hxw");
  services.fileChoices.push_back({missing});
  frame->OnCommand(command_ids::fileImportHXW);
  EXPECT_NE(doc(), nullptr);
  EXPECT_NE(doc(), before);
  EXPECT_EQ(services.messages, (std::vector<std::string>{kNotice, kNotice, "Unable to read HXW file"}));
  EXPECT_EQ(reader.runs, 0);
  EXPECT_FALSE(std::filesystem::exists(missing));

  EXPECT_FALSE(doc()->importHXW(""));
  EXPECT_EQ(services.messages.size(), 3u);
}

// For a person to look at: the reader's messages as the window's services show them.
TEST_F(ImportTest, ScreenshotOfTheImportErrors) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  test_support::writeText(cards.path(), "CARD\n");
  reader.messages = {"Card 12: part code 9 read as an arbitrary section with dummy properties",
                     "Column 3: no material card; the first concrete is used",
                     "Span 2: hinge distance beyond the span end"};
  ASSERT_TRUE(doc()->importHXW(cards.path()));
  ASSERT_EQ(services.information.size(), 1u);
  const std::string shown = services.information.front();
  DlgInformation information;
  information.setCaption(kHeading);
  information.setTitle(kHeading);
  information.addParagraph(shown.substr(std::string(kHeading).size() + 2));
  information.OnInitDialog();
  const QPixmap picture = information.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "import_errors.png").string())));
}

}  // namespace

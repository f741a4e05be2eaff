// The general information pages without a window, in a test owner that commits as the dialog
// does: every page read first, then the modified pages written and the document told once.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeModelInput.h"
#include "sheets/DlsGeneralInfo.h"
#include "sheets/PageTestSupport.h"
#include "sheets/SheetOwner.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

using page_test::RecordingBox;
using Data = DlpGeneralData;
using Skew = DlpGeneralDataMisc;
using Ident = DlpGeneralID;

// Turns a text with its unit into the number the model stores, through the application's shared
// converter. Expectations written this way, such as internal("25 mm") for a typed "25 mm", hold
// whatever unit the converter uses inside.
double internal(const std::string& text) {
  return unitConverter.parseValue(text);
}

// Each test starts from a new model with all three parts set, so an edit stored by one test does
// not reach the next. The box collects the messages the pages raise, and notices counts the times
// the document would have been told of a change.
class GeneralInfoTest : public ModelTest {
 protected:
  GeneralInfoTest() {
    auto id = std::make_unique<GeneralID>();
    BridgeIdentity identity;
    identity.Name = "Creek Bridge";
    id->setIdentity(identity);
    input.setGeneralID(std::move(id));
    auto data = std::make_unique<GeneralData>();
    // Finer than the one decimal the page shows, like the skew angle with its seven decimals
    // below. A rounded value written back to the model would therefore show up as a difference.
    data->setRelativeHumidity(70.25);
    data->setDuctDiameter(internal("50 mm"));
    data->setShearInclination(internal("45 deg"));
    data->setMaxLongSpacing(internal("0.3 m"));
    data->setMinAggregate(internal("20 mm"));
    data->setStructureType("Box Girder");
    data->setSeismicZone("Seismic Zone 1");
    data->setCorrosion("Moderate");
    data->setDuctGrouting("Grouted");
    data->setConcrDensType("Normal");
    input.setGeneralData(std::move(data));
    auto misc = std::make_unique<GeneralDataMisc>();
    misc->setSpecSkewAngle(internal("12.3456789 deg"));
    // The flag starts at 1 and the specified skew is left unset, so the skew page test can see its
    // two clicks move both values.
    misc->setSpecStraight(1);
    input.setGeneralDataMisc(std::move(misc));
  }

  // The dialog's OK: false leaves the model as it was.
  bool ok(DlsGeneralInfo& sheet) {
    // Nothing is stored until every page has been read. A refusal on the last page therefore
    // leaves the good edits of the earlier pages out of the model too.
    if (!sheet.readAllPages()) return false;
    // The result tells whether any page was written, so three changed pages still raise the count
    // by one. With no page changed the count stays, yet OK succeeds.
    if (sheet.storeModifiedPages()) ++notices;
    return true;
  }
  std::unique_ptr<DlsGeneralInfo> open() {
    // The pages take their values from the model here, before they are embedded and filled. A test
    // that needs another starting value has to set it in the model before calling open().
    auto sheet = std::make_unique<DlsGeneralInfo>(&input);
    sheet->loadFromModel();
    sheet->embed();
    sheet->fillAndShow();
    return sheet;
  }
  GeneralData& data() { return *input.getGeneralData(); }

  BridgeModelInput input;
  RecordingBox box;
  int notices = 0;
};

TEST_F(GeneralInfoTest, OkWithoutAnEditWritesNothingAndKeepsTheUnroundedValues) {
  const double skew = input.getGeneralDataMisc()->getSpecSkewAngle();
  auto sheet = open();
  // 70.25 is shown as "70.3". Reading that text back would store 70.3, so the exact comparisons
  // below pass only if the page holds on to the stored number while the field is untouched.
  EXPECT_EQ(sheet->bridgeDataPage.getText(Data::IDC_HUMIDITY), "70.3");
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(input.getGeneralDataMisc()->getSpecSkewAngle(), skew);
  EXPECT_EQ(data().getRelativeHumidity(), 70.25);
  EXPECT_TRUE(box.texts.empty());
  // A change elsewhere writes the page, but the untouched values stay as stored.
  sheet->bridgeDataPage.setText(Data::IDC_AGGREGATE, "25 mm");
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(data().getRelativeHumidity(), 70.25);
  EXPECT_NEAR(data().getMinAggregate(), internal("25 mm"), 1e-12);
}

TEST_F(GeneralInfoTest, BridgeDataChecks) {
  // Each row is one edit together with its expected verdict. The limits differ by field: humidity
  // accepts 100 and refuses 100.1, while the inclination accepts 90 deg but refuses 0 deg,
  // although its message names both ends.
  const struct {
    int id;
    const char* text;
    const char* message;  // empty: accepted
  } cases[] = {
      {Data::IDC_HUMIDITY, "70", ""},
      {Data::IDC_HUMIDITY, "70.0", ""},
      {Data::IDC_HUMIDITY, "70%", "Invalid number"},
      {Data::IDC_HUMIDITY, "100", ""},
      {Data::IDC_HUMIDITY, "100.1", "Relative humidity must be between 0 and 100"},
      {Data::IDC_HUMIDITY, "-0.5", "Relative humidity must be between 0 and 100"},
      {Data::IDC_INCLINATION, "90 deg", ""},
      {Data::IDC_INCLINATION, "0 deg", "Inclination must be between 0 and 90 degrees"},
      {Data::IDC_INCLINATION, "91 deg", "Inclination must be between 0 and 90 degrees"},
      {Data::IDC_DUCT_DIAMETER, "0 mm", "Duct diameter must be positive"},
      {Data::IDC_SPACING, "-1 m", "Longitudinal spacing must be positive"},
      {Data::IDC_AGGREGATE, "0 in", "Aggregate size must be positive"},
      // No size of a bridge lies nearer 0 than the least normal number: refused by the field's rule,
      // in the words the document's check of the value uses.
      {Data::IDC_DUCT_DIAMETER, "1e-310 ft", "Duct diameter must be positive"},
      {Data::IDC_SPACING, "-1e-310 ft", "Longitudinal spacing must be positive"},
      // Through the millimetre the same number is 0 feet, which is no diameter either.
      {Data::IDC_DUCT_DIAMETER, "5e-324 mm", "Duct diameter must be positive"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    // A new sheet for each row keeps a refused text from failing the rows after it. The page is
    // read but not stored, so the model also stays at the fixture's values throughout.
    auto sheet = open();
    box.texts.clear();
    sheet->bridgeDataPage.setText(row.id, row.text);
    const bool accepted = std::string(row.message).empty();
    EXPECT_EQ(sheet->bridgeDataPage.readValues(), accepted);
    // Comparing the whole list checks the wording and also that a refusal speaks once and an
    // accepted text not at all. This needs the box cleared for each row, as it is shared by all of
    // them.
    EXPECT_EQ(box.texts, accepted ? std::vector<std::string>{} : std::vector<std::string>{row.message});
    if (!accepted) {
      EXPECT_EQ(sheet->bridgeDataPage.focusedControl(), row.id);
    }
  }
}

TEST_F(GeneralInfoTest, SkewAnglesFromMinus90To90) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {{"-90 deg", true}, {"-45 deg", true}, {"90 deg", true}, {"91 deg", false}, {"-91 deg", false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    auto sheet = open();
    box.texts.clear();
    // Both ends belong to the range: -90 and 90 degrees pass, and one degree further on either
    // side is refused.
    sheet->skewPage.setText(Skew::IDC_SKEW_ANGLE, row.text);
    EXPECT_EQ(sheet->skewPage.readValues(), row.accepted);
    EXPECT_EQ(box.texts, row.accepted ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Skew Angle must be between -90 and 90"});
  }
}

TEST_F(GeneralInfoTest, AChoiceTheListLacksShowsNoSelectionAndStays) {
  // Set before open(), since the sheet reads the model there.
  data().setStructureType("I Girder");
  auto sheet = open();
  EXPECT_EQ(sheet->bridgeDataPage.getCurSel(Data::IDC_STRUCTURE_TYPE), -1);
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(notices, 0);
  // Index 2 is the third entry, "Seismic Zone 3". The pick makes the page modified, so it is
  // written with the structure type still unselected; the stored "I Girder" must survive that
  // instead of turning blank.
  sheet->bridgeDataPage.pickEntry(Data::IDC_SEISMIC, 2);
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(data().getStructureType(), "I Girder");
  EXPECT_EQ(data().getSeismicZone(), "Seismic Zone 3");
}

TEST_F(GeneralInfoTest, DistrictAndCountyAreStoredAsTheirListTexts) {
  auto sheet = open();
  Ident& page = sheet->identificationPage;
  EXPECT_EQ(page.getCount(Ident::IDC_DISTRICT), 12);
  EXPECT_EQ(page.getEntry(Ident::IDC_DISTRICT, 0), "01");
  EXPECT_EQ(page.getCount(Ident::IDC_COUNTY), 58);
  EXPECT_EQ(page.getEntry(Ident::IDC_COUNTY, 57), "58  County 58");
  EXPECT_EQ(countyTable()[6].abbreviation, "C07");
  // An edit of the route alone writes the page while district and county have no selection. Both
  // must then be stored as empty texts, not as the first entry of their lists.
  page.setText(Ident::IDC_ROUTE, "99");
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(input.getGeneralID()->getLocation().District, "");
  EXPECT_EQ(input.getGeneralID()->getLocation().County, "");
  EXPECT_EQ(input.getGeneralID()->getLocation().Route, "99");
  EXPECT_EQ(input.getGeneralID()->getIdentity().Name, "Creek Bridge");
  // Entries count from 0, so index 6 is county 7 and index 11 is district "12". What gets stored
  // is the whole line, "07  County 7" with its two blanks, and not the abbreviation "C07".
  page.pickEntry(Ident::IDC_COUNTY, 6);
  page.pickEntry(Ident::IDC_DISTRICT, 11);
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(input.getGeneralID()->getLocation().County, "07  County 7");
  EXPECT_EQ(input.getGeneralID()->getLocation().District, "12");
  EXPECT_EQ(notices, 2);
}

TEST_F(GeneralInfoTest, ABadSkewWritesNothingAndKeepsTheSkewPage) {
  auto sheet = open();
  sheet->bridgeDataPage.setText(Data::IDC_HUMIDITY, "55");
  ASSERT_TRUE(sheet->setActivePage(DlsGeneralInfo::kSkew));
  sheet->skewPage.setText(Skew::IDC_SKEW_ANGLE, "95 deg");
  // Leaving the page with 95 deg in it succeeds: changing pages does not check the values, OK
  // does.
  ASSERT_TRUE(sheet->setActivePage(0));
  sheet->identificationPage.setText(Ident::IDC_NAME, "Renamed");
  EXPECT_FALSE(ok(*sheet));
  // The failed read brings the offending page back to the front, although the identification page
  // was the active one when OK was pressed.
  EXPECT_EQ(sheet->getActiveIndex(), DlsGeneralInfo::kSkew);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Skew Angle must be between -90 and 90"});
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(data().getRelativeHumidity(), 70.25);
  EXPECT_EQ(input.getGeneralID()->getIdentity().Name, "Creek Bridge");
  // Mended, OK writes all three pages with one notice.
  sheet->skewPage.setText(Skew::IDC_SKEW_ANGLE, "30 deg");
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(data().getRelativeHumidity(), 55.0);
  EXPECT_NEAR(input.getGeneralDataMisc()->getSpecSkewAngle(), internal("30 deg"), 1e-12);
  EXPECT_EQ(input.getGeneralID()->getIdentity().Name, "Renamed");
}

TEST_F(GeneralInfoTest, TheSkewPageCarriesItsHiddenFieldsAndTheFlag) {
  auto sheet = open();
  ASSERT_TRUE(sheet->setActivePage(DlsGeneralInfo::kSkew));
  Skew& page = sheet->skewPage;
  EXPECT_FALSE(page.control(Skew::IDC_SKEW_ANGLE).visible);
  EXPECT_FALSE(page.control(Skew::IDC_SKEW_FACTOR).visible);
  EXPECT_FALSE(page.isEnabled(Skew::IDC_SKEW_ANGLE));
  // The click works although the control is hidden: it enables the angle and ends up as a
  // specified skew of 1. The second click takes the straight flag from 1 to 0.
  page.click(Skew::IDC_SKEW_FACTOR);
  EXPECT_TRUE(page.isEnabled(Skew::IDC_SKEW_ANGLE));
  page.click(Skew::IDC_PHYSICAL_SKEW);
  ASSERT_TRUE(sheet->setActivePage(0));
  EXPECT_TRUE(ok(*sheet));
  EXPECT_EQ(input.getGeneralDataMisc()->getSpecSkew(), 1);
  EXPECT_EQ(input.getGeneralDataMisc()->getSpecStraight(), 0);
}

// Remarks of several lines show as lines in the window, travel back unchanged and take new lines.
TEST_F(GeneralInfoTest, RemarksKeepTheirLines) {
  // The model separates lines with "\r\n", while the Qt document keeps them as blocks. The pair
  // has to count as one break, giving two blocks and not three.
  const std::string remarks = "Widened 1987.\r\nDeck overlay 2004.";
  input.getGeneralID()->setUserRemarks(remarks);
  DlsGeneralInfo sheet(&input);
  sheet.loadFromModel();
  page_test::SheetOwner owner(sheet, 300, 214);
  owner.OnInitDialog();
  sheet.fillAndShow();
  ASSERT_TRUE(sheet.setActivePage(0));
  auto* edit = qobject_cast<QPlainTextEdit*>(owner.view.pageView(0).GetDlgItem(Ident::IDC_REMARKS));
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->document()->blockCount(), 2);
  EXPECT_EQ(edit->document()->findBlockByNumber(1).text().toStdString(), "Deck overlay 2004.");

  EXPECT_TRUE(ok(sheet));
  // Turning the line breaks one way and back must not look like an edit, or every OK would write
  // the page.
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(input.getGeneralID()->getUserRemarks(), remarks);

  // The user adds a line at the end.
  QTextCursor cursor = edit->textCursor();
  // textCursor() returns a copy, so moving it has no effect on the editor until setTextCursor
  // hands it back. Without that the new line would go in at the editor's own cursor.
  cursor.movePosition(QTextCursor::End);
  edit->setTextCursor(cursor);
  edit->insertPlainText("\nRailing replaced.");
  EXPECT_EQ(sheet.identificationPage.getText(Ident::IDC_REMARKS), remarks + "\r\nRailing replaced.");
  EXPECT_TRUE(ok(sheet));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(input.getGeneralID()->getUserRemarks(), remarks + "\r\nRailing replaced.");
}

TEST_F(GeneralInfoTest, Screenshots) {
  DlsGeneralInfo sheet(&input);
  sheet.loadFromModel();
  page_test::SheetOwner owner(sheet, 300, 214);
  owner.OnInitDialog();
  sheet.fillAndShow();
  page_test::savePagePictures(owner, sheet,
                              {{0, "general-identification-page.png"},
                               {1, "general-bridge-data-page.png"},
                               {2, "general-skew-page.png"}});
}

}  // namespace

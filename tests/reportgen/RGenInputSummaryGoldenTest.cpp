/*
 * Compares generated input summary chapters with golden files, for a filled SI document and for an
 * empty US one. The same SI document is then generated again under a comma-decimal locale and
 * compared with a result made before the switch, not with a golden. The last test loads the
 * example document and checks the titles of its chapter in order. fillSiDocument serves the first
 * and third tests; the fixture's manager holds the document in each case.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>

#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "root/DocumentFile.h"
#include "support/GoldenFile.h"
#include "support/ReportDump.h"

namespace rgen_input_summary_golden_test {

// Shared by the golden text and the locale comparison, so both wrap at the same column.
constexpr double kPageWidth = 90.0;

// Swaps the point and the comma. The grouping string holds the character of value 3, which means
// groups of three digits: a stream with this facet writes 1523.4 as 1.523,4, so a number formatted
// through the global locale shows up at once.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Puts the process locales back however the test ends.
class LocaleGuard {
 public:
  // Called with a null name, setlocale only reports the current locale. Its result is copied into
  // a string, because a later setlocale call may overwrite the buffer it points to.
  LocaleGuard() : global_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
  ~LocaleGuard() {
    // The C++ locale goes first: setting a named one also sets the C locale, so the saved C locale
    // must be put back after it.
    std::locale::global(global_);
    std::setlocale(LC_ALL, c_.c_str());
  }
  // A copy would restore the locales a second time, at the end of its own scope.
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  std::locale global_;
  std::string c_;
};

class RGenInputSummaryGoldenTest : public InputSummaryTest {
 protected:
  // An SI document under LRFD with every part of the first sections filled in.
  void fillSiDocument() {
    BridgeIdentity identity;
    identity.Name = "Creek Crossing";
    identity.Description = "Two-span box girder";
    identity.Number = "57C-0123";
    BridgeLocation location;
    location.District = "04";
    location.County = "Orm";
    location.Route = "101";
    location.PostMile = "12.4";
    general().setIdentity(identity);
    general().setLocation(location);
    general().setUserName("J. Smith");
    // 130 characters: the 61st is a blank, so the first line ends before "2026;".
    general().setUserRemarks(
        "Input checked against the general plan sheets of March 2026; bent columns follow the revised "
        "foundation report, skew 15° at Bent 2");

    defaultSettings();
    settings().setTruckStep(internal(2.0, "m"));
    settings().setPSDFpc("max", internal(60.0, "MPa"));

    AlignmentHorz& h = horizontal();
    h.setReferenceStation(station("1+00"));
    h.setReferenceBearing(bearing("N 45 00 00 E"));
    h.setCoordinate('S', internal(1523.4, "m"));
    h.setCoordinate('E', internal(2210.75, "m"));
    h.setOffsetType('V');
    // The two offsets have opposite signs, so the golden shows a positive and a negative value.
    h.setOffsetA(internal(2.5, "m"));
    h.setOffsetStationA(station("1+10"));
    h.setOffsetB(internal(-1.25, "m"));
    h.setOffsetStationB(station("2+20"));
    // A curve is added first and then filled in by its index, counted from 0. The directions agree
    // with the bearings: from N 45 E to N 30 E the line turns left, and from there to N 60 E it
    // turns right.
    h.addCurve();
    h.setCurveBC(0, station("2+00"));
    h.setCurveRadius(0, 'L', internal(300.0, "m"));
    h.setCurveBearing(0, bearing("N 30 00 00 E"));
    h.addCurve();
    h.setCurveBC(1, station("4+50"));
    h.setCurveRadius(1, 'R', internal(450.0, "m"));
    h.setCurveBearing(1, bearing("N 60 00 00 E"));
    // Comes after the last curve is complete, so that the computation sees both curves.
    h.compute();

    AlignmentVert& v = vertical();
    v.setReferenceStation(station("0+50"));
    v.setRefElev(internal(30.0, "m"));
    // Slopes are plain ratios and need no unit. They run 0.02, -0.015, 0.00125, which gives a
    // crest curve followed by a sag curve.
    v.setRefSlope(0.02);
    v.addCurve();
    v.setCurveBC(0, station("1+00"));
    v.setCurveLength(0, internal(40.0, "m"));
    v.setCurveEndSlope(0, -0.015);
    v.addCurve();
    v.setCurveBC(1, station("3+00"));
    v.setCurveLength(1, internal(60.0, "m"));
    v.setCurveEndSlope(1, 0.00125);
    v.compute();
  }
};

TEST_F(RGenInputSummaryGoldenTest, SiLrfdDocument) {
  fillSiDocument();
  const std::unique_ptr<ReportChapter> chapter = generateModelInput();
  // The dump shows the structure of the elements; the width-90 text below shows how the same
  // chapter is laid out.
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-si-dump.txt",
                                              test_support::reportDumpChildren(*chapter)));
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-si-width90.txt", kPageWidth, {*chapter}));
}

TEST_F(RGenInputSummaryGoldenTest, UsLfdDocumentEmptyAndAtItsDefaults) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  // A new document under US units, so that the model's defaults are the US ones.
  manager().reset();
  defaultSettings();
  const std::unique_ptr<ReportChapter> chapter = generateModelInput();
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-us-empty-dump.txt",
                                              test_support::reportDumpChildren(*chapter)));
}

TEST_F(RGenInputSummaryGoldenTest, TheSiChapterIgnoresACommaDecimalLocale) {
  fillSiDocument();
  // The reference results are made before the locale changes. Each temporary chapter lives to the
  // end of its full expression, long enough for the helper to read it.
  const std::string dump = test_support::reportDumpChildren(*generate());
  const std::string text = test_support::reportText(kPageWidth, {*generate()});

  const LocaleGuard guard;
  // The locale takes over the facet and deletes it, so the bare new does not leak. A locale
  // combined with a facet has no name, so setting it cannot be relied on to change the C locale;
  // the loop below does that separately.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // setlocale returns null and changes nothing for a name the system does not have. If none of
  // these is installed, the C++ facet alone puts the test under a comma.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  // Generated again under the comma locale, so that numbers formatted while the chapter is built
  // are covered as well as those formatted while it is written.
  const std::unique_ptr<ReportChapter> chapter = generate();
  EXPECT_EQ(test_support::reportDumpChildren(*chapter), dump);
  EXPECT_EQ(test_support::reportText(kPageWidth, {*chapter}), text);
}

// The bundled example, read and never written, opens its input summary with the identification
// and both alignments, then its shapes, materials, stiffnesses, spans, column types, bents and
// supports (it has no reinforcement), then its loads and live-load definitions (it has no user
// load sets).
TEST_F(InputSummaryTest, TheBundledExampleOpensWithItsControlInformationAndAlignments) {
  loadDocument(manager(), (std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv").string());
  const std::unique_ptr<ReportChapter> chapter = generate();
  std::vector<std::string> titles;
  // Some sections are headed by a text of their own and others by the title of a table, so both
  // are collected, in chapter order. An untitled table adds nothing, and a stray text anywhere in
  // the chapter would make the list differ.
  for (const ReportElement* element : chapter->getChildren()) {
    if (const auto* text = dynamic_cast<const ReportText*>(element)) titles.push_back(text->getText());
    if (const auto* table = dynamic_cast<const ReportTable*>(element))
      if (const auto* title = dynamic_cast<const ReportText*>(table->getTitle()))
        titles.push_back(title->getText());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Input Summary", "Top Level / Control Information",
                                              "Horizontal Alignment", "Vertical Alignment",
                                              "Cross Section Shape Information", "Material Information",
                                              "Stiffness Information", "Span Information",
                                              "Column Type Information", "Bent Information",
                                              "Support Information", "Dead Load", "Added Dead Load",
                                              "Temperature Load", "Creep and Shrinkage Load",
                                              "Dynamic Load Allowance Control", "Number of Live Load Lanes",
                                              "Live Load Truck Definitions", "Live Load Lane Definitions",
                                              "Live Load Vehicle Definitions"}));
  const ReportTable& control = *test_support::tablesOf(*chapter).front();
  EXPECT_EQ(test_support::rowTexts(control, 2),
            (std::vector<std::string>{"Bridge Name:", "Example bridge", ""}));
}

}  // namespace rgen_input_summary_golden_test

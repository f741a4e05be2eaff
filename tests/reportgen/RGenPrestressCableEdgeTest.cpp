// The per-cable tables of the prestress summary at their edges: where the notes take each
// concrete strength from, the input echo's masks and name limits, the calculated properties'
// notes and warnings, the spans a cable's point tables cover, the anchor set over two spans,
// and two whole runs checked by hand against their golden files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "PrestressTestSupport.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "prestress/PSdesigner.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenPrestress.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"
#include "units/UnitsCfg.h"

namespace rgen_prestress_cable_edge_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;
using Texts = std::vector<std::string>;

// Strengths are multiplied by this on the way into the model and divided by it to get back to ksi,
// so every strength below can be written in ksi.
constexpr double kKsi = report_fixtures::kKsi;

using CableSetup = prestress_test::Tendon;

// Meant to be called from the setup callback of an AnalysedBridge. A default CableSetup gives the
// plain cable named A in span 1 that most of the tests start from.
void straightTendon(AppManager& manager, const CableSetup& setup) {
  prestress_test::addTendon(manager, setup);
  // The design defaults are applied here, so a test that wants its own design limits has to set
  // them after this call.
  if (setup.design) manager.getAppSettings()->applyDesignDefaults();
}

using prestress_test::useSpecification;

// The summary's per-cable part alone: the frame-level and bridge-wide response tables are left
// out, so what is checked here is the cable's own run of tables.
class CableTablesOnly : public RGenPrestress {
 public:
  using RGenPrestress::RGenPrestress;
  // The empty bodies drop these tables from the run. Because each is marked override, a changed
  // signature in RGenPrestress stops the build instead of quietly bringing the tables back.
  void writePSDisplacements(BridgeFrame*, PrestressCable*, int) override {}
  void writePSResponse(BridgeFrame*, PrestressCable*, int, int) override {}
  void writeSecondaryEffects(BridgeFrame*, int) override {}
  void writeTimeDependentLosses(BridgeFrame*) override {}
};

// Each call runs a new generator over the bridge's present state, so a test can change the model
// and call again without building another bridge. Keep the returned chapter in a local for as long
// as table pointers taken from it are in use.
std::unique_ptr<ReportChapter> cableChapter(const AnalysedBridge& bridge) {
  CableTablesOnly generator(bridge.item(41));
  return generator.generate();
}

// The title must match in full, and the first match wins. A null result means no such table, so
// callers check it before reading cells.
const ReportTable* titled(const ReportChapter& chapter, const std::string& title) {
  for (const ReportTable* table : tablesOf(chapter))
    if (titleOf(*table) == title) return table;
  return nullptr;
}

// The first table whose cell (row, 1) reads the text.
const ReportTable* withCell(const ReportChapter& chapter, int row, const std::string& text) {
  // The row count is tested first, so a table shorter than the wanted row is passed over and its
  // missing cell is not asked for.
  for (const ReportTable* table : tablesOf(chapter))
    if (table->getRows() >= row && table->getCell(row, 1).text == text) return table;
  return nullptr;
}

using prestress_test::titledFrom;

// Matches on the start of the title, so the cable and frame names don't matter. The bridges here
// carry one cable, which makes the first match that cable's notes; the result is null when there
// is none.
const ReportTable* notesTable(const ReportChapter& chapter) {
  const std::vector<const ReportTable*> notes = titledFrom(chapter, "Prestress Notes for ");
  return notes.empty() ? nullptr : notes.front();
}

// The note rows after the five value rows.
Texts noteRows(const ReportTable& notes) {
  Texts rows;
  // Rows count from 1, so the notes begin at row 6. A table with five rows gives an empty list.
  for (int row = 6; row <= notes.getRows(); ++row) rows.push_back(notes.getCell(row, 1).text);
  return rows;
}

// The number opening each note is the one the markers in the value cells refer to. The tests
// expect the notes in rising order and compare the texts exactly, including the two spaces after
// the number.
const char* kNote1 = "(1)  User supplied value";
const char* kNote2 = "(2)  Calculated from the design module";
const char* kNote3 = "(3)  Halvern specification controls";

TEST(RGenPrestressCableEdges, TheNotesOfAFrameWithoutDesignTakeTheUserValuesOrTheMinimum) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { straightTendon(manager, {}); });
  ConcreteMaterial& concrete = *bridge.manager().getBridgeModel()->getFrames().front()->getMaterial();
  concrete.setFprimeC(5.0 * kKsi);
  concrete.compute();
  // The minimum at transfer under LRFD in US units is 3.5 ksi; the comparison is strict.
  const struct {
    // In ksi. 3.0 is under the 3.5 minimum, so the minimum is shown with marker (3); 3.5 itself
    // still counts as the user's value and keeps marker (1).
    double fci;
    const char* shown;
    const char* marker;
    // A note is expected once for each marker in use. With 3.0 the f'c cell carries (1) and the
    // f'ci cell (3), giving two notes; with 3.5 both carry (1), giving one.
    Texts notes;
  } cases[] = {
      {3.0, "3.50 ksi", "  (3)", {kNote1, kNote3}},
      {3.5, "3.50 ksi", "  (1)", {kNote1}},
      {4.0, "4.00 ksi", "  (1)", {kNote1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fci);
    concrete.setFci(c.fci * kKsi);
    // The strength is set and recomputed before the chapter is generated, since the chapter is
    // what reads it.
    concrete.compute();
    const auto chapter = cableChapter(bridge);
    const ReportTable* notes = notesTable(*chapter);
    ASSERT_NE(notes, nullptr);
    // Row 4 holds both strengths: label, value and marker of f'c in cells 1 to 3, and the same for
    // f'ci in cells 4 to 6.
    EXPECT_EQ(rowOf(*notes, 4), (Texts{"fc:", "5.00 ksi", "  (1)", "fci: ", c.shown, c.marker}));
    EXPECT_EQ(noteRows(*notes), c.notes);
  }
}

TEST(RGenPrestressCableEdges, TheMinimumStrengthAtTransferFollowsTheSpecification) {
  const struct {
    int type, units;
    // 1 ksi is about 6.9 MPa, so it lies under the 24.20 MPa minimum as well as the 3.50 ksi one,
    // and marker (3) is expected in every case.
    double fciInternal;  // below every minimum
    const char* shown;
  } cases[] = {
      {Specification::kLRFD, Specification::kUS, 1.0 * kKsi, "3.50 ksi"},
      {Specification::kLFD, Specification::kUS, 1.0 * kKsi, "3.50 ksi"},
      {Specification::kLRFD, Specification::kSI, 1.0 * kKsi, "24.20 MPa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const AnalysedBridge bridge(Bridge::oneSpan, [&](AppManager& manager) {
      useSpecification(manager, c.type, c.units);
      straightTendon(manager, {});
    });
    bridge.manager().getBridgeModel()->getFrames().front()->getMaterial()->setFci(c.fciInternal);
    bridge.manager().getBridgeModel()->getFrames().front()->getMaterial()->compute();
    const auto chapter = cableChapter(bridge);
    const ReportTable* notes = notesTable(*chapter);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->getCell(4, 5).text, c.shown);
    EXPECT_EQ(notes->getCell(4, 6).text, "  (3)");
  }
}

TEST(RGenPrestressCableEdges, TheNotesOfADesignFrameAndOfFailedStrengthRuns) {
  const struct {
    const char* name;
    // An upper limit of 0.1 ksi leaves the strength design no usable result, which is how the
    // failing runs are brought about.
    double maxFc, maxFci;  // ksi; 0 keeps the default
  } runs[] = {{"every run succeeded", 0.0, 0.0}, {"f'c failed", 0.1, 0.0}, {"f'ci failed", 0.0, 0.1}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const AnalysedBridge bridge(Bridge::oneSpan, [&](AppManager& manager) {
      CableSetup setup;
      setup.design = true;
      straightTendon(manager, setup);
      // The limits are set after straightTendon because that call applies the design defaults; in
      // the other order the defaults could replace them.
      if (run.maxFc > 0.0) manager.getAppSettings()->setPSDFpc("max", run.maxFc * kKsi);
      if (run.maxFci > 0.0) manager.getAppSettings()->setPSDFci("max", run.maxFci * kKsi);
    });
    const PSdesigner& designer = *bridge.manager().getPSdesigner();
    // The design as a whole counts as successful even when one strength run fails; the two
    // strengths report their outcome through their own flags, checked further down.
    ASSERT_TRUE(designer.isDesignSuccessful());
    ConcreteMaterial& concrete = *bridge.manager().getBridgeModel()->getFrames().front()->getMaterial();
    // Turns an internal stress into the text of a strength cell: two decimals and the unit, so 5
    // ksi reads "5.00 ksi".
    const auto shown = [](double internal) { return formatReal(internal / kKsi, 2) + " ksi"; };
    if (run.maxFc > 0.0 || run.maxFci > 0.0) {
      // A failed run leaves its list empty: the strength is shown as for a frame without design.
      EXPECT_EQ(designer.isFcDesignSuccessful(), run.maxFc == 0.0);
      EXPECT_EQ(designer.isFciDesignSuccessful(), run.maxFci == 0.0);
      // The two user values tell the fallbacks apart: 5.0 ksi is shown as it stands with marker
      // (1), while 1.0 ksi at transfer is under the minimum and gives 3.50 ksi with marker (3).
      concrete.setFprimeC(5.0 * kKsi);
      concrete.compute();
      concrete.setFci(1.0 * kKsi);
      concrete.compute();
      const auto chapter = cableChapter(bridge);
      const ReportTable* notes = notesTable(*chapter);
      ASSERT_NE(notes, nullptr);
      // Each failing run checks just the strength that failed, because the other one still comes
      // from its design.
      if (run.maxFc > 0.0) {
        EXPECT_EQ(notes->getCell(4, 2).text, "5.00 ksi");
        EXPECT_EQ(notes->getCell(4, 3).text, "  (1)");
      } else {
        EXPECT_EQ(notes->getCell(4, 5).text, "3.50 ksi");
        EXPECT_EQ(notes->getCell(4, 6).text, "  (3)");
      }
      // The rest of the loop body reads the first designed strength, which a failed run doesn't
      // have.
      continue;
    }
    ASSERT_TRUE(designer.isFcDesignSuccessful());
    ASSERT_TRUE(designer.isFciDesignSuccessful());
    // Internal units. at() throws on an empty list, so the two assertions above must come first.
    const double fc = designer.getDesignedFc().at(0);
    const double fci = designer.getDesignedFci().at(0);
    const struct {
      const char* name;
      // The user's f'c is placed relative to the designed one, 0.5 ksi below it or equal to it, so
      // the cases hold whatever strength the design arrives at.
      double userFc;
      const char* fcShown;
      // Compared exactly: beside a designed f'c the marker has one leading space, while the f'ci
      // markers below have two.
      const char* fcMarker;
      // Note (2) is expected in both cases, and note (1) joins it when the two f'c values tie.
      // Note (3) depends on the designed f'ci and is added further down.
      Texts notes;
    } cases[] = {
        {"designed above the user's", fc - 0.5 * kKsi, nullptr, " (2)", {kNote2}},
        {"designed equal to the user's", fc, nullptr, " (1)", {kNote1, kNote2}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // Changing the user's value now leaves the designed strengths read above untouched, so the
      // comparison in the report is the one thing that shifts.
      concrete.setFprimeC(c.userFc);
      concrete.compute();
      const auto chapter = cableChapter(bridge);
      const ReportTable* notes = notesTable(*chapter);
      ASSERT_NE(notes, nullptr);
      EXPECT_EQ(notes->getCell(4, 2).text, shown(fc));
      EXPECT_EQ(notes->getCell(4, 3).text, c.fcMarker);
      // The designed f'ci against the specification's minimum, never the user's f'ci.
      const bool above = fci > 3.5 * kKsi;
      EXPECT_EQ(notes->getCell(4, 5).text, above ? shown(fci) : std::string("3.50 ksi"));
      EXPECT_EQ(notes->getCell(4, 6).text, above ? "  (2)" : "  (3)");
      Texts expected = c.notes;
      if (!above) expected.push_back(kNote3);
      EXPECT_EQ(noteRows(*notes), expected);
      EXPECT_EQ(notes->getCell(2, 3).text, " Designed");
    }
  }
}

TEST(RGenPrestressCableEdges, NamesAreCutToTheirLimitsAndTheFrameNameNever) {
  // One character over the limit of 40, so the name is cut to 37 characters and three dots, 40 in
  // all.
  const std::string cable41(41, 'c');
  // At 45 characters this is longer than the cable name's limit, so it would show if the same cut
  // were applied to the frame.
  const std::string frame45 = "Frame of the long approach viaduct, east side";
  // One over the limit of 50 used in the sentences on where the cable starts and ends, which keep
  // 47 characters and three dots. The table's span column cuts the same name to 20, keeping 17.
  const std::string span51 = std::string(51, 's');
  const AnalysedBridge bridge(Bridge::oneSpan, [&](AppManager& manager) {
    CableSetup setup;
    setup.name = cable41;
    straightTendon(manager, setup);
  });
  BridgeModel& model = *bridge.manager().getBridgeModel();
  model.getFrames().front()->setName(frame45);
  model.getModelInput()->getSpan(0)->setName(span51);
  PrestressCable& cable = *model.getModelInput()->getPrestressCable(0);
  cable.getMaterial()->setName("Strand of the east t");  // 20: kept
  const auto chapter = cableChapter(bridge);
  const std::string cut = std::string(37, 'c') + "...";
  for (const char* what : {"Prestress Notes", "Input Cable Properties", "Prestress Tendon Stress Check"})
    EXPECT_NE(titled(*chapter, std::string(what) + " for " + cut + " in " + frame45), nullptr) << what;
  // This heading stands in the table's first cell and not in its title, hence the search by cell.
  EXPECT_NE(withCell(*chapter, 1, "Calculated Cable Properties for " + cut + " in " + frame45), nullptr);
  const ReportTable* input = titled(*chapter, "Input Cable Properties for " + cut + " in " + frame45);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->getCell(6, 1).text, std::string(17, 's') + "...");
  EXPECT_EQ(input->getCell(7, 2).text, "Cable Starts in the member " + std::string(47, 's') + "...");
  EXPECT_EQ(input->getCell(9, 2).text, "The cable ends in the member " + std::string(47, 's') + "...");
  const ReportTable* material = withCell(*chapter, 1, "Cable Prestress Material");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->getCell(2, 2).text, "Strand of the east t");
  // The point tables cut the cable and the span to 20.
  EXPECT_EQ(titledFrom(*chapter, "Cable Path Offset for " + frame45 + " " + std::string(17, 'c') + "... in " +
                                     std::string(17, 's') + "...")
                .size(),
            1u);
}

TEST(RGenPrestressCableEdges, TheInputRowsMaskWhatThePathTypeDoesNotUse) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { straightTendon(manager, {}); });
  PrestressCable& cable = *bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0);
  // A copy, so that the cable's own paths can be replaced below and put back afterwards.
  const std::vector<ParabolicPath> original = cable.getCablePaths();
  // Columns: span, type, LLT, YLT, LLP, YLP, LRT, YRT (YLT, YLP, YRT 2.5 ft = 30.00 in).
  const struct {
    // The code counts from 0 and the printed type from 1, so code 0 reads "Path Type 1" and code 5
    // "Path Type 6".
    int code;
    // NA stands where the type has no use for the value. Type 2 masks the locations LLT and LRT,
    // types 3 and 4 one of them each, and types 5 and 6 both as well as the low point's LLP and
    // YLP.
    Texts row;
  } cases[] = {
      {0, {"Span 1", "Path Type 1", "0.00", "30.00", "50.00", "30.00", "100.00", "30.00"}},
      {1, {"Span 1", "Path Type 2", "NA", "30.00", "50.00", "30.00", "NA", "30.00"}},
      {2, {"Span 1", "Path Type 3", "NA", "30.00", "50.00", "30.00", "100.00", "30.00"}},
      {3, {"Span 1", "Path Type 4", "0.00", "30.00", "50.00", "30.00", "NA", "30.00"}},
      {4, {"Span 1", "Path Type 5", "NA", "30.00", "NA", "NA", "NA", "30.00"}},
      {5, {"Span 1", "Path Type 6", "NA", "30.00", "NA", "NA", "NA", "30.00"}},
      // An unknown code names no type and masks nothing.
      {6, {"Span 1", "", "0.00", "30.00", "50.00", "30.00", "100.00", "30.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case starts from a new copy of the original paths, so nothing carries over from the
    // case before.
    std::vector<ParabolicPath> paths = original;
    paths[0].setKnownSlope(c.code);
    // All three locations are filled with different values whatever the type. An NA therefore
    // comes from the mask and not from a missing value, and swapped columns would show.
    paths[0].setLLT(0.0);
    paths[0].setLLP(50.0);
    paths[0].setLRT(100.0);
    cable.setCablePaths(paths);
    const auto chapter = cableChapter(bridge);
    const ReportTable* input = titled(*chapter, "Input Cable Properties for A in Frame 1");
    ASSERT_NE(input, nullptr);
    // Rows 1 to 5 are the headers, so row 6 is the first path.
    EXPECT_EQ(rowOf(*input, 6), c.row);
  }
  cable.setCablePaths(original);

  // A designed jacking force, unknown relaxation kinds and a stressing end out of range.
  cable.setDesignForPjack(true);
  // 7 names no stressing end, so the stressing cells of both the properties and the notes are
  // expected to be blank.
  cable.setStressingEnd(7);
  // None of these kinds has a name in the report, so both tables that show the relaxation must
  // read "Not set".
  for (int relax : {2, 3, 9}) {
    SCOPED_TRACE(relax);
    cable.getMaterial()->setRelaxType(relax);
    cable.getMaterial()->compute();
    const auto chapter = cableChapter(bridge);
    const ReportTable* properties = withCell(*chapter, 1, "Cable Properties");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->getCell(3, 2).text, "Design");
    EXPECT_EQ(properties->getCell(4, 1).text, "");
    EXPECT_EQ(withCell(*chapter, 1, "Cable Prestress Material")->getCell(2, 5).text, "Not set");
    const ReportTable* notes = notesTable(*chapter);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->getCell(1, 5).text, "Not set");
    EXPECT_EQ(notes->getCell(5, 1).text, "");
    // The calculated properties show the tendon's force, never the word.
    const ReportTable* calculated = withCell(*chapter, 1, "Calculated Cable Properties for A in Frame 1");
    ASSERT_NE(calculated, nullptr);
    // The cable was switched to a designed force after the bridge was built, so the number is
    // still the tendon's own; the marker beside it is what changes.
    EXPECT_EQ(calculated->getCell(5, 2).text, "1000.0 kip");
    EXPECT_EQ(calculated->getCell(5, 3).text, "  Designed");
  }

  // A cable without paths keeps the offset table's header rows only.
  cable.setCablePaths({});
  const auto chapter = cableChapter(bridge);
  const ReportTable* input = titled(*chapter, "Input Cable Properties for A in Frame 1");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->getRows(), 5);
  // The cable's properties must still follow, so an empty path list doesn't end the run of tables.
  EXPECT_NE(withCell(*chapter, 1, "Cable Properties"), nullptr);
  cable.setCablePaths(original);
}

// The texts of the chapter from the first that reads `from`, as many as asked.
Texts textsFrom(const ReportChapter& chapter, const std::string& from, std::size_t count) {
  // Gives an empty list when the starting text isn't found, and fewer texts than asked when the
  // chapter ends first, so callers check the size before indexing.
  const Texts texts = report_reading::textsOf(chapter);
  const auto first = std::find(texts.begin(), texts.end(), from);
  if (first == texts.end()) return {};
  return Texts(first, first + std::min<std::ptrdiff_t>(count, texts.end() - first));
}

TEST(RGenPrestressCableEdges, TwoSpansOfStrandWithAnAnchorSetAndJackedAtBothEnds) {
  // 200 ft of strand, 3/8 in of anchor set at the begin: the set reaches back about
  // sqrt(set Ep / (fpj k)) with the exponential friction, 149.8 ft.
  CableSetup setup;
  setup.last = 2;
  // 3/8 in as feet, 0.03125 ft, the model's length unit.
  setup.anchorSet = 0.375 / 12.0;
  const AnalysedBridge set(Bridge::twoSpans, [&](AppManager& manager) { straightTendon(manager, setup); });
  const auto chapter = cableChapter(set);
  const ReportTable* calculated = withCell(*chapter, 1, "Calculated Cable Properties for A in Frame 1");
  ASSERT_NE(calculated, nullptr);
  // Just the leading digits of the 200 ft length are compared, so decimals and unit are left open.
  EXPECT_EQ(calculated->getCell(10, 2).text.substr(0, 3), "200");
  // stod reads the number and stops at the unit. The tolerance is a whole foot because the
  // expected length is an estimate by hand.
  EXPECT_NEAR(std::stod(calculated->getCell(8, 2).text), 149.8, 1.0);
  // The far end has no anchor set, so no length is affected there.
  EXPECT_EQ(calculated->getCell(9, 2).text, "0.00 ft");
  // One table per span of the frame the cable crosses, in span order.
  for (const char* prefix :
       {"Cable Path Offset for Frame 1 A in ", "Cable Path Eccentricities for Frame 1 A in ",
        "Immediate Force Coefficient for Frame 1 A in "}) {
    const std::vector<const ReportTable*> tables = titledFrom(*chapter, prefix);
    ASSERT_EQ(tables.size(), 2u) << prefix;
    EXPECT_EQ(titleOf(*tables[0]), std::string(prefix) + "Span 1");
    EXPECT_EQ(titleOf(*tables[1]), std::string(prefix) + "Span 2");
  }

  // Jacked at both ends without a set, the stresses meet in the middle.
  setup.anchorSet = 0.0;
  setup.stressingEnd = PrestressCable::BOTH;
  const AnalysedBridge both(Bridge::twoSpans, [&](AppManager& manager) { straightTendon(manager, setup); });
  const auto twice = cableChapter(both);
  const ReportTable* table = withCell(*twice, 1, "Calculated Cable Properties for A in Frame 1");
  ASSERT_NE(table, nullptr);
  // Friction acts equally from both ends, so the two curves cross at half of the 200 ft.
  EXPECT_NEAR(std::stod(table->getCell(8, 5).text), 100.0, 0.01);
  // A straight cable has no curvature loss, which leaves the wobble term: exp(-0.0002 x 100) =
  // exp(-0.02), about 0.9802 of the jacking stress.
  EXPECT_NEAR(std::stod(table->getCell(9, 5).text), std::exp(-0.0002 * 100.0), 1e-4);
  // Each warning of the tendon adds one line feed and its text after the notes' three feeds.
  const TendonPrestressLoss* tendon =
      RGenPrestress::findTendonLoss(both.manager().getBridgeModel()->getModelInput()->getPrestressCable(0));
  ASSERT_NE(tendon, nullptr);
  const Texts notes = textsFrom(*twice, "6)  P/S Secondary Moment = P/S Response - Primary P/S Moment",
                                1 + tendon->getMessages().size() + 1);
  // The last note takes the first place, so warning k is found at k + 1. The request asks for one
  // text more than is required here, as a warning may be the chapter's last text.
  ASSERT_GE(notes.size(), 1 + tendon->getMessages().size());
  for (std::size_t k = 0; k < tendon->getMessages().size(); ++k)
    EXPECT_EQ(notes[k + 1], tendon->getMessages()[k]);
}

TEST(RGenPrestressCableEdges, OnlyTheFrameSpansTheCableReachesGetPointTables) {
  // A cable in span 1 of the two-span frame: span 2 has no point of it.
  const AnalysedBridge missing(Bridge::twoSpans, [](AppManager& manager) { straightTendon(manager, {}); });
  const auto chapter = cableChapter(missing);
  for (const char* prefix :
       {"Cable Path Offset for ", "Cable Path Eccentricities for ", "Immediate Force Coefficient for "}) {
    const std::vector<const ReportTable*> tables = titledFrom(*chapter, prefix);
    ASSERT_EQ(tables.size(), 1u) << prefix;
    // "Span 1" is six characters long, so the last six of the title name the span.
    EXPECT_EQ(titleOf(*tables[0]).substr(titleOf(*tables[0]).size() - 6), "Span 1");
  }
}

// The summary's per-cable run as the report file has it.
std::string cableRunText(const AnalysedBridge& bridge) {
  // The temporary chapter lives until the end of this expression, by which time its text has been
  // built.
  return report_fixtures::elementText(*cableChapter(bridge));
}

TEST(RGenPrestressCableEdges, TheDesignedCableOfTwoSpansStressedAtBothEnds) {
  CableSetup setup;
  setup.last = 2;
  setup.design = true;
  setup.stressingEnd = PrestressCable::BOTH;
  setup.anchorSet = 0.375 / 12.0;
  const AnalysedBridge bridge(Bridge::twoSpans, [&](AppManager& manager) { straightTendon(manager, setup); });
  // Stops here if the analysis didn't get as far as the prestress, so the golden file isn't
  // compared with an incomplete chapter.
  ASSERT_TRUE(bridge.manager().stageReached(AnalysisStage::prestress));
  EXPECT_TRUE(
      test_support::matchesGoldenFile("prestress-cable-two-spans-designed.txt", cableRunText(bridge)));
}

TEST(RGenPrestressCableEdges, TheLfdCableInSiUnitsStressedAtItsBegin) {
  CableSetup setup;
  // The same value in feet as in the US runs; the SI units are chosen by the specification set in
  // the callback.
  setup.anchorSet = 0.375 / 12.0;
  const AnalysedBridge bridge(Bridge::oneSpan, [&](AppManager& manager) {
    useSpecification(manager, Specification::kLFD, Specification::kSI);
    straightTendon(manager, setup);
  });
  ASSERT_TRUE(bridge.manager().stageReached(AnalysisStage::prestress));
  EXPECT_TRUE(test_support::matchesGoldenFile("prestress-cable-lfd-si.txt", cableRunText(bridge)));
}

}  // namespace rgen_prestress_cable_edge_test

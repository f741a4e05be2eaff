// The prestress report's driver: the order in which its two modes call their builders, the
// design summary in its four forms, the response table and the lookups from the model to the
// loss objects, on the analysed report bridges with cables added.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "reportgen/RGenPrestress.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"
#include "units/UnitsCfg.h"

namespace rgen_prestress_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowOf;
using report_reading::tablesOf;
using Calls = std::vector<std::string>;

// Every builder records its call: name, frame, cable and flags.
class RecordingPrestress : public RGenPrestress {
 public:
  // Handing the item to the base keeps the real generate() and setMode() in play; the overrides
  // below replace only the builders.
  explicit RecordingPrestress(ResultInfo* item) : RGenPrestress(item) {}
  // Grows with every generate() on the same object and is not cleared, so a test that compares a
  // whole run makes a new recorder for it.
  Calls calls;

  // Like the other overrides, this one does not call the base, so no table is written and only the
  // order of the calls is observed. The specification argument is left out of the record.
  void writePrestressNotes(BridgeFrame* f, PrestressCable* c, const Specification*) override {
    record("notes", f, c);
  }
  void writeInputCableProperties(BridgeFrame* f, PrestressCable* c) override { record("input", f, c); }
  void writeCalculatedCableProperties(BridgeFrame* f, PrestressCable* c) override {
    record("calculated", f, c);
  }
  // The flag becomes part of the recorded name, so "path 1" and "path 0" in the expected lists are
  // two calls that differ only in offsets.
  void writeCablePathTable(BridgeFrame* f, PrestressCable* c, int offsets) override {
    record("path " + std::to_string(offsets), f, c);
  }
  void writeForceCoefficients(BridgeFrame* f, PrestressCable* c) override { record("coefficients", f, c); }
  void writeTendonStressCheck(BridgeFrame* f, PrestressCable* c) override { record("check", f, c); }
  void writePSDisplacements(BridgeFrame* f, PrestressCable* c, int phase) override {
    record("displacements " + std::to_string(phase), f, c);
  }
  // The phase comes first and the scope second: "response 0 2 - -" is phase 0 and scope 2, without
  // frame or cable.
  void writePSResponse(BridgeFrame* f, PrestressCable* c, int phase, int scope) override {
    record("response " + std::to_string(phase) + " " + std::to_string(scope), f, c);
  }
  // This builder takes no cable, so null is passed on and the record ends in "-", as it does for
  // the other builders that take only a frame.
  void writeSecondaryEffects(BridgeFrame* f, int scope) override {
    record("secondary " + std::to_string(scope), f, nullptr);
  }
  void writeTimeDependentLosses(BridgeFrame* f) override { record("time", f, nullptr); }
  void writePrimaryResponse(BridgeFrame* f, PrestressCable* c, int response, int coordinates) override {
    record("primary " + std::to_string(response) + " " + std::to_string(coordinates), f, c);
  }
  void writeCableGeometry(BridgeFrame* f, PrestressCable* c, const std::vector<TendonPointRecord>&) override {
    record("geometry", f, c);
  }
  void writePathTangentVectors(BridgeFrame* f, PrestressCable* c,
                               const std::vector<TendonPointRecord>&) override {
    record("tangents", f, c);
  }
  void writeSectionForceCoefficients(BridgeFrame* f, PrestressCable* c,
                                     const std::vector<TendonPointRecord>&) override {
    record("section", f, c);
  }
  // Only the data number is kept of the arguments after the cable; the point records and the two
  // single points are not compared.
  void writeFEInputData(BridgeFrame* f, PrestressCable* c, const std::vector<TendonPointRecord>&,
                        const TendonPointRecord&, const TendonPointRecord&, int data) override {
    record("fe " + std::to_string(data), f, c);
  }
  void writeAnchorSetCalculations(BridgeFrame* f, PrestressCable* c) override { record("anchor", f, c); }
  void writeTimeDependentLossDetail(BridgeFrame* f, const Specification*) override {
    record("detail", f, nullptr);
  }
  // Line feeds bypass record() because they have neither frame nor cable; their entries have no
  // trailing names.
  void writeLineFeed(int lines) override { calls.push_back("feed " + std::to_string(lines)); }

 private:
  // A null frame or cable is written as "-", so each builder entry has the same shape and a call
  // made for the whole bridge can be told from one made for a frame.
  void record(const std::string& name, BridgeFrame* f, PrestressCable* c) {
    calls.push_back(name + " " + (f ? f->getName() : "-") + " " + (c ? c->getName() : "-"));
  }
};

// A cable of one parabolic path in the span from `from` to its end, 2 ft below the top at its
// ends and 3.5 ft at its middle.
void addCable(AppManager& manager, const std::string& name, int span, double from, bool design = false) {
  // The span number counts from 1, and the cable goes into the model input, not into an analysed
  // result, so this has to run in the bridge's setup callback.
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  PrestressMaterial* steel = nullptr;
  // The loop ends at the first material that is a prestress steel. Later cables therefore share
  // the strand that the first call inserted instead of adding another.
  for (int i = 0; i < input.getNumMaterials() && steel == nullptr; ++i)
    steel = dynamic_cast<PrestressMaterial*>(input.getMaterial(i));
  if (steel == nullptr) {
    auto strand = std::make_unique<PrestressMaterial>();
    strand->setName("Strand");
    strand->compute();
    // The raw pointer is taken before the move, since strand is empty afterwards and the cable
    // still needs the material.
    steel = strand.get();
    input.insertMaterial(std::move(strand), -1);
  }
  auto cable = std::make_unique<PrestressCable>();
  cable->setName(name);
  cable->setMaterial(steel);
  // Forces are held in pounds, so this is 1000 kip.
  cable->setPjack(1.0e6);
  // With false the force above stands as given; with true the bridge gets a PSdesigner that looks
  // for the force, which the design summary tests rely on.
  cable->setDesignForPjack(design);
  ParabolicPath path;
  // getSpan counts from 0 and the parameter from 1, so span 2 is fetched with index 1.
  path.setSpan(input.getSpan(span - 1));
  path.setSpanType(ParabolicPath::SINGLE);
  path.setKnownSlope(ParabolicPath::NYN);
  // The left end lies `from` feet into the span and the right end at no distance from the span's
  // end, so a cable with from = 30 has no points before 30 ft.
  path.setXLT(from);
  path.setXRT(0.0);
  path.setYLT(2.0);
  path.setYLP(3.5);
  path.setYRT(2.0);
  cable->setCablePaths({path});
  input.insertPrestressCable(std::move(cable), -1);
}

// The hinged two-span bridge: frame 1 (span 1 and span 2 up to the hinge) with cable "A",
// frame 2 (the drop-in part) with cables "B" and "C".
void twoFrames(AppManager& manager) {
  // The insertion order matters: the expected call lists and the getNextCable test both want B
  // before C within frame 2.
  addCable(manager, "A", 1, 0.0);
  addCable(manager, "B", 2, 30.0);
  addCable(manager, "C", 2, 40.0);
}

// Without a prestress design there is no design summary, only its two lines below the heading.
Calls summaryOrder(bool lfd) {
  // The notes of all cables come first, across both frames, before the first cable's own tables
  // begin.
  Calls calls{"feed 2", "notes Frame 1 A", "notes Frame 2 B", "notes Frame 2 C"};
  // Appends what one cable contributes; `at` is the frame and cable name as record() writes them,
  // for example "Frame 2 B".
  auto cable = [&calls](const std::string& at, bool multi) {
    for (const char* name : {"input", "calculated", "path 1", "path 0", "coefficients", "check"})
      calls.push_back(std::string(name) + " " + at);
    // Scope 1 is the single cable. These calls are expected only in a frame with more than one
    // cable, so frame 1 with A alone has none, while B and C get two phases each.
    if (multi)
      for (const char* phase : {"0", "1"}) {
        calls.push_back(std::string("displacements ") + phase + " " + at);
        calls.push_back(std::string("response ") + phase + " 1 " + at);
      }
    calls.push_back("feed 4");
  };
  // Appends what follows the last cable of a frame. The scope is 0 and the cable is null, hence
  // the "-" at the end.
  auto frame = [&](const std::string& name) {
    for (const char* phase : {"0", "1"}) {
      calls.push_back(std::string("displacements ") + phase + " " + name + " -");
      calls.push_back(std::string("response ") + phase + " 0 " + name + " -");
    }
    calls.push_back("secondary 0 " + name + " -");
    // The time-dependent losses are the one entry that depends on the specification; the LRFD and
    // LFD lists are otherwise equal.
    if (lfd) calls.push_back("time " + name + " -");
    calls.push_back("feed 4");
  };
  cable("Frame 1 A", false);
  frame("Frame 1");
  cable("Frame 2 B", true);
  cable("Frame 2 C", true);
  frame("Frame 2");
  // The closing tables cover the whole bridge: scope 2 with neither frame nor cable, each followed
  // by its own line feed. They come once, after the last frame.
  for (const std::string& tail :
       Calls{"response 0 2 - -", "feed 4", "response 1 2 - -", "feed 4", "secondary 2 - -", "feed 4"})
    calls.push_back(tail);
  return calls;
}

// Runs the summary under both specifications and then the details, each time comparing the
// complete list, so an extra, missing or swapped call fails.
TEST(RGenPrestress, TheSummaryAndDetailsCallTheirBuildersInTheirOrder) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged, twoFrames);
  // The expected lists name exactly two frames, so the test stops here if the cables did not end
  // up in both.
  ASSERT_EQ(RGenPrestress::getPrestressedFrames().size(), 2u);
  for (const bool lfd : {false, true}) {
    SCOPED_TRACE(lfd ? "LFD" : "LRFD");
    // The change stays in the bridge's document, so LRFD has to be the first pass, and the details
    // further down are generated under LFD.
    if (lfd) bridge.manager().getSpecification()->applyChange(Specification::kLFD, Specification::kUS);
    // Each pass needs its own recorder, because the calls of the first would otherwise stand in
    // front of the second's.
    RecordingPrestress summary(bridge.item(41));
    summary.setMode("Summary");
    summary.generate();
    EXPECT_EQ(summary.calls, summaryOrder(lfd));
  }
  RecordingPrestress details(bridge.item(50));
  details.setMode("Details");
  details.generate();
  Calls expected;
  // In the details each cable gets the same eight calls whatever the number of cables in its
  // frame; there is no counterpart to the summary's multi-cable part.
  auto cable = [&expected](const std::string& at) {
    for (const char* name :
         {"primary 0 0", "primary 0 1", "geometry", "tangents", "section", "fe 0", "fe 1", "anchor"})
      expected.push_back(std::string(name) + " " + at);
    expected.push_back("feed 4");
  };
  // The primary response comes back for the frame with response 1 and a null cable, after all its
  // cables had it with response 0.
  auto frame = [&expected](const std::string& name) {
    for (const char* call : {"detail", "primary 1 0", "primary 1 1"})
      expected.push_back(std::string(call) + " " + name + " -");
    expected.push_back("feed 4");
  };
  cable("Frame 1 A");
  frame("Frame 1");
  cable("Frame 2 B");
  cable("Frame 2 C");
  frame("Frame 2");
  EXPECT_EQ(details.calls, expected);
}

// Covers the two smaller cases: one prestressed frame, and a bridge without cables, where the
// loops over frames and cables contribute nothing.
TEST(RGenPrestress, OneFrameHasNoFrameScopeTablesAndNoFrameHasOnlyTheBridgeWideOnes) {
  const AnalysedBridge one(Bridge::oneSpan, [](AppManager& manager) { addCable(manager, "A", 1, 0.0); });
  // No mode is set here, and the expected list is that of the summary, so this also fixes the mode
  // a new generator starts in.
  RecordingPrestress summary(one.item(41));
  summary.generate();
  // Against the two-frame list, the frame's scope 0 responses and secondary effects are gone,
  // while its displacements stay in both phases. The scope 2 tables at the end are unchanged.
  const Calls oneFrame{"feed 2",
                       "notes Frame 1 A",
                       "input Frame 1 A",
                       "calculated Frame 1 A",
                       "path 1 Frame 1 A",
                       "path 0 Frame 1 A",
                       "coefficients Frame 1 A",
                       "check Frame 1 A",
                       "feed 4",
                       "displacements 0 Frame 1 -",
                       "displacements 1 Frame 1 -",
                       "feed 4",
                       "response 0 2 - -",
                       "feed 4",
                       "response 1 2 - -",
                       "feed 4",
                       "secondary 2 - -",
                       "feed 4"};
  EXPECT_EQ(summary.calls, oneFrame);

  const AnalysedBridge none(Bridge::oneSpan);
  RecordingPrestress bare(none.item(1));
  bare.generate();
  // Without a prestressed frame the head's line feed and the three bridge-wide tables remain, each
  // with its feed.
  EXPECT_EQ(bare.calls, (Calls{"feed 2", "response 0 2 - -", "feed 4", "response 1 2 - -", "feed 4",
                               "secondary 2 - -", "feed 4"}));
  RecordingPrestress details(none.item(1));
  details.setMode("Details");
  const auto chapter = details.generate();
  EXPECT_TRUE(details.calls.empty());
  // The head alone: its line feed and title.
  EXPECT_EQ(chapter->getChildCount(), 2u);
  // An unknown mode is ignored and leaves the earlier one in place; it neither resets the mode nor
  // is stored.
  details.setMode("Everything");
  EXPECT_EQ(details.getMode(), "Details");
}

// The design summary table of the chapter, or null.
const ReportTable* designSummary(const ReportChapter& chapter) {
  for (const ReportTable* table : tablesOf(chapter))
    if (report_reading::titleOf(*table) == "Prestress Design Summary") return table;
  return nullptr;
}

// Each case makes its own bridge, because the limits have to be in the settings when the design
// runs, and a limit too low for the span is what makes a design fail.
TEST(RGenPrestress, TheDesignSummaryInItsFourForms) {
  // One character more than the name column takes: the expected text keeps 17 characters and adds
  // three dots, 20 in all.
  const std::string longName = "Frame of the main spa";  // 21 characters
  const struct {
    const char* name;
    bool design;
    double maxPjack, maxFpc;  // kip, ksi; 0 keeps the default
    const char* golden;
  } cases[] = {
      {"every design succeeded", true, 0.0, 0.0, "prestress-design-summary.txt"},
      {"f'c failed", true, 0.0, 0.1, "prestress-design-summary-fc-failed.txt"},
      {"P-jack failed", true, 1.0, 0.0, "prestress-design-summary-pjack-failed.txt"},
      {"no designer", false, 0.0, 0.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysedBridge bridge(Bridge::oneSpan, [&](AppManager& manager) {
      addCable(manager, "A", 1, 0.0, c.design);
      AppSettings& settings = *manager.getAppSettings();
      // The defaults go first; applied after the two lines below, they could overwrite the limit
      // the case sets.
      settings.applyDesignDefaults();
      // Kips become the internal pounds: the 1 kip of the failing case is 1000 lb, far below what
      // the span needs.
      if (c.maxPjack > 0.0) settings.setPSDPjack("max", c.maxPjack * 1000.0);
      // 1 ksi is 144000 lb/ft2, so the limit of 0.1 ksi is stored as 14400.
      if (c.maxFpc > 0.0) settings.setPSDFpc("max", c.maxFpc * 144000.0);
    });
    // A designer exists exactly when the cable asks for its force to be designed, which separates
    // the last case from the others.
    ASSERT_EQ(bridge.manager().getPSdesigner() != nullptr, c.design);
    // Renaming after the analysis is enough, since the report reads the frame's name while it is
    // generated.
    bridge.manager().getBridgeModel()->getFrames().front()->setName(longName);
    RGenPrestress generator(bridge.item(41));
    const auto chapter = generator.generate();
    const ReportTable* table = designSummary(*chapter);
    if (c.golden == nullptr) {
      EXPECT_EQ(table, nullptr);
      // The cable's notes follow the head directly.
      ASSERT_FALSE(tablesOf(*chapter).empty());
      // rfind with position 0 looks only at the start of the title, so this tests for the prefix
      // and lets the cable's name follow.
      EXPECT_EQ(report_reading::titleOf(*tablesOf(*chapter).front()).rfind("Prestress Notes for ", 0), 0u);
      continue;
    }
    ASSERT_NE(table, nullptr);
    // The design summary alone, as a chapter of its own.
    ReportChapter alone;
    // The chapter gets a clone, so the original table stays in its own chapter and can still be
    // read by the checks below.
    alone.add(table->clone());
    EXPECT_TRUE(test_support::matchesGoldenFile(c.golden, report_fixtures::elementText(alone)));
    // Without a P-jack the frame's row is replaced by one message: two heading rows and this one
    // make the three rows, and there are no figures to check.
    if (std::string(c.name) == "P-jack failed") {
      ASSERT_EQ(table->getRows(), 3);
      EXPECT_EQ(table->getCell(3, 1).text,
                "Design P-jack was not found - other PS design data will also be invalid");
      continue;
    }
    EXPECT_EQ(table->getCell(3, 1).text, "Frame of the main...");
    // Only the final strength in column 3 fails; the initial one in column 4 is still found, so
    // the two are marked separately.
    if (std::string(c.name) == "f'c failed") {
      EXPECT_EQ(table->getCell(3, 3).text, "Not Found");
      EXPECT_NE(table->getCell(3, 4).text, "Not Found");
    } else {
      const PSdesigner& designer = *bridge.manager().getPSdesigner();
      // The designer keeps pounds and the table prints kips with one decimal, so the value is
      // divided by 1000 and formatted the same way before the texts are compared.
      EXPECT_EQ(table->getCell(3, 2).text, formatReal(designer.getDesignedPjack()[0] / 1000.0, 1));
    }
  }
}

// Checks the design against figures worked out independently of the program, where the golden
// files only hold its output still.
TEST(RGenPrestress, TheDesignSummaryOfTheDesignByHand) {
  // One simply supported span of 100 ft, 6 x 4 ft (A 24 ft2, S 16 ft3), 150 lb/ft3, a straight
  // 270 ksi tendon 0.5 ft below the centroid without friction or anchor set, 30 ksi lost for
  // good, dead load only, LFD: the bottom stress at mid-span reaches 0 when P = M / (S/A + e),
  // M = w L^2 / 8 = 4500 kip-ft, so P-jack = P x 202.5 / 172.5 = 4528 kip; the largest final
  // compression over 0.40 gives f'c 5.58 ksi, the largest initial one over 0.55 f'ci 4.17 ksi.
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    // The document's load factors follow its specification, as after a change in the dialog.
    Specification& specification = *manager.getSpecification();
    // The pending mark is set before the change and cleared only after the load manager and the
    // materials have followed it, so both are updated while the change still counts as pending.
    specification.markChangePending(true);
    specification.applyChange(Specification::kLFD, Specification::kUS);
    LoadManager& loads = *manager.getLoadManager();
    loads.applySpecificationChange();
    manager.getBridgeModel()->recomputeMaterials();
    specification.resetChange();
    // Together with the vehicles switched off below, this leaves the self-weight alone: 24 ft2 x
    // 0.15 kip/ft3 = 3.6 kip/ft, and 3.6 x 100 x 100 / 8 = 4500 kip-ft.
    loads.setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads.getVehicles(vehicles, active);
    for (std::size_t i = 0; i < vehicles.size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
    addCable(manager, "A", 1, 0.0, true);
    BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
    // The cable just added is the last one, so it is fetched by the last index and then changed
    // from the parabola addCable gave it.
    PrestressCable& cable = *input.getPrestressCable(input.getNumPrestressCables() - 1);
    // The paths are edited in a local copy, so they have to be handed back with setCablePaths to
    // take effect.
    std::vector<ParabolicPath> paths = cable.getCablePaths();
    // The section is 4 ft deep with its centroid 2 ft below the top, so 2.5 ft is the eccentricity
    // of 0.5 ft. The same depth at all three points turns the parabola into a straight line.
    paths[0].setYLT(2.5);
    paths[0].setYLP(2.5);
    paths[0].setYRT(2.5);
    cable.setCablePaths(paths);
    // With friction, wobble and anchor set at zero the force is the same along the whole tendon,
    // as the formula assumes. P is then 4500 / (16/24 + 0.5) = 3857 kip.
    cable.setFrictionCoef(0.0);
    cable.setWobble(0.0);
    cable.setAnchorSet(0.0);
    cable.setStressingEnd(PrestressCable::BEGIN);
    cable.setApplyUserLoss(true);
    // 30 ksi in lb/ft2. It is the whole difference between 202.5 and 172.5 ksi, which raises the
    // 3857 kip needed in the end to 4528 kip at the jack.
    cable.setUserLosses(30.0 * 144000.0);
    manager.getAppSettings()->applyDesignDefaults();
  });
  ASSERT_TRUE(bridge.manager().stageReached(AnalysisStage::prestress));
  const auto chapter = bridge.chapter(41);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = designSummary(*chapter);
  ASSERT_NE(table, nullptr);
  ASSERT_GE(table->getRows(), 3);
  // The figures below are compared as kip and ksi, so the unit row is checked before they are
  // read.
  EXPECT_EQ(rowOf(*table, 2), (std::vector<std::string>{"", "kip", "ksi", "ksi"}));
  // std::stod throws on a text such as "Not Found", so a design that fails ends the test here and
  // does not pass as a number.
  const double pjack = std::stod(table->getCell(3, 2).text);
  const double fc = std::stod(table->getCell(3, 3).text);
  const double fci = std::stod(table->getCell(3, 4).text);
  // The bounds are one-sided on purpose: the force may fall short only by 0.5 kip but may exceed
  // the exact one by 10 kip more, so 4527.5 to 4538.5 is accepted.
  EXPECT_GE(pjack, 4528.0 - 0.5);
  EXPECT_LE(pjack, 4528.0 + 10.0 + 0.5);
  // Final stress at the top of mid-span: 3857/24 - 3857 x 0.5/16 + 4500/16 = 321.4 kip/ft2, or
  // 2.23 ksi, and 2.23 / 0.40 = 5.58. Up to 5.84 is accepted.
  EXPECT_GE(fc, 5.58 - 0.01);
  EXPECT_LE(fc, 5.58 + 0.25 + 0.01);
  // The initial stress is largest at the bottom of the ends, where the moment is zero: 4528/24 +
  // 4528 x 0.5/16 = 330.2 kip/ft2, or 2.29 ksi, and 2.29 / 0.55 = 4.17.
  EXPECT_GE(fci, 4.17 - 0.01);
  EXPECT_LE(fci, 4.17 + 0.25 + 0.01);
}

// Writes a response table of its own in place of the bridge-wide secondary effects.
class ResponseProbe : public RGenPrestress {
 public:
  using RGenPrestress::RGenPrestress;
  // Set by the test before generate(); one body row is written per point, in this order.
  std::vector<BridgePoint*> points;
  std::vector<double> mz;
  // The summary calls this builder once with scope 2 even without cables, which makes it a
  // dependable place to write a table through the generator.
  void writeSecondaryEffects(BridgeFrame*, int scope) override {
    if (scope != 2) return;
    // The other five components get one zero per point, so only mz can be shorter than the point
    // list.
    const std::vector<double> zero(points.size(), 0.0);
    writeResponseTable("Probe", points, zero, zero, zero, zero, zero, mz);
  }
};

const ReportTable* probeTable(const ReportChapter& chapter) {
  for (const ReportTable* table : tablesOf(chapter))
    if (report_reading::titleOf(*table) == "Probe") return table;
  return nullptr;
}

// Drives the table writer with no points, with one point in two unit systems, and with too few
// values.
TEST(RGenPrestress, TheResponseTableCarriesTheUserUnits) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  BridgePoint* middle = nullptr;
  // The comparison with 50.0 is exact, so the test needs a result point precisely at mid-span and
  // stops below if there is none.
  for (BridgePoint* point : bridge.manager().getBridgeModel()->getModelInput()->getSpan(0)->getBridgePoints())
    if (point->getDistance() == 50.0) middle = point;
  ASSERT_NE(middle, nullptr);

  ResponseProbe empty(bridge.item(41));
  const auto nothing = empty.generate();
  const ReportTable* headers = probeTable(*nothing);
  ASSERT_NE(headers, nullptr);
  // Without points the two heading rows are still written, names and units.
  EXPECT_EQ(headers->getRows(), 2);
  EXPECT_EQ(rowOf(*headers, 1), (std::vector<std::string>{"Location", "AX", "VY", "VZ", "TX", "MY", "MZ"}));
  EXPECT_EQ(rowOf(*headers, 2)[0], "ft");

  // 750 kip-ft is 750 x 1.3558179483 = 1016.86 kN-m.
  const struct {
    int units;
    const char* mz;
    const char* length;
  } cases[] = {{1, "750.0", "ft"}, {0, "1016.86", "m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mz);
    // The units configuration and the user's unit system are set together so that they agree. Both
    // stay changed after the loop, which is why they are set back to 1 below.
    bridge.manager().setUnitsCfg(UnitsCfg(c.units));
    bridge.manager().setUserUnitSystem(c.units);
    ResponseProbe probe(bridge.item(41));
    probe.points = {middle};
    // The table is fed internal units, so 750 kip-ft goes in as 750000 lb-ft.
    probe.mz = {750.0 * 1000.0};
    const auto chapter = probe.generate();
    const ReportTable* table = probeTable(*chapter);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getRows(), 3);
    EXPECT_EQ(rowOf(*table, 2)[0], c.length);
    EXPECT_EQ(table->getCell(3, 7).text, c.mz);
    EXPECT_EQ(table->getCell(3, 1).text, middle->getDescription(true, false, false, 0));
  }
  // A component list shorter than the points leaves the missing cells marked.
  bridge.manager().setUnitsCfg(UnitsCfg(1));
  bridge.manager().setUserUnitSystem(1);
  ResponseProbe shortList(bridge.item(41));
  // Two points but one moment: row 3 has its value, and row 4, the second point, finds none in
  // column 7.
  shortList.points = {middle, middle};
  shortList.mz = {1000.0};
  const auto chapter = shortList.generate();
  const ReportTable* table = probeTable(*chapter);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getCell(4, 7).text, "---");
}

// Follows the static lookups in the order the report uses them: frames, the cables of a frame,
// their loss objects, then spans and points.
TEST(RGenPrestress, LookupsFromTheModelToTheLossObjects) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged, twoFrames);
  const std::vector<BridgeFrame*> frames = RGenPrestress::getPrestressedFrames();
  ASSERT_EQ(frames.size(), 2u);
  // Null asks for the first cable; passing the previous one gives the next, and null comes back
  // after the last.
  PrestressCable* a = RGenPrestress::getNextCable(frames[0], nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getName(), "A");
  EXPECT_EQ(RGenPrestress::getNextCable(frames[0], a), nullptr);
  PrestressCable* b = RGenPrestress::getNextCable(frames[1], nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(RGenPrestress::getNextCable(frames[1], b)->getName(), "C");
  // A cable of another frame has no next one here.
  EXPECT_EQ(RGenPrestress::getNextCable(frames[1], a), nullptr);
  // The loss object is asked for its own cable, which shows that the lookup found the right one
  // and not merely some object.
  EXPECT_EQ(RGenPrestress::findTendonLoss(a)->getCable(), a);
  EXPECT_EQ(RGenPrestress::findFrameLoss(frames[1])->getBridgeFrame(), frames[1]);

  const BridgeModel& model = *bridge.manager().getBridgeModel();
  Span* span1 = model.getModelInput()->getSpan(0);
  Span* span2 = model.getModelInput()->getSpan(1);
  // Frame 1 ends in span 2 (at the hinge): the end span is found; frame 2 starts there.
  EXPECT_TRUE(RGenPrestress::isSpanInFrame(*frames[0], span1, model));
  EXPECT_TRUE(RGenPrestress::isSpanInFrame(*frames[0], span2, model));
  EXPECT_FALSE(RGenPrestress::isSpanInFrame(*frames[1], span1, model));
  EXPECT_TRUE(RGenPrestress::isSpanInFrame(*frames[1], span2, model));
  // A frame ending in span 1 does not reach the span after it.
  BridgeFrame first;
  // The frame runs from 0 to the full length of span 1, so it touches the start of span 2 without
  // reaching into it.
  first.setExtent(span1, 0.0, '0', span1, span1->getLength(), '0');
  EXPECT_TRUE(RGenPrestress::isSpanInFrame(first, span1, model));
  EXPECT_FALSE(RGenPrestress::isSpanInFrame(first, span2, model));

  // The list starts with a point in it on purpose: cable B has none in span 1, and the check below
  // shows that the call empties the list and does not leave old entries.
  std::vector<BridgePoint*> points{span1->getBridgePoints().front()};
  EXPECT_FALSE(RGenPrestress::getCablePointsInSpan(*span1, *b, points));
  EXPECT_TRUE(points.empty());
  ASSERT_TRUE(RGenPrestress::getCablePointsInSpan(*span2, *b, points));
  // B starts 30 ft into span 2, so earlier points of the span must have been left out.
  for (const BridgePoint* point : points) EXPECT_GE(point->getDistance(), 30.0);
}

}  // namespace rgen_prestress_test

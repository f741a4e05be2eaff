// The prestress cables: the path rules of the editor on page records (default paths, frames, the
// profile carried over a new span range, every check), and the dialog with its embedded sheet,
// whose changes reach the model only as one batch of undoable commands.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AlignmentFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgColumnsInBent.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeFrame.h"
#include "model/PrestressCable.h"
#include "model/SpanHinge.h"
#include "sections/PrestressMaterial.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace prestress_cable_test {

using namespace dialogs_test;
using Editor = PrestressCableEditor;
using Path = ParabolicPath;

// The cast is unchecked, so it holds only for a dialog opened under
// DlgPrestressCable::kTemplateId, as in the scripts below.
DlgPrestressCable& cableDialog(Dialog& dialog) {
  return static_cast<DlgPrestressCable&>(dialog);
}

// Goes through the shared converter, so an expected text takes the same units and rounding as the
// editor's messages. It follows whatever units are set at the moment of the call.
std::string feet(double value) {
  return unitConverter.formatValue(value, unit_key::kMajorLength);
}

// A working path whose every value tells where it came from.
Editor::WorkingPath marked(Span* span, int type, const std::string& tag, int slope) {
  Editor::WorkingPath path;
  path.span = span;
  path.spanType = type;
  path.knownSlope = slope;
  path.xltText = "xlt " + tag;
  path.xrtText = "xrt " + tag;
  // These three numbers are the same for every path and differ from one another. Only the texts
  // and the slope say which old path a value came from.
  path.llt = 11;
  path.llp = 44;
  path.lrt = 22;
  path.yltText = "left " + tag;
  path.ylpText = "low " + tag;
  path.yrtText = "right " + tag;
  return path;
}

// What pages holding a valid cable answer.
Editor::ReadBack validPages(double pjack = 100.0, bool design = false) {
  Editor::ReadBack read;
  read.pjack.value = pjack;
  read.designForPjack.value = design;
  // The design flag sits in two places of the record, and so does the allowable tension below.
  // Both copies get the same value here, as from pages that agree with each other.
  read.cable.designForPjack = design;
  read.allowTension.value = 1.0;
  read.frame.allowTension = 1.0;
  return read;
}

class PrestressCableTest : public AlignmentTest {
 protected:
  // The units are set before a test body formats or reads a length, because the expected messages
  // spell out feet and the typed values carry units such as "30 in".
  void SetUp() override {
    AlignmentTest::SetUp();
    useUnits(false);
  }
  // Spans of these lengths in feet, chained in order and named A, B, C, ...
  std::vector<Span*> addSpansInFeet(const std::vector<double>& lengths) {
    BridgeConnectivity& links = *model().getConnectivity();
    std::vector<Span*> made;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      Span* span = bridge_test::addSpan(model(), std::string(1, static_cast<char>('A' + i)), lengths[i]);
      // The first span goes after whatever span the model already ends with, each later one after
      // the span made just before it, so the returned order is the order along the bridge.
      links.connectSpan(span, made.empty() ? links.getLastSpan() : made.back(), nullptr);
      made.push_back(span);
    }
    return made;
  }
  // Puts hinges at the given distances from the start of the span. Hinges are numbered from 1,
  // hence the i + 1, and their count is stored separately. The hinges cut the bridge into frames:
  // one hinge in the chain makes two frames.
  void hinges(Span* span, const std::vector<double>& at) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      SpanHinge hinge;
      hinge.setDistanceInSpan(at[i]);
      span->setHinge(static_cast<int>(i) + 1, hinge);
    }
    span->setNumHinges(static_cast<int>(at.size()));
  }
  PrestressMaterial* addStrand() {
    auto strand = std::make_unique<PrestressMaterial>();
    strand->setName("Strand");
    // The raw pointer is taken before the move, since the model owns the material afterwards.
    // Later addCable calls give this strand to their cables.
    strand_ = strand.get();
    input().insertMaterial(std::move(strand), -1);
    return strand_;
  }
  // A cable through the spans, its first path from xlt and its last to xrt.
  PrestressCable* addCable(const std::string& name, const std::vector<Span*>& spans, double xlt = 0.0,
                           double xrt = 0.0, bool design = false) {
    auto cable = std::make_unique<PrestressCable>();
    cable->setName(name);
    cable->setPjack(500.0);
    cable->setDesignForPjack(design);
    cable->setMaterial(strand_);
    std::vector<Path> paths;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      Path path;
      path.setSpan(spans[i]);
      const bool first = i == 0, last = i + 1 == spans.size();
      // The place in the run decides both codes. One span gives SINGLE with NYN, two give BEGIN
      // with NNY and END with YYN, and each span between the first and the last is MIDDLE with
      // YYY.
      path.setSpanType(first && last ? Path::SINGLE : first ? Path::BEGIN : last ? Path::END : Path::MIDDLE);
      path.setKnownSlope(first && last ? Path::NYN : first ? Path::NNY : last ? Path::YYN : Path::YYY);
      // Only the outer ends of the cable have a distance: xlt from the start of the first span,
      // xrt back from the end of the last. With xlt 70 and xrt 0 on two 100 ft spans the cable
      // runs from 70 ft in the first to the end of the second.
      if (first) path.setXLT(xlt);
      if (last) path.setXRT(xrt);
      paths.push_back(path);
    }
    cable->setCablePaths(paths);
    // Taken before the move, which leaves the unique_ptr empty. The model owns the cable from then
    // on.
    PrestressCable* made = cable.get();
    input().insertPrestressCable(std::move(cable), -1);
    return made;
  }
  std::vector<std::string> cableNames() {
    std::vector<std::string> names;
    for (int i = 0; i < input().getNumPrestressCables(); ++i)
      names.push_back(input().getPrestressCable(i)->getName());
    return names;
  }
  // Runs the cable dialog modally on the cable at index current and returns DoModal's result. The
  // script has to close the dialog itself, with OK or Cancel, or DoModal does not come back.
  int run(std::function<void(Dialog&)> script, int current = 0) {
    // Registered before DoModal, because that call blocks and the script is what works the dialog
    // meanwhile.
    scriptModal(DlgPrestressCable::kTemplateId, std::move(script));
    DlgPrestressCable dialog(model(), sink);
    dialog.setCurrentCable(current);
    return dialog.DoModal();
  }
  // A path the editor collects on its own: one 100 ft span, nothing else in the bridge's way.
  std::string collectOne(Editor& editor, const Editor::WorkingPath& path) {
    // Replaces the whole path list, so one editor can serve many cases in turn. The answer is the
    // message of the failing check, empty when the path passes; the collected path itself is
    // dropped.
    editor.working.paths = {path};
    Path collected;
    return editor.collectPath(0, collected);
  }

  // Not owned, and null until addStrand is called. A test that skips addStrand therefore makes
  // cables without a material.
  PrestressMaterial* strand_ = nullptr;
};

// --- the rules, on page records ----------------------------------------------------------------

TEST_F(PrestressCableTest, DefaultPathsFollowWhereTheFrameBeginsAndEnds) {
  // A: hinges at 20 and 70, B at 60 and D at 80: the first two frames lie inside A, the fourth
  // starts past the middle of B and ends before the middle of D, the last is D's end alone.
  const std::vector<Span*> s = addSpansInFeet({100, 100, 100, 100});
  hinges(s[0], {20, 70});
  hinges(s[1], {60});
  hinges(s[3], {80});
  Editor editor(model(), sink);
  // Four hinges cut the chain into five frames: A 0 to 20, A 20 to 70, A 70 to B 60, B 60 to D 80,
  // and D 80 to its end.
  ASSERT_EQ(editor.frameCount(), 5);
  // The right distance is measured back from the end of the last span: frame index 1 ends at 70 ft
  // of A, so xrt is 100 - 70 = 30. Within a single span the slope code depends on the stretch: 0
  // to 20 gives YNN, 20 to 70 across the middle NYN, and 80 to 100 NNY.
  const struct {
    int frame;
    std::vector<int> slopes;
    std::vector<int> types;
    std::string xlt, xrt;
  } cases[] = {
      {1, {Path::NYN}, {Path::SINGLE}, feet(20), feet(30)},
      {0, {Path::YNN}, {Path::SINGLE}, feet(0), feet(80)},
      {2, {Path::NNY, Path::YYN}, {Path::BEGIN, Path::END}, feet(70), feet(40)},
      {4, {Path::NNY}, {Path::SINGLE}, feet(80), feet(0)},
      {3, {Path::NNY, Path::YYY, Path::YYN}, {Path::BEGIN, Path::MIDDLE, Path::END}, feet(60), feet(20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::vector<Path> paths = editor.makeDefaultPaths(c.frame);
    std::vector<int> slopes, types;
    for (const Path& path : paths) {
      slopes.push_back(path.getKnownSlope());
      types.push_back(path.getSpanType());
    }
    EXPECT_EQ(slopes, c.slopes);
    EXPECT_EQ(types, c.types);
    // Compared as formatted text, so a rounding difference in the last digits of a double does not
    // count.
    EXPECT_EQ(feet(paths.front().getXLT()), c.xlt);
    EXPECT_EQ(feet(paths.back().getXRT()), c.xrt);
  }
  // The text numbers frames from 1 while the index counts from 0. An end is named after its span,
  // with Hinge where a hinge cuts it and Start or End at the ends of the bridge.
  EXPECT_EQ(editor.frames()[3].text, "Frame 4:  B Hinge  to  D Hinge");
  EXPECT_EQ(editor.frames()[4].text, "Frame 5:  D Hinge  to  D End");
  EXPECT_EQ(editor.frames()[0].text, "Frame 1:  A Start  to  A Hinge");
}

// The single hinge at 60 ft of A makes frame 0 from 0 to 60 ft of A, and frame 1 from there to the
// end of C.
TEST_F(PrestressCableTest, FindFrameAnswersAnExactMatchAtOnceAndElseTheLastThatFits) {
  const std::vector<Span*> s = addSpansInFeet({100, 100, 100});
  hinges(s[0], {60});
  Editor editor(model(), sink);
  ASSERT_EQ(editor.frameCount(), 2);
  // In each row a is the distance from the start of the first span and b the distance back from
  // the end of the last. The first row ends at 100 - 40 = 60 ft, right on the hinge, and still
  // counts as inside. Starting at 50 ft, before the hinge, a run through C still gets frame 1, but
  // not as an exact match.
  const struct {
    const char* what;
    std::vector<Span*> spans;
    double a, b;
    int frame;
    bool exact;
  } cases[] = {
      {"inside the first frame", {s[0]}, 0, 40, 0, true},
      {"from the hinge on", {s[0], s[1], s[2]}, 60, 0, 1, true},
      {"starting before the hinge", {s[0], s[1], s[2]}, 50, 0, 1, false},
      {"a middle span", {s[1]}, 0, 0, 1, true},
      {"a run past the frame's end", {s[2], s[1]}, 0, 0, 1, false},
      {"a next span that differs", {s[1], s[0]}, 0, 0, -1, false},
      {"no span", {}, 0, 0, -1, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails the check below.
    bool exact = !c.exact;
    EXPECT_EQ(editor.findFrame(c.spans, c.a, c.b, &exact), c.frame) << c.what;
    EXPECT_EQ(exact, c.exact) << c.what;
  }
}

// Four spans without hinges, hence one frame, and an editor whose working paths are set by hand.
// The tests change the span range with rebuildPaths and read from the tags which old path each new
// value came from.
class RebuildTest : public PrestressCableTest {
 protected:
  void SetUp() override {
    PrestressCableTest::SetUp();
    s = addSpansInFeet({100, 100, 100, 100});
    editor = std::make_unique<Editor>(model(), sink);
    editor->working.frame = 0;
  }
  // The old paths on spans first..last, tagged by their span's name.
  void oldPaths(int first, int last) {
    // Replaces what an earlier call or rebuild left, so a test can start again from the same old
    // paths inside a loop.
    editor->working.paths.clear();
    for (int i = first; i <= last; ++i) {
      const int type = first == last ? Path::SINGLE
                       : i == first  ? Path::BEGIN
                       : i == last   ? Path::END
                                     : Path::MIDDLE;
      // The span index goes in as the slope code. It serves as a tag here: a slope of 1 after a
      // rebuild means the code came from the old path on B.
      editor->working.paths.push_back(marked(s[static_cast<std::size_t>(i)], type, s[i]->getName(), i));
    }
  }
  // Takes a pointer to member, so one helper reads any of the text fields, one entry per path in
  // span order.
  std::vector<std::string> column(std::string Editor::WorkingPath::*text) {
    std::vector<std::string> texts;
    for (const Editor::WorkingPath& path : editor->working.paths) texts.push_back(path.*text);
    return texts;
  }
  std::vector<int> slopes() {
    std::vector<int> codes;
    for (const Editor::WorkingPath& path : editor->working.paths) codes.push_back(path.knownSlope);
    return codes;
  }

  std::vector<Span*> s;
  std::unique_ptr<Editor> editor;
  // The text a newly made path shows for its low point: the height of a default path, written in
  // the minor length unit.
  static std::string lowDefault() {
    return unitConverter.formatValue(Path().getYLP(), unit_key::kMinorLength);
  }
};

// The old paths lie on A and B, and the new range is A to C. A keeps its path, C takes over the
// path of B with its end distance, and B becomes a middle path with default values.
TEST_F(RebuildTest, ExtendingAtTheEndMovesTheEndProfileToTheAddedSpan) {
  oldPaths(0, 1);
  ASSERT_TRUE(editor->rebuildPaths(-1, 0, 2));
  EXPECT_EQ(slopes(), (std::vector<int>{0, Path::YYY, 1}));
  EXPECT_EQ(column(&Editor::WorkingPath::xltText)[0], "xlt A");
  EXPECT_EQ(column(&Editor::WorkingPath::xrtText)[2], "xrt B");
  // Neighbours share the height where they meet. The new middle path on B starts at A's old right
  // height and ends at B's old left height, where the path moved to C begins.
  EXPECT_EQ(column(&Editor::WorkingPath::yltText), (std::vector<std::string>{"left A", "right A", "left B"}));
  EXPECT_EQ(column(&Editor::WorkingPath::yrtText),
            (std::vector<std::string>{"right A", "left B", "right B"}));
  EXPECT_EQ(column(&Editor::WorkingPath::ylpText),
            (std::vector<std::string>{"low A", lowDefault(), "low B"}));
  EXPECT_EQ(editor->working.paths[1].spanType, Path::MIDDLE);
  // The low point's place is the default too, not the 44 of the tagged paths.
  EXPECT_EQ(editor->working.paths[1].llp, Path().getLLP());
}

// The mirror case: old paths on B and C, new range A to C. A takes over the path of B with its
// start distance, C keeps its own, and B is filled in between the two, from "right B" to "left C".
TEST_F(RebuildTest, ExtendingAtTheStartMovesTheStartProfileToTheAddedSpan) {
  oldPaths(1, 2);
  ASSERT_TRUE(editor->rebuildPaths(-1, 0, 2));
  EXPECT_EQ(slopes(), (std::vector<int>{1, Path::YYY, 2}));
  EXPECT_EQ(editor->working.paths[0].span, s[0]);
  EXPECT_EQ(column(&Editor::WorkingPath::xltText)[0], "xlt B");
  EXPECT_EQ(column(&Editor::WorkingPath::yltText), (std::vector<std::string>{"left B", "right B", "left C"}));
  EXPECT_EQ(column(&Editor::WorkingPath::yrtText),
            (std::vector<std::string>{"right B", "left C", "right C"}));
}

// The old path on B is split over two spans, once A to B and once B to C. Both halves keep its
// slope code, the start distance goes to the first and the end distance to the last, and they join
// at "left B".
TEST_F(RebuildTest, AOneSpanCableExtendedEitherWayMeetsAtItsOldLeftHeight) {
  for (const auto& [first, last] : {std::pair{0, 1}, std::pair{1, 2}}) {
    SCOPED_TRACE(first);
    // Laid anew on each turn, because the rebuild before it has changed the working paths.
    oldPaths(1, 1);
    ASSERT_TRUE(editor->rebuildPaths(-1, first, last));
    EXPECT_EQ(slopes(), (std::vector<int>{1, 1}));
    EXPECT_EQ(column(&Editor::WorkingPath::xltText)[0], "xlt B");
    EXPECT_EQ(column(&Editor::WorkingPath::xrtText)[1], "xrt B");
    EXPECT_EQ(column(&Editor::WorkingPath::yltText), (std::vector<std::string>{"left B", "left B"}));
    EXPECT_EQ(column(&Editor::WorkingPath::yrtText), (std::vector<std::string>{"left B", "right B"}));
    EXPECT_EQ(editor->working.paths[0].spanType, Path::BEGIN);
    EXPECT_EQ(editor->working.paths[1].spanType, Path::END);
  }
}

TEST_F(RebuildTest, AnEndingSpanBeforeTheStartKeepsThePathsAndFailsEveryCollectUntilValid) {
  oldPaths(1, 2);
  // A full copy, so the comparison after the refused rebuild covers every field and not only the
  // tags.
  const std::vector<Editor::WorkingPath> before = editor->working.paths;
  EXPECT_FALSE(editor->rebuildPaths(-1, 2, 0));
  EXPECT_TRUE(editor->outOfOrder);
  EXPECT_EQ(editor->working.paths, before);
  PrestressCable scratch;
  // The name and distances here would pass, so the answer comes from the flag the refused rebuild
  // left. The next rebuild with a valid range clears it.
  EXPECT_EQ(editor->collectCable({"C", "0", "0"}, validPages(), scratch),
            "First and last spans are out of order");
  EXPECT_TRUE(editor->rebuildPaths(-1, 1, 1));
  EXPECT_FALSE(editor->outOfOrder);
  EXPECT_EQ(editor->pathCount(), 1);
  EXPECT_EQ(editor->working.paths[0].spanType, Path::SINGLE);
}

TEST_F(PrestressCableTest, PathChecksTellTheLastFailingOrderCheck) {
  const std::vector<Span*> s = addSpansInFeet({100});
  Editor editor(model(), sink);
  // The defaults put the inflection points in order on the 100 ft span: first at 10, low at 50,
  // last at 100 - 10 = 90. Each case then disturbs as little as it needs.
  const auto path = [&](int type, int slope, const std::string& xlt, const std::string& xrt, double llt = 10,
                        double llp = 50, double lrt = 10) {
    Editor::WorkingPath p;
    p.span = s[0];
    p.spanType = type;
    p.knownSlope = slope;
    p.xltText = xlt;
    p.xrtText = xrt;
    p.llt = llt;
    p.llp = llp;
    p.lrt = lrt;
    p.yltText = p.ylpText = p.yrtText = "0";
    return p;
  };
  // A path can break several rules at once; the text pins which one is told. With xlt 60 and xrt
  // 50 the cable would end at 100 - 50 = 50 ft, before its start, and that is told although 60
  // also lies past the low point at 50. An out-of-bounds message repeats the distance as typed,
  // "120.0 ft" or "-1", while the bounds are formatted. An empty text means the path passes.
  const struct {
    Editor::WorkingPath path;
    std::string message;
  } cases[] = {
      {path(Path::SINGLE, Path::NNY, "60 ft", "50 ft"),
       "Cable starting point (60.00 ft) >= Cable ending point (50.00 ft = 100.00 - 50.00 ft)"},
      {path(Path::BEGIN, Path::YYN, "30 ft", "0", 20, 50),
       "Cable starting point (30.00 ft) >= First inflection poin (20.00 ft)"},
      {path(Path::END, Path::YYN, "0", "120.0 ft"),
       "Distance to end of cable (120.0 ft) is out of the span bounds (0 to 100.00 ft)"},
      {path(Path::BEGIN, Path::YYN, "-1", "0"),
       "Distance to start of cable (-1) is out of the span bounds (0 to 100.00 ft)"},
      {path(Path::MIDDLE, Path::YYY, "0", "0", 60, 50),
       "First inflection point (60.00 ft) >= Low inflection point (50.00 ft)"},
      {path(Path::MIDDLE, Path::YYY, "0", "0", 10, 95, 10),
       "Low inflection point (95.00 ft) >= Last inflection point (90.00 ft = 100.00 - 10.00 ft)"},
      {path(Path::MIDDLE, Path::NYN, "0", "0", 10, 120),
       "Low inflection percentage must be between 0 and 100"},
      {path(Path::MIDDLE, Path::YYY, "0", "0"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(collectOne(editor, c.path), c.message) << c.message;

  // All positions are valid here, so only the height below zero can be the reason for the message.
  Editor::WorkingPath negative = path(Path::MIDDLE, Path::YYY, "0", "0");
  negative.ylpText = "-2";
  EXPECT_EQ(collectOne(editor, negative), "Low point Y offset is negative");
  // A force where a length is expected. The check asks only that some message comes back, not for
  // its wording.
  Editor::WorkingPath unreadable = path(Path::MIDDLE, Path::YYY, "0", "3 kip");
  EXPECT_FALSE(collectOne(editor, unreadable).empty());
}

TEST_F(PrestressCableTest, CollectCableChecksTheFrameBoundaryAndTheJackingForce) {
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  // The hinge at 60 ft puts both cables, which start at 70 ft of A, into the second frame, index
  // 1.
  hinges(s[0], {60});
  addStrand();
  // Cable 1 already has its jacking force designed. Only one cable of a frame may, so the same
  // wish for Cable 2 is refused below.
  addCable("Cable 1", {s[0], s[1]}, 70, 0, true);
  addCable("Cable 2", {s[0], s[1]}, 70, 0, false);
  Editor editor(model(), sink);
  editor.loadCable(1, true, 0);
  ASSERT_EQ(editor.working.frame, 1);
  const Editor::Fields fields{"Cable 2", "70", "0"};
  PrestressCable scratch;
  EXPECT_EQ(editor.collectCable(fields, validPages(100.0, true), scratch),
            "P-jack is already being designed for Cable 1 in this frame");
  EXPECT_EQ(editor.collectCable(fields, validPages(0.0), scratch), "P-jack must be positive");
  // collectCable answers "OK" when the cable passes, unlike collectPath, whose success is an empty
  // text.
  EXPECT_EQ(editor.collectCable(fields, validPages(), scratch), "OK");
  EXPECT_EQ(scratch.getNumCablePaths(), 2);

  // The path's own text is changed while the dialog fields still say 70, which shows that the
  // frame check goes by the working path. 50 ft lies before the hinge at 60.
  editor.working.paths.front().xltText = "50";
  EXPECT_EQ(editor.collectCable(fields, validPages(), scratch),
            "Cable path start (" + feet(50) + ") is outside the frame boundary (A, " + feet(60) + ")");
  // Put back, so the refusals that follow have no other cause than the one they name.
  editor.working.paths.front().xltText = "70";

  // The real cable page's reader refuses a negative jacking force.
  DlsPScable sheet(&input());
  sheet.embed();
  sheet.cablePage.setText(DlpPScableProps::IDC_PJACK, "-1");
  const Editor::ReadBack read = cable_pages::read(sheet);
  EXPECT_EQ(editor.collectCable(fields, read, scratch), "Pjack is negative");
  // A name made of blanks alone counts as empty.
  EXPECT_EQ(editor.collectCable({"  ", "70", "0"}, validPages(), scratch), "Cable name is empty");
  EXPECT_EQ(editor.collectCable({"C", "-3", "0"}, validPages(), scratch), "Start distance is negative");
}

TEST_F(PrestressCableTest, PreviewHas81PointsPerPathAndClosedSpanOutlines) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  const std::vector<Span*> spans(std::begin(bridge.spans), std::end(bridge.spans));
  addCable("Cable 1", spans, 5, 5);
  Editor editor(model(), sink);
  // Loads cable 0 with path 1, the middle span, as the current one; the single-span preview
  // further down shows that path.
  editor.loadCable(0, true, 1);
  const Editor::Fields fields{"Cable 1", "5", "5"};
  const Editor::Preview all = editor.buildPreview(fields, validPages(), true);
  ASSERT_EQ(all.message, "OK");
  EXPECT_EQ(all.caption, "All Spans");
  // Two curves for each of the three spans: the path at the even index, the outline of the span
  // right after it.
  ASSERT_EQ(all.curves.size(), 6u);
  ASSERT_EQ(all.labels.size(), 3u);
  const std::vector<Path> paths = input().getPrestressCable(0)->getCablePaths();
  // The running start of the current span along the bridge. Each span's curves and label are
  // shifted by the lengths of the spans before it.
  double x0 = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const Editor::Curve& curve = all.curves[2 * i];
    ASSERT_EQ(curve.x.size(), 81u);
    // The path is drawn only where the cable runs: 5 ft in from the start of the first span and 5
    // ft short of the end of the last. The middle path covers its whole span.
    const double xs = i == 0 ? 5.0 : 0.0;
    const double xe = spans[i]->getLength() - (i == 2 ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(curve.x.front(), x0 + xs);
    EXPECT_DOUBLE_EQ(curve.x.back(), x0 + xe);
    // 81 points make 80 equal steps, so point 40 is the middle of the path. Depths are measured
    // downwards and the picture's y goes up, hence the minus sign.
    EXPECT_DOUBLE_EQ(curve.y[40], -paths[i].getDepths({xs + (xe - xs) / 2})[0]);
    const Editor::Curve& outline = all.curves[2 * i + 1];
    // The outline ends on its first point, so drawing it as a line closes it.
    EXPECT_EQ(outline.x.front(), outline.x.back());
    EXPECT_EQ(outline.y.front(), outline.y.back());
    EXPECT_LT(*std::min_element(outline.y.begin(), outline.y.end()), 0.0);
    EXPECT_EQ(all.labels[i].text, spans[i]->getName());
    EXPECT_DOUBLE_EQ(all.labels[i].x, x0 + spans[i]->getLength() / 2);
    x0 += spans[i]->getLength();
  }
  const Editor::Preview one = editor.buildPreview(fields, validPages(), false);
  EXPECT_EQ(one.caption, "");
  ASSERT_EQ(one.curves.size(), 2u);
  // A single span is drawn from zero, without the lengths before it, and as the middle path it has
  // no start distance to leave out.
  EXPECT_DOUBLE_EQ(one.curves[0].x.front(), 0.0);
  EXPECT_EQ(one.labels[0].text, spans[1]->getName());
}

// --- the dialog --------------------------------------------------------------------------------

TEST_F(PrestressCableTest, OneFrameMakesCable1WithoutAskingAndOkQueuesItsCreation) {
  // A bridge with one frame leaves nothing to choose, so no script for the frame selection is
  // registered and the button reads "New" without dots.
  addSpansInFeet({100});
  addStrand();
  run([&](Dialog& dialog) {
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kCableListId, 0), "No cables yet");
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kNewId), "New");
    dialog.clickButton(DlgPrestressCable::kNewId);
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kCableListId, 0), "Cable 1");
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
    // The preview follows the pages while the user types.
    DlpPScableProps& page = cableDialog(dialog).sheet().cablePage;
    page.setText(DlpPScableProps::IDC_PJACK, "0");
    // The edit is reported by hand after setText, and the preview then checks the pages again. An
    // empty previewMessage means the cable passes.
    cableDialog(dialog).onPageEdited();
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "P-jack must be positive");
    page.setText(DlpPScableProps::IDC_PJACK, "250");
    cableDialog(dialog).onPageEdited();
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
    dialog.clickButton(IDOK);
  });
  // The text after << is evaluated only when the check fails, which is just when texts has a front
  // element.
  EXPECT_TRUE(box.texts.empty()) << box.texts.front();
  EXPECT_EQ(cableNames(), std::vector<std::string>{"Cable 1"});
  EXPECT_EQ(input().getPrestressCable(0)->getCablePaths().front().getKnownSlope(), Path::NYN);
}

TEST_F(PrestressCableTest, TwoFramesAskForTheFrameAndCancelMakesNothing) {
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  hinges(s[0], {60});
  addStrand();
  // The New click opens the frame selection as a second modal dialog inside the first, so its
  // script has to be registered before the outer dialog runs.
  scriptModal(DlgSelection::kTemplateId, [](Dialog& selection) {
    EXPECT_EQ(selection.windowTitle().toStdString(), "Select a Frame for the New Cable...");
    EXPECT_EQ(listLine(selection, DlgSelection::kListId, 1), "Frame 2:  A Hinge  to  B End");
    selection.clickButton(IDCANCEL);
  });
  run([&](Dialog& dialog) {
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kNewId), "New...");
    dialog.clickButton(DlgPrestressCable::kNewId);
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kCableListId, 0), "No cables yet");
    dialog.clickButton(IDCANCEL);
  });
  // Nothing was made when the selection was cancelled, so closing the outer dialog hands no
  // command to the sink either.
  EXPECT_TRUE(sink.commands.empty());
}

// With only "Cable 3" in the model the copy is named "Cable 1": the lowest free number, not the
// next after the highest.
TEST_F(PrestressCableTest, ACopyTakesTheFirstFreeNumberAndCreateThenDeleteCancelOut) {
  const std::vector<Span*> s = addSpansInFeet({100});
  addStrand();
  addCable("Cable 3", {s[0]}, 10, 10);
  const std::string before = savedBytes();
  run([&](Dialog& dialog) {
    dialog.clickButton(DlgPrestressCable::kCopyId);
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kCableListId, 1), "Cable 1");
    // The copy is the current cable right after it is made, so this deletes the copy and leaves
    // Cable 3 alone.
    dialog.clickButton(DlgPrestressCable::kDeleteId);
    dialog.clickButton(DlgPrestressCable::kApplyId);
    dialog.clickButton(IDCANCEL);
  });
  // One step of both.
  EXPECT_EQ(sink.handed, std::vector<std::string>{"New Cable 1 + Delete Cable 1"});
  EXPECT_EQ(cableNames(), std::vector<std::string>{"Cable 3"});
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(PrestressCableTest, ANewAllowableTensionReachesEveryCableOfTheFrameAfterOk) {
  // No hinges, so both cables belong to the same frame although they cover different spans.
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  addStrand();
  addCable("Cable 1", {s[0]}, 10, 0);
  addCable("Cable 2", {s[0], s[1]}, 10, 10);
  run([&](Dialog& dialog) {
    DlsPScable& sheet = cableDialog(dialog).sheet();
    // An ASSERT leaves only the script's lambda, which must return void for it to compile. The
    // test body itself goes on.
    ASSERT_TRUE(sheet.setActivePage(2));
    sheet.framePage.setText(DlpPSframeProps::IDC_ALLOW_TENSION, "0.5");
    dialog.clickButton(IDOK);
  });
  // Both cables change through a single command, although the dialog was opened on the first one
  // only.
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(input().getPrestressCable(0)->getAllowTension(), 0.5);
  EXPECT_EQ(input().getPrestressCable(1)->getAllowTension(), 0.5);
}

TEST_F(PrestressCableTest, OkWithoutSpansDoesNothingAndAnEditUndoesToTheSavedBytes) {
  run([&](Dialog& dialog) {
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kFrameId), "None Defined");
    dialog.clickButton(DlgPrestressCable::kNewId);
    EXPECT_EQ(box.texts.back(), "At least one span must exist before\r\nprestress cables can be defined.");
    dialog.clickButton(IDOK);
  });
  EXPECT_TRUE(sink.commands.empty());

  // The same model goes on with spans, a strand and a cable, so the earlier run without spans must
  // not have left anything behind in the sink.
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  addStrand();
  addCable("Cable 1", {s[0], s[1]}, 5, 10);
  const std::string before = savedBytes();
  run([&](Dialog& dialog) {
    dialog.typeText(DlgPrestressCable::kNameId, "Renamed");
    // The typed name lives only in the dialog's working data. Cancel drops it, which the
    // comparison of the saved bytes confirms.
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(savedBytes(), before);
  run([&](Dialog& dialog) {
    dialog.typeText(DlgPrestressCable::kNameId, "Renamed");
    // Entry 0 is span A, so the cable shrinks from two paths to one. The rename and the new range
    // still arrive as one command, and one undo takes both back.
    dialog.chooseEntry(DlgPrestressCable::kEndSpanId, 0);
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kPathListId, 0), "A");
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(cableNames(), std::vector<std::string>{"Renamed"});
  EXPECT_EQ(input().getPrestressCable(0)->getNumCablePaths(), 1);
  document->OnEditUndo();
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(PrestressCableTest, OutOfOrderSpansBlockTheCommitUntilTheRangeIsValid) {
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  addStrand();
  addCable("Cable 1", {s[1]}, 10, 10);
  run([&](Dialog& dialog) {
    // The entries count spans from 0, so the range now starts at B and ends at A. The path list
    // keeps showing the old path on B meanwhile.
    dialog.chooseEntry(DlgPrestressCable::kStartSpanId, 1);
    dialog.chooseEntry(DlgPrestressCable::kEndSpanId, 0);
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "First and last spans are out of order");
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kPathListId, 0), "B");
    // OK is refused with one box and the dialog stays open, which is why the script can go on
    // correcting the range.
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts, std::vector<std::string>{"First and last spans are out of order"});
    dialog.chooseEntry(DlgPrestressCable::kEndSpanId, 1);
    dialog.clickButton(IDOK);
  });
  // The corrected range is the one the model already holds, so the final OK has no change to
  // queue.
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(PrestressCableTest, MenuCommandMakesTheMaterialsAndScreenshotOfAThreeSpanCable) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  addStrand();
  addCable("Cable 1", {bridge.spans[0], bridge.spans[1], bridge.spans[2]}, 5, 5);
  // getCablePaths gives a list to edit, which the lambda hands back whole. Heights of 1 at both
  // ends and 5 at the low point give each span a curve that hangs down in its middle.
  input().getPrestressCable(0)->setCablePaths([&] {
    std::vector<Path> paths = input().getPrestressCable(0)->getCablePaths();
    for (Path& path : paths) {
      path.setYLT(1.0);
      path.setYLP(5.0);
      path.setYRT(1.0);
    }
    return paths;
  }());
  scriptModal(DlgPrestressCable::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kPreviewId), "All Spans");
    saveScreenshot(dialog, "prestress-cables");
    // The dialog opens with all spans shown. The click turns that off, and the caption goes empty
    // as it does for the editor's single-span preview.
    dialog.clickButton(DlgPrestressCable::kAllSpansId);
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kPreviewId), "");
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(registry.open(DlgPrestressCable::kCommandId), DialogRegistry::kCancel);
  bool prestress = false;
  for (int i = 0; i < input().getNumMaterials(); ++i)
    prestress = prestress || input().getMaterial(i)->getClassName() == "Prestress";
  EXPECT_TRUE(prestress);
}

// The bundled example's cables are cables this dialog makes: each shows its paths, and OK takes
// them as they are.
TEST_F(PrestressCableTest, TheExamplesCablesShowTheirPathsAndOkTakesThem) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  for (int cable : {0, 1}) {
    SCOPED_TRACE(cable);
    scriptModal(DlgPrestressCable::kTemplateId, [cable](Dialog& dialog) {
      EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
      if (cable == 0) saveScreenshot(dialog, "prestress-cables-example");
      // Checks the cable under both kinds of preview, since the first message came from the one
      // showing all spans.
      dialog.clickButton(DlgPrestressCable::kAllSpansId);
      EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
      dialog.clickButton(IDOK);
    });
    EXPECT_EQ(registry.open(DlgPrestressCable::kCommandId, cable, 0), DialogRegistry::kOk);
  }
  // OK closing the dialog is not enough: no message box may have come up on the way for either
  // cable.
  EXPECT_EQ(box.texts, std::vector<std::string>{});
}

TEST_F(PrestressCableTest, PropertiesOpenOnTheCableWithoutMakingMaterials) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  const std::vector<Span*> s = addSpansInFeet({100});
  // addStrand is not called, so the cables have no material and the model's material list starts
  // out empty.
  addCable("Cable 1", {s[0]}, 5, 10);
  addCable("Cable 2", {s[0]}, 5, 10);
  scriptModal(DlgPrestressCable::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.getCurSel(DlgPrestressCable::kCableListId), 1);
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kNameId), "Cable 2");
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(registry.open(DlgPrestressCable::kCommandId, 1, 0), DialogRegistry::kCancel);
  // Opening the dialog on a given cable leaves the list empty, unlike the menu command, after
  // which the model has a prestress material.
  EXPECT_EQ(input().getNumMaterials(), 0);

  // The document's Properties on a cable (a right click in the model view) opens on that cable.
  ScopedDialogRegistry installed(registry);
  // The expectations in the script count only if the dialog opens at all. Without this flag a call
  // that opened nothing would pass unnoticed.
  bool opened = false;
  scriptModal(DlgPrestressCable::kTemplateId, [&opened](Dialog& dialog) {
    opened = true;
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kNameId), "Cable 2");
    dialog.clickButton(IDCANCEL);
  });
  document->editObjectProperties(*input().getPrestressCable(1));
  EXPECT_TRUE(opened);
}

TEST_F(PrestressCableTest, AnUnchangedOkQueuesNothingAndApplyThenOkQueuesOnce) {
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  addStrand();
  addCable("Cable 1", {s[0], s[1]}, 5, 10);
  run([](Dialog& dialog) { dialog.clickButton(IDOK); });
  EXPECT_TRUE(sink.commands.empty());
  // The document is also still unmodified, so an OK without changes does not ask for a save.
  EXPECT_FALSE(document->IsModified());

  run([&](Dialog& dialog) {
    dialog.typeText(DlgPrestressCable::kNameId, "Applied");
    // The list follows the typed name at once, before anything is committed.
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kCableListId, 0), "Applied");
    dialog.clickButton(DlgPrestressCable::kApplyId);
    EXPECT_EQ(sink.commands.size(), 1u);
    // Apply has already queued the rename, so OK finds no further change and the count stays at
    // one.
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(cableNames(), std::vector<std::string>{"Applied"});
}

TEST_F(PrestressCableTest, FieldProblemsShowOneBoxAndKeepTheCable) {
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  addStrand();
  addCable("Cable 1", {s[0]}, 5, 10);
  addCable("Cable 2", {s[1]}, 5, 10);
  // In the last row the start at 60 ft lies past the low point, which the default path has at 50
  // ft of the 100 ft span. The message ends with the span's name, "A".
  const struct {
    int id;
    std::string text;
    std::string message;
  } cases[] = {
      {DlgPrestressCable::kNameId, "  ", "Please enter a name"},
      {DlgPrestressCable::kStartDistanceId, "-5", "Start distance is negative"},
      {DlgPrestressCable::kEndDistanceId, "-1 ft", "End distance is negative"},
      {DlgPrestressCable::kStartDistanceId, "60",
       "Cable starting point (60.00 ft) >= Low inflection point (50.00 ft) - A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The recorded texts are shared by all the cases and have to start empty, or the exact
    // comparison below would see the boxes of the case before.
    box.texts.clear();
    run([&](Dialog& dialog) {
      dialog.typeText(c.id, c.text);
      // Choosing the other cable makes the dialog check the current one first. The check fails,
      // one box comes up, and the selection returns to cable 0.
      dialog.chooseEntry(DlgPrestressCable::kCableListId, 1);
      EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
      EXPECT_EQ(dialog.getCurSel(DlgPrestressCable::kCableListId), 0);
      dialog.clickButton(IDCANCEL);
    });
  }
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(PrestressCableTest, AnEditedRightHeightBecomesTheNextPathsLeftHeight) {
  const std::vector<Span*> s = addSpansInFeet({100, 100});
  addStrand();
  addCable("Cable 1", {s[0], s[1]}, 5, 10);
  run([&](Dialog& dialog) {
    // The same page shows whichever path is chosen, so choosing another must store the edits of
    // the path being left before the page is filled again.
    DlpPSparabolic& page = cableDialog(dialog).sheet().pathPage;
    dialog.chooseEntry(DlgPrestressCable::kPathListId, 1);
    page.typeText(DlpPSparabolic::IDC_LLP, "40");
    // This is the left height of the path on B. It meets the path on A there, so the same text
    // must appear as A's right height once that path is chosen.
    page.setText(DlpPSparabolic::IDC_YLT, "30 in");
    dialog.chooseEntry(DlgPrestressCable::kPathListId, 0);
    EXPECT_EQ(page.getText(DlpPSparabolic::IDC_YRT), "30 in");
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(sink.commands.size(), 1u);
  const std::vector<Path> paths = input().getPrestressCable(0)->getCablePaths();
  EXPECT_DOUBLE_EQ(paths[1].getLLP(), 40.0);
  // The model holds feet: 30 in / 12 = 2.5, the same on both sides of the joint.
  EXPECT_DOUBLE_EQ(paths[1].getYLT(), 2.5);
  EXPECT_DOUBLE_EQ(paths[0].getYRT(), 2.5);
}

TEST_F(PrestressCableTest, AnotherFrameStartsAtItsFirstSpanKeepingTheSpanCount) {
  const std::vector<Span*> s = addSpansInFeet({100, 100, 100, 100});
  hinges(s[1], {70});
  addStrand();
  // The cable ends at 100 - 40 = 60 ft of B, before the hinge at 70, so it belongs to the first
  // frame.
  addCable("Cable 1", {s[0], s[1]}, 5, 40);
  run([&](Dialog& dialog) {
    // The second frame begins in B at the hinge. The cable keeps its count of two spans and now
    // covers B and C.
    dialog.chooseEntry(DlgPrestressCable::kFrameId, 1);
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kStartSpanId), "B");
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kPathListId, 0), "B");
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kPathListId, 1), "C");
    // The profile's ends came along; the frame begins at the hinge, past the old start.
    EXPECT_EQ(cableDialog(dialog).previewMessage(),
              "Cable path start (" + feet(5) + ") is outside the frame boundary (B, " + feet(70) + ")");
    // 75 ft lies past the hinge at 70, so the carried-over start no longer stands in the way of
    // the OK.
    dialog.typeText(DlgPrestressCable::kStartDistanceId, "75");
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(sink.commands.size(), 1u);
  const std::vector<Path> paths = input().getPrestressCable(0)->getCablePaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].getSpan(), s[1]);
  EXPECT_EQ(paths[1].getSpan(), s[2]);
  EXPECT_DOUBLE_EQ(paths[0].getXLT(), 75.0);
}

}  // namespace prestress_cable_test

namespace prestress_cable_test {

// The coloured pixels of the dialog's picture within the preview's box: the paths and the span
// outlines it draws (the box and its caption are grey and black).
int drawnPixels(Dialog& dialog) {
  const QWidget* box = dialog.GetDlgItem(DlgPrestressCable::kPreviewId);
  // A missing preview answers -1, which fails both the check for more than zero pixels and the
  // check for exactly zero.
  if (box == nullptr) return -1;
  const QImage image = dialog.grab().toImage();
  // geometry() is relative to the box's parent, so it fits the grabbed picture when the box is a
  // direct child of the dialog. The intersection keeps pixelColor within the image.
  const QRect area = box->geometry().intersected(image.rect());
  int drawn = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      // Grey has equal channels and sums to 0, while pure red gives 255 + 0 = 255. The limit of 60
      // leaves faint tints uncounted. The comparison yields 0 or 1, which is added to the count.
      drawn += std::abs(colour.red() - colour.green()) + std::abs(colour.green() - colour.blue()) > 60;
    }
  return drawn;
}

// Every cable of the example deleted with the mouse: the list says so, and the "All Spans" preview
// draws no path any more (nor the stand-in the disabled fields show).
TEST_F(PrestressCableTest, WithEveryCableDeletedThePreviewDrawsNoPath) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  ASSERT_EQ(input().getNumPrestressCables(), 2);
  scriptModal(DlgPrestressCable::kTemplateId, [](Dialog& dialog) {
    dialog.show();
    ASSERT_EQ(dialog.controlText(DlgPrestressCable::kPreviewId), "All Spans");
    // Shows that the count sees the drawn paths at all; without it the zero after the deletions
    // would prove nothing.
    EXPECT_GT(drawnPixels(dialog), 0);
    for (int i = 0; i < 2; ++i) {
      input_events::clickOn(*dialog.GetDlgItem(DlgPrestressCable::kDeleteId));
      // Lets pending events run before the next click, which needs the remaining cable to have
      // become the current one.
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(listLine(dialog, DlgPrestressCable::kCableListId, 0), "No cables yet");
    EXPECT_EQ(dialog.controlText(DlgPrestressCable::kPreviewId), "All Spans");
    EXPECT_EQ(cableDialog(dialog).previewMessage(), "");
    EXPECT_EQ(drawnPixels(dialog), 0);
    saveScreenshot(dialog, "prestress-cables-none-left");
    input_events::clickOn(*dialog.GetDlgItem(IDCANCEL));
  });
  EXPECT_EQ(registry.open(DlgPrestressCable::kCommandId, 0, 0), DialogRegistry::kCancel);
  // The deletions were only in the dialog's working data, so after Cancel the model still has both
  // cables.
  EXPECT_EQ(input().getNumPrestressCables(), 2);

  // The editor alone: no cable, no curves, whichever preview is asked for.
  Editor editor(model(), sink);
  while (editor.count() > 0) {
    // Set on every turn, so the loop does not depend on which cable a deletion leaves as the
    // current one.
    editor.currentCable = 0;
    editor.deleteCurrentCable();
  }
  editor.loadCable(-1, false, 0);
  for (bool allSpans : {true, false}) {
    // The name and distances would pass the checks of a real cable, so the empty picture comes
    // from there being no cable and not from a refused field.
    const Editor::Preview preview = editor.buildPreview({"Unknown", "0.0", "0.0"}, validPages(), allSpans);
    EXPECT_EQ(preview.message, "OK");
    EXPECT_TRUE(preview.curves.empty());
    EXPECT_TRUE(preview.labels.empty());
  }
}

}  // namespace prestress_cable_test

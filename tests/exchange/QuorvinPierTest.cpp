// The bent XML file around the bent and its loads: the frame data, the surface profiles, the
// columns, the dead-load blocks and the live-load definitions and reactions, with reactions
// answered by fakes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "exchange/BentLoadsFixture.h"
#include "exchange/BentModelFixture.h"
#include "exchange/GoldenLines.h"
#include "exchange/QuorvinCreator.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "model/PrestressCable.h"
#include "model/TransportReac.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "support/ReactionFakes.h"

namespace quorvin_pier_test {

using namespace bent_test;
using reaction_fakes::EntryValues;
using reaction_fakes::FakeReactionProvider;
using reaction_fakes::TableLiveReactions;

// The lines strictly inside the first element opened by `open` (its own closing line found by
// indentation).
Lines elementLines(const Lines& lines, const std::string& open, std::size_t from = 0) {
  // The text in `open` is matched as a prefix with its indentation, so a deeper element of the
  // same name is passed over. A prefix also fits a longer number: asking for Truck 1 would stop at
  // Truck 10 if that came first in the list.
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i] != open && lines[i].rfind(open, 0) != 0) continue;
    // The closing line is rebuilt from the matched line, not from `open`. For Column 0 the tag is
    // the text between the first '<' and '>', "Column", without the number that follows it. The
    // indentation is put back in front, so a nested element with the same tag does not end the
    // search early.
    const std::size_t indent = lines[i].find('<');
    const std::string tag = lines[i].substr(indent + 1, lines[i].find('>') - indent - 1);
    const std::string closing = lines[i].substr(0, indent) + "</" + tag + ">";
    Lines inside;
    // When no closing line matches, the rest of the list is taken. A leaf whose opening and
    // closing tags share one line therefore must not be asked for here; leafText reads those.
    for (std::size_t j = i + 1; j < lines.size() && lines[j] != closing; ++j) inside.push_back(lines[j]);
    return inside;
  }
  // An element that is absent gives the same empty list as one with nothing inside, so presence
  // has to be checked with indexOf.
  return {};
}

// The items of a list element as texts.
std::vector<std::string> listItems(const Lines& lines, const std::string& tagAtIndent) {
  std::vector<std::string> items;
  for (const std::string& line : elementLines(lines, tagAtIndent)) {
    // An item is the text between the first '>' and the last "</" of its line. Lines without both,
    // such as the opening line of a nested element, are skipped, while an item with empty text is
    // kept as an empty string, so the positions of the items stay right.
    const std::size_t open = line.find('>');
    const std::size_t close = line.rfind("</");
    if (open != std::string::npos && close != std::string::npos && close > open)
      items.push_back(line.substr(open + 1, close - open - 1));
  }
  return items;
}

std::string realToStringOf(double value) {
  return realToString(value);
}

std::string leafText(const Lines& lines, const std::string& tag) {
  // The first line that holds the whole leaf wins, at whatever depth. Callers narrow the lines
  // with elementLines first, or a tag that occurs in several elements, such as Name or Concrete,
  // would be read from the wrong one.
  for (const std::string& line : lines) {
    const std::size_t at = line.find("<" + tag + ">");
    if (at == std::string::npos || line.find("</" + tag + ">") == std::string::npos) continue;
    // The two extra characters are the brackets of the opening tag: for tag "X" the value begins
    // three characters after the '<'.
    const std::size_t begin = at + tag.size() + 2;
    return line.substr(begin, line.find("</" + tag + ">") - begin);
  }
  // This text stands for a missing leaf and differs from "", which is what a leaf with no content
  // gives. The tests rely on the difference: SpecLane is expected to be present but empty,
  // MinSpacing to be absent.
  return "(none)";
}

class QuorvinPierTest : public BentLoadsTest {
 protected:
  // The tests start with no vehicles handed to useVehicles. The live-load tests call it again with
  // their own and use the indices it returns to register reactions.
  QuorvinPierTest() { useVehicles({}); }

  // The pointer returned is owned by `trucks_`. It stays good when more trucks are added, because
  // the vector moves its unique_ptrs and not the trucks. The same holds for `lanes_` and
  // `vehicles_` below.
  LongTruck* truck(const std::string& name, int sets = 1) {
    trucks_.push_back(std::make_unique<LongTruck>());
    trucks_.back()->setName(name);
    // Weights are given in lb and come out in kip, so 8000 is expected as "8.0". The sets are
    // identical, with a spacing range of 14 to 30 ft, so a truck with two sets shows which of them
    // gets that range written.
    for (int s = 0; s < sets; ++s) trucks_.back()->addAxleSet({8000.0, 32000.0}, {14.0}, 14.0, 30.0);
    return trucks_.back().get();
  }
  LaneLoad* lane(const std::string& name, double load = 640.0) {
    lanes_.push_back(std::make_unique<LaneLoad>());
    lanes_.back()->setName(name);
    lanes_.back()->setLaneLoadValue(load);
    return lanes_.back().get();
  }
  LiveLoadVehicle* vehicle(const std::string& name, const std::string& category,
                           const std::vector<std::pair<LongTruck*, LaneLoad*>>& entries) {
    vehicles_.push_back(std::make_unique<LiveLoadVehicle>());
    LiveLoadVehicle& v = *vehicles_.back();
    v.setName(name);
    v.setVehicleCategory(category);
    // Either pointer of an entry may be null, for a truck without a lane or a lane without a
    // truck. The flags are the same for all entries; TrucksLanesAndVehicles expects them in the
    // file as the special applications "M+" and "V".
    for (const auto& [t, l] : entries)
      v.addEnvelopeVehicle(t, true, l, false, false, true, false, true, false);
    return &v;
  }

  // The text-file fixture: two 20 ft columns of 4 ft circles at -6 and 6 ft, concrete 0.150 kcf.
  Bent* twoColumnBent(double skewDegrees = 0.0, int bottom = ConnectionVert::FIX) {
    // `concrete_` and `pier_` are set here, so a test that builds spans with `concrete_` has to
    // call this first or set them itself.
    concrete_ = model().concrete("Deck Concrete");
    pier_ = model().circle("Pier", 4.0);
    Bent* bent = model().bent("Bent 2", skewDegrees);
    model().column(bent, "Left", -6.0, 20.0, pier_, concrete_, bottom);
    model().column(bent, "Right", 6.0, 20.0, pier_, concrete_, bottom);
    return bent;
  }

  // A test that wants to ask the creator something after the write passes its own in `keep`, as
  // ModelWithoutConcrete does for the cap weight; otherwise a fresh creator is used for the call.
  // The 7.5 is the cap dimension in ft that multiplies the section area in the cap weight.
  Lines written(Bent* bent, BaseShape* cap, bool removeCapWeight = true, QuorvinCreator* keep = nullptr) {
    QuorvinCreator local;
    QuorvinCreator& creator = keep != nullptr ? *keep : local;
    creator.setup(bent, cap, 7.5, removeCapWeight, 0.0);
    Lines lines;
    creator.write(lines);
    return lines;
  }

};

TEST_F(QuorvinPierTest, FrameLengthsStopAtTheFirstHinge) {
  const struct {
    const char* name;
    // Spans run from the first abutment to the bent, then from the bent to the last abutment. A
    // hinge is measured from the start of its span, and -1 means none. Behind the bent the part
    // after the hinge counts, 30 - 5 = 25; ahead the part before it does, 5. With the hinge one
    // span further back the frame is 30 + (20 - 4) = 46.
    std::vector<std::pair<double, double>> back;  // length, hinge
    std::vector<std::pair<double, double>> ahead;
    const char* frameB;
    const char* frameA;
    const char* pierIndex;
  } cases[] = {
      {"hinge behind", {{30.0, 5.0}}, {{40.0, -1.0}}, "25.0", "40.0", "1"},
      {"hinge ahead", {{30.0, -1.0}}, {{30.0, 5.0}, {20.0, -1.0}}, "30.0", "5.0", "1"},
      {"no hinges", {{20.0, -1.0}, {30.0, -1.0}}, {{40.0, -1.0}}, "50.0", "40.0", "2"},
      {"hinge in the second span behind", {{20.0, 4.0}, {30.0, -1.0}}, {{40.0, -1.0}}, "46.0", "40.0", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is reset and a new model is built on it for each case, so the chain of one case
    // cannot leak into the next. The bent, cap and spans belong to that model, which is why they
    // are created inside the loop.
    environment().manager().reset();
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    environment().manager().setStage(AnalysisStage::started);
    model_ = std::make_unique<BentModel>(environment().manager());
    Bent* bent = twoColumnBent();
    RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
    std::vector<Span*> back;
    std::vector<Span*> ahead;
    for (const auto& [length, hinge] : c.back)
      back.push_back(model().span("B", length, cap, concrete_, hinge));
    for (const auto& [length, hinge] : c.ahead)
      ahead.push_back(model().span("A", length, cap, concrete_, hinge));
    // The two abutments get different conditions, so swapped ends would show in FirstAbutBC and
    // LastAbutBC.
    model().chain(model().abutment("First", ConnectionHorz::PIN), back, bent, ahead,
                  model().abutment("Last", ConnectionHorz::ROLLER));
    const Lines lines = written(bent, cap);
    const Lines deck = elementLines(lines, "      <Deck>");
    EXPECT_EQ(leafText(deck, "FrameLengthB"), c.frameB);
    EXPECT_EQ(leafText(deck, "FrameLengthA"), c.frameA);
    // SpanLengthB and SpanLengthA are the spans that touch the bent, the last one behind and the
    // first one ahead, whatever the frame lengths are. In the case without hinges SpanLengthB is
    // 30 while FrameLengthB is 20 + 30 = 50.
    EXPECT_EQ(leafText(deck, "SpanLengthB"), realToStringOf(c.back.back().first));
    EXPECT_EQ(leafText(deck, "SpanLengthA"), realToStringOf(c.ahead.front().first));
    EXPECT_EQ(leafText(deck, "FixSupports"), "0");
    const Lines frame = elementLines(lines, "      <XFbridge>");
    // The index equals the number of spans behind the bent, since the first abutment counts as 0.
    EXPECT_EQ(leafText(frame, "PierIndex"), c.pierIndex);
    EXPECT_EQ(leafText(frame, "FirstAbutBC"), "pin");
    EXPECT_EQ(leafText(frame, "LastAbutBC"), "roller");
    EXPECT_EQ(listItems(frame, "         <SpanLengths>").size(), c.back.size() + c.ahead.size());
  }
}

TEST_F(QuorvinPierTest, AbutmentConditions) {
  // Four connection types have a word of their own in the file. SLIDER and SPRING have none and
  // are expected as "fix".
  const struct {
    int type;
    const char* text;
  } cases[] = {{ConnectionHorz::FIX, "fix"},       {ConnectionHorz::PIN, "pin"},
               {ConnectionHorz::ROLLER, "roller"}, {ConnectionHorz::FREE, "free"},
               {ConnectionHorz::SLIDER, "fix"},    {ConnectionHorz::SPRING, "fix"}};
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  Span* back = model().span("B", 30.0, cap, concrete_);
  Span* ahead = model().span("A", 30.0, cap, concrete_);
  BridgeSupport* first = model().abutment("First", ConnectionHorz::FIX);
  BridgeSupport* last = model().abutment("Last", ConnectionHorz::FIX);
  model().chain(first, {back}, bent, {ahead}, last);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ConnectionHorz connection;
    connection.setConnectionType(c.type);
    // Both ends are expected to follow the back connection, at the first abutment as well as at
    // the last. The file is written anew after the change, with a new creator.
    first->setConnectionBack(connection);
    last->setConnectionBack(connection);
    const Lines frame = elementLines(written(bent, cap), "      <XFbridge>");
    EXPECT_EQ(leafText(frame, "FirstAbutBC"), c.text);
    EXPECT_EQ(leafText(frame, "LastAbutBC"), c.text);
  }
}

TEST_F(QuorvinPierTest, BottomProfiles) {
  Bent* bent = twoColumnBent();
  {
    SCOPED_TRACE("box cap");
    const Lines profile =
        elementLines(written(bent, model().boxGirder("Box Cap")), "      <SurfaceProfileB>");
    // LocalX counts from the left tip of the cap, while the LocalY values read as steps from one
    // point to the next. Here they add up as 0, -0.5, -5.5, -5.5, -0.5, 0, so the bottom ends at
    // the height where it started, and ShiftY places that start 0.5 below the reference.
    EXPECT_EQ(leafText(profile, "ShiftY"), "-0.5");
    EXPECT_EQ(leafText(profile, "Length"), "40.0");
    EXPECT_EQ(listItems(profile, "         <LocalX>"),
              (std::vector<std::string>{"0.0", "6.0", "7.0", "33.0", "34.0", "40.0"}));
    EXPECT_EQ(listItems(profile, "         <LocalY>"),
              (std::vector<std::string>{"0.0", "-0.5", "-5.0", "0.0", "5.0", "0.5"}));
  }
  {
    SCOPED_TRACE("box cap without the left overhang");
    const Lines profile =
        elementLines(written(bent, model().boxGirder("Open", false)), "      <SurfaceProfileB>");
    // Without the left overhang there are five points instead of six; the right side at 33, 34 and
    // 40 stays as it was.
    EXPECT_EQ(listItems(profile, "         <LocalX>"),
              (std::vector<std::string>{"0.0", "1.0", "33.0", "34.0", "40.0"}));
  }
  {
    SCOPED_TRACE("rectangle cap");
    const Lines lines = written(bent, model().rectangle("Cap", 30.0, 5.0));
    const Lines profile = elementLines(lines, "      <SurfaceProfileB>");
    // A rectangle has a flat bottom, so two points with no step are enough and the depth of 5 goes
    // into ShiftY alone.
    EXPECT_EQ(leafText(profile, "ShiftY"), "-5.0");
    EXPECT_EQ(listItems(profile, "         <LocalX>"), (std::vector<std::string>{"0.0", "30.0"}));
    EXPECT_EQ(listItems(profile, "         <LocalY>"), (std::vector<std::string>{"0.0", "0.0"}));
    const Lines top = elementLines(lines, "      <SurfaceProfileT>");
    EXPECT_EQ(listItems(top, "         <LocalX>"), (std::vector<std::string>{"0.0", "30.0"}));
    EXPECT_EQ(listItems(elementLines(lines, "      <PierLinkage>"), "         <ColumnLocations>"),
              (std::vector<std::string>{"9.0", "21.0"}));
  }
}

TEST_F(QuorvinPierTest, ColumnsAndTheirEnds) {
  concrete_ = model().concrete("Deck Concrete");
  pier_ = model().circle("Pier", 4.0);
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  Bent* single = model().bent("Single");
  Column* column = model().column(single, "Wall", 0.0, 20.0, pier_, concrete_, ConnectionVert::PIN_WALL);
  const Lines lines = written(single, cap);
  const Lines first = elementLines(lines, "         <Column>0");
  EXPECT_EQ(leafText(first, "Concrete"), "0");
  EXPECT_EQ(leafText(first, "Rebar"), "1");
  // Shapes and distances come in pairs. A column of one section is expected to give the same shape
  // index twice, with both distances 0.
  EXPECT_EQ(listItems(first, "            <Shapes>"), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(listItems(first, "            <ShapeDists>"), (std::vector<std::string>{"0.0", "0.0"}));
  EXPECT_EQ(leafText(first, "Length"), "20.0");
  // A wall pin turns about one axis only: it is a pin in the longitudinal direction and stays
  // fixed in the transverse one.
  EXPECT_EQ(leafText(first, "BotLongBC"), "pin");
  EXPECT_EQ(leafText(first, "BotTranBC"), "fix");
  EXPECT_EQ(leafText(first, "EffLengthTran"), "2.0");
  EXPECT_EQ(leafText(first, "EqualPOIs"), "1");
  EXPECT_EQ(indexOf(first, "            <Offsets>0"), -1);
  EXPECT_EQ(leafText(first, "X"), "(none)");

  // Offsets at 1e-6 from either end are dropped; one inside is kept.
  column->getColumnType()->setOffsets(
      {Point3D(1e-6, 0.1, 0.2), Point3D(8.0, 0.5, 1.5), Point3D(20.0 - 1e-6, 1.0, 2.0)});
  const Lines offsets = elementLines(written(single, cap), "            <Offsets>1");
  // The axes change on the way out: X is the point's third coordinate, Y its first, which runs
  // along the column, and Z the second with its sign turned. So (8.0, 0.5, 1.5) becomes 1.5, 8.0,
  // -0.5. The dropped end points do not count in the numbering, and the kept one is Offset 0.
  EXPECT_EQ(offsets,
            (Lines{"               <Offset>0", "                  <X>1.5</X>", "                  <Y>8.0</Y>",
                   "                  <Z>-0.5</Z>", "               </Offset>"}));

  // The single wall above is fixed transversely at its bottom and so is this pair, so the change
  // of the factor from 2.0 to 0.65 comes from the number of columns.
  Bent* pair = twoColumnBent();
  EXPECT_EQ(leafText(elementLines(written(pair, cap), "         <Column>1"), "EffLengthTran"), "0.65");
}

TEST_F(QuorvinPierTest, DeadLoadBlocksOfTheBoxCap) {
  Bent* bent = twoColumnBent();
  BoxGirderShape* box = model().boxGirder("Box Cap");
  // The fakes are not handed to the creator, so they have to be in place before the file is
  // written and stay in scope until then.
  FakeReactionProvider fakes;
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({-1100.0, 12.0, 22.0, 0.0, -30.0, -35.0}),
                 kips({-1000.0, 10.0, 20.0, 0.0, 40.0, 50.0}));
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({-210.0, 1.0, 2.0, 0.0, -3.0, -4.0}),
                 kips({-200.0, 1.0, 2.0, 0.0, 3.0, 4.0}));
  const Lines lines = written(bent, box);
  const long at = indexOf(lines, "   <PierLoads>");
  // This has to stop the test: with an index of -1 the iterator below would point before the
  // beginning.
  ASSERT_GE(at, 0);
  // The range runs from the opening of PierLoads to the line before the last, leaving out the line
  // that closes the whole file.
  const Lines loads(lines.begin() + at, lines.end() - 1);
  exchange_test::expectGoldenFile("quorvin-dead-load.qvn", exchange_test::joinedLines(loads));
}

TEST_F(QuorvinPierTest, RectangleCapCarriesTheLoadItself) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  FakeReactionProvider fakes;
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({0, 0, 0, 0, 0, 0}), kips({-300.0, 0, 0, 0, 0, 0}));
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({0, 0, 0, 0, 0, 0}), kips({-45.0, 0, 0, 0, 0, 0}));
  // With the cap weight left in, the reaction is the full 300: the -300 with its sign turned. The
  // added dead load of 45 is not part of this block, or it would read 345.
  const Lines dead = elementLines(written(bent, cap, false), "      <DeadLoad>");
  EXPECT_EQ(leafText(dead, "CalcMethod"), "cap");
  EXPECT_EQ(indexOf(dead, "         <GirderLines>1"), -1);
  EXPECT_EQ(leafText(dead, "BentReac"), "300.0");
  // 30 ft x 5 ft x 7.5 ft x 0.150 kcf = 168.75 kip taken off.
  EXPECT_EQ(leafText(elementLines(written(bent, cap, true), "      <DeadLoad>"), "BentReac"), "131.25");
}

TEST_F(QuorvinPierTest, ModelWithoutConcrete) {
  // The bent is built by hand because twoColumnBent would add a concrete material. Removal of the
  // cap weight is asked for, yet without concrete there is no unit weight: the weight is 0, the
  // reaction stays 300, the concrete indices become -1 and one message tells the user.
  SteelMaterial* steel = model().steel("Grade 60");
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  Bent* bent = model().bent("Bent");
  model().column(bent, "Steel", 0.0, 20.0, cap, steel);
  FakeReactionProvider fakes;
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({0, 0, 0, 0, 0, 0}), kips({-300.0, 0, 0, 0, 0, 0}));
  fakes.setFixed(ReactionLoad::addedDead, -1, bent, kips({0, 0, 0, 0, 0, 0}), kips({-30.0, 0, 0, 0, 0, 0}));
  RecordingPump pump;
  QuorvinCreator creator;
  const Lines lines = written(bent, cap, true, &creator);
  EXPECT_EQ(creator.getCapWeight(), 0.0);
  EXPECT_EQ(leafText(elementLines(lines, "      <Cap>"), "Concrete"), "-1");
  EXPECT_EQ(leafText(elementLines(lines, "         <Column>0"), "Concrete"), "-1");
  EXPECT_EQ(leafText(elementLines(lines, "      <DeadLoad>"), "BentReac"), "300.0");
  EXPECT_EQ(pump.all,
            std::vector<std::string>{"The model has no concrete material; the cap weight was not removed "
                                     "from the dead-load reaction."});
}

TEST_F(QuorvinPierTest, WhichLoadBlocksAreWritten) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  FakeReactionProvider fakes;
  fakes.setFixed(ReactionLoad::dead, 1, bent, kips({0, 0, 0, 0, 0, 0}), kips({-300.0, 0, 0, 0, 0, 0}));
  fakes.setFixed(ReactionLoad::prestress, -1, bent, kips({0, 0, 0, 0, 0, 0}), kips({5.0, 0, 0, 0, 0, 0}));
  // Both a cable and prestress reactions are present throughout, so when the prestress block
  // disappears further down the cause is the stage.
  model().input().insertPrestressCable(std::make_unique<PrestressCable>(), -1);
  RecordingPump pump;
  // Each call writes the file again at the current stage. Names are taken from lines with exactly
  // six blanks before the '<', so deeper elements and closing lines are left out. In the DeadLoad
  // line the name starts at 7 and the '>' is at 15, which gives 8 characters.
  auto blocks = [&]() {
    std::vector<std::string> names;
    for (const std::string& line : elementLines(written(bent, cap), "   <PierLoads>"))
      if (line.rfind("      <", 0) == 0 && line.rfind("      </", 0) != 0)
        names.push_back(line.substr(7, line.find('>') - 7));
    return names;
  };
  environment().manager().setStage(AnalysisStage::pjack);
  // The added dead load has no reactions: its block is left out, and said so.
  EXPECT_EQ(blocks(), (std::vector<std::string>{"DeadLoad", "PrestressLoad"}));
  EXPECT_EQ(pump.all, std::vector<std::string>{
                          "No reactions were found for Added DL at Bent 2; its rows are left out."});
  environment().manager().setStage(AnalysisStage::unfactor);
  EXPECT_EQ(blocks(), (std::vector<std::string>{"DeadLoad"}));
  // At this stage the whole PierLoads element is missing, not just empty, hence the check by
  // index.
  environment().manager().setStage(AnalysisStage::fe);
  EXPECT_EQ(indexOf(written(bent, cap), "   <PierLoads>"), -1);
}

TEST_F(QuorvinPierTest, TrucksLanesAndVehicles) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  std::vector<LiveLoadVehicle*> defaults;
  std::vector<int> flags;
  loads().getVehicles(defaults, flags);
  // A truck that belongs to the specification is needed for the mixed envelope below. It is
  // expected by name there and does not get a number in the truck list.
  LongTruck* standard = defaults.front()->getLongTruck(0);
  ASSERT_TRUE(environment().manager().getSpecification()->isSpecTruck(standard));
  LongTruck* one = truck("One Set", 1);
  LongTruck* two = truck("Two Sets", 2);
  LaneLoad* userLane = lane("User Lane", 640.0);
  // Trucks are numbered by first use in the vehicles, not by creation: "Two Sets" was made before
  // the riders but gets number 3, after "One Set" and the two riders.
  const std::vector<int> index = useVehicles(
      {vehicle("LRFD Design Vehicle", "DESIGN", {{one, nullptr}, {standard, userLane}}),
       vehicle("Riders", "DESIGN",
               {{truck("HS 20-44 Moment Rider (+)"), nullptr}, {truck("HS 20-44 Shear Rider"), nullptr}}),
       vehicle("Other", "PERMIT", {{two, nullptr}})});
  FakeReactionProvider fakes;
  for (int i : index) fakes.setLive(i, bent);
  const Lines lines = written(bent, cap);

  const Lines trucks = elementLines(lines, "      <LiveLoadTrucks>");
  const Lines first = elementLines(trucks, "         <Truck>0");
  EXPECT_EQ(leafText(first, "Name"), "One Set");
  EXPECT_EQ(leafText(first, "IsSpec"), "false");
  EXPECT_EQ(indexOf(first, "               <AxleSet>0"), 4) << shown(first);
  EXPECT_EQ(leafText(first, "MinSpacing"), "(none)");
  EXPECT_EQ(listItems(first, "                  <AxleWeights>"), (std::vector<std::string>{"8.0", "32.0"}));
  EXPECT_EQ(listItems(first, "                  <AxleSpacings>"), (std::vector<std::string>{"14.0"}));
  // The riders are the user's trucks too, in the order of first use.
  EXPECT_EQ(leafText(elementLines(trucks, "         <Truck>1"), "Name"), "HS 20-44 Moment Rider (+)");
  const Lines second = elementLines(trucks, "         <Truck>3");
  EXPECT_EQ(leafText(second, "Name"), "Two Sets");
  EXPECT_EQ(leafText(elementLines(second, "               <AxleSet>0"), "MinSpacing"), "(none)");
  // The spacing range is the distance to the set before, so the first set has none and it appears
  // from the second set on, though both were given 14 to 30.
  const Lines set1 = elementLines(second, "               <AxleSet>1");
  EXPECT_EQ(leafText(set1, "MinSpacing"), "14.0");
  EXPECT_EQ(leafText(set1, "MaxSpacing"), "30.0");

  const Lines lanes = elementLines(lines, "      <LiveLoadLanes>1");
  EXPECT_EQ(leafText(lanes, "Name"), "User Lane");
  EXPECT_EQ(leafText(lanes, "LaneLoad"), "0.64");

  const Lines vehicles = elementLines(lines, "      <LiveLoadVehicles>3");
  const Lines design = elementLines(vehicles, "         <Vehicle>0");
  EXPECT_EQ(leafText(design, "Name"), "LRFD HL-93 Design Vehicle");
  EXPECT_EQ(leafText(design, "Category"), "design");
  // A specification truck goes out by name with the index -1, and the user's lane by index with an
  // empty SpecLane. In envelope 0 the lane is null and its index is -1 too.
  const Lines mixed = elementLines(design, "               <Envelope>1");
  EXPECT_EQ(leafText(mixed, "SpecTruck"), standard->getName());
  EXPECT_EQ(leafText(mixed, "SpecLane"), "");
  EXPECT_EQ(leafText(mixed, "Truck"), "-1");
  EXPECT_EQ(leafText(mixed, "Lane"), "0");
  EXPECT_EQ(listItems(mixed, "                  <SpecialApplic>"), (std::vector<std::string>{"M+", "V"}));
  const Lines own = elementLines(design, "               <Envelope>0");
  EXPECT_EQ(leafText(own, "Truck"), "0");
  EXPECT_EQ(leafText(own, "Lane"), "-1");
  // The riders alone: no envelopes in either block.
  const Lines riders = elementLines(vehicles, "         <Vehicle>1");
  EXPECT_EQ(leafText(riders, "Category"), "design");
  EXPECT_EQ(elementLines(riders, "            <Envelopes>"), Lines{});
  // The vehicle made of riders alone keeps its place in both lists, so the numbers of the vehicles
  // after it still agree between definitions and reactions.
  const Lines reactions = elementLines(lines, "      <LiveLoadReacLSAs>3");
  const Lines riderReactions = elementLines(reactions, "         <ReacLSA>1");
  EXPECT_EQ(riderReactions, Lines{"            <Vehicle>1</Vehicle>"});
  EXPECT_EQ(leafText(elementLines(vehicles, "         <Vehicle>2"), "Category"), "permit");
}

TEST_F(QuorvinPierTest, LiveLoadReactionRows) {
  Bent* bent = twoColumnBent();
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  LaneLoad* riderLane = lane("HS 20-44 Lane");
  const std::vector<int> index = useVehicles(
      {vehicle("Design", "DESIGN", {{truck("T"), nullptr}}),
       vehicle("LFD", "DESIGN", {{truck("HS 20-44 Moment Rider (+)"), nullptr}, {nullptr, riderLane}})});
  FakeReactionProvider fakes;
  const std::vector<const LoadCase*> cases = columnCases();
  const LoadCase* vyPlus = cases[7];  // VY '+': priority VY, AX, MY, MZ, VZ
  // The values below are listed in this case's priority order, so the test stops if that order
  // does not begin with VY.
  ASSERT_EQ(vyPlus->getDOFpriority()[0], LoadCase::kVY);
  fakes.setLive(index[0], bent)
      .set(ColumnEnd::Bottom, 0, vyPlus, EntryValues{kips({-7.0, -50.0, 4.0, 5.0, 3.0}), {}});
  TableLiveReactions& lfd = fakes.setLive(index[1], bent);
  const LoadCase* axMinus = cases[1];  // AX '+'
  // The first list of an entry holds the truck's values and the second the lane's. Entry 0 is the
  // rider and entry 1 the lane alone, whose truck list is therefore empty.
  lfd.set(ColumnEnd::Top, 0, axMinus, EntryValues{kips({35.0, 0, 0, 0, 0}), kips({0, 0, 0, 0, 0})});
  lfd.set(ColumnEnd::Top, 1, axMinus, EntryValues{{}, kips({30.0, 0, 0, 0, 0})});
  const Lines lines = written(bent, cap);
  const Lines reactions = elementLines(lines, "      <LiveLoadReacLSAs>2");

  const Lines design = elementLines(reactions, "               <Envelope>0");
  EXPECT_EQ(leafText(design, "TruckName"), "T");
  EXPECT_EQ(leafText(design, "LaneName"), "");
  EXPECT_EQ(indexOf(design, "                  <LaneLSAs>2"), -1);
  const Lines bottom =
      elementLines(elementLines(design, "                  <TruckLSAs>2"), "                     <LSA>0");
  EXPECT_EQ(leafText(bottom, "Dist"), "-1.0");
  // Slot 5: Axial 50, LongM = MZ 5, LongV = -VY 7, TranM = -MY -4, TranV = VZ 3.
  EXPECT_EQ(listItems(bottom, "                        <Axial>")[5], "50.0");
  EXPECT_EQ(listItems(bottom, "                        <LongM>")[5], "5.0");
  EXPECT_EQ(listItems(bottom, "                        <LongV>")[5], "7.0");
  EXPECT_EQ(listItems(bottom, "                        <TranM>")[5], "-4.0");
  EXPECT_EQ(listItems(bottom, "                        <TranV>")[5], "3.0");
  // The neighbouring slot stays zero, which shows that the values went into the slot of their own
  // case.
  EXPECT_EQ(listItems(bottom, "                        <Axial>")[4], "0.0");

  // The rider with its lane (35) beats the lane alone (30) in the '+' case of slot 1.
  const Lines lfdEnvelope =
      elementLines(elementLines(reactions, "         <ReacLSA>1"), "               <Envelope>0");
  EXPECT_EQ(leafText(lfdEnvelope, "LaneName"), "HS 20-44 Lane");
  const Lines top =
      elementLines(elementLines(lfdEnvelope, "                  <LaneLSAs>2"), "                     <LSA>1");
  // The larger total is picked before the sign is turned: 35 + 0 against 30 gives 35, written as
  // -35.0. The rider has no envelope of its own; its value goes out in the one of the lane.
  EXPECT_EQ(listItems(top, "                        <Axial>")[1], "-35.0");
}

}  // namespace quorvin_pier_test

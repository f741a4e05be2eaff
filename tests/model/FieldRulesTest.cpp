// The rules of single values that the model's dialogs and the check of a document share: the words
// each gives, and the model's check naming the object, the field and the value in those words.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/FieldRules.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "sections/GirderShape.h"
#include "sections/ReinfBundle.h"
#include "sections/SectionProperties.h"
#include "sections/SteelMaterial.h"
#include "support/ModelEnvironment.h"

namespace field_rules_test {

using ::testing::StartsWith;

// The smallest double above 0. It passes a plain "> 0" comparison, which is why the rules need a
// separate test for such values.
constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();

TEST(FieldRules, SubnormalNumbersAreNeitherZeroNorPositive) {
  EXPECT_TRUE(field_rules::isSubnormal(kSubnormal));
  EXPECT_TRUE(field_rules::isSubnormal(-kSubnormal));
  // min() is the smallest normal double, so half of it is already subnormal, while min() itself
  // below is not. The two checks pin the boundary from both sides.
  EXPECT_TRUE(field_rules::isSubnormal(std::numeric_limits<double>::min() / 2.0));
  EXPECT_FALSE(field_rules::isSubnormal(0.0));
  EXPECT_FALSE(field_rules::isSubnormal(-0.0));
  EXPECT_FALSE(field_rules::isSubnormal(std::numeric_limits<double>::min()));
  // Being positive here means more than being above 0: subnormal numbers, infinity and NaN are
  // refused too, and the smallest normal double is the first value accepted.
  EXPECT_FALSE(field_rules::isPositive(kSubnormal));
  EXPECT_FALSE(field_rules::isPositive(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(field_rules::isPositive(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(field_rules::isPositive(std::numeric_limits<double>::min()));
}

// Each rule's refusals in the words of the dialog that edits the field, and a value it keeps.
TEST(FieldRules, EachRuleRefusesInItsDialogsWords) {
  // The rules run while this table is being built, and the loop below merely compares their
  // answers. An empty text means that the value is kept. Bounds differ from rule to rule: a
  // Poisson's ratio of exactly 0.5 passes while 0.51 does not, and a curve length of 0 passes
  // while a radius of 0 does not.
  const struct {
    const char* name;
    std::string refusal;
    const char* words;
  } cases[] = {
      {"P-jack 0", field_rules::pjack(0.0, false), "P-jack must be positive"},
      {"P-jack -0", field_rules::pjack(-0.0, false), "P-jack must be positive"},
      {"P-jack subnormal", field_rules::pjack(kSubnormal, false), "P-jack must be positive"},
      {"P-jack designed", field_rules::pjack(0.0, true), ""},
      {"P-jack given", field_rules::pjack(1.0, false), ""},
      {"Poisson 0", field_rules::poissonsRatio(0.0), "Poisson's ratio must be between 0+ and 0.5"},
      {"Poisson past a half", field_rules::poissonsRatio(0.51), "Poisson's ratio must be between 0+ and 0.5"},
      {"Poisson a half", field_rules::poissonsRatio(0.5), ""},
      {"duct 0", field_rules::ductDiameter(0.0), "Duct diameter must be positive"},
      {"duct subnormal", field_rules::ductDiameter(kSubnormal), "Duct diameter must be positive"},
      {"inclination 0", field_rules::shearInclination(0.0), "Inclination must be between 0 and 90 degrees"},
      {"inclination right", field_rules::shearInclination(1.5707963267949), ""},
      {"spacing 0", field_rules::maxLongSpacing(0.0), "Longitudinal spacing must be positive"},
      {"aggregate -1", field_rules::minAggregate(-1.0), "Aggregate size must be positive"},
      {"springs none", field_rules::horizontalSprings(true, false, false),
       "Both translation and rotation springs must be defined prior to specifying a spring connection"},
      // One set alone would leave the other spring out.
      {"springs one", field_rules::horizontalSprings(true, true, false),
       "Both translation and rotation springs must be defined prior to specifying a spring connection"},
      {"springs both", field_rules::horizontalSprings(true, true, true), ""},
      {"no spring connection", field_rules::horizontalSprings(false, false, false), ""},
      {"column spring", field_rules::verticalSpring(true, false),
       "A full 6x6 spring must be defined prior to specifying a spring connection"},
      {"begin before reference", field_rules::beginStation(-1.0, 0.0),
       "Bridge begin station is less than reference station"},
      {"curve before reference", field_rules::curveStation(-1.0, 0.0),
       "Curve begin station is less than reference station"},
      {"radius negative", field_rules::curveRadius(-2000.0), "Curve radius is negative"},
      {"radius 0", field_rules::curveRadius(0.0), "Curve radius must be positive"},
      {"radius subnormal", field_rules::curveRadius(kSubnormal), "Curve radius must be positive"},
      {"curve length negative", field_rules::curveLength(-1.0), "Curve length is negative"},
      {"curve length 0", field_rules::curveLength(0.0), ""},
      {"offset A before", field_rules::offsetStations('V', -1.0, 5.0, 0.0),
       "Offset A station is less than reference station"},
      {"offset B before", field_rules::offsetStations('V', 5.0, -1.0, 0.0),
       "Offset B station is less than reference station"},
      {"offsets alike", field_rules::offsetStations('V', 5.0, 5.0, 0.0),
       "Variable offset stations must be different"},
      {"offsets of a constant offset", field_rules::offsetStations('C', 5.0, 5.0, 0.0), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.refusal, c.words);
  }
}

// A row's entries are checked together with its number of bundles, and the answer carries the
// words, the stored key and the index of the entry at fault.
TEST(FieldRules, AReinforcementGroupsEntriesKeepTheGroupDialogsRules) {
  using field_rules::ReinfEntry;
  // The numbers are length, cover, spacing and pattern width, in that order. The start entry may
  // have length 0, but a later segment with length 0 is refused. Both entries keep the rules, so a
  // case that changes one value is refused for that value.
  const ReinfEntry start{0.0, 0.2, 1.0, 10.0, "N"};
  const ReinfEntry segment{30.0, 0.2, 1.0, 10.0, "W"};
  const struct {
    const char* name;
    std::vector<ReinfEntry> entries;
    // The pattern width matters just when there is more than one bundle: width 0 is refused with 4
    // bundles and kept with 1.
    int bundles;
    const char* words;
    // Null when nothing is refused. Otherwise it names the list, or the single field, that holds
    // the refused value.
    const char* key;
    // Counts from 0, where 0 is the start of the group and 1 is "Segment 1" in the words. It is -1
    // when the row is kept and also when the refusal is about the whole row, as with NumBundles,
    // so -1 alone does not mean success.
    int entry;
  } cases[] = {
      {"a row that keeps the rules", {start, segment}, 4, "", nullptr, -1},
      {"no bundles", {start, segment}, 0, "Number of bundles must be positive", "NumBundles", -1},
      {"a segment of no length",
       {start, {0.0, 0.2, 1.0, 10.0, "W"}},
       4,
       "Segment length must be positive - Segment 1",
       "Lengths",
       1},
      {"a negative cover",
       {{0.0, -0.1, 1.0, 10.0, "N"}, segment},
       4,
       "Cover is negative - Start of Rebar Group",
       "Covers",
       0},
      {"a negative spacing",
       {start, {30.0, 0.2, -1.0, 10.0, "W"}},
       4,
       "Spacing is negative - Segment 1",
       "Spacings",
       1},
      {"no width for bundles by number",
       {{0.0, 0.2, 1.0, 0.0, "N"}, segment},
       4,
       "Pattern width must be positive when there is more than 1 bundle - Start of Rebar Group",
       "Widths",
       0},
      {"no width for a segment",
       {start, {30.0, 0.2, 1.0, 0.0, "W"}},
       4,
       "Patter width must be positive when there is more than 1 bundle - Segment 1",
       "Widths",
       1},
      {"no width with one bundle",
       {{0.0, 0.2, 1.0, 0.0, "N"}, {30.0, 0.2, 1.0, 0.0, "W"}},
       1,
       "",
       nullptr,
       -1},
      {"a subnormal cover",
       {{0.0, kSubnormal, 1.0, 10.0, "N"}, segment},
       4,
       "Covers is a subnormal number, nearer 0 than any value of a bridge - Start of Rebar Group",
       "Covers",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const field_rules::EntryRefusal refusal = field_rules::reinfRowEntries(c.entries, c.bundles);
    EXPECT_EQ(refusal.words, c.words);
    // A std::string must not be built from a null pointer, so null becomes an empty text on both
    // sides. Comparing strings also compares the keys by content and not by address.
    EXPECT_EQ(refusal.key == nullptr ? std::string() : refusal.key, c.key == nullptr ? std::string() : c.key);
    EXPECT_EQ(refusal.entry, c.entry);
  }
  // A stirrup segment that keeps all the rules, used as the starting point for the refusals below.
  const field_rules::StirrupSegment stirrup{true, "A", 1, 0.003, 2, 20.0, 1.5};
  // Copies the good segment, spoils the copy through the given edit and returns the words of the
  // refusal. The original stays unchanged, so the edits do not add up from one check to the next.
  const auto with = [&stirrup](const std::function<void(field_rules::StirrupSegment&)>& edit) {
    field_rules::StirrupSegment changed = stirrup;
    edit(changed);
    // The second argument is the number that appears in the words, here "Segment 2".
    return field_rules::stirrupSegment(changed, 2).words;
  };
  // The unspoiled segment has to pass first, or the refusals below would prove nothing about their
  // edits.
  EXPECT_EQ(field_rules::stirrupSegment(stirrup, 1).words, "");
  // The segment carries a flag for its steel and no pointer to it; false stands for a missing or
  // unsuitable material.
  EXPECT_EQ(with([](auto& s) { s.material = false; }), "Invalid steel material - Segment 2");
  EXPECT_EQ(with([](auto& s) { s.barType = "D"; }), "Invalid bar type - Segment 2");
  EXPECT_EQ(with([](auto& s) { s.barArea = 0.0; }), "Bar area must be positive - Segment 2");
  EXPECT_EQ(with([](auto& s) { s.legs = 0; }), "Number of shear legs must be positive - Segment 2");
  // A length must be positive, so a subnormal one gets the ordinary words. The separate subnormal
  // words are for fields such as the cover, where 0 is allowed and "must be positive" would be
  // wrong.
  EXPECT_EQ(with([](auto& s) { s.length = kSubnormal; }), "Segment length must be positive - Segment 2");
  EXPECT_EQ(with([](auto& s) { s.spacing = 0.0; }), "Spacing must be positive - Segment 2");
}

// The answer's entry is the index in the list as given, counted from 0, so a caller can point at
// the value without sorting anything.
TEST(FieldRules, AMembersUserDistancesAreNotNegativeNorRepeated) {
  EXPECT_TRUE(field_rules::userDistances({0.25, 0.75}, "NodeDistances").empty());
  const field_rules::EntryRefusal negative = field_rules::userDistances({0.5, -0.25}, "NodeDistances");
  EXPECT_EQ(negative.words, "User distance is negative");
  // In {0.5, -0.25} the negative value is the second one, which has index 1.
  EXPECT_EQ(negative.entry, 1);
  // The pages sort the list; a document's may come in any order.
  const field_rules::EntryRefusal repeated = field_rules::userDistances({0.5, 0.25, 0.5}, "ResultDistances");
  EXPECT_EQ(repeated.words, "Two user distances are the same");
  // The later of the two equal values is named: 0.5 stands at index 0 and again at index 2, with
  // 0.25 between them. A comparison of neighbours alone would miss this pair.
  EXPECT_EQ(repeated.entry, 2);
  // The ends of a change list stand for the member's ends, whatever they hold.
  EXPECT_TRUE(field_rules::changeDistances({-1.0, 0.5, -1.0}, "SectionDistances", "x").empty());
  // The caller supplies the words for a negative distance, since section changes and material
  // changes share the rule. Here the middle value is the one judged, because the first and last
  // stand for the ends.
  EXPECT_EQ(field_rules::changeDistances({0.0, -0.5, 1.0}, "SectionDistances",
                                         "Section change distance is negative")
                .words,
            "Section change distance is negative");
  // A subnormal change distance is not negative, so the supplied words are not returned as they
  // stand; the refusal keeps their subject and says what is wrong instead.
  EXPECT_EQ(field_rules::changeDistances({0.0, kSubnormal, 1.0}, "MaterialDistances",
                                         "Material change distance is negative")
                .words,
            "Material change distance is a subnormal number, nearer 0 than any value of a bridge");
}

// A span's points and change distances within the span and its flexible part, in the span
// dialog's words; the list's ends and the span's own ends are within.
TEST(FieldRules, ASpansDistancesLieWithinTheSpan) {
  // The numbers after the key are the span length and, for points, the rigid zones at begin and
  // end. With a length of 100 and zones of 6, the flexible part starts at 6, so a point at 5 is
  // refused, and it ends at 100 - 6 = 94, so a point at 95 is refused. NaN is refused as outside
  // the span, although it compares false with both bounds. In the change list {-1, 50, 200} the
  // outer two values are not judged.
  const struct {
    const char* name;
    field_rules::EntryRefusal refusal;
    const char* words;
    // The index of the first value at fault in these lists, or -1 when the whole list is kept.
    int entry;
  } cases[] = {
      {"nodes within", field_rules::spanPoints({0.0, 10.0, 100.0}, "UserNodeDistances", 100.0, 0.0, 0.0), "",
       -1},
      {"a node beyond", field_rules::spanPoints({10.0, 100.5}, "UserNodeDistances", 100.0, 0.0, 0.0),
       "User node distance is outside the span bounds", 1},
      {"a result beyond", field_rules::spanPoints({101.0}, "UserResultDistances", 100.0, 0.0, 0.0),
       "User result distance is outside the span bounds", 0},
      {"a result not a number",
       field_rules::spanPoints({std::numeric_limits<double>::quiet_NaN()}, "UserResultDistances", 100.0, 0.0,
                               0.0),
       "User result distance is outside the span bounds", 0},
      {"a node in the begin's rigid zone",
       field_rules::spanPoints({5.0}, "UserNodeDistances", 100.0, 6.0, 0.0),
       "User node is outside the flexible part of the span", 0},
      {"a result in the end's rigid zone",
       field_rules::spanPoints({50.0, 95.0}, "UserResultDistances", 100.0, 0.0, 6.0),
       "User result is outside the flexible part of the span", 1},
      {"a change within", field_rules::spanChanges({-1.0, 50.0, 200.0}, "SectionDistances", 100.0, "x"), "",
       -1},
      {"a change beyond",
       field_rules::spanChanges({0.0, 150.0, 100.0}, "SectionDistances", 100.0,
                                "Section change distance is outside the span bounds"),
       "Section change distance is outside the span bounds", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the words and the index are compared, since a refusal in the right words could still
    // point at the wrong value.
    EXPECT_EQ(c.refusal.words, c.words);
    EXPECT_EQ(c.refusal.entry, c.entry);
  }
}

// The solid and given sections' own rules, in their dialogs' words, with the keys and values they
// are about.
TEST(FieldRules, ASolidOrGivenSectionKeepsItsDialogsRules) {
  // A complete set of given properties that passes, with a positive area and inertias and with the
  // centroid inside the section.
  SectionProperties given;
  given.Area = 10.0;
  given.Ixx = given.Iyy = given.Torsion = 5.0;
  given.CG2left = given.CG2right = given.CG2top = given.CG2bottom = 1.0;
  // Spoils one property of a copy and returns the whole refusal, since the table compares its keys
  // as well as its words.
  const auto with = [&given](const std::function<void(SectionProperties&)>& edit) {
    SectionProperties changed = given;
    edit(changed);
    return field_rules::givenProperties(changed);
  };
  const struct {
    const char* name;
    field_rules::Refusal refusal;
    const char* words;
    // A rule that weighs two fields against each other names both. An octagon fillet of 3.5
    // against a depth of 6 exceeds 6 / 2 = 3 and names FilletDepth and Depth, while a negative
    // fillet names itself alone. A hexagon projection of exactly half the width, 5 of 10, is still
    // kept.
    std::vector<std::string> keys;
  } cases[] = {
      {"octagon", field_rules::octagonFillets(20.0, 6.0, 1.0, 1.0), "", {}},
      {"octagon without fillets", field_rules::octagonFillets(20.0, 6.0, 0.0, 0.0), "", {}},
      {"octagon fillet negative",
       field_rules::octagonFillets(20.0, 6.0, 1.0, -1.0),
       "Fillet (depth face) is negative",
       {"FilletDepth"}},
      {"octagon fillet past half the depth",
       field_rules::octagonFillets(20.0, 6.0, 1.0, 3.5),
       "Fillet must be less than half the depth",
       {"FilletDepth", "Depth"}},
      {"octagon one fillet",
       field_rules::octagonFillets(20.0, 6.0, 0.0, 1.0),
       "Both fillets must be positive or both must be 0",
       {"FilletWidth", "FilletDepth"}},
      {"octagon subnormal fillet",
       field_rules::octagonFillets(20.0, 6.0, kSubnormal, 1.0),
       "Fillet is a subnormal number, nearer 0 than any value of a bridge",
       {"FilletWidth"}},
      {"hexagon", field_rules::hexagonProjection(10.0, 5.0), "", {}},
      {"hexagon projection negative",
       field_rules::hexagonProjection(10.0, -1.0),
       "Projection is negative",
       {"Projection"}},
      {"hexagon projection past half",
       field_rules::hexagonProjection(10.0, 5.5),
       "Projection must be less than half the width",
       {"Projection", "Width"}},
      {"given", field_rules::givenProperties(given), "", {}},
      {"given no area", with([](auto& p) { p.Area = 0.0; }), "Area must be positive", {"Area"}},
      {"given subnormal inertia", with([](auto& p) { p.Iyy = kSubnormal; }), "Iyy must be positive", {"Iyy"}},
      {"given no torsion", with([](auto& p) { p.Torsion = 0.0; }), "Torsion must be positive", {"Torsion"}},
      {"given centroid past the bottom",
       with([](auto& p) { p.CG2bottom = -0.5; }),
       "CG bottom dimension is negative",
       {"CG2bottom"}},
      {"given centroid at the top", with([](auto& p) { p.CG2top = 0.0; }), "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.refusal.words, c.words);
    EXPECT_EQ(std::vector<std::string>(c.refusal.keys.begin(), c.refusal.keys.end()), c.keys);
    // Keys and values run in parallel, so a message can put the right number beside its field.
    EXPECT_EQ(c.refusal.values.size(), c.refusal.keys.size());
  }
}

TEST(FieldRules, AGirderOutlineNamesTheSizesItIsAbout) {
  ModelEnvironment environment{ModelEnvironment::kUS, SpecKind::LrfdUS};
  BoxGirderShape box;
  // The default box has to pass, so that the refusals below come from the fillets set here.
  EXPECT_TRUE(field_rules::girderOutline(box).empty());
  // Index 0 is the top fillet and 1 the bottom one. The width becomes a huge negative number that
  // is still finite, and the depth keeps its default, so the pair is neither both 0 nor both
  // positive.
  box.setFillet(0, -1e308, box.getFilletDepth(0));
  field_rules::Refusal refusal = field_rules::girderOutline(box);
  EXPECT_EQ(refusal.words, "Top fillet dimensions must be both 0 or both positive");
  // The keys by their texts: two literals of one text need not share an address.
  EXPECT_EQ(std::vector<std::string>(refusal.keys.begin(), refusal.keys.end()),
            (std::vector<std::string>{"TopFilletWidth", "TopFilletDepth"}));
  // A pair of zeros means no fillet and is accepted; this also repairs the top pair before the
  // bottom one is spoiled.
  box.setFillet(0, 0.0, 0.0);
  EXPECT_TRUE(field_rules::girderOutline(box).empty());
  // A subnormal width counts neither as 0 nor as positive, so it breaks the pair even beside a
  // good depth of 0.5.
  box.setFillet(1, kSubnormal, 0.5);
  EXPECT_EQ(field_rules::girderOutline(box).words,
            "Bottom fillet dimensions must be both 0 or both positive");
}

// A girder's sizes one by one in its pages' words; a T girder's pages hide its bottom slab and
// slants, which keep no rule there.
TEST(FieldRules, AGirdersSizesKeepItsPagesRules) {
  ModelEnvironment environment{ModelEnvironment::kUS, SpecKind::LrfdUS};
  BoxGirderShape box;
  EXPECT_TRUE(field_rules::girderSizes(box).empty());
  EXPECT_TRUE(field_rules::girderWebs(box).empty());
  // Joins the words with the first key, as in "words / key", so that one comparison covers both. A
  // girder that keeps the rules gives an empty text, because it has no keys to add.
  const auto refused = [](const GirderShape& girder) {
    const field_rules::Refusal refusal = field_rules::girderSizes(girder);
    return refusal.words + (refusal.keys.empty() ? "" : std::string(" / ") + refusal.keys.front());
  };
  // The spoiled girders are separate copies of the good box, so a refusal cannot stem from an
  // earlier edit.
  BoxGirderShape noSlab = box;
  noSlab.setSlabThick(1, 0.0);
  EXPECT_EQ(refused(noSlab), "Bottom slab thickness must be positive / BottomSlabThick");
  BoxGirderShape noWeb = box;
  // In the web and slant setters index 0 is the left side and 1 the right, as the keys in the
  // expected texts show.
  noWeb.setExteriorWebThick(1, kSubnormal);
  EXPECT_EQ(refused(noWeb), "Right web thickness must be positive / RightExteriorWebThick");
  BoxGirderShape slant = box;
  slant.setSlantDimension(0, -1.0);
  EXPECT_EQ(refused(slant), "Left web slant dimension is negative / LeftSlantDimension");
  // Replaces the -1 set above. A slant may be 0, so a subnormal one is refused in the subnormal
  // words and not as a value that must be positive.
  slant.setSlantDimension(0, kSubnormal);
  EXPECT_EQ(refused(slant),
            "Left web slant dimension is a subnormal number, nearer 0 than any value of a bridge / "
            "LeftSlantDimension");
  TGirderShape tee;
  // The same two edits that made the box girder fail must leave the T girder accepted.
  tee.setSlabThick(1, 0.0);
  tee.setSlantDimension(0, -1.0);
  EXPECT_EQ(refused(tee), "");
  BoxGirderShape webs = box;
  // Individual webs take their sizes from lists with one thickness and one distance for each web,
  // so both lists below hold two values to match the number of webs.
  webs.setInteriorWebType(GirderShape::INDIVIDUAL);
  webs.setNumberOfInteriorWebs(2);
  webs.setInteriorWebThicks({1.0, 0.0});
  webs.setInteriorWebDists({8.0, 8.0});
  const field_rules::EntryRefusal web = field_rules::girderWebs(webs);
  EXPECT_EQ(web.words, "Individual web thickness must be positive");
  EXPECT_EQ(std::string(web.key), "InteriorWebThicks");
  // The thicknesses are {1.0, 0.0}, so the second web, at index 1, is the one refused.
  EXPECT_EQ(web.entry, 1);
}

// The model's check names a reinforcement group, its field and the value in the dialog's words.
class ReinforcementRuleTest : public ModelTest {
 public:
  // Runs before the test body, and the table test calls it again for its cases. The model is asked
  // for after the reset, so the pointer is to the model the manager holds from then on.
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    bridge_ = bridge_test::buildThreeSpanBridge(*model_);
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName("Grade 60");
    steel->compute();
    // The raw pointer is kept before ownership moves to the model input. Moving the unique_ptr
    // leaves the material at the same address, so steel_ stays usable while the model holds it.
    steel_ = steel.get();
    model_->getModelInput()->insertMaterial(std::move(steel), -1);
  }
  // Adds a flexural row to the first span and returns it for spoiling. Another call would insert a
  // second row of the same name, so a case calls it once. It is public because the table's lambdas
  // reach it through a ReinforcementRuleTest reference, which protected access would not allow
  // from the test's derived class.
  ReinfFlexRow& row() {
    auto made = std::make_unique<ReinfFlexRow>();
    made->setName("Top bars");
    made->setSpan(bridge_.spans[0]);
    made->setMaterial(steel_);
    // Taken before the move, since made is null afterwards.
    ReinfFlexRow& row = *made;
    model_->getModelInput()->insertReinforcementFlexure(std::move(made), -1);
    return row;
  }
  // The shear counterpart of row(), placed in the second span. Entries 0 and 1 both get steel, so
  // that a missing material is found just where a case removes it.
  ReinfShearStirrup& stirrups() {
    auto made = std::make_unique<ReinfShearStirrup>();
    made->setName("Stirrups");
    made->setSpan(bridge_.spans[1]);
    made->setMaterial(0, steel_);
    made->setMaterial(1, steel_);
    ReinfShearStirrup& stirrups = *made;
    model_->getModelInput()->insertReinforcementShear(std::move(made), -1);
    return stirrups;
  }

  // These pointers do not own anything and are renewed whenever SetUp runs.
  BridgeModel* model_ = nullptr;
  bridge_test::ThreeSpanBridge bridge_{};
  SteelMaterial* steel_ = nullptr;
};

TEST_F(ReinforcementRuleTest, AGroupThatWouldCarryNothingIsRefusedByItsField) {
  const struct {
    const char* name;
    // Receives the fixture, adds a group to the model and breaks one of its fields.
    std::function<void(ReinforcementRuleTest&)> spoil;
    // The opening of the message; what follows it is left unchecked. The two counts in it differ:
    // index 1 is "Segment 1" in the dialog's words, where the start is 0, but "entry 2" of the
    // stored list, which counts from 1. Lengths are held in feet and shown in the document's
    // units, so a cover of -0.1 ft is -30.48 mm and reads "-30 mm".
    const char* message;
  } cases[] = {
      {"a row of no bundles", [](auto& t) { t.row().setNumBundles(0); },
       "Number of bundles must be positive: the number of bundles (NumBundles) of flexural reinforcement \"Top "
       "bars\" is 0."},
      {"a row without steel", [](auto& t) { t.row().setMaterial(nullptr); },
       "Invalid steel material: flexural reinforcement \"Top bars\" names no steel material (Material)."},
      {"a row of bars of no area",
       [](auto& t) {
         // The bar type and area belong to the bundle, so a bundle is prepared apart and then
         // handed to the row as a whole.
         ReinfBundle bundle;
         bundle.setBarType("A");
         bundle.setBarArea(0.0);
         t.row().setBundle(bundle);
       },
       "Bar area must be positive: the bar area (BarArea) of flexural reinforcement \"Top bars\" is 0"},
      {"a negative cover", [](auto& t) { t.row().setCover(1, -0.1); },
       "Cover is negative - Segment 1: flexural reinforcement \"Top bars\" has -30 mm at entry 2 of its Covers."},
      {"stirrups without legs", [](auto& t) { t.stirrups().setNumVertLegs(1, 0); },
       "Number of shear legs must be positive - Segment 1: shear reinforcement \"Stirrups\" has 0 legs at entry 2 "
       "of its NumVertLegs."},
      {"stirrups without steel", [](auto& t) { t.stirrups().setMaterial(1, nullptr); },
       "Invalid steel material - Segment 1: shear reinforcement \"Stirrups\" names no steel material at entry 2 of "
       "its Materials."},
      {"stirrups of bar type D",
       [](auto& t) {
         // The other fields keep their defaults, and the refusal must name the bar type and not
         // one of them.
         ReinfBundle bundle;
         bundle.setBarType("D");
         t.stirrups().setBundle(1, bundle);
       },
       "Invalid bar type - Segment 1: shear reinforcement \"Stirrups\" has a bar type (BarType) \"D\" at entry 2 "
       "of its Bundles."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts again from a fresh bridge, because the group spoiled by the previous case would
    // otherwise still be in the model and could be reported first.
    SetUp();
    // The bridge must have no problem before it is spoiled, or the message could be about
    // something else. A failure here ends the whole test, not just this case.
    ASSERT_EQ(model_->findValueProblem(), "");
    c.spoil(*this);
    EXPECT_THAT(model_->findValueProblem(), StartsWith(c.message));
  }
}

}  // namespace field_rules_test

/*
 * Imports small card bridges and checks the structure that comes out: spans with their section and
 * material profiles, bents, columns, hinges, supports and the connectivity that orders them.
 * Profiles are lists of segment ends, two entries for each segment, and many tests compare those
 * lists in full. Expected messages are compared with their order, which shows that sections are
 * made in an earlier pass than the members that use them. One test runs the passes by hand, and
 * the last takes a bridge through saving, reloading and analysis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "exchange/HXWTestSupport.h"
#include "fe/FE_Analysis.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "root/DocumentFile.h"
#include "sections/BaseMaterial.h"
#include "structural/SplineModel.h"
#include "support/TempFiles.h"

namespace hxw_structure_test {

using hxw_test::card;
using hxw_test::ImportDocument;
using hxw_test::kKsi;
using Lines = std::vector<std::string>;

// What the import says of a section the model's rules refuse, which it keeps as the card gives it.
const std::string kept =
    "the section is kept as the card gives it, and the analysis refuses it while the bridge uses it.";

// Shapes A to D stored under numbers 1 to 4 by member 99, which has no member card.
Lines storedShapes() {
  // Squares of 1.00 to 4.00 ft, so no two stored shapes are alike. The store number in columns
  // 62-63 gives the names "(Store)1" to "(Store)4" that the profiles are compared with.
  return {card("201", {{9, "99"}, {18, " 1"}, {20, "00100"}, {25, "00100"}, {62, " 1"}}),
          card("201", {{9, "99"}, {18, " 1"}, {20, "00200"}, {25, "00200"}, {62, " 2"}}),
          card("201", {{9, "99"}, {18, " 1"}, {20, "00300"}, {25, "00300"}, {62, " 3"}}),
          card("201", {{9, "99"}, {18, " 1"}, {20, "00400"}, {25, "00400"}, {62, " 4"}})};
}

// A section card of member 1 that uses stored shape n at the distance (xxx.x ft).
std::string uses(const std::string& distance, const std::string& store, const std::string& code = "201") {
  // A store number in columns 15-16 refers to a shape already stored and makes none. With code
  // "200" the card looks among the stored boxes, with "201" among the other sections. The distance
  // "0400" is 40.0 ft.
  return card(code, {{9, " 1"}, {11, distance}, {15, store}});
}

// Turns a profile into names for comparison. Each pointer is followed, so the profile must not
// contain a null.
std::vector<std::string> names(const std::vector<BaseShape*>& shapes) {
  std::vector<std::string> result;
  for (const BaseShape* shape : shapes) result.push_back(shape->getName());
  return result;
}

// A section card changes the section from its distance to the end of the segment that holds it. On
// a member of 120 ft, A at 0 covers 0-120, B at 40 cuts that into 0-40 and 40-120, and C at 80
// cuts the second part again. Distances and shapes run in parallel, with a begin and an end entry
// for each segment.
TEST(HXWstructureTest, SectionProfilesSplitTheSegmentThatHoldsEachChange) {
  const std::string a = "(Store)1", b = "(Store)2", c = "(Store)3", d = "(Store)4";
  // Repeating B at 40 changes nothing, but D at 40 takes over 40-80 and leaves B a segment of zero
  // length. The first card covers the member from 0 even if its distance is 50. Beyond the end at
  // 120, a box card is dropped, while a section card leaves a zero-length segment there.
  struct Case {
    const char* what;
    Lines cards;
    std::vector<double> distances;
    std::vector<std::string> shapes;
  } const cases[] = {
      {"A at 0, B at 40, C at 80",
       {uses("0000", " 1"), uses("0400", " 2"), uses("0800", " 3")},
       {0, 40, 40, 80, 80, 120},
       {a, a, b, b, c, c}},
      {"B again at 40",
       {uses("0000", " 1"), uses("0400", " 2"), uses("0800", " 3"), uses("0400", " 2")},
       {0, 40, 40, 80, 80, 120},
       {a, a, b, b, c, c}},
      {"D at 40",
       {uses("0000", " 1"), uses("0400", " 2"), uses("0800", " 3"), uses("0400", " 4")},
       {0, 40, 40, 40, 40, 80, 80, 120},
       {a, a, b, b, d, d, c, c}},
      {"the first card covers the member", {uses("0500", " 1")}, {0, 120}, {a, a}},
      {"a box card beyond the end", {uses("0000", " 1"), uses("1300", " 2", "200")}, {0, 120}, {a, a}},
      {"a section card beyond the end",
       {uses("0000", " 1"), uses("1300", " 2")},
       {0, 120, 120, 120},
       {a, a, b, b}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ImportDocument document;
    Lines lines = storedShapes();
    // Box cards refer to box shapes; store 2 as a box too, for the box card above.
    lines.push_back(card("200", {{9, "99"}, {23, "0400"}, {27, "0600"}, {74, " 2"}}));
    // "1200" is 120.0 ft, the last distance in each expected profile.
    lines.push_back(card("100", {{9, " 1"}, {17, "G"}, {18, "1200"}}));
    lines.insert(lines.end(), k.cards.begin(), k.cards.end());
    document.read(lines);
    ASSERT_EQ(document.input().getNumSpans(), 1);
    const Span& span = *document.input().getSpan(0);
    EXPECT_EQ(span.getSectionDistances(), k.distances);
    EXPECT_EQ(names(span.getSectionShapes()), k.shapes);
  }
}

// Member 1 spells out 3600 ksi and 150 lb/ft3 and member 2 leaves both blank; they must share "Mat
// 1". Member 3 differs in unit weight and gets "Mat 2".
TEST(HXWstructureTest, MemberCardValuesAndMaterials) {
  ImportDocument document;
  const Lines messages = document.read({
      card("100", {{9, " 1"}, {17, "G"}, {18, "1205"}, {32, "03600"}, {42, "150"}}),
      card("100", {{9, " 2"}, {17, "G"}, {18, "1000"}}),
      card("100", {{9, " 3"}, {17, "G"}, {18, "1000"}, {42, "145"}}),
  });
  EXPECT_TRUE(messages.empty());
  const BridgeModelInput& input = document.input();
  ASSERT_EQ(input.getNumSpans(), 3);
  EXPECT_DOUBLE_EQ(input.getSpan(0)->getLength(), 120.5);
  struct Expected {
    const char* material;
    double unitWeight;
  } const expected[] = {{"Mat 1", 150.0}, {"Mat 1", 150.0}, {"Mat 2", 145.0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::vector<BaseMaterial*> materials = input.getSpan(i)->getMaterials();
    // Two entries are the begin and the end of one segment: the material runs unchanged over the
    // whole span.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->getName(), expected[i].material);
    EXPECT_NEAR(materials[0]->getElasticModulus(), 3600.0 * kKsi, 1e-6);
    EXPECT_DOUBLE_EQ(materials[0]->getUnitWeight(), expected[i].unitWeight);
  }
  // Two spans without section cards share the one dummy section.
  EXPECT_EQ(input.getNumSectionShapes(), 1);
  EXPECT_EQ(input.getSpan(0)->getSectionShapes()[0]->getName(), "Dummy Section");
  // Compares the pointers, not the names: both spans must refer to one and the same shape object.
  EXPECT_EQ(input.getSpan(1)->getSectionShapes()[0], input.getSpan(0)->getSectionShapes()[0]);
}

// Member-located names run together ("312.5"); each member still finds its own section.
TEST(HXWstructureTest, EachMemberFindsItsOwnSectionWhateverTheNames) {
  // Member 3 at 12.5 ft and member 31 at 2.5 ft lead to the same name, so a lookup by name could
  // give one member the other's section. Thirty-one spans are needed to reach member 31.
  ImportDocument document;
  Lines lines;
  for (int m = 1; m <= 31; ++m) {
    // The member number fills columns 9-10 right-aligned, so 9 becomes " 9" and 10 stays "10".
    const std::string number = (m < 10 ? " " : "") + std::to_string(m);
    lines.push_back(card("100", {{9, number}, {17, "G"}, {18, "0500"}}));
  }
  lines.push_back(card("201", {{9, " 3"}, {11, "0125"}, {18, " 1"}, {20, "00300"}, {25, "00300"}}));
  lines.push_back(card("201", {{9, "31"}, {11, "0025"}, {18, " 1"}, {20, "00500"}, {25, "00500"}}));
  document.read(lines);
  const BridgeModelInput& input = document.input();
  ASSERT_EQ(input.getNumSpans(), 31);
  // Span indexes start at 0, so member 3 is span 2 and member 31 is span 30.
  const std::vector<BaseShape*> three = input.getSpan(2)->getSectionShapes();
  const std::vector<BaseShape*> thirtyOne = input.getSpan(30)->getSectionShapes();
  EXPECT_EQ(three[0]->getName(), "Rectangle (Loc)312.5");
  EXPECT_EQ(thirtyOne[0]->getName(), "Rectangle (Loc)312.5 1");
  // The areas settle the matter where names cannot: 3.00 by 3.00 ft gives 9 and 5.00 by 5.00 ft
  // gives 25.
  EXPECT_DOUBLE_EQ(three[0]->getSectionProperties(false).Area, 9.0);
  EXPECT_DOUBLE_EQ(thirtyOne[0]->getSectionProperties(false).Area, 25.0);
}

// Takes the base class, so that bents and end supports can be asked alike. The tests read an end
// support's type from its back connection.
int backType(const Substructure* sub) {
  return sub->getConnectionBack().getConnectionType();
}

// Checks the bridge twice over: by walking the connectivity from the first span and the first
// substructure, and by index in the model's own lists. The two must agree, with three spans
// standing between four substructures.
TEST(HXWstructureTest, SpansBentsAndSupportsStandInBridgeOrder) {
  ImportDocument document;
  const Lines messages = document.read(hxw_test::threeSpanLines());
  const BridgeModelInput& input = document.input();
  const BridgeConnectivity& order = *document.manager().getBridgeModel()->getConnectivity();
  ASSERT_EQ(input.getNumSpans(), 3);
  ASSERT_EQ(input.getNumBents(), 2);
  std::vector<std::string> spans;
  // Each walk follows the "ahead" links until they give null, so a broken link would shorten the
  // list and fail the comparison.
  for (const Span* span = order.getFirstSpan(); span != nullptr; span = order.getSpanAhedOfSpan(span))
    spans.push_back(span->getName());
  EXPECT_EQ(spans, (std::vector<std::string>{"Span 1", "Span 2", "Span 3"}));
  std::vector<std::string> subs;
  for (const Substructure* sub = order.getFirstSubstructure(); sub != nullptr;
       sub = order.getSubAhedOfSub(sub))
    subs.push_back(sub->getName());
  EXPECT_EQ(subs, (std::vector<std::string>{"Support 1", "Bent 1", "Bent 2", "Support 2"}));
  EXPECT_EQ(backType(order.getFirstSubstructure()), ConnectionHorz::ROLLER);
  EXPECT_EQ(backType(order.getLastSubstructure()), ConnectionHorz::PIN);
  // With bents and end supports in each of the four places, no default support may remain.
  EXPECT_EQ(input.getNumDefaultSupports(), 0);
  EXPECT_EQ(input.getBent(0)->getName(), "Bent 1");
  EXPECT_EQ(input.getBent(1)->getName(), "Bent 2");
  // Both columns are called "Column 1", as the number counts within a bent. The pointer to the
  // bent is what tells them apart, and it is checked in both directions.
  ASSERT_EQ(input.getNumColumns(), 2);
  const char* types[] = {"Column Type z1", "Column Type z2"};
  const int bottoms[] = {ConnectionVert::FIX, ConnectionVert::PIN};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Column& column = *input.getColumn(i);
    EXPECT_EQ(column.getName(), "Column 1");
    EXPECT_EQ(column.getBent(), input.getBent(i));
    EXPECT_EQ(column.getColumnType()->getName(), types[i]);
    // The card's length of 25.0 ft does reach the column type, whose sections run from 0 to 25.
    // What the messages below report is that the column's elevations do not follow it.
    EXPECT_EQ(column.getColumnType()->getSectionDistances(), (std::vector<double>{0.0, 25.0}));
    EXPECT_EQ(column.getConnectionBottom().getConnectionType(), bottoms[i]);
    EXPECT_EQ(input.getBent(i)->getColumns(), std::vector<Column*>{input.getColumn(i)});
  }
  EXPECT_EQ(
      messages,
      (Lines{"Line 4, card 100: the column length 25.0 ft of Bent 1 is not applied; its column keeps the "
             "default elevations; please check them.",
             "Line 5, card 100: the column length 25.0 ft of Bent 2 is not applied; its column keeps the "
             "default elevations; please check them."}));
}

// Each block has a document of its own, so that nothing made in one bridge is counted in another.
TEST(HXWstructureTest, EndsHingesAndBentsOfSmallBridges) {
  {
    // Two spans have three places for a support, the two ends and the joint between them. With no
    // end codes on the member cards, each place gets a default support fixed on both sides.
    SCOPED_TRACE("no bent cards: fixed default supports between the spans");
    ImportDocument document;
    document.read({card("100", {{9, " 1"}, {17, "G"}, {18, "1000"}}),
                   card("100", {{9, " 2"}, {17, "G"}, {18, "1000"}})});
    const BridgeModelInput& input = document.input();
    EXPECT_EQ(input.getNumBridgeSupports(), 0);
    ASSERT_EQ(input.getNumDefaultSupports(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(input.getDefaultSupport(i)->getConnectionBack().getConnectionType(), ConnectionHorz::FIX);
      EXPECT_EQ(input.getDefaultSupport(i)->getConnectionAhed().getConnectionType(), ConnectionHorz::FIX);
    }
  }
  {
    // Column 15 is the code for the begin and column 16 for the end, so a single span supplies
    // both supports. The lowercase letters "p" and "r" must be understood as pin and roller.
    SCOPED_TRACE("one span reads both ends");
    ImportDocument document;
    document.read({card("100", {{9, " 1"}, {15, "p"}, {16, "r"}, {17, "G"}, {18, "1000"}})});
    const BridgeModelInput& input = document.input();
    ASSERT_EQ(input.getNumBridgeSupports(), 2);
    EXPECT_EQ(input.getBridgeSupport(0)->getName(), "Support 1");
    EXPECT_EQ(backType(input.getBridgeSupport(0)), ConnectionHorz::PIN);
    EXPECT_EQ(input.getBridgeSupport(1)->getName(), "Support 2");
    EXPECT_EQ(backType(input.getBridgeSupport(1)), ConnectionHorz::ROLLER);
    EXPECT_EQ(input.getNumDefaultSupports(), 0);
  }
  {
    SCOPED_TRACE("hinges");
    ImportDocument document;
    document.read({card("100", {{9, " 1"}, {17, "G"}, {18, "1000"}}),
                   card("100", {{9, " 2"}, {17, "G"}, {18, "1000"}, {28, "0450"}})});
    const BridgeModelInput& input = document.input();
    EXPECT_EQ(input.getSpan(0)->getNumHinges(), 0);
    ASSERT_EQ(input.getSpan(1)->getNumHinges(), 1);
    // Hinges of a span are counted from 1 here, unlike the spans. This is the span's first hinge
    // and is still called "Hinge 2", so the number in the name is no count within the span.
    const SpanHinge& hinge = *input.getSpan(1)->getHinge(1);
    EXPECT_EQ(hinge.getName(), "Hinge 2");
    EXPECT_DOUBLE_EQ(hinge.getDistanceInSpan(), 45.0);
    EXPECT_EQ(hinge.getHingeInSpan(), input.getSpan(1));
  }
  {
    // A member card with a blank column 17 is a bent. Without section cards it makes no bent,
    // column or column type and gives no message, and the three default supports stay as if the
    // card were absent.
    SCOPED_TRACE("a bent without section cards makes nothing");
    ImportDocument document;
    const Lines messages = document.read({card("100", {{9, " 1"}, {17, "G"}, {18, "1000"}}),
                                          card("100", {{9, " 2"}, {17, "G"}, {18, "1000"}}),
                                          card("100", {{9, " 3"}, {18, "0250"}})});
    EXPECT_EQ(document.input().getNumBents(), 0);
    EXPECT_EQ(document.input().getNumColumns(), 0);
    EXPECT_EQ(document.input().getNumColumnTypes(), 0);
    EXPECT_EQ(document.input().getNumDefaultSupports(), 3);
    EXPECT_TRUE(messages.empty());
  }
}

// Cards that cannot be placed are skipped or replaced with a message; the connectivity record's
// own checks still hold.
TEST(HXWstructureTest, UnplaceableCardsAreReportedAndTheModelStaysConsistent) {
  // One bad card of each sort among three good spans. The model must keep the three spans, leave
  // out what cannot be placed and still pass its own connectivity check.
  ImportDocument document;
  // The two misplaced bents are given sections, because a bent without any is passed over silently
  // and would never reach the check of its position.
  const std::string bentSection = "00400";
  const Lines messages = document.read({
      card("100", {{9, " 4"}, {18, "0250"}}),  // bent before its spans
      card("100", {{9, " 1"}, {17, "G"}, {18, "1000"}}), card("100", {{9, " 2"}, {17, "G"}, {18, "1000"}}),
      card("100", {{9, " 3"}, {17, "G"}, {18, "1000"}, {28, "1200"}}),  // hinge beyond the span
      card("100", {{9, "12"}, {18, "0250"}}),                           // bent 9 of three spans
      card("100", {{9, " 5"}, {17, "X"}, {18, "0250"}}),                // neither span nor bent
      card("201", {{9, " 4"}, {18, " 1"}, {20, bentSection}, {25, bentSection}}),
      card("201", {{9, "12"}, {18, " 1"}, {20, bentSection}, {25, bentSection}}),
      card("201", {{9, " 1"}, {11, "-100"}, {18, " 1"}}),                 // negative distance
      card("201", {{9, " 2"}, {15, " 9"}}),                               // unknown stored section
      card("201", {{9, " 3"}, {18, " 1"}, {53, "00500000"}}),             // 5000 ksi: MatSection 1
      card("200", {{9, " 3"}, {11, "0500"}, {15, " 3"}, {69, "07000"}}),  // no box 3, no 7000 ksi
  });
  const BridgeModelInput& input = document.input();
  EXPECT_EQ(input.getNumSpans(), 3);
  EXPECT_EQ(input.getNumBents(), 0);
  EXPECT_EQ(input.getNumColumns(), 0);
  EXPECT_EQ(input.getNumColumnTypes(), 0);
  // checkLoaded is the check made of a record that was loaded; it must not throw, so the skipped
  // bents may leave no half-made links.
  EXPECT_NO_THROW(document.manager().getBridgeModel()->getConnectivity()->checkLoaded());
  EXPECT_EQ(input.getSpan(2)->getNumHinges(), 0);
  // Span 1 lost its one section card to a negative distance and span 2 refers to store 9, which
  // does not exist. By either way the span ends with the dummy section over its full length.
  for (int i : {0, 1})
    EXPECT_EQ(names(input.getSpan(i)->getSectionShapes()),
              (std::vector<std::string>{"Dummy Section", "Dummy Section"}));
  // The box card at 50 ft names a box that was never stored. It still splits the span there, with
  // the dummy from 50 to 100, and its modulus still applies.
  EXPECT_EQ(input.getSpan(2)->getSectionDistances(), (std::vector<double>{0, 50, 50, 100}));
  EXPECT_EQ(names(input.getSpan(2)->getSectionShapes()),
            (std::vector<std::string>{"Rectangle (Loc)30.0", "Rectangle (Loc)30.0", "Dummy Section",
                                      "Dummy Section"}));
  // 5000 ksi from 0 on, 7000 ksi from 50 ft on; the member's own material keeps a zero-length
  // segment at 0, as a change at a segment's begin leaves it.
  std::vector<std::string> materials;
  for (const BaseMaterial* m : input.getSpan(2)->getMaterials()) materials.push_back(m->getName());
  // In pairs: "Mat 1" from 0 to 0, 5000 ksi from 0 to 50 and 7000 ksi from 50 to 100. The shapes
  // have no such zero-length start, because a span's first section card covers the whole span.
  EXPECT_EQ(materials, (std::vector<std::string>{"Mat 1", "Mat 1", "MatSection 1", "MatSection 1",
                                                 "MatSection 2", "MatSection 2"}));
  EXPECT_EQ(input.getSpan(2)->getMaterialDistances(), (std::vector<double>{0, 0, 0, 50, 50, 100}));
  EXPECT_EQ(
      messages,
      (Lines{
          "Line 9, card 201: the width (Width) of section \"Rectangle (Loc)1-10.0\" must be positive; it is "
          "0.00 in, from the width in columns 25-29; " +
              kept,
          "Line 11, card 201: the width (Width) of section \"Rectangle (Loc)30.0\" must be positive; it is "
          "0.00 in, from the width in columns 25-29; " +
              kept,
          "Line 1, card 100: bent 4 of member 4 does not stand between two spans read before it; no bent, "
          "column or column type is made.",
          "Line 9, card 201: the distance -10.0 ft is negative; the card is skipped.",
          "Line 10, card 201: the section it names was not made; the member takes \"Dummy Section\" "
          "there.",
          "Line 12, card 200: the section it names was not made; the member takes \"Dummy Section\" "
          "there.",
          "Line 4, card 100: the hinge distance 120.0 ft lies outside the span; no hinge is made.",
          "Line 5, card 100: bent 9 of member 12 does not stand between two spans read before it; no "
          "bent, column or column type is made.",
          "Line 6, card 100: the member kind \"X\" in column 17 is neither a span nor a bent; the card "
          "makes nothing."}));
}

// A modulus the material pass made nothing for (here: the pass saw only the member cards) gives
// the member's own material, never a null.
TEST(HXWstructureTest, UnknownModulusTakesTheMembersOwnMaterial) {
  // The passes are called one by one, as document.read() would show them the same cards and the
  // missing material could not arise.
  ImportDocument document;
  const Lines members = {card("100", {{9, " 1"}, {17, "G"}, {18, "1000"}, {42, "145"}})};
  Lines lines = members;
  lines.push_back(card("201", {{9, " 1"}, {18, " 1"}, {53, "00500000"}}));
  lines.push_back(card("201", {{9, " 1"}, {11, "0500"}, {18, " 2"}, {53, "00600000"}}));
  HXWcreator creator(&document.manager());
  Lines messages;
  // The material pass sees the member card alone, so neither 5000 nor 6000 ksi is ever made. The
  // other passes get the full list, and the structure pass comes last because it looks up the
  // shapes and materials made before it. All four append to the same messages.
  creator.readMaterialCards(members, messages);
  creator.readSectionCards(lines, messages);
  creator.countMemberCards(lines, messages);
  creator.readStructureCards(lines, messages);
  const Span& span = *document.input().getSpan(0);
  std::vector<std::string> materials;
  for (const BaseMaterial* m : span.getMaterials()) materials.push_back(m->getName());
  // Both section cards fall back to the material already in force, so the change at 50 ft splits
  // nothing and one segment remains.
  EXPECT_EQ(materials, (std::vector<std::string>{"Mat 1", "Mat 1"}));
  EXPECT_EQ(
      messages,
      (Lines{"Line 2, card 201: the width (Width) of section \"Rectangle (Loc)10.0\" must be positive; it "
             "is 0.00 in, from the width in columns 25-29; " +
                 kept,
             "Line 3, card 201: the width (Width) of section \"Rectangle (Loc)150.0\" must be positive; it "
             "is 0.00 in, from the width in columns 25-29; " +
                 kept,
             "Line 2, card 201: no material of 5000.0 ksi was made; the member's own material "
             "\"Mat 1\" is used.",
             "Line 3, card 201: no material of 6000.0 ksi was made; the member's own material "
             "\"Mat 1\" is used."}));
}

// Saves an imported bridge, loads it into a second manager, saves it again and compares the two
// files, then runs the analysis on the loaded copy. This shows that an import gives a document
// that can be opened and solved, not just a model in memory.
TEST(HXWstructureTest, ThreeSpanBridgeSavesReloadsAndSolves) {
  test_support::TempFile first("first.orv");
  test_support::TempFile second("second.orv");
  // The guard is built on the pump, so the pump is declared first and is destroyed after it.
  MessagePump pump;
  ProgramGuard program(pump);
  fillProgramContext(program.context());
  {
    // The first manager ends with this block, so the second can know the bridge from the saved
    // file alone.
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    // The import specification is set after the reset and before any card is read.
    switchToImportSpecification(*manager);
    HXWcreator creator(manager.get());
    std::vector<std::string> messages;
    creator.read(hxw_test::threeSpanLines(), messages);
    saveDocument(*manager, first.path());
  }
  {
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, first.path());
    manager->afterLoad();
    // Saved before the analysis runs, so the second file holds what loading gave and no results.
    saveDocument(*manager, second.path());
    // Equal text means that loading lost, added and rounded nothing that a save writes out.
    EXPECT_EQ(test_support::readText(first.path()), test_support::readText(second.path()));
    manager->runAnalysis();
    // The stage text is added to a failure, to show how far the analysis came.
    EXPECT_TRUE(manager->stageReached(AnalysisStage::fe)) << analysisStageText(manager->getStage());
    // Has to stop the test on null, because the next line follows the pointer to count the load
    // cases.
    ASSERT_NE(manager->getSplineModel(), nullptr);
    EXPECT_GT(manager->getSplineModel()->getAnalysis().getLoadCases().size(), 0u);
  }
  resetUserUnitsCfg();
}

}  // namespace hxw_structure_test

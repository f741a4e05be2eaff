// The displacement chapter of one load, on the analysed one-span bridge against beam theory and
// free thermal strain, and with a recording provider where only the request itself can tell.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LoadChapterTestSupport.h"
#include "ReportDocumentFixture.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGen6DOFdisp.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SteelMaterial.h"
#include "support/GoldenFile.h"
#include "support/ProgramGuard.h"
#include "support/ReportFixtures.h"

namespace rgen6dof_disp_test {

using namespace load_chapter_test;

// Model lengths are in feet, while the displacement tables print columns 2 to 4 in inches, so each
// hand-calculated deflection below is multiplied by this before it is compared.
constexpr double kInchesPerFoot = 12.0;
// The fixture's girder: 6 ft wide, 4 ft deep.
constexpr double kInertia = 6.0 * 4.0 * 4.0 * 4.0 / 12.0;  // ft^4
constexpr double kCreepStrain = -0.000525;                 // the document's default
// The drop is the exact negative of the rise by default, which is why one constant serves both
// temperature passes.
constexpr double kRise = 35.0;                             // the default T1 and -T2

// Reads the modulus from the analysed model instead of repeating a literal, so beam theory and the
// analysis share one stiffness. It relies on material 0 being the girder's concrete.
double girderModulus(AnalysedBridge& bridge) {
  return bridge.manager().getBridgeModel()->getModelInput()->getMaterial(0)->getElasticModulus();
}

// The row of a displacement table at the distance printed in its first column.
int rowAt(const ReportTable& table, const std::string& distance) {
  // The lookup compares printed text, so the caller must pass the two decimals and, at a hinge,
  // the " L" or " R" mark. Rows count from 1, which leaves 0 free to mean that nothing matched.
  const int row = report_reading::rowLabelled(table, distance);
  // A helper that returns a value cannot use a fatal ASSERT, so a missing row is recorded here and
  // 0 still goes back to the caller.
  EXPECT_NE(row, 0) << "no row at " << distance;
  return row;
}

TEST(RGen6DOFdisp, AddedDeadLoadSagsTheSimpleSpanAsBeamTheorySays) {
  AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(10);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter), (std::vector<std::string>{"Additional Dead Load - FE Displacements",
                                                         "FE Displacement is in Global Coordinate System"}));
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& span = *tables[0];
  EXPECT_EQ(report_reading::titleOf(span), "Span 1");
  // The unit row fixes the column layout the other tests count on: distance in column 1, three
  // displacements in 2 to 4, three rotations in 5 to 7.
  EXPECT_EQ(report_reading::rowOf(span, 2),
            (std::vector<std::string>{"ft", "in", "in", "in", "°", "°", "°"}));
  // -5 w L^4 / (384 E I) at mid-span, in inches: -0.9419 in for E = 3600 ksi.
  const double w = report_fixtures::kAddedDeadLoad;
  const double L = report_fixtures::kSpanLength;
  const double expected =
      -5.0 * w * std::pow(L, 4) / (384.0 * girderModulus(bridge) * kInertia) * kInchesPerFoot;
  // Pins the closed form to the number worked by hand, so a change to the fixture's load, span or
  // modulus shows up here and not as an apparent error of the chapter.
  EXPECT_NEAR(expected, -0.9419, 5e-5);
  const int mid = rowAt(span, "50.00");
  // Column 3 is the vertical displacement. The value may differ from theory by 0.1 percent, about
  // 0.00094 in; the next check then fixes the exact text, with four significant digits and an
  // exponent without padding.
  EXPECT_NEAR(numberIn(span, mid, 3), expected, 1e-3 * std::fabs(expected));
  EXPECT_EQ(span.getCell(mid, 3).text, "-9.419E-1");
  // The ends stay on their supports.
  EXPECT_LT(std::fabs(numberIn(span, rowAt(span, "0.00"), 3)), 1e-5);
  EXPECT_LT(std::fabs(numberIn(span, rowAt(span, "100.00"), 3)), 1e-5);
  EXPECT_TRUE(test_support::matchesGoldenFile("displacements-added-dead-load-one-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGen6DOFdisp, TemperatureMovesTheSlidingEndByTheRiseThenByTheDrop) {
  AnalysedBridge bridge(Bridge::oneSpan, switchOnTemperatureAndCreep);
  const auto chapter = bridge.chapter(17);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter),
            (std::vector<std::string>{"Temperature Load - FE Displacements",
                                      "FE Displacement is in Global Coordinate System",
                                      "Temperature Rise (or T1)", "Temperature Drop (or T2)"}));
  // The rise's table stands between the two headings, the drop's after the second.
  std::vector<std::string> order;
  // Texts and tables are collected in document order into one list, because textsOf and tablesOf
  // separate them and so cannot show which table belongs to which heading.
  for (const ReportElement* element : chapter->getChildren()) {
    if (const auto* text = dynamic_cast<const ReportText*>(element)) order.push_back(text->getText());
    if (dynamic_cast<const ReportTable*>(element) != nullptr) order.push_back("table");
  }
  // Only the last four entries count, which leaves the title and the coordinate system note out of
  // the comparison. The list must hold at least four entries for this iterator arithmetic to be
  // valid.
  EXPECT_EQ(
      std::vector<std::string>(order.end() - 4, order.end()),
      (std::vector<std::string>{"Temperature Rise (or T1)", "table", "Temperature Drop (or T2)", "table"}));
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 2u);
  const double alpha =
      bridge.manager().getBridgeModel()->getModelInput()->getMaterial(0)->getTemperatureCoeff();
  // The expected texts below depend on this coefficient: 6.0e-6 * 35 * 100 ft * 12 = 0.252 in.
  // Stopping here keeps a changed material default from looking like a wrong displacement.
  ASSERT_EQ(alpha, 6.0e-6);
  // Free expansion from the pinned end: alpha * T * L, 0.2520 in for 35 degrees over 100 ft.
  const double rise = alpha * kRise * report_fixtures::kSpanLength * kInchesPerFoot;
  const struct {
    const ReportTable* table;
    double expected;
    const char* text;
  } passes[] = {{tables[0], rise, "2.520E-1"}, {tables[1], -rise, "-2.520E-1"}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.text);
    // The row at 100 ft is the sliding end, where the expansion of the whole span adds up; column
    // 2 is the movement along the span.
    const int end = rowAt(*pass.table, "100.00");
    // The tolerance is taken from the rise in both passes, since the drop's expected value is
    // negative and would give a negative tolerance.
    EXPECT_NEAR(numberIn(*pass.table, end, 2), pass.expected, 1e-3 * rise);
    EXPECT_EQ(pass.table->getCell(end, 2).text, pass.text);
  }
  // The locations are not scaled: both passes list the same points.
  ASSERT_EQ(tables[0]->getRows(), tables[1]->getRows());
  // The loop starts at row 1, so the heading rows must agree between the passes as well as the
  // stations.
  for (int row = 1; row <= tables[0]->getRows(); ++row)
    EXPECT_EQ(tables[0]->getCell(row, 1).text, tables[1]->getCell(row, 1).text) << row;
  EXPECT_TRUE(test_support::matchesGoldenFile("displacements-temperature-one-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGen6DOFdisp, CreepShortensTheSpanByTheCreepStrainWhateverTheThermalCoefficient) {
  // The creep factor is the strain divided by the coefficient, -87.5 for 6.0e-6 and about -116.67
  // for 4.5e-6. Multiplied by its own coefficient, each gives back -0.000525, so both runs must
  // print the same shortening. A factor fixed for one coefficient would pass only one of them.
  for (double alpha : {6.0e-6, 4.5e-6}) {
    SCOPED_TRACE(alpha);
    AnalysedBridge bridge(Bridge::oneSpan, [alpha](AppManager& manager) {
      switchOnTemperatureAndCreep(manager);
      BaseMaterial& concrete = *manager.getBridgeModel()->getModelInput()->getMaterial(0);
      concrete.setTemperatureCoeff(alpha);
      concrete.compute();
    });
    const auto chapter = bridge.chapter(24);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(textsOf(*chapter).size(), 2u) << "no temperature headings";
    const auto tables = tablesOf(*chapter);
    ASSERT_EQ(tables.size(), 1u);
    // -0.000525 * 100 ft = -0.63 in.
    const double expected = kCreepStrain * report_fixtures::kSpanLength * kInchesPerFoot;
    const int end = rowAt(*tables[0], "100.00");
    EXPECT_NEAR(numberIn(*tables[0], end, 2), expected, 1e-3 * std::fabs(expected));
    EXPECT_EQ(tables[0]->getCell(end, 2).text, "-6.300E-1");
  }
}

// With a coefficient of 0 the factor cannot be strain over coefficient; creepScale then returns
// the strain itself, as the case "concretes of 0 only" below shows. This test checks that no
// infinity or NaN reaches the printed cells.
TEST(RGen6DOFdisp, ConcreteWithoutThermalCoefficientPrintsFiniteCreepValues) {
  AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    switchOnTemperatureAndCreep(manager);
    BaseMaterial& concrete = *manager.getBridgeModel()->getModelInput()->getMaterial(0);
    concrete.setTemperatureCoeff(0.0);
    concrete.compute();
  });
  const auto chapter = bridge.chapter(24);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  // Two rows are headings, so without this check an empty table would pass the loop below without
  // testing a single value.
  ASSERT_GT(tables[0]->getRows(), 2);
  for (int row = 3; row <= tables[0]->getRows(); ++row)
    for (int column = 2; column <= 7; ++column) EXPECT_TRUE(std::isfinite(numberIn(*tables[0], row, column)));
}

TEST(RGen6DOFdisp, ATendonsDisplacementsAreTheLossManagersBeforeAndAfterTheLosses) {
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { report_fixtures::addCables(manager, true); });
  // Each cable takes two consecutive parameters, before and after losses: 0 and 1 are Cable 1, and
  // 2 and 3 are the cable in no span used at the end. The data kind is what the direct request
  // needs to fetch the same state.
  const struct {
    int parameter;
    const char* name;
    int dataKind;
  } cases[] = {{0, "Cable 1 - Before Losses", 5}, {1, "Cable 1 - After Losses", 9}};
  BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [chapter, tables] = namedChapter(bridge, 44, c.parameter, c.name);
    ASSERT_NE(chapter, nullptr);
    ASSERT_EQ(tables.size(), 1u);
    TransportPrestress request;
    // Asks for the same cable, span and state as the chapter, so the table is compared with the
    // source values and not with a second calculation.
    request.setRequest(input.getPrestressCable(0), input.getSpan(0), c.dataKind, 1);
    ASSERT_TRUE(bridge.manager().context().results().ask(request));
    const std::vector<double> positions = request.getPositions();
    const std::vector<double> sag = request.getComponent(1);
    ASSERT_GT(positions.size(), 2u);
    // Two heading rows, then one row for each position of the answer; the loop below pairs them by
    // index.
    ASSERT_EQ(tables[0]->getRows(), 2 + static_cast<int>(positions.size()));
    // A tendon draped below the axis lifts the girder: up at mid-span.
    const std::size_t mid = positions.size() / 2;
    EXPECT_GT(sag[mid], 0.0);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const int row = 3 + static_cast<int>(i);
      // Distances print with two decimals, so rounding can move them by at most 0.005.
      EXPECT_NEAR(numberIn(*tables[0], row, 1), positions[i], 0.005);
      // Component 1 counts from 0 and lands in column 3. Four significant digits round by at most
      // 5e-4 of the value, the worst case being a mantissa near 1.000. The small constant keeps
      // the tolerance above zero where the displacement is zero.
      EXPECT_NEAR(numberIn(*tables[0], row, 3), sag[i] * kInchesPerFoot,
                  5e-4 * std::fabs(sag[i] * kInchesPerFoot) + 1e-12);
    }
  }
  // The cable in no span is in no frame: its tables keep their headers alone.
  for (int parameter : {2, 3}) {
    SCOPED_TRACE(parameter);
    const auto chapter = bridge.chapter(44, parameter);
    ASSERT_NE(chapter, nullptr);
    const auto tables = tablesOf(*chapter);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->getRows(), 2);
  }
}

// The two nodes of a hinge stand at one distance of the span: the table marks them " L" and " R" as
// the force tables mark the hinge's points, and the girder's slope breaks there under its own weight.
TEST(RGen6DOFdisp, TheTwoSidesOfAHingeReadLeftAndRightAsInTheForceTables) {
  AnalysedBridge bridge(Bridge::twoSpansHinged);
  const auto chapter = bridge.chapter(3);
  ASSERT_NE(chapter, nullptr);
  // The hinge lies 20 ft into the second span, so that span's table is picked by its title and not
  // by its position in the chapter.
  const ReportTable* span2 = nullptr;
  for (const ReportTable* table : tablesOf(*chapter))
    if (report_reading::titleOf(*table) == "Span 2") span2 = table;
  ASSERT_NE(span2, nullptr);
  const int left = rowAt(*span2, "20.00 L");
  const int right = rowAt(*span2, "20.00 R");
  // The left node must come directly before the right one, with no other station between them.
  EXPECT_EQ(right, left + 1);
  // Neither side may appear without its mark; 0 means that no row carries the plain label.
  EXPECT_EQ(report_reading::rowLabelled(*span2, "20.00"), 0);
  // The same deflection on both sides, a different slope (ZZ): the hinge turns.
  EXPECT_EQ(span2->getCell(left, 3).text, span2->getCell(right, 3).text);
  // Column 7 is the third rotation. Its texts must differ, or the table would have printed one
  // node twice.
  EXPECT_NE(span2->getCell(left, 7).text, span2->getCell(right, 7).text);
}

TEST(LoadCaseReportStations, OnlyTwoNodesAtOneDistanceAreMarkedAndByTheirMember) {
  ProgramGuard guard;
  Span span;
  Column column;
  // The 2 asks for two decimals, which is what makes 20.0 and 20.001 print alike in the case
  // "close but apart".
  const load_case_report::UnitColumn feet{"ft", 1.0, 2};
  const struct {
    const char* name;
    const BridgeObject* member;
    std::vector<double> distances;
    std::vector<std::string> cells;
  } cases[] = {
      {"no hinge", &span, {0.0, 50.0, 100.0}, {"0.00", "50.00", "100.00"}},
      {"a hinge", &span, {0.0, 20.0, 20.0, 100.0}, {"0.00", "20.00 L", "20.00 R", "100.00"}},
      {"two hinges", &span, {0.0, 20.0, 20.0, 80.0, 80.0}, {"0.00", "20.00 L", "20.00 R", "80.00 L", "80.00 R"}},
      // Printed alike, not one station: each stays unmarked.
      {"close but apart", &span, {20.0, 20.001}, {"20.00", "20.00"}},
      {"a column's bottom and top", &column, {0.0, 5.0, 5.0}, {"0.00", "5.00 B", "5.00 T"}},
  };
  // Marks depend on the distances themselves and not on their printed text. Of two equal
  // neighbours the first gets L and the second R on a span, or B and T on a column.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(load_case_report::stationCells(c.distances, feet, *c.member), c.cells);
  }
}

// Works on a model built by hand without an analysis, so the shared report helpers can be tested
// with materials, names and answers that the analysed bridges do not offer.
class LoadCaseReportTest : public ReportDocumentTest {
 protected:
  BridgeModelInput& input() { return *model().getModelInput(); }
  template <class Material>
  void addMaterial(double coefficient) {
    auto material = std::make_unique<Material>();
    material->setTemperatureCoeff(coefficient);
    material->compute();
    // Ownership passes to the model input, so the pointer must not be used afterwards. The cases
    // list their materials in model order, which needs -1 to place each one behind those already
    // there.
    input().insertMaterial(std::move(material), -1);
  }
};

TEST_F(LoadCaseReportTest, TheCreepFactorTakesTheFirstConcreteWithAThermalCoefficient) {
  // The first case separates three possible choices: the steel would give -43.75, the second
  // concrete -87.5, and only the first concrete gives -95.4545. With no usable concrete the plain
  // strain is the factor.
  const struct {
    const char* name;
    std::vector<std::pair<bool, double>> materials;  // (concrete, coefficient) in model order
    double factor;
  } cases[] = {
      // -0.000525 / 5.5e-6
      {"steel, then concretes of 5.5e-6 and 6.0e-6",
       {{false, 12.0e-6}, {true, 5.5e-6}, {true, 6.0e-6}},
       -95.4545},
      {"a concrete of 0 before one of 6.0e-6", {{true, 0.0}, {true, 6.0e-6}}, -87.5},
      {"concretes of 0 only", {{true, 0.0}, {true, 0.0}}, kCreepStrain},
      {"no concrete", {{false, 6.5e-6}}, kCreepStrain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty model. Without the reset the 5.5e-6 concrete of the first case
    // would remain first and decide the later factors too.
    manager().reset();
    for (const auto& [concrete, coefficient] : c.materials) {
      if (concrete)
        addMaterial<ConcreteMaterial>(coefficient);
      else
        addMaterial<SteelMaterial>(coefficient);
    }
    const double factor = load_case_report::creepScale(model(), loads());
    EXPECT_TRUE(std::isfinite(factor));
    // The tolerance is relative because the factors range from about -95 down to -0.000525; a
    // fixed one wide enough for the first would accept anything near zero for the last.
    EXPECT_NEAR(factor, c.factor, 1e-4 * std::fabs(c.factor));
  }
}

TEST_F(LoadCaseReportTest, MemberTitlesShareTheWidthBetweenBentAndColumn) {
  // 5 + 29 + 16 = 50 characters. The distinct characters at the end make it visible exactly where
  // the name was cut.
  const std::string bent50 = "Bent-" + std::string(29, 'x') + "0123456789ABCDEF";
  ASSERT_EQ(bent50.size(), 50u);
  const std::string span70 = std::string(63, 's') + "1234567";
  ASSERT_EQ(span70.size(), 70u);
  const std::vector<Span*> spans = addSpans(2);
  spans[0]->setName(span70);
  spans[1]->setName(span70 + "8");
  Bent* bent = bridge_test::addBent(model(), bent50);
  model().getConnectivity()->connectSubstructure(bent, spans[0], spans[1]);
  Column* column = bridge_test::addColumn(model(), bent, "Column 1", 0.0, nullptr);

  const std::string title = load_case_report::memberTitle(*column, 70);
  // Of the 70 characters, 2 go to the separator and each name may use 34. The bent keeps 15 at the
  // front, 3 dots and 16 at the end, which makes 34. The column name needs only 8, and the bent
  // does not receive what is left over.
  EXPECT_EQ(title, bent50.substr(0, 15) + "..." + bent50.substr(34) + ", Column 1");
  EXPECT_EQ(title.find(", "), 34u);
  EXPECT_EQ(load_case_report::memberTitle(*spans[0], 70), span70);
  // At 71 characters this name is one too long and is shortened to exactly the width, while the 70
  // character name above stays whole.
  EXPECT_EQ(load_case_report::memberTitle(*spans[1], 70).size(), 70u);
  // The member walk: spans in bridge order, then the bent's columns.
  EXPECT_EQ(load_case_report::reportedMembers(model(), true, true),
            (std::vector<BridgeObject*>{spans[0], spans[1], column}));
}

// Records the requests the structural model would answer and answers with three distances but
// only two rows of values.
class RecordingStructure {
 public:
  // Registers itself as the structural model's provider for as long as the object lives, so the
  // generator under test reaches this lambda through the document's router.
  RecordingStructure() {
    documentContext().results().answer<TransportDisplacement>(
        ProviderKind::structuralModel, [this](TransportDisplacement& request) {
          loadTypes.push_back(request.getLoadType());
          // -9 stands for a request without a load key. No expected key contains it, so a missing
          // key shows up as a mismatch instead of passing for a real one.
          keys.emplace_back(request.hasLoadKey() ? request.getLoadKey(0) : -9,
                            request.hasLoadKey() ? request.getLoadKey(1) : -9);
          for (double d : {0.0, 50.0, 100.0}) request.addDistance(d);
          // Values are given in feet and chosen to print as whole inches: 1/12 ft becomes 1.000E+0
          // and 2/12 ft becomes 2.000E+0.
          request.addValues({1.0 / 12.0, 2.0 / 12.0, 0.0, 0.0, 0.0, 0.0});
          request.addValues({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        });
  }
  // The lambda holds a pointer to this object, so it must leave the router before the object is
  // gone; this also clears the way for the next case's recorder.
  ~RecordingStructure() { documentContext().results().withdraw(ProviderKind::structuralModel); }
  // A copy would withdraw the provider a second time, and the registered lambda would still write
  // to the original's lists.
  RecordingStructure(const RecordingStructure&) = delete;
  RecordingStructure& operator=(const RecordingStructure&) = delete;

  // Both lists grow by one entry per request, so their length also tells how often the generator
  // asked.
  std::vector<int> loadTypes;
  std::vector<std::pair<int, int>> keys;
};

TEST_F(LoadCaseReportTest, DeadLoadStatesAreAskedByTheirKeyAndShortAnswersPrintDashes) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  addSpans(1);
  const struct {
    const char* name;
    int parameter;
    std::pair<int, int> key;
  } cases[] = {{"Initial", 0, {0, -1}}, {"Final", 1, {1, -1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that each case starts with empty lists and its own registration.
    RecordingStructure structure;
    report_reading::HandMadeItem item("Dead Load - FE Displacements", 3, c.name, 3, c.parameter);
    RGen6DOFdisp generator(item.leaf);
    const auto chapter = generator.generate();
    // A list of exactly one entry proves that the single span led to a single request, with load
    // type 1.
    EXPECT_EQ(structure.loadTypes, std::vector<int>{1});
    // The state travels in the first half of the key, 0 for Initial and 1 for Final, and the
    // second half stays -1.
    EXPECT_EQ(structure.keys, (std::vector<std::pair<int, int>>{c.key}));
    const auto tables = tablesOf(*chapter);
    ASSERT_EQ(tables.size(), 1u);
    // Two heading rows plus three distances: the number of rows follows the distances, even though
    // only two rows of values came back.
    ASSERT_EQ(tables[0]->getRows(), 5);
    EXPECT_EQ(report_reading::rowOf(*tables[0], 3),
              (std::vector<std::string>{"0.00", "1.000E+0", "2.000E+0", "0.000E+0", "0.000E+0", "0.000E+0",
                                        "0.000E+0"}));
    // Row 5 is the third distance, for which no values were supplied. Its station still prints,
    // and the six value cells show dashes instead of zeros that could be read as results.
    EXPECT_EQ(report_reading::rowOf(*tables[0], 5),
              (std::vector<std::string>{"100.00", "---", "---", "---", "---", "---", "---"}));
  }
}

}  // namespace rgen6dof_disp_test

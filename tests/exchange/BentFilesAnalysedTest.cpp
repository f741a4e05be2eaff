// The bent files of analysed bridges: their loads are the analysis' own reactions.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/XMLParser.h"
#include "exchange/BentModelFixture.h"
#include "exchange/CavorelCreator.h"
#include "exchange/NumericGolden.h"
#include "exchange/QuorvinCreator.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/TransportReac.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace bent_files_analysed_test {

using namespace bent_test;

// The number in field `field` (from 0) of a line whose fields are separated by commas.
double numberIn(const std::string& line, int field) {
  std::size_t begin = 0;
  for (int f = 0; f < field; ++f) begin = line.find(',', begin) + 1;
  return std::stod(line.substr(begin, line.find(',', begin) - begin));
}

std::string lineStarting(const Lines& lines, const std::string& start, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return lines[i];
  return {};
}

// Two spans of 100 ft on a bent of two stocky columns: the middle support of a continuous beam
// takes 1.25 w L of a uniform load, the self weight and the design lane alike.
TEST(CavorelAnalysed, TwoSpanBridgeGivesTheContinuousBeamReactions) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  const BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  Bent* bent = input.getBent(0);
  BaseShape* girder = input.getSectionShape(0);
  ASSERT_EQ(girder->getName(), "Girder");
  const double unitWeight = input.getMaterial(0)->getUnitWeight();  // lb/ft3
  CavorelCreator creator;
  creator.setup(bent, girder, 4.0, false, 0.0);
  Lines lines;
  creator.write(lines);

  // Self weight w = 6 ft x 4 ft x unit weight, spread over the 6 ft cap, in kip per foot.
  const double w = report_fixtures::kGirderWidth * report_fixtures::kGirderDepth * unitWeight / 1000.0;
  const double expectedDead = -1.25 * w * report_fixtures::kSpanLength / report_fixtures::kGirderWidth;
  const std::string dead = lineStarting(lines, "     DL_SDC1,       SDC,   2  ,");
  ASSERT_FALSE(dead.empty()) << shown(lines);
  EXPECT_NEAR(numberIn(dead, 3), expectedDead, 0.005 * std::abs(expectedDead)) << dead;

  // The design lane of 0.64 kip/ft over both spans: 80 kip at the column bottoms.
  const long bottoms = indexOf(lines, "   BOT");
  ASSERT_GE(bottoms, 0) << shown(lines);
  const long lane = indexOf(Lines(lines.begin() + bottoms, lines.end()), "              LANE_REACTION");
  ASSERT_GE(lane, 0);
  const std::string axPlus = lines[static_cast<std::size_t>(bottoms + lane + 1)];
  ASSERT_EQ(axPlus.substr(0, 6), "Ax+ , ") << axPlus;
  EXPECT_NEAR(numberIn(axPlus, 1), 80.0, 0.4) << axPlus;
}

// The bundled example, analysed as the batch run does it.
class AnalysedExample {
 public:
  AnalysedExample() {
    fillProgramContext(program_.context());
    manager_ = std::make_unique<AppManager>();
    manager_->setBatchMode();
    manager_->reset();
    loadDocument(*manager_, (std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv").string());
    manager_->rebuildResultInfo();
    manager_->runAnalysis();
  }
  ~AnalysedExample() {
    manager_.reset();
    resetUserUnitsCfg();
    unitConverter.reset();
  }
  AnalysedExample(const AnalysedExample&) = delete;
  AnalysedExample& operator=(const AnalysedExample&) = delete;
  AppManager& manager() { return *manager_; }

 private:
  ProgramGuard program_;
  std::unique_ptr<AppManager> manager_;
};

// The first bent of the example under its deck section, 6 ft wide, the cap weight kept.
TEST(CavorelAnalysed, ExampleFirstBent) {
  AnalysedExample example;
  const BridgeModelInput& input = *example.manager().getBridgeModel()->getModelInput();
  Bent* bent = input.getBent(0);
  BaseShape* deck = input.getSectionShape(0);
  CavorelCreator creator;
  creator.setup(bent, deck, 6.0, false, 0.0);
  Lines lines;
  creator.write(lines);
  Lines again;
  creator.write(again);
  EXPECT_EQ(lines, again);

  // What the batch summary reports for the bent: the dead load summed over the column bottoms.
  // The tops carry that less the columns' own weight.
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(bent);
  request.setLoad(ReactionLoad::dead, LoadType::kFinalDeadLoad);
  documentContext().results().ask(request);
  ASSERT_NE(request.getReactions(), nullptr);
  std::vector<double> bottom;
  request.getReactions()->getReactions(ColumnEnd::Bottom, bottom);
  ASSERT_EQ(bottom.size(), 6u);
  double columnWeight = 0.0;
  for (const Column* column : bent->getColumns())
    columnWeight += column->getSectionShapes(true).front()->getSectionProperties(false).Area *
                    column->getHeight() * column->getMaterials(true).front()->getUnitWeight();
  const double capLength = static_cast<const RectangleShape*>(deck)->getWidth();
  const double expected = (bottom[0] + columnWeight) / 1000.0 / capLength;
  const std::string dead = lineStarting(lines, "     DL_SDC1,       SDC,   2  ,");
  ASSERT_FALSE(dead.empty()) << shown(lines);
  EXPECT_NEAR(numberIn(dead, 3), expected, 0.005 * std::abs(expected)) << dead;

  exchange_test::expectNumericGolden("example-bent.cvl", lines);
}

// The text of the first element with the tag after the line at `from`, or "(none)".
std::string leafAfter(const Lines& lines, const std::string& tag, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::size_t at = lines[i].find("<" + tag + ">");
    if (at == std::string::npos) continue;
    const std::size_t begin = at + tag.size() + 2;
    return lines[i].substr(begin, lines[i].find('<', begin) - begin);
  }
  return "(none)";
}

long lineOf(const Lines& lines, const std::string& start, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return static_cast<long>(i);
  return -1;
}

// The same two spans in the XML file, in US and in SI units: the dead load's bent reaction and
// the design lane's axial force at the column bottoms.
TEST(QuorvinAnalysed, TwoSpanBridgeGivesTheContinuousBeamReactions) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  const BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  Bent* bent = input.getBent(0);
  BaseShape* girder = input.getSectionShape(0);
  const double unitWeight = input.getMaterial(0)->getUnitWeight();
  const double w =
      report_fixtures::kGirderWidth * report_fixtures::kGirderDepth * unitWeight / 1000.0;  // kip/ft
  const struct {
    int units;
    double kipToUser;
  } cases[] = {{1, 1.0}, {0, 4.4482216152605}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    bridge.manager().setUnitsCfg(UnitsCfg(c.units));
    bridge.manager().setUserUnitSystem(c.units);
    QuorvinCreator creator;
    creator.setup(bent, girder, 4.0, false, 0.0);
    Lines lines;
    creator.write(lines);
    const long dead = lineOf(lines, "      <DeadLoad>");
    ASSERT_GE(dead, 0) << shown(lines);
    const double bentReaction = std::stod(leafAfter(lines, "BentReac", static_cast<std::size_t>(dead)));
    const double expected = 1.25 * w * report_fixtures::kSpanLength * c.kipToUser;
    EXPECT_NEAR(bentReaction, expected, 0.005 * expected);
    // The first design entry's lane rows: slot 0 of the bottom row.
    const long reactions = lineOf(lines, "      <LiveLoadReacLSAs>");
    ASSERT_GE(reactions, 0);
    const long lane = lineOf(lines, "                  <LaneLSAs>2", static_cast<std::size_t>(reactions));
    ASSERT_GE(lane, 0);
    const long axial = lineOf(lines, "                        <Axial>10", static_cast<std::size_t>(lane));
    ASSERT_GE(axial, 0);
    const double slot0 = std::stod(leafAfter(lines, "vec0", static_cast<std::size_t>(axial)));
    EXPECT_NEAR(slot0, 80.0 * c.kipToUser, 0.005 * 80.0 * c.kipToUser);
  }
}

// Element texts of a parsed file, in document order.
class ParsedTexts : public XMLParser {
 public:
  std::vector<std::pair<std::string, std::string>> texts;

 protected:
  void startElement(const std::string& name, const Attributes&) override { text_.clear(), current_ = name; }
  void characterData(const std::string& text) override { text_ += text; }
  void endElement(const std::string& name) override {
    if (name == current_) texts.emplace_back(name, text_);
    current_.clear();
  }

 private:
  std::string current_;
  std::string text_;
};

TEST(QuorvinAnalysed, ExampleFirstBent) {
  AnalysedExample example;
  const BridgeModelInput& input = *example.manager().getBridgeModel()->getModelInput();
  Bent* bent = input.getBent(0);
  BaseShape* deck = input.getSectionShape(0);
  QuorvinCreator creator;
  creator.setup(bent, deck, 6.0, false, 0.0);
  Lines lines;
  creator.write(lines);
  Lines again;
  creator.write(again);
  EXPECT_EQ(lines, again);

  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  ParsedTexts parsed;
  std::istringstream in(text);
  parsed.parse(in);
  EXPECT_FALSE(parsed.texts.empty());

  // The batch summary's dead load of the bent, over the column bottoms, less the columns' weight.
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(bent);
  request.setLoad(ReactionLoad::dead, LoadType::kFinalDeadLoad);
  documentContext().results().ask(request);
  ASSERT_NE(request.getReactions(), nullptr);
  std::vector<double> bottom;
  request.getReactions()->getReactions(ColumnEnd::Bottom, bottom);
  ASSERT_EQ(bottom.size(), 6u);
  double columnWeight = 0.0;
  for (const Column* column : bent->getColumns())
    columnWeight += column->getSectionShapes(true).front()->getSectionProperties(false).Area *
                    column->getHeight() * column->getMaterials(true).front()->getUnitWeight();
  const double expected = -(bottom[0] + columnWeight) / 1000.0;  // kip, the example is in US units
  const long dead = lineOf(lines, "      <DeadLoad>");
  ASSERT_GE(dead, 0);
  EXPECT_NEAR(std::stod(leafAfter(lines, "BentReac", static_cast<std::size_t>(dead))), expected,
              0.005 * std::abs(expected));

  exchange_test::expectNumericGolden("example-bent.qvn", lines, 1e-9);
}

}  // namespace bent_files_analysed_test

// The structural program's table file of the bundled example, written after the example has
// been analysed the way the program analyses it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "exchange/FE_Driver.h"
#include "exchange/SAPinput.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Constraint.h"
#include "fe/FE_ElementType.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"
#include "loads/LoadManager.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "structural/SplineModel.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace {

using Lines = std::vector<std::string>;

std::string header(const std::string& table) {
  return "TABLE:  \"" + table + "\"";
}

Lines rowsOf(const Lines& lines, const std::string& table) {
  Lines rows;
  bool in = false;
  for (const std::string& line : lines) {
    if (in && (line.rfind("TABLE:", 0) == 0 || line.find_first_not_of(' ') == std::string::npos)) break;
    if (in) rows.push_back(line);
    if (line == header(table)) in = true;
  }
  return rows;
}

long long joint(const FE_Node* node) {
  return std::stoll(node->getName()) + 1;
}

// The value after "key=" in a row, read as an integer.
long long field(const std::string& row, const std::string& key) {
  const auto at = row.find(key + "=");
  return at == std::string::npos ? -1 : std::stoll(row.substr(at + key.size() + 1));
}

// The solved example: its table file and what the FE model holds.
struct SolvedExample {
  Lines lines;
  int springs = 0;
  std::vector<std::vector<long long>> rigidLinks;
  std::multiset<long long> supported;
  // The FE names of the dead, initial dead and added dead load cases, -1 where there is none, and
  // of every case.
  int dead = -1;
  int initialDead = -1;
  int addedDead = -1;
  std::vector<std::string> caseNames;
  std::string fileBytes;

  explicit SolvedExample(const std::string& document = std::string(ORVALE_SOURCE_DIR) +
                                                       "/examples/example.orv",
                         bool addTemperatureAndCreep = false) {
    MessagePump pump;
    ProgramGuard program(pump);
    fillProgramContext(program.context());
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, document);
    if (addTemperatureAndCreep && manager->getLoadManager() != nullptr) {
      manager->getLoadManager()->setTemperatureActive(true);
      manager->getLoadManager()->setCreepActive(true);
    }
    manager->runAnalysis();
    SplineModel* structure = manager->getSplineModel();
    if (structure == nullptr) {
      ADD_FAILURE() << "the example was not analysed";
      return;
    }
    const FE_Analysis& fe = structure->getAnalysis();
    for (const auto& member : fe.getMesh().getMetaElements()) {
      if (member->getType() == kSpringElement) ++springs;
      if (member->getType() != kPenLinkElement) continue;
      std::vector<long long> joints;
      for (const FE_Node* node : member->getNodes()) joints.push_back(joint(node));
      rigidLinks.push_back(joints);
    }
    for (const auto& constraint : fe.getMesh().getConstraints()) {
      const auto* nodal = dynamic_cast<const FE_NodalConstraint*>(constraint.get());
      if (constraint->getType() != 0 || nodal == nullptr) continue;
      for (const FE_Node* node : nodal->getNodes()) supported.insert(joint(node));
    }
    const auto* driver = dynamic_cast<const FE_Driver*>(&structure->getDriver());
    if (driver == nullptr) {
      ADD_FAILURE() << "no FE driver";
      return;
    }
    dead = structure->findLoadCase(SplineModel::DEAD_LOAD);
    initialDead = structure->findLoadCase(SplineModel::INITIAL_DEAD_LOAD);
    addedDead = structure->findLoadCase(SplineModel::ADDED_DEAD_LOAD);
    for (const auto& loadCase : fe.getLoadCases()) caseNames.push_back(loadCase->getName());
    lines = driver->writeSAP2000Tables(SAPinput::exportDefaults(), {});
    // The export command's way: through the application manager and the structural model.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("orvale-sap-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "example.b2k").string();
    manager->exportSAP(path, SAPinput::exportDefaults());
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    fileBytes = bytes.str();
    in.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    manager.reset();
    resetUserUnitsCfg();
  }
};

TEST(SapExport, TheSolvedExamplesLinksBodiesAndRestraints) {
  const SolvedExample example;
  ASSERT_FALSE(example.lines.empty());
  ASSERT_GT(example.springs, 0);
  ASSERT_FALSE(example.rigidLinks.empty());
  ASSERT_FALSE(example.supported.empty());

  // One link per spring member, six stiffness rows each.
  EXPECT_EQ(rowsOf(example.lines, "LINK PROPERTY DEFINITIONS 01 - GENERAL").size(),
            static_cast<std::size_t>(example.springs));
  EXPECT_EQ(rowsOf(example.lines, "LINK PROPERTY DEFINITIONS 02 - LINEAR").size(),
            static_cast<std::size_t>(6 * example.springs));
  EXPECT_EQ(rowsOf(example.lines, "CONNECTIVITY - LINK").size(), static_cast<std::size_t>(example.springs));

  // Every joint of a rigid link is in exactly one body, and both ends of a link in the same one.
  std::map<long long, std::set<long long>> bodiesOf;
  for (const std::string& row : rowsOf(example.lines, "JOINT CONSTRAINT ASSIGNMENTS"))
    bodiesOf[field(row, "Joint")].insert(field(row, "Constraint"));
  std::set<long long> defined;
  for (const std::string& row : rowsOf(example.lines, "CONSTRAINT DEFINITIONS - BODY"))
    defined.insert(field(row, "NAME"));
  for (const auto& link : example.rigidLinks) {
    ASSERT_FALSE(link.empty());
    for (const long long j : link) {
      ASSERT_EQ(bodiesOf[j].size(), 1u) << "joint " << j;
      EXPECT_EQ(*bodiesOf[j].begin(), *bodiesOf[link.front()].begin()) << "joint " << j;
      EXPECT_EQ(defined.count(*bodiesOf[j].begin()), 1u);
    }
  }

  // One restraint row per supported node.
  std::multiset<long long> restrained;
  for (const std::string& row : rowsOf(example.lines, "JOINT RESTRAINT ASSIGNMENTS"))
    restrained.insert(field(row, "Joint"));
  EXPECT_EQ(restrained, example.supported);
}

// The export command's file holds the dead load, the initial dead load when there is prestress
// and the added dead load, by their keys; never the unit load, temperature, creep or influence
// cases that stand among them.
void checkExportedCases(const SolvedExample& example) {
  ASSERT_FALSE(example.fileBytes.empty());
  Lines lines;
  std::size_t begin = 0;
  for (std::size_t end = example.fileBytes.find("\r\n"); end != std::string::npos;
       end = example.fileBytes.find("\r\n", begin)) {
    lines.push_back(example.fileBytes.substr(begin, end - begin));
    begin = end + 2;
  }
  EXPECT_EQ(begin, example.fileBytes.size()) << "every line ends with CR LF";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "  ");
  EXPECT_EQ(lines.back(), "END TABLE DATA");
  for (const char c : example.fileBytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80);

  ASSERT_GE(example.dead, 0);
  ASSERT_GE(example.addedDead, 0);
  // Cases besides the dead loads stand among them.
  EXPECT_GT(example.caseNames.size(), example.initialDead >= 0 ? 4u : 3u);
  Lines expected = {"   LoadPat=DL" + std::to_string(example.dead) + "  DesignType=Dead   SelfWtMult=1"};
  if (example.initialDead >= 0)
    expected.push_back("   LoadPat=DL" + std::to_string(example.initialDead) +
                       "  DesignType=Dead   SelfWtMult=1");
  expected.push_back("   LoadPat=ADL" + std::to_string(example.addedDead) +
                     "  DesignType=Dead   SelfWtMult=0");
  EXPECT_EQ(rowsOf(lines, "LOAD PATTERN DEFINITIONS"), expected);
  EXPECT_EQ(rowsOf(lines, "LOAD CASE DEFINITIONS").size(), expected.size());
  EXPECT_EQ(rowsOf(lines, "CASE - STATIC 1 - LOAD ASSIGNMENTS").size(), expected.size());
}

TEST(SapExport, TheExportCommandWritesTheDeadLoadCasesByTheirKeys) {
  const SolvedExample example;
  EXPECT_GE(example.initialDead, 0) << "the example has prestress";
  checkExportedCases(example);
  // The example's added dead load (its wearing surface at least) reaches the frames.
  const std::string added = "LoadPat=ADL" + std::to_string(example.addedDead) + "   ";
  int addedRows = 0;
  for (const std::string& line : example.lines) addedRows += line.find(added) != std::string::npos ? 1 : 0;
  EXPECT_EQ(addedRows, 0) << "the driver's own lines were asked for no case";
  EXPECT_NE(example.fileBytes.find(added + "CoordSys=GLOBAL   Type=Force  DistType=AbsDist"),
            std::string::npos);
}

TEST(SapExport, WithoutPrestressThereIsNoInitialDeadLoadCase) {
  // Temperature and creep switched on: their cases follow the added dead load.
  const SolvedExample document(std::string(ORVALE_TEST_DATA_DIR) + "/upgrade-0.7.7-lfd.orv", true);
  EXPECT_LT(document.initialDead, 0);
  checkExportedCases(document);
}

}  // namespace

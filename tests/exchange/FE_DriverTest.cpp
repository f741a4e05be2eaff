/*
 * Checks how the driver numbers model parts and how it writes a solved model to disk. The
 * numbering tests need only a bare driver; the file tests build a small frame that is already
 * analysed when its constructor returns, and save it into a folder private to the test. Expected
 * bytes come mostly from what the same driver or analysis yields in memory, joined with CR LF, so
 * the tests pin the file framing more than the numbers in it. Failed saves are judged by the text
 * of the exception and by comparing the folder before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "exchange/FE_Driver.h"
#include "exchange/SAPinput.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"

namespace {

TEST(FE_Driver, EveryKindStartsAtZeroAndMembersShareOneSequence) {
  FE_Driver driver;
  EXPECT_EQ(driver.nextMaterialId(), "0");
  EXPECT_EQ(driver.nextCrossSectionId(), "0");
  EXPECT_EQ(driver.nextNodeId(), "0");
  EXPECT_EQ(driver.nextLoadCaseId(), "0");
  EXPECT_EQ(driver.nextElementId(), "0");
  // Elements, links and springs draw on one counter, so the link gets 1 because the element above
  // took 0, and the spring then gets 2. The order of these calls is part of the expectation.
  EXPECT_EQ(driver.nextLinkId(), "1");
  EXPECT_EQ(driver.nextSpringId(), "2");
  EXPECT_EQ(driver.nextElementId(), "3");
  EXPECT_EQ(driver.nextElementId(), "4");
  // After a frame member took 4, a link takes 5; the other kinds are untouched.
  EXPECT_EQ(driver.nextLinkId(), "5");
  EXPECT_EQ(driver.nextMaterialId(), "1");
  EXPECT_EQ(driver.nextCrossSectionId(), "1");
}

TEST(FE_Driver, IdentifiersArePlainDecimals) {
  FE_Driver driver;
  std::string last;
  // Eleven calls yield 0 to 10, so the last one is the first with two digits, where padding or
  // another number base would show.
  for (int i = 0; i < 11; ++i) last = driver.nextNodeId();
  EXPECT_EQ(last, "10");
}

TEST(FE_Driver, NotesTheCrossSectionCountOnlyWhenAsked) {
  FE_Analysis analysis;
  FE_Driver driver;
  driver.setAnalysis(&analysis);
  analysis.createCrossSection(driver.nextCrossSectionId(), 0);
  analysis.createCrossSection(driver.nextCrossSectionId(), 0);
  EXPECT_EQ(driver.getNotedCrossSectionCount(), 0);
  driver.noteCrossSectionCount();
  EXPECT_EQ(driver.getNotedCrossSectionCount(), 2);
  // The noted count is a snapshot: a third section leaves it at 2 until the count is noted again.
  analysis.createCrossSection(driver.nextCrossSectionId(), 0);
  EXPECT_EQ(driver.getNotedCrossSectionCount(), 2);
}

// A cantilever of two members on the sparse solver, numbered by its driver and solved: the FE
// model as the structural model builder leaves it.
struct SolvedModel {
  // The driver is given a pointer to this member, so the analysis is declared first and destroyed
  // last. A copy of the struct would have a driver still tied to the analysis of the original.
  FE_Analysis fe;
  FE_Driver driver;
  SolvedModel() {
    driver.setAnalysis(&fe);
    fe.allocateSolver(1);
    // The casts here and below are unchecked: the number passed to each create call must select
    // the very type named in the cast.
    auto* material =
        static_cast<FE_LinElasticThermalMaterial*>(fe.createMaterial(driver.nextMaterialId(), 1));
    material->setDensity(150.0);
    material->setEmodulus(518400000.0);
    material->setGmodulus(216000000.0);
    auto* section = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection(driver.nextCrossSectionId(), 0));
    section->setArea(12.0);
    section->setIYY(9.0);
    section->setIZZ(16.0);
    section->setTorsion(20.0);
    std::vector<FE_Node*> nodes;
    // Nodes "0", "1" and "2" lie 20 apart on the x axis, and each neighbouring pair becomes one
    // member in the loop below.
    for (double x : {0.0, 20.0, 40.0}) {
      nodes.push_back(fe.createNode(driver.nextNodeId()));
      nodes.back()->setCoordinates(x, 0.0, 0.0);
    }
    for (int i = 0; i < 2; ++i) {
      auto* member = static_cast<ME_Frame*>(fe.createMeta(driver.nextElementId(), 0));
      member->setNodes({nodes[i], nodes[i + 1]});
      member->setMaterial(material);
      member->addCrossSection(section);
      // The same section is added twice to match the two positions given next, one entry for each.
      member->addCrossSection(section);
      member->setSectionPositions({0.0, 10.0});
      const double web[3] = {0.0, 0.0, 1.0};
      member->setWebVector(web);
    }
    auto* support = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
    support->addNode(nodes[0]);
    support->addField(0, {1, 1, 1}, {0.0, 0.0, 0.0});
    support->addField(1, {1, 1, 1}, {0.0, 0.0, 0.0});
    FE_ElementLoad* load = fe.createLoadCase(driver.nextLoadCaseId())->addElementLoad();
    load->setLoadType(FE_ElementLoad::kDistributedForce);
    // Members were numbered from "0", so "1" is the outer one, from x = 20 to x = 40. The end
    // point of 20 set next equals its length, so the load covers it all.
    load->addElement(fe.getMeta("1"));
    load->setEndPoint({20.0, 0.0, 0.0});
    // Two triples, one for each end of the loaded stretch; as they are equal, the load is uniform.
    load->setMagnitudes({0.0, 0.0, -1500.0, 0.0, 0.0, -1500.0});
    fe.requestResultant("0", {FE_Vector3D(5.0, 0.0, 0.0)});
    driver.noteCrossSectionCount();
    fe.analyze();
  }
};

// A folder of the test's own, removed with everything in it when the test ends.
class Folder {
 public:
  Folder()
      : path_(std::filesystem::path(::testing::TempDir()) /
              ("orvale-fe-driver-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // A process id can be used again, so a folder left by an earlier run is cleared before the
    // test starts.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~Folder() {
    // The overloads taking an error code are used because an exception leaving a destructor would
    // end the whole test program. The owner's rights are restored first, since entries can't be
    // removed from a folder without write permission.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Every entry with its content, so that a test sees anything added, removed or changed.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
      const std::string name = std::filesystem::relative(entry.path(), path_).string();
      entries[name] = entry.is_regular_file() ? readBytes(entry.path().string()) : std::string("(folder)");
    }
    return entries;
  }
  static std::string readBytes(const std::string& path) {
    // Binary mode keeps the CR LF pairs as they are on disk. A file that can't be opened reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  std::filesystem::path path_;
};

// Expects plain line ends: "a\nb" becomes "a\r\nb", but an existing "\r\n" would turn into
// "\r\r\n".
std::string withCrLf(const std::string& text) {
  std::string converted;
  for (const char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

// Looks both ways, so a line feed without a carriage return before it fails, and so does a
// carriage return without a line feed after it, even as the last byte. Empty text passes.
bool everyLineEndIsCrLf(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

TEST(FE_Driver, TheInputFileIsTheLinesEachEndedByCrLfAndReplacesAnExistingFile) {
  SolvedModel model;
  Folder folder;
  const std::string path = folder.file("bridge.ofe");
  // The old file is made far longer than the new one, so that a save which overwrote it without
  // truncating would leave a tail of old bytes.
  Folder::writeBytes(path, std::string(200000, 'x') + "\nold content\n");
  model.driver.saveInput(path);

  std::string expected;
  for (const std::string& line : model.driver.writeEngineInput()) expected += line + "\r\n";
  EXPECT_EQ(Folder::readBytes(path), expected);
  EXPECT_EQ(folder.contents().size(), 1u) << "no temporary file stays";
  // Control Information of the solved model: meshing added nodes and elements, not members.
  const std::vector<std::string> lines = model.driver.writeEngineInput();
  EXPECT_EQ(lines[9], "   3   2   1   1   1");
  EXPECT_EQ(lines[10], "   1   1   1");
}

TEST(FE_Driver, TheResultsFileIsTheInputThreeEmptyLinesAndThePrintout) {
  SolvedModel model;
  Folder folder;
  const std::string input = folder.file("bridge.ofe");
  const std::string results = folder.file("bridge_FE.out");
  Folder::writeBytes(results, "an older analysis\r\n");
  model.driver.saveInput(input);
  model.driver.saveInputAndResults(results);

  const std::string bytes = Folder::readBytes(results);
  // The title and its underline belong to the printout, so only the three empty lines, 6 bytes,
  // separate it from the input. The size check further down relies on that same 6.
  const std::string head = Folder::readBytes(input) + "\r\n\r\n\r\n" + "Results of Analysis\r\n" +
                           std::string(37, '-') + "\r\n" + "\r\n";
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  EXPECT_TRUE(everyLineEndIsCrLf(bytes));
  // The printout itself, as the analysis prints it with plain line ends, converted here.
  std::ostringstream printout;
  model.fe.printResults(printout);
  EXPECT_EQ(bytes.substr(bytes.size() - withCrLf(printout.str()).size()), withCrLf(printout.str()));
  EXPECT_EQ(bytes.size(), Folder::readBytes(input).size() + 6 + withCrLf(printout.str()).size());
  EXPECT_EQ(folder.contents().size(), 2u) << "no temporary file stays";

  // The streams the benchmark times give the same bytes.
  std::ostringstream streamed;
  model.driver.writeInputAndResults(streamed);
  EXPECT_EQ(streamed.str(), bytes);
}

// Fails the way the system's write does, with -1 and the reason in errno, so a full disk can be
// tested without filling one.
ssize_t diskFull(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(FE_Driver, AFileThatCannotBeWrittenIsReportedAndTheFolderStaysAsItWas) {
  SolvedModel model;
  Folder folder;
  std::filesystem::create_directories(folder.file("a folder.ofe"));
  Folder::writeBytes(folder.file("protected.ofe"), "kept\r\n");
  // Replaces all permissions with read for the owner, so the folder snapshots can still read the
  // content while opening the file for writing is refused.
  std::filesystem::permissions(folder.file("protected.ofe"), std::filesystem::perms::owner_read);
  Folder::writeBytes(folder.file("full.ofe"), "kept too\r\n");
  struct Case {
    const char* what;
    std::string path;
    int error;
    FileWriteBuffer::WriteFunction write;
  };
  const Case cases[] = {
      {"missing folder", folder.file("no such folder/bridge.ofe"), ENOENT, nullptr},
      {"folder at the path", folder.file("a folder.ofe"), EISDIR, nullptr},
      {"write-protected file", folder.file("protected.ofe"), EACCES, nullptr},
      {"full disk", folder.file("full.ofe"), ENOSPC, diskFull},
      {"full disk, new file", folder.file("new.ofe"), ENOSPC, diskFull},
  };
  for (const Case& c : cases) {
    if (c.error == EACCES && ::geteuid() == 0) continue;  // the superuser writes any file
    for (const char* file : {"input", "input and results", "structural program tables"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + file);
      // Taken anew for each export, so a change is pinned on the export that made it.
      const auto before = folder.contents();
      // Set on every pass because all cases share one driver, and a function set for one case
      // would otherwise carry over into the next.
      model.driver.setWriteFunction(c.write);
      try {
        // The loop variable is a character pointer; without the std::string the comparison would
        // be of addresses, not text.
        if (file == std::string("input and results"))
          model.driver.saveInputAndResults(c.path);
        else if (file == std::string("input"))
          model.driver.saveInput(c.path);
        else
          model.driver.saveSAP2000(c.path, SAPinput::exportDefaults(), {"0"});
        // Records the failure without leaving the loop, so the folder is still compared and the
        // remaining cases run.
        ADD_FAILURE() << "the export reported success";
      } catch (const MsgErrException& e) {
        EXPECT_EQ(e.getText(),
                  "Unable to open file and save data:  " + c.path + "\r\n" + std::strerror(c.error));
      }
      EXPECT_EQ(folder.contents(), before);
    }
  }
}

TEST(FE_Driver, TheStructuralProgramTablesAreTheLinesEachEndedByCrLfAndReplaceAnExistingFile) {
  SolvedModel model;
  Folder folder;
  const std::string path = folder.file("bridge.b2k");
  Folder::writeBytes(path, std::string(100000, 'x') + "\nold content\n");
  model.driver.saveSAP2000(path, SAPinput::exportDefaults(), {"0"});
  // The file was saved with exportDefaults(), while these lines use a default SAPinput, so the
  // test also requires both to give the same tables.
  const std::vector<std::string> lines = model.driver.writeSAP2000Tables(SAPinput(), {"0"});
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(Folder::readBytes(path), expected);
  EXPECT_EQ(folder.contents().size(), 1u) << "no temporary file stays";
  // Stops the test here if there are no lines, as back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "END TABLE DATA");
  // The member load of the case, 1.5 kip/ft down (the FE z is the file's X).
  EXPECT_NE(expected.find("Dir=X  FOverLA=-1.5 FOverLB=-1.5"), std::string::npos);
}

}  // namespace

#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <filesystem>
#include <stdexcept>

#include "ModelEditFixture.h"
#include "app/DialogRegistry.h"
#include "app/ExchangeCmds.h"
#include "app/ModelEditCmds.h"
#include "core/AppAnalysis.h"
#include "exchange/SAPinput.h"
#include "model/BridgeBuilder.h"
#include "sections/SteelMaterial.h"
#include "spec/Specification.h"
#include "ui/DlgInformation.h"
#include "ui/MessageBoxService.h"

// The export and import commands around fake writers, a fake card reader and a scripted bent
// dialog: their checks, proposed names, file kinds, what reaches the file, and what a refusal
// leaves on the disk.

namespace {

// Compared with the shown message character by character, so the line breaks and the break inside
// the sentence are part of the expected text.
constexpr const char* kNotAnalyzed =
    "The model has not been analyzed.\r\n\r\nAnalyze the model by clicking the\r\nanalyze button.";

// What the fake writer saw and what it answers.
struct WriterScript {
  // Returned by the writer without line endings; the command adds those when it writes the file.
  std::vector<std::string> lines;
  // Empty means the writer succeeds; any other text is thrown as the message of a refusal.
  std::string refusal;
  bent_export::FileEncoding encoding = bent_export::FileEncoding::utf8;
  // Filled when the hook makes a writer, not when the writer runs, so an empty list proves that a
  // command stopped before that point.
  std::vector<DialogRegistry::BentProgram> made;
  std::vector<DialogRegistry::BentExportChoice> setups;
  int writes = 0;
};

// The command owns each writer and destroys it when done, so the record is kept in a script held
// by reference. The script has to outlive the writer and is shared by all writers of a test.
class FakeBentWriter : public BentFileWriter {
 public:
  explicit FakeBentWriter(WriterScript& script) : script_(script) {}
  void setup(const DialogRegistry::BentExportChoice& choice) override { script_.setups.push_back(choice); }
  std::vector<std::string> write() override {
    ++script_.writes;
    // Thrown before any line is returned, so the command has nothing to put in the file.
    if (!script_.refusal.empty()) throw MsgErrException(UserMessage{script_.refusal, true});
    return script_.lines;
  }
  bent_export::FileEncoding encoding() const override { return script_.encoding; }

 private:
  WriterScript& script_;
};

// Records the exports that reach the structural model.
class ExportingAnalysis : public AppAnalysis {
 public:
  void runAnalysis(AppManager&) override {}
  int countAnalysisSteps(AppManager&) override { return 1; }
  void writeFEInputAndResults(AppManager&, const std::string& path) override { record("results " + path); }
  void writeFEInput(AppManager&, const std::string& path) override { record("input " + path); }
  void exportSAP(AppManager&, const std::string& path, const SAPinput& options) override {
    record("sap " + path);
    sapOptions = options;
  }
  // Notes the call before it refuses, so a refused export still shows up in calls. In exportSAP
  // the throw also skips the copy of the options, which then keep their earlier values.
  void record(const std::string& what) {
    calls.push_back(what);
    if (!refusal.empty()) throw MsgErrException(UserMessage{refusal, true});
  }

  std::vector<std::string> calls;
  SAPinput sapOptions;
  // Empty lets each call succeed. Once set, every later recorded call throws, until a test clears
  // it.
  std::string refusal;
};

// Starts each test with an answered bent dialog and a writer that succeeds, so that a test changes
// just the part it is about. The analysis computes nothing, so tests of structural exports set the
// finite-element stage by hand.
class ExportTest : public ModelEditTest {
 protected:
  void SetUp() override {
    ModelEditTest::SetUp();
    program.analysis(analysis);
    // Stands in for the bent dialog. It reads bentDialogAnswer at the time of the call, so a test
    // can change the pointer between commands; null plays a cancelled dialog.
    registry.bentExportChoice = [this](DialogRegistry::BentProgram,
                                       DialogRegistry::BentExportChoice& choice) {
      // Counted before the cancel check, so cancelled dialogs are included.
      ++bentDialogs;
      if (!bentDialogAnswer) return false;
      choice = *bentDialogAnswer;
      return true;
    };
    answer.bent = bridge.bents[0];
    answer.capSection = input().getSectionShape(0);
    answer.capWidth = 6.0;
    answer.removeCapWeight = true;
    answer.skewAngle = 0.25;
    bentDialogAnswer = &answer;
    // The empty third line checks that a blank line still gets its own line ending in the file.
    script.lines = {"// header", "x , 1.0000", ""};
  }
  void TearDown() override {
    // The registry is a member of this fixture, so the earlier one is put back before the fixture
    // is destroyed; otherwise a pointer to a dead object would stay installed.
    installDialogRegistry(previousRegistry);
    ModelEditTest::TearDown();
  }
  // Takes the current hooks and replaces the bent writer alone, leaving the rest as they were. The
  // lambda uses the script only when a command calls it.
  ExchangeHooks fakeHooks() {
    ExchangeHooks hooks = exchangeHooks();
    hooks.bentWriter = [this](DialogRegistry::BentProgram program) {
      script.made.push_back(program);
      return std::make_unique<FakeBentWriter>(script);
    };
    return hooks;
  }
  void saveFile(const std::string& path, const std::string& bytes) { test_support::writeText(path, bytes); }

  ExportingAnalysis analysis;
  DialogRegistry registry;
  // Installing happens in this initializer, before SetUp runs. It needs registry to be declared
  // above it, since members are built in the order of declaration.
  DialogRegistry* previousRegistry = installDialogRegistry(&registry);
  DialogRegistry::BentExportChoice answer;
  const DialogRegistry::BentExportChoice* bentDialogAnswer = nullptr;
  int bentDialogs = 0;
  WriterScript script;
  // Declared last so that it is destroyed first, while the script its lambda refers to still
  // exists.
  ScopedExchangeHooks hooks{fakeHooks()};
};

TEST(ExportFileNameTest, ProposedNames) {
  struct Row {
    const char* path;
    const char* fallback;
    const char* suffix;
    const char* expected;
  };
  // The extension is cut only when its dot comes after the last separator. In C:\v1.2\br12 the
  // last dot belongs to the folder, so the suffix is added to the whole path, giving
  // C:\v1.2\br12_FE.out. An empty path uses the fallback name instead. Both kinds of slash count
  // as separators.
  const Row rows[] = {
      {"C:\\bridges\\br12.orv", "ov_Cavorel", "_Bent 2.cvl", "C:\\bridges\\br12_Bent 2.cvl"},
      {"/home/eng/br12.orv", "ov_Quorvin", "_Bent 2.qvn", "/home/eng/br12_Bent 2.qvn"},
      {"", "ov_Cavorel", "_Bent 2.cvl", "ov_Cavorel_Bent 2.cvl"},
      {"", "ovSAPinput", ".b2k", "ovSAPinput.b2k"},
      {"C:\\bridges\\br12", "ovResults", "_FE.out", "C:\\bridges\\br12_FE.out"},
      {"C:\\v1.2\\br12", "ovResults", "_FE.out", "C:\\v1.2\\br12_FE.out"},
      {"/srv/v1.2/br12", "ovFEinput", ".ofe", "/srv/v1.2/br12.ofe"},
      {"/srv/v1.2/br12.orv", "ovFEinput", ".ofe", "/srv/v1.2/br12.ofe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(exportFileName(row.path, row.fallback, row.suffix), row.expected);
  }
}

TEST_F(ExportTest, EachKindHasItsExtensionAndFilter) {
  struct Row {
    const char* kind;
    const char* extension;
    const char* filter;
  };
  // Each filter is a run of description and pattern pairs parted by bars and closed by two bars.
  // The pattern of the kind itself comes first and matches the default extension.
  const Row rows[] = {
      {"Input", "in", "Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
      {"HXW", "hxw",
       "HXW input files (*.hxw)|*.hxw|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files "
       "(*.*)|*.*||"},
      {"Output", "out", "Output files (*.out)|*.out|Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
      {"QUORVIN", "qvn", "Quorvin files (*.qvn)|*.qvn|All files (*.*)|*.*||"},
      {"CAVOREL", "cvl", "Cavorel files (*.cvl)|*.cvl|All files (*.*)|*.*||"},
      {"SAP", "b2k",
       "SAP 2000 files (*.b2k)|*.b2k|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
      {"FE", "ofe",
       "Orvale FE input files (*.ofe)|*.ofe|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files "
       "(*.*)|*.*||"},
      {"Report", "txt", "Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    services.fileChoices.push_back({"/tmp/chosen"});
    // The chosen path comes back as it is: no extension is added to it here.
    EXPECT_EQ(doc().chooseFileName("start", "Save", row.kind), "/tmp/chosen");
    const FileDialogService::Request& request = services.fileRequests.back();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.initialName, "start");
    EXPECT_EQ(request.defaultExtension, row.extension);
    EXPECT_EQ(request.filter, row.filter);
  }
  services.fileChoices.push_back({});
  // A cancelled dialog gives an empty name, which callers take as the sign to stop. The title
  // "Open" also turns the request from a save into an open.
  EXPECT_EQ(doc().chooseFileName("", "Open", "HXW"), "");
  EXPECT_FALSE(services.fileRequests.back().save);
}

TEST_F(ExportTest, BentFileProposesItsNameAndWritesTheLinesWithCrLf) {
  test_support::TempFile target("Bent.cvl");
  struct Row {
    DialogRegistry::BentProgram program;
    const char* documentPath;
    const char* proposed;
    const char* filterStart;
    bent_export::FileEncoding encoding;
    const char* bytes;
  };
  const Row rows[] = {
      {DialogRegistry::BentProgram::cavorel, "C:\\bridges\\br12.orv", "C:\\bridges\\br12_Bent 2.cvl",
       "Cavorel", bent_export::FileEncoding::windows1252, "// header\r\nx , 1.0000\r\n\r\nPier \xE9\r\n"},
      {DialogRegistry::BentProgram::quorvin, "", "ov_Quorvin_Bent 2.qvn", "Quorvin",
       bent_export::FileEncoding::utf8, "// header\r\nx , 1.0000\r\n\r\nPier \xC3\xA9\r\n"},
  };
  // The accented letter is two bytes in UTF-8, C3 A9. The Windows-1252 row expects the single byte
  // E9, and the UTF-8 row expects both bytes unchanged, so the writer's encoding decides what
  // reaches the disk.
  script.lines.push_back("Pier \xC3\xA9");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.proposed);
    doc().SetPathName(row.documentPath);
    script.encoding = row.encoding;
    services.fileChoices.push_back({target.path()});
    const bool written = row.program == DialogRegistry::BentProgram::cavorel ? doc().OnFileExportCavorel()
                                                                             : doc().OnFileExportQuorvin();
    EXPECT_TRUE(written);
    EXPECT_EQ(services.fileRequests.back().initialName, row.proposed);
    EXPECT_TRUE(services.fileRequests.back().filter.starts_with(row.filterStart));
    EXPECT_EQ(script.made.back(), row.program);
    EXPECT_EQ(test_support::readText(target.path()), row.bytes);
  }
  EXPECT_TRUE(services.messages.empty());
  // The dialog's choice reaches the writer as it was given.
  ASSERT_EQ(script.setups.size(), 2u);
  // Both rows use the same dialog answer, so checking the first setup is enough for the values.
  EXPECT_EQ(script.setups[0].bent, bridge.bents[0]);
  EXPECT_EQ(script.setups[0].capSection, answer.capSection);
  EXPECT_DOUBLE_EQ(script.setups[0].capWidth, 6.0);
  EXPECT_TRUE(script.setups[0].removeCapWeight);
  EXPECT_DOUBLE_EQ(script.setups[0].skewAngle, 0.25);
  // An export changes nothing in the document.
  EXPECT_FALSE(doc().IsModified());
}

TEST_F(ExportTest, AWriterThatRefusesLeavesThePreviousFileAsItWas) {
  test_support::TempFile target("previous.cvl");
  const std::string previous = "earlier export\r\n";
  struct Row {
    const char* refusal;
    std::vector<std::string> lines;
    const char* message;
  };
  // The first two rows refuse by throwing, and the second shows that a message with a line break
  // is passed on whole. The third does not throw but returns no lines, which the command itself
  // treats as a failure.
  const Row rows[] = {
      {"Unable to write the Specification data block.",
       {"ignored"},
       "Unable to write the Specification data block."},
      {"Bad column\r\nBad cap", {"ignored"}, "Bad column\r\nBad cap"},
      {"", {}, "The bent file was not written: its writer gave no data."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // Written anew for each row, so one row cannot hide damage done by another.
    saveFile(target.path(), previous);
    script.refusal = row.refusal;
    script.lines = row.lines;
    services.messages.clear();
    services.fileChoices.push_back({target.path()});
    EXPECT_FALSE(doc().OnFileExportCavorel());
    EXPECT_EQ(services.messages, (std::vector<std::string>{row.message}));
    EXPECT_EQ(test_support::readText(target.path()), previous);
  }
  // No file is made where there was none.
  const std::string fresh = test_support::tempPath("fresh.qvn");
  script.refusal = "Unable to write the Specification data block.";
  services.fileChoices.push_back({fresh});
  EXPECT_FALSE(doc().OnFileExportQuorvin());
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(ExportTest, AFileThatCannotBeOpenedIsReportedWithItsPath) {
  // The writer succeeds here, so the failure comes from opening a file in a folder that does not
  // exist.
  const std::string path = test_support::tempPath("no-such-folder") + "/bent.cvl";
  services.fileChoices.push_back({path});
  EXPECT_FALSE(doc().OnFileExportCavorel());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_TRUE(services.messages[0].starts_with("Unable to open file and save data:  " + path))
      << services.messages[0];
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ExportTest, BentExportStopsSilentlyOrWithItsMessage) {
  DialogRegistry::BentExportChoice noBent = answer;
  noBent.bent = nullptr;
  DialogRegistry::BentExportChoice noCap = answer;
  noCap.capSection = nullptr;
  struct Row {
    const char* name;
    const DialogRegistry::BentExportChoice* dialog;
  };
  // A dialog accepted without a bent or a cap section ends the command just as a cancelled one
  // does, with no message.
  const Row rows[] = {{"cancelled", nullptr}, {"no bent", &noBent}, {"no cap section", &noCap}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bentDialogAnswer = row.dialog;
    EXPECT_FALSE(doc().OnFileExportQuorvin());
  }
  // The dialog was shown for each row, so the command stopped after it and not before.
  EXPECT_EQ(bentDialogs, 3);
  EXPECT_TRUE(services.fileRequests.empty());
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(script.made.empty());

  // A cancelled file dialog ends the command before a writer is made.
  bentDialogAnswer = &answer;
  services.fileChoices.push_back({});
  EXPECT_FALSE(doc().OnFileExportCavorel());
  EXPECT_TRUE(script.made.empty());
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(ExportTest, BentExportOfAModelWithoutBents) {
  ASSERT_TRUE(app->OnFileNew());
  BridgeModel& fresh = *manager().getBridgeModel();
  Span* span = bridge_test::addSpan(fresh, "Span 1", 100.0);
  // One connected span makes the model complete enough to pass the model check, so the message
  // about bents is reached instead of the model's own problem.
  fresh.getConnectivity()->connectSpan(span, nullptr, nullptr);
  EXPECT_FALSE(doc().OnFileExportCavorel());
  EXPECT_EQ(services.messages, (std::vector<std::string>{"There are no bents in this model"}));
  EXPECT_EQ(bentDialogs, 0);
}

TEST_F(ExportTest, EveryExportOfAnUndefinedModelShowsWhyAndStops) {
  ASSERT_TRUE(app->OnFileNew());
  const std::string problem = doc().modelProblem();
  ASSERT_FALSE(problem.empty());
  EXPECT_FALSE(doc().OnFileExportCavorel());
  EXPECT_FALSE(doc().OnFileExportQuorvin());
  EXPECT_FALSE(doc().OnFileExportSAP());
  EXPECT_FALSE(doc().OnFileSaveFEResults());
  EXPECT_FALSE(doc().OnFileSaveFEInput());
  // Five commands, five copies of the same text: each asks for the model's problem first, before
  // any dialog.
  EXPECT_EQ(services.messages, std::vector<std::string>(5, problem));
  EXPECT_EQ(bentDialogs, 0);
  EXPECT_TRUE(services.fileRequests.empty());
}

TEST_F(ExportTest, StructuralExportsNeedTheFiniteElementResults) {
  // Analysed, then edited: the stage is back at "pending".
  manager().setStage(AnalysisStage::fe);
  // The edit goes through a command, as a user's would, and that is what drops the reached stage.
  run(std::make_unique<MaterialCmd>(nullptr, std::make_unique<SteelMaterial>(), 1));
  ASSERT_FALSE(manager().stageReached(AnalysisStage::fe));
  EXPECT_FALSE(doc().OnFileExportSAP());
  EXPECT_FALSE(doc().OnFileSaveFEResults());
  EXPECT_FALSE(doc().OnFileSaveFEInput());
  EXPECT_EQ(services.messages, std::vector<std::string>(3, kNotAnalyzed));
  EXPECT_TRUE(services.fileRequests.empty());
  EXPECT_TRUE(analysis.calls.empty());
}

TEST_F(ExportTest, StructuralExportsProposeTheirNamesAndWrite) {
  manager().setStage(AnalysisStage::fe);
  // The folder name holds a dot, so the proposed names also show that only the file's own
  // extension is replaced.
  doc().SetPathName("/bridges/v2.1/br12.orv");
  struct Row {
    bool (BridgeDoc::*command)();
    const char* proposed;
    const char* extension;
    const char* call;
  };
  const Row rows[] = {
      {&BridgeDoc::OnFileExportSAP, "/bridges/v2.1/br12.b2k", "b2k", "sap /out/a"},
      {&BridgeDoc::OnFileSaveFEResults, "/bridges/v2.1/br12_FE.out", "out", "results /out/a"},
      {&BridgeDoc::OnFileSaveFEInput, "/bridges/v2.1/br12.ofe", "ofe", "input /out/a"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.proposed);
    // Nothing is written to this path, because the analysis records the call and makes no file.
    services.fileChoices.push_back({"/out/a"});
    EXPECT_TRUE((doc().*row.command)());
    EXPECT_EQ(services.fileRequests.back().initialName, row.proposed);
    EXPECT_EQ(services.fileRequests.back().defaultExtension, row.extension);
    EXPECT_TRUE(services.fileRequests.back().save);
    EXPECT_EQ(analysis.calls.back(), row.call);
  }
  // Without the dialog's hook the export dialog's initial values apply.
  EXPECT_TRUE(analysis.sapOptions.getResponseSpectrum());
  EXPECT_EQ(analysis.sapOptions.getSoilType(), "B");
  EXPECT_EQ(analysis.sapOptions.getMagnitude(), "6.5");
  EXPECT_EQ(analysis.sapOptions.getAcceleration(), "0.2g");
  EXPECT_EQ(analysis.sapOptions.getSpectrumFile(), "Unknown");

  // The dialog's owner supplies the values through the registry.
  registry.sapOptions = [](SAPinput& options) {
    // Changes one value and returns true to accept; the options come to the hook already filled
    // with the initial values.
    options.setSoilType("D");
    return true;
  };
  services.fileChoices.push_back({"/out/b"});
  EXPECT_TRUE(doc().OnFileExportSAP());
  EXPECT_EQ(analysis.sapOptions.getSoilType(), "D");

  // A refusal of the structural model is shown, and the command reports no success.
  analysis.refusal = "The finite-element model has no solution.";
  services.fileChoices.push_back({"/out/c"});
  EXPECT_FALSE(doc().OnFileSaveFEInput());
  // The list holds this message alone, so the successful exports before it showed none.
  EXPECT_EQ(services.messages, (std::vector<std::string>{"The finite-element model has no solution."}));
  EXPECT_FALSE(doc().IsModified());
}

TEST_F(ExportTest, DefaultMaterialIsMadeOnlyWhenTheClassIsMissing) {
  // The bridge has one concrete only.
  doc().ensureDefaultMaterial("Concrete");
  // A concrete is already there, so the call adds nothing and leaves no step to undo.
  EXPECT_EQ(input().getNumMaterials(), 1);
  EXPECT_FALSE(history().canUndo());

  // A missing steel is added after the existing concrete, at index 1, and named by its class and a
  // number.
  doc().ensureDefaultMaterial("Steel");
  ASSERT_EQ(input().getNumMaterials(), 2);
  EXPECT_EQ(input().getMaterial(1)->getName(), "Steel 1");
  EXPECT_EQ(input().getMaterial(1)->getClassName(), "Steel");

  // Steel but no concrete: the new concrete comes first, and Undo takes it away again.
  services.answers = {MessageBoxService::answerNo};
  // The steel added above has changed the document, so the answer No is queued for a question
  // about saving it.
  ASSERT_TRUE(app->OnFileNew());
  auto steel = std::make_unique<SteelMaterial>();
  steel->setName("Steel 1");
  // Inserted straight into the model and not by a command, so the later undo removes the concrete
  // and leaves this steel.
  input().insertMaterial(std::move(steel), -1);
  doc().ensureDefaultMaterial("Concrete");
  ASSERT_EQ(input().getNumMaterials(), 2);
  EXPECT_EQ(input().getMaterial(0)->getName(), "Concrete 1");
  EXPECT_EQ(input().getMaterial(0)->getClassName(), "Concrete");
  EXPECT_EQ(input().getMaterial(1)->getName(), "Steel 1");
  EXPECT_TRUE(doc().IsModified());
  undo();
  ASSERT_EQ(input().getNumMaterials(), 1);
  EXPECT_EQ(input().getMaterial(0)->getName(), "Steel 1");

  // Unlike concrete, a prestress material goes to the end, behind the steel.
  doc().ensureDefaultMaterial("Prestress");
  ASSERT_EQ(input().getNumMaterials(), 2);
  EXPECT_EQ(input().getMaterial(1)->getName(), "Prestress 1");
}

}  // namespace

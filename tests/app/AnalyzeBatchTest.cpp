#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/MFCMessagePump.h"
#include "app/ShellView.h"
#include "app/UnitsCmd.h"
#include "core/AppAnalysis.h"
#include "core/CommandHistory.h"
#include "ui/DlgInformation.h"
#include "ui/MessageBoxService.h"

// Analyze and the batch run in the window: the checks and questions before a run, what a
// cancelled or failed run leaves, and the batch's report files and log.

namespace {

// Stands in for the analysis: does what the test asks and counts its runs.
class FakeAnalysis : public AppAnalysis {
 public:
  void runAnalysis(AppManager& manager) override {
    ++runs;
    if (run)
      run(manager);
    else
      manager.setStage(AnalysisStage::specCheck);
  }
  int countAnalysisSteps(AppManager&) override { return 1; }
  void writeFEInputAndResults(AppManager&, const std::string&) override {}
  void writeFEInput(AppManager&, const std::string&) override {}
  void exportSAP(AppManager&, const std::string&, const SAPinput&) override {}

  std::function<void(AppManager&)> run;
  int runs = 0;
};

// The report view's place in the table, counting its updates.
class CountingView : public QWidget, public ShellView {
 public:
  explicit CountingView(BridgeDoc& document) : ShellView(document) { setWindowTitle("Report"); }
  QWidget* widget() override { return this; }
  int getViewCommandId() const override { return command_ids::viewReport; }
  void OnUpdate(std::int32_t) override { ++updates; }
  void invalidateView() override {}
  int updates = 0;
};

void pressEsc(QWidget* window) {
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

class AnalyzeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    program.analysis(analysis);
    frame->registerViewClass(command_ids::viewReport, [this](BridgeDoc& document) -> ShellView* {
      report = new CountingView(document);
      return report;
    });
  }

  FakeAnalysis analysis;
  CountingView* report = nullptr;
};

}  // namespace

TEST_F(AnalyzeTest, ASavedDocumentWithoutEditsRunsAtOnceAndShowsTheReport) {
  openExample();
  ASSERT_TRUE(frame->isModelViewActive());
  ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
  EXPECT_EQ(analysis.runs, 1);
  EXPECT_TRUE(services.questions.empty());
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(manager().getName(), exampleDocument());
  // The report view took over from the model view.
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(frame->getActiveView(), report);
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_FALSE(frame->messagePump().isRunOn());
  EXPECT_EQ(frame->messagePane()->text(), "Ready");
}

// The report names the file the analysis read; the document keeps its own name, and Save As
// after F5 writes the name it was read with, not a path of this machine.
TEST_F(AnalyzeTest, TheAnalysisLeavesTheStoredBridgeNameAsItWas) {
  openExample();
  ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
  ASSERT_EQ(analysis.runs, 1);
  EXPECT_EQ(manager().getName(), exampleDocument());
  EXPECT_FALSE(doc()->IsModified());
  test_support::TempFile copy("named.orv");
  services.fileChoices.push_back({copy.path()});
  ASSERT_TRUE(frame->OnCommand(57604));
  const std::string saved = test_support::readText(copy.path());
  EXPECT_NE(saved.find("<Name Type='S'> \"Example bridge\" </Name>"), std::string::npos);
  EXPECT_EQ(saved.find(exampleDocument()), std::string::npos);
  // The report of the run still names the file.
  EXPECT_EQ(manager().getName(), exampleDocument());
  // A new document has no name of its own.
  ASSERT_TRUE(app->OnFileNew());
  test_support::TempFile fresh("fresh.orv");
  ASSERT_TRUE(doc()->persistDocument(fresh.path(), false));
  const std::string empty = test_support::readText(fresh.path());
  EXPECT_EQ(empty.find("Example bridge"), std::string::npos);
  EXPECT_EQ(empty.find(exampleDocument()), std::string::npos);
}

TEST_F(AnalyzeTest, AnUnsavedNewDocumentWithoutEditsRunsAtOnce) {
  openExample();
  doc()->SetPathName("");
  frame->OnCommand(command_ids::analyze);
  EXPECT_EQ(analysis.runs, 1);
  EXPECT_TRUE(services.questions.empty());
}

TEST_F(AnalyzeTest, ACommandEditThatIsNotSavedStopsTheRun) {
  openExample();
  doc()->executeCommand(std::make_unique<UnitsCmd>(*app->getSIUnits(), 0));
  services.answers = {MessageBoxService::answerNo};
  frame->OnCommand(command_ids::analyze);
  EXPECT_EQ(services.messages, (std::vector<std::string>{"Data must be saved before analyzing"}));
  EXPECT_EQ(analysis.runs, 0);
}

TEST_F(AnalyzeTest, LoadEditsOnlyStillRunWhenNotSaved) {
  openExample();
  doc()->notifyModelChanged();
  services.answers = {MessageBoxService::answerNo};
  frame->OnCommand(command_ids::analyze);
  EXPECT_EQ(services.questions, (std::vector<std::string>{"Save changes to example.orv?"}));
  EXPECT_EQ(analysis.runs, 1);
}

TEST_F(AnalyzeTest, ASecondRunAsksByStage) {
  const std::string analysed =
      "The model has already been analyzed.\r\n\r\nDo you want to re-analyze the model?";
  const std::string attempted =
      "An analysis has already been attempted.\r\n\r\nDo you want to re-analyze the model?";
  const struct {
    AnalysisStage stage;
    std::string question;
    int answer;
    int runs;
  } cases[] = {
      {AnalysisStage::specCheck, analysed, MessageBoxService::answerNo, 0},
      {AnalysisStage::specCheck, analysed, MessageBoxService::answerCancel, 0},
      {AnalysisStage::specCheck, analysed, MessageBoxService::answerYes, 1},
      {AnalysisStage::started, attempted, MessageBoxService::answerNo, 0},
      {AnalysisStage::fe, attempted, MessageBoxService::answerYes, 1},
      {AnalysisStage::pending, "", 0, 1},
  };
  openExample();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(analysisStageText(c.stage)) + " " + std::to_string(c.answer));
    manager().setStage(c.stage);
    services.questions.clear();
    analysis.runs = 0;
    analysis.run = [](AppManager& m) { m.setStage(AnalysisStage::started); };
    if (!c.question.empty()) services.answers = {c.answer};
    frame->OnCommand(command_ids::analyze);
    EXPECT_EQ(analysis.runs, c.runs);
    EXPECT_EQ(services.questions, c.question.empty() ? std::vector<std::string>{} : std::vector{c.question});
    if (c.runs == 0) {
      EXPECT_EQ(manager().getStage(), c.stage);
    }
  }
}

TEST_F(AnalyzeTest, ACancelledRunSaysSoAndLeavesTheViews) {
  openExample();
  ASSERT_TRUE(frame->OnCommand(command_ids::viewReport));
  const int updatesBefore = report->updates;
  analysis.run = [this](AppManager& m) {
    m.setStage(AnalysisStage::started);
    pressEsc(frame.get());
    // The driver asks between its stages.
    std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
    if (!cancelRequested()) ADD_FAILURE() << "Esc did not reach the run";
  };
  frame->OnCommand(command_ids::analyze);
  EXPECT_EQ(services.messages, (std::vector<std::string>{"The analysis has been canceled"}));
  // The update before the run, and the report's alone after it, which gives the title page the
  // cancel's note; the other views stay as the run's start left them.
  EXPECT_EQ(report->updates, updatesBefore + 2);
  EXPECT_EQ(manager().getStopReason(), "The analysis has been canceled");
  EXPECT_FALSE(frame->messagePump().isRunOn());
}

TEST_F(AnalyzeTest, ErrorsOfTheRunAreShownOnce) {
  openExample();
  struct Case {
    const char* name;
    std::function<void(AppManager&)> run;
    std::vector<std::string> shown;
  } cases[] = {
      {"reportError", [](AppManager&) { reportError("The frame is unstable"); }, {"The frame is unstable"}},
      {"warning then reportError",
       [](AppManager&) {
         reportMessage("a warning");
         reportError("The frame is unstable");
       },
       {"a warning\r\nThe frame is unstable"}},
      {"unflushed exception",
       [](AppManager&) {
         throw MsgErrException(UserMessage{"not shown yet", false});
       },
       {"not shown yet"}},
      {"runtime error", [](AppManager&) { throw std::runtime_error("out of range"); }, {"out of range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager().setStage(AnalysisStage::pending);
    services.messages.clear();
    analysis.run = c.run;
    frame->OnCommand(command_ids::analyze);
    EXPECT_EQ(services.messages, c.shown);
  }
}

TEST_F(AnalyzeTest, AnUndefinedModelIsNotAnalysed) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  frame->OnCommand(command_ids::analyze);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages.front().rfind("The model is currently undefined.\r\n\r\n", 0), 0u);
  EXPECT_EQ(analysis.runs, 0);
}

// Batch ----------------------------------------------------------------------------------------

class BatchTest : public AnalyzeTest {
 protected:
  void SetUp() override {
    AnalyzeTest::SetUp();
    std::filesystem::create_directories(folder_);
    for (const char* name : {"a", "b", "c"}) {
      files.push_back((folder_ / (std::string(name) + ".v2.orv")).string());
      std::filesystem::copy_file(exampleDocument(), files.back());
    }
    // The second is cut short.
    const std::string text = test_support::readText(files[1]);
    test_support::writeText(files[1], text.substr(0, text.size() / 2));
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    AnalyzeTest::TearDown();
  }
  std::string reportOf(const std::string& file) { return BatchRun::reportPathOf(file); }
  std::vector<std::string> logHead(const std::string& file) {
    return {"", "", "", std::string(66, '-'), file, ""};
  }

  std::filesystem::path folder_ = test_support::tempPath("batch");
  std::vector<std::string> files;
};

TEST_F(BatchTest, ReportsBesideEachDocumentAndTheFailuresInTheLog) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ASSERT_TRUE(doc()->runBatch(files));
  EXPECT_EQ(analysis.runs, 2);
  // A folder with a dot keeps its name: the extension is the file's.
  EXPECT_EQ(reportOf(files[0]), (folder_ / "a.v2.ovr").string());
  EXPECT_TRUE(std::filesystem::exists(reportOf(files[0])));
  EXPECT_FALSE(std::filesystem::exists(reportOf(files[1])));
  EXPECT_TRUE(std::filesystem::exists(reportOf(files[2])));
  EXPECT_EQ(doc()->getBatchReportCount(), 2);

  const std::vector<std::string>& log = doc()->getBatchLog();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6), logHead(files[1]));
  EXPECT_EQ(log[6].rfind("Persistence Error", 0), 0u) << log[6];
  // No box: the log shows once, at the end.
  EXPECT_TRUE(services.messages.empty());
  ASSERT_EQ(services.information.size(), 1u);
  EXPECT_EQ(services.information.front().rfind("Batch Mode Warnings and Errors: \r\n\r\n\r\n---", 0), 0u);
  EXPECT_TRUE(doc()->getAppManager().getCommandHistory()->getCount() == 0);
  EXPECT_EQ(doc()->GetPathName(), files[2]);
}

// A last file that cannot be read leaves nothing of itself in the document: the document does not
// go on under its name (the title named it while the log showed, and a Save would have written the
// empty model over it).
TEST_F(BatchTest, ALastFileThatCannotBeReadDoesNotNameTheDocument) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ASSERT_TRUE(doc()->runBatch({files[0], files[1]}));
  EXPECT_EQ(analysis.runs, 1);
  ASSERT_EQ(doc()->getBatchLog().size(), 7u);
  EXPECT_EQ(doc()->GetPathName(), "");
  EXPECT_EQ(doc()->GetTitle().find("b.v2"), std::string::npos);
  const std::string cut = test_support::readText(files[1]);
  // Read and analysed last, a good file keeps its name.
  ASSERT_TRUE(doc()->runBatch({files[1], files[2]}));
  EXPECT_EQ(doc()->GetPathName(), files[2]);
  EXPECT_EQ(test_support::readText(files[1]), cut);
}

TEST_F(BatchTest, AReportFileThatCannotBeWrittenIsLogged) {
  std::filesystem::create_directories(reportOf(files[0]));  // a folder where the file would go
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ASSERT_TRUE(doc()->runBatch({files[0]}));
  const std::vector<std::string>& log = doc()->getBatchLog();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[6], "Cannot Open the File " + reportOf(files[0]) + "\r\n" + std::strerror(EISDIR));
  EXPECT_EQ(doc()->getBatchReportCount(), 0);
}

// The report replaces only what stands at its own name: a link there is replaced, never written
// through, and a name that is the document itself (through a link or another hard link) is
// refused with the log saying why.
TEST_F(BatchTest, TheReportNeverWritesThroughALinkNorOverTheDocument) {
  namespace fs = std::filesystem;
  const std::string document = files[0];
  const std::string report = reportOf(document);
  const std::string elsewhere = (folder_ / "elsewhere.txt").string();
  const std::string documentText = test_support::readText(document);
  const std::string refusal =
      "No report was written: " + report + " is the document itself, which the report would replace";
  enum class Name { linkElsewhere, danglingLink, hardLink, linkToDocument, hardLinkToDocument };
  const struct {
    const char* name;
    Name kind;
  } cases[] = {
      {"a link to another file", Name::linkElsewhere},
      {"a dangling link", Name::danglingLink},
      {"a hard link of another name", Name::hardLink},
      {"a link to the document", Name::linkToDocument},
      {"a hard link of the document", Name::hardLinkToDocument},
  };
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(report);
    fs::remove(elsewhere);
    switch (c.kind) {
      case Name::linkElsewhere:
      case Name::hardLink:
        test_support::writeText(elsewhere, "someone else's file\n");
        if (c.kind == Name::hardLink)
          fs::create_hard_link(elsewhere, report);
        else
          fs::create_symlink(elsewhere, report);
        break;
      case Name::danglingLink:
        fs::create_symlink(elsewhere, report);
        break;
      case Name::linkToDocument:
        fs::create_symlink(document, report);
        break;
      case Name::hardLinkToDocument:
        fs::create_hard_link(document, report);
        break;
    }
    ASSERT_TRUE(doc()->runBatch({document}));
    EXPECT_EQ(test_support::readText(document), documentText);
    const bool refused = c.kind == Name::linkToDocument || c.kind == Name::hardLinkToDocument;
    EXPECT_EQ(doc()->getBatchReportCount(), refused ? 0 : 1);
    if (refused) {
      ASSERT_FALSE(doc()->getBatchLog().empty());
      EXPECT_EQ(doc()->getBatchLog().back(), refusal);
      continue;
    }
    EXPECT_TRUE(doc()->getBatchLog().empty());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(report)));
    EXPECT_EQ(test_support::readText(report).rfind("ORVALE REPORT", 0), 0u);
    if (c.kind == Name::danglingLink)
      EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere))) << "the link's target was created";
    else
      EXPECT_EQ(test_support::readText(elsewhere), "someone else's file\n");
  }
}

// A document saved with the report's extension would be its own report.
TEST_F(BatchTest, ADocumentNamedAsItsReportIsKept) {
  const std::string document = (folder_ / "bridge.ovr").string();
  std::filesystem::copy_file(files[0], document);
  const std::string before = test_support::readText(document);
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ASSERT_TRUE(doc()->runBatch({document}));
  EXPECT_EQ(analysis.runs, 1);
  EXPECT_EQ(doc()->getBatchReportCount(), 0);
  EXPECT_EQ(test_support::readText(document), before);
  ASSERT_FALSE(doc()->getBatchLog().empty());
  EXPECT_EQ(doc()->getBatchLog().back(),
            "No report was written: " + document + " is the document itself, which the report would replace");
}

TEST_F(BatchTest, EscDuringTheSecondFileEndsTheBatchWithTheLogSoFar) {
  analysis.run = [this](AppManager& m) {
    m.setStage(AnalysisStage::specCheck);
    if (analysis.runs == 2) {
      pressEsc(frame.get());
      std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
      (void)cancelRequested();
    }
  };
  std::vector<std::string> three{files[0], files[2], files[0]};
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ASSERT_TRUE(doc()->runBatch(three));
  EXPECT_EQ(analysis.runs, 2);
  std::vector<std::string> expected = logHead(files[2]);
  expected.push_back("The analysis has been canceled");
  EXPECT_EQ(doc()->getBatchLog(), expected);
  EXPECT_FALSE(std::filesystem::exists(reportOf(files[2])));
  EXPECT_EQ(services.information.size(), 1u);
}

TEST_F(BatchTest, TheBatchCommandAsksForFilesAndLeavesANewDocument) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  // An empty choice does nothing after the notice.
  services.fileChoices.push_back({});
  ASSERT_TRUE(frame->OnCommand(command_ids::fileBatch));
  ASSERT_EQ(services.messages.size(), 1u);
  // The notice says where to follow the run, and nothing of a file dialog's limits this one lacks.
  EXPECT_EQ(services.messages.front(),
            "The top bar of the Orvale application indicates the file\r\nunder current analysis.");
  EXPECT_TRUE(services.fileRequests.back().multipleFiles);
  EXPECT_EQ(analysis.runs, 0);

  services.fileChoices.push_back({files[0], files[2]});
  ASSERT_TRUE(frame->OnCommand(command_ids::fileBatch));
  EXPECT_EQ(analysis.runs, 2);
  EXPECT_TRUE(std::filesystem::exists(reportOf(files[2])));
  ASSERT_NE(doc(), nullptr);
  EXPECT_EQ(doc()->GetPathName(), "");
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

TEST_F(BatchTest, AnEmptyListDoesNothing) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  EXPECT_FALSE(doc()->runBatch({}));
  EXPECT_FALSE(doc()->runBatch({""}));
  EXPECT_EQ(analysis.runs, 0);
}

// For a person to look at: the log of a batch with a truncated document, as the window's services
// show it.
TEST_F(BatchTest, ScreenshotOfTheLog) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ASSERT_TRUE(doc()->runBatch(files));
  ASSERT_EQ(services.information.size(), 1u);
  const std::string heading = "Batch Mode Warnings and Errors";
  const std::string shown = services.information.front();
  DlgInformation information;
  information.setCaption(heading);
  information.setTitle(heading);
  information.addParagraph(shown.substr(heading.size() + 2));
  information.OnInitDialog();
  const QPixmap picture = information.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "batch_log.png").string())));
}

namespace {

// The window's services, noting what stands beside the batch log when it shows.
class LogWatchServices : public ScriptedShellServices {
 public:
  void showInformation(const std::string& caption, const std::string& text) override {
    ScriptedShellServices::showInformation(caption, text);
    if (onInformation) onInformation();
  }
  std::function<void()> onInformation;
};

}  // namespace

// File > Batch chosen with the mouse and its mnemonic: when the log shows, the run is over; the
// notice that Esc stops it has gone and the status bar no longer says the reports are being made.
TEST_F(BatchTest, TheLogShowsAfterTheRunsNoticeAndStatusHaveGone) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  LogWatchServices watch;
  ScopedShellServices watching(watch);
  std::vector<std::string> statusDuringRun;
  analysis.run = [&](AppManager& m) {
    m.setStage(AnalysisStage::specCheck);
    statusDuringRun.push_back(frame->messagePane()->text().toStdString());
    EXPECT_TRUE(watch.progressNotice);
  };
  bool noticeAtLog = true;
  std::string statusAtLog;
  watch.onInformation = [&] {
    noticeAtLog = watch.progressNotice;
    statusAtLog = frame->messagePane()->text().toStdString();
    EXPECT_TRUE(frame->grab().save(QString::fromStdString((screenshotDir() / "batch_log_window.png").string())));
  };
  watch.fileChoices.push_back(files);

  QMenuBar* bar = frame->menuBar();
  QAction* file = nullptr;
  for (QAction* entry : bar->actions())
    if (entry->text() == "&File") file = entry;
  ASSERT_NE(file, nullptr);
  const QPoint at = bar->actionGeometry(file).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &release);
  QCoreApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t");
  QCoreApplication::sendEvent(menu, &key);
  QCoreApplication::processEvents();

  EXPECT_EQ(analysis.runs, 2);
  ASSERT_EQ(watch.information.size(), 1u);
  EXPECT_FALSE(noticeAtLog);
  EXPECT_FALSE(watch.progressNotice);
  EXPECT_NE(statusAtLog, "Creating Reports...");
  EXPECT_NE(statusAtLog, "Analyzing Model...");
  EXPECT_FALSE(statusDuringRun.empty());
}

// An analysis started in the window that ends without results says why: in a box, in the words
// the batch prints, and on the report's title page. Driven by the keys and clicks a person uses
// (File menu, F5, View > Report View) on the real main window and the real analysis.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "MenuInput.h"
#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/MFCMessagePump.h"
#include "app/ReportView.h"
#include "core/AppAnalysis.h"
#include "report/ReportManager.h"
#include "report/TextWriter.h"
#include "root/AnalysisDriver.h"
#include "root/BatchRun.h"
#include "structural/SplineModel.h"
#include "ui/WindowMessageBox.h"

namespace analyze_failure_test {

// The fixture's girder is no box girder.
constexpr const char* kGirderWarning =
    "Superstructure has non-BoxGirder section.\r\n# of lanes is 1 for non-BoxGirder bridge\r\n\r\n";
constexpr const char* kRestraintWarning =
    "Support conditions indicate no longitudinal restraint.\r\nBoth span ends are supported on rollers or "
    "are free.\r\n\r\nConsider changing support conditions to avoid numerical problems.";
constexpr const char* kModelUndefined =
    "The model is currently undefined.\r\n\r\n"
    "The model must be defined before an analysis may\r\n"
    "be performed.  Define the model by creating and\r\n"
    "attaching spans, bents or columns.";

// The real parts, with an analysis allowance far below what any bridge needs.
class SmallAllowanceParts : public RootParts {
 public:
  static constexpr double kAllowance = 2.0 * 1048576.0;
  SplineModel* createSplineModel() override {
    SplineModel* structure = RootParts::createSplineModel();
    structure->setAnalysisByteLimit(kAllowance);
    return structure;
  }
};

// The lines of a text, its "\r\n" or "\n" taken as line ends.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The line without the blanks that centre it.
std::string trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// Stands in for the analysis: does what the test asks.
class ScriptedAnalysis : public AppAnalysis {
 public:
  void runAnalysis(AppManager& manager) override { run(manager); }
  int countAnalysisSteps(AppManager&) override { return 1; }
  void writeFEInputAndResults(AppManager&, const std::string&) override {}
  void writeFEInput(AppManager&, const std::string&) override {}
  void exportSAP(AppManager&, const std::string&, const SAPinput&) override {}

  std::function<void(AppManager&)> run;
};

// The window layer's real message box; everything else as the test scripts it.
class RealBoxServices : public ShellServices {
 public:
  RealBoxServices(ScriptedShellServices& scripted, QWidget* parent)
      : scripted_(scripted), box_(WindowMessageBox::Icons::application, parent) {}
  MessageBoxService& messageBox() override { return box_; }
  FileDialogService& fileDialog() override { return scripted_.fileDialog(); }
  void showInformation(const std::string& caption, const std::string& text) override {
    scripted_.showInformation(caption, text);
  }
  void showProgressNotice(bool shown) override { scripted_.showProgressNotice(shown); }
  void setWaitCursor(bool busy) override { scripted_.setWaitCursor(busy); }

 private:
  ScriptedShellServices& scripted_;
  WindowMessageBox box_;
};

// Answers each box that comes up by a click on its OK button, as a person would, after noting its
// text (and letting the test look at it). A box still up after a few seconds fails the test and is
// closed from outside, so a box that takes no input shows as a failure, not as a hang.
class BoxAnswerer {
 public:
  static constexpr int kTickMs = 20;
  static constexpr int kLimitTicks = 250;

  BoxAnswerer() {
    timer_.setInterval(kTickMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
  }

  std::vector<std::string> texts;
  // Called once per box before it is answered.
  std::function<void(QMessageBox&)> onBox;

 private:
  void tick() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (box != current_) {
      current_ = box;
      ticks_ = 0;
      texts.push_back(box->text().toStdString());
      if (onBox) onBox(*box);
    }
    if (++ticks_ > kLimitTicks) {
      ADD_FAILURE() << "a box took no input: " << box->text().toStdString();
      box->done(QMessageBox::Ok);
      return;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr) return;
    const QPointF at(ok->rect().center());
    const QPointF global(ok->mapToGlobal(ok->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ok, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ok, &release);
  }

  QTimer timer_;
  QPointer<QMessageBox> current_;
  int ticks_ = 0;
};

// The box's text as the window shows it: "\r\n" as "\n".
std::string shownText(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

class AnalyzeFailureTest : public WindowTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    WindowTest::TearDown();
  }

  // The one-span bridge of the report tests with both abutments on rollers, as a new bridge keeps
  // the "Default" support: nothing holds it along its axis.
  std::string rollerBridge() {
    std::filesystem::create_directories(folder_);
    std::string text =
        test_support::readText(std::string(ORVALE_TEST_DATA_DIR) + "/reports/one-span-bridge.orv");
    const std::string pin = "\"PIN\"";
    for (std::size_t at = text.find(pin); at != std::string::npos; at = text.find(pin, at))
      text.replace(at, pin.size(), "\"ROLLER\"");
    const std::string path = (folder_ / "rollers.orv").string();
    test_support::writeText(path, text);
    return path;
  }

  // The window program started again over parts of the test's choosing.
  void restartWith(AppParts& parts) {
    frame.reset();
    deleteClosedWindows();
    app.reset();
    resetUserUnitsCfg();
    program.parts(parts);
    app = std::make_unique<OrvaleApp>();
    app->createAppManager();
    frame = std::make_unique<MainFrm>(*app);
    frame->resize(1000, 700);
    frame->show();
  }

  // File > Open by a click on the menu and the item's key; the file dialog is scripted.
  void openByMenu(const std::string& path) {
    services.fileChoices.push_back({path});
    menu_input::chooseFromMenu(*frame, "&File", Qt::Key_O, "o");
    ASSERT_NE(doc(), nullptr);
    ASSERT_EQ(doc()->GetPathName(), path);
  }

  // F5 as the keyboard gives it to the active main window; with escAfter, Esc follows at once, so
  // that the run's first look at the keyboard sees it.
  void pressF5(bool escAfter = false) {
    frame->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), frame.get());
    if (escAfter)
      QCoreApplication::postEvent(frame.get(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QPointer<QWidget> target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (target.isNull()) return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }

  // View > Report View, and the report it shows as text, wide enough that no line wraps.
  std::string openReportView() {
    menu_input::chooseFromMenu(*frame, "&View", Qt::Key_R, "r");
    auto* view = dynamic_cast<ReportView*>(frame->getActiveView());
    EXPECT_NE(view, nullptr) << "View > Report View did not show the report";
    ReportManager* reports = manager().getReportManager();
    if (view == nullptr || reports == nullptr || !reports->hasReport()) return {};
    std::stringbuf text;
    TextWriter writer;
    writer.setPageWidth(400.0);
    writer.attach(std::make_unique<std::ostream>(&text));
    writer.reset();
    reports->write(writer);
    writer.close();
    return text.str();
  }

  // The report's lines from its first note after the rule to "Not all reports may be available."
  // (or its end), their centring blanks gone and blank lines kept.
  static std::vector<std::string> titleNote(const std::string& report) {
    std::vector<std::string> note;
    bool in = false;
    for (const std::string& line : linesOf(report)) {
      const std::string text = trimmed(line);
      if (!in && (text == "The analysis was not completed." ||
                  text.rfind("This problem has not been analyzed", 0) == 0))
        in = true;
      if (!in) continue;
      note.push_back(text);
      if (text == "Not all reports may be available.") break;
    }
    while (!note.empty() && note.back().empty()) note.pop_back();
    return note;
  }

  std::filesystem::path folder_ = test_support::tempPath("analyze-failure");
  // Outlives the documents made with it: the application goes in TearDown.
  SmallAllowanceParts smallAllowance_;
};

TEST_F(AnalyzeFailureTest, AnUnstableBridgeNamesTheSpanAndTheDirectionInTheBoxAndTheReport) {
  const std::string path = rollerBridge();
  openByMenu(path);
  ASSERT_TRUE(frame->isModelViewActive());
  pressF5();
  // The warnings as the engine raised them on the way, then the solver's reason, which before
  // went unsaid.
  ASSERT_EQ(services.messages.size(), 3u) << testing::PrintToString(services.messages);
  EXPECT_EQ(services.messages[0], kGirderWarning);
  EXPECT_EQ(services.messages[1], kRestraintWarning);
  const std::string reason = services.messages[2];
  EXPECT_EQ(reason.rfind("The structure is unstable or insufficiently supported at span \"Span 1\", ", 0), 0u)
      << reason;
  const std::string direction =
      ", direction Ux (along the global x axis): check the connections and supports that hold it (FE node ";
  EXPECT_NE(reason.find(direction), std::string::npos) << reason;
  EXPECT_FALSE(manager().stageReached(AnalysisStage::fe));
  EXPECT_FALSE(frame->messagePump().isRunOn());
  EXPECT_EQ(frame->messagePane()->text(), "Ready");

  // The report's title page says what the boxes said, in order.
  const std::vector<std::string> note = titleNote(openReportView());
  const std::vector<std::string> expected{"The analysis was not completed.",
                                          "",
                                          "Superstructure has non-BoxGirder section.",
                                          "# of lanes is 1 for non-BoxGirder bridge",
                                          "",
                                          "Support conditions indicate no longitudinal restraint.",
                                          "Both span ends are supported on rollers or are free.",
                                          "",
                                          "Consider changing support conditions to avoid numerical problems.",
                                          "",
                                          reason,
                                          "",
                                          "Not all reports may be available."};
  EXPECT_EQ(note, expected);

  // The batch, run on the same file, logs the same words.
  ASSERT_TRUE(doc()->runBatch({path}));
  const std::vector<std::string>& log = doc()->getBatchLog();
  EXPECT_NE(std::find(log.begin(), log.end(), reason), log.end()) << testing::PrintToString(log);
  EXPECT_NE(std::find(log.begin(), log.end(), std::string(kRestraintWarning)), log.end());
}

// The same run with the real boxes, each answered by a click: the failure's box comes up and
// takes its input, and the run ends. For a person to look at: the window with the failure's box
// as the user first sees it, then the report view that says the same.
TEST_F(AnalyzeFailureTest, TheRealBoxComesUpTakesItsClickAndTheReportSaysTheSame) {
  const std::string path = rollerBridge();
  openByMenu(path);
  RealBoxServices real(services, frame.get());
  ScopedShellServices installed(real);
  BoxAnswerer answerer;
  answerer.onBox = [this](QMessageBox& box) {
    if (!box.text().startsWith("The structure is unstable")) return;
    // The box over the main window where the window system puts it.
    QImage picture = frame->grab().toImage();
    QPainter painter(&picture);
    const QImage shown = box.grab().toImage();
    const QPoint at = frame->mapFromGlobal(box.mapToGlobal(QPoint(0, 0)));
    const QPoint centred((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2);
    const bool inside = picture.rect().contains(QRect(at, shown.size()));
    painter.drawImage(inside ? at : centred, shown);
    painter.end();
    EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "analyze_failure_box.png").string())));
  };
  pressF5();
  ASSERT_EQ(answerer.texts.size(), 3u) << testing::PrintToString(answerer.texts);
  EXPECT_EQ(answerer.texts[0], shownText(kGirderWarning));
  EXPECT_EQ(answerer.texts[1], shownText(kRestraintWarning));
  EXPECT_EQ(answerer.texts[2].rfind(
                "The structure is unstable or insufficiently supported at span \"Span 1\", ", 0),
            0u);
  EXPECT_FALSE(frame->messagePump().isRunOn());
  const std::vector<std::string> note = titleNote(openReportView());
  EXPECT_NE(std::find(note.begin(), note.end(), answerer.texts[2]), note.end())
      << testing::PrintToString(note);
  QApplication::processEvents();
  EXPECT_TRUE(frame->grab().toImage().save(
      QString::fromStdString((screenshotDir() / "analyze_failure_report.png").string())));
}

// Every other way a run ends without results: a refusal before it starts, the memory estimate's
// refusal and Esc. The box says why, once, and the report's title page says the same.
TEST_F(AnalyzeFailureTest, EachWayWithoutResultsSaysWhyInTheBoxAndOnTheTitlePage) {
  const struct Case {
    const char* name;
    std::function<void()> prepare;
    bool esc;
    // The start of the last box, and the report note's first line.
    std::string box;
    std::string noteHead;
  } cases[] = {
      {"refused at Analyze: File > New has no model",
       [this] { menu_input::chooseFromMenu(*frame, "&File", Qt::Key_N, "n"); }, false, kModelUndefined,
       "This problem has not been analyzed."},
      {"Esc", [this] { openByMenu(exampleDocument()); }, true, kAnalysisCanceled,
       "The analysis was not completed."},
      {"the memory estimate",
       [this] {
         restartWith(smallAllowance_);
         openByMenu(exampleDocument());
       },
       false, "The analysis would keep ", "The analysis was not completed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    services.messages.clear();
    pressF5(c.esc);
    ASSERT_FALSE(services.messages.empty());
    const std::string box = services.messages.back();
    EXPECT_EQ(box.rfind(c.box, 0), 0u) << box;
    // Said once.
    EXPECT_EQ(std::count(services.messages.begin(), services.messages.end(), box), 1);
    EXPECT_FALSE(manager().stageReached(AnalysisStage::specCheck));
    EXPECT_FALSE(frame->messagePump().isRunOn());

    const std::vector<std::string> note = titleNote(openReportView());
    ASSERT_GE(note.size(), 3u) << testing::PrintToString(note);
    EXPECT_EQ(note[0], c.noteHead);
    EXPECT_EQ(note[1], "");
    // The box whole, line by line, on the title page.
    const std::vector<std::string> boxLines = linesOf(box);
    auto from = std::find(note.begin(), note.end(), boxLines.front());
    ASSERT_NE(from, note.end()) << testing::PrintToString(note);
    EXPECT_EQ(
        std::vector<std::string>(from, from + std::min<std::ptrdiff_t>(note.end() - from, boxLines.size())),
        boxLines);
  }
}

// How the engine ends a run decides what the window still has to say: an error it reported has
// been shown, one it only threw has not, and a run it stopped short without an error (a failed
// design) has said why on its way. Whatever it was, the report's title page keeps it.
TEST_F(AnalyzeFailureTest, WhatTheEngineSaidOnItsWayIsShownOnceAndKeptForTheReport) {
  ScriptedAnalysis analysis;
  program.analysis(analysis);
  const std::string design = "Design for P-jack failed for Frame 1: no P-jack was tried";
  const struct {
    const char* name;
    std::function<void(AppManager&)> run;
    std::vector<std::string> shown;
    std::string reason;
  } cases[] = {
      {"a warning, then an error it reported",
       [](AppManager& m) {
         m.setStage(AnalysisStage::started);
         reportMessage("a warning");
         reportError("The frame is unstable");
       },
       {"a warning\r\nThe frame is unstable"},
       "a warning\r\n\r\nThe frame is unstable"},
      {"an error it only threw",
       [](AppManager& m) {
         m.setStage(AnalysisStage::started);
         throw MsgErrException(UserMessage{"The frame is unstable", true});
       },
       {"The frame is unstable"},
       "The frame is unstable"},
      {"a failed design, without an error",
       [&design](AppManager& m) {
         m.setStage(AnalysisStage::pjack);
         reportMessage(design, true);
       },
       {design},
       design},
      // Before, this ended the program.
      {"out of memory",
       [](AppManager& m) {
         m.setStage(AnalysisStage::fe);
         throw std::bad_alloc();
       },
       {BatchRun::messageOf(std::make_exception_ptr(std::bad_alloc()))},
       BatchRun::messageOf(std::make_exception_ptr(std::bad_alloc()))},
  };
  openByMenu(exampleDocument());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager().resetStatus();
    services.messages.clear();
    analysis.run = c.run;
    pressF5();
    EXPECT_EQ(services.messages, c.shown);
    EXPECT_EQ(manager().getStopReason(), c.reason);
    EXPECT_FALSE(manager().stageReached(AnalysisStage::specCheck));
    EXPECT_FALSE(frame->messagePump().isRunOn());
  }
  // Out of memory leaves no partial results counted.
  EXPECT_EQ(manager().getStage(), AnalysisStage::pending);
}

}  // namespace analyze_failure_test

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <chrono>
#include <functional>
#include <thread>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/MFCMessagePump.h"
#include "app/ShellView.h"
#include "app/SplashScreen.h"
#include "ui/MFCGraphicView.h"

// The window's message sink: messages shown together, status texts and the progress bar in the
// status bar, and Esc as the only input that reaches the windows open when a long run began, while
// a window opened during the run takes its input.

// QCoreApplication's friend that delivers an event as the window system does (spontaneous): the
// user's own request to close a window, which a test cannot make with QWidget::close.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event) {
  return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {

// The user asks the window to close (its close box, Alt+F4); whether the window agreed.
bool userCloses(QWidget* window) {
  QCloseEvent close;
  qt_sendSpontaneousEvent(window, &close);
  return close.isAccepted();
}

void postKey(QObject* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers));
}

// Counts the events it receives: whether the sink let the window system work.
class Counter : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      ++received;
      return true;
    }
    return QObject::event(e);
  }
  int received = 0;
};

}  // namespace

TEST_F(WindowTest, SinkShowsCollectedMessagesWithTheFlushedOne) {
  MFCMessagePump& sink = frame->messagePump();
  struct Case {
    std::vector<UserMessage> messages;
    std::vector<std::string> shown;
  } cases[] = {
      {{{"one"}, {"two"}, {"three"}, {"four", true}}, {"one\r\ntwo\r\nthree\r\nfour"}},
      {{{"alone", true}}, {"alone"}},
      // Every flush starts from an empty collection.
      {{{"a"}, {"b", true}, {"c", true}}, {"a\r\nb", "c"}},
      {{{"kept"}}, {}},
  };
  for (const Case& c : cases) {
    services.messages.clear();
    for (const UserMessage& message : c.messages) sink.addMessage(message);
    EXPECT_EQ(services.messages, c.shown);
    sink.addMessage({"", true});
    services.messages.clear();
  }
}

TEST_F(WindowTest, SinkWritesStatusAndProgressIntoTheStatusBar) {
  MFCMessagePump& sink = frame->messagePump();
  QLabel* pane = frame->messagePane();
  sink.setStatusText("Ready");
  const int writes = sink.getStatusWrites();

  // A begin with an empty text keeps the status; end puts it back.
  sink.beginProgress(70000, "");
  ASSERT_NE(frame->progressBar(), nullptr);
  EXPECT_EQ(frame->progressBar()->maximum(), 70000);
  EXPECT_EQ(pane->text(), "Ready");
  EXPECT_EQ(sink.getStatusWrites(), writes);
  // A step with an empty text only advances; the same text is not written twice.
  sink.stepProgress("");
  EXPECT_EQ(frame->progressBar()->value(), 1);
  EXPECT_EQ(sink.getStatusWrites(), writes);
  sink.stepProgress("Step 2");
  sink.stepProgress("Step 2");
  EXPECT_EQ(frame->progressBar()->value(), 3);
  EXPECT_EQ(sink.getStatusWrites(), writes + 1);
  EXPECT_EQ(pane->text(), "Step 2");
  sink.endProgress();
  EXPECT_EQ(frame->progressBar(), nullptr);
  EXPECT_EQ(pane->text(), "Ready");

  sink.beginProgress(3, "Working");
  EXPECT_EQ(pane->text(), "Working");
  sink.endProgress();
  EXPECT_EQ(pane->text(), "Ready");
  // An end without a begin writes the saved text, which is empty between runs.
  sink.endProgress();
  EXPECT_EQ(pane->text(), "");
  EXPECT_EQ(sink.getStatusText(), "");
}

// A box during a run stands beside the run's own status, not the last step's text (a trial of a
// design that the box says failed at another force).
TEST_F(WindowTest, ABoxDuringARunShowsBesideTheRunsStatusNotTheLastStep) {
  MFCMessagePump& sink = frame->messagePump();
  sink.setStatusText("Analyzing Model...");
  sink.beginProgress(10, "");
  sink.stepProgress("Designing P-jack  (625.0 kip)...");
  ASSERT_EQ(frame->messagePane()->text(), "Designing P-jack  (625.0 kip)...");
  sink.addMessage({"The design of the jacking force failed at 40,000.0 kip", true});
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(frame->messagePane()->text(), "Analyzing Model...");
  sink.endProgress();
  EXPECT_EQ(frame->messagePane()->text(), "Analyzing Model...");
}

TEST_F(WindowTest, EscCancelsAtTheNextQueryAndLaterQueriesOnlyAnswer) {
  MFCMessagePump& sink = frame->messagePump();
  Counter counter;
  sink.resetCancel();
  ASSERT_TRUE(sink.isRunOn());
  const auto firstQuery = std::chrono::steady_clock::now();
  EXPECT_FALSE(sink.isCancelRequested());
  postKey(frame.get(), Qt::Key_Escape);
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  // Queries closer together than the interval only answer the flag. A loaded machine may take
  // longer between the two; then the second one looks, as it should.
  const bool second = sink.isCancelRequested();
  if (std::chrono::steady_clock::now() - firstQuery < MFCMessagePump::kPumpInterval) {
    EXPECT_FALSE(second);
    EXPECT_EQ(counter.received, 0);
  }
  std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
  EXPECT_TRUE(sink.isCancelRequested());
  EXPECT_EQ(counter.received, 1);

  const int pumped = sink.getPumpCount();
  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
  EXPECT_TRUE(sink.isCancelRequested());
  EXPECT_EQ(sink.getPumpCount(), pumped);
  EXPECT_EQ(counter.received, 1);

  sink.resetCancel();
  EXPECT_FALSE(sink.isCancelRequested());
  EXPECT_EQ(counter.received, 2);
  sink.endRun();
  EXPECT_FALSE(sink.isRunOn());
}

TEST_F(WindowTest, DuringARunOnlyEscReachesTheWindows) {
  openExample();
  MFCMessagePump& sink = frame->messagePump();
  BridgeDoc* document = doc();
  MFCGraphicView* view = frame->getActiveGraphicView();
  ASSERT_NE(view, nullptr);
  const int subWindows = static_cast<int>(frame->mdiArea()->subWindowList().size());
  sink.resetCancel();
  // A menu shortcut (New), a click into the view, a request to close the window.
  postKey(frame.get(), Qt::Key_N, Qt::ControlModifier);
  const QPointF inside(20, 20);
  QCoreApplication::postEvent(
      view->viewport(), new QMouseEvent(QEvent::MouseButtonPress, inside, inside, inside, Qt::LeftButton,
                                        Qt::LeftButton, Qt::NoModifier));
  EXPECT_FALSE(userCloses(frame.get()));
  EXPECT_FALSE(sink.isCancelRequested());
  EXPECT_EQ(doc(), document);
  EXPECT_EQ(view->getMouseState(), MFCGraphicView::Idle);
  EXPECT_EQ(static_cast<int>(frame->mdiArea()->subWindowList().size()), subWindows);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(services.questions.empty());

  // Once the run is over the window closes again.
  sink.endRun();
  EXPECT_TRUE(frame->close());
}

TEST_F(WindowTest, DuringARunAWindowOpenedMeanwhileTakesItsInputAndItsEscCancelsNothing) {
  MFCMessagePump& sink = frame->messagePump();
  sink.resetCancel();
  // A box the engine raises during the run.
  QMessageBox box(frame.get());
  box.setText("A warning of the run");
  box.setStandardButtons(QMessageBox::Ok);
  box.show();
  ASSERT_TRUE(box.isVisible());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &escape);
  EXPECT_FALSE(box.isVisible());
  EXPECT_FALSE(sink.isCancelRequested());

  // The windows open when the run began stay closed to input; Esc there still cancels.
  EXPECT_FALSE(userCloses(frame.get()));
  QCoreApplication::sendEvent(frame.get(), &escape);
  EXPECT_TRUE(sink.isCancelRequested());
  sink.endRun();
}

// A run started while the splash is up: the program's own close of the splash at its time goes
// through (the always-on-top splash would otherwise stay over everything), the user's close of a
// window of the document still waits for the run.
TEST_F(WindowTest, DuringARunTheProgramsOwnCloseOfTheSplashGoesThrough) {
  QPointer<SplashScreen> splash = new SplashScreen(frame.get());
  splash->showSplash();
  MFCMessagePump& sink = frame->messagePump();
  sink.resetCancel();
  ASSERT_TRUE(sink.isRunOn());
  // What the splash's timer does at the end of its time.
  EXPECT_TRUE(splash->close());
  EXPECT_FALSE(splash && splash->isVisible());
  deleteClosedWindows();
  EXPECT_FALSE(splash);
  EXPECT_FALSE(userCloses(frame.get()));
  EXPECT_TRUE(frame->isVisible());
  sink.endRun();
}

// The engine reports a step far more often than it asks to cancel: each step is a turn for the
// window system too (the bar and the notice repaint, Esc is seen), only during a run and at most
// every interval.
TEST_F(WindowTest, DuringARunAProgressStepLetsTheWindowSystemWork) {
  MFCMessagePump& sink = frame->messagePump();
  Counter counter;
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"step",
       [&] { sink.stepProgress("Computing Live Load  (Span 1  (0.00 ft)  LRFD Design Vehicle)..."); }},
      {"step without text", [&] { sink.stepProgress(""); }},
      {"begin", [&] { sink.beginProgress(10, "Analyzing Model..."); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counter.received = 0;
    // Outside a run a step only moves the bar.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
    c.call();
    EXPECT_EQ(counter.received, 0);

    sink.resetCancel();
    EXPECT_FALSE(sink.isCancelRequested());
    EXPECT_EQ(counter.received, 1);
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    postKey(frame.get(), Qt::Key_Escape);
    std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
    const int pumped = sink.getPumpCount();
    c.call();
    EXPECT_EQ(sink.getPumpCount(), pumped + 1);
    EXPECT_EQ(counter.received, 2);
    // The Esc it let through is the answer of the next question, which needs no turn of its own.
    EXPECT_TRUE(sink.isCancelRequested());
    EXPECT_EQ(sink.getPumpCount(), pumped + 1);
    // Until the engine stops, its steps keep the window painting.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    std::this_thread::sleep_for(MFCMessagePump::kPumpInterval);
    c.call();
    EXPECT_EQ(counter.received, 3);
    EXPECT_TRUE(sink.isCancelRequested());
    sink.endRun();
    sink.endProgress();
  }
}

/*
 * Checks how reports made through free functions reach the message pump of the current document
 * context, and what they do when there is none. A ProgramGuard makes a pump reachable for as long
 * as the guard lives. A recording pump writes the calls down as short texts, so the tests can
 * compare their exact order. Errors take two paths at once: a flushing message to the pump, then a
 * MsgErrException to the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "support/ProgramGuard.h"

namespace {

using Texts = std::vector<std::string>;

// Keeps the base behaviour and notes every call that reaches the pump.
class RecordingPump : public MessagePump {
 public:
  void addMessage(UserMessage message) override {
    // Noted before the move below, which may leave the message's text empty. The base call then
    // collects or flushes, so getMessages() still answers as it does for a plain pump.
    calls.push_back((message.flush ? "flush " : "add ") + message.text);
    MessagePump::addMessage(std::move(message));
  }
  void setStatusText(std::string text) override {
    calls.push_back("status " + text);
    MessagePump::setStatusText(std::move(text));
  }
  void beginProgress(int stepCount, std::string text) override {
    // Progress calls are recorded and go no further; the base version is not called.
    calls.push_back("begin " + std::to_string(stepCount) + " " + text);
  }
  void stepProgress(std::string text) override { calls.push_back("step " + text); }
  void endProgress() override { calls.push_back("end"); }
  void resetCancel() override {
    calls.push_back("reset");
    cancel = false;
  }
  // Not recorded, so asking about a cancel leaves the expected call lists unchanged.
  bool isCancelRequested() override { return cancel; }
  void setWaitCursor(WaitCursor& cursor) override {
    calls.push_back("cursor");
    // Holds only the address; the cursor stays owned by the test, which compares the pointer and
    // does not use it after the cursor is gone.
    attached = &cursor;
  }

  Texts calls;
  bool cancel = false;
  WaitCursor* attached = nullptr;
};

class Hourglass : public WaitCursor {
 public:
  void restore() override {}
};

class MessagePumpTest : public ::testing::Test {};

TEST_F(MessagePumpTest, WithoutAPumpEverythingIsNeutral) {
  // An assertion that stops the test, since the checks below mean nothing if a pump is still
  // registered.
  ASSERT_EQ(documentContext().find<MessagePump>(), nullptr);
  reportMessage("warning", false);
  reportMessage("shown", true);
  reportStatus("Busy");
  startProgress(3, "Solving");
  advanceProgress("step");
  finishProgress();
  resetCancelRequest();
  Hourglass cursor;
  attachWaitCursor(cursor);
  EXPECT_FALSE(cancelRequested());
  EXPECT_EQ(currentStatusText(), "");
  try {
    // Even with no pump to show it, the error must throw, and the exception carries the text.
    reportError("Span 1 has no length");
    FAIL() << "reportError returned";
  } catch (const MsgErrException& error) {
    EXPECT_EQ(error.getText(), "Span 1 has no length");
    EXPECT_TRUE(error.getFlush());
  }
}

TEST_F(MessagePumpTest, ReportErrorBuildsItsTextReportsAndThrows) {
  const struct {
    const char* text;
    bool programmer;
    const char* message;
  } cases[] = {
      {"", true, "Programmer Error:\r\nUnknown Error"},
      {"", false, "Unknown Error"},
      {"ReinfFlexRow - has not been computed", true,
       "Programmer Error:\r\nReinfFlexRow - has not been computed"},
      {"Bad span", false, "Bad span"},
  };
  for (const auto& c : cases) {
    // A new pump for each case starts with an empty call list. It is declared before the guard, so
    // it outlives its registration.
    RecordingPump pump;
    ProgramGuard scope(pump);
    reportMessage("earlier warning");
    try {
      reportError(c.text, c.programmer);
      FAIL() << "reportError returned";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), c.message);
      EXPECT_TRUE(error.getFlush());
    }
    // The flushing message is recorded although reportError throws, so it is sent before the
    // exception leaves.
    EXPECT_EQ(pump.calls, (Texts{"add earlier warning", std::string("flush ") + c.message}));
    EXPECT_TRUE(pump.getMessages().empty());  // the flushing error took the warning with it
  }
}

TEST_F(MessagePumpTest, ErrorIsNotAStandardException) {
  // Handlers for std::exception must not swallow it on its way to the command handler.
  EXPECT_THROW(
      {
        try {
          reportError("x");
        } catch (const std::exception&) {
          // Reached only if MsgErrException derived from std::exception; the handler would then
          // also swallow it and fail the outer expectation.
          ADD_FAILURE() << "caught as std::exception";
        }
      },
      MsgErrException);
}

TEST_F(MessagePumpTest, BasePumpCollectsUntilAFlush) {
  MessagePump pump;
  EXPECT_EQ(pump.getStatusText(), "Ready");
  ProgramGuard scope(pump);
  EXPECT_EQ(&documentContext().get<MessagePump>(), &pump);
  EXPECT_EQ(currentStatusText(), "Ready");
  // Without a second argument the message does not flush, so it waits in the list together with
  // the next one.
  reportMessage("Span 1 is short");
  reportMessage("Bent 2 is tall", false);
  EXPECT_EQ(pump.getMessages(), (Texts{"Span 1 is short", "Bent 2 is tall"}));
  reportMessage("There are no active loads.\r\nAnalysis will not be performed.", true);
  EXPECT_TRUE(pump.getMessages().empty());
  reportStatus("Analysing");
  EXPECT_EQ(currentStatusText(), "Analysing");
  EXPECT_FALSE(cancelRequested());
}

TEST_F(MessagePumpTest, FreeFunctionsReachTheContextsPump) {
  RecordingPump pump;
  {
    // The inner block ends the registration while the pump itself lives on, so the checks after it
    // can still look at the pump.
    ProgramGuard scope(pump);
    Hourglass cursor;
    reportStatus("Busy");
    startProgress(4, "Solving");
    advanceProgress("Load 1");
    finishProgress();
    resetCancelRequest();
    attachWaitCursor(cursor);
    EXPECT_EQ(pump.calls, (Texts{"status Busy", "begin 4 Solving", "step Load 1", "end", "reset", "cursor"}));
    EXPECT_EQ(pump.attached, &cursor);
    EXPECT_EQ(currentStatusText(), "Busy");
    pump.cancel = true;
    EXPECT_TRUE(cancelRequested());
  }
  // The pump's cancel flag is still true here; the answer is false because the pump can no longer
  // be reached.
  EXPECT_FALSE(cancelRequested());
  reportStatus("after removal");
  EXPECT_EQ(pump.getStatusText(), "Busy");
}

TEST_F(MessagePumpTest, ProgressRunAlwaysFinishes) {
  RecordingPump pump;
  ProgramGuard scope(pump);
  {
    // Construction begins the progress and destruction ends it, hence the inner block before the
    // calls are compared.
    ProgressRun run(2, "Building");
    run.advance("part 1");
    run.advance();
  }
  EXPECT_EQ(pump.calls, (Texts{"begin 2 Building", "step part 1", "step ", "end"}));

  pump.calls.clear();
  try {
    // Declared inside the try so that unwinding destroys it before the handler runs. The error is
    // reported first, which puts "flush" ahead of "end", and the run ends after one of its five
    // announced steps.
    ProgressRun run(5, "Checking");
    run.advance("section 1");
    reportError("Section 2 has no steel");
  } catch (const MsgErrException&) {
  }
  EXPECT_EQ(pump.calls, (Texts{"begin 5 Checking", "step section 1", "flush Section 2 has no steel", "end"}));
}

}  // namespace

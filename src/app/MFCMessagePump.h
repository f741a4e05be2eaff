#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/MessagePump.h"

class MainFrm;

// The sink of the window program: messages are collected and shown together in one box when a
// flushing one arrives, status texts go to the first pane of the main window's status bar, and a
// progress run drives the bar in its second pane.
//
// The cancel query: from resetCancel until endRun a long run is on, and an application-wide
// filter keeps the document's windows (every window open when the run began: the main window with
// its menus and toolbars, and the run's own notice) from mouse and key input and from requests to
// close, so no command, view or window of the document can be reached while the engine is inside
// a call. Esc sent to one of them sets the cancel flag; everything else sent to them is dropped.
// A window that opens during the run (a message box of the engine, the batch log, a dialog) gets
// its input as usual, Esc included, which then answers that window and cancels nothing; painting
// and timers go on everywhere. The query and every progress step let the window system work, at
// most every kPumpInterval, and otherwise only answer the flag or move the bar, so the engine may
// call them inside long loops. Once Esc was seen the query answers true without pumping until the
// next reset, while steps still let the window paint until the engine stops.
class MFCMessagePump : public MessagePump {
 public:
  static constexpr std::chrono::milliseconds kPumpInterval{50};

  explicit MFCMessagePump(MainFrm& frame);
  ~MFCMessagePump() override;

  void addMessage(UserMessage message) override;
  void setStatusText(std::string text) override;
  void beginProgress(int stepCount, std::string text) override;
  void stepProgress(std::string text) override;
  void endProgress() override;
  void resetCancel() override;
  bool isCancelRequested() override;
  void setWaitCursor(WaitCursor& cursor) override;

  // The long run is over: input reaches the windows again.
  void endRun();
  bool isRunOn() const;
  // How often the query let the window system work; for tests.
  int getPumpCount() const { return pumpCount_; }
  // How often a status text was written to the pane; for tests.
  int getStatusWrites() const { return statusWrites_; }

 private:
  class InputFilter;
  friend class InputFilter;

  // During a run, at most every kPumpInterval: the window system dispatches what is waiting.
  void letEventsThrough();

  MainFrm& frame_;
  std::unique_ptr<InputFilter> filter_;
  std::string savedStatus_;
  WaitCursor* cursor_ = nullptr;
  bool cancelCheck_ = true;
  bool cancelRequested_ = false;
  bool pumping_ = false;
  std::chrono::steady_clock::time_point lastPump_{};
  int pumpCount_ = 0;
  int statusWrites_ = 0;
};

#pragma once

#include <string>
#include <vector>

// The engine's only way to the user: warnings, errors, status texts, progress and the cancel
// question go through the free functions below to the MessagePump of the document context (the
// program fills its own in programContext()). Without a pump they do nothing (reportError still
// throws), so batch runs and tests need no window.

struct UserMessage {
  std::string text;
  // Show everything collected so far together with this message, now.
  bool flush = false;
};

// Thrown by reportError after the message has been reported. Deliberately no std::exception:
// handlers that catch the standard exceptions do not swallow it.
class MsgErrException {
 public:
  explicit MsgErrException(const UserMessage& message) : text_(message.text), flush_(message.flush) {}
  const std::string& getText() const { return text_; }
  bool getFlush() const { return flush_; }

 private:
  std::string text_;
  bool flush_ = true;
};

// The window side's busy cursor: put back after the cancel test has dispatched window messages.
class WaitCursor {
 public:
  virtual ~WaitCursor() = default;
  virtual void restore() = 0;
};

// Collects messages and keeps the status text; everything else does nothing. The window side
// derives the pump that shows them.
class MessagePump {
 public:
  static constexpr const char* kServiceName = "message pump";
  // Stands in while no pump is filled in: shows nothing, keeps no status text, never cancels.
  static MessagePump& inertService();

  MessagePump() = default;
  virtual ~MessagePump() = default;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;

  // A flushing message discards what was collected (the base has nowhere to show it); any other
  // message is collected.
  virtual void addMessage(UserMessage message);
  virtual void setStatusText(std::string text) { statusText_ = std::move(text); }
  virtual void beginProgress(int stepCount, std::string text);
  virtual void stepProgress(std::string text);
  virtual void endProgress() {}
  virtual void resetCancel() {}
  virtual bool isCancelRequested() { return false; }
  virtual void setWaitCursor(WaitCursor& cursor);

  std::string getStatusText() const { return statusText_; }
  const std::vector<std::string>& getMessages() const { return messages_; }

 protected:
  std::vector<std::string> messages_;
  std::string statusText_ = "Ready";
};

void reportMessage(const std::string& text, bool flush = false);
// Reports the text ("Unknown Error" when empty; prefixed "Programmer Error:\r\n" for a fault of
// the program rather than of the data) as a flushing message and throws it as MsgErrException.
[[noreturn]] void reportError(const std::string& text, bool programmerError = false);
void reportStatus(const std::string& text);
std::string currentStatusText();
void startProgress(int stepCount, const std::string& text);
void advanceProgress(const std::string& text);
void finishProgress();
void resetCancelRequest();
bool cancelRequested();
void attachWaitCursor(WaitCursor& cursor);

// Sends the free functions above, on this thread only, to the given pump while it lives: work
// run on a worker thread reports to a pump that records, and the owning thread passes the
// records on. Scopes nest.
class ScopedThreadPump {
 public:
  explicit ScopedThreadPump(MessagePump& pump);
  ~ScopedThreadPump();
  ScopedThreadPump(const ScopedThreadPump&) = delete;
  ScopedThreadPump& operator=(const ScopedThreadPump&) = delete;

 private:
  MessagePump* previous_;
};

// One progress run: started on construction and finished on destruction, so a run that an
// exception (a cancel, a reportError) interrupts still takes its progress bar down.
class ProgressRun {
 public:
  ProgressRun(int stepCount, const std::string& text) { startProgress(stepCount, text); }
  ~ProgressRun() { finishProgress(); }
  ProgressRun(const ProgressRun&) = delete;
  ProgressRun& operator=(const ProgressRun&) = delete;

  void advance(const std::string& text = {}) { advanceProgress(text); }
};

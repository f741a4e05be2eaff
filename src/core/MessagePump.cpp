/*
 * Carries the engine's messages, status texts, progress and cancel questions to a MessagePump.
 * Each free function looks the pump up anew through pump(): the one a ScopedThreadPump has set on
 * this thread, else the one in the document context.
 */
#include "core/MessagePump.h"

#include "core/DocumentContext.h"

namespace {

// One instance is shared by all who ask for it, so it drops texts instead of collecting them.
class InertPump : public MessagePump {
 public:
  // The base starts with "Ready", which would otherwise be returned as a status text.
  InertPump() { statusText_.clear(); }
  void addMessage(UserMessage) override {}
  void setStatusText(std::string) override {}
};

thread_local MessagePump* threadPump = nullptr;

MessagePump& pump() {
  return threadPump != nullptr ? *threadPump : documentContext().get<MessagePump>();
}

}  // namespace

MessagePump& MessagePump::inertService() {
  static InertPump inert;
  return inert;
}

void MessagePump::addMessage(UserMessage message) {
  if (message.flush)
    messages_.clear();
  else
    messages_.push_back(std::move(message.text));
}

void MessagePump::beginProgress(int, std::string) {}

void MessagePump::stepProgress(std::string) {}

void MessagePump::setWaitCursor(WaitCursor&) {}

// Remembering the earlier pump lets scopes nest; they must end in reverse order, on the thread
// that made them, and before the pump they point to is destroyed.
ScopedThreadPump::ScopedThreadPump(MessagePump& pump) : previous_(threadPump) {
  threadPump = &pump;
}

ScopedThreadPump::~ScopedThreadPump() {
  threadPump = previous_;
}

void reportMessage(const std::string& text, bool flush) {
  pump().addMessage(UserMessage{text, flush});
}

// The pump gets the message before the throw, so a handler need not report it again. Empty text
// with programmerError set gives "Programmer Error:\r\nUnknown Error".
void reportError(const std::string& text, bool programmerError) {
  std::string message = text.empty() ? std::string("Unknown Error") : text;
  if (programmerError) message = "Programmer Error:\r\n" + message;
  const UserMessage error{message, true};
  reportMessage(error.text, error.flush);
  throw MsgErrException(error);
}

void reportStatus(const std::string& text) {
  pump().setStatusText(text);
}

std::string currentStatusText() {
  return pump().getStatusText();
}

void startProgress(int stepCount, const std::string& text) {
  pump().beginProgress(stepCount, text);
}

void advanceProgress(const std::string& text) {
  pump().stepProgress(text);
}

void finishProgress() {
  pump().endProgress();
}

void resetCancelRequest() {
  pump().resetCancel();
}

bool cancelRequested() {
  return pump().isCancelRequested();
}

void attachWaitCursor(WaitCursor& cursor) {
  pump().setWaitCursor(cursor);
}

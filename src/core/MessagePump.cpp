#include "core/MessagePump.h"

namespace {

MessagePump* installedPump = nullptr;

}  // namespace

void MessagePump::addMessage(UserMessage message) {
  if (message.flush)
    messages_.clear();
  else
    messages_.push_back(std::move(message.text));
}

void MessagePump::beginProgress(int, std::string) {}

void MessagePump::stepProgress(std::string) {}

void MessagePump::setWaitCursor(WaitCursor&) {}

void installMessagePump(MessagePump* pump) {
  installedPump = pump;
}

MessagePump* installedMessagePump() {
  return installedPump;
}

void reportMessage(const std::string& text, bool flush) {
  if (installedPump) installedPump->addMessage(UserMessage{text, flush});
}

void reportError(const std::string& text, bool programmerError) {
  std::string message = text.empty() ? std::string("Unknown Error") : text;
  if (programmerError) message = "Programmer Error:\r\n" + message;
  const UserMessage error{message, true};
  reportMessage(error.text, error.flush);
  throw MsgErrException(error);
}

void reportStatus(const std::string& text) {
  if (installedPump) installedPump->setStatusText(text);
}

std::string currentStatusText() {
  return installedPump ? installedPump->getStatusText() : std::string();
}

void startProgress(int stepCount, const std::string& text) {
  if (installedPump) installedPump->beginProgress(stepCount, text);
}

void advanceProgress(const std::string& text) {
  if (installedPump) installedPump->stepProgress(text);
}

void finishProgress() {
  if (installedPump) installedPump->endProgress();
}

void resetCancelRequest() {
  if (installedPump) installedPump->resetCancel();
}

bool cancelRequested() {
  return installedPump && installedPump->isCancelRequested();
}

void attachWaitCursor(WaitCursor& cursor) {
  if (installedPump) installedPump->setWaitCursor(cursor);
}

#include "app/MFCMessagePump.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include "app/MainFrm.h"
#include "app/ShellServices.h"

class MFCMessagePump::InputFilter : public QObject {
 public:
  explicit InputFilter(MFCMessagePump& pump) : pump_(pump) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          pump_.cancelRequested_ = true;
          pump_.cancelCheck_ = false;
        }
        return true;
      case QEvent::Close:
        event->ignore();
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::Drop:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  MFCMessagePump& pump_;
};

MFCMessagePump::MFCMessagePump(MainFrm& frame) : frame_(frame) {}

MFCMessagePump::~MFCMessagePump() {
  endRun();
}

void MFCMessagePump::addMessage(UserMessage message) {
  if (!message.flush) {
    messages_.push_back(std::move(message.text));
    return;
  }
  std::string text;
  for (const std::string& collected : messages_) text += collected + "\r\n";
  text += message.text;
  showMessage(text);
  messages_.clear();
}

void MFCMessagePump::setStatusText(std::string text) {
  statusText_ = std::move(text);
  ++statusWrites_;
  frame_.setStatusPaneText(0, QString::fromStdString(statusText_));
}

void MFCMessagePump::beginProgress(int stepCount, std::string text) {
  frame_.beginProgressBar(stepCount);
  savedStatus_ = statusText_;
  if (!text.empty()) setStatusText(std::move(text));
}

void MFCMessagePump::stepProgress(std::string text) {
  frame_.stepProgressBar();
  if (!text.empty() && text != statusText_) setStatusText(std::move(text));
}

void MFCMessagePump::endProgress() {
  setStatusText(savedStatus_);
  savedStatus_.clear();
  frame_.endProgressBar();
}

void MFCMessagePump::resetCancel() {
  cancelCheck_ = true;
  cancelRequested_ = false;
  // The first query after a reset looks at once.
  lastPump_ = {};
  if (!filter_) {
    filter_ = std::make_unique<InputFilter>(*this);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter_.get());
  }
}

bool MFCMessagePump::isCancelRequested() {
  if (!cancelCheck_) return cancelRequested_;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ < kPumpInterval) return cancelRequested_;
  // Outside a run nothing would keep input away from the windows; the query only answers.
  if (!filter_) return cancelRequested_;
  lastPump_ = now;
  ++pumpCount_;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // What was dispatched may have changed the cursor.
  if (cursor_) cursor_->restore();
  return cancelRequested_;
}

void MFCMessagePump::setWaitCursor(WaitCursor& cursor) {
  cursor_ = &cursor;
}

void MFCMessagePump::endRun() {
  if (!filter_) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
  filter_.reset();
  // The cursor belonged to the run.
  cursor_ = nullptr;
}

bool MFCMessagePump::isRunOn() const {
  return filter_ != nullptr;
}

#include "app/MFCMessagePump.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/MainFrm.h"
#include "app/ShellServices.h"

namespace {

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::Close:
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
      return false;
  }
}

}  // namespace

class MFCMessagePump::InputFilter : public QObject {
 public:
  // The windows open now are the document's; whatever opens later belongs to the run and is left
  // alone, so that a box the engine raises can be answered.
  explicit InputFilter(MFCMessagePump& pump) : pump_(pump) {
    for (QWidget* window : QApplication::topLevelWidgets()) blocked_.emplace_back(window);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!isInput(event->type()) || !isBlocked(watched, event->type()))
      return QObject::eventFilter(watched, event);
    // Only the user's close (the window system's) waits for the run; the program closing a window
    // of its own, such as the splash at its time, goes ahead.
    if (event->type() == QEvent::Close && !event->spontaneous()) return QObject::eventFilter(watched, event);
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
      default:
        return true;
    }
  }

 private:
  bool isBlocked(QObject* watched, QEvent::Type type) const {
    const QWidget* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
      // Shortcuts go to actions and shortcut objects, which have no window of their own: they
      // count for the window that has the keyboard. Anything else sent to a non-widget (the
      // window system's own window objects) is passed on to a widget, and judged there.
      if (type != QEvent::Shortcut && type != QEvent::ShortcutOverride) return false;
      widget = QApplication::activeWindow();
      if (widget == nullptr) return true;
    }
    const QWidget* window = widget->window();
    for (const QPointer<QWidget>& blocked : blocked_)
      if (blocked.data() == window) return true;
    return false;
  }

  MFCMessagePump& pump_;
  std::vector<QPointer<QWidget>> blocked_;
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
  // A box during a run (a refusal, a failed design) speaks for where the run stands: the last
  // step's text (a trial of a design, say) must not stand beside it saying otherwise.
  if (frame_.progressBar() != nullptr && statusText_ != savedStatus_) setStatusText(savedStatus_);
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
  letEventsThrough();
}

// A step is also a turn for the window system: the bar and the notice repaint and Esc is seen
// between two steps, even where the engine asks the cancel question rarely.
void MFCMessagePump::stepProgress(std::string text) {
  frame_.stepProgressBar();
  if (!text.empty() && text != statusText_) setStatusText(std::move(text));
  letEventsThrough();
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
  // Once Esc was seen the answer is known: the question no longer dispatches until the next reset.
  // Steps still do, so the window keeps painting until the engine reaches its next question.
  if (cancelCheck_) letEventsThrough();
  return cancelRequested_;
}

void MFCMessagePump::letEventsThrough() {
  // Outside a run nothing would keep input away from the windows.
  if (!filter_ || pumping_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ < kPumpInterval) return;
  lastPump_ = now;
  ++pumpCount_;
  // A handler that reports progress while it is dispatched does not dispatch again inside.
  pumping_ = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  pumping_ = false;
  // What was dispatched may have changed the cursor.
  if (cursor_) cursor_->restore();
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

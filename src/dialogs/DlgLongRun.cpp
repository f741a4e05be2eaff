#include "dialogs/DlgLongRun.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

DlgLongRun::DlgLongRun(QWidget* parent) : Dialog(dialogTemplate(), parent) {
  // A notice without buttons: no close box either, so only its owner ends it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

DlgLongRun::~DlgLongRun() = default;

DialogTemplate DlgLongRun::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Orvale";
  dialog.width = 137;
  dialog.height = 36;
  dialog.controls = {
      controlAt(-1, ControlKind::centredStaticText, "Press \"Esc\" to stop the analysis", 7, 14, 123, 8),
  };
  return dialog;
}

bool DlgLongRun::Create() {
  if (!OnInitDialog()) return false;
  show();
  raise();
  return true;
}

bool DlgLongRun::OnInitDialog() {
  if (!Dialog::OnInitDialog()) return false;
  if (interval_ != 0) {
    timer_ = new QTimer(this);
    timer_->setInterval(interval_);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { OnTimer(kTimerId); });
    timer_->start();
    timerId_ = kTimerId;
  }
  // Centred across the window it belongs to (else the screen), in its upper part: the messages
  // an analysis may show come in the middle, and the notice that tells how to stop it stays in
  // sight above them.
  const auto place = [this](const QRect& over) {
    const int top = over.top() + std::max(0, over.height() / 6 - height() / 2);
    move(over.center().x() - width() / 2, top);
  };
  if (const QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible())
    place(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    place(screen->availableGeometry());
  return true;
}

void DlgLongRun::OnOK() {
  if (isModeless())
    destroyWindow();
  else
    EndDialog(IDOK);
}

void DlgLongRun::OnCancel() {
  if (!isModeless()) EndDialog(IDCANCEL);
}

void DlgLongRun::OnTimer(int timerId) {
  if (timerId != timerId_ || timerId_ == 0) return;
  if (isModeless()) {
    destroyWindow();
    return;
  }
  // The ended modal window goes, and its timer with it.
  timer_->stop();
  timerId_ = 0;
  EndDialog(IDOK);
}

void DlgLongRun::destroyWindow() {
  // A destroyed window's timer ends with it.
  if (timer_) timer_->stop();
  timerId_ = 0;
  hide();
}

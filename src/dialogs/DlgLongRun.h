#pragma once

#include <string>

#include "ui/Dialog.h"

class QTimer;

// The notice shown for the whole of a long run (Analyze, the batch run): "Press "Esc" to stop the
// analysis". It stops nothing itself: the message pump's cancel query finds the Esc key and the
// run polls that query. The notice only has to show and keep painting while the run pumps the
// window messages, until its owner destroys it. Modal use closes it with OK after the interval.
class DlgLongRun : public Dialog {
 public:
  static constexpr int kTemplateId = 287;
  static constexpr int kTimerId = 1;

  explicit DlgLongRun(QWidget* parent = nullptr);
  ~DlgLongRun() override;

  static DialogTemplate dialogTemplate();

  // Only "modeless" is modeless; any other text behaves as "modal".
  void setMode(std::string mode) { mode_ = std::move(mode); }
  // Milliseconds; 0 starts no timer.
  void setTimerInterval(int milliseconds) { interval_ = milliseconds; }
  bool isModeless() const { return mode_ == "modeless"; }

  // Shows the notice without waiting: the modeless window.
  bool Create();
  bool OnInitDialog() override;
  void OnOK() override;
  // Esc belongs to the cancel query: it never closes a modeless notice, which stays until the run
  // ends and its owner destroys it.
  void OnCancel() override;
  // The kept timer's tick; any other id is not the notice's.
  void OnTimer(int timerId);

  // The id of the started timer; 0 while none runs.
  int timerId() const { return timerId_; }

 private:
  // The window goes; the object stays with its owner.
  void destroyWindow();

  std::string mode_ = "modal";
  int interval_ = 2000;
  int timerId_ = 0;
  QTimer* timer_ = nullptr;
};

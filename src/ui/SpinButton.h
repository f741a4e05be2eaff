#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The up-down control bound to an edit (its buddy): the arrows and the Up and Down keys in the
// edit step the edit's whole number by one within a range, and with wrap-around past one end to
// the other. The edit stays an ordinary edit: a typed value outside the range is kept as typed
// (the dialog's own check decides), and a step from it starts at that value.
class SpinButton : public QWidget {
 public:
  explicit SpinButton(QWidget* parent = nullptr);

  void setBuddy(QLineEdit* buddy);
  QLineEdit* buddy() const { return buddy_; }
  void setRange(int lower, int upper);
  int lower() const { return lower_; }
  int upper() const { return upper_; }
  void setWrap(bool wrap) { wrap_ = wrap; }
  // Places the control against the right side of its buddy, the buddy made narrower by its width.
  void alignRightOfBuddy();

  // One click on an arrow: +1 up, -1 down. A text that is no number counts as the lower end.
  void step(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* buddy_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int lower_ = 0;
  int upper_ = 100;
  bool wrap_ = false;
};

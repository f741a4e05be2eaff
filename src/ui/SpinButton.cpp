/*
 * Steps a whole number held as text in a line edit, from two stacked arrow buttons or from keys
 * caught by an event filter. Both paths end in step(), which parses the text, applies the limits
 * and writes the result back. The number lives only in the edit, so without a buddy a step does
 * nothing.
 */
#include "ui/SpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "core/TextUtils.h"

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  connect(up_, &QToolButton::clicked, this, [this] { step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void SpinButton::setBuddy(QLineEdit* buddy) {
  if (buddy_) buddy_->removeEventFilter(this);
  buddy_ = buddy;
  if (buddy_) buddy_->installEventFilter(this);
}

void SpinButton::setRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
}

// Works from a copy of the buddy's rectangle taken before narrowing it, and each further call
// narrows it again. A field 21 high gives arrows 14 wide, the upper one 10 high and the lower 11.
void SpinButton::alignRightOfBuddy() {
  if (!buddy_) return;
  const QRect field = buddy_->geometry();
  const int arrowsWidth = std::max(12, field.height() * 2 / 3);
  buddy_->setGeometry(field.x(), field.y(), field.width() - arrowsWidth, field.height());
  setGeometry(field.right() + 1 - arrowsWidth, field.y(), arrowsWidth, field.height());
  up_->setGeometry(0, 0, arrowsWidth, field.height() / 2);
  down_->setGeometry(0, field.height() / 2, arrowsWidth, field.height() - field.height() / 2);
}

void SpinButton::step(int delta) {
  if (!buddy_) return;
  const std::optional<long long> typed = parseIntegerText(buddy_->text().toStdString());
  // With a range of 0 to 100, a step up from 100 gives 101, which becomes 0 with wrap-around and
  // 100 without.
  long long value = typed ? *typed + delta : lower_;
  if (value > upper_)
    value = wrap_ ? lower_ : upper_;
  else if (value < lower_)
    value = wrap_ ? upper_ : lower_;
  // Set as the user would have typed it, so the dialog hears of the change.
  buddy_->setText(QString::fromStdString(intToString(value)));
  // QLineEdit::setText does not emit textEdited itself.
  emit buddy_->textEdited(buddy_->text());
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

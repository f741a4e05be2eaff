#pragma once

#include <QListWidget>
#include <QPoint>
#include <QRect>

class CommandHistory;
class OrvaleApp;

// The list that drops from the arrow beside Undo or Redo: the commands that can be undone (or
// redone), the most recent first, at most ten, then a status line. The entry under the mouse
// marks it and every entry above it, and the status line tells how many a click would undo or
// redo. It owns no command: a choice goes to the active document, and the box closes on a choice,
// Esc, a click outside the entries or the loss of the focus. It deletes itself once closed.
class CommandHistoryBox : public QListWidget {
 public:
  static constexpr int kMaxEntries = 10;

  // parent: the main window; the point is in its client coordinates.
  CommandHistoryBox(OrvaleApp& app, QWidget* parent);

  void show(const CommandHistory& history, bool undoMode, QPoint point);
  // Marks entries 0 to index (the status line alone for index == count) and words the status line.
  void setHover(int index);
  // The entry under a point of the box; count outside the list's area.
  int itemAt(QPoint point) const;
  // An entry undoes or redoes it and those above it; the status line only closes.
  void choose(int index);
  void closeBox();

  int getCount() const { return count_; }
  int getHoverIndex() const { return hover_; }
  bool isUndoMode() const { return undoMode_; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  OrvaleApp& app_;
  bool undoMode_ = true;
  QRect clientRect_;
  int count_ = 0;
  int hover_ = 0;
  bool closing_ = false;
};

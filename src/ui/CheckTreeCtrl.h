#pragma once

#include <QPixmap>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "ui/CheckTreeRules.h"

// The tree with a check box on every item, as the report and graph selections show the result
// catalogue: the items of its CheckTreeRules, each with one of the seven 16-pixel check images in
// front of its text. A press on an item's box runs the box rule (and tells the owner afterwards);
// a press on the expand button only expands; in mode 1 a press on the text selects with Ctrl and
// Shift, completed at the release; the space bar works the caret item's box.
class CheckTreeCtrl : public QTreeWidget {
 public:
  explicit CheckTreeCtrl(QWidget* parent = nullptr);

  CheckTreeRules& rules() { return rules_; }
  const CheckTreeRules& rules() const { return rules_; }
  void setMode(int mode) { rules_.setMode(mode); }

  // Makes the shown items anew from the rules (after the owner filled them).
  void rebuild();
  // Shows the images, selected flags and caret of the rules.
  void syncFromRules();
  QTreeWidgetItem* itemOf(int item) const;
  int itemIndex(const QTreeWidgetItem* item) const;
  // Where the item's check box is drawn, in viewport coordinates.
  QRect checkBoxRect(int item) const;

  // The seven check images, drawn by the program.
  static QPixmap checkImage(int index);

  // Called after a click on a box has been worked.
  std::function<void()> onCheckBoxClicked;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void clickBox(int item);

  CheckTreeRules rules_;
  std::vector<QTreeWidgetItem*> shown_;
  int pressed_ = CheckTreeRules::kNone;
};

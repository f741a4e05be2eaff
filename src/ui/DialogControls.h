#pragma once

#include <QComboBox>
#include <QListWidget>
#include <functional>
#include <vector>

// The combo box of the dialog layer: tells its dialog just before its list opens, so the list can
// be refilled from the text of that moment.
class DialogComboBox : public QComboBox {
 public:
  explicit DialogComboBox(QWidget* parent) : QComboBox(parent) {}
  std::function<void()> onDropDown;
  void showPopup() override {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
  }
};

// The list box of the dialog layer: texts keep their "\t" and are drawn at the tab stops (pixels);
// a selection the program makes is not passed on as the user's choice.
class DialogListBox : public QListWidget {
 public:
  explicit DialogListBox(QWidget* parent, std::vector<int> tabStopPixels);
  // Set while the program changes the list or its selection.
  bool programmatic = false;
  const std::vector<int>& tabStops() const { return tabStops_; }

 private:
  std::vector<int> tabStops_;
};

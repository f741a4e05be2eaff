#pragma once

#include <QDialog>
#include <QPoint>

class MainFrm;
class QComboBox;
class QListWidget;
class QTabWidget;
class QTreeWidget;

// "Customize": the commands by toolbar, to drag onto a toolbar (or add to and remove from the
// toolbar chosen, by keyboard), and the toolbars to show or hide. Changes apply at once; the
// window keeps them for the next start. While it is open the toolbars are being edited: a
// button pressed runs nothing, and a button dragged off its toolbar is taken off it (dropped on
// another toolbar, it moves there).
class CustomizeSheet : public QDialog {
 public:
  // What a dragged command carries: its id as text.
  static constexpr const char* kCommandMime = "application/x-orvale-command";

  explicit CustomizeSheet(MainFrm& frame);

  QTabWidget* pages() const { return pages_; }
  QTreeWidget* commandTree() const { return commands_; }
  QComboBox* toolbarChoice() const { return toolbarChoice_; }
  QListWidget* toolbarList() const { return toolbars_; }
  // The command of the tree's current item, or 0 for a group.
  int currentCommand() const;
  // The Add and Remove buttons.
  bool addCurrent();
  bool removeCurrent();

 protected:
  // Watches the main window's toolbars for buttons dragged off them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A button pressed on a toolbar, and whether the mouse has moved far enough to drag it.
  struct ButtonDrag {
    int toolbarId = 0;
    int commandId = 0;
    QPoint start;
    bool moving = false;
  };
  void finishButtonDrag(const QPoint& globalPoint);

  QWidget* makeCommandsPage();
  QWidget* makeToolbarsPage();

  MainFrm& frame_;
  QTabWidget* pages_ = nullptr;
  QTreeWidget* commands_ = nullptr;
  QComboBox* toolbarChoice_ = nullptr;
  QListWidget* toolbars_ = nullptr;
  ButtonDrag drag_;
};

/*
 * Lets the user rearrange the main window's toolbars in two ways that meet in the frame's
 * addToolbarButton and removeToolbarButton. The Commands page offers a tree whose items carry
 * command ids, for dragging or for the Add and Remove buttons; the Toolbars page shows and hides
 * whole bars. Beside these, an event filter on the application catches mouse events on toolbar
 * buttons and follows a drag in drag_ from press to release, where finishButtonDrag moves the
 * button or takes it off. Throughout, the id 0 means "no command" or "no toolbar".
 */
#include "app/CustomizeSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/CommandTable.h"
#include "app/MainFrm.h"

namespace {

// The command tree hands a dragged command over as its id.
class CommandTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  QStringList mimeTypes() const override { return {CustomizeSheet::kCommandMime}; }
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    // Group rows hold no id, so their data reads as 0; null data keeps the view from starting a
    // drag. Only the first item is carried.
    if (items.isEmpty() || items.front()->data(0, Qt::UserRole).toInt() == 0) return nullptr;
    auto* data = new QMimeData;
    data->setData(CustomizeSheet::kCommandMime, items.front()->data(0, Qt::UserRole).toString().toUtf8());
    return data;
  }
};

// An id the table does not know is shown as its number.
QString commandName(int id) {
  const CommandEntry* entry = findCommand(id);
  // The mnemonic markers go; a literal '&' is part of the name.
  const QString text = entry ? QString::fromStdString(menuLabelText(entry->menuText)) : QString::number(id);
  // Cuts the shortcut off at the tab: "&Undo\tCtrl+Z" ends up as "Undo".
  return text.section('\t', 0, 0);
}

}  // namespace

CustomizeSheet::CustomizeSheet(MainFrm& frame) : QDialog(&frame), frame_(frame) {
  setObjectName("CustomizeSheet");
  setWindowTitle("Customize");
  pages_ = new QTabWidget(this);
  pages_->addTab(makeCommandsPage(), "Commands");
  pages_->addTab(makeToolbarsPage(), "Toolbars");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons);
  resize(460, 380);
  // The press on a toolbar button reaches the button's own widget, not the toolbar.
  qApp->installEventFilter(this);
}

QWidget* CustomizeSheet::makeCommandsPage() {
  auto* page = new QWidget(this);
  commands_ = new CommandTree(page);
  commands_->setHeaderHidden(true);
  commands_->setDragEnabled(true);
  commands_->setDragDropMode(QAbstractItemView::DragOnly);
  const auto addGroup = [this](const QString& name, const std::vector<int>& ids) {
    auto* group = new QTreeWidgetItem(commands_, QStringList{name});
    for (int id : ids) {
      if (id == 0) continue;
      auto* item = new QTreeWidgetItem(group, QStringList{commandName(id)});
      // The id kept here is what currentCommand and the tree's mimeData read back.
      item->setData(0, Qt::UserRole, id);
    }
  };
  for (const MainFrm::ToolbarRow& row : MainFrm::toolbarTable())
    addGroup(QString::fromUtf8(row.name) + " Buttons", row.buttons);
  // A command is listed here only if a menu holds it and the frame has an action for it.
  std::vector<int> menuCommands;
  for (const CommandEntry& entry : commandTable())
    if (entry.menus != CommandEntry::none && frame_.action(entry.id)) menuCommands.push_back(entry.id);
  addGroup("Menu Commands", menuCommands);

  toolbarChoice_ = new QComboBox(page);
  for (const MainFrm::ToolbarRow& row : MainFrm::toolbarTable())
    toolbarChoice_->addItem(QString::fromUtf8(row.name), row.id);
  auto* add = new QPushButton("Add", page);
  auto* remove = new QPushButton("Remove", page);
  connect(add, &QPushButton::clicked, this, [this] { addCurrent(); });
  connect(remove, &QPushButton::clicked, this, [this] { removeCurrent(); });

  auto* row = new QHBoxLayout;
  row->addWidget(toolbarChoice_, 1);
  row->addWidget(add);
  row->addWidget(remove);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(commands_, 1);
  layout->addLayout(row);
  return page;
}

QWidget* CustomizeSheet::makeToolbarsPage() {
  auto* page = new QWidget(this);
  toolbars_ = new QListWidget(page);
  for (const MainFrm::ToolbarRow& row : MainFrm::toolbarTable()) {
    auto* item = new QListWidgetItem(QString::fromUtf8(row.name), toolbars_);
    item->setData(Qt::UserRole, row.id);
    const QToolBar* bar = frame_.toolbar(row.id);
    // isHidden tells whether the bar itself was hidden, so a bar does not count as off merely
    // because its window is not on screen.
    item->setCheckState(bar && !bar->isHidden() ? Qt::Checked : Qt::Unchecked);
  }
  // Connected after the list is filled, so that setting the first check marks does not already
  // show or hide bars.
  connect(toolbars_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (QToolBar* bar = frame_.toolbar(item->data(Qt::UserRole).toInt()))
      bar->setVisible(item->checkState() == Qt::Checked);
  });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(toolbars_);
  return page;
}

int CustomizeSheet::currentCommand() const {
  const QTreeWidgetItem* item = commands_->currentItem();
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// False when no item or only a group is selected, or when the frame refuses the command.
bool CustomizeSheet::addCurrent() {
  const int id = currentCommand();
  return id != 0 && frame_.addToolbarButton(toolbarChoice_->currentData().toInt(), id);
}

bool CustomizeSheet::removeCurrent() {
  const int id = currentCommand();
  return id != 0 && frame_.removeToolbarButton(toolbarChoice_->currentData().toInt(), id);
}

bool CustomizeSheet::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The filter sees the events of every object in the application, this sheet included, so
  // whatever is not one of these mouse events goes straight on.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return QDialog::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Global coordinates, because the press and the later events of one drag may reach different
  // widgets.
  const QPoint global = mouse->globalPosition().toPoint();
  // A command id other than 0 marks a drag in progress. Once moving is set it stays set, even if
  // the mouse returns to its start. From (100, 50) to (106, 54) the length is 6 + 4 = 10, which is
  // enough for a start distance of 10.
  if (drag_.commandId != 0) {
    // The button pressed holds the mouse until it is let go, wherever it moves.
    if (type == QEvent::MouseMove &&
        (global - drag_.start).manhattanLength() >= QApplication::startDragDistance())
      drag_.moving = true;
    // Every mouse event caught during the drag ends here, so the widget under the mouse never gets
    // the release.
    if (type == QEvent::MouseButtonRelease) finishButtonDrag(global);
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* bar = widget ? qobject_cast<QToolBar*>(widget->parentWidget()) : nullptr;
  const int toolbarId = bar ? bar->objectName().toInt() : 0;
  // A toolbar's object name is its id as text; a name that is no number gives 0. The comparison
  // with the frame's own bar keeps out any other toolbar that happens to have a matching name.
  if (toolbarId == 0 || frame_.toolbar(toolbarId) != bar) return QDialog::eventFilter(watched, event);
  const int commandId = frame_.toolbarCommandOf(*bar, widget);
  if (commandId == 0) return QDialog::eventFilter(watched, event);
  // The toolbars are being edited: their buttons run nothing meanwhile.
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
    drag_ = ButtonDrag{toolbarId, commandId, global, false};
  // Press, double click and release are swallowed, so the button does not run its command,
  // whichever mouse button was used. Plain moves go on to the widget.
  return type != QEvent::MouseMove;
}

void CustomizeSheet::finishButtonDrag(const QPoint& globalPoint) {
  // The state is cleared before anything else, so each return below leaves the sheet ready for the
  // next press.
  const ButtonDrag drag = std::exchange(drag_, ButtonDrag{});
  if (!drag.moving) return;
  const int target = frame_.toolbarAt(globalPoint);
  if (target == drag.toolbarId) return;
  // Onto another toolbar it moves, unless that toolbar refuses it (a second specification
  // drop-down); off every toolbar it is taken off.
  if (target != 0 && !frame_.addToolbarButton(target, drag.commandId)) return;
  // Reached only when the target is no toolbar or has accepted the command, so a refused move
  // leaves the button where it was.
  frame_.removeToolbarButton(drag.toolbarId, drag.commandId);
}

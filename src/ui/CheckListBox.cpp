/*
 * Puts a check box on the lines of a dialog's list box and takes it off placeholders again. The
 * constructor hooks the model's insertion signal, so a line already has its box when addItem
 * returns. After that the item's flags tell the two kinds of line apart, and the other methods
 * test them before they read or change a state.
 */
#include "ui/CheckListBox.h"

#include <QAbstractItemModel>
#include <QListWidgetItem>

namespace {

// The flags of a line that shows only its text.
constexpr Qt::ItemFlags kPlaceholderFlags = Qt::NoItemFlags;

Qt::CheckState toCheckState(int state) {
  // Any number other than 1 or 2 clears the box.
  return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

}  // namespace

CheckListBox::CheckListBox(QWidget* parent, std::vector<int> tabStopPixels)
    : DialogListBox(parent, std::move(tabStopPixels)) {
  // Lines come in through the dialog's list functions as plain items: each gets its box here.
  connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    for (int row = first; row <= last; ++row) {
      QListWidgetItem* line = item(row);
      if (line == nullptr) continue;
      line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
      line->setCheckState(Qt::Unchecked);
    }
  });
}

int CheckListBox::getCheck(int line) const {
  const QListWidgetItem* entry = item(line);
  if (entry == nullptr || !(entry->flags() & Qt::ItemIsUserCheckable)) return 0;
  switch (entry->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void CheckListBox::setCheck(int line, int state) {
  QListWidgetItem* entry = item(line);
  if (entry == nullptr || !(entry->flags() & Qt::ItemIsUserCheckable)) return;
  entry->setCheckState(toCheckState(state));
}

void CheckListBox::addPlaceholder(const std::string& text) {
  programmatic = true;
  addItem(QString::fromStdString(text));
  programmatic = false;
  QListWidgetItem* entry = item(count() - 1);
  // The insertion handler has just given this line a clear box. The empty value removes the check
  // state, and the flags below stop it from being checked or chosen.
  entry->setData(Qt::CheckStateRole, QVariant());
  entry->setFlags(kPlaceholderFlags);
}

bool CheckListBox::isPlaceholder(int line) const {
  const QListWidgetItem* entry = item(line);
  return entry != nullptr && entry->flags() == kPlaceholderFlags;
}

void CheckListBox::clickCheck(int line) {
  QListWidgetItem* entry = item(line);
  if (entry == nullptr || !(entry->flags() & Qt::ItemIsUserCheckable) ||
      !(entry->flags() & Qt::ItemIsEnabled))
    return;
  setCurrentRow(line);
  // Only a checked box turns clear, so an indeterminate one becomes checked.
  entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

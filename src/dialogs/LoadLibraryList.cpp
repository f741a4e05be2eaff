/*
 * Captions the specification's radio button and rewrites one list line in place, doing nothing
 * when the id names no QListWidget or the line is out of range.
 */
#include "dialogs/LoadLibraryList.h"

#include <QListWidget>

#include "ui/Dialog.h"

std::string specLibraryCaption(int specType) {
  return specType == 1 ? "Spec - LFD" : "Spec - LRFD";
}

void replaceListLine(Dialog& dialog, int listId, int line, const std::string& text) {
  auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(listId));
  if (list == nullptr || line < 0 || line >= list->count()) return;
  list->item(line)->setText(QString::fromStdString(text));
  dialog.setCurSel(listId, line);
}

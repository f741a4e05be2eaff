#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "ui/Dialog.h"

namespace dialogs_test {

// The lines of a list box as the user reads them, tabs included.
inline std::vector<std::string> listLines(const Dialog& dialog, int id) {
  std::vector<std::string> lines;
  const auto* list = static_cast<const QListWidget*>(dialog.GetDlgItem(id));
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

inline bool enabled(const Dialog& dialog, int id) {
  return dialog.GetDlgItem(id)->isEnabled();
}

}  // namespace dialogs_test

#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "ui/FileDialogService.h"

class QFileDialog;
class QWidget;

// The file dialog of the window program. Filters come as the program writes them
// ("Orvale Files (*.orv)|*.orv|All Files (*.*)|*.*||"); a name typed without an extension gets the
// default one before the overwrite question is asked; several files come in the order chosen; the
// process's working folder is never changed.
class WindowFileDialog : public FileDialogService {
 public:
  explicit WindowFileDialog(QWidget* parent = nullptr) : parent_(parent) {}

  std::vector<std::string> chooseFiles(const Request& request) override;

  // The dialog as it will be shown, not yet run: for chooseFiles and for tests. The caller owns it.
  QFileDialog* makeDialog(const Request& request) const;

  // The program's filter as the dialog's list of filters: "Orvale Files (*.orv)" stays as it is,
  // a description without its patterns gets them appended, and ";" between patterns becomes a
  // blank. An empty filter gives no entry.
  static QStringList dialogFilters(const std::string& filter);

 private:
  QWidget* parent_;
};

#include "ui/WindowFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <memory>

QStringList WindowFileDialog::dialogFilters(const std::string& filter) {
  // Pairs of description and patterns, ended by an empty field ("||").
  const QStringList fields = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const QString description = fields[i].trimmed();
    if (description.isEmpty()) break;
    QString patterns = fields[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString shown = QStringLiteral("(") + patterns + QStringLiteral(")");
    filters << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
  }
  return filters;
}

QFileDialog* WindowFileDialog::makeDialog(const Request& request) const {
  auto* dialog = new QFileDialog(parent_);
  // The same dialog on every platform, and one whose behaviour the tests can see.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (request.save)
    dialog->setFileMode(QFileDialog::AnyFile);
  else
    dialog->setFileMode(request.multipleFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  // Qt adds the suffix before it asks about overwriting, so the question names the real file.
  if (!request.defaultExtension.empty())
    dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  const QStringList filters = dialogFilters(request.filter);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (!request.initialName.empty()) dialog->selectFile(QString::fromStdString(request.initialName));
  return dialog;
}

std::vector<std::string> WindowFileDialog::chooseFiles(const Request& request) {
  // The dialog may move the working folder on some platforms; it is put back whatever happens.
  const QString workingFolder = QDir::currentPath();
  const std::unique_ptr<QFileDialog> dialog(makeDialog(request));
  const bool accepted = dialog->exec() == QDialog::Accepted;
  QDir::setCurrent(workingFolder);
  std::vector<std::string> chosen;
  if (!accepted) return chosen;
  for (const QString& file : dialog->selectedFiles()) chosen.push_back(file.toStdString());
  return chosen;
}

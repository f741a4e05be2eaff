/*
 * Builds and runs modal message boxes and turns the clicked button into the program's own answer
 * codes. makeBox prepares the box without showing it, and showMessage runs it and reads the
 * result.
 */
#include "ui/WindowMessageBox.h"

#include <QMessageBox>
#include <QString>

namespace {

constexpr const char* kCaption = "Orvale";

QString displayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // Turns Windows line ends into the single line feed; a lone carriage return stays.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace

std::unique_ptr<QMessageBox> WindowMessageBox::makeBox(const std::string& text, Buttons buttons) const {
  auto box = std::make_unique<QMessageBox>(parent_);
  box->setWindowTitle(QString::fromLatin1(kCaption));
  box->setText(displayText(text));
  // Plain text: a "<" in a name typed by the user is shown, never taken as markup.
  box->setTextFormat(Qt::PlainText);
  const bool question = buttons == Buttons::yesNoCancel;
  if (question) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Yes);
    // Makes Esc and closing the window count as Cancel.
    box->setEscapeButton(QMessageBox::Cancel);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
  }
  // With any other icon setting the box keeps QMessageBox's default of no icon.
  if (icons_ == Icons::application) box->setIcon(question ? QMessageBox::Question : QMessageBox::Warning);
  return box;
}

int WindowMessageBox::showMessage(const std::string& text, Buttons buttons) {
  const std::unique_ptr<QMessageBox> box = makeBox(text, buttons);
  box->exec();
  const QAbstractButton* clicked = box->clickedButton();
  // clickedButton may be null, which is mapped to NoButton and so to the default branch. The cast
  // is needed because standardButton takes a non-const pointer; the button is not changed.
  switch (clicked ? box->standardButton(const_cast<QAbstractButton*>(clicked)) : QMessageBox::NoButton) {
    case QMessageBox::Ok:
      return answerOk;
    case QMessageBox::Yes:
      return answerYes;
    case QMessageBox::No:
      return answerNo;
    default:
      // Closing a question counts as Cancel; an OK box knows no other answer.
      return buttons == Buttons::ok ? answerOk : answerCancel;
  }
}

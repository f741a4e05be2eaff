/*
 * Shows pop-ups, a progress notice and the busy cursor, keeping state so that repeated requests
 * for the last two do not stack.
 */
#include "app/WindowServices.h"

#include <QApplication>
#include <QCursor>

#include "ui/DlgInformation.h"

WindowServices::~WindowServices() {
  setWaitCursor(false);
}

void WindowServices::showInformation(const std::string& caption, const std::string& text) {
  DlgInformation information;
  information.setCaption(caption);
  // The caption is also the heading over the text: the batch log is read under it.
  information.setTitle(caption);
  information.addParagraph(text);
  information.DoModal();
}

void WindowServices::showProgressNotice(bool shown) {
  if (shown && !notice_)
    notice_ = dialogRegistry().showProgressNotice(mainWindow_);
  else if (!shown)
    notice_.reset();
}

void WindowServices::setWaitCursor(bool busy) {
  // Qt keeps override cursors on a stack, so each push must meet exactly one pop, the destructor's
  // included.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void WindowServices::restoreWaitCursor() {
  // Replaces the top cursor without pushing, so one restore still suffices.
  if (busy_) QApplication::changeOverrideCursor(Qt::WaitCursor);
}

#pragma once

#include <memory>
#include <string>

#include "app/DialogRegistry.h"
#include "app/ShellServices.h"
#include "ui/WindowFileDialog.h"
#include "ui/WindowMessageBox.h"

class QWidget;

// The services of the window program: the window layer's message box and file dialog, the
// information pop-up, the notice of a long run from the dialog registry, and the busy cursor.
class WindowServices : public ShellServices {
 public:
  explicit WindowServices(QWidget* mainWindow = nullptr)
      : mainWindow_(mainWindow),
        messageBox_(WindowMessageBox::Icons::application, mainWindow),
        fileDialog_(mainWindow) {}
  ~WindowServices() override;

  MessageBoxService& messageBox() override { return messageBox_; }
  FileDialogService& fileDialog() override { return fileDialog_; }
  // The text is the body; the caption names the window and heads the text.
  void showInformation(const std::string& caption, const std::string& text) override;
  void showProgressNotice(bool shown) override;
  void setWaitCursor(bool busy) override;
  void restoreWaitCursor() override;

 private:
  QWidget* mainWindow_;
  WindowMessageBox messageBox_;
  WindowFileDialog fileDialog_;
  std::unique_ptr<DialogRegistry::ProgressNotice> notice_;
  bool busy_ = false;
};

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ShellServices.h"
#include "root/ConsolePump.h"
#include "ui/FileDialogService.h"
#include "ui/MessageBoxService.h"

// The stand-ins of a run without windows (a batch run): every text goes to the error stream, one
// line per line of the text; a question and a file dialog answer Cancel, because nobody is there
// to choose; the notice and the cursor have nothing to show.
class ConsoleServices : public ShellServices, private MessageBoxService, private FileDialogService {
 public:
  // The stream the texts go to; the standard error stream unless given. With a console pump, its
  // line in progress is ended before a text is written.
  ConsoleServices();
  explicit ConsoleServices(std::ostream& out, ConsolePump* progress = nullptr) : out_(&out), progress_(progress) {}

  MessageBoxService& messageBox() override { return *this; }
  FileDialogService& fileDialog() override { return *this; }
  void showInformation(const std::string& caption, const std::string& text) override;
  void showProgressNotice(bool) override {}
  void setWaitCursor(bool) override {}

 private:
  int showMessage(const std::string& text, Buttons buttons) override;
  std::vector<std::string> chooseFiles(const Request& request) override;
  void write(const std::string& text);

  std::ostream* out_;
  ConsolePump* progress_ = nullptr;
};

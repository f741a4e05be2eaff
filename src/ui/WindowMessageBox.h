#pragma once

#include <memory>
#include <string>

#include "ui/MessageBoxService.h"

class QMessageBox;
class QWidget;

// The message box of the window program: caption "Orvale", the text with its "\r\n" line breaks,
// OK or Yes, No and Cancel. The application's boxes carry the usual icons (a warning with OK, a
// question with Yes, No and Cancel); a window's own plain box has none.
class WindowMessageBox : public MessageBoxService {
 public:
  enum class Icons { application, none };

  explicit WindowMessageBox(Icons icons = Icons::application, QWidget* parent = nullptr)
      : icons_(icons), parent_(parent) {}

  int showMessage(const std::string& text, Buttons buttons = Buttons::ok) override;

  // The box as it will be shown, not yet run: for showMessage and for tests.
  std::unique_ptr<QMessageBox> makeBox(const std::string& text, Buttons buttons) const;

 private:
  Icons icons_;
  QWidget* parent_;
};

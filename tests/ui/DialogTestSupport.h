#pragma once

// What the dialog and property sheet tests share: a message box that records what it is asked to
// show, the face fitted texts are measured in, and the folder pictures for a person go to.

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/LogicalFont.h"
#include "ui/MessageBoxService.h"

namespace dialog_test {

// Records every warning the dialog layer shows while it lives, answering OK.
class RecordingBox : public MessageBoxService {
 public:
  RecordingBox() : previous_(installDialogMessageBox(this)) {}
  ~RecordingBox() override { installDialogMessageBox(previous_); }
  RecordingBox(const RecordingBox&) = delete;
  RecordingBox& operator=(const RecordingBox&) = delete;
  int showMessage(const std::string& text, Buttons) override {
    texts.push_back(text);
    return answerOk;
  }
  std::vector<std::string> texts;

 private:
  MessageBoxService* previous_;
};

// 8-point "MS Sans Serif" (its stand-in face) at the window's resolution, unkerned.
inline QFont fittingFont(const QWidget& window) {
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  font.setPixelSize(window.logicalDpiY() * 8 / 72);
  font.setKerning(false);
  return font;
}

// ORVALE_SCREENSHOT_DIR, or screenshots/ under the working folder; made if missing.
inline std::filesystem::path screenshotFolder() {
  const char* dir = std::getenv("ORVALE_SCREENSHOT_DIR");
  const std::filesystem::path folder =
      dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace dialog_test

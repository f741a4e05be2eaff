#pragma once

// What the page tests share, without the window system: a message box that records its warnings,
// fixed text metrics, and a page with one field of every exchange kind.

#include <string>
#include <vector>

#include "ui/BaseDlp.h"
#include "ui/MessageBoxService.h"
#include "ui/TextMeasure.h"

namespace page_test {

// Records every warning shown while it lives, answering OK.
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

// 6 pixels a character, 3 for "i"; "W" takes 12, so that two of them can fail to fit.
class FixedMeasure : public TextMeasure {
 public:
  int averageCharWidth() const override { return 6; }
  int textWidth(const std::string& text) const override {
    int width = 0;
    for (char c : text) width += c == 'i' ? 3 : c == 'W' ? 12 : 6;
    return width;
  }
};

}  // namespace page_test

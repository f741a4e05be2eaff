#pragma once

#include <string>

// How the shell asks the user something or tells them something in a box. Declared without Qt so
// that the document, the application object and the batch run can use it; the window layer
// supplies the real box, a batch run writes to the console and tests answer from a script.
class MessageBoxService {
 public:
  enum class Buttons { ok, yesNoCancel };
  // The window framework's answer numbers, which callers compare against.
  enum Answer { answerOk = 1, answerCancel = 2, answerYes = 6, answerNo = 7 };

  virtual ~MessageBoxService() = default;

  // text: lines joined with "\r\n". Answers answerOk for an OK box; for a question answerYes,
  // answerNo or answerCancel (closing the box counts as Cancel).
  virtual int showMessage(const std::string& text, Buttons buttons = Buttons::ok) = 0;
};

// The box the dialog layer and the property pages show their warnings in; a window box unless
// another is installed (tests install a scripted one). Returns the one it replaces.
MessageBoxService& dialogMessageBox();
MessageBoxService* installDialogMessageBox(MessageBoxService* messageBox);

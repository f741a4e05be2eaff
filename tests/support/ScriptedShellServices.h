#pragma once

// For a shell test: the boxes, file dialogs, pop-ups and the wait cursor answered from a script.
// Every text shown is recorded in order; a question takes the next scripted answer and a file
// dialog the next scripted choice. One asked for without a scripted answer fails the test and is
// cancelled, so an unexpected prompt never goes unnoticed.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/ShellServices.h"
#include "ui/FileDialogService.h"
#include "ui/MessageBoxService.h"

class ScriptedShellServices : public ShellServices, private MessageBoxService, private FileDialogService {
 public:
  ScriptedShellServices() = default;

  MessageBoxService& messageBox() override { return *this; }
  FileDialogService& fileDialog() override { return *this; }
  void showInformation(const std::string& caption, const std::string& text) override {
    information.push_back(caption + ": " + text);
  }
  void showProgressNotice(bool shown) override { progressNotice = shown; }
  void setWaitCursor(bool busy) override {
    waitCursor = busy;
    if (busy) ++waitCursorShown;
  }

  // Shown texts: OK boxes in messages, questions in questions.
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> information;
  // Answers of the questions in order (MessageBoxService::answerYes, ...).
  std::deque<int> answers;
  // What each file dialog asked, and the choices they answer in order (an empty one cancels).
  std::vector<FileDialogService::Request> fileRequests;
  std::deque<std::vector<std::string>> fileChoices;
  bool progressNotice = false;
  bool waitCursor = false;
  int waitCursorShown = 0;

 private:
  int showMessage(const std::string& text, Buttons buttons) override {
    if (buttons == Buttons::ok) {
      messages.push_back(text);
      return answerOk;
    }
    questions.push_back(text);
    if (answers.empty()) {
      ADD_FAILURE() << "unscripted question: " << text;
      return answerCancel;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<std::string> chooseFiles(const Request& request) override {
    fileRequests.push_back(request);
    if (fileChoices.empty()) {
      ADD_FAILURE() << "unscripted file dialog";
      return {};
    }
    std::vector<std::string> choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
  }
};

#include "app/ConsoleServices.h"

#include <iostream>

ConsoleServices::ConsoleServices() : out_(&std::cerr) {}

// Each text is written whole and flushed, so a log keeps it even if the run ends abruptly.
void ConsoleServices::write(const std::string& text) {
  if (progress_ != nullptr) progress_->closeLine();
  *out_ << ConsolePump::plainText(text) << '\n' << std::flush;
}

int ConsoleServices::showMessage(const std::string& text, Buttons buttons) {
  write(text);
  return buttons == Buttons::ok ? answerOk : answerCancel;
}

std::vector<std::string> ConsoleServices::chooseFiles(const Request&) {
  return {};
}

void ConsoleServices::showInformation(const std::string& caption, const std::string& text) {
  write(caption.empty() ? text : caption + ":\r\n" + text);
}

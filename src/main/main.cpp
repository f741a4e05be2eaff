// The orvale program without its window shell: prints its name and version, or, with the batch
// flag, loads a document, runs the analysis and reports how far it got.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "core/TextUtils.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"
#include "root/RootParts.h"

namespace {

// Messages and progress of a batch run go to the console; a batch run is never cancelled.
class ConsolePump : public MessagePump {
 public:
  void addMessage(UserMessage message) override {
    if (!message.text.empty()) std::cout << message.text << "\n";
  }
  void beginProgress(int stepCount, std::string text) override {
    std::cout << text << " (" << stepCount << " steps)\n";
  }
  void stepProgress(std::string text) override {
    if (!text.empty()) std::cout << "  " << text << "\n";
  }
};

// A flag is written after a slash or a hyphen, in either case.
bool isFlag(const std::string& arg, char letter) {
  return arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') && toLowerCase(arg[1]) == letter;
}

std::string printableText(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

int runBatch(const std::string& path) {
  if (path.empty()) {
    std::cerr << "No file name was given\n";
    return 2;
  }
  if (!std::filesystem::is_regular_file(path)) {
    std::cerr << "File not found\n";
    return 2;
  }
  installRootParts();
  ConsolePump pump;
  ScopedMessagePump installed(pump);

  AppManager manager;
  manager.setBatchMode();
  manager.reset();
  try {
    loadDocument(manager, path);
    std::cout << "Analyzing " << path << "\n";
    manager.runAnalysis();
  } catch (...) {
    // Whatever failed, the batch run ends in order with the user's message.
    std::cerr << printableText(userMessageOf()) << "\n";
    return 1;
  }
  std::cout << "Analysis stage reached: " << manager.getStage() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramVersion version;
  std::cout << "Orvale " << version.getVersion() << " (" << version.getVersionDate() << ")\n";

  const std::vector<std::string> args(argv + 1, argv + argc);
  bool batch = false;
  bool rating = false;
  std::string file;
  for (const auto& arg : args) {
    if (isFlag(arg, 'c'))
      batch = true;
    else if (isFlag(arg, 'r'))
      rating = true;
    else if (file.empty())
      file = arg;
  }
  if (batch) return runBatch(file);
  if (rating) {
    std::cerr << "Bridge Rating not implemented\n";
    return 2;
  }
  return 0;
}

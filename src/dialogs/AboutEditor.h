#pragma once

#include <string>
#include <vector>

// What the About box shows: the version texts and the version history without its comment lines
// (those beginning with "!"; empty lines stay).
class AboutEditor {
 public:
  static constexpr const char* kNoHistory = "Unable to find version history file";

  void setVersionHistory(const std::vector<std::string>& lines);
  const std::vector<std::string>& historyLines() const { return history_; }
  bool hasHistory() const { return !history_.empty(); }
  // The lines joined by "\r\n", none after the last.
  std::string historyText() const;
  // "Orvale " and the version: the caption of the history's window.
  static std::string historyCaption(const std::string& version) { return "Orvale " + version; }

 private:
  std::vector<std::string> history_;
};

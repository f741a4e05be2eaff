#pragma once

#include <string>
#include <vector>

// The program's command line: the window framework's parser with two flags of its own, c (batch
// run) and r (bridge rating).
//
// A token is a flag when it starts with "-" ("-c", "-C", "-r", "-R", and any other "-..."), or
// when it is exactly "/c", "/C", "/r", "/R" or "/?": an absolute path starts with "/" too and must
// stay a file. Flags may be written in either case ("-C", "--VERSION", "-H"). The first other token
// is the document; the rest are kept so the program can refuse them.
class ORVCommandLineInfo {
 public:
  // "--help", "-h", "-?" or "/?", in either case: the program prints its usage, whatever else the
  // command line holds.
  static bool isHelpFlag(const std::string& token);

  // One parameter: its text without the flag mark, whether it was written as a flag, and whether
  // it was the last one.
  void ParseParam(const std::string& param, bool isFlag, bool isLast);
  // Parses every token in order.
  void parse(const std::vector<std::string>& tokens);

  bool batch = false;
  bool rating = false;
  // "--version": the program says its name and version.
  bool version = false;
  bool help = false;
  std::string fileName;
  // Documents given after the first one.
  std::vector<std::string> extraFiles;
  // Flags neither the framework nor the program knows, as written ("-x").
  std::vector<std::string> unknownFlags;
};

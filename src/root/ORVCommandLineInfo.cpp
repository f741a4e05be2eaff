/*
 * Sorts command-line tokens into switches, file names and unknown flags, all left in public
 * fields. parse decides whether a token is a flag and strips its first character; ParseParam then
 * sets or records it. Nothing is refused here.
 */
#include "root/ORVCommandLineInfo.h"

#include "core/TextUtils.h"

namespace {

bool isSlashFlag(const std::string& token) {
  return token.size() == 2 && token[0] == '/' &&
         (token[1] == 'c' || token[1] == 'C' || token[1] == 'r' || token[1] == 'R' || token[1] == '?');
}

bool equalsIgnoringCase(const std::string& text, const char* word) {
  return toLowerCase(text) == word;
}

}  // namespace

bool ORVCommandLineInfo::isHelpFlag(const std::string& token) {
  const std::string word = toLowerCase(token);
  return word == "--help" || word == "-h" || word == "-?" || word == "/?";
}

void ORVCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool /*isLast*/) {
  // Only one mark has been stripped, so "--version" arrives as "-version"; isHelpFlag needs the
  // dash put back.
  if (isFlag) {
    if (equalsIgnoringCase(param, "c"))
      batch = true;
    else if (equalsIgnoringCase(param, "r"))
      rating = true;
    else if (equalsIgnoringCase(param, "-version"))
      version = true;
    else if (isHelpFlag("-" + param))
      help = true;
    else
      unknownFlags.push_back("-" + param);
    return;
  }
  if (fileName.empty())
    fileName = param;
  else
    extraFiles.push_back(param);
}

void ORVCommandLineInfo::parse(const std::vector<std::string>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    const bool last = i + 1 == tokens.size();
    // A lone "-" is too short to be a flag and counts as a file name.
    if (isSlashFlag(token) || (token.size() > 1 && token[0] == '-'))
      ParseParam(token.substr(1), true, last);
    else
      ParseParam(token, false, last);
  }
}

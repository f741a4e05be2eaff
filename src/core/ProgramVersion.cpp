#include "core/ProgramVersion.h"

#include <cstdlib>

bool ProgramVersion::isFileVersionOlderThan(const std::string& version) const {
  return parseVersion(fileVersion_) < parseVersion(version);
}

int ProgramVersion::parseVersion(const std::string& text) {
  std::string s = text;
  auto takeUntilDot = [&s]() {
    const auto dot = s.find('.');
    if (dot == std::string::npos) return s;
    std::string part = s.substr(0, dot);
    s.erase(0, dot + 1);
    return part;
  };
  const std::string major = takeUntilDot();
  const std::string minor = takeUntilDot();
  const auto blank = s.find(' ');
  const std::string patch = (blank == std::string::npos || blank == 0) ? s : s.substr(0, blank);
  return std::atoi(major.c_str()) * 100000 + std::atoi(minor.c_str()) * 1000 + std::atoi(patch.c_str());
}

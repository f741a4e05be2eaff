#pragma once

#include <string>

// The program's version and release date, and while a document is loaded, the version of the
// program that wrote it. Readers of older documents compare versions through it.
class ProgramVersion {
 public:
  std::string getVersion() const { return version_; }
  std::string getVersionDate() const { return versionDate_; }

  void setFileVersion(const std::string& version) { fileVersion_ = version; }
  std::string getFileVersion() const { return fileVersion_; }

  bool isFileVersionOlderThan(const std::string& version) const;

  // "major.minor.patch" as major * 100000 + minor * 1000 + patch.
  static int parseVersion(const std::string& text);

 private:
  std::string version_ = "1.8.3";
  std::string versionDate_ = "07-01-2019";
  std::string fileVersion_;
};

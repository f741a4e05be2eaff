#pragma once

#include <fstream>
#include <string>

#include "core/PersistentStorage.h"

// Storage on a pair of file streams. A write goes to a temporary file beside the target, which
// replaces the target only when close succeeds: a failed or abandoned save leaves the previous
// document as it was.
class FilePersistence : public PersistentStorage {
 public:
  // A null parser or formatter stands for the library's plain text form.
  explicit FilePersistence(PersistentDataParser* parser = nullptr,
                           PersistentDataFormatter* formatter = nullptr);
  // Abandons an unclosed write.
  ~FilePersistence() override;

  // Throw PersistenceException: "missing file name", "can't open <name>", "can't create file".
  void openRead(const std::string& fileName) override;
  void openWrite(const std::string& fileName) override;
  // Throws PersistenceException "can't close file" when the written file cannot be completed.
  void close() override;
  void discard() override;

  std::istream& getInputStream() override { return in_; }
  std::ostream& getOutputStream() override { return out_; }
  const std::string& getFileName() const { return fileName_; }

 private:
  void closeInput();

  std::string fileName_;
  // The document the open write replaces; fixed when the write opens, whatever later calls do
  // to the file name.
  std::string targetName_;
  std::string temporaryName_;
  std::ifstream in_;
  std::ofstream out_;
};

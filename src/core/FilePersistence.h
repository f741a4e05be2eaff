#pragma once

#include <fstream>
#include <ostream>
#include <string>

#include "core/FileWriteBuffer.h"
#include "core/PersistentStorage.h"
#include "core/SafeFileWriter.h"

// Storage on a file. A write replaces the document whole or not at all (see SafeFileWriter): a
// failed, abandoned or interrupted save leaves the previous document as it was, and no
// temporary file beside it where the file system has files without a name.
class FilePersistence : public PersistentStorage {
 public:
  // A null parser or formatter stands for the library's plain text form.
  explicit FilePersistence(PersistentDataParser* parser = nullptr,
                           PersistentDataFormatter* formatter = nullptr);
  // Abandons an unclosed write.
  ~FilePersistence() override;

  // Throw PersistenceException: "missing file name", "can't open <name>" (with ": it is a
  // folder, not a file" for a folder), "can't create file".
  void openRead(const std::string& fileName) override;
  void openWrite(const std::string& fileName) override;
  // Throws PersistenceException "can't close file" when the written file cannot be completed,
  // followed by the system's reason when it gave one ("can't close file: No space left on
  // device").
  void close() override;
  void discard() override;
  // A formatting failure caused by the file system carries the system's reason too.
  void write(const PersistentData& data) override;

  std::istream& getInputStream() override { return in_; }
  std::ostream& getOutputStream() override { return writer_.stream(); }
  const std::string& getFileName() const { return fileName_; }

  // The system call that writes the temporary file; a seam for tests of a full disk.
  void setWriteFunction(FileWriteBuffer::WriteFunction write) { writer_.setWriteFunction(write); }

 private:
  void closeInput();

  std::string fileName_;
  std::ifstream in_;
  // Keeps the document the open write replaces, whatever later calls do to the file name.
  SafeFileWriter writer_;
};

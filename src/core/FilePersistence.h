#pragma once

#include <fstream>
#include <ostream>
#include <string>

#include "core/FileWriteBuffer.h"
#include "core/PersistentStorage.h"

// Storage on a file. A write goes to "<document>.saving" in the document's folder, created
// afresh (a file or link already there is removed, never written through) with the document's
// mode, owner and group where the process may set them. Only a complete write, flushed to the
// disk, replaces the document, by renaming: a failed, abandoned or interrupted save leaves the
// previous document as it was, and at most that one temporary file, which the next save of the
// document replaces.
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
  std::ostream& getOutputStream() override { return out_; }
  const std::string& getFileName() const { return fileName_; }

  // The system call that writes the temporary file; a seam for tests of a full disk.
  void setWriteFunction(FileWriteBuffer::WriteFunction write) { outBuffer_.setWriteFunction(write); }

 private:
  void closeInput();
  // Closes the temporary file; returns the error number of the first failure, or 0.
  int finishTemporary();
  // Whether the temporary name still names the file this storage created (another save of the
  // same document may have replaced it).
  bool temporaryIsOurs() const;
  void removeTemporary();

  std::string fileName_;
  // The document the open write replaces; fixed when the write opens, whatever later calls do
  // to the file name.
  std::string targetName_;
  std::string temporaryName_;
  std::ifstream in_;
  FileWriteBuffer outBuffer_;
  std::ostream out_{&outBuffer_};
  int outFd_ = -1;
};

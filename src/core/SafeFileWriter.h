#pragma once

#include <ostream>
#include <string>

#include "core/FileWriteBuffer.h"

// Writes a file so that it is either replaced whole or not at all. The bytes go to a temporary
// file in the target's folder, with the target's mode, owner and group where the process may set
// them: a file without a name where the file system has them, otherwise one named
// "<target>.saving-" and 16 random hexadecimal digits (the target's name cut short where the whole
// would pass the file system's longest name), created exclusively. Nothing already in
// the folder is removed or written through (a user's own file of any name is safe). Only a
// complete write, flushed to the disk, takes the target's name, by renaming: a failed or
// abandoned write leaves the previous file as it was and no temporary file; a killed one leaves
// nothing either, or (without nameless files) its own named temporary file.
//
// Failures are answered as the system's error numbers, so that each caller words its own message.
class SafeFileWriter {
 public:
  // What a symbolic link at the target's name stands for.
  enum class Links {
    // The file it points to, which is replaced where it lies; the link keeps pointing at it (a
    // document opened through a link is saved where it really is).
    followed,
    // Nothing but a name: the new file takes the link's place, and whatever it pointed to is left
    // alone (a report written beside a document, whose name a link may have been put on). Only
    // a regular file is ever replaced then; a folder, a device or a pipe at the name refuses the
    // write (EISDIR, EINVAL).
    replaced,
  };

  SafeFileWriter() = default;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  // Abandons an uncommitted write.
  ~SafeFileWriter();

  // Starts a write that will replace the path; 0, or the error number of why it cannot (EBUSY
  // when a write is already open). An existing target that this process could not open for
  // writing itself (write-protected, a folder) is refused here, since a rename would pass it by.
  int open(const std::string& path, Links links = Links::followed);
  bool isOpen() const { return fd_ >= 0; }
  std::ostream& stream() { return out_; }

  // Completes the open write and gives the file the target's name; 0, or the error number of
  // the first failure, in which case the temporary file is gone and the target is untouched.
  int commit();
  // Drops the open write and its temporary file; the target is untouched.
  void abandon();

  // The error number of the first failed write into the temporary file; 0 while all went well.
  int getWriteError() const { return buffer_.getError(); }
  const std::string& getTargetName() const { return targetName_; }

  // The system call that writes the temporary file; a seam for tests of a full disk.
  void setWriteFunction(FileWriteBuffer::WriteFunction write) { buffer_.setWriteFunction(write); }
  // false makes the temporary file a named one as on a file system without nameless files; a
  // seam for tests.
  void setNamelessFiles(bool allowed) { namelessFiles_ = allowed; }

 private:
  // Creates the temporary file; its descriptor, or minus the error number.
  int createTemporary();
  // A "<target>.saving-" name with a random suffix.
  std::string uniqueTemporaryName() const;
  // Gives a nameless temporary file a unique name of its own; 0 or the error number.
  int nameTemporary();
  static constexpr int kNameAttempts = 16;

  // Closes the temporary file; returns the error number of the first failure, or 0.
  int finishTemporary();
  // Whether the temporary name still names the file this writer created.
  bool temporaryIsOurs() const;

  // The file the open write replaces; fixed when the write opens.
  std::string targetName_;
  std::string temporaryName_;  // empty while the temporary file has no name
  FileWriteBuffer buffer_;
  std::ostream out_{&buffer_};
  int fd_ = -1;
  bool namelessFiles_ = true;
};

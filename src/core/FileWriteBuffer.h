#pragma once

#include <sys/types.h>

#include <cstddef>
#include <streambuf>
#include <vector>

// An output stream buffer over an open file descriptor that it does not own. Bytes are collected
// and handed to the system in large blocks; the first failed write is remembered with the
// system's error number, and every write after it fails, so a stream over this buffer goes bad
// and stays bad.
class FileWriteBuffer : public std::streambuf {
 public:
  using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);

  explicit FileWriteBuffer(std::size_t capacity = std::size_t{1} << 16);
  FileWriteBuffer(const FileWriteBuffer&) = delete;
  FileWriteBuffer& operator=(const FileWriteBuffer&) = delete;

  // Starts writing to the descriptor with an empty buffer and no error.
  void attach(int fd);
  // Drops what is still buffered; the descriptor is left to its owner.
  void detach();
  bool isAttached() const { return fd_ >= 0; }

  // The error number of the first failed write; 0 when every write succeeded.
  int getError() const { return error_; }

  // The system call that writes (write(2) by default); tests put a failing one in its place.
  void setWriteFunction(WriteFunction write) { write_ = write; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool writeBuffered();

  std::vector<char> buffer_;
  int fd_ = -1;
  int error_ = 0;
  WriteFunction write_;
};

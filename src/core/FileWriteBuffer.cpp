/*
 * Collects characters in a fixed buffer and passes them to write_ when it is full or the stream is
 * flushed. While detached there is no put area, so a character goes straight to overflow(), which
 * refuses it.
 */
#include "core/FileWriteBuffer.h"

#include <unistd.h>

#include <cerrno>

// At least one byte, because overflow() stores its character right after emptying the buffer.
FileWriteBuffer::FileWriteBuffer(std::size_t capacity)
    : buffer_(capacity > 0 ? capacity : 1), write_(::write) {
  setp(nullptr, nullptr);
}

void FileWriteBuffer::attach(int fd) {
  fd_ = fd;
  error_ = 0;
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void FileWriteBuffer::detach() {
  fd_ = -1;
  setp(nullptr, nullptr);
}

bool FileWriteBuffer::writeBuffered() {
  if (fd_ < 0) return false;
  if (error_ != 0) return false;
  const char* data = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  while (left > 0) {
    const ssize_t written = write_(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno != 0 ? errno : EIO;
      return false;
    }
    // A regular file takes at least one byte or reports why not; nothing at all is a fault
    // that would otherwise loop here for ever.
    if (written == 0) {
      error_ = EIO;
      return false;
    }
    // A write may take less than it was offered: 60 of 100 bytes leaves 40 for the next round.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

FileWriteBuffer::int_type FileWriteBuffer::overflow(int_type c) {
  if (!writeBuffered()) return traits_type::eof();
  // An eof argument asks only for the flush; not_eof turns it into a value that means success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FileWriteBuffer::sync() {
  return writeBuffered() ? 0 : -1;
}

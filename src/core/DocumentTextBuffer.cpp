#include "core/DocumentTextBuffer.h"

#include <algorithm>
#include <cstring>
#include <ios>
#include <string_view>

#include "core/PersistentTextEncoding.h"
#include "core/TextUtils.h"

namespace {

constexpr std::size_t kBlockSize = 65536;
// Far more than any XML declaration takes.
constexpr std::size_t kLeadingLimit = 4096;

bool isAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

[[noreturn]] void readFailure() {
  throw std::ios_base::failure("problems reading input stream");
}

// Checks the next piece of a text, after the bytes carried over from the previous piece, and
// carries the bytes of a sequence that the next piece may still complete. False at the first
// byte that cannot be part of well-formed UTF-8.
bool continuesUtf8(std::string& carry, std::string_view piece) {
  std::string joined;
  if (!carry.empty()) {
    joined = carry;
    joined.append(piece);
    piece = joined;
  }
  carry.clear();
  std::size_t i = 0;
  while (i < piece.size()) {
    if (isAscii(piece[i])) {
      ++i;
      continue;
    }
    char32_t codePoint = 0;
    const int length = decodeUtf8(piece.substr(i), codePoint);
    if (length == 0) {
      // No sequence is longer than four bytes: fewer left may be one cut by the piece's end.
      if (piece.size() - i >= 4) return false;
      carry.assign(piece.substr(i));
      return true;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// Whether the text starts with an XML declaration that names an encoding other than UTF-8:
// the XML reader decodes such a document itself.
bool declaresOtherEncoding(const std::string& text) {
  if (!text.starts_with("<?xml")) return false;
  const std::string declaration = text.substr(0, text.find("?>"));
  const auto encoding = declaration.find("encoding");
  if (encoding == std::string::npos) return false;
  const auto open = declaration.find_first_of("'\"", encoding);
  if (open == std::string::npos) return false;
  const auto close = declaration.find(declaration[open], open + 1);
  const std::string name = toLowerCase(declaration.substr(open + 1, close - open - 1));
  return name != "utf-8" && name != "utf8";
}

}  // namespace

DocumentTextBuffer::DocumentTextBuffer(std::istream& source) : source_(source), raw_(kBlockSize) {}

std::size_t DocumentTextBuffer::readSource(char* into, std::size_t size) {
  if (sourceEnded_) return 0;
  source_.read(into, static_cast<std::streamsize>(size));
  if (source_.bad()) readFailure();
  const auto count = static_cast<std::size_t>(source_.gcount());
  if (count < size) sourceEnded_ = true;
  return count;
}

std::size_t DocumentTextBuffer::pull(char* into, std::size_t size) {
  if (readAheadUsed_ < readAhead_.size()) {
    const std::size_t count = std::min(size, readAhead_.size() - readAheadUsed_);
    std::memcpy(into, readAhead_.data() + readAheadUsed_, count);
    readAheadUsed_ += count;
    if (readAheadUsed_ == readAhead_.size()) {
      std::string().swap(readAhead_);
      readAheadUsed_ = 0;
    }
    return count;
  }
  return readSource(into, size);
}

bool DocumentTextBuffer::readBlock() {
  rawUsed_ = 0;
  rawEnd_ = pull(raw_.data(), raw_.size());
  return rawEnd_ > 0;
}

bool DocumentTextBuffer::restIsUtf8() {
  std::string carry;
  if (!continuesUtf8(carry, std::string_view(raw_.data() + rawUsed_, rawEnd_ - rawUsed_))) return false;
  if (sourceEnded_) return carry.empty();

  const std::istream::pos_type resume = source_.tellg();
  if (resume != std::istream::pos_type(-1)) {
    std::vector<char> block(kBlockSize);
    bool valid = true;
    while (valid) {
      const std::size_t count = readSource(block.data(), block.size());
      if (count == 0) break;
      valid = continuesUtf8(carry, std::string_view(block.data(), count));
    }
    source_.clear();
    source_.seekg(resume);
    if (source_.fail()) readFailure();
    sourceEnded_ = false;
    return valid && carry.empty();
  }

  // A source that cannot return: what is read ahead is handed on before the rest.
  bool valid = true;
  while (valid) {
    const std::size_t start = readAhead_.size();
    readAhead_.resize(start + kBlockSize);
    const std::size_t count = readSource(readAhead_.data() + start, kBlockSize);
    readAhead_.resize(start + count);
    if (count == 0) break;
    valid = continuesUtf8(carry, std::string_view(readAhead_).substr(start));
  }
  return valid && carry.empty();
}

void DocumentTextBuffer::decide() {
  const char* next = raw_.data() + rawUsed_;
  const std::size_t left = rawEnd_ - rawUsed_;
  // A UTF-16 byte order mark: the XML reader decodes the document itself.
  const bool utf16 = delivered_ == 0 && left >= 2 &&
                     ((next[0] == '\xFE' && next[1] == '\xFF') || (next[0] == '\xFF' && next[1] == '\xFE'));
  if (utf16 || restIsUtf8() || declaresOtherEncoding(leading_))
    encoding_ = Encoding::kAsStored;
  else
    encoding_ = Encoding::kWindows1252;
  std::string().swap(leading_);
}

DocumentTextBuffer::int_type DocumentTextBuffer::deliver(char* begin, std::size_t size) {
  setg(begin, begin, begin + size);
  delivered_ += size;
  return traits_type::to_int_type(*begin);
}

DocumentTextBuffer::int_type DocumentTextBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (rawUsed_ == rawEnd_)
    if (!readBlock()) return traits_type::eof();
  char* begin = raw_.data() + rawUsed_;
  const std::size_t left = rawEnd_ - rawUsed_;
  if (encoding_ == Encoding::kUndecided) {
    const std::size_t ascii =
        static_cast<std::size_t>(std::find_if_not(begin, begin + left, isAscii) - begin);
    if (ascii > 0) {
      if (leading_.size() < kLeadingLimit)
        leading_.append(begin, std::min(ascii, kLeadingLimit - leading_.size()));
      rawUsed_ += ascii;
      return deliver(begin, ascii);
    }
    decide();
  }
  rawUsed_ = rawEnd_;
  if (encoding_ == Encoding::kAsStored) return deliver(begin, left);
  converted_ = windows1252ToUtf8(std::string_view(begin, left));
  return deliver(converted_.data(), converted_.size());
}

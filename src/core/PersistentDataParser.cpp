/*
 * Turns the plain text form of a document into a flat list of items, appended in file order. The
 * whole stream is read into one string, and a cursor moves forward over it. The header comes first
 * and settles whether the text belongs to this application. After it, each pass of the loop reads
 * an identifier, a kind character and whatever that kind carries, while a depth counter pairs
 * block starts with block ends. Failures thrown as standard exceptions leave as
 * PersistenceException.
 */
#include "core/PersistentDataParser.h"

#include <charconv>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/PersistenceException.h"
#include "core/PersistentData.h"
#include "core/PersistentStreamText.h"
#include "core/TextUtils.h"

namespace {

// Deeper nesting than any model has; it bounds the reader's path texts on hostile input.
constexpr int kMaxDepth = 100;

// Reads the text the way the stream extractions of the format would, without their locale.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // The line the cursor stands on, counted from 1; each call counts on from the last.
  int line() {
    // Resumes where the last call stopped, so asking for the line of each item costs one pass over
    // the text in total.
    for (; counted_ < pos_ && counted_ < text_.size(); ++counted_)
      if (text_[counted_] == '\n') ++line_;
    return line_;
  }
  void skipSpace() {
    while (pos_ < text_.size() && isWhiteSpace(text_[pos_])) ++pos_;
  }
  // Up to and including the next line feed, at most 1023 characters.
  void skipLine() {
    for (int n = 0; n < 1023 && pos_ < text_.size(); ++n)
      if (text_[pos_++] == '\n') break;
  }
  // False only when nothing but white space is left; the cursor stops before the white space that
  // ends the word, so skipLine can still find the line feed.
  bool word(std::string& out) {
    skipSpace();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isWhiteSpace(text_[pos_])) ++pos_;
    out.assign(text_.substr(start, pos_ - start));
    return pos_ > start;
  }
  bool decimal(int& value) {
    skipSpace();
    std::size_t start = pos_;
    // from_chars takes no leading plus, so "+7" is read from the 7. "+-7" keeps its plus and is
    // refused.
    if (start + 1 < text_.size() && text_[start] == '+' && text_[start + 1] != '-') ++start;
    const auto result = std::from_chars(text_.data() + start, text_.data() + text_.size(), value);
    if (result.ec != std::errc()) return false;
    pos_ = static_cast<std::size_t>(result.ptr - text_.data());
    return true;
  }
  bool hexadecimal(std::uint64_t& value) {
    skipSpace();
    std::size_t start = pos_;
    // from_chars does not know the 0x prefix: "0x1F" is read from the 1 and gives 31. A bare "0x"
    // at the end of the text keeps it and reads as 0.
    if (start + 2 < text_.size() && text_[start] == '0' &&
        (text_[start + 1] == 'x' || text_[start + 1] == 'X'))
      start += 2;
    const auto result = std::from_chars(text_.data() + start, text_.data() + text_.size(), value, 16);
    if (result.ec != std::errc()) return false;
    pos_ = static_cast<std::size_t>(result.ptr - text_.data());
    return true;
  }
  bool character(char& c) {
    if (pos_ >= text_.size()) return false;
    c = text_[pos_++];
    return true;
  }
  bool bytes(std::size_t n, std::string& out) {
    // Compared with what is left, since pos_ + n could wrap for a huge n; pos_ never passes the
    // end, so the subtraction cannot.
    if (n > text_.size() - pos_) return false;
    out.assign(text_.substr(pos_, n));
    pos_ += n;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t counted_ = 0;
  int line_ = 1;
};

bool readHeader(Cursor& cursor, PersistentData& data) {
  // Works on a copy, so a header that is refused leaves data's own as it was.
  PersistentDataHeader header = data.getHeader();
  std::string words[3];
  for (auto& word : words)
    if (!cursor.word(word)) return false;
  cursor.skipLine();
  if (words[0] != header.applicationName) return false;
  for (int i = 1; i < 3; ++i) {
    const auto equals = words[i].find('=');
    // A word without an equals sign is passed over and its version stays unset here; the two
    // versions may come in either order.
    if (equals == std::string::npos) continue;
    const std::string name = words[i].substr(0, equals);
    const auto value = PersistentDataItem::parseInt(std::string_view(words[i]).substr(equals + 1));
    if (!value) return false;
    if (name == header.appVersion.name)
      header.appVersion.fileValue = *value;
    else if (name == header.libVersion.name)
      header.libVersion.fileValue = *value;
    else
      return false;
  }
  data.assignHeader(header);
  return true;
}

}  // namespace

void PersistentDataParser::parse(std::istream& in, PersistentData& data) {
  try {
    if (!in) throw std::runtime_error("bad input stream");
    const std::string text = readWholeStream(in);
    if (in.bad()) throw std::runtime_error("problems reading data source");
    data.setSourceSize(text.size());
    // The cursor only views text, which therefore has to outlive it.
    Cursor cursor(text);
    if (!readHeader(cursor, data)) throw std::runtime_error("unrecognizable file data");

    int depth = 0;
    const auto invalid = [] { throw std::runtime_error("attempted to read invalid data"); };
    for (;;) {
      cursor.skipSpace();
      if (cursor.atEnd()) break;
      PersistentDataItem item;
      item.setLine(cursor.line());
      std::uint64_t identifier = 0;
      if (!cursor.hexadecimal(identifier)) invalid();
      item.setAddress(identifier);
      cursor.skipSpace();
      char c = '?';
      cursor.character(c);
      // The brace belongs to the block whose start line has already raised depth, so it yields no
      // item.
      if (c == '{') continue;
      item.setKind(static_cast<unsigned char>(c));
      std::string name;
      std::string value;
      int count = 0;
      switch (item.getKind()) {
        case PersistentDataItem::kObject:
          if (!cursor.word(name) || !cursor.word(value)) invalid();
          cursor.skipLine();
          item.setName(name);
          item.setValue(value);
          ++depth;
          break;
        case PersistentDataItem::kOldBlock:
        case PersistentDataItem::kBlock:
          if (!cursor.word(name) || !cursor.decimal(count)) invalid();
          cursor.skipLine();
          item.setName(name);
          item.setCount(count);
          ++depth;
          break;
        case PersistentDataItem::kString: {
          char quote = 0;
          // The count is a length in bytes and alone decides where the text ends, so the text may
          // hold quotes and line feeds. A negative one must be refused before the cast makes it
          // huge.
          if (!cursor.word(name) || !cursor.decimal(count) || count < 0) invalid();
          cursor.skipSpace();
          if (!cursor.character(quote) || !cursor.bytes(static_cast<std::size_t>(count), value) ||
              !cursor.character(quote))
            invalid();
          item.setName(name);
          item.setValue(value);
          break;
        }
        case PersistentDataItem::kBlockEnd:
          cursor.skipLine();
          // Tested before the decrement, so depth never goes below zero.
          if (depth == 0) throw std::runtime_error("malformed data (premature terminated block)");
          --depth;
          break;
        default:
          if (!cursor.word(name) || !cursor.word(value)) invalid();
          item.setName(name);
          item.setValue(value);
          break;
      }
      if (depth > kMaxDepth) throw std::runtime_error("malformed data (nested too deeply)");
      data.append(std::move(item));
    }
    if (depth != 0) throw std::runtime_error("malformed data (non-terminated block)");
  } catch (const std::exception& e) {
    // Items appended before the failure remain in data.
    throw PersistenceException(std::string("problems parsing data - ") + e.what());
  }
}

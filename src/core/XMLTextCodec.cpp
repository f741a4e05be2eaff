/*
 * Carries arbitrary bytes through XML text and back. Both public escapes run the same loop and
 * differ only in how quotes, tabs and line feeds are written. Decoding runs after the XML reader
 * and makes one pass, copying whatever is not a substitute. Its output is not scanned again, so
 * restored bytes that happen to look like a substitute stay as they are.
 */
#include "core/XMLTextCodec.h"

#include "core/PersistentTextEncoding.h"

namespace {

constexpr char32_t kByteBase = 0xE000;

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

std::string escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '\r':
          out += "&#13;";
          break;
        case '\'':
          out += attribute ? "&apos;" : "'";
          break;
        case '"':
          out += attribute ? "&quot;" : "\"";
          break;
        case '\n':
          // A raw line feed in an attribute would come back from the XML reader as a space,
          // because XML normalises white space there.
          out += attribute ? "&#10;" : "\r\n";
          break;
        case '\t':
          out += attribute ? "&#9;" : "\t";
          break;
        default:
          // Tab, line feed and carriage return were handled above, so this catches the other
          // control characters: byte 0x01 becomes U+E001, stored as EE 80 81.
          if (byte < 0x20)
            appendUtf8(out, kByteBase + byte);
          else
            out += c;
          break;
      }
      ++i;
      continue;
    }
    char32_t codePoint = 0;
    const int length = decodeUtf8(text.substr(i), codePoint);
    if (length > 0 && isXmlChar(codePoint) && !(codePoint >= kByteBase && codePoint <= kByteBase + 0xFF)) {
      out.append(text.substr(i, static_cast<std::size_t>(length)));
      i += static_cast<std::size_t>(length);
    } else {
      // Written byte by byte: a malformed sequence, a character XML forbids, or one of the
      // substitutes themselves.
      const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 1;
      // Text that already holds U+E001 (EE 80 81) becomes U+E0EE, U+E080, U+E081, so decoding
      // gives back those three bytes and not 0x01.
      for (std::size_t k = 0; k < n; ++k)
        appendUtf8(out, kByteBase + static_cast<unsigned char>(text[i + k]));
      // After a failed decode n is 1, so valid text right behind the bad byte is still recognised.
      i += n;
    }
  }
  return out;
}

}  // namespace

std::string escapeXmlText(std::string_view text) {
  return escape(text, false);
}

std::string escapeXmlAttribute(std::string_view text) {
  return escape(text, true);
}

std::string decodeXmlBytes(std::string_view text) {
  // Substitutes are three-byte sequences EE 80 xx to EE 83 xx; nothing to do without 0xEE.
  if (text.find('\xEE') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t codePoint = 0;
    const int length =
        static_cast<unsigned char>(text[i]) == 0xEE ? decodeUtf8(text.substr(i), codePoint) : 0;
    if (length == 3 && codePoint >= kByteBase && codePoint <= kByteBase + 0xFF) {
      out += static_cast<char>(codePoint - kByteBase);
      i += 3;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Stricter than XML itself: ASCII only, and no colon.
bool isXmlName(std::string_view name) {
  if (name.empty()) return false;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!isLetter(name[0])) return false;
  for (const char c : name)
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  return true;
}

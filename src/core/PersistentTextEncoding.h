#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text encodings met by the document readers and writers: texts are UTF-8 in memory and in new
// documents; documents of older versions are Windows-1252.

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), 0 when the bytes
// there do not form one; the code point goes to codePoint.
int decodeUtf8(std::string_view text, char32_t& codePoint);

void appendUtf8(std::string& out, char32_t codePoint);

// Every byte read as Windows-1252 (the five unassigned bytes as the C1 controls of the same
// value) and written as UTF-8.
std::string windows1252ToUtf8(std::string_view text);

// The Windows-1252 byte of a code point, when it has one.
std::optional<unsigned char> unicodeToWindows1252(char32_t codePoint);

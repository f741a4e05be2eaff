#pragma once

// The bundled example's document as text, and one value of it spoilt: for the batch program's
// refusals, which name the key and the line of what they refuse.

#include <algorithm>
#include <string>

#include "support/TempFiles.h"

namespace test_support {

inline std::string exampleText() { return readText(std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv"); }

// The line the text's first match of the part starts on, counted from 1; 0 when it has none.
inline int lineOf(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The text with the value of the key's element of that kind ('R' real, 'I' int, 'B' bool, 'S'
// string, whose value carries its quotes) and occurrence (counted from 1) replaced; the text as it
// was when there is no such element.
inline std::string withItemValue(const std::string& text, const std::string& key, char kind,
                                 const std::string& value, int occurrence = 1) {
  const std::string open = "<" + key + " Type='" + kind + "'>";
  std::size_t at = std::string::npos;
  for (int n = 0; n < occurrence; ++n) at = text.find(open, at == std::string::npos ? 0 : at + 1);
  if (at == std::string::npos) return text;
  const std::size_t begin = at + open.size();
  const std::size_t end = text.find("</" + key + ">", begin);
  std::string result = text;
  result.replace(begin, end - begin, " " + value + " ");
  return result;
}

// The same for a real.
inline std::string withValue(const std::string& text, const std::string& key, const std::string& value,
                             int occurrence = 1) {
  return withItemValue(text, key, 'R', value, occurrence);
}

}  // namespace test_support

#include "core/ProgramVersion.h"

#include <climits>

#include "core/TextUtils.h"

namespace {

// The leading decimal number of a text the way atoi reads it (white space and a sign may come
// first; no digits give 0), but saturated, because version texts come from documents and an
// overlong number must not overflow.
long long leadingNumber(const std::string& text) {
  constexpr long long kLimit = 1000000000LL;
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < kLimit) value = value * 10 + (text[i] - '0');
  }
  if (value > kLimit) value = kLimit;
  return negative ? -value : value;
}

}  // namespace

bool ProgramVersion::isFileVersionOlderThan(const std::string& version) const {
  return parseVersion(fileVersion_) < parseVersion(version);
}

int ProgramVersion::parseVersion(const std::string& text) {
  std::string s = text;
  // Without a '.', the part is the whole remaining text and nothing is consumed.
  auto takeUntilDot = [&s]() {
    const auto dot = s.find('.');
    if (dot == std::string::npos) return s;
    std::string part = s.substr(0, dot);
    s.erase(0, dot + 1);
    return part;
  };
  const std::string major = takeUntilDot();
  const std::string minor = takeUntilDot();
  const auto blank = s.find(' ');
  const std::string patch = (blank == std::string::npos || blank == 0) ? s : s.substr(0, blank);
  const long long value = leadingNumber(major) * 100000 + leadingNumber(minor) * 1000 + leadingNumber(patch);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

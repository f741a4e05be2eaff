#include "exchange/HXWcardFields.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "core/PersistentTextEncoding.h"
#include "core/TextUtils.h"

namespace {

// Bytes of the character that starts the text: a well-formed UTF-8 sequence, else one byte.
std::size_t characterSize(std::string_view text) {
  char32_t ignored = 0;
  const int size = decodeUtf8(text, ignored);
  return size > 0 ? static_cast<std::size_t>(size) : 1;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipWhiteSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  return i;
}

void insertPoint(std::string& text, int after) {
  text.insert(cardColumnOffset(text, after + 1), ".");
}

// The zero test of a field: empty, or its leading integer 0; a field with its own point is
// tested on its whole value, so "0.5" stays.
bool readsZero(const std::string& text) {
  if (text.empty()) return true;
  return hasOwnPoint(text) ? cardReal(text) == 0.0 : cardInteger(text) == 0;
}

using F = CardField;

constexpr const char* ft = " ft";
constexpr const char* in = " in";
constexpr const char* kip = " kip";
constexpr const char* ksi = " ksi";

constexpr std::array<CardField, 13> memberCard{{
    {9, 2},
    {11, 2},
    {13, 2},
    {15, 1},
    {16, 1},
    {17, 1},
    {18, 4, "0000", 3, nullptr, ft, true},
    {28, 4, "0000", 3, nullptr, ft, true},
    {32, 5, "00000", 0, nullptr, ksi, true},
    {37, 5, "00000", 2, nullptr, " kip/ft", true},
    {42, 3, "000", 0, nullptr, " lb/ft3", true},
    {61, 2},
    {63, 1},
}};

constexpr std::array<CardField, 25> boxGirderCard{{
    {9, 2},
    {11, 4, "0000", 3, nullptr, ft, true},
    {15, 2},
    {17, 3, "000", 2, nullptr, ft, true},
    {20, 3, "000", 2, nullptr, ft, true},
    {23, 4, "0000", 3, nullptr, ft, true},
    {27, 4, "0000", 2, nullptr, ft, true},
    {31, 4, "0000", 2, nullptr, in, true},
    {35, 4, "0000", 2, nullptr, in, true},
    {39, 2},
    {41, 2, nullptr, 0, nullptr, in, true},
    {43, 1},
    {44, 2, nullptr, 0, nullptr, in, true},
    {46, 3, "000", 1, nullptr, ft, true},
    {49, 1, nullptr, 0, nullptr, nullptr, true},
    {50, 2, nullptr, 0, nullptr, in, true},
    {52, 3, "000", 1, nullptr, ft, true},
    {55, 3, "000", 2, nullptr, ft, true},
    {58, 2, nullptr, 0, nullptr, in, true},
    {60, 2, nullptr, 0, nullptr, in, true},
    {62, 3, "000", 2, nullptr, ft, true},
    {65, 2, nullptr, 0, nullptr, in, true},
    {67, 2, nullptr, 0, nullptr, in, true},
    {69, 5, nullptr, 0, nullptr, ksi, true},
    {74, 2},
}};

constexpr std::array<CardField, 14> sectionCard{{
    {9, 2},
    {11, 4, "0000", 3, nullptr, ft, true},
    {15, 2},
    {17, 1},
    {18, 2},
    {20, 5, "00000", 3, nullptr, ft, true},
    {25, 5, "00000", 3, nullptr, ft, true},
    {30, 5, "00000", 3, nullptr, ft, true},
    {35, 5, "00000", 3, nullptr, ft, true},
    {40, 5, "00000", 3, nullptr, " ft2", true},
    {45, 8, "00000000", 6, nullptr, " ft4", true},
    {53, 8, "00000000", 6, nullptr, ksi, true},
    {61, 1},
    {62, 2},
}};

constexpr std::array<CardField, 25> prestressCard{{
    {9, 2},
    {11, 1},
    {12, 2},
    {14, 2},
    {16, 2, "00", 0, nullptr, nullptr, true},
    {18, 2, "00", 0, nullptr, nullptr, true},
    {20, 2, "00", 0, nullptr, nullptr, true},
    {22, 4, "0000", 2, nullptr, ft, true},
    {26, 4, "0000", 2, nullptr, ft, true},
    {30, 4, "0000", 2, nullptr, ft, true},
    {34, 4, "0000", 3, nullptr, ft, true},
    {38, 4, "0000", 3, nullptr, ft, true},
    {42, 2, "00", 0, "0.", nullptr, false},
    {44, 3, "000", 0, "0.00", nullptr, false},
    {47, 3, nullptr, 0, nullptr, ksi, false},
    {50, 2, "00", 0, "0.", nullptr, false},
    {52, 1},
    {53, 2},
    {55, 2},
    {57, 1},
    {58, 2},
    {60, 5, "00000", 0, nullptr, kip, false},
    {65, 2, "00", 1, nullptr, ksi, false},
    {67, 1},
    {68, 2, "00", 0, nullptr, ksi, false},
}};

template <std::size_t N>
constexpr std::array<CardField, N> trialCard(const char* magnitudeUnit) {
  return {{
      {9, 2},
      {11, 2},
      {13, 7, "0000000", 4, nullptr, magnitudeUnit, true},
      {20, 1},
      {21, 4, "0000", 3, nullptr, ft, true},
      {25, 4, "0000", 3, nullptr, ft, true},
      {29, 7, "      0", 0, nullptr, " kip-ft", true},
      {36, 7, "      0", 0, nullptr, " kip-ft", true},
      {43, 2},
      {45, 1},
      {46, 30},
  }};
}
constexpr std::array<CardField, 11> pointTrialCard = trialCard<11>(kip);
constexpr std::array<CardField, 11> distributedTrialCard = trialCard<11>(" kip/ft");

// The shear load (field 8) takes columns 37-40, next to the moment load as every other field.
constexpr std::array<CardField, 10> designLiveLoadCard{{
    {9, 1},
    {10, 4, "0000", 3, nullptr, kip, true},
    {14, 3, "000", 2, nullptr, ft, true},
    {17, 4, "0000", 3, nullptr, kip, true},
    {21, 3, "000", 2, nullptr, ft, true},
    {24, 4, "0000", 3, nullptr, kip, true},
    {28, 5, "00000", 2, nullptr, " kip/ft", true},
    {33, 4, "0000", 3, nullptr, kip, true},
    {37, 4, "0000", 3, nullptr, kip, true},
    {42, 5, "00000", 2, nullptr, nullptr, true},
}};

constexpr std::array<CardField, 13> permitTruckCard{{
    {9, 1},
    {10, 4, "0000", 3, nullptr, kip, true},
    {14, 3, "000", 2, nullptr, ft, true},
    {17, 4, "0000", 3, nullptr, kip, true},
    {21, 3, "000", 2, nullptr, ft, true},
    {24, 4, "0000", 3, nullptr, kip, true},
    {28, 3, "000", 2, nullptr, ft, true},
    {31, 4, "0000", 3, nullptr, kip, true},
    {35, 3, "000", 2, nullptr, ft, true},
    {38, 4, "0000", 3, nullptr, kip, true},
    {42, 3, "000", 2, nullptr, ft, true},
    {45, 4, "0000", 3, nullptr, kip, true},
    {49, 3, "000", 2, nullptr, ft, true},
}};

}  // namespace

std::size_t cardColumnOffset(std::string_view line, int column) {
  std::size_t offset = 0;
  for (int c = 1; c < column && offset < line.size(); ++c) offset += characterSize(line.substr(offset));
  return offset < line.size() ? offset : line.size();
}

int cardLength(std::string_view line) {
  int count = 0;
  for (std::size_t offset = 0; offset < line.size(); offset += characterSize(line.substr(offset))) {
    if (count == INT_MAX) break;
    ++count;
  }
  return count;
}

std::string cardColumns(std::string_view line, int firstColumn, int count) {
  const std::size_t begin = cardColumnOffset(line, firstColumn);
  std::size_t end = begin;
  for (int c = 0; c < count && end < line.size(); ++c) end += characterSize(line.substr(end));
  return std::string(line.substr(begin, end - begin));
}

void cutCardFields(std::string_view line, CardLayout layout, std::vector<std::string>& fields) {
  // Cards are nearly always plain ASCII, where a column is a byte.
  bool ascii = true;
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  for (std::size_t i = 0; i < layout.size() && i < fields.size(); ++i) {
    const CardField& field = layout[i];
    if (!ascii) {
      fields[i] = cardColumns(line, field.firstColumn, field.width);
    } else {
      const std::size_t begin = std::min(line.size(), static_cast<std::size_t>(field.firstColumn - 1));
      fields[i] = std::string(line.substr(begin, static_cast<std::size_t>(field.width)));
    }
  }
}

void finishCardFields(CardLayout layout, std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < layout.size() && i < fields.size(); ++i) {
    const CardField& field = layout[i];
    std::string& text = fields[i];
    bool punchedPoint = hasOwnPoint(text);
    if (field.zeroText != nullptr && readsZero(text)) {
      text = field.zeroText;
      punchedPoint = false;
    }
    if (!punchedPoint) {
      if (field.pointAfter > 0)
        insertPoint(text, field.pointAfter);
      else if (field.prefix != nullptr)
        text.insert(0, field.prefix);
    }
    if (field.unit != nullptr) text += field.unit;
    if (field.trim) text = trimLeft(text);
  }
}

int cardInteger(std::string_view text) {
  std::size_t i = skipWhiteSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

double cardReal(std::string_view text) {
  const std::size_t begin = skipWhiteSpace(text);
  std::size_t i = begin;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  std::string number(text.substr(begin, i - begin));
  // "5." and ".5" are numbers here; the shared reader wants a digit on both sides.
  if (number.back() == '.') number += '0';
  const std::size_t pointAt = number.find('.');
  if (pointAt != std::string::npos && (pointAt == 0 || !isDigit(number[pointAt - 1])))
    number.insert(pointAt, "0");
  return parseRealText(number).value_or(0.0);
}

bool hasOwnPoint(std::string_view text) {
  return text.find('.') != std::string_view::npos;
}

CardLayout memberCardLayout() {
  return memberCard;
}
CardLayout boxGirderCardLayout() {
  return boxGirderCard;
}
CardLayout sectionCardLayout() {
  return sectionCard;
}
CardLayout prestressCardLayout() {
  return prestressCard;
}
CardLayout trialCardLayout(bool pointLoad) {
  return pointLoad ? CardLayout(pointTrialCard) : CardLayout(distributedTrialCard);
}
CardLayout designLiveLoadCardLayout() {
  return designLiveLoadCard;
}
CardLayout permitTruckCardLayout() {
  return permitTruckCard;
}

/*
 * Turns the fixed columns of a card into texts that the number readers can take, and explains any
 * number field whose columns hold something else. A layout table drives the work: cutCardFields
 * takes the raw columns, then finishCardFields edits those texts in place, and cardInteger or
 * cardReal reads the result. cardNumberProblem repeats that path for one card but keeps the raw
 * cut beside the finished text, since the fault is judged on the first and the reading on the
 * second. The number tables point into the layouts by position, so a field added to or moved
 * within a layout shifts the entries of its number table too.
 */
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
  // The decoded character is not needed, just its length. A result of 0 or less becomes 1, so the
  // loops that step by this size move on past malformed bytes instead of standing still.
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

// The position counts characters, so it is turned into a byte offset first. A text shorter than
// the position gets its point at the end: "12" with the point after 3 becomes "12.".
void insertPoint(std::string& text, int after) {
  text.insert(cardColumnOffset(text, after + 1), ".");
}

// The zero test of a field: empty, or its leading integer 0; a field with its own point is
// tested on its whole value, so "0.5" stays.
bool readsZero(const std::string& text) {
  // An empty field counts as zero here, and so does a blank one, because cardInteger finds no
  // digits in it. The same holds for a field that starts with a letter.
  if (text.empty()) return true;
  return hasOwnPoint(text) ? cardReal(text) == 0.0 : cardInteger(text) == 0;
}

using F = CardField;

// The units start with a blank because finishCardFields appends them directly to the number,
// giving "12.3 ft".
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

// Several dimensions here have neither zero text nor point. When such a field is blank, just its
// unit remains after the trim, for example "in", and cardReal reads that as 0.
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

// The two eight-column fields take their point after six characters, so a moment of inertia
// punched "00123456" becomes "001234.56 ft4".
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

// The prefixes make small decimals of whole digits: "15" in columns 42-43 becomes "0.15" and "002"
// in columns 44-46 becomes "0.00002". The zero text comes first and then gets the prefix as well,
// so a blank field of columns 42-43 ends as "0.00". Rows with a false last value keep their
// leading blanks.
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

// Both trial layouts come from this one table, so their columns cannot drift apart; they differ in
// the unit of field 2. The zero text of the moments is right-aligned in seven columns and ends as
// "0 kip-ft" once trimmed.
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

// Weights have their point after three characters and spacings after two, so "0260" is 26.0 kip
// and "120" is 12.0 ft. The last spacing is cut like the others but has no entry in
// permitTruckNumbers, so cardNumberProblem does not look at it.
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

// The first value of an entry is a position in memberCard, and the name is written into the
// message after "the ". Entries follow the order of the columns, which is also the order in which
// cardNumberProblem lists what it finds.
constexpr std::array<CardNumberField, 5> memberNumbers{{
    {0, "member number", CardNumberKind::integer},
    {6, "length", CardNumberKind::value},
    {7, "hinge distance", CardNumberKind::value},
    {8, "elastic modulus", CardNumberKind::value, "3600 ksi"},
    {10, "unit weight", CardNumberKind::value, "150 lb/ft3"},
}};

// Positions 11 and 14 of boxGirderCard are left out, so their columns may hold other characters
// without a message.
constexpr std::array<CardNumberField, 21> boxGirderNumbers{{
    {0, "member number", CardNumberKind::integer},
    {1, "distance", CardNumberKind::value},
    {2, "stored-section number", CardNumberKind::integer},
    {5, "width", CardNumberKind::value},
    {6, "depth", CardNumberKind::value},
    {7, "top slab thickness", CardNumberKind::value},
    {8, "bottom slab thickness", CardNumberKind::value},
    {9, "number of interior webs", CardNumberKind::integer},
    {10, "interior web thickness", CardNumberKind::value},
    {12, "left exterior web thickness", CardNumberKind::value},
    {13, "left slant dimension", CardNumberKind::value},
    {15, "right exterior web thickness", CardNumberKind::value},
    {16, "right slant dimension", CardNumberKind::value},
    {17, "left overhang width", CardNumberKind::value},
    {18, "left overhang tip thickness", CardNumberKind::value},
    {19, "left overhang thickness at the web", CardNumberKind::value},
    {20, "right overhang width", CardNumberKind::value},
    {21, "right overhang tip thickness", CardNumberKind::value},
    {22, "right overhang thickness at the web", CardNumberKind::value},
    {23, "elastic modulus", CardNumberKind::value, "the member's own material"},
    {24, "store number", CardNumberKind::integer},
}};

constexpr std::array<CardNumberField, 10> sectionNumbers{{
    {0, "member number", CardNumberKind::integer},
    {1, "distance", CardNumberKind::value},
    {2, "stored-section number", CardNumberKind::integer},
    {4, "part code", CardNumberKind::integer},
    {5, "depth", CardNumberKind::value},
    {6, "width", CardNumberKind::value},
    {9, "area", CardNumberKind::value},
    {10, "moment of inertia", CardNumberKind::value},
    // The material pass makes a 3600 ksi material of a blank; the member does not take it.
    {11, "elastic modulus", CardNumberKind::value, "the member's own material"},
    {13, "store number", CardNumberKind::integer},
}};

// The inflection points, the low point and the coefficient are of kind real because their rows in
// prestressCard have no unit. The lengths and the yield strength do have one and are of kind
// value, so a message shows them with it.
constexpr std::array<CardNumberField, 13> prestressNumbers{{
    {0, "trial number", CardNumberKind::integer},
    {1, "frame number", CardNumberKind::integer},
    {3, "span number", CardNumberKind::integer},
    {4, "left inflection point", CardNumberKind::real},
    {5, "low point", CardNumberKind::real},
    {6, "right inflection point", CardNumberKind::real},
    {7, "height at the left end", CardNumberKind::value},
    {8, "height at the low point", CardNumberKind::value},
    {9, "height at the right end", CardNumberKind::value},
    {10, "distance of the left end", CardNumberKind::value},
    {11, "distance of the right end", CardNumberKind::value},
    {12, "coefficient", CardNumberKind::real},
    {14, "yield strength", CardNumberKind::value},
}};

// One table serves both trial layouts, since these have the same positions; the message takes the
// unit of the magnitude from the layout in use.
constexpr std::array<CardNumberField, 5> trialNumbers{{
    {0, "trial number", CardNumberKind::integer},
    {1, "span number", CardNumberKind::integer},
    {2, "magnitude", CardNumberKind::value},
    {4, "begin distance", CardNumberKind::value},
    {5, "end distance", CardNumberKind::value},
}};

constexpr std::array<CardNumberField, 9> designLiveLoadNumbers{{
    {0, "live load number", CardNumberKind::integer},
    {1, "first axle weight", CardNumberKind::value},
    {2, "first axle spacing", CardNumberKind::value},
    {3, "second axle weight", CardNumberKind::value},
    {4, "second axle spacing", CardNumberKind::value},
    {5, "third axle weight", CardNumberKind::value},
    {6, "lane load", CardNumberKind::value},
    {7, "moment load", CardNumberKind::value},
    {8, "shear load", CardNumberKind::value},
}};

constexpr std::array<CardNumberField, 12> permitTruckNumbers{{
    {0, "permit truck number", CardNumberKind::integer},
    {1, "axle 1 weight", CardNumberKind::value},
    {2, "axle spacing 1-2", CardNumberKind::value},
    {3, "axle 2 weight", CardNumberKind::value},
    {4, "axle spacing 2-3", CardNumberKind::value},
    {5, "axle 3 weight", CardNumberKind::value},
    {6, "axle spacing 3-4", CardNumberKind::value},
    {7, "axle 4 weight", CardNumberKind::value},
    {8, "axle spacing 4-5", CardNumberKind::value},
    {9, "axle 5 weight", CardNumberKind::value},
    {10, "axle spacing 5-6", CardNumberKind::value},
    {11, "axle 6 weight", CardNumberKind::value},
}};

}  // namespace

// The walk starts at the beginning of the line each time, because the byte offset of a column
// depends on the characters before it. In "°A" the degree sign takes two bytes, so column 2 begins
// at offset 2. A column below 2 gives 0, and one past the end gives the size of the line, which
// substr and insert both accept.
std::size_t cardColumnOffset(std::string_view line, int column) {
  std::size_t offset = 0;
  for (int c = 1; c < column && offset < line.size(); ++c) offset += characterSize(line.substr(offset));
  return offset < line.size() ? offset : line.size();
}

int cardLength(std::string_view line) {
  int count = 0;
  for (std::size_t offset = 0; offset < line.size(); offset += characterSize(line.substr(offset))) {
    // Stops before the count would overflow an int.
    if (count == INT_MAX) break;
    ++count;
  }
  return count;
}

// A start past the end makes begin equal to the size, and substr then returns an empty text rather
// than throwing. A count of 0 or less is empty too.
std::string cardColumns(std::string_view line, int firstColumn, int count) {
  const std::size_t begin = cardColumnOffset(line, firstColumn);
  std::size_t end = begin;
  for (int c = 0; c < count && end < line.size(); ++c) end += characterSize(line.substr(end));
  return std::string(line.substr(begin, end - begin));
}

void cutCardFields(std::string_view line, CardLayout layout, std::vector<std::string>& fields) {
  // Cards are nearly always plain ASCII, where a column is a byte.
  bool ascii = true;
  // One scan of the line spares cardColumns its walk from column 1 for each field. A single byte
  // of 0x80 or more sends the whole card down the slower path, because it shifts the columns
  // behind it.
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
      // Columns count from 1 and offsets from 0. The limit is needed because substr throws when it
      // starts past the end; with it, a field beyond a short line is cut as empty.
      const std::size_t begin = std::min(line.size(), static_cast<std::size_t>(field.firstColumn - 1));
      fields[i] = std::string(line.substr(begin, static_cast<std::size_t>(field.width)));
    }
  }
}

// The texts are changed in place and must be finished once per cut: a second run would append the
// unit again, making "12.3 ft" into "12.3 ft ft".
void finishCardFields(CardLayout layout, std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < layout.size() && i < fields.size(); ++i) {
    const CardField& field = layout[i];
    std::string& text = fields[i];
    // Noted before the zero text can replace the field, because it decides whether the implied
    // point or the prefix goes in.
    bool punchedPoint = hasOwnPoint(text);
    if (field.zeroText != nullptr && readsZero(text)) {
      text = field.zeroText;
      // The zero texts have no point, so the replaced field needs the implied one again. A punched
      // "0.00" with the point after 3 becomes "0000" and then "000.0"; without this reset it would
      // stay "0000".
      punchedPoint = false;
    }
    if (!punchedPoint) {
      // A field with a point position ignores its prefix.
      if (field.pointAfter > 0)
        insertPoint(text, field.pointAfter);
      else if (field.prefix != nullptr)
        text.insert(0, field.prefix);
    }
    // The unit has to follow the point. With the point after 3, a field cut short to "12" becomes
    // "12. ft"; with the unit added first, the point would land inside it as "12 .ft".
    if (field.unit != nullptr) text += field.unit;
    // Trimming comes last because the point position counts leading blanks: " 123" becomes " 12.3
    // ft" and then "12.3 ft". Trimmed first, the same field would read 123.
    if (field.trim) text = trimLeft(text);
  }
}

int cardInteger(std::string_view text) {
  std::size_t i = skipWhiteSpace(text);
  bool negative = false;
  // The sign is compared and stepped over in one expression, so i then stands on the first digit.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at INT_MAX after each digit keeps the next multiplication well within a
    // long long, however many digits follow. The negative end is -INT_MAX, so "-9999999999" gives
    // -2147483647.
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

// cardNumberText drops the unit and everything else behind the number before the parser sees it,
// so a finished "012.3 ft" reads 12.3.
double cardReal(std::string_view text) {
  return parseRealText(cardNumberText(text)).value_or(0.0);
}

std::string cardNumberText(std::string_view text) {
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
  // A lone sign or point is no number. This return also ensures that the text below is not empty
  // when its last character is read.
  if (!digits) return {};
  std::string number(text.substr(begin, i - begin));
  // "5." and ".5" are numbers here; the shared reader wants a digit on both sides.
  if (number.back() == '.') number += '0';
  const std::size_t pointAt = number.find('.');
  // The test for position 0 must come first, since the character before the point does not exist
  // there. In "-.5" the character before the point is the sign, so the zero goes between the two.
  if (pointAt != std::string::npos && (pointAt == 0 || !isDigit(number[pointAt - 1])))
    number.insert(pointAt, "0");
  return number;
}

// Walks the raw cut, before zero text, point and unit are added, in three parts: blanks, number,
// blanks. The index counts characters and not bytes, so a caller can add it to the first column of
// the field.
int cardNumberStop(std::string_view cut, const CardField& field, CardNumberKind kind) {
  // A sign is accepted in the lead part alone, and the first sign, digit or point ends that part.
  // So "+-5" stops at 1.
  enum class Part { lead, number, trail } part = Part::lead;
  bool point = false;
  bool nonZero = false;
  int signOrPoint = -1;
  int firstTrailingBlank = -1;
  bool digits = false;
  int index = 0;
  for (std::size_t at = 0; at < cut.size(); at += characterSize(cut.substr(at)), ++index) {
    const char c = cut[at];
    if (c == ' ') {
      if (part == Part::number) {
        part = Part::trail;
        firstTrailingBlank = index;
      }
      continue;
    }
    // Anything but a blank after the closing blanks stops the number, even a digit: "1 2" returns
    // 2.
    if (part == Part::trail) return index;
    if (isDigit(c)) {
      digits = true;
      nonZero = nonZero || c != '0';
    } else if (c == '.' && !point && kind != CardNumberKind::integer) {
      point = true;
      if (signOrPoint < 0) signOrPoint = index;
    } else if ((c == '+' || c == '-') && part == Part::lead) {
      signOrPoint = index;
    } else {
      return index;
    }
    part = Part::number;
  }
  // A blank field has left signOrPoint at -1 and so passes as a number. A field such as "-  "
  // returns 0, the place of its sign.
  if (!digits) return signOrPoint;
  // Zeros read 0 wherever the blanks put the point.
  if (nonZero && !point) {
    // The prefix would be separated from the digits by the blank, and the readers stop at that
    // blank.
    if (field.prefix != nullptr && !cut.empty() && cut.front() == ' ') return 0;
    // A blank at or behind the point position does no harm: "123 " with the point after 3 becomes
    // "123. " and passes, as its first closing blank is at index 3.
    if (field.pointAfter > 0 && firstTrailingBlank >= 0 && firstTrailingBlank < field.pointAfter)
      return firstTrailingBlank;
  }
  return -1;
}

// The last column is inclusive: a field at column 18 with width 4 gives "columns 18-21".
std::string cardColumnsText(const CardField& field) {
  if (field.width == 1) return "column " + intToString(field.firstColumn);
  return "columns " + intToString(field.firstColumn) + "-" + intToString(field.firstColumn + field.width - 1);
}

namespace {

// Takes an unsigned char so that the bytes of a multi-byte UTF-8 character, all 0x80 or more, do
// not turn negative and pass for control characters.
bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// The cut text as a message shows it: a control character would not show, or break the line.
std::string shownText(const std::string& cut) {
  // Each control character is one byte and is replaced by one byte, so the shown text keeps its
  // columns.
  std::string shown = cut;
  for (char& c : shown)
    if (isControl(static_cast<unsigned char>(c))) c = '?';
  return shown;
}

// A blank or a control character between quotes would be hard to recognise in a message, so these
// are named in words.
std::string characterText(const std::string& character) {
  if (character == " ") return "a blank";
  if (character.size() == 1 && isControl(static_cast<unsigned char>(character[0])))
    return "a control character";
  return "\"" + character + "\"";
}

// Reads the finished field with the same readers as the passes, so the message states the value in
// the units of the card, before any conversion to internal units.
std::string readingText(const std::string& finished, const CardField& field, const CardNumberField& number) {
  std::string text;
  double value = 0.0;
  if (number.kind == CardNumberKind::integer) {
    value = cardInteger(finished);
    text = intToString(cardInteger(finished));
  } else {
    value = cardReal(finished);
    text = realToString(value);
    if (number.kind == CardNumberKind::value && field.unit != nullptr) text += field.unit;
  }
  // A field can be wrong and still read 0, as "X0000" does for the elastic modulus of a member.
  // The message then adds the value that stands in for a blank field.
  if (value == 0.0 && number.blankMeans != nullptr)
    text += std::string(" (as blank: ") + number.blankMeans + ")";
  return text;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

CardNumberProblem cardNumberProblem(std::string_view line, CardLayout layout, CardNumberFields numbers) {
  std::vector<std::string> finished(layout.size());
  cutCardFields(line, layout, finished);
  // This copy has to be taken before finishing, because points, prefixes and zero texts would
  // shift or hide the characters that cardNumberStop must judge.
  const std::vector<std::string> cut = finished;
  finishCardFields(layout, finished);
  std::vector<std::string> wrong;
  std::vector<std::string> readings;
  for (const CardNumberField& number : numbers) {
    const auto i = static_cast<std::size_t>(number.field);
    // An entry that points past the layout is skipped, so it cannot index outside the two vectors.
    if (i >= layout.size()) continue;
    const CardField& field = layout[i];
    const int stop = cardNumberStop(cut[i], field, number.kind);
    if (stop < 0) continue;
    // stop counts from 0, so the character is column stop + 1 of the cut and column firstColumn +
    // stop of the card. A member length "01X5" in columns 18-21 stops at 2, is reported at column
    // 20 and reads as 1 ft.
    wrong.push_back(std::string("the ") + number.name + " \"" + shownText(cut[i]) + "\" (" +
                    cardColumnsText(field) + ") has " + characterText(cardColumns(cut[i], stop + 1, 1)) +
                    " in column " + intToString(field.firstColumn + stop));
    // Added together with the entry in wrong, so both lists have the same length and order and the
    // readings match the faults one to one.
    readings.push_back(readingText(finished[i], field, number));
  }
  if (wrong.empty()) return {};
  return {listed(wrong), (wrong.size() == 1 ? "it is read as " : "they are read as ") + listed(readings)};
}

// Looks at the whole text and not just at its number, so a point behind a letter also keeps the
// implied point out.
bool hasOwnPoint(std::string_view text) {
  return text.find('.') != std::string_view::npos;
}

// The layouts returned here and below are views of constant tables that live as long as the
// program, so a caller may keep them without copying.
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

// Each number table belongs with the layout of the same card kind; combined with another layout,
// its positions would name the wrong columns.
CardNumberFields memberCardNumbers() {
  return memberNumbers;
}
CardNumberFields boxGirderCardNumbers() {
  return boxGirderNumbers;
}
CardNumberFields sectionCardNumbers() {
  return sectionNumbers;
}
CardNumberFields prestressCardNumbers() {
  return prestressNumbers;
}
CardNumberFields trialCardNumbers() {
  return trialNumbers;
}
CardNumberFields designLiveLoadCardNumbers() {
  return designLiveLoadNumbers;
}
CardNumberFields permitTruckCardNumbers() {
  return permitTruckNumbers;
}

// When the code is not known, layout and numbers keep what the caller put in them, so they may be
// used after a true result alone.
bool cardNumberFieldsOf(const std::string& code, std::string_view line, CardLayout& layout,
                        CardNumberFields& numbers) {
  if (code == "100") {
    layout = memberCardLayout();
    numbers = memberCardNumbers();
  } else if (code == "200") {
    layout = boxGirderCardLayout();
    numbers = boxGirderCardNumbers();
  } else if (code == "201") {
    layout = sectionCardLayout();
    numbers = sectionCardNumbers();
  } else if (code == "600") {
    layout = prestressCardLayout();
    numbers = prestressCardNumbers();
  } else if (code == "300") {
    // Anything but an upper-case "P" selects the layout in kip/ft. This choice has to agree with
    // HXWcreator::splitTrialCard, or a message would give the magnitude another unit than the
    // import uses.
    layout = trialCardLayout(cardColumns(line, 20, 1) == "P");
    numbers = trialCardNumbers();
  } else if (code == "401") {
    layout = designLiveLoadCardLayout();
    numbers = designLiveLoadCardNumbers();
  } else if (code == "501") {
    layout = permitTruckCardLayout();
    numbers = permitTruckCardNumbers();
  } else {
    return false;
  }
  return true;
}

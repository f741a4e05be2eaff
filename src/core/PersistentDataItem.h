#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class PersistentObject;

// One typed, named entry of a persisted document: a value, the start or end of a block, or a
// reference. A save flattens the object graph into a list of these; a load looks them up by path.
class PersistentDataItem {
 public:
  // Item kinds.
  static constexpr int kBool = 'B';
  static constexpr int kChar = 'C';
  static constexpr int kInt = 'I';
  static constexpr int kReal = 'R';
  static constexpr int kString = 'S';
  static constexpr int kObject = 'O';
  static constexpr int kOldBlock = 'P';
  static constexpr int kBlock = '_';
  static constexpr int kBlockEnd = '~';
  static constexpr int kReference = '@';

  // A block end without identifier, name or value.
  PersistentDataItem() = default;
  PersistentDataItem(int kind, std::string name, std::uint64_t address = 0);
  // An object block start whose value is the object's persisted class name.
  PersistentDataItem(std::string name, const PersistentObject& object);

  int getKind() const { return kind_; }
  // Applies the aliases of older documents ('*' '@', 'A' and 'T' '_', 'F' 'R', '}' '~').
  void setKind(int kind);

  // On save: the identifier the writer gave the object; on load: the identifier read from the
  // file. 0 when there is none.
  std::uint64_t getAddress() const { return address_; }
  void setAddress(std::uint64_t address) { address_ = address; }

  int getCount() const { return count_; }
  void setCount(int count) { count_ = count; }

  // The line of the document the item starts on, so a refusal can send the user there; 0 for an
  // item that no text was read for.
  int getLine() const { return line_; }
  void setLine(int line) { line_ = line; }

  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::string& getValue() const { return value_; }
  // A string item's count follows its value's length.
  void setValue(std::string value);

  bool isBlockStart() const { return kind_ == kObject || kind_ == kOldBlock || kind_ == kBlock; }
  bool isBlockEnd() const { return kind_ == kBlockEnd; }
  bool isObject() const { return kind_ == kObject; }
  bool isReference() const { return kind_ == kReference; }
  bool isString() const { return kind_ == kString; }

  // Value texts of the scalar kinds. They never depend on the process locale.
  static std::string intText(int value);
  // The general form with a signed three-digit exponent ("1e+020") in 15 significant digits, or
  // 16 or 17 where 15 would not read back to the same double: a save never moves a value, and a
  // value whose 15-digit text reads back exactly keeps the text documents have always held.
  // Infinities and NaN as "inf", "-inf" and "nan".
  static std::string realText(double value);
  // The general form in the given number of significant digits (1 to 17), as realText writes it.
  // Older saves held every value to 15: realTextDigits(value, 15) tells whether such a save
  // would have written a value as another one.
  static std::string realTextDigits(double value, int digits);
  static std::string boolText(bool value);
  // The character itself, or "\xHH" for a byte that would not survive as a one-character text
  // (blank, control, NUL, non-ASCII, markup characters).
  static std::string charText(char value);
  // Eight uppercase hexadecimal digits.
  static std::string identifierText(std::uint64_t identifier);

  // Readers of the value texts: white space around the value is skipped; nothing when the text
  // holds anything else than one value of the type ("98,4", "9.84e1ft", "0x62", "trueish", an
  // empty text), so that no document reads as a number other than the one written. A real is
  // finite: "inf", "nan",
  // the old Windows forms ("1.#INF", "-1.#IND") and a text beyond the range of a double ("1e400")
  // give nothing; one below the smallest double gives zero, and the largest double written with
  // fifteen digits ("1.79769313486232e+308") reads back as the largest double.
  static std::optional<int> parseInt(std::string_view text);
  static std::optional<double> parseReal(std::string_view text);
  // Whether the text is one that names an infinity or NaN ("inf", "-Infinity", "nan(1)",
  // "1.#QNAN") or a number beyond the range of a double ("1e400").
  static bool isNonFiniteRealText(std::string_view text);
  // Whether the text is a whole number that an int cannot hold ("99999999999").
  static bool isIntegerBeyondRange(std::string_view text);
  static std::optional<bool> parseBool(std::string_view text);
  static std::optional<char> parseChar(std::string_view text);
  // Whether the text, blanks around it aside, is the one character parseChar reads.
  static bool isSingleCharText(std::string_view text);
  // A hexadecimal identifier (optional 0x prefix), read the same way.
  static std::optional<std::uint64_t> parseIdentifier(std::string_view text);

 private:
  int kind_ = kBlockEnd;
  std::uint64_t address_ = 0;
  int count_ = 0;
  int line_ = 0;
  std::string name_;
  std::string value_;
};

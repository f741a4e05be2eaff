#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Fixed-column fields of the older design system's 80-column cards. A card is one line of
// UTF-8 text whose columns count characters, not bytes, so a degree sign in a load name does
// not shift the card code. A layout is a table of fields; cutting a card with it runs, field by
// field: the cut, the zero text, the implied point, the unit and the removal of leading blanks.
//
// A field punched with a point of its own is read as written: no second point goes in, and the
// zero text replaces it only when it reads 0. The older program put a point into such a field
// whatever it held, which made "12.5" a text that read 0.

struct CardField {
  int firstColumn = 0;  // counted from 1
  int width = 0;
  // Replaces an empty field or one whose leading integer is 0; null: none.
  const char* zeroText = nullptr;
  // A "." goes in after this many characters of the field (leading blanks counted); 0: none.
  int pointAfter = 0;
  // Put in front of the field ("0.", "0.00") instead of a point; null: none.
  const char* prefix = nullptr;
  // Appended to the field (" ft", " ksi"); null: none.
  const char* unit = nullptr;
  bool trim = false;
};

using CardLayout = std::span<const CardField>;

// Where the character at a column (from 1) begins in the line, and the number of characters.
// Bytes that are no well-formed UTF-8 count as one character each.
std::size_t cardColumnOffset(std::string_view line, int column);
int cardLength(std::string_view line);
// The characters of the line from a column on, at most count of them; empty past the end.
std::string cardColumns(std::string_view line, int firstColumn, int count);

// Fills element i of fields with field i of the layout; the other elements keep their texts.
// The vector must hold at least as many elements as the layout has fields.
void cutCardFields(std::string_view line, CardLayout layout, std::vector<std::string>& fields);
// The zero text, point, unit and trim steps of every field, over texts already cut.
void finishCardFields(CardLayout layout, std::vector<std::string>& fields);
inline void splitCardFields(std::string_view line, CardLayout layout, std::vector<std::string>& fields) {
  cutCardFields(line, layout, fields);
  finishCardFields(layout, fields);
}

// "columns 32-36", or "column 20" for a field one column wide.
std::string cardColumnsText(const CardField& field);

// The card's integer reading: leading white space skipped, an optional sign, then the digits
// up to the first other character; no digits give 0. Held within the range of an int.
int cardInteger(std::string_view text);
// The card's real reading: leading white space skipped, an optional sign, digits with at most
// one point; the rest of the text is ignored. No digits, or a number out of range, give 0.
double cardReal(std::string_view text);
// Whether the field holds a point of its own.
bool hasOwnPoint(std::string_view text);

// The card's own number at the start of a field text (leading white space, an optional sign,
// digits with at most one point; cardReal reads the same), written as every number reader takes
// it ("5." as "5.0", "-.5" as "-0.5"); empty when no digit starts the text. Cards hold no
// exponents: "9E99" is the number 9 and a letter.
std::string cardNumberText(std::string_view text);

// How a pass reads a field that holds a number.
enum class CardNumberKind {
  integer,  // cardInteger
  real,     // cardReal
  value,    // the number with the layout's unit, converted to internal units
};

// A field that a pass reads as a number, as a message names it.
struct CardNumberField {
  int field = 0;  // element of the field vector
  const char* name = nullptr;
  CardNumberKind kind = CardNumberKind::value;
  // What the pass takes when the field reads 0, where that is not 0 ("3600 ksi"); null: 0.
  const char* blankMeans = nullptr;
};

using CardNumberFields = std::span<const CardNumberField>;

// Where the characters cut for a number field stop being a card number, as a character index
// into the cut text; -1 when the whole field is one (or blank). A card number is blanks, an
// optional sign, digits with at most one point (none for an integer), and blanks to the field's end. Besides
// anything else (a letter, an exponent, a second point or sign, a control character), a blank is where the
// number stops when digits follow it, when it stands between the digits and an implied point that would then
// fall behind it ("12  " with the point after three columns), or between a "0." put in front and the digits
// (" 5" would read 0.0, not 0.05). A field of only a sign or a point stops at it.
int cardNumberStop(std::string_view cut, const CardField& field, CardNumberKind kind);

// Why the number fields of a card are not read as their columns hold them, as what is wrong and
// what was done, for the whole card: ("the elastic modulus "04O00" (columns 32-36) has "O" in
// column 34", "it is read as 4.0 ksi"); both empty when every number field is a card number. The
// readings are those the passes make of the fields as the layout leaves them.
struct CardNumberProblem {
  std::string wrong;
  std::string done;
};
CardNumberProblem cardNumberProblem(std::string_view line, CardLayout layout, CardNumberFields numbers);

// The card layouts, fields in the order of the field vector.
CardLayout memberCardLayout();
CardLayout boxGirderCardLayout();
CardLayout sectionCardLayout();
CardLayout prestressCardLayout();
// The magnitude (field 2) is in kip for a point load, kip per foot otherwise.
CardLayout trialCardLayout(bool pointLoad);
CardLayout designLiveLoadCardLayout();
CardLayout permitTruckCardLayout();

// The layout of a card by its code (a trial card's by its column 20, as splitTrialCard takes it)
// and the fields of it that the passes read as numbers; false for a code that no pass reads.
bool cardNumberFieldsOf(const std::string& code, std::string_view line, CardLayout& layout,
                        CardNumberFields& numbers);

// The fields of each card kind that the passes read as numbers.
CardNumberFields memberCardNumbers();
CardNumberFields boxGirderCardNumbers();
CardNumberFields sectionCardNumbers();
CardNumberFields prestressCardNumbers();
CardNumberFields trialCardNumbers();
CardNumberFields designLiveLoadCardNumbers();
CardNumberFields permitTruckCardNumbers();

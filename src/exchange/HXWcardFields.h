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

// The card's integer reading: leading white space skipped, an optional sign, then the digits
// up to the first other character; no digits give 0. Held within the range of an int.
int cardInteger(std::string_view text);
// The card's real reading: leading white space skipped, an optional sign, digits with at most
// one point; the rest of the text is ignored. No digits, or a number out of range, give 0.
double cardReal(std::string_view text);
// Whether the field holds a point of its own.
bool hasOwnPoint(std::string_view text);

// The card layouts, fields in the order of the field vector.
CardLayout memberCardLayout();
CardLayout boxGirderCardLayout();
CardLayout sectionCardLayout();
CardLayout prestressCardLayout();
// The magnitude (field 2) is in kip for a point load, kip per foot otherwise.
CardLayout trialCardLayout(bool pointLoad);
CardLayout designLiveLoadCardLayout();
CardLayout permitTruckCardLayout();

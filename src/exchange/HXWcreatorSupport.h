#pragma once

#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "model/FieldRules.h"
#include "units/UnitConverter.h"

// Shared by the passes of HXWcreator: the one form of an import message, and the guard that
// keeps a refusing setter or compute from ending the import.
namespace hxw {

inline constexpr int kFieldCount = 30;

// A member's concrete where a card gives no modulus or unit weight: 3600 ksi (in lb/ft2) and
// 150 lb/ft3.
inline constexpr double kDefaultModulus = 518400000.0;
inline constexpr double kDefaultUnitWeight = 150.0;
// A card below this modulus names no material of its own.
inline constexpr double kLeastModulus = 0.01;

// The value as the document keeps it: a document holds its numbers to 15 significant digits, and
// what a shape or material derives from its inputs must be the same before saving and after
// reading back ("8 in" is 0.666... ft, which a document cannot hold exactly). Rounded here rather
// than through the document's own number text, so that imported values stay as they always were
// whatever digits a document writes.
inline double keptValue(double value) {
  if (!std::isfinite(value)) return value;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  double kept = value;
  const auto read = std::from_chars(buffer, written.ptr, kept, std::chars_format::general);
  return read.ec == std::errc() ? kept : value;
}

// A field with its unit, converted to internal units: the card's number at its start with the
// unit the layout appended at its end. What follows the number up to the unit ("O00" of
// "04O00 ksi", "E99" of "9E99 ksi") is no part of it; checkNumberColumns says so.
inline double fieldValue(const std::string& text) {
  const std::string number = cardNumberText(text);
  if (number.empty()) return 0.0;
  const std::size_t blank = text.rfind(' ');
  const std::string unit = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  if (unit.empty()) return keptValue(cardReal(number));
  return keptValue(unitConverter.parseValue(number + " " + unit));
}

// A field read as a plain decimal number.
inline double fieldReal(const std::string& text) {
  return keptValue(cardReal(text));
}

// "Line n, card ccc: what was wrong; what was done." with n counted from 1.
inline std::string cardMessage(int lineIndex, const std::string& code, const std::string& wrong,
                               const std::string& done) {
  return "Line " + intToString(lineIndex + 1) + ", card " + code + ": " + wrong + "; " + done + ".";
}

// A refusal of the dialogs, a sentence, as the first part of a card message: without its closing
// point, and its first word in lower case unless it is an abbreviation ("LFD").
inline std::string asClause(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// A field of a card by the key of the model's field it gives ("ElasticModulus" by field 8 of a
// member card).
struct RuleField {
  const char* key = nullptr;
  int field = 0;
};

// What the model's rule for a material or section refuses of what a card made, as a card message:
// the rule's refusal, the card field that gave the value with its columns (none for a value that
// no one field gives), and that the object is kept as the card gives it, so that the analysis
// refuses it in the same words while the bridge uses it. A list entry's key ("InteriorWebThicks._2")
// is the list's.
inline std::string ruleMessage(int lineIndex, const std::string& code,
                               const field_rules::FieldRefusal& refusal, CardLayout layout,
                               CardNumberFields numbers, std::initializer_list<RuleField> keys,
                               const std::string& object) {
  const std::string key = refusal.key.substr(0, refusal.key.find('.'));
  std::string given;
  for (const RuleField& rule : keys) {
    if (key != rule.key) continue;
    for (const CardNumberField& number : numbers)
      if (number.field == rule.field)
        given = ", from the " + std::string(number.name) + " in " +
                cardColumnsText(layout[static_cast<std::size_t>(rule.field)]);
  }
  std::string text = refusal.text;
  // The line of a document the refusal may name is none of the card file's.
  if (const std::size_t see = text.find(" See "); see != std::string::npos) text.erase(see);
  return cardMessage(lineIndex, code, asClause(text) + given,
                     "the " + object +
                         " is kept as the card gives it, and the analysis refuses it while the "
                         "bridge uses it");
}

// Runs the card's work; whatever the model throws skips the card with a message. The work must
// insert its objects into the model only once they are complete.
template <class Work>
void guardCard(int lineIndex, const std::string& code, std::vector<std::string>& messages, Work&& work) {
  try {
    work();
  } catch (const MsgErrException& error) {
    messages.push_back(cardMessage(lineIndex, code, error.getText(), "the card is skipped"));
  } catch (const std::exception& error) {
    messages.push_back(cardMessage(lineIndex, code, error.what(), "the card is skipped"));
  }
}

}  // namespace hxw

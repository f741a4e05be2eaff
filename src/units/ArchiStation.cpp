#include "units/ArchiStation.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Persistence.h"
#include "core/TextUtils.h"
#include "units/RealConversion.h"
#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitsCfg.h"

const char* const ArchiStation::kFormMessage = "Invalid station.  Form is   xx + xx.x   or   xxx.x";
const char* const ArchiStation::kPositiveMessage = "Invalid station.  Station must be positive";

namespace {


// The value of a word that is wholly a number of the kind; nothing for any other word, and for
// a number too large for a double, which no station can be.
std::optional<double> wholeValue(const std::string& word, bool integer) {
  if (!(integer ? isIntegerText(word) : isRealText(word))) return std::nullopt;
  return parseRealText(word);
}

std::string shortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string withoutSign(const std::string& word) {
  return (!word.empty() && (word[0] == '+' || word[0] == '-')) ? word.substr(1) : word;
}

// The plus form as one number text in the unit of the station text: the hundreds' digits
// followed by the remainder with two digits before its point, so that "12 + 4.5" reads as
// 1204.5 exactly as "1204.5" would. A remainder in exponent form is added as a number.
std::string plusFormNumber(const std::string& hundredsWord, double hundreds, const std::string& remainderWord,
                           double remainder) {
  const std::string digits = withoutSign(remainderWord);
  if (digits.find_first_not_of("0123456789.") != std::string::npos)
    return shortestText(hundreds * 100.0 + remainder);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point);
  const std::size_t nonZero = whole.find_first_not_of('0');
  whole = nonZero == std::string::npos ? std::string() : whole.substr(nonZero);
  while (whole.size() < 2) whole.insert(0, 1, '0');
  return withoutSign(hundredsWord) + whole + fraction;
}

// The number text of the plus form: two decimals at most, one at least.
std::string stationNumberText(double value) {
  return trimNumberZeros(formatReal(value, 2));
}

}  // namespace

void ArchiStation::setText(const std::string& text) {
  stationValue_ = 0.0;
  plusSign_ = false;
  errorString_.clear();

  std::string spaced;
  for (char c : text) {
    if (c == '+')
      spaced += " + ";
    else
      spaced += c;
  }
  const std::vector<std::string> words = splitWords(spaced);

  std::string valueText;
  bool plusForm = false;
  if (words.size() == 3 || words.size() == 4) {
    const std::optional<double> hundreds = wholeValue(words[0], true);
    const std::optional<double> remainder = wholeValue(words[2], false);
    const double remainderRead = RealConversion::readLeadingNumber(words[2], false);
    if (!hundreds) errorString_ = kFormMessage;
    if (!remainder) errorString_ = kFormMessage;
    if (RealConversion::readLeadingNumber(words[0], true) < 0) errorString_ = kPositiveMessage;
    if (words[1] != "+") errorString_ = kFormMessage;
    if (remainderRead < 0) errorString_ = kPositiveMessage;
    // The remainder is what lies beyond the whole hundreds, so it stays below one hundred.
    if (remainder && *remainder >= 100.0) errorString_ = kFormMessage;
    if (errorString_.empty()) {
      plusForm = true;
      valueText = plusFormNumber(words[0], *hundreds, words[2], *remainder);
      if (words.size() == 4) valueText += " " + words[3];
    }
  } else if (words.size() == 1 || words.size() == 2) {
    const std::optional<double> value = wholeValue(words[0], false);
    if (!value) errorString_ = kFormMessage;
    if (RealConversion::readLeadingNumber(words[0], false) < 0) errorString_ = kPositiveMessage;
    if (errorString_.empty()) {
      valueText = words[0];
      if (words.size() == 2) valueText += " " + words[1];
    }
  } else {
    errorString_ = kFormMessage;
  }
  if (!errorString_.empty()) return;

  const double value = unitConverter.parseValue(valueText, unit_key::kMajorLength);
  errorString_ = unitConverter.getError();
  if (!errorString_.empty()) return;
  // The unit word may itself be a feet-inch text with a sign of its own ("514 -'/\""): the
  // sign tests above cannot see it, the value can.
  if (!std::isfinite(value))
    errorString_ = kFormMessage;
  else if (value < 0)
    errorString_ = kPositiveMessage;
  else
    setStation(value, plusForm);
}

void ArchiStation::setStation(double value, bool plusSign) {
  stationValue_ = value;
  plusSign_ = plusSign;
  errorString_.clear();
}

std::string ArchiStation::getText(bool withUnit) const {
  // The feet-inch form has blanks and no number to split off ("1234'-6 1/2\""); under it a
  // station is written in feet, which is how its plain numbers read back.
  const bool feetInch =
      unitConverter.getUserUnitSymbol(unit_key::kMajorLength) == unitCatalogue().architectural.getSymbol();
  const std::vector<std::string> words =
      splitWords(feetInch ? unitConverter.formatValueSymbol(stationValue_, "ft", true, -1)
                          : unitConverter.formatValue(stationValue_, unit_key::kMajorLength, true, -1),
                 2);
  const std::string& number = words[0];
  const std::string& symbol = words[1];

  std::string text;
  // An infinite or undefined station (a damaged document can carry one) has no hundreds: the
  // plus form would print it as a valid station 0. Plain, it shows what it is and never reads
  // back.
  if (!plusSign_ || !std::isfinite(stationValue_)) {
    text = number;
  } else {
    std::string digits;
    const char separator = getDigitGroupSeparator();
    for (char c : number)
      if (separator == 0 || c != separator) digits += c;
    const double x = parseRealText(digits).value_or(0.0);
    // fmod is exact, so the remainder stays in [0, 100) even where a double no longer holds the
    // hundredths of a station; for every other station it equals x - 100 h.
    const double remainder = x >= 100.0 ? std::fmod(x, 100.0) : x;
    double hundreds = x >= 100.0 ? (x - remainder) / 100.0 : 0.0;
    // The remainder is printed with two decimals; one that rounds up to 100 belongs to the
    // next hundred, or the text would not read back as the station.
    std::string remainderText = stationNumberText(remainder);
    double printed = parseRealText(formatReal(remainder, 2)).value_or(remainder);
    if (printed >= 100.0) {
      hundreds += 1.0;
      remainderText = stationNumberText(0.0);
      printed = 0.0;
    }
    text = formatReal(hundreds, 0) + (printed < 10.0 ? " + 0" : " + ") + remainderText;
  }
  if (withUnit) text += " " + symbol;
  return text;
}

void ArchiStation::persist(Persistence& persistence) {
  persistence.transferReal("StationValue", stationValue_);
  persistence.transferBool("PlusSign", plusSign_);
  persistence.transferString("ErrorString", errorString_);
}

#pragma once

#include <ios>
#include <sstream>
#include <stdexcept>
#include <string>

// Raised by a text conversion that cannot read its text; the message is shown to the user as
// it stands ("Invalid character [a]", "Invalid numeric data").
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

// Common state of the number-to-text conversions: one formatting stream whose precision and
// flags are the conversion's own, and an optional digit-group separator. The stream is kept
// between calls so that the shared instances do not build one per value; it always uses the
// classic locale, so the texts never depend on the process locale.
class NumericConversionBase {
 public:
  NumericConversionBase();
  virtual ~NumericConversionBase() = default;

  NumericConversionBase(const NumericConversionBase&) = delete;
  NumericConversionBase& operator=(const NumericConversionBase&) = delete;

  // Decimals for the plain and degree-minute-second forms; the power of two of the finest inch
  // fraction for the feet-inch form. A negative count means its absolute value.
  void setPrecision(int n);
  int getPrecision() const { return static_cast<int>(stream_.precision()); }

  // 0 switches grouping off.
  void setSeparator(char c) { separator_ = c; }
  char getSeparator() const { return separator_; }

  // Puts the separator before every third digit left of the point, never right after a
  // leading "-".
  static std::string insertGroupSeparators(const std::string& text, char separator);

 protected:
  std::ostringstream stream_;
  char separator_ = 0;
};

template <typename T>
class NumericConversion : public NumericConversionBase {
 public:
  ~NumericConversion() override = default;

  virtual std::string toText(T value) = 0;
  // Throws ConversionError when the text is no valid number of this form.
  virtual T fromText(const std::string& text) = 0;
};

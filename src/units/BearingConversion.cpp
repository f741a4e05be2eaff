#include "units/BearingConversion.h"

#include <cmath>

namespace {

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string BearingConversion::toText(double angle) {
  // There is no quadrant for an infinite or undefined angle: the plain text says what it is.
  if (!std::isfinite(angle)) return RealConversion::toText(angle);

  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a = 0.0;  // a tiny negative angle lifted by 360 rounds to 360 itself

  double b;
  char first;
  if (a <= 180.0) {
    b = 90.0 - a;
    first = 'N';
  } else {
    b = a - 270.0;
    first = 'S';
  }
  const std::string deflection = DMSAngleConversion::toText(std::fabs(b));
  // A deflection that prints as zero has no side: it takes the letter of an exact zero, so that
  // due north reads the same from either side.
  const bool zero = deflection.find_first_of("123456789") == std::string::npos;
  const char last = b >= 0 || zero ? 'E' : 'W';

  std::string text(1, first);
  text += ' ';
  text += deflection;
  text += ' ';
  text += last;
  return text;
}

double BearingConversion::fromText(const std::string& input) {
  const std::string text = removeBlanks(input);
  if (text.empty()) return 0.0;

  const std::size_t northSouth = text.find_first_of("NnSs");
  const std::size_t eastWest = text.find_last_of("EeWw");
  if (northSouth == std::string::npos && eastWest == std::string::npos)
    return DMSAngleConversion::fromText(text);

  if (text.size() == 1) {
    switch (upper(text[0])) {
      case 'E':
        return 0.0;
      case 'N':
        return 90.0;
      case 'W':
        return 180.0;
      case 'S':
        return 270.0;
      default:
        throwInvalidCharacter(text, 0);
    }
  }

  const std::size_t begin = northSouth == std::string::npos ? 0 : northSouth + 1;
  const std::size_t end =
      (eastWest == std::string::npos || (northSouth != std::string::npos && eastWest < northSouth))
          ? text.size()
          : eastWest;
  // The angle is read before the letters are judged, so a bad character in it is what the
  // user hears about first.
  const double b =
      DMSAngleConversion::fromText(begin < end ? text.substr(begin, end - begin) : std::string());
  if (northSouth == std::string::npos || eastWest == std::string::npos || eastWest < northSouth)
    throwInvalidData();
  // A quadrant angle turns from north or south toward east or west, a quarter turn at most;
  // anything else is a typing slip ("N 45 30 15 E" without marks reads 453015 degrees).
  if (!(b >= 0.0 && b <= 90.0)) throwInvalidData();

  const char ns = upper(text[northSouth]);
  const char ew = upper(text[eastWest]);
  if (ns == 'N') return ew == 'E' ? 90.0 - b : 90.0 + b;
  return ew == 'W' ? 270.0 - b : 270.0 + b;
}

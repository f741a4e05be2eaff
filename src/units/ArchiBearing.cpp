#include "units/ArchiBearing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "core/TextUtils.h"
#include "units/RealConversion.h"

const char* const ArchiBearing::kFormMessage = "Invalid bearing.  Form is   N xx xx xx.x E";

void ArchiBearing::setBearing(const std::string& text) {
  errorString_.clear();
  azimuth_ = 0.0;
  bearing_ = text;

  const std::vector<std::string> words = splitWords(text);
  if (words.size() < 3 || words.size() > 5) {
    errorString_ = kFormMessage;
    return;
  }

  std::string first = "?";
  std::string last = "?";
  if (words.front() == "N" || words.front() == "n")
    first = "N";
  else if (words.front() == "S" || words.front() == "s")
    first = "S";
  if (words.back() == "E" || words.back() == "e")
    last = "E";
  else if (words.back() == "W" || words.back() == "w")
    last = "W";
  const std::string degreesWord = words[1];
  const std::string minutesWord = words.size() >= 4 ? words[2] : "00";
  const std::string secondsWord = words.size() == 5 ? words[3] : "00";

  // Whole-number tests refuse "inf", "nan" and hexadecimal forms, so no such value can reach
  // the azimuth.
  const double degrees = RealConversion::readLeadingNumber(degreesWord, true);
  const double minutes = RealConversion::readLeadingNumber(minutesWord, true);
  const double seconds = isRealText(secondsWord) ? parseRealText(secondsWord).value_or(1e300)
                                                 : RealConversion::readLeadingNumber(secondsWord, false);
  const double angle = degrees + minutes / 60.0 + seconds / 3600.0;

  double candidate = 0.0;
  if (first == "N")
    candidate = (last == "W" && angle > 0) ? 360.0 - angle : angle;
  else if (first == "S")
    candidate = last == "E" ? 180.0 - angle : 180.0 + angle;

  if (!isIntegerText(degreesWord)) errorString_ = "Invalid bearing.  Degrees must be an integer number";
  if (!isIntegerText(minutesWord)) errorString_ = "Invalid bearing.  Minutes must be an integer number";
  if (!isRealText(secondsWord)) errorString_ = "Invalid bearing.  Seconds must be an integer or real number";
  if (degrees < 0 || degrees > 90) errorString_ = "Invalid bearing.  Valid degrees range from 0 to 90";
  if (degrees == 90 && (minutes > 0 || seconds > 0))
    errorString_ = "Invalid bearing.  Bearing may not be more than 90 degrees";
  if (minutes < 0 || minutes > 59) errorString_ = "Invalid bearing.  Valid minutes range from 0 to 59";
  if (seconds < 0 || seconds >= 60)
    errorString_ = "Invalid bearing.  Valid seconds range from 0 to less than 60";
  if (first != "N" && first != "S")
    errorString_ =
        std::string("Invalid bearing.  First character should be N or S, ") + "followed by a space";
  if (last != "E" && last != "W")
    errorString_ =
        std::string("Invalid bearing.  Last character should be E or W, ") + "preceeded by a space";
  if (!errorString_.empty()) return;

  azimuth_ = candidate;
  bearing_ = first + " " + degreesWord + " " + minutesWord + " " + secondsWord + " " + last;
}

std::string ArchiBearing::bearingTextOf(double azimuth) {
  // The quadrant and the angle from its north or south end, as setBearing reads them back.
  std::string first = "N";
  std::string last = "E";
  double angle = azimuth;
  if (azimuth > 90.0 && azimuth <= 180.0) {
    first = "S";
    angle = 180.0 - azimuth;
  } else if (azimuth > 180.0 && azimuth < 270.0) {
    first = "S";
    last = "W";
    angle = azimuth - 180.0;
  } else if (azimuth >= 270.0) {
    last = "W";
    angle = 360.0 - azimuth;
  }
  const auto twoDigits = [](long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
  };
  // Whole seconds where they give the azimuth back, otherwise as many decimals as it takes (a
  // millionth of a second is some 5e-10 degrees): the shortest text that reads as the azimuth.
  std::string text;
  for (int decimals = 0; decimals <= 6; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    const long long units = std::llround(angle * 3600.0 * scale);
    const long long perMinute = 60 * static_cast<long long>(scale);
    const long long degrees = units / (60 * perMinute);
    const long long minutes = units / perMinute % 60;
    const long long secondUnits = units % perMinute;
    std::string seconds = twoDigits(secondUnits / static_cast<long long>(scale));
    if (decimals > 0) {
      std::string fraction = std::to_string(secondUnits % static_cast<long long>(scale));
      fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
      seconds += "." + fraction;
    }
    text = first + " " + twoDigits(degrees) + " " + twoDigits(minutes) + " " + seconds + " " + last;
    ArchiBearing parsed;
    parsed.setBearing(text);
    if (parsed.isValid() && std::fabs(parsed.azimuth_ - azimuth) <= 1e-9) break;
  }
  return text;
}

void ArchiBearing::persist(Persistence& persistence) {
  if (!persistence.isLoading()) {
    persistence.transferString("Bearing", bearing_);
    persistence.transferReal("Azimuth", azimuth_);
    persistence.transferString("ErrorString", errorString_);
    return;
  }
  const bool hasBearing = persistence.holdsKey("Bearing");
  const bool hasAzimuth = persistence.holdsKey("Azimuth");
  persistence.transferString("Bearing", bearing_);
  const int bearingLine = persistence.lastLine();
  persistence.transferReal("Azimuth", azimuth_);
  const int azimuthLine = persistence.lastLine();
  persistence.transferString("ErrorString", errorString_);
  if (!hasBearing && !hasAzimuth) return;
  // The analysis turns by the azimuth, the reports print the text, and the error follows from the
  // text: one form alone stands for the others, and two that disagree are refused, so that no
  // edit of one alone analyses one bearing and prints another.
  if (!hasBearing) {
    if (!(azimuth_ >= 0.0 && azimuth_ < 360.0))
      throw PersistenceException("the Azimuth (" + PersistentDataItem::realText(azimuth_) + ") at line " +
                                 std::to_string(azimuthLine) +
                                 " must be at least 0 and less than 360 degrees");
    setBearing(bearingTextOf(azimuth_));
    return;
  }
  ArchiBearing parsed;
  parsed.setBearing(bearing_);
  errorString_ = parsed.errorString_;
  if (!hasAzimuth) {
    azimuth_ = parsed.azimuth_;
    return;
  }
  // Agreement within half a unit of the text's last digit of seconds (whole seconds where it
  // gives none): the text shows no more than that. A text that is no bearing stands for an
  // azimuth of 0, as the program keeps one typed in a dialog.
  const std::vector<std::string> words = splitWords(bearing_);
  const std::string seconds = words.size() == 5 ? words[3] : std::string();
  const std::size_t point = seconds.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(seconds.size() - point - 1);
  const double tolerance = 0.5 * std::pow(10.0, -std::min(decimals, 12)) / 3600.0 + 1e-9;
  if (std::fabs(parsed.azimuth_ - azimuth_) <= tolerance) return;
  const std::string where = "the Bearing (\"" + bearing_ + "\") at line " + std::to_string(bearingLine) +
                            " and the Azimuth (" + PersistentDataItem::realText(azimuth_) + ") after it disagree: ";
  if (!parsed.isValid()) throw PersistenceException(where + "that text is no bearing (" + parsed.errorString_ + ")");
  throw PersistenceException(where + "that bearing is an azimuth of " + PersistentDataItem::realText(parsed.azimuth_));
}

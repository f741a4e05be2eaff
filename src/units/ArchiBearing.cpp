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

void ArchiBearing::persist(Persistence& persistence) {
  const bool both =
      persistence.isLoading() && persistence.holdsKey("Bearing") && persistence.holdsKey("Azimuth");
  persistence.transferString("Bearing", bearing_);
  const int bearingLine = persistence.lastLine();
  persistence.transferReal("Azimuth", azimuth_);
  persistence.transferString("ErrorString", errorString_);
  if (!both) return;
  // The analysis turns by the azimuth, the reports print the text: an edit of one alone would
  // analyse one bearing and print another.
  ArchiBearing parsed;
  parsed.setBearing(bearing_);
  // Agreement within half a unit of the text's last digit of seconds (whole seconds where it
  // gives none): the text shows no more than that.
  const std::vector<std::string> words = splitWords(bearing_);
  const std::string seconds = words.size() == 5 ? words[3] : std::string();
  const std::size_t point = seconds.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(seconds.size() - point - 1);
  const double tolerance = 0.5 * std::pow(10.0, -std::min(decimals, 12)) / 3600.0 + 1e-9;
  if (!(std::fabs(parsed.azimuth_ - azimuth_) <= tolerance))
    throw PersistenceException("the Bearing (\"" + bearing_ + "\") at line " + std::to_string(bearingLine) +
                               " and the Azimuth (" + PersistentDataItem::realText(azimuth_) +
                               ") after it disagree: that bearing is an azimuth of " +
                               PersistentDataItem::realText(parsed.azimuth_));
}

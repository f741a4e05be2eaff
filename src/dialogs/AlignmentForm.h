#pragma once

// What the horizontal and the vertical alignment dialogs share without a window: the conversions of
// their texts, the walk over the spans, the curve list operations and the preview they draw.

#include <algorithm>
#include <string>
#include <vector>

#include "units/UnitKeys.h"

class ArchiStation;
class BridgeModelInput;

namespace alignment_form {

// The quantity of every length, coordinate, offset and elevation of the alignment dialogs.
inline constexpr UnitKey kLengthKey = unit_key::kMajorLength;

// The text of station 0 in plus form, in the user's length unit.
std::string zeroStationText();
// A length in the user's unit with its symbol and the unit's default decimals.
std::string lengthText(double value);
// The text of the station of that value in the plus form of like.
std::string stationText(double value, const ArchiStation& like);

// Each answers "" when the text reads, or the reader's own error text.
std::string readStation(const std::string& text, ArchiStation& station);
std::string readLength(const std::string& text, double& value);
std::string readBearing(const std::string& text);

// Where New puts its curve, as a station text: 0.01 past the end of the last curve (past its own
// begin when the last preview failed before computing that end), or 0.01 past the reference station
// when there is no curve; a start at 0 stays at 0. "" or the start's error text.
std::string newCurveStation(const std::vector<ArchiStation>& curveEnds, std::size_t curveCount,
                            const std::string& lastCurveBC, const std::string& referenceText,
                            std::string& bcText);

// The form's checks over the controls in exchange order: the first failure and its control, or ""
// and 0.
template <class Form>
std::string firstFailure(const Form& form, const std::vector<int>& order, int& failedId) {
  for (int id : order)
    if (std::string error = form.checkField(id); !error.empty()) {
      failedId = id;
      return error;
    }
  failedId = 0;
  return {};
}

// The spans in chain order.
struct SpanChain {
  std::vector<std::string> names;
  std::vector<double> lengths;
  double total = 0.0;
};
SpanChain walkSpans(const BridgeModelInput& input);

// The preview as the dialog draws it: the error text of the last build, or the point series each
// with its plot colour index.
struct Series {
  std::vector<double> x, y;
  int color = 0;
};
struct Preview {
  std::string error;
  std::vector<Series> series;
};

// The error text as the preview writes it: one line up to 50 characters; a longer one is cut at
// the last blank among its first 50 characters (the blank begins the second line), or after the
// 50th character when that part has no blank past its start.
std::vector<std::string> errorLines(const std::string& error);

// The distances 0, 2, 4, ... below the total span length, and the total itself; none for a bridge
// without length.
std::vector<double> bridgeLineDistances(double totalSpanLength);

// The position a curve list shows: below 0 or past the end becomes 0.
inline int clampCurveIndex(int index, int count) {
  return index < 0 || index >= count ? 0 : index;
}

// Appends a copy of the selected curve; the copy's position, or -1 when nothing was selected.
template <class Curve>
int copyCurve(std::vector<Curve>& curves, int selected) {
  if (selected < 0 || selected >= static_cast<int>(curves.size())) return -1;
  curves.push_back(curves[static_cast<std::size_t>(selected)]);
  return static_cast<int>(curves.size()) - 1;
}

// Removes the selected curve; the position that follows it (the new last one at the end, -1 when
// none is left), or -2 when nothing was selected.
template <class Curve>
int deleteCurve(std::vector<Curve>& curves, int selected) {
  if (selected < 0 || selected >= static_cast<int>(curves.size())) return -2;
  curves.erase(curves.begin() + selected);
  return std::min(selected, static_cast<int>(curves.size()) - 1);
}

}  // namespace alignment_form

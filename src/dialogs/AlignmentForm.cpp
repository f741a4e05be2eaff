/*
 * Converts between stored numbers and the texts of the alignment forms through the shared unit
 * converter and the station and bearing types. The readers report failure by returning a message,
 * so an empty string means success. Nothing is kept here between calls.
 */
#include "dialogs/AlignmentForm.h"

#include "model/BridgeConnectivity.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/UnitConverter.h"

namespace alignment_form {

std::string zeroStationText() {
  ArchiStation zero;
  zero.setStation(0.0, true);
  return zero.getText(false);
}

std::string lengthText(double value) {
  return unitConverter.formatValue(value, kLengthKey, true, -1);
}

std::string stationText(double value, const ArchiStation& like) {
  ArchiStation station;
  station.setStation(value, like.getPlusSign());
  return station.getText(false);
}

std::string readStation(const std::string& text, ArchiStation& station) {
  station.setText(text);
  return station.isValid() ? std::string() : station.getErrorString();
}

std::string readLength(const std::string& text, double& value) {
  value = unitConverter.parseValue(text, kLengthKey);
  std::string error = unitConverter.getError();
  // A text that did not read must not leave a number behind that someone could use.
  if (!error.empty()) value = 0.0;
  return error;
}

std::string readBearing(const std::string& text) {
  ArchiBearing bearing;
  bearing.setBearing(text);
  return bearing.isValid() ? std::string() : bearing.getErrorString();
}

std::string newCurveStation(const std::vector<ArchiStation>& curveEnds, std::size_t curveCount,
                            const std::string& lastCurveBC, const std::string& referenceText,
                            std::string& bcText) {
  ArchiStation start;
  std::string error;
  // The ends come from the last good preview and may be fewer than the curves, so they are indexed
  // only when there is one for the last curve.
  if (curveCount == 0)
    error = readStation(referenceText, start);
  else if (curveEnds.size() >= curveCount)
    start = curveEnds[curveCount - 1];
  else
    error = readStation(lastCurveBC, start);
  if (!error.empty()) return error;
  double value = start.getStationValue();
  // An end at 250 gives a begin of 250.01; zero and negative values are left alone.
  if (value > 0.0) value += 0.01;
  bcText = stationText(value, start);
  return {};
}

// A model without connectivity gives empty lists and a total of 0.
SpanChain walkSpans(const BridgeModelInput& input) {
  SpanChain chain;
  const BridgeConnectivity* connectivity = input.getConnectivity();
  if (connectivity == nullptr) return chain;
  for (const Span* span : connectivity->spansInOrder()) {
    chain.names.push_back(span->getName());
    chain.lengths.push_back(span->getLength());
    chain.total += span->getLength();
  }
  return chain;
}

std::vector<std::string> errorLines(const std::string& error) {
  constexpr std::size_t kLineLength = 50;
  if (error.size() <= kLineLength) return {error};
  const std::size_t blank = error.substr(0, kLineLength).rfind(' ');
  // With the last blank at position 44 of a 60-character text, the lines have 44 and 16
  // characters. A blank at position 0 would leave the first line empty, so it does not count.
  const std::size_t cut = blank == std::string::npos || blank == 0 ? kLineLength : blank;
  return {error.substr(0, cut), error.substr(cut)};
}

std::vector<double> bridgeLineDistances(double totalSpanLength) {
  std::vector<double> distances;
  // The negated test also turns away NaN.
  if (!(totalSpanLength > 0.0)) return distances;
  // The strict comparison keeps the total from appearing twice: 4 gives 0, 2, 4 and 5 gives 0, 2,
  // 4, 5.
  for (int i = 0; 2.0 * i < totalSpanLength; ++i) distances.push_back(2.0 * i);
  distances.push_back(totalSpanLength);
  return distances;
}

}  // namespace alignment_form

/*
 * Keeps the horizontal alignment form as texts and list indices, apart from its window. The
 * constructor turns the stored alignment into loaded_, the record of unchanged texts, and copies
 * it to working, which takes the edits. checkField judges single fields, while buildAlignment
 * turns a whole form back into an alignment for both the preview and the commit. The curve being
 * edited lives twice, in the curve fields and in working.curves at currentIndex, and the edit
 * methods write to both. The preview also leaves the computed curve ends for newCurve.
 */
#include "dialogs/AlignmentHorzEditor.h"

#include "app/AlignmentCmds.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "units/ArchiBearing.h"

using alignment_form::bridgeLineDistances, alignment_form::firstFailure, alignment_form::lengthText,
    alignment_form::newCurveStation, alignment_form::Preview, alignment_form::readBearing,
    alignment_form::readStation, alignment_form::Series, alignment_form::zeroStationText;

namespace {

constexpr char kNSCodes[] = {'N', 'S'};
constexpr char kEWCodes[] = {'E', 'W'};
constexpr char kLRCodes[] = {'L', 'R'};

// A code outside the table gives -1, which buildAlignment takes for the two coordinate directions
// as "keep the stored code".
template <std::size_t N>
int indexIn(const char (&codes)[N], char code) {
  for (std::size_t i = 0; i < N; ++i)
    if (codes[i] == code) return static_cast<int>(i);
  return -1;
}

template <std::size_t N>
char codeIn(const char (&codes)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? codes[index] : '?';
}

std::string defaultBearingText() {
  return ArchiBearing().getBearing();
}

// Does not report whether the text reads. For the reference station checkField leaves that to the
// station's own case, which comes earlier in the exchange order.
double stationValue(const std::string& text) {
  ArchiStation station;
  station.setText(text);
  return station.getStationValue();
}

}  // namespace

AlignmentHorzEditor::AlignmentHorzEditor(const BridgeModelInput& input) {
  totalSpanLength_ = alignment_form::walkSpans(input).total;

  ArchiStation begin;
  begin.setStation(0.0, true);
  if (const ArchiStation* stored = input.getBridgeBeginStation()) begin = *stored;
  loadedBegin_ = begin;
  loaded_.beginStation = begin.getText(false);

  if (const AlignmentHorz* stored = input.getAlignmentHorz()) base_ = *stored;
  loaded_.bearing = base_.getReferenceBearing().getBearing();
  loaded_.referenceStation = base_.getReferenceStation().getText(false);
  loaded_.nsIndex = nsIndexOf(base_.getNSdir());
  loaded_.ewIndex = ewIndexOf(base_.getEWdir());
  loaded_.firstCoordinate = lengthText(base_.getCoordinate(base_.getNSdir()));
  loaded_.secondCoordinate = lengthText(base_.getCoordinate(base_.getEWdir()));
  for (int i = 0; i < base_.getNumCurves(); ++i)
    loaded_.curves.push_back({base_.getCurveBC(i).getText(false), lengthText(base_.getCurveRadius(i)),
                              base_.getCurveRadiusDir(i), base_.getCurveBearing(i).getBearing()});
  loaded_.offsetType = offsetTypeIndex(base_.getOffsetType());
  loaded_.offsetA = lengthText(base_.getOffsetA());
  loaded_.offsetB = lengthText(base_.getOffsetB());
  loaded_.offsetStationA = base_.getOffsetStationA().getText(false);
  loaded_.offsetStationB = base_.getOffsetStationB().getText(false);
  // The copy is taken once every loaded text is in place. loaded_ is later compared with the shown
  // texts, so edits must go to working only.
  working = loaded_;

  showCurve(working.curves.empty() ? -1 : 0);
}

int AlignmentHorzEditor::nsIndexOf(char code) {
  return indexIn(kNSCodes, code);
}
char AlignmentHorzEditor::nsCodeAt(int index) {
  return codeIn(kNSCodes, index);
}
int AlignmentHorzEditor::ewIndexOf(char code) {
  return indexIn(kEWCodes, code);
}
char AlignmentHorzEditor::ewCodeAt(int index) {
  return codeIn(kEWCodes, index);
}
int AlignmentHorzEditor::lrIndexOf(char code) {
  return indexIn(kLRCodes, code);
}
char AlignmentHorzEditor::lrCodeAt(int index) {
  return codeIn(kLRCodes, index);
}

// Any code but 'C' and 'V' counts as index 0, which offsetTypeCode turns into '0'.
int AlignmentHorzEditor::offsetTypeIndex(char code) {
  if (code == 'C') return 1;
  if (code == 'V') return 2;
  return 0;
}

char AlignmentHorzEditor::offsetTypeCode(int index) {
  static constexpr char kCodes[] = {'0', 'C', 'V'};
  return codeIn(kCodes, index);
}

// firstFailure stops at the first bad field in this order. The reference station stands before the
// stations compared with it, and offset station A before B, so a text that does not read is
// reported at its own field and not as a failed comparison.
const std::vector<int>& AlignmentHorzEditor::exchangeOrder() {
  static const std::vector<int> order = {
      kBearingId,         kReferenceStationId, kNorthSouthId,     kEastWestId,
      kFirstCoordinateId, kSecondCoordinateId, kBeginStationId,   kCurveStationId,
      kCurveRadiusId,     kCurveDirectionId,   kCurveBearingId,   kNoOffsetId,
      kOffsetAId,         kOffsetBId,          kOffsetStationAId, kOffsetStationBId};
  return order;
}

// Checks one control's text from working or, for the curve controls, from the curve fields. Where
// a range rule exists it runs only after the text has read, since the value of an unreadable text
// means nothing. Controls without a rule, such as the direction lists, give an empty string.
std::string AlignmentHorzEditor::checkField(int controlId) const {
  ArchiStation station;
  double value = 0.0;
  const double reference = stationValue(working.referenceStation);
  switch (controlId) {
    case kBearingId:
      return readBearing(working.bearing);
    case kReferenceStationId:
      return readStation(working.referenceStation, station);
    case kFirstCoordinateId:
      return alignment_form::readLength(working.firstCoordinate, value);
    case kSecondCoordinateId:
      return alignment_form::readLength(working.secondCoordinate, value);
    case kBeginStationId:
      if (std::string error = readStation(working.beginStation, station); !error.empty()) return error;
      return field_rules::beginStation(station.getStationValue(), reference);
    case kCurveStationId:
      if (std::string error = readStation(curveBC, station); !error.empty()) return error;
      // With no curves the field shows station 0, which would lie below a reference station of
      // 100, so the range rule waits for a real curve.
      return curveCount() > 0 ? field_rules::curveStation(station.getStationValue(), reference)
                              : std::string();
    case kCurveRadiusId:
      if (std::string error = alignment_form::readLength(curveRadius, value); !error.empty()) return error;
      // The field shows 0 while there is no curve to give a radius to.
      return curveCount() > 0 ? field_rules::curveRadius(value) : std::string();
    case kCurveBearingId:
      return readBearing(curveBearing);
    case kOffsetAId:
      if (std::string error = alignment_form::readLength(working.offsetA, value); !error.empty())
        return error;
      return alignmentOffsetProblem(offsetTypeCode(working.offsetType), value, 0.0);
    case kOffsetBId:
      if (std::string error = alignment_form::readLength(working.offsetB, value); !error.empty())
        return error;
      return working.offsetType == 2 ? alignmentOffsetProblem('V', 0.0, value) : std::string();
    case kOffsetStationAId:
      if (std::string error = readStation(working.offsetStationA, station); !error.empty()) return error;
      if (working.offsetType == 2 && station.getStationValue() < reference)
        return "Offset station is less than reference station";
      return {};
    case kOffsetStationBId:
      if (std::string error = readStation(working.offsetStationB, station); !error.empty()) return error;
      if (working.offsetType == 2) {
        if (station.getStationValue() < reference) return "Offset station is less than reference station";
        if (station.getStationValue() == stationValue(working.offsetStationA))
          return "Variable offset stations must be different";
      }
      return {};
    default:
      return {};
  }
}

std::string AlignmentHorzEditor::checkAll(int& failedId) const {
  return firstFailure(*this, exchangeOrder(), failedId);
}

// Works in two stages: the form's own fields are read, restored and checked first, then a copy of
// base_ is filled and the curves are added one by one. A failing curve returns with alignment
// already partly filled, and beginStation may be set as well, so callers use both only when the
// returned text is empty.
std::string AlignmentHorzEditor::buildAlignment(const Fields& shown, AlignmentHorz& alignment,
                                                ArchiStation& beginStation) const {
  // A field still showing the text it was loaded with stands for the stored value, which the
  // text shows rounded; the checks below compare the values that will be stored.
  const Fields& was = loaded_;
  ArchiBearing bearing;
  bearing.setBearing(shown.bearing);
  if (!bearing.isValid()) return bearing.getErrorString();
  if (shown.bearing == was.bearing) bearing = base_.getReferenceBearing();
  ArchiStation reference;
  if (std::string error = readStation(shown.referenceStation, reference); !error.empty()) return error;
  if (shown.referenceStation == was.referenceStation) reference = base_.getReferenceStation();
  // A stored code the drop-downs do not list shows no selection and stays as it was.
  const char ns = shown.nsIndex < 0 ? base_.getNSdir() : nsCodeAt(shown.nsIndex);
  const char ew = shown.ewIndex < 0 ? base_.getEWdir() : ewCodeAt(shown.ewIndex);
  double first = 0.0, second = 0.0;
  if (std::string error = alignment_form::readLength(shown.firstCoordinate, first); !error.empty())
    return error;
  if (std::string error = alignment_form::readLength(shown.secondCoordinate, second); !error.empty())
    return error;
  // The direction must match too: after a change from N to S the number belongs to the new
  // direction, so the text is taken as typed even if it looks the same.
  if (shown.firstCoordinate == was.firstCoordinate && ns == base_.getNSdir())
    first = base_.getCoordinate(base_.getNSdir());
  if (shown.secondCoordinate == was.secondCoordinate && ew == base_.getEWdir())
    second = base_.getCoordinate(base_.getEWdir());
  const char offsetType = offsetTypeCode(shown.offsetType);
  double offsetA = 0.0, offsetB = 0.0;
  if (std::string error = alignment_form::readLength(shown.offsetA, offsetA); !error.empty()) return error;
  if (std::string error = alignment_form::readLength(shown.offsetB, offsetB); !error.empty()) return error;
  // If 12.3456 is shown as 12.35 and left alone, 12.3456 is stored again; typing 12.36 stores
  // 12.36.
  if (shown.offsetA == was.offsetA) offsetA = base_.getOffsetA();
  if (shown.offsetB == was.offsetB) offsetB = base_.getOffsetB();
  if (std::string error = alignmentOffsetProblem(offsetType, offsetA, offsetB); !error.empty()) return error;
  ArchiStation offsetStationA, offsetStationB;
  if (std::string error = readStation(shown.offsetStationA, offsetStationA); !error.empty()) return error;
  if (shown.offsetStationA == was.offsetStationA) offsetStationA = base_.getOffsetStationA();
  if (std::string error = readStation(shown.offsetStationB, offsetStationB); !error.empty()) return error;
  if (shown.offsetStationB == was.offsetStationB) offsetStationB = base_.getOffsetStationB();
  if (std::string error =
          field_rules::offsetStations(offsetType, offsetStationA.getStationValue(),
                                      offsetStationB.getStationValue(), reference.getStationValue());
      !error.empty())
    return error;
  if (std::string error = readStation(shown.beginStation, beginStation); !error.empty()) return error;
  if (shown.beginStation == was.beginStation) beginStation = loadedBegin_;
  if (std::string error =
          field_rules::beginStation(beginStation.getStationValue(), reference.getStationValue());
      !error.empty())
    return error;

  // Starting from base_ carries over whatever this form does not set. Its curves come along too,
  // so they are cleared below before the edited list is added in order.
  alignment = base_;
  alignment.setReferenceBearing(bearing);
  alignment.setReferenceStation(reference);
  alignment.setCoordinate(ns, first);
  alignment.setCoordinate(ew, second);
  alignment.setBridgeBeginStation(&beginStation);
  alignment.clearCurves();
  // Curves keep their stored values only while the list holds the loaded curves, place for place.
  const bool sameCurves =
      working.curves.size() == was.curves.size() && static_cast<int>(was.curves.size()) == base_.getNumCurves();
  // Curves are read from working, not from shown. Deleting the first of three loaded curves leaves
  // 2 against 3, so sameCurves is false and the old second curve does not pick up the first one's
  // stored values.
  for (std::size_t k = 0; k < working.curves.size(); ++k) {
    const Curve& curve = working.curves[k];
    const int stored = static_cast<int>(k);
    ArchiStation bc;
    if (std::string error = readStation(curve.bc, bc); !error.empty()) return error;
    if (sameCurves && curve.bc == was.curves[k].bc) bc = base_.getCurveBC(stored);
    if (bc.getStationValue() < reference.getStationValue())
      return "Curve station is less than reference station";
    double radius = 0.0;
    if (std::string error = alignment_form::readLength(curve.radius, radius); !error.empty()) return error;
    if (sameCurves && curve.radius == was.curves[k].radius) radius = base_.getCurveRadius(stored);
    if (std::string error = field_rules::curveRadius(radius); !error.empty()) return error;
    ArchiBearing end;
    end.setBearing(curve.bearing);
    if (!end.isValid()) return end.getErrorString();
    if (sameCurves && curve.bearing == was.curves[k].bearing) end = base_.getCurveBearing(stored);
    const int index = alignment.addCurve();
    alignment.setCurveBC(index, bc);
    alignment.setCurveRadius(index, curve.direction, radius);
    alignment.setCurveBearing(index, end);
  }
  alignment.setOffsetType(offsetType);
  alignment.setOffsetA(offsetA);
  alignment.setOffsetB(offsetB);
  alignment.setOffsetStationA(offsetStationA);
  alignment.setOffsetStationB(offsetStationB);
  // Runs last so that the results rest on the complete set of inputs.
  alignment.compute();
  return {};
}

// Builds even when nothing has changed, so a form with an error still blocks OK. An unchanged one
// returns true without a command; otherwise the command gets its own copies, because the two
// locals end with this call.
bool AlignmentHorzEditor::commitAlignment(const Fields& shown, CommandSink& sink, std::string& error) const {
  AlignmentHorz alignment;
  ArchiStation beginStation;
  error = buildAlignment(shown, alignment, beginStation);
  if (!error.empty()) return false;
  if (isAlignmentChanged())
    sink.executeCommand(std::make_unique<AlignmentHorzCmd>(std::make_unique<AlignmentHorz>(alignment),
                                                           std::make_unique<ArchiStation>(beginStation)),
                        true, true);
  return true;
}

// Builds the plot from a fresh alignment without sending a command. On an error it returns early
// and curveEnds_ keeps the ends of the last good preview, which newCurve can still use.
Preview AlignmentHorzEditor::makePreview(const Fields& shown) {
  Preview preview;
  AlignmentHorz alignment;
  ArchiStation beginStation;
  preview.error = buildAlignment(shown, alignment, beginStation);
  if (!preview.error.empty()) return preview;
  // The plotted length runs from the reference station to the bridge's end: begin 200, spans 300
  // and reference 100 give 400.
  const double length =
      beginStation.getStationValue() + totalSpanLength_ - alignment.getReferenceStation().getStationValue();
  Series centre{{}, {}, 6};
  alignment.getPlotPoints(length, centre.x, centre.y, false);
  preview.series.push_back(std::move(centre));
  if (alignment.getOffsetType() != '0') {
    Series offset{{}, {}, 3};
    alignment.getPlotPoints(length, offset.x, offset.y, true);
    preview.series.push_back(std::move(offset));
  }
  Series bridge{{}, {}, 2};
  for (double d : bridgeLineDistances(totalSpanLength_)) {
    double north = 0.0, east = 0.0;
    alignment.getCoordinates(d, north, east);
    // East is the plot's x and north its y, although getCoordinates delivers north first.
    bridge.x.push_back(east);
    bridge.y.push_back(north);
  }
  if (!bridge.x.empty()) preview.series.push_back(std::move(bridge));
  curveEnds_ = alignment.getCurveECs();
  return preview;
}

// at() throws for an index outside the list. Index 0 reads "Curve 1", and a direction code other
// than 'L' or 'R' is left out of the line.
std::string AlignmentHorzEditor::curveLine(int index) const {
  const Curve& curve = working.curves.at(static_cast<std::size_t>(index));
  std::string line = "Curve " + intToString(index + 1) + ": \tBC: " + curve.bc + "\t";
  if (curve.direction == 'L') line += "L ";
  if (curve.direction == 'R') line += "R ";
  return line + curve.radius;
}

// Fills the curve fields only; currentIndex is left to the caller. An index outside the list gives
// neutral entries: station 0, radius 0, the first direction and the default bearing.
void AlignmentHorzEditor::showCurve(int index) {
  if (index >= 0 && index < curveCount()) {
    const Curve& curve = working.curves[static_cast<std::size_t>(index)];
    curveBC = curve.bc;
    curveRadius = curve.radius;
    curveDirection = lrIndexOf(curve.direction);
    curveBearing = curve.bearing;
  } else {
    curveBC = zeroStationText();
    curveRadius = lengthText(0.0);
    curveDirection = 0;
    curveBearing = defaultBearingText();
  }
}

// The pointer leads into working.curves and may dangle after the next insertion or removal there,
// so callers use it at once.
AlignmentHorzEditor::Curve* AlignmentHorzEditor::currentCurve() {
  if (currentIndex < 0 || currentIndex >= curveCount()) return nullptr;
  return &working.curves[static_cast<std::size_t>(currentIndex)];
}

void AlignmentHorzEditor::selectCurve(int index) {
  currentIndex = index;
  showCurve(index);
}

// An error leaves the list and the selection as they were. lastBC is the fallback for a list that
// has grown since the last good preview.
std::string AlignmentHorzEditor::newCurve(const std::string& referenceStationText) {
  std::string bc;
  const std::string lastBC = working.curves.empty() ? std::string() : working.curves.back().bc;
  if (std::string error =
          newCurveStation(curveEnds_, working.curves.size(), lastBC, referenceStationText, bc);
      !error.empty())
    return error;
  ArchiBearing bearing;
  bearing.setBearing("N 90 00 00 E");
  working.curves.push_back({bc, lengthText(500.0), 'L', bearing.getBearing()});
  selectCurve(curveCount() - 1);
  return {};
}

// Moves currentIndex but not the curve fields, since the copy has the same values as its source.
// With nothing selected, nothing changes.
void AlignmentHorzEditor::copyCurve(int selected) {
  const int copy = alignment_form::copyCurve(working.curves, selected);
  if (copy >= 0) currentIndex = copy;
}

// Of three curves, deleting index 2 selects index 1, and deleting index 0 selects the new index 0.
// Deleting the only one gives -1, which shows the neutral entries; -2 means nothing was selected,
// and nothing changes.
void AlignmentHorzEditor::deleteCurve(int selected) {
  const int next = alignment_form::deleteCurve(working.curves, selected);
  if (next >= -1) selectCurve(next);
}

// Stores the text unchecked, even half typed; checkField and buildAlignment judge it later. With
// no current curve only the field changes.
void AlignmentHorzEditor::editCurveStation(const std::string& text) {
  curveBC = text;
  if (Curve* curve = currentCurve()) curve->bc = text;
}

void AlignmentHorzEditor::editCurveRadius(const std::string& text) {
  curveRadius = text;
  if (Curve* curve = currentCurve()) curve->radius = text;
}

void AlignmentHorzEditor::editCurveBearing(const std::string& text) {
  curveBearing = text;
  if (Curve* curve = currentCurve()) curve->bearing = text;
}

// An index of -1 leaves the curve's stored code alone, so a code the list does not offer is not
// overwritten with '?'.
void AlignmentHorzEditor::chooseCurveDirection(int index) {
  curveDirection = index;
  if (Curve* curve = currentCurve(); curve && index >= 0) curve->direction = lrCodeAt(index);
}

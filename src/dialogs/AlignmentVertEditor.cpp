/*
 * Turns the stored profile into editable texts and back again. The constructor formats the model's
 * values into loaded_ and copies them to working; the edit methods change working, and
 * isAlignmentChanged compares the two. Commit and preview both go through buildAlignment, which
 * parses the texts but falls back on base_ for a field left as loaded. A successful preview also
 * leaves the computed curve ends in curveEnds_, from which newCurve finds the station of the next
 * curve.
 */
#include "dialogs/AlignmentVertEditor.h"

#include <optional>

#include "app/AlignmentCmds.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"

using alignment_form::bridgeLineDistances, alignment_form::firstFailure, alignment_form::lengthText,
    alignment_form::newCurveStation, alignment_form::Preview, alignment_form::readStation,
    alignment_form::Series, alignment_form::zeroStationText;

namespace {

// A slope typed in percent as a fraction; nothing when the text is not a complete real number
// (an empty text is none).
std::optional<double> readSlope(const std::string& text) {
  if (!isRealText(text)) return std::nullopt;
  const std::optional<double> percent = parseRealText(trim(text));
  if (!percent) return std::nullopt;
  // Percent to fraction: a typed 2.5 becomes 0.025. The constructor multiplies by 100 for the way
  // back.
  return *percent / 100.0;
}

}  // namespace

AlignmentVertEditor::AlignmentVertEditor(const BridgeModelInput& input)
    : spans_(alignment_form::walkSpans(input)) {
  // A model without a begin station starts the dialog at station zero, with the plus sign on.
  ArchiStation begin;
  begin.setStation(0.0, true);
  if (const ArchiStation* stored = input.getBridgeBeginStation()) begin = *stored;
  loadedBegin_ = begin;
  loaded_.beginStation = begin.getText(false);

  // Without a stored alignment base_ stays default constructed, and its values are what the dialog
  // shows.
  if (const AlignmentVert* stored = input.getAlignmentVert()) base_ = *stored;
  loaded_.referenceStation = base_.getReferenceStation().getText(false);
  loaded_.elevation = lengthText(base_.getRefElev());
  loaded_.slope = realToString(100.0 * base_.getRefSlope());
  for (int i = 0; i < base_.getNumCurves(); ++i)
    loaded_.curves.push_back({base_.getCurveBC(i).getText(false), lengthText(base_.getCurveLength(i)),
                              realToString(100.0 * base_.getCurveEndSlope(i))});
  // Copied only once loaded_ is complete; otherwise an untouched dialog would count as changed.
  // showCurve reads working.curves, so it has to follow.
  working = loaded_;
  showCurve(working.curves.empty() ? -1 : 0);
}

const std::vector<int>& AlignmentVertEditor::exchangeOrder() {
  // kScaleId has no case in checkField and passes through its default.
  static const std::vector<int> order = {kReferenceStationId, kElevationId,   kSlopeId,      kBeginStationId,
                                         kCurveStationId,     kCurveLengthId, kCurveSlopeId, kScaleId};
  return order;
}

std::string AlignmentVertEditor::checkField(int controlId) const {
  ArchiStation reference;
  // Read without a check of its own: in exchange order the reference station's check comes first,
  // so checkAll has already stopped at a bad text before this value is compared.
  reference.setText(working.referenceStation);
  ArchiStation station;
  double value = 0.0;
  switch (controlId) {
    case kReferenceStationId:
      return readStation(working.referenceStation, station);
    case kElevationId:
      return alignment_form::readLength(working.elevation, value);
    case kSlopeId:
      // A blank slope passes here, although readSlope yields nothing for it; buildAlignment
      // refuses it.
      if (!trim(working.slope).empty() && !readSlope(working.slope)) return "Slope must be a valid number";
      return {};
    case kBeginStationId:
      if (std::string error = readStation(working.beginStation, station); !error.empty()) return error;
      return field_rules::beginStation(station.getStationValue(), reference.getStationValue());
    // The curve cases read the controls' texts, not the list. With no curve in the list those
    // texts stand for nothing that will be stored, so they only have to parse and the value rules
    // are skipped.
    case kCurveStationId:
      if (std::string error = readStation(curveBC, station); !error.empty()) return error;
      return curveCount() > 0
                 ? field_rules::curveStation(station.getStationValue(), reference.getStationValue())
                 : std::string();
    case kCurveLengthId:
      if (std::string error = alignment_form::readLength(curveLength, value); !error.empty()) return error;
      return curveCount() > 0 ? field_rules::curveLength(value) : std::string();
    case kCurveSlopeId:
      if (!trim(curveSlope).empty() && !readSlope(curveSlope)) return "Slope must be a valid number";
      return {};
    default:
      return {};
  }
}

std::string AlignmentVertEditor::checkAll(int& failedId) const {
  return firstFailure(*this, exchangeOrder(), failedId);
}

std::string AlignmentVertEditor::buildAlignment(const Fields& shown, AlignmentVert& alignment,
                                                ArchiStation& beginStation) const {
  // A field still showing the text it was loaded with stands for the stored value, which the
  // text shows rounded; the checks below compare the values that will be stored.
  const Fields& was = loaded_;
  // Each field follows the same steps: read the text, return on an error, then swap in the stored
  // value if the text is the loaded one. A loaded text that does not parse is therefore still
  // reported.
  ArchiStation reference;
  if (std::string error = readStation(shown.referenceStation, reference); !error.empty()) return error;
  if (shown.referenceStation == was.referenceStation) reference = base_.getReferenceStation();
  double elevation = 0.0;
  if (std::string error = alignment_form::readLength(shown.elevation, elevation); !error.empty())
    return error;
  if (shown.elevation == was.elevation) elevation = base_.getRefElev();
  std::optional<double> slope = readSlope(shown.slope);
  if (!slope) return "Beginning slope must be a valid number";
  if (shown.slope == was.slope) slope = base_.getRefSlope();
  // beginStation belongs to the caller and is written here, so a refusal further down leaves it
  // changed. Callers must not use either output after an error.
  if (std::string error = readStation(shown.beginStation, beginStation); !error.empty()) return error;
  if (shown.beginStation == was.beginStation) beginStation = loadedBegin_;
  if (std::string error =
          field_rules::beginStation(beginStation.getStationValue(), reference.getStationValue());
      !error.empty())
    return error;

  // Starting from base_ keeps whatever the setters below do not touch. The curves are cleared and
  // added afresh, since the list may have grown, shrunk or moved.
  alignment = base_;
  alignment.setReferenceStation(reference);
  alignment.setRefElev(elevation);
  alignment.setRefSlope(*slope);
  alignment.setBridgeBeginStation(&beginStation);
  alignment.clearCurves();
  // Curves keep their stored values only while the list holds the loaded curves, place for place.
  const bool sameCurves =
      working.curves.size() == was.curves.size() && static_cast<int>(was.curves.size()) == base_.getNumCurves();
  // The curves come from working; shown.curves is not read here. If one of three loaded curves was
  // deleted, the counts 2 and 3 differ, so every remaining curve takes its values from its texts.
  for (std::size_t k = 0; k < working.curves.size(); ++k) {
    const Curve& curve = working.curves[k];
    const int stored = static_cast<int>(k);
    ArchiStation bc;
    if (std::string error = readStation(curve.bc, bc); !error.empty()) return error;
    if (sameCurves && curve.bc == was.curves[k].bc) bc = base_.getCurveBC(stored);
    // A curve starting exactly at the reference station passes; only an earlier one is refused.
    if (bc.getStationValue() < reference.getStationValue())
      return "Curve station is less than reference station";
    double length = 0.0;
    if (std::string error = alignment_form::readLength(curve.length, length); !error.empty()) return error;
    if (sameCurves && curve.length == was.curves[k].length) length = base_.getCurveLength(stored);
    if (std::string error = field_rules::curveLength(length); !error.empty()) return error;
    std::optional<double> endSlope = readSlope(curve.endSlope);
    if (!endSlope) return "Curve slope must be a valid number";
    if (sameCurves && curve.endSlope == was.curves[k].endSlope) endSlope = base_.getCurveEndSlope(stored);
    const int index = alignment.addCurve();
    alignment.setCurveBC(index, bc);
    alignment.setCurveLength(index, length);
    alignment.setCurveEndSlope(index, *endSlope);
  }
  // Has to follow the last curve: the preview takes elevations, plot points and curve ends from
  // the computed alignment.
  alignment.compute();
  return {};
}

// The build runs even when nothing was edited, so a text that cannot be built stops OK either way.
// Whether a command is sent depends on working, not on shown, so the caller must have brought the
// shown texts into working first.
bool AlignmentVertEditor::commitAlignment(const Fields& shown, CommandSink& sink, std::string& error) const {
  AlignmentVert alignment;
  ArchiStation beginStation;
  error = buildAlignment(shown, alignment, beginStation);
  if (!error.empty()) return false;
  if (isAlignmentChanged())
    sink.executeCommand(std::make_unique<AlignmentVertCmd>(std::make_unique<AlignmentVert>(alignment),
                                                           std::make_unique<ArchiStation>(beginStation)),
                        true, true);
  return true;
}

// Writes one line per span begin and one for the end of the last span. Spans of 100 and 120 from
// station 1000 give begins at 1000 and 1100 and an end at 1220.
std::string AlignmentVertEditor::elevationsText(const AlignmentVert& alignment,
                                                const ArchiStation& beginStation) const {
  const std::size_t count = spans_.names.size();
  if (count == 0) return {};
  // More than eight spans leave no room for the heading.
  std::string text = count <= 8 ? "Current Elevations:\r\n" : "";
  double station = beginStation.getStationValue();
  // Runs one step past the last span; that extra step is the closing end line, which reuses the
  // last span's name.
  for (std::size_t i = 0; i <= count; ++i) {
    if (i > 0) station += spans_.lengths[i - 1];
    ArchiStation at;
    at.setStation(station, beginStation.getPlusSign());
    double elevation = 0.0;
    alignment.getElevationAtStation(at, elevation);
    if (i < count)
      text += "\r\n" + spans_.names[i] + ",\tbegin\t" + lengthText(elevation);
    else
      text += "\r\n" + spans_.names[count - 1] + ",\tend\t" + lengthText(elevation);
  }
  return text;
}

AlignmentVertEditor::Preview AlignmentVertEditor::makePreview(const Fields& shown) {
  Preview preview;
  AlignmentVert alignment;
  ArchiStation beginStation;
  preview.error = buildAlignment(shown, alignment, beginStation);
  // After an error curveEnds_ keeps the ends of the last successful preview.
  if (!preview.error.empty()) return preview;
  preview.elevations = elevationsText(alignment, beginStation);
  const double begin = beginStation.getStationValue();
  // The profile is plotted from the reference station to the bridge's end: begin 1000, spans
  // totalling 220 and reference 900 give 320.
  const double length = begin + spans_.total - alignment.getReferenceStation().getStationValue();
  Series profile{{}, {}, 6};
  alignment.getPlotPoints(length, profile.x, profile.y);
  preview.series.push_back(std::move(profile));
  Series bridge{{}, {}, 2};
  // Here d counts from the bridge's begin, and adding begin makes it a station for the x axis:
  // with begin 1000, a d of 50 is drawn at 1050.
  for (double d : bridgeLineDistances(spans_.total)) {
    double elevation = 0.0;
    alignment.getElevation(d, elevation);
    bridge.x.push_back(begin + d);
    bridge.y.push_back(elevation);
  }
  if (!bridge.x.empty()) preview.series.push_back(std::move(bridge));
  curveEnds_ = alignment.getCurveECs();
  return preview;
}

std::string AlignmentVertEditor::curveLine(int index) const {
  // The index must be in the list, or at() throws. The number shown is one higher, so index 0
  // reads "Curve 1".
  const Curve& curve = working.curves.at(static_cast<std::size_t>(index));
  return "Curve " + intToString(index + 1) + ": \tBC: " + curve.bc + "\t" + curve.length;
}

// Fills only the curve texts and leaves currentIndex alone. An index outside the list, such as -1,
// shows placeholder values.
void AlignmentVertEditor::showCurve(int index) {
  if (index >= 0 && index < curveCount()) {
    const Curve& curve = working.curves[static_cast<std::size_t>(index)];
    curveBC = curve.bc;
    curveLength = curve.length;
    curveSlope = curve.endSlope;
  } else {
    curveBC = zeroStationText();
    curveLength = lengthText(0.0);
    curveSlope = "0.0";
  }
}

// The pointer leads into the vector, so it must not be kept across adding or deleting a curve.
// Null means no current curve, and the edit methods then change only the shown text.
AlignmentVertEditor::Curve* AlignmentVertEditor::currentCurve() {
  if (currentIndex < 0 || currentIndex >= curveCount()) return nullptr;
  return &working.curves[static_cast<std::size_t>(currentIndex)];
}

void AlignmentVertEditor::selectCurve(int index) {
  currentIndex = index;
  showCurve(index);
}

std::string AlignmentVertEditor::newCurve(const std::string& referenceStationText) {
  std::string bc;
  const std::string lastBC = working.curves.empty() ? std::string() : working.curves.back().bc;
  // The list size goes along with curveEnds_ because the ends date from the last good preview and
  // may be fewer than the curves. On an error the list and the selection stay as they were.
  if (std::string error =
          newCurveStation(curveEnds_, working.curves.size(), lastBC, referenceStationText, bc);
      !error.empty())
    return error;
  working.curves.push_back({bc, lengthText(500.0), "0.0"});
  selectCurve(curveCount() - 1);
  return {};
}

void AlignmentVertEditor::copyCurve(int selected) {
  const int copy = alignment_form::copyCurve(working.curves, selected);
  // A negative result leaves the selection alone. Otherwise only the index moves to the copy; the
  // shown texts are not reloaded.
  if (copy >= 0) currentIndex = copy;
}

void AlignmentVertEditor::deleteCurve(int selected) {
  const int next = alignment_form::deleteCurve(working.curves, selected);
  // A result of -1 is passed on and brings up the placeholders; anything lower changes nothing.
  if (next >= -1) selectCurve(next);
}

// The text goes unparsed to both places, so half-typed input is accepted until a check. The two
// must stay equal, because checkField reads the control's text and buildAlignment reads the list.
void AlignmentVertEditor::editCurveStation(const std::string& text) {
  curveBC = text;
  if (Curve* curve = currentCurve()) curve->bc = text;
}

void AlignmentVertEditor::editCurveLength(const std::string& text) {
  curveLength = text;
  if (Curve* curve = currentCurve()) curve->length = text;
}

void AlignmentVertEditor::editCurveSlope(const std::string& text) {
  curveSlope = text;
  if (Curve* curve = currentCurve()) curve->endSlope = text;
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/AlignmentForm.h"
#include "model/AlignmentHorz.h"
#include "units/ArchiStation.h"

class BridgeModelInput;
class CommandSink;

// The horizontal alignment as its dialog edits it, without a window. Everything the user sees is
// held as texts (stations, bearings, lengths with their units) and only read when checked or built,
// so that an untouched dialog writes nothing and a value retyped in another form counts as an
// edit. The model is read once, at construction; it changes only through the one command of a
// commit.
class AlignmentHorzEditor {
 public:
  // Control ids, shared with the dialog: the exchange checks answer with them.
  static constexpr int kBearingId = 1227;
  static constexpr int kReferenceStationId = 1358;
  static constexpr int kNorthSouthId = 1223;
  static constexpr int kFirstCoordinateId = 1224;
  static constexpr int kEastWestId = 1225;
  static constexpr int kSecondCoordinateId = 1226;
  static constexpr int kBeginStationId = 1232;
  static constexpr int kCurveStationId = 1231;
  static constexpr int kCurveDirectionId = 1228;
  static constexpr int kCurveRadiusId = 1153;
  static constexpr int kCurveBearingId = 1239;
  static constexpr int kNoOffsetId = 1218;
  static constexpr int kOffsetAId = 1221;
  static constexpr int kOffsetStationAId = 1222;
  static constexpr int kOffsetBId = 1235;
  static constexpr int kOffsetStationBId = 1237;

  struct Curve {
    std::string bc;
    std::string radius;
    char direction = 'L';
    std::string bearing;
    bool operator==(const Curve&) const = default;
  };
  // The alignment's texts and choices, loaded or as edited.
  struct Fields {
    std::string bearing;
    std::string referenceStation;
    int nsIndex = 0;
    std::string firstCoordinate;
    int ewIndex = 0;
    std::string secondCoordinate;
    std::string beginStation;
    std::vector<Curve> curves;
    int offsetType = 0;  // 0 none, 1 constant, 2 variable
    std::string offsetA;
    std::string offsetB;
    std::string offsetStationA;
    std::string offsetStationB;
    bool operator==(const Fields&) const = default;
  };

  explicit AlignmentHorzEditor(const BridgeModelInput& input);

  // The code lists of the three drop-downs and the offset type's radio positions; -1 and '?' for
  // what is not in them.
  static int nsIndexOf(char code);
  static char nsCodeAt(int index);
  static int ewIndexOf(char code);
  static char ewCodeAt(int index);
  static int lrIndexOf(char code);
  static char lrCodeAt(int index);
  static int offsetTypeIndex(char code);
  static char offsetTypeCode(int index);

  // The exchange's order of the controls; the checks of one control, "" when they pass.
  static const std::vector<int>& exchangeOrder();
  std::string checkField(int controlId) const;
  // Every check in exchange order: the first failure and its control, or "" and 0.
  std::string checkAll(int& failedId) const;

  // Builds from the shown texts and the working curves into alignment and beginStation, first
  // error first (the outputs may then be partly filled); "" on success, the alignment computed.
  std::string buildAlignment(const Fields& shown, AlignmentHorz& alignment, ArchiStation& beginStation) const;
  bool isAlignmentChanged() const { return !(working == loaded_); }
  // The OK step after a passed exchange: false with the build's error, else true, having handed one
  // command to the sink when anything changed.
  bool commitAlignment(const Fields& shown, CommandSink& sink, std::string& error) const;

  // The preview of the shown texts; a successful one also refreshes the computed curve ends.
  alignment_form::Preview makePreview(const Fields& shown);
  const std::vector<ArchiStation>& computedCurveEnds() const { return curveEnds_; }

  // The curve list.
  int curveCount() const { return static_cast<int>(working.curves.size()); }
  std::string curveLine(int index) const;
  void clampCurrentIndex() { currentIndex = alignment_form::clampCurveIndex(currentIndex, curveCount()); }
  // Makes the curve at index current and shows its texts.
  void selectCurve(int index);
  // New: "" or the error text of its start station. referenceStationText is the text shown.
  std::string newCurve(const std::string& referenceStationText);
  void copyCurve(int selected);
  void deleteCurve(int selected);
  // Edits of the current curve's controls, written straight into its entry.
  void editCurveStation(const std::string& text);
  void editCurveRadius(const std::string& text);
  void editCurveBearing(const std::string& text);
  void chooseCurveDirection(int index);

  const Fields& loaded() const { return loaded_; }
  double totalSpanLength() const { return totalSpanLength_; }

  Fields working;
  int currentIndex = 0;
  // The current curve's fields.
  std::string curveBC;
  std::string curveRadius;
  int curveDirection = 0;
  std::string curveBearing;

 private:
  void showCurve(int index);
  Curve* currentCurve();

  Fields loaded_;
  // The begin station the loaded text was made from.
  ArchiStation loadedBegin_;
  // The loaded alignment: a build starts from it, so that what the dialog does not show (a
  // direction code outside its lists) stays as stored.
  AlignmentHorz base_;
  double totalSpanLength_ = 0.0;
  std::vector<ArchiStation> curveEnds_;
};

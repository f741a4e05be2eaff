#pragma once

#include <string>
#include <vector>

#include "dialogs/AlignmentForm.h"
#include "model/AlignmentVert.h"
#include "units/ArchiStation.h"

class BridgeModelInput;
class CommandSink;

// The vertical alignment (profile) as its dialog edits it, without a window: texts until built,
// slopes shown in percent (the model holds fractions), the elevations at the span ends and the
// profile preview recomputed from the shown texts. The model is read once, at construction; it
// changes only through the one command of a commit.
class AlignmentVertEditor {
 public:
  static constexpr int kReferenceStationId = 1358;
  static constexpr int kElevationId = 1188;
  static constexpr int kSlopeId = 1426;
  static constexpr int kBeginStationId = 1232;
  static constexpr int kCurveStationId = 1231;
  static constexpr int kCurveLengthId = 1156;
  static constexpr int kCurveSlopeId = 1427;
  static constexpr int kScaleId = 1195;

  struct Curve {
    std::string bc;
    std::string length;
    std::string endSlope;
    bool operator==(const Curve&) const = default;
  };
  struct Fields {
    std::string referenceStation;
    std::string elevation;
    std::string slope;  // percent
    std::string beginStation;
    std::vector<Curve> curves;
    bool operator==(const Fields&) const = default;
  };
  // The preview and the text of the elevations at the span ends that goes with it.
  struct Preview : alignment_form::Preview {
    std::string elevations;
  };

  explicit AlignmentVertEditor(const BridgeModelInput& input);

  static const std::vector<int>& exchangeOrder();
  std::string checkField(int controlId) const;
  std::string checkAll(int& failedId) const;

  std::string buildAlignment(const Fields& shown, AlignmentVert& alignment, ArchiStation& beginStation) const;
  bool isAlignmentChanged() const { return !(working == loaded_); }
  bool commitAlignment(const Fields& shown, CommandSink& sink, std::string& error) const;

  Preview makePreview(const Fields& shown);
  const std::vector<ArchiStation>& computedCurveEnds() const { return curveEnds_; }

  int curveCount() const { return static_cast<int>(working.curves.size()); }
  std::string curveLine(int index) const;
  void clampCurrentIndex() { currentIndex = alignment_form::clampCurveIndex(currentIndex, curveCount()); }
  void selectCurve(int index);
  std::string newCurve(const std::string& referenceStationText);
  void copyCurve(int selected);
  void deleteCurve(int selected);
  void editCurveStation(const std::string& text);
  void editCurveLength(const std::string& text);
  void editCurveSlope(const std::string& text);

  const Fields& loaded() const { return loaded_; }
  const alignment_form::SpanChain& spans() const { return spans_; }

  Fields working;
  int currentIndex = 0;
  std::string curveBC;
  std::string curveLength;
  std::string curveSlope;
  int scale = 0;

 private:
  void showCurve(int index);
  Curve* currentCurve();
  std::string elevationsText(const AlignmentVert& alignment, const ArchiStation& beginStation) const;

  Fields loaded_;
  // The begin station the loaded text was made from.
  ArchiStation loadedBegin_;
  AlignmentVert base_;
  alignment_form::SpanChain spans_;
  std::vector<ArchiStation> curveEnds_;
};

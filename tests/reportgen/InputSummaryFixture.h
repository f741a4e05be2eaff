#pragma once

// A real document whose input summary a test generates, with helpers that set the document's
// identification, settings and alignments. The helpers are public so that the set-up functions of
// a table of cases can reach them.

#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/BridgeModelInput.h"
#include "model/GeneralID.h"
#include "report/ReportBaseContainer.h"
#include "report/ResultInfo.h"
#include "reportgen/RGenInputSummary.h"
#include "reportgen/ReportDocumentFixture.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/UnitConverter.h"

class InputSummaryTest : public ReportDocumentTest {
 public:
  InputSummaryTest() : tree_(buildTree()), item_(findNode(*tree_, 1)) {}

  BridgeModelInput& input() { return *model().getModelInput(); }
  GeneralID& general() { return *input().getGeneralID(); }
  AppSettings& settings() { return *manager().getAppSettings(); }
  AlignmentHorz& horizontal() { return *input().getAlignmentHorz(); }
  AlignmentVert& vertical() { return *input().getAlignmentVert(); }

  ResultInfo* item() const { return item_; }
  std::unique_ptr<ReportChapter> generate() {
    RGenInputSummary generator(item_);
    return generator.generate();
  }

  // Every setting back at the default of the user unit system.
  void defaultSettings() {
    settings().applyCableStepDefault();
    settings().applyStepDefaults();
    settings().applyDesignDefaults();
  }

  static double internal(double value, const std::string& unit) {
    return unitConverter.toInternal(value, unit);
  }
  static ArchiStation station(const std::string& text) {
    ArchiStation result;
    result.setText(text);
    return result;
  }
  static ArchiBearing bearing(const std::string& text) {
    ArchiBearing result;
    result.setBearing(text);
    return result;
  }

 private:
  std::unique_ptr<ResultInfo> tree_;
  ResultInfo* item_;
};

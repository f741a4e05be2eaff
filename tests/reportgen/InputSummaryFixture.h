#pragma once

// A real document whose input summary a test generates, with helpers that set the document's
// identification, settings and alignments. The helpers are public so that the set-up functions of
// a table of cases can reach them.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/BridgeModelInput.h"
#include "model/GeneralID.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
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
  // The chapter up to the load sections, which every document has: the model input alone, for
  // tests that read the last tables or blank lines of the model sections.
  std::unique_ptr<ReportChapter> generateModelInput() {
    const std::unique_ptr<ReportChapter> whole = generate();
    const std::vector<ReportElement*> children = whole->getChildren();
    std::size_t end = children.size();
    for (std::size_t i = 0; i < children.size() && end == children.size(); ++i) {
      const auto* table = dynamic_cast<const ReportTable*>(children[i]);
      const auto* title = table != nullptr ? dynamic_cast<const ReportText*>(table->getTitle()) : nullptr;
      if (title == nullptr) continue;
      for (const char* load : {"Dead Load", "Added Dead Load", "Temperature Load", "Creep and Shrinkage Load",
                               "Dynamic Load Allowance Control"})
        // The blank lines before the table open its section.
        if (title->getText() == load) end = i > 0 ? i - 1 : 0;
    }
    auto part = std::make_unique<ReportChapter>();
    for (std::size_t i = 0; i < end; ++i) part->add(*children[i]);
    return part;
  }

  // Every setting back at the default of the user unit system.
  void defaultSettings() {
    settings().applyCableStepDefault();
    settings().applyStepDefaults();
    settings().applyDesignDefaults();
  }

  static double internal(double value, const std::string& unit) {
    return unitConverter.toInternalSymbol(value, unit);
  }
  static double internal(double value, UnitKey key) { return unitConverter.toInternal(value, key); }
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

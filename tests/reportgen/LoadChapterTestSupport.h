#pragma once

// What the tests of the chapters of an analysed bridge share: the fixtures' analysed bridges, the
// readers of a chapter's texts and tables, and the loads a new document leaves switched off.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/AppManager.h"
#include "loads/LoadManager.h"
#include "support/ReportFixtures.h"

namespace load_chapter_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::numberIn;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::textsOf;
using report_reading::titleOf;

constexpr double kKip = 1000.0;  // pounds

// A new document leaves the temperature and creep loads off, and their chapters and passes with
// them.
inline void switchOnTemperatureAndCreep(AppManager& manager) {
  manager.getLoadManager()->setTemperatureActive(true);
  manager.getLoadManager()->setCreepActive(true);
}

// The chapter of a catalogue item with its tables; the item is checked to be there under `name`.
// Empty where the item or its chapter is missing.
struct NamedChapter {
  std::unique_ptr<ReportChapter> chapter;
  std::vector<const ReportTable*> tables;
};

inline NamedChapter namedChapter(const AnalysedBridge& bridge, int id, int parameter,
                                 const std::string& name) {
  NamedChapter found;
  const ResultInfo* item = bridge.item(id, parameter);
  if (item == nullptr) {
    ADD_FAILURE() << "no catalogue item " << id << " with parameter " << parameter;
    return found;
  }
  EXPECT_EQ(item->getName(), name);
  found.chapter = bridge.chapter(id, parameter);
  if (found.chapter != nullptr) found.tables = tablesOf(*found.chapter);
  return found;
}

}  // namespace load_chapter_test

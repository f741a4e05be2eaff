#pragma once

#include <memory>

class ReportGenBase;
class ResultInfo;

// Builds, paginates and writes reports.
class ReportManager {
 public:
  ReportManager() = default;
  ReportManager(const ReportManager&) = delete;
  ReportManager& operator=(const ReportManager&) = delete;
  virtual ~ReportManager();

  // The generator of a selected item from the document's generator factory; null when the item
  // gets none (no generator, or the analysis has not reached the item's stage).
  std::unique_ptr<ReportGenBase> createGenerator(ResultInfo& item) const;
};

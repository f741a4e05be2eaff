#pragma once

// Builds, paginates and writes reports.
class ReportManager {
 public:
  ReportManager() = default;
  ReportManager(const ReportManager&) = delete;
  ReportManager& operator=(const ReportManager&) = delete;
  virtual ~ReportManager();
};

#pragma once

#include <memory>
#include <string>

class ReportChapter;

// The title page that opens every report: the banner, the program version, the date and time of
// the report run, the analysed document's path and the design specification's titles, or a
// notice that the analysis is missing or incomplete, with the reason the user was told when the
// document keeps one. The caller gives the date and time, so the page never depends on the clock.
class RGenReportTitle {
 public:
  RGenReportTitle() = default;
  virtual ~RGenReportTitle() = default;

  void setDateTime(const std::string& date, const std::string& time) {
    date_ = date;
    time_ = time;
  }
  // The caller owns the chapter.
  virtual std::unique_ptr<ReportChapter> generate();

 private:
  std::string date_;
  std::string time_;
};

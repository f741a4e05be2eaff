#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"

// The table of contents: the title page, then one row per other selected report with the page on
// which its chapter starts. Page numbers exist only after the whole document has been laid out,
// so the report manager runs it twice: once to reserve the room, once with the start pages.
class RGenContents : public ReportGenBase {
 public:
  explicit RGenContents(ResultInfo* item) : ReportGenBase(item) {}

  void setTitlePage(bool titlePage, const std::string& date, const std::string& time) {
    titlePage_ = titlePage;
    date_ = date;
    time_ = time;
  }
  // The manager's list, of which this generator is itself a member; not owned.
  void setGeneratorList(const std::vector<std::unique_ptr<ReportGenBase>>* generators) {
    generators_ = generators;
  }
  // Start page of each generator's chapter, by the generator's position in the list.
  void setPageNumbers(std::vector<int> pageNumbers) { pageNumbers_ = std::move(pageNumbers); }
  void clearPageNumbers() { pageNumbers_.clear(); }

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenContents"; }

 private:
  bool titlePage_ = false;
  std::string date_;
  std::string time_;
  const std::vector<std::unique_ptr<ReportGenBase>>* generators_ = nullptr;
  std::vector<int> pageNumbers_;
};

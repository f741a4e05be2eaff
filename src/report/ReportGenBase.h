#pragma once

#include <memory>
#include <string>

#include "graphics/TextStyle.h"

class ReportChapter;
class ResultInfo;

// The builder of one report chapter for one selected item of the result catalogue. The report
// manager makes a generator per selected item through the generator factory, asks it once for its
// chapter and adds the chapter to the document; the chapter belongs to the caller.
//
// The seven styles are shared by every generator so that all chapters of a report look alike.
class ReportGenBase {
 public:
  static const TextStyle reportTitleStyle;
  static const TextStyle chapterHeadingStyle;
  static const TextStyle subHeadingStyle;
  static const TextStyle tableTitleStyle;
  static const TextStyle tableHeaderStyle;
  static const TextStyle tableBodyStyle;
  static const TextStyle noteStyle;

  // The item is not owned and must outlive the generator.
  explicit ReportGenBase(ResultInfo* item) : item_(item) {}
  ReportGenBase(const ReportGenBase&) = delete;
  ReportGenBase& operator=(const ReportGenBase&) = delete;
  virtual ~ReportGenBase() = default;

  virtual std::unique_ptr<ReportChapter> generate() = 0;
  virtual std::string getClassName() const { return "ReportGenBase"; }
  // The item's path name with its parents; empty without an item.
  virtual std::string getTitle() const;

  ResultInfo* getItem() const { return item_; }
  // Characters available for names in titles.
  int getReportWidth() const { return reportWidth_; }

 protected:
  void setReportWidth(int width) { reportWidth_ = width; }

  // A new chapter opening with four blank lines and the title in the chapter heading style,
  // aligned 0 left or 1 centred.
  std::unique_ptr<ReportChapter> startChapter(int alignment) const;
  // Two blank lines and a centred heading in the table title style.
  static void addSectionHeading(ReportChapter& chapter, const std::string& text);
  // Blank lines in the default report style.
  static void addBlankLines(ReportChapter& chapter, int count);

 private:
  ResultInfo* item_;
  int reportWidth_ = 80;
};

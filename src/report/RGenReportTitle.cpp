#include "report/RGenReportTitle.h"

#include <array>
#include <string>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ProgramVersion.h"
#include "geometry/Point2D.h"
#include "graphics/GraphicLine.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportText.h"
#include "spec/Specification.h"

namespace {

void addLine(ReportChapter& chapter, const std::string& text, const TextStyle& style, bool path = false,
             bool wrap = false) {
  ReportText piece(text, style);
  piece.setAlignment(ReportText::centre);
  ReportLine line;
  line.add(piece);
  line.setWrap(path || wrap);
  line.setPath(path);
  chapter.add(line);
}

void addNote(ReportChapter& chapter, const std::string& text) {
  addLine(chapter, text, ReportGenBase::noteStyle);
}

void addBlank(ReportChapter& chapter, int count) {
  chapter.add(ReportLineFeed(count, defaultReportStyle()));
}

// Two blank lines, the rule across the page and one more blank line.
void addRule(ReportChapter& chapter) {
  addBlank(chapter, 1);
  addBlank(chapter, 1);
  ReportGraphic rule;
  rule.add(GraphicLine(Point2D(5.0, 0.0), Point2D(615.0, 0.0)));
  chapter.add(rule);
  addBlank(chapter, 1);
}

// Why the analysis has no results, as the user was told: a note line per line of the text, wrapped
// where it is wider than the page, and one blank line where the text has any between two lines.
void addReason(ReportChapter& chapter, const std::string& reason) {
  bool blank = false;
  bool written = false;
  std::size_t start = 0;
  while (start <= reason.size()) {
    std::size_t end = reason.find('\n', start);
    if (end == std::string::npos) end = reason.size();
    std::string text = reason.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    start = end + 1;
    if (text.find_first_not_of(" \t") == std::string::npos) {
      blank = written;
      continue;
    }
    if (blank) addBlank(chapter, 1);
    blank = false;
    written = true;
    addLine(chapter, text, ReportGenBase::noteStyle, false, true);
  }
}

using SpecificationTitles = std::array<std::string, 5>;

SpecificationTitles specificationTitles(int specType) {
  switch (specType) {
    case Specification::kLRFD:
      return {"AASHTO LRFD Bridge Design Specifications", "8th Edition with 2017 Edition",
              "Drevania Amendments (Blue Sheets) 8th Jan. 2019", " ", " "};
    case Specification::kLFD:
      return {"Drevania Bridge Design Specifications", "LFD Version,  April 2000", "", "", ""};
    default:
      return {"Unknown Specifications", "", "", "", ""};
  }
}

}  // namespace

std::unique_ptr<ReportChapter> RGenReportTitle::generate() {
  const DocumentContext& context = documentContext();
  const AppManager* document = context.document();
  // Without a document nothing has been analysed.
  const auto reached = [document](AnalysisStage stage) {
    return document != nullptr && document->stageReached(stage);
  };
  const ProgramVersion* version = context.programVersion();

  auto chapter = std::make_unique<ReportChapter>();
  addLine(*chapter, "ORVALE REPORT", ReportGenBase::reportTitleStyle);
  addBlank(*chapter, 1);
  addLine(*chapter, "Version " + (version != nullptr ? version->getVersion() : std::string()),
          ReportGenBase::subHeadingStyle);
  addBlank(*chapter, 1);
  addNote(*chapter, date_ + "    " + time_);

  // Why the last analysis has no results, where the user was told.
  const std::string reason = document != nullptr ? document->getStopReason() : std::string();
  if (!reached(AnalysisStage::started)) {
    addRule(*chapter);
    if (reason.empty()) {
      addNote(*chapter, "This problem has not been analyzed, perhaps because of an input change.");
    } else {
      addNote(*chapter, "This problem has not been analyzed.");
      addBlank(*chapter, 1);
      addReason(*chapter, reason);
    }
    return chapter;
  }

  addBlank(*chapter, 2);
  // A document deep in folders has a path longer than the page is wide: it goes on as many lines
  // as it needs, each ending with a folder.
  addLine(*chapter, document->getName(), ReportGenBase::noteStyle, true);

  if (reached(AnalysisStage::specCheck)) {
    const Specification* specification = context.specification();
    const SpecificationTitles lines =
        specificationTitles(specification != nullptr ? specification->getSpecType() : -1);
    addRule(*chapter);
    addNote(*chapter, lines[0]);
    addNote(*chapter, lines[1]);
    if (!lines[2].empty()) {
      addNote(*chapter, lines[2]);
      addBlank(*chapter, 1);
      addNote(*chapter, lines[3]);
      addNote(*chapter, lines[4]);
    }
  } else {
    addRule(*chapter);
    addNote(*chapter, "The analysis was not completed.");
    addBlank(*chapter, 1);
    if (reason.empty()) {
      addNote(*chapter, "This could be due to a problem running the");
      addNote(*chapter, "analysis or the user cancelling the analysis.");
    } else {
      addReason(*chapter, reason);
    }
    addBlank(*chapter, 1);
    addNote(*chapter, "Not all reports may be available.");
  }
  return chapter;
}

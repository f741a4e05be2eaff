#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/ReportElement.h"
#include "report/ReportPage.h"

class RGenContents;
class ReportChapter;
class ReportDoc;
class ReportGenBase;
class ReportHeaderFooter;
class ReportWriter;
class ResultInfo;

// A document's name (a path) in at most that many characters: whole where it fits, else its file
// name whole with as many of the folders' first and last characters as fit around "..." in the
// middle, cut at folder separators where one falls in what fits (".../" or "..." alone before the
// file name where no folder's character fits, the file name alone where not even that does); only
// a file name too long on its own is cut, keeping its beginning and its end.
std::string elideDocumentName(const std::string& name, std::size_t characters);

// Builds, paginates and writes reports: one chapter per selected item of the result catalogue,
// opened by the title page or the table of contents, and, for printing, numbered pages sharing
// one header and one footer.
class ReportManager {
 public:
  // The local time of a report run; tests set a fixed one so that reports compare byte for byte.
  using Clock = std::function<std::tm()>;
  using Generators = std::vector<std::unique_ptr<ReportGenBase>>;

  ReportManager();
  ReportManager(const ReportManager&) = delete;
  ReportManager& operator=(const ReportManager&) = delete;
  virtual ~ReportManager();

  // A new document from the current selection. The pages of an earlier pagination go with the
  // old document: they point at its header and footer.
  virtual void generate();
  // The document through the writer; nothing without a document.
  void write(ReportWriter& writer) const;
  // Zero without a document.
  ReportSize measure(ReportWriter& writer) const;
  // Lays the document out on pages of that height (the writer's units); the list stays owned by
  // the manager until the next pagination or generation.
  const std::vector<ReportPage>& paginate(int pageHeight, ReportWriter& writer);

  // The generator of a selected item from the document's generator factory; null when the item
  // gets none (no generator, or the analysis has not reached the item's stage).
  std::unique_ptr<ReportGenBase> createGenerator(ResultInfo& item) const;

  // Whether a document has been generated.
  bool hasReport() const { return doc_ != nullptr; }
  const ReportDoc* getDoc() const { return doc_.get(); }
  const std::vector<ReportPage>& getPages() const { return pages_; }
  const std::vector<int>& getChapterStartPages() const { return chapterStartPages_; }
  const ReportHeaderFooter* getHeader() const { return header_.get(); }
  const ReportHeaderFooter* getFooter() const { return footer_.get(); }
  const Generators& getGenerators() const { return generators_; }
  const std::string& getDate() const { return date_; }
  const std::string& getTime() const { return time_; }

  void setClock(Clock clock) { clock_ = std::move(clock); }

 protected:
  void collectGenerators();
  int countProgressSteps() const;
  void buildHeader();
  void buildFooter();
  // The number of pages the chapter took. A heading never ends a page; with repeatHeadings, a page
  // that goes on with a section opens with its headings again, the last "(continued)".
  int paginateChapter(std::vector<ReportPage>& pages, const ReportChapter& chapter, ReportWriter& writer,
                      int available, bool repeatHeadings = true);
  void finishPages(std::vector<ReportPage>& pages, ReportWriter& writer, int total, int pageHeight);

 private:
  int fixedPageHeight(ReportWriter& writer) const;

  std::unique_ptr<ReportDoc> doc_;
  std::string date_;
  std::string time_;
  RGenContents* contents_ = nullptr;
  Generators generators_;
  std::vector<int> chapterStartPages_;
  std::vector<ReportPage> pages_;
  std::unique_ptr<ReportHeaderFooter> header_;
  std::unique_ptr<ReportHeaderFooter> footer_;
  std::vector<ReportPage> contentsPages_;
  Clock clock_;
};

#include "report/ReportManager.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "report/RGenContents.h"
#include "report/RGenReportTitle.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ReportGeneratorFactory.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ReportWriter.h"
#include "report/ResultInfo.h"
#include "report/ResultItemId.h"
#include "spec/LiveLoadVehicle.h"

namespace {

constexpr const char* kNoReport = "A report has not been selected or is unavailable";

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string twoDigits(int a, int b, int c, char separator) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", a, separator, b, separator, c);
  return text;
}

void collectLeaves(ResultInfo& node, std::vector<ResultInfo*>& leaves) {
  for (ResultInfo* child : node.getChildren()) {
    if (child == nullptr) continue;
    if (!child->getChildren().empty()) {
      collectLeaves(*child, leaves);
    } else if (child->isReportItem() && child->isReportSelected()) {
      leaves.push_back(child);
    }
  }
}

int spanPointCount(const BridgeModel& model) {
  const BridgeConnectivity* links = model.getConnectivity();
  if (links == nullptr) return 0;
  int count = 0;
  for (const Span* span : links->spansInOrder()) {
    count += static_cast<int>(span->getBridgePoints().size());
  }
  return count;
}

int envelopeEntryCount(const LoadManager& loads) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  int count = 0;
  for (const LoadType* type : loads.getActiveLoadTypes()) {
    if (type == nullptr || type->getLoadTypeID() != LoadType::kLiveLoad) continue;
    const int index = type->getLoadTypeIX();
    if (index < 0 || index >= static_cast<int>(vehicles.size()) || vehicles[index] == nullptr) continue;
    count += vehicles[index]->getNumEnvelopeVehicles();
  }
  return count;
}

}  // namespace

namespace document_names {

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if (!isContinuation(c)) ++count;
  return count;
}

// The first `count` characters of the text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

// The last `count` characters of the text.
std::string lastCharacters(const std::string& text, std::size_t count) {
  const std::size_t total = characterCount(text);
  if (count >= total) return text;
  std::size_t skip = total - count;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    if (skip == 0) break;
    --skip;
  }
  return text.substr(i);
}

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

}  // namespace document_names

std::string elideDocumentName(const std::string& name, std::size_t characters) {
  using namespace document_names;
  const std::string ellipsis = "...";
  if (characterCount(name) <= characters) return name;
  if (characters <= ellipsis.size()) return firstCharacters(ellipsis, characters);
  std::size_t cut = name.size();
  while (cut > 0 && !isSeparator(name[cut - 1])) --cut;
  const std::string folder = name.substr(0, cut);
  const std::string file = name.substr(cut);
  const std::size_t fileLength = characterCount(file);
  // The file name tells documents apart (two designs of one bridge in one folder differ there
  // alone): the folders give way first, whole, and only a file name longer than the room on its
  // own is cut, keeping its beginning and its end.
  if (fileLength > characters) {
    const std::size_t room = characters - ellipsis.size();
    return firstCharacters(file, (room + 1) / 2) + ellipsis + lastCharacters(file, room / 2);
  }
  if (folder.empty() || fileLength + ellipsis.size() > characters) return file;
  if (fileLength + ellipsis.size() + 2 > characters)
    return ellipsis + (fileLength + ellipsis.size() + 1 == characters ? std::string(1, folder.back()) : "") + file;
  const std::size_t room = characters - fileLength - ellipsis.size();
  // The folders' beginning up to a separator, and their end from one, where one falls in its
  // half of the room; a tail without whole folders is the last separator alone.
  std::string head = firstCharacters(folder, (room + 1) / 2);
  if (const std::size_t at = head.find_last_of("/\\"); at != std::string::npos) head = head.substr(0, at + 1);
  std::string tail = lastCharacters(folder, room / 2);
  const std::size_t at = tail.find_first_of("/\\");
  tail = at != std::string::npos && at + 1 < tail.size() ? tail.substr(at) : std::string(1, folder.back());
  return head + ellipsis + tail + file;
}

ReportManager::ReportManager() : clock_(localNow) {}

ReportManager::~ReportManager() {
  // Pages and the contents generator point into what follows; they go first.
  pages_.clear();
  contentsPages_.clear();
  contents_ = nullptr;
}

std::unique_ptr<ReportGenBase> ReportManager::createGenerator(ResultInfo& item) const {
  return documentContext().get<ReportGeneratorFactory>().createGenerator(item);
}

void ReportManager::generate() {
  // The pages of the last pagination point at the header and footer deleted here; a view or a
  // print that read them afterwards would use freed memory.
  pages_.clear();
  contentsPages_.clear();
  chapterStartPages_.clear();
  doc_.reset();
  header_.reset();
  footer_.reset();
  contents_ = nullptr;
  generators_.clear();

  doc_ = std::make_unique<ReportDoc>();
  const std::tm now = clock_ ? clock_() : localNow();
  date_ = twoDigits(now.tm_mon + 1, now.tm_mday, now.tm_year % 100, '/');
  time_ = twoDigits(now.tm_hour, now.tm_min, now.tm_sec, ':');

  header_ = std::make_unique<ReportHeaderFooter>();
  footer_ = std::make_unique<ReportHeaderFooter>();
  buildHeader();
  buildFooter();

  collectGenerators();

  const std::string status = currentStatusText();
  const int steps = countProgressSteps();
  if (steps > 0) startProgress(steps, "Creating Reports...");

  if (contents_ != nullptr) {
    contents_->setTitlePage(true, date_, time_);
  } else {
    RGenReportTitle title;
    title.setDateTime(date_, time_);
    std::unique_ptr<ReportChapter> chapter = title.generate();
    if (generators_.empty()) {
      chapter->add(ReportLineFeed(5, defaultReportStyle()));
      chapter->add(ReportText(kNoReport, defaultReportStyle()));
    }
    doc_->addChapter(std::move(chapter));
  }
  for (const auto& generator : generators_) doc_->addChapter(generator->generate());

  if (steps > 0) finishProgress();
  reportStatus(status);
}

void ReportManager::write(ReportWriter& writer) const {
  if (doc_ != nullptr) doc_->accept(writer);
}

ReportSize ReportManager::measure(ReportWriter& writer) const {
  return doc_ != nullptr ? doc_->measure(writer) : ReportSize{};
}

void ReportManager::collectGenerators() {
  const AppManager* document = documentContext().document();
  ResultInfo* root = document != nullptr ? document->getResultInfo() : nullptr;
  if (root == nullptr) return;
  std::vector<ResultInfo*> leaves;
  collectLeaves(*root, leaves);
  for (ResultInfo* leaf : leaves) {
    std::unique_ptr<ReportGenBase> generator = createGenerator(*leaf);
    if (generator != nullptr) generators_.push_back(std::move(generator));
  }
  for (const auto& generator : generators_) {
    if (auto* contents = dynamic_cast<RGenContents*>(generator.get())) {
      contents_ = contents;
      contents_->setGeneratorList(&generators_);
      break;
    }
  }
}

int ReportManager::countProgressSteps() const {
  const DocumentContext& context = documentContext();
  const BridgeModel* model = context.bridgeModel();
  const LoadManager* loads = context.loadManager();
  int steps = 0;
  for (const auto& generator : generators_) {
    const ResultInfo* item = generator->getItem();
    if (item == nullptr) continue;
    switch (item->getId()) {
      case result_item::kInfluenceLines:
        if (model != nullptr) steps += model->getNumBridgePoints(nullptr, 1) / 4;
        break;
      case result_item::kLiveLoadSpanForceDetails:
      case result_item::kLiveLoadColumnForceDetails:
        // One leaf is one vehicle's report and advances the bar once.
        steps += 1;
        break;
      case result_item::kIndividualFactoredLoads:
        if (model != nullptr) steps += model->getNumBridgePoints(nullptr, 0);
        break;
      case result_item::kFactoredCombinedLoads:
        if (loads != nullptr)
          steps += static_cast<int>(loads->getLoadCombs(MemberKind::span, LoadComb::kAllTypes).size());
        break;
      case result_item::kComparisonSummary:
        if (model != nullptr && loads != nullptr) {
          const int entries = envelopeEntryCount(*loads);
          if (entries > 0) steps += entries * spanPointCount(*model);
        }
        break;
      default:
        break;
    }
  }
  return steps;
}

void ReportManager::buildHeader() {
  const ProgramVersion* version = documentContext().programVersion();
  ReportLine line;
  line.add(ReportText("Orvale  (Version " + (version != nullptr ? version->getVersion() : std::string()) + ")",
                      defaultReportStyle()));
  header_->add(line);
  ReportText stamp("Date: " + date_ + "    Time: " + time_, defaultReportStyle());
  stamp.setAlignment(ReportText::right);
  header_->add(stamp);
  header_->add(ReportLineFeed(2, defaultReportStyle()));
}

void ReportManager::buildFooter() {
  const AppManager* document = documentContext().document();
  // Whole: the page writer shortens it to the room its page leaves (see elideDocumentName).
  const std::string path = document != nullptr ? document->getName() : std::string();
  footer_->add(ReportLineFeed(2, defaultReportStyle()));
  footer_->add(ReportText(path, defaultReportStyle()));
}

int ReportManager::fixedPageHeight(ReportWriter& writer) const {
  double fixed = 0.0;
  if (header_ != nullptr) fixed += header_->measure(writer).height;
  if (footer_ != nullptr) fixed += footer_->measure(writer).height;
  const ReportPage page;
  if (page.getShowPageText()) fixed += page.getPageText().measure(writer).height;
  return static_cast<int>(fixed);
}

const std::vector<ReportPage>& ReportManager::paginate(int pageHeight, ReportWriter& writer) {
  pages_.clear();
  chapterStartPages_.clear();
  if (doc_ == nullptr) return pages_;
  const int available = pageHeight - fixedPageHeight(writer);
  int page = 1;
  int previous = 0;
  int total = 0;
  for (const ReportElement* element : doc_->getChildren()) {
    const auto* chapter = dynamic_cast<const ReportChapter*>(element);
    if (chapter == nullptr) continue;
    page += previous;
    chapterStartPages_.push_back(page);
    // The first chapter is the title page (with the contents): nothing there goes on a section.
    previous = paginateChapter(pages_, *chapter, writer, available, chapterStartPages_.size() > 1);
    total += previous;
  }
  finishPages(pages_, writer, total, pageHeight);
  return pages_;
}

namespace report_pages {

bool isHeadingStyle(const TextStyle& style) {
  return style.getWeight() >= ReportGenBase::tableTitleStyle.getWeight() &&
         style.getPointSize() >= ReportGenBase::tableTitleStyle.getPointSize();
}

// A heading: a text of its own, or a line of texts, in a bold style at least as large as a
// table's title.
bool isHeading(const ReportElement& element) {
  if (const auto* text = dynamic_cast<const ReportText*>(&element))
    return !text->getText().empty() && isHeadingStyle(text->getStyle());
  if (const auto* line = dynamic_cast<const ReportLine*>(&element)) {
    const std::vector<ReportText>& pieces = line->getPieces();
    return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](const ReportText& piece) {
      return isHeadingStyle(piece.getStyle());
    });
  }
  return false;
}

bool isBlank(const ReportElement& element) {
  return dynamic_cast<const ReportLineFeed*>(&element) != nullptr;
}

// The first element from the index that is no blank line; null where none is left.
const ReportElement* firstNonBlank(const std::vector<ReportElement*>& elements, std::size_t index) {
  while (index < elements.size() && isBlank(*elements[index])) ++index;
  return index < elements.size() ? elements[index] : nullptr;
}

// Whether the elements from the index, blank lines aside, begin with a heading.
bool beginsWithHeading(const std::vector<ReportElement*>& elements, std::size_t index) {
  const ReportElement* first = firstNonBlank(elements, index);
  return first != nullptr && isHeading(*first);
}

constexpr std::string_view kContinued = " (continued)";

// A table's title where it has one that says something.
const ReportText* titleOf(const ReportTable& table) {
  const auto* title = dynamic_cast<const ReportText*>(table.getTitle());
  return title != nullptr && title->getText().find_first_not_of(' ') != std::string::npos ? title : nullptr;
}

// The heading again, "(continued)" after it.
std::unique_ptr<ReportElement> continued(const ReportElement& heading) {
  std::unique_ptr<ReportElement> copy = heading.clone();
  if (auto* text = dynamic_cast<ReportText*>(copy.get())) {
    text->setText(text->getText() + std::string(kContinued));
  } else if (const auto* line = dynamic_cast<const ReportLine*>(copy.get())) {
    ReportLine named;
    std::vector<ReportText> pieces = line->getPieces();
    pieces.back().setText(pieces.back().getText() + std::string(kContinued));
    for (const ReportText& piece : pieces) named.add(piece);
    named.setWrap(line->getWrap());
    return named.clone();
  }
  return copy;
}

}  // namespace report_pages

// Pages are filled element by element, a splittable element cut where the page ends. Two rules
// keep the pages readable: a heading never ends a page (it goes on to the next when the first
// of what it heads does not start below it), and, where repeatHeadings is set, a page that goes
// on with a section opens with the section's headings again, the last with "(continued)".
int ReportManager::paginateChapter(std::vector<ReportPage>& pages, const ReportChapter& chapter,
                                   ReportWriter& writer, int available, bool repeatHeadings) {
  using namespace report_pages;
  const std::size_t before = pages.size();
  const std::vector<ReportElement*> elements = chapter.getChildren();
  auto current = std::make_unique<ReportPage>();
  int room = available;
  // Nothing on the page yet but the headings it repeats.
  bool fresh = true;
  // The latest headings, with the blank lines between them.
  std::vector<const ReportElement*> headings;
  bool inHeadings = false;
  std::vector<const ReportElement*> blanksAfterHeading;
  const auto height = [&writer](const ReportElement& element) {
    return static_cast<int>(element.measure(writer).height);
  };
  const auto add = [&](std::unique_ptr<ReportElement> element, int h) {
    current->add(std::move(element));
    room -= h;
    fresh = false;
  };
  // The title of the latest table of the section that has one.
  const ReportText* tableTitle = nullptr;
  int tableTitleAlignment = ReportText::centre;
  // The element being laid out.
  std::size_t position = 0;
  // A new page. Where it goes on with a section (with upcoming, the rest of a table cut when tail
  // is set), the section's headings open it, and the title of its latest table where what comes
  // are rows of that table (a table without a title of its own); the last of them, or the title
  // of a table going on, says "(continued)". A table that ended on the page before is not
  // continued by the next table of its own title, nor by the text after it.
  const auto nextPage = [&](bool continuesSection, ReportElement* upcoming, bool tail) {
    pages.push_back(*current);
    current = std::make_unique<ReportPage>();
    room = available;
    fresh = true;
    if (!continuesSection || !repeatHeadings) return;
    auto* table = dynamic_cast<ReportTable*>(upcoming);
    const ReportText* ownTitle = table != nullptr ? titleOf(*table) : nullptr;
    // Blank lines moved to the new page stand for what follows them.
    const ReportElement* coming =
        upcoming != nullptr && isBlank(*upcoming) ? firstNonBlank(elements, position + 1) : upcoming;
    const auto* comingTable = dynamic_cast<const ReportTable*>(coming);
    const bool rowsOfLatest = comingTable != nullptr && titleOf(*comingTable) == nullptr;
    std::vector<std::unique_ptr<ReportElement>> repeated;
    for (const ReportElement* heading : headings) repeated.push_back(heading->clone());
    if (tableTitle != nullptr && rowsOfLatest) {
      if (!repeated.empty()) repeated.push_back(std::make_unique<ReportLineFeed>(1, defaultReportStyle()));
      repeated.push_back(tableTitle->clone());
      static_cast<ReportText&>(*repeated.back()).setAlignment(tableTitleAlignment);
    }
    if (ownTitle != nullptr && tail) {
      ReportText title = *ownTitle;
      if (!title.getText().ends_with(kContinued)) title.setText(title.getText() + std::string(kContinued));
      table->setTitle(title);
    } else if (!repeated.empty()) {
      repeated.back() = continued(*repeated.back());
    }
    if (repeated.empty()) return;
    repeated.push_back(std::make_unique<ReportLineFeed>(1, defaultReportStyle()));
    for (std::unique_ptr<ReportElement>& element : repeated) {
      room -= height(*element);
      current->add(std::move(element));
    }
  };

  for (std::size_t index = 0; index < elements.size(); ++index) {
    position = index;
    const ReportElement& element = *elements[index];
    // A table carrying its section's title opens a section: what was headed before ends here,
    // unless headings stand right above the table.
    const auto* table = dynamic_cast<const ReportTable*>(&element);
    if (table != nullptr && table->titleHeadsSection() && !inHeadings) {
      headings.clear();
      blanksAfterHeading.clear();
      tableTitle = nullptr;
    }
    if (isHeading(element)) {
      if (!inHeadings) {
        headings.clear();
        tableTitle = nullptr;
      }
      headings.insert(headings.end(), blanksAfterHeading.begin(), blanksAfterHeading.end());
      blanksAfterHeading.clear();
      headings.push_back(&element);
      inHeadings = true;
      // The headings go on to the next page with what they head where that does not begin on
      // this one.
      std::size_t next = index;
      int block = 0;
      while (next < elements.size() && (isHeading(*elements[next]) || isBlank(*elements[next])))
        block += height(*elements[next++]);
      if (!fresh && next < elements.size()) {
        const ReportElement& headed = *elements[next];
        const int left = room - block;
        const bool begins = height(headed) <= left || (left > 0 && headed.isSplittable() &&
                                                       !headed.splitForPage(writer, left, false).empty());
        if (!begins) nextPage(false, nullptr, false);
      }
    } else if (isBlank(element)) {
      if (inHeadings) blanksAfterHeading.push_back(&element);
    } else {
      inHeadings = false;
      blanksAfterHeading.clear();
    }
    // The table's title, when this table must go on to the next page, is that of the table and
    // not of the one before it.
    const ReportText* titleHere = table != nullptr ? titleOf(*table) : nullptr;

    std::unique_ptr<ReportElement> piece = element.clone();
    const int h = height(element);
    if (h <= room) {
      add(std::move(piece), h);
    } else if (!element.isSplittable()) {
      if (!fresh) nextPage(!beginsWithHeading(elements, index), piece.get(), false);
      // What fits a page only without the headings repeated above it goes without them.
      if (fresh && h > room && h <= available) {
        current = std::make_unique<ReportPage>();
        room = available;
      }
      add(std::move(piece), h);
    }
    while (piece != nullptr) {
      const int pieceHeight = height(*piece);
      if (pieceHeight <= room) {
        add(std::move(piece), pieceHeight);
        break;
      }
      ReportPieces pieces = piece->splitForPage(writer, room, fresh);
      // A cut that leaves the rest as tall as the whole is no cut.
      if (pieces.size() > 1 && height(*pieces[1]) >= pieceHeight) pieces.clear();
      if (pieces.empty()) {
        if (!fresh) {
          // Whole on the next page.
          nextPage(!beginsWithHeading(elements, index), piece.get(), false);
          continue;
        }
        // What fits a page only without the headings repeated above it goes without them.
        if (room < available && pieceHeight <= available) {
          current = std::make_unique<ReportPage>();
          room = available;
          continue;
        }
        // Taller than a page and not to be cut: it stands alone.
        add(std::move(piece), pieceHeight);
        nextPage(index + 1 < elements.size() && !beginsWithHeading(elements, index + 1),
                 index + 1 < elements.size() ? elements[index + 1] : nullptr, false);
        break;
      }
      const int headHeight = height(*pieces.front());
      add(std::move(pieces.front()), headHeight);
      piece = pieces.size() > 1 ? std::move(pieces[1]) : nullptr;
      if (piece != nullptr) {
        if (titleHere != nullptr) {
          tableTitle = titleHere;
          tableTitleAlignment = table->getTitleAlignment();
        }
        nextPage(true, piece.get(), true);
      }
    }
    if (titleHere != nullptr) {
      tableTitle = titleHere;
      tableTitleAlignment = table->getTitleAlignment();
    }
  }
  // Every chapter has a page; a page left with nothing after a last element that filled one is none.
  if (current->getChildCount() > 0 || pages.size() == before) pages.push_back(*current);
  return static_cast<int>(pages.size() - before);
}

void ReportManager::finishPages(std::vector<ReportPage>& pages, ReportWriter& writer, int total, int pageHeight) {
  if (contents_ != nullptr) {
    const int available = pageHeight - fixedPageHeight(writer);
    contents_->setPageNumbers(chapterStartPages_);
    std::unique_ptr<ReportChapter> chapter = contents_->generate();
    contentsPages_.clear();
    paginateChapter(contentsPages_, *chapter, writer, available, false);
    const std::size_t replaced = std::min(contentsPages_.size(), pages.size());
    pages.erase(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(replaced));
    pages.insert(pages.begin(), contentsPages_.begin(), contentsPages_.end());
  }
  int number = 1;
  for (ReportPage& page : pages) {
    page.setPageNumbers(number++, total);
    page.setHeader(header_.get());
    page.setFooter(footer_.get());
  }
  contentsPages_.clear();
  if (contents_ != nullptr) contents_->clearPageNumbers();
}

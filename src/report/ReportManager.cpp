#include "report/ReportManager.h"

#include <cstdio>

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
#include "report/ReportText.h"
#include "report/ReportWriter.h"
#include "report/ResultInfo.h"
#include "spec/LiveLoadVehicle.h"

namespace {

constexpr const char* kNoReport = "A report has not been selected or is unavailable";
constexpr std::size_t kFooterPathLength = 60;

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
      case 31:
        if (model != nullptr) steps += model->getNumBridgePoints(nullptr, 1) / 4;
        break;
      case 36:
      case 37:
        // One leaf is one vehicle's report and advances the bar once.
        steps += 1;
        break;
      case 63:
        if (model != nullptr) steps += model->getNumBridgePoints(nullptr, 0);
        break;
      case 64:
        if (loads != nullptr)
          steps += static_cast<int>(loads->getLoadCombs(MemberKind::span, LoadComb::kAllTypes).size());
        break;
      case 80:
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
  std::string path = document != nullptr ? document->getName() : std::string();
  if (path.size() > kFooterPathLength) path = path.substr(path.size() - kFooterPathLength);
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
    previous = paginateChapter(pages_, *chapter, writer, available);
    total += previous;
  }
  finishPages(pages_, writer, total, pageHeight);
  return pages_;
}

int ReportManager::paginateChapter(std::vector<ReportPage>& pages, const ReportChapter& chapter,
                                   ReportWriter& writer, int available) {
  const std::size_t before = pages.size();
  std::unique_ptr<ReportPage> current;
  const auto open = [&current] {
    if (current == nullptr) current = std::make_unique<ReportPage>();
  };
  const auto close = [&current, &pages] {
    if (current == nullptr) return;
    pages.push_back(*current);
    current.reset();
  };
  const auto height = [&writer](const ReportElement& element) {
    return static_cast<int>(element.measure(writer).height);
  };

  open();
  int room = available;
  for (const ReportElement* element : chapter.getChildren()) {
    int h = height(*element);
    if (h <= room) {
      room -= h;
      open();
      current->add(*element);
      continue;
    }
    if (!element->isSplittable()) {
      close();
      open();
      room = available;
      current->add(*element);
      room -= h;
      continue;
    }
    bool first = room < available;
    std::unique_ptr<ReportElement> piece = element->clone();
    while (piece != nullptr) {
      const bool force = room == available && h > available;
      ReportPieces pieces = piece->splitForPage(writer, room, force);
      if (pieces.empty()) {
        if (first) {
          close();
          room = available;
        } else {
          open();
          current->add(std::move(piece));
          close();
          room = available;
        }
      } else {
        piece.reset();
        open();
        current->add(std::move(pieces.front()));
        close();
        room = available;
        if (pieces.size() > 1) piece = std::move(pieces[1]);
      }
      if (piece != nullptr) {
        h = height(*piece);
        first = false;
        if (h <= room) {
          open();
          room -= h;
          current->add(std::move(piece));
        }
      }
    }
  }
  close();
  return static_cast<int>(pages.size() - before);
}

void ReportManager::finishPages(std::vector<ReportPage>& pages, ReportWriter& writer, int total, int pageHeight) {
  if (contents_ != nullptr) {
    const int available = pageHeight - fixedPageHeight(writer);
    contents_->setPageNumbers(chapterStartPages_);
    std::unique_ptr<ReportChapter> chapter = contents_->generate();
    contentsPages_.clear();
    paginateChapter(contentsPages_, *chapter, writer, available);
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

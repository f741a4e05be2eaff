/*
 * Keeps a sheet's pages in tab order and moves between them, saving the page being left before the
 * next one loads. pages_ and tabTexts_ run in parallel, so one index serves both. Once a view
 * activation is installed, setActivePage hands it the whole switch and leaves active_ alone;
 * noteActivated then records the page reached.
 */
#include "ui/PageSheet.h"

#include <algorithm>

#include "ui/BaseDlp.h"

PageSheet::~PageSheet() {
  // The pages are not owned: one that outlives the sheet must not keep pointing at it.
  for (BaseDlp* page : pages_) page->sheet_ = nullptr;
}

void PageSheet::addPage(BaseDlp& page) {
  page.sheet_ = this;
  pages_.push_back(&page);
  tabTexts_.push_back(page.caption());
}

void PageSheet::forgetPage(BaseDlp& page) {
  const int at = getPageIndex(page);
  if (at < 0) return;
  pages_.erase(pages_.begin() + at);
  tabTexts_.erase(tabTexts_.begin() + at);
  page.sheet_ = nullptr;
  // With three pages and active_ 2, removing the last gives 1; an emptied sheet gets 0, for which
  // getPage answers null.
  if (active_ >= getPageCount()) active_ = std::max(0, getPageCount() - 1);
}

BaseDlp* PageSheet::getPage(int index) const {
  return index >= 0 && index < getPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int PageSheet::getPageIndex(const BaseDlp& page) const {
  const auto found = std::find(pages_.begin(), pages_.end(), &page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void PageSheet::noteActivated(const BaseDlp& page) {
  if (const int at = getPageIndex(page); at >= 0) active_ = at;
}

bool PageSheet::setActivePage(int index) {
  if (viewActivation_) return viewActivation_(index);
  BaseDlp* next = getPage(index);
  if (next == nullptr) return false;
  BaseDlp* current = getActivePage();
  // A page not yet created is left without saving. A refused save returns before active_ changes.
  if (current != nullptr && current != next && current->isCreated() && !current->OnKillActive()) return false;
  active_ = index;
  return next->activate();
}

void PageSheet::embed() {
  // Kept because each activation below moves active_.
  const int start = active_;
  for (int i = 0; i < getPageCount(); ++i) setActivePage(i);
  setActivePage(start);
}

bool PageSheet::validateActivePage() {
  BaseDlp* page = getActivePage();
  return page == nullptr || page->UpdateData(true);
}

bool PageSheet::storePageByPage(const std::vector<int>& order, const std::function<bool(BaseDlp&)>& store) {
  const int before = active_;
  for (int index : order) {
    BaseDlp* page = getPage(index);
    // An index without a page is skipped and does not count as a failure.
    if (page == nullptr) continue;
    if (!setActivePage(index)) return false;
    if (!store(*page)) return false;
  }
  setActivePage(before);
  return true;
}

void PageSheet::setTabText(int index, const std::string& text) {
  if (index < 0 || index >= getPageCount()) return;
  tabTexts_[static_cast<std::size_t>(index)] = text;
  if (tabTextListener_) tabTextListener_(index, text);
}

std::string PageSheet::getTabText(int index) const {
  return index >= 0 && index < getPageCount() ? tabTexts_[static_cast<std::size_t>(index)] : std::string();
}

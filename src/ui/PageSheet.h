#pragma once

#include <functional>
#include <string>
#include <vector>

class BaseDlp;

// A property sheet without widgets: its page cores in tab order, its caption (never shown: the
// sheet lives inside its dialog) and the active page. Dialog cores and tests drive it directly;
// when a window view shows the sheet, activation goes through the view, which reaches the same
// page cores, so the window's tabs and this sheet never disagree.
class PageSheet {
 public:
  explicit PageSheet(std::string caption) : caption_(std::move(caption)) {}
  virtual ~PageSheet();
  PageSheet(const PageSheet&) = delete;
  PageSheet& operator=(const PageSheet&) = delete;

  const std::string& caption() const { return caption_; }
  // In tab order, before the sheet is embedded.
  void addPage(BaseDlp& page);
  // At run time: the page object stays, out of the sheet.
  void removePage(BaseDlp& page) { forgetPage(page); }
  int getPageCount() const { return static_cast<int>(pages_.size()); }
  BaseDlp* getPage(int index) const;
  int getPageIndex(const BaseDlp& page) const;
  int getActiveIndex() const { return active_; }
  BaseDlp* getActivePage() const { return getPage(active_); }

  // Leaving the active page saves its values; a failure keeps it and answers false. Activating the
  // active page loads it again.
  bool setActivePage(int index);
  // Every page activated in turn from the first, each loading its values once, then the page that
  // was active before.
  void embed();

  // The two forms of a dialog's OK. Validate-then-collect: the active page saves with validation.
  bool validateActivePage();
  // Page by page: each page of the order is activated and then stored by `store`; the first
  // failure ends with that page active. When all succeed the page active before is activated
  // again.
  bool storePageByPage(const std::vector<int>& order, const std::function<bool(BaseDlp&)>& store);

  // The owning dialog's tab texts; the template caption unless set.
  void setTabText(int index, const std::string& text);
  std::string getTabText(int index) const;

  // Set by a window view: activating a page goes through the window's sheet.
  void setViewActivation(std::function<bool(int)> activation) { viewActivation_ = std::move(activation); }
  void setTabTextListener(std::function<void(int, const std::string&)> listener) {
    tabTextListener_ = std::move(listener);
  }

 private:
  friend class BaseDlp;
  void noteActivated(const BaseDlp& page);
  void forgetPage(BaseDlp& page);

  std::string caption_;
  std::vector<BaseDlp*> pages_;
  std::vector<std::string> tabTexts_;
  int active_ = 0;
  std::function<bool(int)> viewActivation_;
  std::function<void(int, const std::string&)> tabTextListener_;
};

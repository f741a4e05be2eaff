#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "ui/Dialog.h"

class PropertySheet;
class QKeyEvent;
class QTabWidget;

// A page of a property sheet: a dialog template shown as a tab. Its window and controls are made on
// its first activation, which loads its values (OnInitDialog); a later activation loads them again
// (OnSetActive); leaving it saves them with validation (OnKillActive), and a failure keeps it
// active.
class PropertyPage : public Dialog {
 public:
  explicit PropertyPage(DialogTemplate dialogTemplate);
  ~PropertyPage() override;

  virtual bool OnSetActive();
  virtual bool OnKillActive();

  bool isCreated() const { return created_; }
  std::string tabText() const { return templateCaption_; }

 protected:
  // Return, Enter and Esc belong to the dialog holding the sheet (its OK and Cancel): a page
  // handling them as a dialog of its own would close (blank) itself instead.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class PropertySheet;
  // The sheet activates the page: made and loaded the first time, loaded again afterwards.
  bool activate();

  bool created_ = false;
  std::string templateCaption_;
  // The sheet holding the page, told when the page goes first.
  PropertySheet* sheet_ = nullptr;
};

// Tabs of pages, living as a child inside the dialog that owns the commit: the dialog's OK and
// Cancel serve, the sheet has none. The pages are the sheet's members, not owned through it.
class PropertySheet : public QWidget {
 public:
  explicit PropertySheet(std::string caption, QWidget* parent = nullptr);
  ~PropertySheet() override;

  // In tab order, before the sheet is embedded.
  void addPage(PropertyPage& page);

  // Puts the sheet over the dialog's placeholder control (1131 unless given): the sheet covers its
  // rectangle exactly and its tab area shrinks by the sheet's own margins; the placeholder stays
  // beneath. Every page is then activated once, so the dialog can read any page on OK, and the
  // start page is active again.
  void createEmbedded(Dialog& dialog, int placeholderId = 1131);

  int getPageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage* getPage(int index) const;
  int getActiveIndex() const { return active_; }
  PropertyPage* getActivePage() const { return getPage(active_); }
  // Leaving the active page must save; a failure keeps it and answers false. Activating the
  // active page loads it again.
  bool setActivePage(int index);
  void setTabText(int index, const std::string& text);
  QTabWidget* tabs() const { return tabs_; }
  const std::string& caption() const { return caption_; }

 private:
  friend class PropertyPage;
  void onTabChanged(int index);
  // A page going away leaves its tab without the sheet taking it for the user's choice.
  void forgetPage(PropertyPage& page);

  std::string caption_;
  QTabWidget* tabs_ = nullptr;
  std::vector<PropertyPage*> pages_;
  int active_ = 0;
  // Set while the sheet itself moves the tabs, so only the user's tab changes are checked.
  bool switching_ = false;
};

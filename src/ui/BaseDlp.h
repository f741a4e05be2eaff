#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/DialogTemplate.h"
#include "ui/Notification.h"
#include "ui/PopupMenuService.h"

class BaseDlp;
class PageSheet;
class TextMeasure;

// What one control of a page shows. A page works on this table only, so reading a control reads
// the table, and the view that shows the page mirrors it into widgets.
struct PageControl {
  ControlKind kind = ControlKind::staticText;
  // An edit's or combo's text, a label's, button's or group box's caption.
  std::string text;
  // Lists and combos: the entries and the selected one (-1 for none).
  std::vector<std::string> entries;
  int selection = -1;
  // Check boxes and radio buttons.
  int check = 0;
  // Check lists: one state a line (0 clear, 1 checked). The view shows them only for a list bound
  // with BaseDlp::bindLineCheck; other pages keep their lines' states themselves.
  std::vector<int> lineChecks;
  bool keepsLineChecks = false;
  bool enabled = true;
  bool visible = true;
  // Where a view has placed the control, in pixels of the page (0 until then).
  int pixelLeft = 0, pixelTop = 0, pixelWidth = 0, pixelHeight = 0;
};

// The edits, one line or several: they tell of every change of their text.
inline bool isEditKind(ControlKind kind) {
  return kind == ControlKind::edit || kind == ControlKind::editableMultiLineEdit;
}

// Thrown by PageExchange::fail to end an exchange; BaseDlp::UpdateData catches it.
class PageExchangeFailed : public std::runtime_error {
 public:
  PageExchangeFailed() : std::runtime_error("page exchange failed") {}
};

// One exchange between a page's members and its control table, in one direction: loading writes
// the members into the table and never fails; saving reads the table, and the first text that does
// not read (or the first check that calls fail) ends the exchange with the focus on the control
// exchanged last.
class PageExchange {
 public:
  PageExchange(BaseDlp& page, bool saving) : page_(page), saving_(saving) {}

  bool isSaving() const { return saving_; }
  BaseDlp& page() const { return page_; }

  void text(int id, std::string& value);
  // The selected entry; -1 for none.
  void listIndex(int id, int& index);
  void comboIndex(int id, int& index);
  // 0 or 1.
  void check(int id, int& value);
  // The checked button among the ids, in their order; -1 for none.
  void radio(const std::vector<int>& ids, int& index);
  // "Please enter an integer." and "Please enter a number." for texts that do not read.
  void integer(int id, int& value);
  void real(int id, double& value);

  // Ends the exchange: the focus goes to the control exchanged last, its text selected when it
  // was exchanged as text.
  [[noreturn]] void fail();
  int lastControl() const { return lastId_; }

 private:
  void prepare(int id, bool editText) {
    lastId_ = id;
    lastWasText_ = editText;
  }
  [[noreturn]] void failWith(const std::string& message);

  BaseDlp& page_;
  bool saving_;
  int lastId_ = 0;
  bool lastWasText_ = false;
};

// The popup menu the pages show their menus with; a window one once a page view exists, or
// whatever a test installs. Returns the one it replaces.
PopupMenuService* pagePopupMenu();
PopupMenuService* installPagePopupMenu(PopupMenuService* popupMenu);

// Whoever shows a page (its window view) hears of every change to the table, so it can mirror it.
class PageListener {
 public:
  virtual ~PageListener() = default;
  virtual void controlChanged(int id) = 0;
  virtual void focusChanged() = 0;
  virtual void repaintRequested() = 0;
  // A point of the page in screen pixels, for a popup menu.
  virtual void pageToScreen(int& x, int& y) const = 0;
};

// The base of every property page: a widget-free core holding the page's members, its control
// table (made from its template) and its handlers. The framework's steps keep their names:
// DoDataExchange, UpdateData, OnSetActive, OnKillActive. A sheet activates the page: the first
// time the members are loaded into the table, and each time OnSetActive runs.
class BaseDlp {
 public:
  explicit BaseDlp(DialogTemplate pageTemplate);
  virtual ~BaseDlp();
  BaseDlp(const BaseDlp&) = delete;
  BaseDlp& operator=(const BaseDlp&) = delete;

  const DialogTemplate& pageTemplate() const { return template_; }
  int templateId() const { return template_.id; }
  const std::string& caption() const { return template_.caption; }

  virtual void DoDataExchange(PageExchange& exchange);
  // false when saving failed.
  bool UpdateData(bool save = true);
  // Loads the members again, except on the page's first activation (which loaded them already).
  virtual bool OnSetActive();
  // Saves with validation; a failure keeps the page.
  virtual bool OnKillActive();
  // What the sheet does to make a page current.
  bool activate();
  bool isCreated() const { return created_; }

  // A check of DoDataExchange failed. While saving: one warning box with the message, the focus on
  // the control exchanged last with its text selected, and the exchange ends. While loading:
  // nothing.
  static void failValidation(PageExchange& exchange, const std::string& message);

  // The text cut with "..." at its end to fit the width in the dialog font; a width below 1 with a
  // control id takes the control's width less 20. Unlike the dialog base's, a width that holds one
  // average character or less leaves the text as it is.
  std::string fitTextToWidth(const std::string& text, int width, int controlId) const;
  // Not owned; a view installs the dialog font's measure, tests a fixed one.
  void setTextMeasure(const TextMeasure* measure) { measure_ = measure; }

  // The control table. Asking for an id the template lacks is a programming error.
  bool hasControl(int id) const { return controls_.contains(id); }
  const PageControl& control(int id) const;
  const std::vector<int>& controlIds() const { return order_; }
  std::string getText(int id) const { return control(id).text; }
  // An edit's handler for a changed text runs, the page's own change included; a combo's does not.
  void setText(int id, const std::string& text);
  void enable(int id, bool enabled = true);
  void show(int id, bool visible = true);
  bool isEnabled(int id) const { return control(id).enabled; }
  void resetContent(int id);
  void addString(int id, const std::string& text);
  // The page's own selection: no handler runs. A dropped list's text follows it.
  void setCurSel(int id, int index);
  int getCurSel(int id) const { return control(id).selection; }
  int getCount(int id) const { return static_cast<int>(control(id).entries.size()); }
  std::string getEntry(int id, int index) const;
  void setCheck(int id, int value);
  int getCheck(int id) const { return control(id).check; }
  void setPixelRect(int id, int left, int top, int width, int height);
  // A check list line's state; setting a line that does not exist does nothing, reading one gives 0.
  void setLineCheck(int id, int line, int state);
  int getLineCheck(int id, int line) const;

  void bind(int id, Notification notification, std::function<void()> handler);
  // The check list's line states are the page's from now on: the view shows them, and the handler
  // hears of each box the user clicks, after it toggled.
  void bindLineCheck(int id, std::function<void(int line)> handler);

  // What the user does. Typing into an edit runs its EN_CHANGE handler, into a combo its
  // CBN_EDITCHANGE; picking a combo entry selects it, shows its text and runs CBN_SELCHANGE;
  // selecting a list line runs LBN_SELCHANGE; a click BN_CLICKED (a check box toggles first, a
  // radio button checks itself and clears the others of its group); opening a combo's list
  // CBN_DROPDOWN. Disabled controls take no action.
  void typeText(int id, const std::string& text);
  void pickEntry(int id, int index);
  void selectLine(int id, int index);
  void click(int id);
  // A click on a check list line's box: it toggles between clear and checked, then the handler
  // bound with bindLineCheck runs.
  void clickLineCheck(int id, int line);
  void dropDown(int id);
  // Radio groups for clicks, in their order.
  void setRadioGroup(const std::vector<int>& ids) { radioGroups_.push_back(ids); }

  // The control with the focus (0 for none) and whether its text is selected.
  int focusedControl() const { return focus_; }
  bool focusTextSelected() const { return focusSelectsText_; }
  void setFocusTo(int id, bool selectText);

  // Asks the view to draw the page again (a preview); the drawing itself happens in the paint.
  void requestRepaint();
  int repaintRequests() const { return repaintRequests_; }

  // The step menus of the pages: a popup at the top-right corner of the control; the command id
  // chosen, 0 for none. Without a popup service installed nothing is chosen.
  int trackPopupMenu(const std::vector<PopupMenuService::Item>& items, int controlId) const;

  void setListener(PageListener* listener) { listener_ = listener; }
  PageSheet* sheet() const { return sheet_; }

 private:
  friend class PageSheet;
  PageControl& mutableControl(int id);
  void changed(int id);
  void run(int id, Notification notification);

  DialogTemplate template_;
  std::map<int, PageControl> controls_;
  std::vector<int> order_;
  std::map<std::pair<int, Notification>, std::function<void()>> handlers_;
  std::map<int, std::function<void(int)>> lineCheckHandlers_;
  std::vector<std::vector<int>> radioGroups_;
  const TextMeasure* measure_ = nullptr;
  PageListener* listener_ = nullptr;
  PageSheet* sheet_ = nullptr;
  bool created_ = false;
  int focus_ = 0;
  bool focusSelectsText_ = false;
  int repaintRequests_ = 0;
};

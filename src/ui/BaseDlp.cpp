/*
 * Keeps a property page's state in a table of controls, without touching widgets, and moves it to
 * and from the page's members. UpdateData runs DoDataExchange with a PageExchange for one
 * direction; a failed check throws out of it and UpdateData turns that into false. Setters change
 * the table and then tell the listener, while the methods standing for user actions also run the
 * bound handler, after the table holds the new state. The page must be in place before a view or
 * sheet uses it, since both are reached only through plain pointers that may be null.
 */
#include "ui/BaseDlp.h"

#include <algorithm>

#include "ui/ExchangeNumbers.h"
#include "ui/MessageBoxService.h"
#include "ui/PageSheet.h"
#include "ui/TextMeasure.h"

namespace {

PopupMenuService* installedPopupMenu = nullptr;

bool isTextEntry(ControlKind kind) {
  return isEditKind(kind) || kind == ControlKind::dropDown || kind == ControlKind::readOnlyDropDown;
}

}  // namespace

PopupMenuService* pagePopupMenu() {
  return installedPopupMenu;
}

// Replaces the shared pointer without deleting anything, so ownership stays with the caller. The
// returned service lets a temporary installer put the former one back.
PopupMenuService* installPagePopupMenu(PopupMenuService* popupMenu) {
  PopupMenuService* previous = installedPopupMenu;
  installedPopupMenu = popupMenu;
  return previous;
}

// ---------------------------------------------------------------------------------------------
// Exchange

void PageExchange::fail() {
  // The focus is set before the throw, because nothing after it in this method or in the page's
  // DoDataExchange runs. Both values come from the latest prepare call, which is why each exchange
  // method calls prepare first.
  page_.setFocusTo(lastId_, lastWasText_);
  throw PageExchangeFailed();
}

void PageExchange::failWith(const std::string& message) {
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  fail();
}

void PageExchange::text(int id, std::string& value) {
  prepare(id, true);
  if (saving_)
    value = page_.getText(id);
  else
    page_.setText(id, value);
}

// When loading, setCurSel turns an index outside the entries into -1, so a list must be filled
// before its index is exchanged.
void PageExchange::listIndex(int id, int& index) {
  prepare(id, false);
  if (saving_)
    index = page_.getCurSel(id);
  else
    page_.setCurSel(id, index);
}

void PageExchange::comboIndex(int id, int& index) {
  listIndex(id, index);
}

void PageExchange::check(int id, int& value) {
  prepare(id, false);
  if (saving_)
    value = page_.getCheck(id) != 0 ? 1 : 0;
  else
    page_.setCheck(id, value != 0 ? 1 : 0);
}

void PageExchange::radio(const std::vector<int>& ids, int& index) {
  // A group has no single control of its own, so its first button stands for it when a later check
  // fails and needs a place for the focus. An empty group records 0, the id for no control.
  prepare(ids.empty() ? 0 : ids.front(), false);
  if (saving_) {
    index = -1;
    // The loop runs to the end, so if several buttons are checked the last one wins: checks of 1,
    // 0, 1 give index 2.
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (page_.getCheck(ids[i]) != 0) index = static_cast<int>(i);
    return;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) page_.setCheck(ids[i], static_cast<int>(i) == index ? 1 : 0);
}

void PageExchange::integer(int id, int& value) {
  prepare(id, true);
  if (!saving_) {
    page_.setText(id, exchangeIntegerText(value));
    return;
  }
  const std::optional<int> read = readExchangeInteger(page_.getText(id));
  // failWith does not return, so the dereference below is reached only with a value, and the
  // member keeps its old number when the text does not read.
  if (!read) failWith(kEnterIntegerMessage);
  value = *read;
}

void PageExchange::real(int id, double& value) {
  prepare(id, true);
  if (!saving_) {
    page_.setText(id, exchangeRealText(value));
    return;
  }
  const std::string text = page_.getText(id);
  // The text shows the value to fifteen digits: left as shown, it keeps the value itself rather
  // than the rounding the text reads back as.
  if (text == exchangeRealText(value)) return;
  // Only a text that differs from the shown form of the current value is parsed. With 1.0/3.0 in
  // the member, an untouched field returns above and the digits beyond the fifteenth survive.
  const std::optional<double> read = readExchangeReal(text);
  if (!read) failWith(kEnterNumberMessage);
  value = *read;
}

// ---------------------------------------------------------------------------------------------
// Page

BaseDlp::BaseDlp(DialogTemplate pageTemplate) : template_(std::move(pageTemplate)) {
  std::vector<int> group;
  for (const ControlTemplate& entry : template_.controls) {
    // Controls with id 0 or -1 cannot be told apart by id, so they get no table entry and cannot
    // be reached through control().
    if (entry.id == 0 || entry.id == -1) continue;
    PageControl state;
    state.kind = entry.kind;
    state.text = entry.caption;
    controls_[entry.id] = state;
    order_.push_back(entry.id);
    if (entry.kind == ControlKind::radioButton) {
      // A radio button marked as group start closes the group collected so far; other kinds of
      // control in between do not. Buttons 1 (start), 2, 3 (start), 4 become the groups {1, 2} and
      // {3, 4}.
      if (entry.groupStart && !group.empty()) {
        radioGroups_.push_back(group);
        group.clear();
      }
      group.push_back(entry.id);
    }
  }
  // The last group has no following start to close it, so it is stored here.
  if (!group.empty()) radioGroups_.push_back(group);
}

BaseDlp::~BaseDlp() {
  // The sheet refers to the page by pointer and has to drop it before the page is gone.
  if (sheet_ != nullptr) sheet_->forgetPage(*this);
}

void BaseDlp::DoDataExchange(PageExchange&) {}

bool BaseDlp::UpdateData(bool save) {
  PageExchange exchange(*this, save);
  // Only the exchange's own exception is caught; others, such as the one for an unknown control
  // id, pass through. Members saved before the failing control keep their new values, as nothing
  // is rolled back.
  try {
    DoDataExchange(exchange);
  } catch (const PageExchangeFailed&) {
    return false;
  }
  return true;
}

bool BaseDlp::OnSetActive() {
  if (created_) UpdateData(false);
  return true;
}

bool BaseDlp::OnKillActive() {
  return UpdateData(true);
}

bool BaseDlp::activate() {
  if (!created_) {
    // The window of a page is made on its first activation, which loads its values once.
    UpdateData(false);
    const bool result = OnSetActive();
    // Set only after OnSetActive, whose base version loads the members when created_ is true.
    // Setting it earlier would load them twice on the first activation and run the edits' change
    // handlers twice.
    created_ = true;
    if (sheet_ != nullptr) sheet_->noteActivated(*this);
    return result;
  }
  const bool result = OnSetActive();
  if (sheet_ != nullptr) sheet_->noteActivated(*this);
  return result;
}

void BaseDlp::failValidation(PageExchange& exchange, const std::string& message) {
  if (!exchange.isSaving()) return;
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  exchange.fail();
}

std::string BaseDlp::fitTextToWidth(const std::string& text, int width, int controlId) const {
  // A control 120 pixels wide gives 100. An id that is not in the table leaves the width as
  // passed.
  if (controlId > 0 && width < 1)
    if (const auto found = controls_.find(controlId); found != controls_.end())
      width = found->second.pixelWidth - 20;
  // Without an installed measure no width can be compared, so the text comes back uncut.
  if (measure_ == nullptr) return text;
  return fitTextWithMeasure(*measure_, text, width, text);
}

const PageControl& BaseDlp::control(int id) const {
  const auto found = controls_.find(id);
  if (found == controls_.end())
    throw std::out_of_range("page " + std::to_string(template_.id) + " has no control " + std::to_string(id));
  return found->second;
}

PageControl& BaseDlp::mutableControl(int id) {
  // The cast is valid because this method is not const and the table itself is not a const object;
  // it lets both accessors share one lookup and one error.
  return const_cast<PageControl&>(control(id));
}

void BaseDlp::changed(int id) {
  if (listener_ != nullptr) listener_->controlChanged(id);
}

// An event without a handler is ignored. The copy matters because a handler that binds the same id
// and notification again would otherwise destroy the function object while it is running.
void BaseDlp::run(int id, Notification notification) {
  const auto found = handlers_.find({id, notification});
  if (found != handlers_.end()) {
    // A handler may rebind; the call runs on a copy.
    const std::function<void()> handler = found->second;
    handler();
  }
}

void BaseDlp::setText(int id, const std::string& text) {
  PageControl& state = mutableControl(id);
  state.text = text;
  // A drop list selects the first entry equal to the text. If none matches, the text is still
  // stored and the former selection stays, so the two can differ.
  if (state.kind == ControlKind::dropList) {
    const auto at = std::find(state.entries.begin(), state.entries.end(), text);
    if (at != state.entries.end()) state.selection = static_cast<int>(at - state.entries.begin());
  }
  // The view is told first, so it already shows the new text when the handler runs. Loading also
  // comes through here: a handler can therefore run while controls later in the exchange still
  // hold their old values.
  changed(id);
  // An edit tells of every text set into it, even an equal one, as the window system does.
  if (isEditKind(state.kind)) run(id, Notification::EN_CHANGE);
}

void BaseDlp::enable(int id, bool enabled) {
  mutableControl(id).enabled = enabled;
  changed(id);
}

void BaseDlp::show(int id, bool visible) {
  mutableControl(id).visible = visible;
  changed(id);
}

void BaseDlp::resetContent(int id) {
  PageControl& state = mutableControl(id);
  state.entries.clear();
  state.lineChecks.clear();
  state.selection = -1;
  // Only a drop list loses its text with its entries; the other kinds keep theirs.
  if (state.kind == ControlKind::dropList) state.text.clear();
  changed(id);
}

void BaseDlp::addString(int id, const std::string& text) {
  PageControl& state = mutableControl(id);
  state.entries.push_back(text);
  // Grows together with the entries, so that a line number is valid in both vectors.
  if (state.kind == ControlKind::checkListBox) state.lineChecks.push_back(0);
  changed(id);
}

void BaseDlp::setCurSel(int id, int index) {
  PageControl& state = mutableControl(id);
  // With three entries, 2 is kept while 3 and -5 both become -1.
  state.selection = index >= 0 && index < static_cast<int>(state.entries.size()) ? index : -1;
  // For these two kinds the text is the selected entry, or empty without a selection. An editable
  // drop-down keeps its text when nothing is selected, since it may have been typed.
  if (state.kind == ControlKind::dropList || state.kind == ControlKind::readOnlyDropDown)
    state.text =
        state.selection >= 0 ? state.entries[static_cast<std::size_t>(state.selection)] : std::string();
  else if (state.kind == ControlKind::dropDown && state.selection >= 0)
    state.text = state.entries[static_cast<std::size_t>(state.selection)];
  changed(id);
}

std::string BaseDlp::getEntry(int id, int index) const {
  const PageControl& state = control(id);
  return index >= 0 && index < static_cast<int>(state.entries.size())
             ? state.entries[static_cast<std::size_t>(index)]
             : std::string();
}

void BaseDlp::setCheck(int id, int value) {
  mutableControl(id).check = value;
  changed(id);
}

void BaseDlp::setLineCheck(int id, int line, int state) {
  PageControl& list = mutableControl(id);
  if (line < 0 || line >= static_cast<int>(list.lineChecks.size())) return;
  list.lineChecks[static_cast<std::size_t>(line)] = state;
  changed(id);
}

int BaseDlp::getLineCheck(int id, int line) const {
  const PageControl& list = control(id);
  return line >= 0 && line < static_cast<int>(list.lineChecks.size())
             ? list.lineChecks[static_cast<std::size_t>(line)]
             : 0;
}

void BaseDlp::bindLineCheck(int id, std::function<void(int line)> handler) {
  // The lookup comes first, so an unknown id throws before a handler is stored for it.
  mutableControl(id).keepsLineChecks = true;
  lineCheckHandlers_[id] = std::move(handler);
}

void BaseDlp::clickLineCheck(int id, int line) {
  const PageControl& list = control(id);
  if (!list.enabled || line < 0 || line >= static_cast<int>(list.lineChecks.size())) return;
  // A state of 1 becomes 0 and any other state becomes 1. The change is stored before the handler
  // runs, so the handler reads the new state.
  setLineCheck(id, line, getLineCheck(id, line) == 1 ? 0 : 1);
  const auto found = lineCheckHandlers_.find(id);
  if (found != lineCheckHandlers_.end() && found->second) {
    // As with the other handlers, a rebinding handler runs on a copy.
    const std::function<void(int)> handler = found->second;
    handler(line);
  }
}

// Unlike the other setters this does not tell the listener, and an unknown id is ignored instead
// of throwing.
void BaseDlp::setPixelRect(int id, int left, int top, int width, int height) {
  if (const auto found = controls_.find(id); found != controls_.end()) {
    found->second.pixelLeft = left;
    found->second.pixelTop = top;
    found->second.pixelWidth = width;
    found->second.pixelHeight = height;
  }
}

int BaseDlp::trackPopupMenu(const std::vector<PopupMenuService::Item>& items, int controlId) const {
  PopupMenuService* menu = pagePopupMenu();
  if (menu == nullptr) return 0;
  const PageControl& anchor = control(controlId);
  // The anchor is the control's right edge and top: left 10 and width 80 give x 90. Without a
  // listener the point stays in page coordinates.
  int x = anchor.pixelLeft + anchor.pixelWidth;
  int y = anchor.pixelTop;
  if (listener_ != nullptr) listener_->pageToScreen(x, y);
  return menu->trackPopupMenu(items, x, y);
}

void BaseDlp::bind(int id, Notification notification, std::function<void()> handler) {
  handlers_[{id, notification}] = std::move(handler);
}

void BaseDlp::typeText(int id, const std::string& text) {
  PageControl& state = mutableControl(id);
  if (!state.enabled || !isTextEntry(state.kind)) return;
  // setText already tells the view and runs EN_CHANGE, so returning here keeps the edit's handler
  // from running twice. A combo takes the path below, which leaves its selection alone.
  if (isEditKind(state.kind)) return setText(id, text);
  state.text = text;
  changed(id);
  run(id, Notification::CBN_EDITCHANGE);
}

// The handler runs even when the entry picked is the one already selected.
void BaseDlp::pickEntry(int id, int index) {
  PageControl& state = mutableControl(id);
  if (!state.enabled || index < 0 || index >= static_cast<int>(state.entries.size())) return;
  state.selection = index;
  state.text = state.entries[static_cast<std::size_t>(index)];
  changed(id);
  run(id, Notification::CBN_SELCHANGE);
}

void BaseDlp::selectLine(int id, int index) {
  PageControl& state = mutableControl(id);
  if (!state.enabled || index < 0 || index >= static_cast<int>(state.entries.size())) return;
  state.selection = index;
  changed(id);
  run(id, Notification::LBN_SELCHANGE);
}

void BaseDlp::click(int id) {
  PageControl& state = mutableControl(id);
  if (!state.enabled) return;
  if (state.kind == ControlKind::checkBox) {
    state.check = state.check != 0 ? 0 : 1;
    changed(id);
  } else if (state.kind == ControlKind::radioButton) {
    // A radio button found in no group keeps its check state, yet its click handler still runs
    // below. Each member is reported to the view, not just the one clicked.
    for (const std::vector<int>& group : radioGroups_)
      if (std::find(group.begin(), group.end(), id) != group.end())
        for (int member : group) {
          mutableControl(member).check = member == id ? 1 : 0;
          changed(member);
        }
  }
  run(id, Notification::BN_CLICKED);
}

void BaseDlp::dropDown(int id) {
  if (!control(id).enabled) return;
  run(id, Notification::CBN_DROPDOWN);
}

// The id is stored without a lookup in the table, so 0 can be used to clear the focus.
void BaseDlp::setFocusTo(int id, bool selectText) {
  focus_ = id;
  focusSelectsText_ = selectText;
  if (listener_ != nullptr) listener_->focusChanged();
}

void BaseDlp::requestRepaint() {
  ++repaintRequests_;
  if (listener_ != nullptr) listener_->repaintRequested();
}

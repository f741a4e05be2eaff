/*
 * Joins a widget-free page to real widgets in both directions. A user's action arrives as a
 * notification, forward turns it into a call on the page, and the page answers through the
 * listener, whose controlChanged copies that control's state back by mirror. mirroring_ keeps the
 * two directions from feeding each other. A sheet's activation runs through the window's sheet to
 * the PageView overrides and from there to the page's own activate and OnKillActive, whether a tab
 * click or the sheet's setActivePage began it.
 */
#include "ui/PageView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

#include "ui/CheckListBox.h"
#include "ui/DialogTextFit.h"
#include "ui/FieldDisplay.h"
#include "ui/TextMeasure.h"
#include "ui/WindowPopupMenu.h"

PageView::PageView(BaseDlp& page) : PropertyPage(page.pageTemplate()), page_(page) {
  measure_ = makeDialogTextMeasure(*this);
  // The page gets a plain pointer while measure_ stays the owner, so the destructor has to take it
  // back.
  page_.setTextMeasure(measure_.get());
  for (int id : page_.controlIds()) {
    QWidget* widget = GetDlgItem(id);
    if (widget == nullptr) continue;
    const QRect area = widget->geometry();
    page_.setPixelRect(id, area.left(), area.top(), area.width(), area.height());
    for (Notification notification :
         {Notification::BN_CLICKED, Notification::EN_CHANGE, Notification::CBN_EDITCHANGE,
          Notification::CBN_SELCHANGE, Notification::LBN_SELCHANGE, Notification::CBN_DROPDOWN})
      bind(id, notification, [this, id, notification] { forward(id, notification); });
    // A tick in a list line has no Notification of its own, so it is picked up from the item's
    // change signal.
    if (auto* list = dynamic_cast<CheckListBox*>(widget))
      connect(list, &QListWidget::itemChanged, this,
              [this, list, id](QListWidgetItem* item) { forwardLineCheck(*list, id, list->row(item)); });
  }
  page_.setListener(this);
  // The pages' menus are window menus unless a test has installed its own.
  static WindowPopupMenu windowMenu;
  // One static menu serves all views, so the installed pointer stays good after this view is gone.
  if (pagePopupMenu() == nullptr) installPagePopupMenu(&windowMenu);
}

// The page may live longer than its window; without these resets it would call a destroyed
// listener or measure.
PageView::~PageView() {
  page_.setListener(nullptr);
  page_.setTextMeasure(nullptr);
}

// Copies the whole control table once; later changes come one control at a time through
// controlChanged.
bool PageView::OnInitDialog() {
  for (int id : page_.controlIds()) mirror(id);
  return true;
}

bool PageView::OnSetActive() {
  return page_.activate();
}

bool PageView::OnKillActive() {
  return page_.OnKillActive();
}

void PageView::forward(int id, Notification notification) {
  // Setting a widget in mirror can raise the same notifications as the user does; passed on, they
  // would reach the page as typing or picks.
  if (mirroring_) return;
  switch (notification) {
    case Notification::BN_CLICKED:
      page_.click(id);
      break;
    case Notification::EN_CHANGE:
      // The constructor binds every notification to every control, so a text change counts here
      // for edit kinds alone; text typed in a combo comes as CBN_EDITCHANGE.
      if (isEditKind(page_.control(id).kind)) page_.typeText(id, controlText(id));
      break;
    case Notification::CBN_EDITCHANGE:
      page_.typeText(id, controlText(id));
      break;
    case Notification::CBN_SELCHANGE:
      page_.pickEntry(id, getCurSel(id));
      break;
    case Notification::LBN_SELCHANGE:
      page_.selectLine(id, getCurSel(id));
      break;
    case Notification::CBN_DROPDOWN:
      page_.dropDown(id);
      break;
    case Notification::LBN_DBLCLK:
      break;
  }
}

void PageView::forwardLineCheck(CheckListBox& list, int id, int line) {
  if (mirroring_ || list.programmatic || !page_.control(id).keepsLineChecks) return;
  // The signal also comes for item changes other than the tick, so only a state that differs from
  // the page's is a click.
  if (list.getCheck(line) != page_.getLineCheck(id, line)) page_.clickLineCheck(id, line);
  // A refused click (a disabled list, a page that puts the box back) shows the page's state again.
  mirror(id);
}

void PageView::mirror(int id) {
  QWidget* widget = GetDlgItem(id);
  if (widget == nullptr) return;
  const PageControl& state = page_.control(id);
  mirroring_ = true;
  widget->setEnabled(state.enabled);
  widget->setVisible(state.visible);
  const bool listed =
      qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<QListWidget*>(widget) != nullptr;
  if (listed) {
    // The lists are compared before anything is rebuilt: a widget with "a", "b" against entries
    // "a", "c" stops at i = 1 and is refilled whole, while equal lists are left untouched.
    bool same = getCount(id) == static_cast<int>(state.entries.size());
    for (int i = 0; same && i < getCount(id); ++i) {
      if (auto* combo = qobject_cast<QComboBox*>(widget))
        same = comboEntryText(*combo, i) == state.entries[static_cast<std::size_t>(i)];
      else if (auto* list = qobject_cast<QListWidget*>(widget))
        same = list->item(i)->text().toStdString() == state.entries[static_cast<std::size_t>(i)];
    }
    if (!same) {
      resetContent(id);
      for (const std::string& entry : state.entries) addString(id, entry);
    }
    // Has to follow the refill, since emptying the list loses the selection.
    if (getCurSel(id) != state.selection) setCurSel(id, state.selection);
  }
  if (auto* list = dynamic_cast<CheckListBox*>(widget); list && state.keepsLineChecks) {
    for (int line = 0; line < list->count(); ++line) {
      const int check = page_.getLineCheck(id, line);
      if (list->getCheck(line) != check) list->setCheck(line, check);
    }
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget);
      button && (state.kind == ControlKind::checkBox || state.kind == ControlKind::radioButton)) {
    if (button->isChecked() != (state.check != 0)) {
      // An exclusive group will not let its checked button be unchecked, and checking one unchecks
      // another. Exclusivity is lifted so that this button alone takes the page's state, then put
      // back as it was.
      QButtonGroup* group = button->group();
      const bool exclusive = group && group->exclusive();
      if (group) group->setExclusive(false);
      button->setChecked(state.check != 0);
      if (group) group->setExclusive(exclusive);
    }
  }
  const bool textShown = state.kind != ControlKind::listBox && state.kind != ControlKind::dropList &&
                         state.kind != ControlKind::tabPlaceholder;
  // Writing only on a difference keeps text the user has just typed from being set over itself.
  if (textShown && controlText(id) != state.text) setControlText(id, state.text);
  mirroring_ = false;
}

void PageView::controlChanged(int id) {
  mirror(id);
}

void PageView::focusChanged() {
  QWidget* widget = GetDlgItem(page_.focusedControl());
  if (widget == nullptr) return;
  widget->setFocus(Qt::OtherFocusReason);
  if (!page_.focusTextSelected()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->selectAll();
  else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget))
    lines->selectAll();
  else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
    combo->lineEdit()->selectAll();
}

void PageView::repaintRequested() {
  update();
}

void PageView::pageToScreen(int& x, int& y) const {
  const QPoint global = mapToGlobal(QPoint(x, y));
  x = global.x();
  y = global.y();
}

void PageView::OnPaint(QPainter& painter) {
  if (drawing_) drawing_(painter);
}

SheetView::SheetView(PageSheet& sheet, QWidget* parent)
    : PropertySheet(sheet.caption(), parent), sheet_(sheet) {
  // Views are made in tab order, so an index means the same page in the sheet, in the window and
  // in views_.
  for (int i = 0; i < sheet_.getPageCount(); ++i) {
    views_.push_back(std::make_unique<PageView>(*sheet_.getPage(i)));
    addPage(*views_.back());
    PropertySheet::setTabText(i, sheet_.getTabText(i));
  }
  // The base class does the switch itself; calling the sheet's setActivePage from here would come
  // straight back to this function.
  sheet_.setViewActivation([this](int index) { return PropertySheet::setActivePage(index); });
  sheet_.setTabTextListener(
      [this](int index, const std::string& text) { PropertySheet::setTabText(index, text); });
}

SheetView::~SheetView() {
  // Both functions hold this view's address. With them cleared, the sheet switches its pages by
  // itself again.
  sheet_.setViewActivation(nullptr);
  sheet_.setTabTextListener(nullptr);
  // The views go before the window sheet, which must not reach them afterwards.
  while (!views_.empty()) views_.pop_back();
}

void SheetView::embed(Dialog& dialog, int placeholderId) {
  createEmbedded(dialog, placeholderId);
}

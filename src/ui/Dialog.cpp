/*
 * Builds a dialog from a template and lets the program work with its controls by numeric id. The
 * constructor picks the font, derives the dialog units from it and creates the widgets in template
 * order. DoModal fills the fields through OnInitDialog and UpdateData(false); OK reads them back
 * through UpdateData(true), and a field that fails throws out of the exchange and keeps the dialog
 * open. Widget signals go to notify, which calls the handler bound to that id and notification.
 * Modal scripts and the installed message box are static state shared between dialogs; a queued
 * script runs in place of the event loop.
 */
#include "ui/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <cmath>
#include <deque>
#include <limits>

#include "core/TextUtils.h"
#include "ui/CheckListBox.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/DialogControls.h"
#include "ui/ExchangeNumbers.h"
#include "ui/FieldDisplay.h"
#include "ui/LogicalFont.h"
#include "ui/SpinButton.h"
#include "ui/WindowMessageBox.h"

namespace {

// Draws a list item's text piece by piece, each piece after a tab at the next tab stop.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(QObject* parent, std::vector<int> stops)
      : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QStringList pieces = plain.text.split(QLatin1Char('\t'));
    // With the text emptied, the style draws only the background, selection and check box; the
    // pieces are then drawn on top.
    plain.text.clear();
    plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    painter->save();
    painter->setPen(plain.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
    // The text starts behind a line's check box, and its tab stops count from there.
    const int origin =
        plain.features & QStyleOptionViewItem::HasCheckIndicator
            ? plain.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &plain, plain.widget).left()
            : option.rect.left() + 2;
    int x = origin;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        // Past the last stop the value is the current offset, so the piece follows directly on the
        // one before it.
        const int stop = i - 1 < static_cast<qsizetype>(stops_.size()) ? stops_[i - 1] : x - origin;
        // A piece never moves back over its predecessor. With origin 2 and a stop at 40, a first
        // piece 15 wide ends at 17 and the next starts at 42; a first piece 50 wide ends at 52 and
        // the next starts there.
        x = std::max(x, origin + stop);
      }
      const QRect area(x, option.rect.top(), option.rect.right() - x, option.rect.height());
      painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, pieces[i]);
      x += option.fontMetrics.horizontalAdvance(pieces[i]);
    }
    painter->restore();
  }

  // As wide as the pieces are drawn, each from its tab stop: the raw text with its tabs would ask
  // for a width it never takes, and the list would show a scroll bar for nothing.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Only the height of this hint is kept; the width is worked out again below with the same
    // steps as in paint, and the two must stay in agreement.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QStringList pieces = plain.text.split(QLatin1Char('\t'));
    const QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
    int origin = 2;
    if (plain.features & QStyleOptionViewItem::HasCheckIndicator) {
      // No item position is known here, so the style is asked about a rectangle at 0, 0; the left
      // edge it returns is then the offset of the text itself.
      plain.rect = QRect(0, 0, size.width(), size.height());
      origin = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, plain.widget).left();
    }
    int x = origin;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        const int stop = i - 1 < static_cast<qsizetype>(stops_.size()) ? stops_[i - 1] : x - origin;
        x = std::max(x, origin + stop);
      }
      x += option.fontMetrics.horizontalAdvance(pieces[i]);
    }
    // The 2 pixels match the left margin. With a stop at 40 and pieces 15 and 20 wide, x goes 2,
    // 17, 42, 62 and the width is 64.
    size.setWidth(x + 2);
    return size;
  }

 private:
  std::vector<int> stops_;
};

// Scripts wait per template id, first in, first out. DoModal takes one from the front for each
// run.
std::map<int, std::deque<std::function<void(Dialog&)>>>& modalScripts() {
  static std::map<int, std::deque<std::function<void(Dialog&)>>> scripts;
  return scripts;
}

// Not owned. While it is null, dialogMessageBox falls back to its own message window.
MessageBoxService* installedMessageBox = nullptr;

QString toDisplay(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// Expects text with bare line feeds, as toPlainText gives it; text that already held "\r\n" would
// end up with a doubled carriage return.
std::string fromDisplay(const QString& text) {
  QString stored = text;
  stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return stored.toStdString();
}

// The text part of a combo or an edit: the control that can be typed into.
QLineEdit* editOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return nullptr;
}

}  // namespace

MessageBoxService& dialogMessageBox() {
  static WindowMessageBox warning(WindowMessageBox::Icons::application);
  return installedMessageBox ? *installedMessageBox : warning;
}

// Returns the service it replaces, so that a caller can put it back afterwards. The new one must
// stay alive as long as it is installed.
MessageBoxService* installDialogMessageBox(MessageBoxService* messageBox) {
  MessageBoxService* previous = installedMessageBox;
  installedMessageBox = messageBox;
  return previous;
}

DialogListBox::DialogListBox(QWidget* parent, std::vector<int> tabStopPixels)
    : QListWidget(parent), tabStops_(std::move(tabStopPixels)) {
  // A view does not take ownership of its delegate, so the list is made its parent. The stops come
  // from the member, as the parameter has already been moved from.
  setItemDelegate(new TabStopDelegate(this, tabStops_));
}

void scriptModal(int templateId, std::function<void(Dialog&)> script) {
  modalScripts()[templateId].push_back(std::move(script));
}

// The count is of scripts that were queued but not run, which tells a caller that an expected
// dialog did not open.
int clearModalScripts() {
  int count = 0;
  for (const auto& [id, scripts] : modalScripts()) count += static_cast<int>(scripts.size());
  modalScripts().clear();
  return count;
}

// ---------------------------------------------------------------------------------------------
// Data exchange

void DataExchange::prepare(int id, bool editText) {
  // Recorded before the value is touched, so that fail knows which control to return to and
  // whether its text can be selected.
  lastId_ = id;
  lastWasEditText_ = editText;
}

// Acts on the control exchanged last, so a check of a value has to follow directly on that value's
// exchange. It does not return: the exception unwinds DoDataExchange and is caught in UpdateData.
void DataExchange::fail() {
  if (QWidget* control = dialog_.GetDlgItem(lastId_)) {
    control->setFocus(Qt::OtherFocusReason);
    if (lastWasEditText_) {
      if (QLineEdit* edit = editOf(control)) edit->selectAll();
      if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) lines->selectAll();
    }
  }
  throw DataExchangeFailed();
}

// The message comes first and the focus moves after it, so the user ends up on the field to
// correct. Like fail, it does not return.
void DataExchange::failWith(const std::string& message) {
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  fail();
}

void DataExchange::text(int id, std::string& value) {
  prepare(id, true);
  if (saving_)
    value = dialog_.controlText(id);
  else
    dialog_.setControlText(id, value);
}

// Also serves list boxes, since getCurSel and setCurSel handle both kinds of control. An index of
// -1 stands for no selection.
void DataExchange::comboIndex(int id, int& index) {
  prepare(id, false);
  if (saving_)
    index = dialog_.getCurSel(id);
  else
    dialog_.setCurSel(id, index);
}

void DataExchange::listIndex(int id, int& index) {
  comboIndex(id, index);
}

// The index is the button's place in its group, not its id: in a group 10, 11, 12 with 11 checked,
// saving gives 1. With no button checked it gives -1, and loading -1 clears the group.
void DataExchange::radio(int firstId, int& index) {
  prepare(firstId, false);
  const std::vector<int> group = dialog_.radioGroup(firstId);
  if (saving_) {
    index = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
      if (auto* button = qobject_cast<QAbstractButton*>(dialog_.GetDlgItem(group[i]));
          button && button->isChecked())
        index = static_cast<int>(i);
    return;
  }
  // An exclusive group cannot show "none" unless exclusiveness is lifted while clearing.
  for (std::size_t i = 0; i < group.size(); ++i) {
    auto* button = qobject_cast<QAbstractButton*>(dialog_.GetDlgItem(group[i]));
    if (button == nullptr) continue;
    QButtonGroup* owner = button->group();
    const bool exclusive = owner && owner->exclusive();
    // Lifted for one button at a time and put back to its earlier value, so a group that was not
    // exclusive stays that way.
    if (owner) owner->setExclusive(false);
    button->setChecked(static_cast<int>(i) == index);
    if (owner) owner->setExclusive(exclusive);
  }
}

// Any value other than 0 checks the box, but saving writes 1 or 0, so a 5 comes back as 1. If the
// control is not a button, the value is left alone.
void DataExchange::check(int id, int& value) {
  prepare(id, false);
  auto* box = qobject_cast<QAbstractButton*>(dialog_.GetDlgItem(id));
  if (box == nullptr) return;
  if (saving_)
    value = box->isChecked() ? 1 : 0;
  else
    box->setChecked(value != 0);
}

void DataExchange::integer(int id, int& value) {
  prepare(id, true);
  if (!saving_) {
    dialog_.setControlText(id, exchangeIntegerText(value));
    return;
  }
  const std::optional<int> read = readExchangeInteger(dialog_.controlText(id));
  // failWith throws, so the line below is reached only with a number, and unreadable text leaves
  // the old value in place.
  if (!read) failWith(kEnterIntegerMessage);
  value = *read;
}

// Saving compares the control's text with the text of the current value, so the variable must
// still hold what was loaded for an untouched field to keep its full precision.
void DataExchange::real(int id, double& value) {
  prepare(id, true);
  if (!saving_) {
    dialog_.setControlText(id, exchangeRealText(value));
    return;
  }
  const std::string text = dialog_.controlText(id);
  // The text shows the value to fifteen digits: left as shown, it keeps the value itself rather
  // than the rounding the text reads back as.
  if (text == exchangeRealText(value)) return;
  const std::optional<double> read = readExchangeReal(text);
  if (!read) failWith(kEnterNumberMessage);
  value = *read;
}

// ---------------------------------------------------------------------------------------------
// Dialog

Dialog::Dialog(DialogTemplate dialogTemplate, QWidget* parent)
    : QDialog(parent), template_(std::move(dialogTemplate)) {
  setWindowTitle(QString::fromStdString(template_.caption));
  font_ = QFont(QString::fromStdString(mapFontFace(template_.fontFace)));
  // Points at the device's resolution, rounded as the window system rounds a font height.
  font_.setPixelSize((logicalDpiY() * template_.fontPoints + 36) / 72);
  // Without kerning, a text's width does not depend on which letters meet, and the alphabet
  // measured below gives a steady average.
  font_.setKerning(false);
  setFont(font_);
  const QFontMetrics metrics(font_);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The average width of the 52 letters, rounded: 340 pixels give 340 / 26 = 13 and (13 + 1) / 2 =
  // 7. The base units must be set before toPixelsX, toPixelsY or buildControls is used.
  baseUnitX_ = (letters / 26 + 1) / 2;
  baseUnitY_ = metrics.height();
  setFixedSize(toPixelsX(template_.width), toPixelsY(template_.height));
  buildControls();
}

Dialog::~Dialog() = default;

// A horizontal dialog unit is a quarter of the base width: with a base of 6, 50 units are 75
// pixels, and 5 units are 7.5, rounded to 8.
int Dialog::toPixelsX(int dialogUnits) const {
  return static_cast<int>(std::lround(dialogUnits * baseUnitX_ / 4.0));
}

// A vertical unit is an eighth of the base height: with a base of 13, 14 units are 22.75, rounded
// to 23 pixels.
int Dialog::toPixelsY(int dialogUnits) const {
  return static_cast<int>(std::lround(dialogUnits * baseUnitY_ / 8.0));
}

// Creates the widget as a child of the dialog, which therefore deletes it, and connects its
// signals to notify under the template id. Position and size are set afterwards in buildControls.
QWidget* Dialog::makeControl(const ControlTemplate& control) {
  const QString caption = QString::fromStdString(control.caption);
  switch (control.kind) {
    case ControlKind::pushButton:
    case ControlKind::defaultPushButton: {
      auto* button = new QPushButton(caption, this);
      // In a dialog, Qt makes push buttons auto-default, and one with the focus would then take
      // over Enter from the template's default button.
      button->setAutoDefault(false);
      button->setDefault(control.kind == ControlKind::defaultPushButton);
      connect(button, &QPushButton::clicked, this,
              [this, id = control.id] { notify(id, Notification::BN_CLICKED); });
      return button;
    }
    case ControlKind::edit: {
      auto* edit = new QLineEdit(caption, this);
      // textChanged also fires when code sets the text, so an EN_CHANGE handler can run while
      // UpdateData(false) is still filling the fields. The caption raises none, as it is set
      // before the connection.
      connect(edit, &QLineEdit::textChanged, this,
              [this, id = control.id] { notify(id, Notification::EN_CHANGE); });
      return edit;
    }
    case ControlKind::multiLineEdit: {
      auto* edit = new QPlainTextEdit(toDisplay(control.caption), this);
      edit->setReadOnly(true);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      return edit;
    }
    case ControlKind::editableMultiLineEdit: {
      auto* edit = new QPlainTextEdit(toDisplay(control.caption), this);
      // Tab moves on through the dialog, as from any other edit; Enter starts a line.
      edit->setTabChangesFocus(true);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      connect(edit, &QPlainTextEdit::textChanged, this,
              [this, id = control.id] { notify(id, Notification::EN_CHANGE); });
      return edit;
    }
    case ControlKind::staticText:
    case ControlKind::centredStaticText: {
      auto* label = new QLabel(caption, this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(
          (control.kind == ControlKind::centredStaticText ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      label->setWordWrap(true);
      return label;
    }
    case ControlKind::groupBox:
      return new QGroupBox(caption, this);
    case ControlKind::checkBox: {
      auto* box = new QCheckBox(caption, this);
      connect(box, &QCheckBox::clicked, this,
              [this, id = control.id] { notify(id, Notification::BN_CLICKED); });
      return box;
    }
    case ControlKind::radioButton: {
      auto* button = new QRadioButton(caption, this);
      // A group is known by the id of its first button: buttons 10 (start), 11, 20 (start), 21
      // make the groups 10 and 20. Without their own QButtonGroup, Qt would treat all radio
      // buttons of one parent as a single exclusive set.
      if (control.groupStart || buttonGroups_.empty() || radioGroups_.empty()) {
        buttonGroups_.push_back(new QButtonGroup(this));
        radioGroups_[control.id] = {};
        currentRadioGroup_ = control.id;
      }
      buttonGroups_.back()->addButton(button);
      radioGroups_[currentRadioGroup_].push_back(control.id);
      connect(button, &QRadioButton::clicked, this,
              [this, id = control.id] { notify(id, Notification::BN_CLICKED); });
      return button;
    }
    case ControlKind::dropList:
    case ControlKind::dropDown:
    case ControlKind::readOnlyDropDown: {
      auto* combo = new DialogComboBox(this);
      combo->setEditable(control.kind != ControlKind::dropList);
      // Otherwise Enter in the edit part would add the typed text to the list.
      combo->setInsertPolicy(QComboBox::NoInsert);
      // The line edit exists only once the combo is editable, so this has to come after
      // setEditable.
      if (control.kind == ControlKind::readOnlyDropDown) combo->lineEdit()->setReadOnly(true);
      combo->onDropDown = [this, id = control.id] { notify(id, Notification::CBN_DROPDOWN); };
      // activated is raised by a user's choice and not by setCurrentIndex, so setCurSel stays
      // silent. In the same way, textEdited below reports typing but not setEditText.
      connect(combo, &QComboBox::activated, this,
              [this, id = control.id] { notify(id, Notification::CBN_SELCHANGE); });
      if (QLineEdit* edit = combo->lineEdit())
        connect(edit, &QLineEdit::textEdited, this,
                [this, id = control.id] { notify(id, Notification::CBN_EDITCHANGE); });
      return combo;
    }
    case ControlKind::listBox:
    case ControlKind::checkListBox: {
      std::vector<int> stops;
      for (int stop : control.tabStops) stops.push_back(toPixelsX(stop));
      auto* list = control.kind == ControlKind::checkListBox ? new CheckListBox(this, stops)
                                                             : new DialogListBox(this, stops);
      // currentRowChanged fires for changes made by code too; the programmatic flag, set around
      // those calls, keeps them from reaching the handlers.
      connect(list, &QListWidget::currentRowChanged, this, [this, list, id = control.id] {
        if (!list->programmatic) notify(id, Notification::LBN_SELCHANGE);
      });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, id = control.id] { notify(id, Notification::LBN_DBLCLK); });
      return list;
    }
    case ControlKind::tabPlaceholder:
      return new QWidget(this);
    case ControlKind::spinButton:
      return new SpinButton(this);
    case ControlKind::checkTree:
      return new CheckTreeCtrl(this);
  }
  return new QWidget(this);
}

// Template order matters: it gives the default tab order, and a spin button is attached to the
// control just before it.
void Dialog::buildControls() {
  std::vector<QWidget*> groupBoxes;
  QWidget* previous = nullptr;
  for (const ControlTemplate& control : template_.controls) {
    QWidget* widget = makeControl(control);
    widget->setObjectName(QString::number(control.id));
    int height = toPixelsY(control.height);
    // A combo's template height includes its dropped list; the closed box is one line high.
    if (qobject_cast<QComboBox*>(widget)) height = std::min(height, widget->sizeHint().height());
    widget->setGeometry(toPixelsX(control.x), toPixelsY(control.y), toPixelsX(control.width), height);
    // Controls with id 0 or -1 exist but cannot be looked up. If two controls share another id,
    // the later one is found.
    if (control.id != 0 && control.id != -1) controls_[control.id] = widget;
    if (qobject_cast<QGroupBox*>(widget)) groupBoxes.push_back(widget);
    if (auto* spin = dynamic_cast<SpinButton*>(widget)) {
      // The edit before it has already been placed, so the spin button can be aligned to it. If
      // the control before it is not a line edit, the buddy passed is null.
      spin->setBuddy(qobject_cast<QLineEdit*>(previous));
      spin->alignRightOfBuddy();
    }
    previous = widget;
  }
  // A group box only frames its neighbours: it lies beneath them.
  for (QWidget* box : groupBoxes) box->lower();
}

// An id that starts no group is returned as a group of one, so the exchange still works on a lone
// button.
std::vector<int> Dialog::radioGroup(int firstId) const {
  const auto found = radioGroups_.find(firstId);
  return found == radioGroups_.end() ? std::vector<int>{firstId} : found->second;
}

// Returns null for an unknown id. The casts in the callers pass null on as null, so operations on
// a missing control do nothing or return an empty value.
QWidget* Dialog::GetDlgItem(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

std::string Dialog::controlText(int id) const {
  QWidget* control = GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return storedFieldText(*edit, edit->text());
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return fromDisplay(text->toPlainText());
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    const QString shown = combo->currentText();
    if (QLineEdit* edit = combo->lineEdit(); edit && edit->property("orvaleShownText").toString() == shown)
      return storedFieldText(*edit, shown);
    const int index = combo->currentIndex();
    // Typing into an editable combo leaves its current index unchanged, so the entry counts only
    // if its text is still the one shown; otherwise the typed text is returned as it is.
    if (index >= 0 && combo->itemText(index) == shown) return comboEntryText(*combo, index);
    return shown.toStdString();
  }
  if (auto* label = qobject_cast<QLabel*>(control)) return storedFieldText(*label, label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
  if (auto* box = qobject_cast<QGroupBox*>(control)) return box->title().toStdString();
  return {};
}

void Dialog::setControlText(int id, const std::string& text) {
  QWidget* control = GetDlgItem(id);
  const QString value = QString::fromStdString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // Done before setText, because setText can raise EN_CHANGE and the handler may read the field
    // back through controlText.
    showFieldText(*edit, text);
    edit->setText(fieldDisplayText(text));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(toDisplay(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->isEditable()) {
      if (QLineEdit* edit = combo->lineEdit()) showFieldText(*edit, text);
      combo->setEditText(fieldDisplayText(text));
    } else if (const int index = findComboEntry(*combo, text); index >= 0) {
      // Text that matches no entry of a plain drop list leaves its selection unchanged.
      combo->setCurrentIndex(index);
    }
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    showFieldText(*label, text);
    label->setText(fieldDisplayText(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(value);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(value);
  }
}

void Dialog::enableControl(int id, bool enabled) {
  if (QWidget* control = GetDlgItem(id)) control->setEnabled(enabled);
}

bool Dialog::isChecked(int id) const {
  const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(id));
  return button != nullptr && button->isChecked();
}

void Dialog::setChecked(int id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(checked);
}

void Dialog::addString(int id, const std::string& text) {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Qt selects the first entry added to an empty combo, which would overwrite the text in an
    // editable one; the text is put back after the entry is added.
    const QString keep = combo->currentText();
    addComboEntry(*combo, text);
    if (combo->isEditable()) combo->setEditText(keep);
  } else if (auto* list = dynamic_cast<DialogListBox*>(control)) {
    list->programmatic = true;
    list->addItem(QString::fromStdString(text));
    list->programmatic = false;
  }
}

void Dialog::resetContent(int id) {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->clear();
  } else if (auto* list = dynamic_cast<DialogListBox*>(control)) {
    // Clearing drops the current row, which would otherwise be reported as a selection made by the
    // user.
    list->programmatic = true;
    list->clear();
    list->programmatic = false;
  }
}

// Selects without notifying the dialog; chooseEntry is the counterpart that does. An index of -1
// clears the selection.
void Dialog::setCurSel(int id, int index) {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(index);
  } else if (auto* list = dynamic_cast<DialogListBox*>(control)) {
    list->programmatic = true;
    list->setCurrentRow(index);
    list->programmatic = false;
  }
}

int Dialog::getCurSel(int id) const {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
  if (auto* list = qobject_cast<QListWidget*>(control)) return list->currentRow();
  return -1;
}

// An index outside the list is ignored for both kinds of control. Both store under Qt::UserRole,
// which is the combo's default role.
void Dialog::setItemData(int id, int index, long long data) {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (index >= 0 && index < combo->count()) combo->setItemData(index, QVariant::fromValue(data));
  } else if (auto* list = qobject_cast<QListWidget*>(control)) {
    if (QListWidgetItem* item = list->item(index)) item->setData(Qt::UserRole, QVariant::fromValue(data));
  }
}

// Gives 0 for a missing entry or one without data, so a caller cannot tell these from a stored 0.
long long Dialog::getItemData(int id, int index) const {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->itemData(index).toLongLong();
  if (auto* list = qobject_cast<QListWidget*>(control))
    if (const QListWidgetItem* item = list->item(index)) return item->data(Qt::UserRole).toLongLong();
  return 0;
}

int Dialog::getCount(int id) const {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count();
  if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
  return 0;
}

// There is one handler per id and notification; binding again replaces the earlier one.
void Dialog::bind(int id, Notification notification, std::function<void()> handler) {
  handlers_[{id, notification}] = std::move(handler);
}

// A handler bound to the click of IDOK or IDCANCEL replaces the default, so it must call OnOK,
// OnCancel or EndDialog itself if the dialog is to close.
void Dialog::notify(int id, Notification notification) {
  if (notification == Notification::BN_CLICKED) {
    // OK and Cancel end the dialog unless the dialog handles them itself.
    if (!handlers_.contains({id, notification})) {
      if (id == IDOK) return OnOK();
      if (id == IDCANCEL) return OnCancel();
    }
  }
  const auto found = handlers_.find({id, notification});
  if (found != handlers_.end()) found->second();
}

void Dialog::OnPaint(QPainter&) {}

void Dialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // Runs after the dialog's own background; child controls are painted later and cover what is
  // drawn beneath them.
  OnPaint(painter);
}

// An override that fills lists should do so before calling this, since loading an index or a drop
// list's text can only select entries that are already there.
bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

// On failure, the fields exchanged before the failing one have already been stored, while those
// after it keep their old values.
bool Dialog::UpdateData(bool save) {
  DataExchange exchange(*this, save);
  try {
    DoDataExchange(exchange);
  } catch (const DataExchangeFailed&) {
    return false;
  }
  return true;
}

void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void Dialog::EndDialog(int result) {
  // Set before done, which emits the dialog's finished signal, so that code reacting to it already
  // sees the result.
  result_ = result;
  ended_ = true;
  QDialog::done(result);
}

int Dialog::DoModal() {
  // The result until EndDialog sets another, so a script that returns without ending the dialog
  // counts as Cancel.
  result_ = IDCANCEL;
  ended_ = false;
  OnInitDialog();
  auto& scripts = modalScripts();
  if (const auto found = scripts.find(template_.id); found != scripts.end() && !found->second.empty()) {
    // Taken off the queue before it runs, so a script that opens a dialog with the same template
    // id gets the next script and not itself again.
    const std::function<void(Dialog&)> script = std::move(found->second.front());
    found->second.pop_front();
    script(*this);
    return result_;
  }
  exec();
  return result_;
}

// Stands in for a user's typing: setText and setEditText do not raise textEdited, so it is emitted
// by hand. The multi-line edit needs no such step, as setPlainText raises the textChanged that is
// connected there.
void Dialog::typeText(int id, const std::string& text) {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
    combo->setEditText(QString::fromStdString(text));
    emit combo->lineEdit()->textEdited(combo->lineEdit()->text());
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(QString::fromStdString(text));
    emit edit->textEdited(edit->text());
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control); lines && !lines->isReadOnly()) {
    lines->setPlainText(toDisplay(text));
  }
}

void Dialog::chooseEntry(int id, int index) {
  QWidget* control = GetDlgItem(id);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  } else if (auto* list = dynamic_cast<DialogListBox*>(control)) {
    // The programmatic flag is left off here, so a change of row is reported as LBN_SELCHANGE.
    // Choosing the row that is already current reports nothing.
    list->setCurrentRow(index);
  }
}

void Dialog::clickButton(int id) {
  // click does nothing on a disabled button, just as for a user.
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->click();
}

void Dialog::doubleClickEntry(int id, int index) {
  if (auto* list = dynamic_cast<DialogListBox*>(GetDlgItem(id))) {
    // The row is selected first, so the handler of LBN_DBLCLK finds it through getCurSel. An index
    // without an item raises no double click.
    list->setCurrentRow(index);
    if (QListWidgetItem* item = list->item(index)) emit list->itemDoubleClicked(item);
  }
}

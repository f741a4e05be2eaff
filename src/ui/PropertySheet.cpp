#include "ui/PropertySheet.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

PropertyPage::PropertyPage(DialogTemplate dialogTemplate)
    : Dialog(dialogTemplate), templateCaption_(dialogTemplate.caption) {
  // A page is a child of its sheet, never a window of its own.
  setWindowFlags(Qt::Widget);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

PropertyPage::~PropertyPage() {
  if (sheet_ != nullptr) sheet_->forgetPage(*this);
}

void PropertyPage::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      if (plain) {
        // Passed on up: the sheet's owner is a dialog, which takes them as OK and Cancel.
        event->ignore();
        return;
      }
      break;
    default:
      break;
  }
  Dialog::keyPressEvent(event);
}

bool PropertyPage::OnSetActive() {
  // The first activation loaded the values already (OnInitDialog).
  if (created_) UpdateData(false);
  return true;
}

bool PropertyPage::OnKillActive() {
  return UpdateData(true);
}

bool PropertyPage::activate() {
  if (!created_) {
    OnInitDialog();
    // The page's own OnSetActive runs on every activation, the framework's loading only later.
    const bool result = OnSetActive();
    created_ = true;
    return result;
  }
  return OnSetActive();
}

PropertySheet::PropertySheet(std::string caption, QWidget* parent)
    : QWidget(parent), caption_(std::move(caption)) {
  tabs_ = new QTabWidget(this);
  // One row of tabs that scrolls when they do not fit.
  tabs_->tabBar()->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { onTabChanged(index); });
}

PropertySheet::~PropertySheet() {
  // The pages belong to whoever declared them; the tabs must not delete them.
  while (!pages_.empty()) forgetPage(*pages_.back());
}

void PropertySheet::forgetPage(PropertyPage& page) {
  switching_ = true;
  if (const int at = tabs_->indexOf(&page); at >= 0) tabs_->removeTab(at);
  page.setParent(nullptr);
  page.sheet_ = nullptr;
  std::erase(pages_, &page);
  if (active_ >= getPageCount()) active_ = getPageCount() > 0 ? getPageCount() - 1 : 0;
  switching_ = false;
}

void PropertySheet::addPage(PropertyPage& page) {
  page.sheet_ = this;
  pages_.push_back(&page);
  switching_ = true;
  tabs_->addTab(&page, QString::fromStdString(page.tabText()));
  switching_ = false;
}

PropertyPage* PropertySheet::getPage(int index) const {
  return index >= 0 && index < getPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void PropertySheet::createEmbedded(Dialog& dialog, int placeholderId) {
  setParent(&dialog);
  const QWidget* placeholder = dialog.GetDlgItem(placeholderId);
  const QRect area = placeholder ? placeholder->geometry() : dialog.rect();
  setGeometry(area);
  const QMargins margins = contentsMargins();
  tabs_->setGeometry(margins.left(), margins.top(), area.width() - margins.left() - margins.right(),
                     area.height() - margins.top() - margins.bottom());
  setFocusPolicy(Qt::NoFocus);
  show();
  raise();
  const int start = active_;
  for (int i = 0; i < getPageCount(); ++i) setActivePage(i);
  setActivePage(start);
}

bool PropertySheet::setActivePage(int index) {
  PropertyPage* next = getPage(index);
  if (next == nullptr) return false;
  PropertyPage* current = getActivePage();
  if (current != nullptr && current != next && current->isCreated() && !current->OnKillActive()) return false;
  switching_ = true;
  tabs_->setCurrentIndex(index);
  switching_ = false;
  active_ = index;
  return next->activate();
}

void PropertySheet::onTabChanged(int index) {
  if (switching_) return;
  // The user picked another tab: the page left must save first, or the tab goes back.
  const int wanted = index;
  switching_ = true;
  tabs_->setCurrentIndex(active_);
  switching_ = false;
  setActivePage(wanted);
}

void PropertySheet::setTabText(int index, const std::string& text) {
  if (index >= 0 && index < tabs_->count()) tabs_->setTabText(index, QString::fromStdString(text));
}

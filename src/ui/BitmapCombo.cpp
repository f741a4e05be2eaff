/*
 * Draws a combo box whose entries carry a picture, using one routine for both the open list and
 * the closed field. Texts and picture ids are only stored at first; prepare later loads the
 * pictures and adds the entries, each carrying its position in items_ as item data. The delegate
 * and paintEvent both translate Qt's state into a DrawItemInfo and pass it to drawItem, which uses
 * that position to find the picture and its column. Configuration therefore has to come before the
 * first attach or showing.
 */
#include "ui/BitmapCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "ui/DeviceContext.h"
#include "ui/SystemColors.h"

namespace {

constexpr int kItemHeight = 20;

// Paints the entries of the open list through the control's own item drawing.
class BitmapComboDelegate : public QStyledItemDelegate {
 public:
  // The combo is also the delegate's parent, so Qt deletes the delegate with it and the stored
  // pointer does not outlive the control.
  explicit BitmapComboDelegate(BitmapCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    DeviceContext dc(painter);
    BitmapCombo::DrawItemInfo info;
    info.itemIndex = index.row();
    info.rect = option.rect;
    if (option.state & QStyle::State_Selected) info.state |= BitmapCombo::Selected;
    if (!(option.state & QStyle::State_Enabled)) info.state |= BitmapCombo::Disabled;
    if (option.state & QStyle::State_HasFocus) info.state |= BitmapCombo::Focus;
    combo_->drawItem(dc, info);
  }

  // The width stays Qt's own estimate; only the height is fixed, so that the rows are equally tall
  // whatever the font.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kItemHeight);
    return size;
  }

 private:
  BitmapCombo* combo_;
};

}  // namespace

BitmapCombo::BitmapCombo(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new BitmapComboDelegate(this));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

BitmapCombo::~BitmapCombo() = default;

// Only stores the values. The ids are read once, in prepare, but the width is also used at every
// drawing, so changing it after preparation would shift the layout without reloading the pictures.
void BitmapCombo::setBitmaps(int pictureWidth, int normalId, int selectedId, int disabledId) {
  pictureWidth_ = pictureWidth;
  normalId_ = normalId;
  selectedId_ = selectedId;
  disabledId_ = disabledId;
}

// Appends to the items already there and numbers pictures across calls: after two items, the next
// three get pictures 2, 3 and 4, and the call returns 3. Items added after prepare do not reach
// the list.
int BitmapCombo::setItems(const std::vector<std::string>& texts, const std::vector<int>& columns) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto item = std::make_unique<Item>();
    item->pictureIndex = static_cast<int>(items_.size());
    // A missing column puts the picture first.
    item->column = i < columns.size() ? columns[i] : 1;
    item->text = texts[i];
    items_.push_back(std::move(item));
  }
  return static_cast<int>(texts.size());
}

void BitmapCombo::prepare() {
  if (prepared_) return;
  // The three colours equal the backgrounds of the normal, selected and disabled cable path strips
  // in BitmapResources.
  normal_.load(normalId_, pictureWidth_, QColor(255, 255, 255));
  selected_.load(selectedId_, pictureWidth_, QColor(0, 0, 128));
  disabled_.load(disabledId_, pictureWidth_, QColor(192, 192, 192));
  for (std::size_t i = 0; i < items_.size(); ++i)
    addItem(QString::fromStdString(items_[i]->text), QVariant(static_cast<int>(i)));
  prepared_ = true;
}

void BitmapCombo::attach() {
  prepare();
  // Runs on every call, so attaching again returns the choice to the first entry.
  setCurrentIndex(0);
}

void BitmapCombo::showEvent(QShowEvent* event) {
  // Selects the first entry only when this showing does the preparation; hiding and showing the
  // control again keeps the user's choice.
  if (!prepared_) {
    prepare();
    setCurrentIndex(0);
  }
  QComboBox::showEvent(event);
}

void BitmapCombo::drawItem(DeviceContext& dc, const DrawItemInfo& info) const {
  QColor text;
  QColor background;
  const ImageList* pictures;
  // Disabled wins over selected: a disabled control never looks chosen.
  if (info.state & Disabled) {
    text = systemColor(SystemColor::InactiveCaption);
    background = systemColor(SystemColor::InactiveCaptionText);
    pictures = &disabled_;
  } else if (info.state & Selected) {
    text = systemColor(SystemColor::HighlightText);
    background = systemColor(SystemColor::Highlight);
    pictures = &selected_;
  } else {
    text = systemColor(SystemColor::WindowText);
    background = systemColor(SystemColor::Window);
    pictures = &normal_;
  }
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(text);
  dc.setBkColor(background);
  dc.fillSolidRect(info.rect, background);
  if (info.state & Focus) dc.drawFocusRect(info.rect);
  // An index of -1, from an empty list, leaves just the background and the focus frame.
  if (info.itemIndex >= 0) {
    const QVariant data = itemData(info.itemIndex);
    bool ok = false;
    const int position = data.toInt(&ok);
    // An entry without a number as its data, or with one outside items_, gets no picture or text.
    if (ok && position >= 0 && position < static_cast<int>(items_.size())) {
      const Item& item = *items_[static_cast<std::size_t>(position)];
      const QRect& rc = info.rect;
      // Columns count from 1 and are one picture wide. With a width of 36, column 2 and a left
      // edge of 0, the picture starts at 36 and the text at 2 * 36 + 5 = 77.
      pictures->draw(item.pictureIndex, dc, rc.left() + (item.column - 1) * pictureWidth_, rc.top());
      dc.setBkMode(DeviceContext::Transparent);
      dc.setTextAlign(DeviceContext::AlignLeft | DeviceContext::AlignTop);
      dc.textOut(rc.left() + item.column * pictureWidth_ + 5, rc.top() + 2,
                 itemText(info.itemIndex).toStdString());
    }
  }
}

void BitmapCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Text and icon are blanked so that the style draws only the frame and arrow, leaving the
  // field's content to drawItem.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  DeviceContext dc(&painter);
  DrawItemInfo info;
  info.itemIndex = currentIndex();
  info.rect = field;
  if (!isEnabled()) info.state |= Disabled;
  // The closed field looks selected while it has the focus. When disabled as well, drawItem still
  // picks the disabled colours.
  if (hasFocus()) info.state |= Selected | Focus;
  drawItem(dc, info);
}

/*
 * Shows one item model through two table views: the grid itself for the body, and a second view
 * laid over its top that shows just the header rows. Grid column 0 is kept in the vertical header,
 * so a grid column c from 1 up is model column c - 1. A delegate remembers the open editor, which
 * lets the grid store, discard or fill in a text still being typed. setGridSize builds an item for
 * each cell, and the other methods rely on those items being there. Layout changes end in
 * placeHeaderRows, which lines the second view up again.
 */
#include "ui/SpreadsheetGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

// Knows the editor the view has open, so that the owner can store its text on demand, and lets a
// cell check keep a refused text out of the cell.
class SpreadsheetEditorTracker : public QStyledItemDelegate {
 public:
  SpreadsheetEditorTracker(QObject* parent, std::function<bool(const QModelIndex&, const QString&)> accepts)
      : QStyledItemDelegate(parent), accepts_(std::move(accepts)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Kept for openEditor and finish. The members are mutable because Qt declares this function
    // const.
    editor_ = editor;
    index_ = index;
    return editor;
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // The base class deletes the editor later, from the event loop, so the QPointer would still
    // hold it for a while. Clearing it here makes isEditingCell answer false at once.
    if (editor == editor_) editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

  // Both ways of storing a text pass here: the view's own commit and finish(). Returning early
  // leaves the model as it was, and the view may still close the editor, which drops the refused
  // text.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit != nullptr && !accepts_(index, edit->text()))
      return;
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  QLineEdit* openEditor() const { return qobject_cast<QLineEdit*>(editor_.data()); }
  QModelIndex editedIndex() const { return index_; }

  // The view commits and closes the editor as if the user had pressed Enter.
  void finish() {
    QWidget* editor = editor_.data();
    if (editor == nullptr) return;
    // The commit comes first, because it reads the text from the editor that the next signal
    // closes.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  // The view closes the editor as if the user had pressed Escape.
  void discard() {
    if (QWidget* editor = editor_.data()) emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }

 private:
  std::function<bool(const QModelIndex&, const QString&)> accepts_;
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex index_;
};

namespace {

// Set in place of QStandardItem's default flags, which would also allow dragging and dropping
// cells.
constexpr Qt::ItemFlags kBodyFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;

// The header rows' view shows header cells only: no frame, no scrolling of its own, no focus.
void makeStill(QTableView& view) {
  view.horizontalHeader()->hide();
  view.setFrameShape(QFrame::NoFrame);
  view.setFocusPolicy(Qt::NoFocus);
  view.setSelectionMode(QAbstractItemView::NoSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace

SpreadsheetGrid::SpreadsheetGrid(QWidget* parent)
    : QTableView(parent), model_(new QStandardItemModel(this)), headerRowsView_(new QTableView(this)) {
  // Looks cellCheck_ up at each call, so a check installed or replaced later takes effect without
  // a new delegate. The model column is turned back into a grid column by adding 1.
  tracker_ = new SpreadsheetEditorTracker(this, [this](const QModelIndex& index, const QString& text) {
    return !cellCheck_ || cellCheck_(index.row(), index.column() + 1, text.toStdString());
  });
  setItemDelegate(tracker_);
  setModel(model_);
  horizontalHeader()->hide();
  // Allows columns narrower than the style's usual minimum; the second view needs the same limit,
  // or a narrow column would differ between the two.
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
  verticalHeader()->setFixedWidth(kHeaderColumnWidth);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // scrollTo subtracts pixels from the vertical scroll bar's value, which is right only while that
  // bar counts pixels rather than rows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  headerRowsView_->setModel(model_);
  makeStill(*headerRowsView_);
  headerRowsView_->horizontalHeader()->setMinimumSectionSize(1);
  headerRowsView_->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
  headerRowsView_->verticalHeader()->setFixedWidth(kHeaderColumnWidth);
  headerRowsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, headerRowsView_->horizontalScrollBar(),
          &QAbstractSlider::setValue);
  // Copies each width change in the body to the second view, so that header cells keep the width
  // of the columns below them.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) { headerRowsView_->setColumnWidth(column, width); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { currentCellMoved(); });
  // The smallest grid, one header cell, so that every later call finds a valid model.
  setGridSize(1, 1, 1);
}

SpreadsheetGrid::~SpreadsheetGrid() = default;

// Rebuilds the model from nothing. Sizes out of range are corrected, not refused: setGridSize(0,
// 0, 5) gives 3 header rows, 3 rows and 1 column. resizing_ is set first, because clearing the
// current cell would otherwise run the owner's hook on a half-built grid. The open editor is
// discarded before its cell disappears, so its text is not stored.
void SpreadsheetGrid::setGridSize(int rows, int columns, int headerRows) {
  resizing_ = true;
  tracker_->discard();
  headerRows_ = std::clamp(headerRows, 1, 3);
  rows = std::max(rows, headerRows_);
  columns = std::max(columns, 1);
  selectionModel()->clearCurrentIndex();
  clearSpans();
  headerRowsView_->clearSpans();
  model_->clear();
  // The font may have changed since the last size; the header rows must line up with the body.
  headerRowsView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  model_->setRowCount(rows);
  // One column fewer than asked, as the header column is no model column: 4 grid columns make 3
  // here.
  model_->setColumnCount(columns - 1);
  const QBrush headerFace = palette().brush(QPalette::Button);
  for (int row = 0; row < rows; ++row) {
    // Created even though empty, because setCellText and the other accessors use the item of
    // column 0 without a null check.
    model_->setVerticalHeaderItem(row, new QStandardItem());
    for (int column = 0; column + 1 < columns; ++column) {
      auto* item = new QStandardItem();
      if (row < headerRows_) {
        // Enabled but neither selectable nor editable, which keeps editors out of the header rows.
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(headerFace);
      } else {
        item->setFlags(kBodyFlags);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      model_->setItem(row, column, item);
    }
    // Both views share the model, so the second one has to hide each body row.
    headerRowsView_->setRowHidden(row, row >= headerRows_);
  }
  for (int column = 0; column + 1 < columns; ++column) setColumnWidth(column, kDefaultColumnWidth);
  setGridColumnWidth(0, kHeaderColumnWidth);
  resizing_ = false;
  placeHeaderRows();
}

int SpreadsheetGrid::gridRows() const {
  return model_->rowCount();
}

int SpreadsheetGrid::gridColumns() const {
  return model_->columnCount() + 1;
}

bool SpreadsheetGrid::isCell(int row, int column) const {
  return row >= 0 && row < gridRows() && column >= 0 && column < gridColumns();
}

bool SpreadsheetGrid::isBodyCell(int row, int column) const {
  return isCell(row, column) && row >= headerRows_ && column >= 1;
}

// Writes to the model directly, so the cell check is not asked; it judges typed texts only.
void SpreadsheetGrid::setCellText(int row, int column, const std::string& text) {
  if (!isCell(row, column)) return;
  QStandardItem* item = column == 0 ? model_->verticalHeaderItem(row) : model_->item(row, column - 1);
  item->setText(QString::fromStdString(text));
}

std::string SpreadsheetGrid::cellText(int row, int column) const {
  if (!isCell(row, column)) return {};
  const QStandardItem* item = column == 0 ? model_->verticalHeaderItem(row) : model_->item(row, column - 1);
  return item->text().toStdString();
}

void SpreadsheetGrid::setCellBackground(int row, int column, const QColor& color) {
  if (!isCell(row, column)) return;
  QStandardItem* item = column == 0 ? model_->verticalHeaderItem(row) : model_->item(row, column - 1);
  if (color.isValid())
    item->setBackground(color);
  else
    item->setData(QVariant(), Qt::BackgroundRole);
}

QColor SpreadsheetGrid::cellBackground(int row, int column) const {
  if (!isCell(row, column)) return {};
  const QStandardItem* item = column == 0 ? model_->verticalHeaderItem(row) : model_->item(row, column - 1);
  const QVariant background = item->data(Qt::BackgroundRole);
  return background.isValid() ? background.value<QBrush>().color() : QColor();
}

// Ignores requests outside the header rows, those touching column 0 and those covering fewer than
// two columns. Merging columns 1 to 3 sets a span of 3 at model column 0. Both views get it, since
// each holds its own spans.
void SpreadsheetGrid::mergeCells(int row, int firstColumn, int lastColumn) {
  if (row < 0 || row >= headerRows_ || firstColumn < 1 || lastColumn <= firstColumn ||
      lastColumn >= gridColumns())
    return;
  const int span = lastColumn - firstColumn + 1;
  setSpan(row, firstColumn - 1, 1, span);
  headerRowsView_->setSpan(row, firstColumn - 1, 1, span);
}

int SpreadsheetGrid::mergedColumns(int row, int column) const {
  if (!isCell(row, column) || column == 0) return 1;
  return headerRowsView_->columnSpan(row, column - 1);
}

// For column 0 the second view is also placed again, because its total width includes the header
// column. Other columns outside the grid are ignored.
void SpreadsheetGrid::setGridColumnWidth(int column, int width) {
  if (column == 0) {
    verticalHeader()->setFixedWidth(width);
    headerRowsView_->verticalHeader()->setFixedWidth(width);
    placeHeaderRows();
  } else if (column > 0 && column < gridColumns()) {
    setColumnWidth(column - 1, width);
    headerRowsView_->setColumnWidth(column - 1, width);
  }
}

// Works in two passes and never narrows a column. The first fits each column to its unmerged
// cells; the second must follow, as it compares a merged text with the widths already reached. A
// merged cell over two columns of 35 has 70; if its text needs 90, the last column grows by 20 to
// 55.
void SpreadsheetGrid::widenColumnsToTexts() {
  // The style's focus margin plus 1. A metric of 2 gives a margin of 3, so a text 40 wide needs 40
  // + 6 + 1 + 4 = 51.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const auto needed = [&](int row, int column) {
    const QFontMetrics metrics(row < headerRows_ ? headerRowsView_->font() : font());
    // The margins either side of the text, the grid line, and a little air.
    return metrics.horizontalAdvance(QString::fromStdString(cellText(row, column))) + 2 * margin + 1 + 4;
  };
  for (int column = 1; column < gridColumns(); ++column) {
    int width = gridColumnWidth(column);
    for (int row = 0; row < gridRows(); ++row)
      if (mergedColumns(row, column) <= 1) width = std::max(width, needed(row, column));
    if (width != gridColumnWidth(column)) setGridColumnWidth(column, width);
  }
  for (int row = 0; row < headerRows_; ++row)
    for (int column = 1; column < gridColumns(); ++column) {
      const int span = mergedColumns(row, column);
      if (span <= 1) continue;
      int total = 0;
      for (int c = column; c < column + span; ++c) total += gridColumnWidth(c);
      const int last = column + span - 1;
      if (const int lack = needed(row, column) - total; lack > 0)
        setGridColumnWidth(last, gridColumnWidth(last) + lack);
    }
}

int SpreadsheetGrid::gridColumnWidth(int column) const {
  if (column == 0) return verticalHeader()->width();
  return column > 0 && column < gridColumns() ? columnWidth(column - 1) : 0;
}

int SpreadsheetGrid::averageCharWidth() const {
  return fontMetrics().averageCharWidth();
}

void SpreadsheetGrid::getCurrentCell(int& row, int& column) const {
  const QModelIndex current = currentIndex();
  row = -1;
  column = -1;
  // A current index in a header row is reported as no current cell.
  if (!current.isValid() || current.row() < headerRows_) return;
  row = current.row();
  column = current.column() + 1;
}

void SpreadsheetGrid::setCurrentCell(int row, int column) {
  if (!isBodyCell(row, column)) {
    selectionModel()->clearCurrentIndex();
    return;
  }
  const QModelIndex index = model_->index(row, column - 1);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

// Runs on every change of the current index, including its clearing. The hook gets no arguments
// and asks getCurrentCell, which may answer (-1, -1).
void SpreadsheetGrid::currentCellMoved() {
  if (!resizing_ && currentCellHook_) currentCellHook_();
}

bool SpreadsheetGrid::isEditingCell() const {
  return tracker_->openEditor() != nullptr;
}

bool SpreadsheetGrid::storeEditingCell() {
  QLineEdit* editor = tracker_->openEditor();
  if (editor == nullptr) return true;
  const QModelIndex index = tracker_->editedIndex();
  // Asked before finish(), because committing would close the editor even on a refusal. An
  // accepted text is checked a second time in setModelData, so the check should give the same
  // answer twice and have no side effects.
  if (cellCheck_ && !cellCheck_(index.row(), index.column() + 1, editor->text().toStdString())) return false;
  tracker_->finish();
  return true;
}

void SpreadsheetGrid::typeInCell(int row, int column, const std::string& text) {
  if (!isBodyCell(row, column)) return;
  setCurrentCell(row, column);
  // An editor already open on this cell is reused, and its text is replaced below.
  if (!isEditingCell()) edit(currentIndex());
  if (QLineEdit* editor = tracker_->openEditor()) editor->setText(QString::fromStdString(text));
}

// The height of the strip at the top of the viewport that the second view covers; scrollTo keeps
// body cells out of it.
int SpreadsheetGrid::frozenHeight() const {
  int height = 0;
  for (int row = 0; row < headerRows_ && row < gridRows(); ++row) height += rowHeight(row);
  return height;
}

// The second view is a child of the grid, not of its viewport, so it starts inside the frame and
// spans the header column as well as the viewport. Raising it keeps it above the body.
void SpreadsheetGrid::placeHeaderRows() {
  const int frame = frameWidth();
  headerRowsView_->setGeometry(frame, frame, verticalHeader()->width() + viewport()->width(), frozenHeight());
  headerRowsView_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  headerRowsView_->raise();
}

void SpreadsheetGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placeHeaderRows();
}

// Qt calls this when the table's layout changes without a resize, for example when row heights
// change, which alters the height of the header strip.
void SpreadsheetGrid::updateGeometries() {
  QTableView::updateGeometries();
  placeHeaderRows();
}

QModelIndex SpreadsheetGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
  // The header rows lie under their still copy and never become current.
  if (next.isValid() && next.row() < headerRows_) return currentIndex();
  return next;
}

void SpreadsheetGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (!index.isValid() || index.row() < headerRows_) return;
  // A body cell scrolled to the top would hide under the header rows.
  const int covered = frozenHeight() - visualRect(index).top();
  if (covered > 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - covered);
}

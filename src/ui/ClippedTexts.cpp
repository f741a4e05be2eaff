/*
 * Finds texts in a window that need more room than their control gives them. A Collector walks the
 * widget tree depth first, picks a measuring method by widget type and records each text whose
 * need in pixels exceeds the space available. The measures come from the widget's own font and
 * style, so results hold for the style and font in use. findClippedTexts runs the walk, and
 * describeClippedTexts turns its findings into lines of text.
 */
#include "ui/ClippedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <algorithm>

#include "ui/DialogControls.h"

namespace {

// Serves one walk over one window: visit gathers the findings in found, in the order the widgets
// are met. It keeps only a reference to the window, which must outlive it.
class Collector {
 public:
  explicit Collector(const QWidget& window) : window_(window) {}

  void visit(const QWidget& widget) {
    // A control shrunk to nothing is kept out of sight on purpose (another draws in its place).
    if (&widget != &window_ && (!widget.isVisibleTo(&window_) || widget.width() <= 0 || widget.height() <= 0))
      return;
    // The window itself is measured too. isVisibleTo asks whether a widget would show if the
    // window did, so the window need not be on screen, and a hidden widget takes its whole subtree
    // out of the walk. Children that are windows of their own are left out.
    measure(widget);
    for (const QObject* child : widget.children())
      if (const auto* childWidget = qobject_cast<const QWidget*>(child);
          childWidget && !childWidget->isWindow())
        visit(*childWidget);
  }

  std::vector<ClippedText> found;

 private:
  void add(const QWidget& widget, const char* kind, const QString& text, int needed, int available) {
    // A text that fits exactly is not reported.
    if (needed <= available) return;
    const QString id = widget.objectName();
    // The control is named by its kind and, when it has one, its object name, as in "label title".
    found.push_back({kind + std::string(id.isEmpty() ? "" : " " + id.toStdString()), text.toStdString(),
                     needed, available});
  }

  // What a button or label draws of its text: a single "&" marks the next letter and takes no room.
  static QString withoutMnemonics(QString text) {
    // Doubled ampersands are parked as a control character first, or the removal of single ones
    // would take them too. "Save && &Close" becomes "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
  }

  void measure(const QWidget& widget) {
    // The first matching type decides, and a widget of no listed type is not measured, though its
    // children still are.
    const QFontMetrics metrics(widget.font());
    const QStyle& style = *widget.style();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
      measureLabel(*label, metrics);
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
      measureIndicatorButton(*box, metrics, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing,
                             "check box");
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
      measureIndicatorButton(*radio, metrics, QStyle::PM_ExclusiveIndicatorWidth,
                             QStyle::PM_RadioButtonLabelSpacing, "radio button");
    } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
      if (button->text().isEmpty()) return;
      // The frame is taken off both sides: a button 75 pixels wide with a frame of 2 leaves 71 for
      // its text.
      const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
      add(widget, "button", button->text(), metrics.horizontalAdvance(withoutMnemonics(button->text())),
          button->width() - 2 * frame);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
      measureGroupBox(*group, metrics);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
      measureEdit(*edit, metrics);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
      // An editable combo shows its text in its own edit, which is measured as an edit; a combo
      // of pictures lays out its entries itself.
      if (!combo->isEditable() && !combo->inherits("BitmapCombo")) measureDropList(*combo, metrics);
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
      measureList(*list, metrics);
    } else if (const auto* bar = qobject_cast<const QTabBar*>(&widget)) {
      measureTabBar(*bar);
    } else if (const auto* table = qobject_cast<const QTableView*>(&widget)) {
      measureTable(*table, metrics);
    }
  }

  void measureLabel(const QLabel& label, const QFontMetrics& metrics) {
    // Only a label set to plain text has its ampersands measured as characters.
    const QString text = label.textFormat() == Qt::PlainText ? label.text() : withoutMnemonics(label.text());
    if (text.isEmpty()) return;
    // The label's margin lies inside its contents rectangle and is taken off on all four sides.
    const QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // Without wrapping only the line breaks in the text count, so the widest line decides. The
    // height is not checked here.
    if (!label.wordWrap()) {
      int widest = 0;
      for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
      add(label, "label", text, widest, room.width());
      return;
    }
    // A wrapped label shows the lines that fit its height; a word wider than the label is cut.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
    add(label, "label", text, wrapped.width(), room.width());
    add(label, "label (lines)", text, wrapped.height(), room.height());
  }

  void measureIndicatorButton(const QAbstractButton& button, const QFontMetrics& metrics,
                              QStyle::PixelMetric indicator, QStyle::PixelMetric spacing, const char* kind) {
    if (button.text().isEmpty()) return;
    const QStyle& style = *button.style();
    // Indicator, gap and text share the button's full width: 13, 6 and 80 pixels need 99, so a
    // button 95 wide is reported.
    const int needed = style.pixelMetric(indicator, nullptr, &button) +
                       style.pixelMetric(spacing, nullptr, &button) +
                       metrics.horizontalAdvance(withoutMnemonics(button.text()));
    add(button, kind, button.text(), needed, button.width());
  }

  void measureGroupBox(const QGroupBox& group, const QFontMetrics& metrics) {
    if (group.title().isEmpty()) return;
    // The style is asked where the title begins, which depends on the alignment. Only that left
    // edge is used; the title's width is measured from the text itself.
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group.alignment();
    const QRect label =
        group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    add(group, "group box", group.title(),
        label.left() + metrics.horizontalAdvance(withoutMnemonics(group.title())), group.width());
  }

  void measureEdit(const QLineEdit& edit, const QFontMetrics& metrics) {
    // In the other echo modes the edit does not simply show its text, so the text's width would
    // say nothing.
    if (edit.text().isEmpty() || edit.echoMode() != QLineEdit::Normal) return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    // The style gives the area inside the frame, and the edit's own text margins come off after
    // that.
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    room = room.marginsRemoved(edit.textMargins());
    // The edit keeps one pixel clear on either side of its text.
    add(edit, "edit", edit.text(), metrics.horizontalAdvance(edit.text()), room.width() - 2);
  }

  void measureDropList(const QComboBox& combo, const QFontMetrics& metrics) {
    // Only the entry shown at present is measured, not the rest of the list.
    if (combo.currentText().isEmpty()) return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    // The edit field is the part of the combo left for the text beside the arrow.
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    add(combo, "drop list", combo.currentText(), metrics.horizontalAdvance(combo.currentText()),
        field.width());
  }

  void measureList(const QListWidget& list, const QFontMetrics& metrics) {
    // Tab stops are known only for a DialogListBox; any other list is measured as having none.
    const auto* dialogList = dynamic_cast<const DialogListBox*>(&list);
    const std::vector<int> none;
    const std::vector<int>& stops = dialogList ? dialogList->tabStops() : none;
    const int width = list.viewport()->width();
    for (int row = 0; row < list.count(); ++row) {
      const QListWidgetItem& item = *list.item(row);
      // Text starts 2 pixels in, unless the line can have a check box: then the style tells where
      // the text begins after the box, counted from the line's left edge.
      int origin = 2;
      if (item.flags() & Qt::ItemIsUserCheckable) {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualItemRect(&item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item.text();
        origin = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list).left() -
                 list.visualItemRect(&item).left();
      }
      // Each tab starts a new column. With origin 2 and one stop at 60, the first piece must end
      // by 62 and the second starts there. If the first is 70 wide it ends at 72, is reported, and
      // pushes the second to 72.
      const QStringList pieces = item.text().split(QLatin1Char('\t'));
      int x = origin;
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
          // A tab beyond the last stop adds no space: the fallback makes origin + stop equal to x,
          // so the piece follows straight on.
          const int stop = i - 1 < static_cast<qsizetype>(stops.size())
                               ? stops[static_cast<std::size_t>(i - 1)]
                               : x - origin;
          x = std::max(x, origin + stop);
        }
        const int end = x + metrics.horizontalAdvance(pieces[i]);
        const bool last = i + 1 == pieces.size();
        // A piece may run up to the next stop; the last one, or one with no stop after it, up to
        // the viewport's edge.
        const int limit = !last && i < static_cast<qsizetype>(stops.size())
                              ? origin + stops[static_cast<std::size_t>(i)]
                              : width;
        add(list, "list column", pieces[i], end, limit);
        x = end;
      }
    }
  }

  void measureTabBar(const QTabBar& bar) {
    if (bar.count() == 0) return;
    // The bar's own wish: every tab at its full size, side by side.
    const int needed = bar.sizeHint().width();
    QString texts;
    for (int i = 0; i < bar.count(); ++i)
      texts += (i > 0 ? QStringLiteral(" | ") : QString()) + bar.tabText(i);
    // The holder's width is the limit when there is a parent, not the width the bar has at the
    // moment.
    const QWidget* holder = bar.parentWidget();
    add(bar, "tab bar", texts, needed, holder ? holder->width() : bar.width());
  }

  void measureTable(const QTableView& table, const QFontMetrics& metrics) {
    const QAbstractItemModel* model = table.model();
    if (model == nullptr) return;
    // The space Qt's own item drawing leaves on each side of a cell's text.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
      if (table.isRowHidden(row)) continue;
      for (int column = 0; column < model->columnCount(); ++column) {
        if (table.isColumnHidden(column)) continue;
        const QString text = model->index(row, column).data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        int width = 0;
        // A cell spanning several columns has their widths together. The lower bound of 1 makes
        // sure its own column counts.
        for (int c = column; c < column + std::max(1, table.columnSpan(row, column)); ++c)
          width += table.columnWidth(c);
        // The text keeps a margin either side, and the grid line takes a pixel of the cell.
        add(table, "grid cell", text,
            metrics.horizontalAdvance(text) + 2 * margin + (table.showGrid() ? 1 : 0), width);
      }
    }
  }

  // The widget against which visibility is judged throughout the walk.
  const QWidget& window_;
};

}  // namespace

std::vector<ClippedText> findClippedTexts(const QWidget& window) {
  Collector collector(window);
  collector.visit(window);
  return collector.found;
}

std::string describeClippedTexts(const std::vector<ClippedText>& clipped) {
  std::string text;
  // One line for each finding, such as: label title: "Span length" needs 80 px, has 72. Without
  // findings the result is an empty string.
  for (const ClippedText& entry : clipped)
    text += entry.control + ": \"" + entry.text + "\" needs " + std::to_string(entry.needed) + " px, has " +
            std::to_string(entry.available) + "\n";
  return text;
}

#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/TextStyle.h"
#include "graphs/ViewReportWriter.h"
#include "report/ReportText.h"

class GraphicElement;
class ReportElement;
class ReportTable;
class ScreenDevice;

// Lays a report out as graphic elements (texts and lines in world coordinates, y growing upward)
// for the report view and the printer, and answers the paginator's measure and split requests
// with the same device fonts, so what is measured is what is drawn. In collecting mode it only
// remembers the leaf elements it is handed.
//
// Speed without changing a result: a text is measured on a graphic text on the stack, never a new element,
// the height of a line of a style and the width of a column of characters are kept per style, and a piece too
// wide for the line is cut at the last word end that fits, found by a binary search over its word ends
// instead of moving one word at a time.
class MFCViewReportWriter : public ViewReportWriter {
 public:
  static constexpr double kScreenStartY = 32000.0;
  static constexpr int kTableFeedTypeface = 4;
  static constexpr int kTableFeedPointSize = 9;

  MFCViewReportWriter();
  ~MFCViewReportWriter() override;
  MFCViewReportWriter(const MFCViewReportWriter&) = delete;
  MFCViewReportWriter& operator=(const MFCViewReportWriter&) = delete;

  void reset() override;
  void visit(const ReportDoc& doc) override;
  void visit(const ReportChapter& chapter) override;
  void visit(const ReportParagraph& paragraph) override;
  void visit(const ReportTable& table) override;
  void visit(const ReportText& text) override;
  void visit(const ReportLineFeed& lineFeed) override;
  void visit(const ReportLine& line) override;
  void visit(const ReportHeaderFooter& headerFooter) override;
  void visit(const ReportPage& page) override;
  void visit(const ReportGraphic& graphic) override;

  ReportSize measure(const ReportDoc& doc) override;
  ReportSize measure(const ReportChapter& chapter) override;
  ReportSize measure(const ReportParagraph& paragraph) override;
  ReportSize measure(const ReportText& text) override;
  ReportSize measure(const ReportLineFeed& lineFeed) override;
  ReportSize measure(const ReportTable& table) override;
  ReportSize measure(const ReportLine& line) override;
  ReportSize measure(const ReportPage& page) override;
  ReportSize measure(const ReportGraphic& graphic) override;

  void advanceLine(const ReportLine& line) override;
  ReportPieces split(const ReportTable& table, double availableHeight, bool force) override;
  // The force flag changes nothing for a paragraph.
  ReportPieces split(const ReportParagraph& paragraph, double availableHeight, bool force) override;

  double getPageWidth() const override { return pageWidth_; }
  double getPageHeight() const override { return pageHeight_; }

  // A negative size is refused; otherwise the margins and the usable size follow.
  void setPageWidth(double width) override;
  void setPageHeight(double height);
  // Percent of the page; refused (false, old value kept) unless the value plus the opposite
  // margin lies in (0, 100]. They take effect with the next page size.
  bool setLeftMargin(int percent);
  bool setRightMargin(int percent);
  bool setTopMargin(int percent);
  bool setBottomMargin(int percent);
  void setMarginsEnabled(bool enabled) { marginsEnabled_ = enabled; }
  // On paper a column is as wide as its widest text, and no value ever stands beside another row's
  // label:
  // - a text followed by empty cells of its row may run on over them (where the table has no grid,
  //   or the text is alone in its row), so a one-cell row is set once, across the table;
  // - texts keep a blank's room between them, half on either side, and a column without any
  //   text takes no room;
  // - a table still wider than the usable width, but by less than a third, is set smaller (its
  //   fonts at fewer points, its rows as high as before) so that it fits as it is;
  // - a wider table is set in groups of columns, one below the other: a form (label and value
  //   pairs side by side, a label being a text ending in a colon) in groups of whole pairs,
  //   any other table with its header columns again in every group (column 1 when it declares
  //   none, and the next columns where they name rows the first leaves unnamed), so each value
  //   stays beside its row's name; groups still too wide are set smaller;
  // - in a form, a label after another pair stands three blanks from that pair's value.
  // A text wider than the usable width wraps like a paragraph, a word wider than the line (a path)
  // cut after a folder where one fits; a line of large type never runs into the text above it.
  // Off by default: the screen scrolls instead.
  void setTablesFitWidth(bool fit) { tablesFitWidth_ = fit; }
  bool getTablesFitWidth() const { return tablesFitWidth_; }
  // The columns of each group the table is set in, as visit sets it (one group holding every column
  // where it is set whole).
  std::vector<std::vector<int>> columnGroupsOf(const ReportTable& table);
  // Not owned; without one everything measures 0.
  void setDevice(ScreenDevice* device);
  ScreenDevice* getDevice() const { return device_; }
  void setScale(double scale) { scale_ = scale; }
  double getScale() const { return scale_; }
  void setLayoutMode(bool layout) { layoutMode_ = layout; }
  bool getLayoutMode() const { return layoutMode_; }
  void setPosition(double x, double y, double lineHeight);
  double getX() const { return x_; }
  double getY() const { return y_; }
  double getLineHeight() const { return lineHeight_; }
  double getUsableWidth() const { return usableWidth_; }
  double getUsableHeight() const { return usableHeight_; }
  double getLeftMarginSize() const { return leftMargin_; }
  double getTopMarginSize() const { return topMargin_; }

  // The laid-out output, owned here.
  const std::vector<GraphicElement*>* getElements() const override { return &elementView_; }
  void clearElements();
  std::vector<const ReportElement*> getCollected() const { return collected_; }
  void clearCollected() { collected_.clear(); }
  // For a printed page: the pen at the top margin, every line starting at the left margin.
  void resetForPrinting();

  // How many texts were measured on the device; for tests of the speed rules.
  long getMeasureCount() const { return measureCount_; }

  // One line of wrapped pieces.
  using WrappedLine = std::vector<ReportText>;
  // The pieces wrapped into lines of the usable width, each piece keeping its style.
  // A path wraps after its folder separators instead of at blanks.
  std::vector<WrappedLine> wrap(const std::vector<ReportText>& pieces, bool path = false);
  // The same wrapping by the plain rule, one word moved at a time; kept to check the fast one.
  std::vector<WrappedLine> wrapPlainly(const std::vector<ReportText>& pieces);
  // The size of a text in a style on the device.
  ReportSize measureText(const std::string& text, const TextStyle& style);

 private:
  struct TableGeometry {
    // Indexed from 1, like the table.
    std::vector<int> rowLines, columnLines;
    std::vector<double> columnContent, rowContent, columnWidth, rowHeight;
    double width = 0.0, height = 0.0;
    // Point sizes are this fraction of the table's (1: as the table says).
    double fontScale = 1.0;
    // On paper, room kept free in each column around its texts: a blank, half on either side,
    // so that a value never runs into the next column's label.
    double padding = 0.0;
    // On paper, room kept free left of the texts of a form's column of labels (indexed from 1),
    // so that a pair's value and the next pair's label are read apart.
    std::vector<double> lead;
  };
  // The columns of one group as laid out: their numbers (the repeated header columns first), the
  // grid lines around them, indexed from 1 like the table's, and their widths.
  struct ColumnGroup {
    std::vector<int> columns;
    std::vector<int> lines;
    std::vector<double> content, width;
    // The lead of each column (see TableGeometry::lead); none where a group begins.
    std::vector<double> lead;
    double total = 0.0;
  };
  // How a table is set: its geometry and its groups of columns.
  struct TableLayout {
    TableGeometry g;
    std::vector<ColumnGroup> groups;
  };
  struct Cut {
    std::string head, tail;
  };
  enum class CutRule { binarySearch, wordByWord, afterSeparators };

  std::vector<WrappedLine> wrapWith(const std::vector<ReportText>& pieces, CutRule rule);
  std::optional<Cut> cutToFit(const std::string& text, const TextStyle& style, double width, CutRule rule,
                              std::string& failureTail);
  void recompute();
  void newLines(double count);
  void raiseLineHeight(double height, bool force);
  double charsWidth(double count, int typeface, int pointSize);
  double linesHeight(double count, int typeface, int pointSize);
  double cellTextWidth(const std::string& text, const TextStyle& style);
  void place(const ReportText& text);
  // A text wider than the usable width, on paper: it wraps like a paragraph.
  bool wrapsOnPaper(const ReportText& text);
  // The bytes of the longest head of the text that fits the width, cut after the last folder
  // separator in it where it has one: at least one character.
  std::size_t longestFittingHead(const std::string& text, const TextStyle& style, double width);
  void placeLine(const WrappedLine& line);
  ReportSize lineSize(const WrappedLine& line);
  void feedTableLine();
  // The page's footer; on paper a name too long for the room beside the page number shortened.
  void writeFooter(const ReportPage& page);
  TableGeometry tableGeometry(const ReportTable& table, double fontScale = 1.0);
  TableLayout tableLayout(const ReportTable& table);
  // The groups of columns of a table too wide for the page, at the geometry's sizes.
  std::vector<ColumnGroup> columnGroups(const ReportTable& table, const TableGeometry& g) const;
  // How many rows from the first fit in the height, each row counted once per group.
  int fittingRows(const ReportTable& table, const TableLayout& layout, double availableHeight);
  ColumnGroup makeGroup(const ReportTable& table, const TableGeometry& g, std::vector<int> columns,
                        int headerColumns) const;
  GraphicElement* addElement(std::unique_ptr<GraphicElement> element);
  bool collect(const ReportElement& element);

  std::vector<std::unique_ptr<GraphicElement>> elements_;
  std::vector<GraphicElement*> elementView_;
  std::vector<const ReportElement*> collected_;
  bool layoutMode_ = true;
  double x_ = 0.0;
  double y_ = kScreenStartY;
  double lineHeight_ = 0.0;
  double pageWidth_ = 0.0;
  double pageHeight_ = 0.0;
  int leftPercent_ = 5, topPercent_ = 0, rightPercent_ = 5, bottomPercent_ = 0;
  bool marginsEnabled_ = false;
  bool tablesFitWidth_ = false;
  ScreenDevice* device_ = nullptr;
  double scale_ = 1.0;
  double lineStartX_ = 0.0;
  // The bottom of the lowest text placed on the page so far (paper only).
  double textFloor_ = std::numeric_limits<double>::infinity();
  double topMargin_ = 0.0, leftMargin_ = 0.0, rightMargin_ = 0.0, bottomMargin_ = 0.0;
  double usableWidth_ = 0.0, usableHeight_ = 0.0;
  // Kept per device: heights of "WWWW" and widths of character runs, by style.
  std::map<std::tuple<int, int>, double> lineHeights_;
  std::map<std::tuple<int, int, int>, double> charWidths_;
  // Widths of table cell texts on paper, by text and style.
  std::map<std::tuple<std::string, int, int, int, unsigned>, double> cellWidths_;
  long measureCount_ = 0;
};

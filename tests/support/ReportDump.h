#pragma once

// A readable dump of report elements, for what the text file of a report does not show: the
// counts of blank lines, the styles and alignments of texts, and per table its size, header rows
// and columns, widths, row heights, cell styles, title and each cell's text and horizontal
// alignment. Compare a dump with a golden file through matchesGoldenFile (GoldenFile.h).
//
// Format, one element per line, children of containers indented by two blanks:
//   feed <count> <style>
//   text <alignment> <style> "<text>"
//   line [wrap] then one "  piece <alignment> <style> "<text>"" line per piece
//   paragraph spacing <n> then its pieces as a line's
//   graphic <number of graphic elements>
//   chapter / doc / header-footer, then the children
//   table <rows>x<columns> header rows <n> columns <n> grid <on|off>
//     header <style> body <style>
//     widths <w1> <w2> ...
//     heights <h1> ... (one value when every row has it)
//     title <alignment> <style> "<text>" (or "title none"; a title of another kind is dumped)
//     <row>: <cell> | <cell> | ...
//   A cell is its horizontal alignment letter and its quoted text; a vertical alignment other than
//   middle adds " v<code>", a style other than its row's (header or body) adds the style.
// A style is "[<typeface> <point size>pt w<weight>]", with " f<flags>" and " a<angle>" when not 0;
// alignments are L, C and R (a code outside 0..2 is shown as a number).

#include <charconv>
#include <string>
#include <vector>

#include "graphics/TextStyle.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportElement.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace test_support {

namespace dump_detail {

// The shortest text that reads back as the same double, without locale.
inline std::string number(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

inline std::string alignment(int code) {
  switch (code) {
    case 0:
      return "L";
    case 1:
      return "C";
    case 2:
      return "R";
    default:
      return std::to_string(code);
  }
}

inline std::string quoted(const std::string& text) {
  std::string shown = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') shown += '\\';
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

}  // namespace dump_detail

inline std::string dumpStyle(const TextStyle& style) {
  std::string text = "[" + std::to_string(style.getTypeface()) + " " + std::to_string(style.getPointSize()) +
                     "pt w" + std::to_string(style.getWeight());
  if (style.getFlags().getBits() != 0) text += " f" + std::to_string(style.getFlags().getBits());
  if (style.getAngle() != 0.0) text += " a" + dump_detail::number(style.getAngle());
  return text + "]";
}

inline std::string dumpText(const ReportText& text) {
  return dump_detail::alignment(text.getAlignment()) + " " + dumpStyle(text.getStyle()) + " " +
         dump_detail::quoted(text.getText());
}

// The cells of one row, as the dump shows them.
inline std::string dumpRow(const ReportTable& table, int row) {
  std::string text;
  const CellFormat& rowFormat =
      row <= table.getHeaderRows() ? table.getHeaderFormat() : table.getBodyFormat();
  for (int column = 1; column <= table.getColumns(); ++column) {
    const ReportCell& cell = table.getCell(row, column);
    if (column > 1) text += " | ";
    const CellFormat& kind = row <= table.getHeaderRows() || column <= table.getHeaderColumns()
                                 ? table.getHeaderFormat()
                                 : rowFormat;
    if (cell.format == nullptr) {
      text += "? " + dump_detail::quoted(cell.text);
      continue;
    }
    text += dump_detail::alignment(cell.format->horizontalAlignment) + dump_detail::quoted(cell.text);
    if (cell.format->verticalAlignment != 1) text += " v" + std::to_string(cell.format->verticalAlignment);
    if (!(cell.format->style == kind.style)) text += " " + dumpStyle(cell.format->style);
  }
  return text;
}

inline void dumpElement(const ReportElement& element, const std::string& indent, std::string& out);

inline void dumpTable(const ReportTable& table, const std::string& indent, std::string& out) {
  out += indent + "table " + std::to_string(table.getRows()) + "x" + std::to_string(table.getColumns()) +
         " header rows " + std::to_string(table.getHeaderRows()) + " columns " +
         std::to_string(table.getHeaderColumns()) + " grid " + (table.getGridLines() ? "on" : "off") + "\n";
  const std::string inner = indent + "  ";
  out += inner + "header " + dumpStyle(table.getHeaderFormat().style) + " body " +
         dumpStyle(table.getBodyFormat().style) + "\n";
  out += inner + "widths";
  const std::vector<double> widths = table.getColumnWidths();
  for (int column = 1; column <= table.getColumns(); ++column)
    out += " " + dump_detail::number(widths[static_cast<std::size_t>(column)]);
  out += "\n" + inner + "heights";
  bool same = true;
  for (int row = 2; row <= table.getRows(); ++row)
    same = same && table.getRowLayout(row).size == table.getRowLayout(1).size;
  for (int row = 1; row <= (same ? 1 : table.getRows()); ++row)
    out += " " + dump_detail::number(table.getRowLayout(row).size);
  out += "\n";
  if (const ReportElement* title = table.getTitle()) {
    if (const auto* text = dynamic_cast<const ReportText*>(title)) {
      out += inner + "title " + dump_detail::alignment(table.getTitleAlignment()) + " " +
             dumpStyle(text->getStyle()) + " " + dump_detail::quoted(text->getText()) + "\n";
    } else {
      out += inner + "title " + dump_detail::alignment(table.getTitleAlignment()) + "\n";
      dumpElement(*title, inner + "  ", out);
    }
  } else {
    out += inner + "title none\n";
  }
  for (int row = 1; row <= table.getRows(); ++row)
    out += inner + std::to_string(row) + ": " + dumpRow(table, row) + "\n";
  if (const ReportElement* notes = table.getNotes()) {
    out += inner + "notes\n";
    dumpElement(*notes, inner + "  ", out);
  }
}

inline void dumpPieces(const std::vector<ReportText>& pieces, const std::string& indent, std::string& out) {
  for (const ReportText& piece : pieces) out += indent + "piece " + dumpText(piece) + "\n";
}

inline void dumpElement(const ReportElement& element, const std::string& indent, std::string& out) {
  if (const auto* feed = dynamic_cast<const ReportLineFeed*>(&element)) {
    out += indent + "feed " + std::to_string(feed->getCount()) + " " + dumpStyle(feed->getStyle()) + "\n";
  } else if (const auto* text = dynamic_cast<const ReportText*>(&element)) {
    out += indent + "text " + dumpText(*text) + "\n";
  } else if (const auto* table = dynamic_cast<const ReportTable*>(&element)) {
    dumpTable(*table, indent, out);
  } else if (const auto* line = dynamic_cast<const ReportLine*>(&element)) {
    out += indent + (line->getWrap() ? "line wrap\n" : "line\n");
    dumpPieces(line->getPieces(), indent + "  ", out);
  } else if (const auto* paragraph = dynamic_cast<const ReportParagraph*>(&element)) {
    out += indent + "paragraph spacing " + std::to_string(paragraph->getLineSpacing()) + "\n";
    dumpPieces(paragraph->getPieces(), indent + "  ", out);
  } else if (const auto* graphic = dynamic_cast<const ReportGraphic*>(&element)) {
    out += indent + "graphic " + std::to_string(graphic->getElements().size()) + "\n";
  } else if (const auto* container = dynamic_cast<const ReportBaseContainer*>(&element)) {
    const char* kind = dynamic_cast<const ReportChapter*>(container) != nullptr ? "chapter"
                       : dynamic_cast<const ReportDoc*>(container) != nullptr   ? "doc"
                                                                                : "header-footer";
    out += indent + kind + "\n";
    for (const ReportElement* child : container->getChildren()) dumpElement(*child, indent + "  ", out);
  } else {
    out += indent + "other\n";
  }
}

// The dump of one element; a container's children follow it, indented.
inline std::string reportDump(const ReportElement& element) {
  std::string out;
  dumpElement(element, "", out);
  return out;
}

// The dump of a container's children only, each at the left margin: a chapter as the sequence of
// what its generator added.
inline std::string reportDumpChildren(const ReportBaseContainer& container) {
  std::string out;
  for (const ReportElement* child : container.getChildren()) dumpElement(*child, "", out);
  return out;
}

// The children of a container that are tables, in order.
inline std::vector<const ReportTable*> tablesOf(const ReportBaseContainer& container) {
  std::vector<const ReportTable*> tables;
  for (const ReportElement* child : container.getChildren())
    if (const auto* table = dynamic_cast<const ReportTable*>(child)) tables.push_back(table);
  return tables;
}

// The texts of one row, column 1 first.
inline std::vector<std::string> rowTexts(const ReportTable& table, int row) {
  std::vector<std::string> texts;
  for (int column = 1; column <= table.getColumns(); ++column)
    texts.push_back(table.getCell(row, column).text);
  return texts;
}

}  // namespace test_support

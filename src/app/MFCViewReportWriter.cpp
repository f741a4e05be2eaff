#include "app/MFCViewReportWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "geometry/BoundingBox2D.h"
#include "geometry/Rectangle2D.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicStyle.h"
#include "graphics/GraphicText.h"
#include "graphics/LineWeight.h"
#include "graphics/ScreenDevice.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportManager.h"
#include "report/ReportPage.h"
#include "report/ReportTable.h"

namespace {

// The point of a box spanned by two corners that an alignment names: horizontal 1 the centre, 2
// the right edge, else the left; vertical 0 the top, 1 the middle, else the bottom.
Point2D anchorPoint(const Point2D& a, const Point2D& b, int horizontal, int vertical) {
  const double left = std::min(a.getX(), b.getX());
  const double right = std::max(a.getX(), b.getX());
  const double bottom = std::min(a.getY(), b.getY());
  const double top = std::max(a.getY(), b.getY());
  const double x = horizontal == 1 ? (left + right) / 2 : horizontal == 2 ? right : left;
  const double y = vertical == 0 ? top : vertical == 1 ? (bottom + top) / 2 : bottom;
  return Point2D(x, y);
}

TextStyle plainStyle(int typeface, int pointSize) {
  return TextStyle(typeface, pointSize, 0, BitMask<unsigned>());
}

std::unique_ptr<GraphicText> makeText(const std::string& text, const Point2D& at, const TextStyle& style,
                                      int horizontal, int vertical) {
  auto element = std::make_unique<GraphicText>(text, at, style.getPointSize(), style.getTypeface(),
                                               style.getWeight(), horizontal, vertical);
  element->setTextStyle(style);
  return element;
}

// The least point size a document's name is set in on a page's footer.
constexpr int kSmallestFooterPoints = 7;

ReportText withText(const ReportText& piece, std::string text) {
  ReportText copy = piece;
  copy.setText(std::move(text));
  return copy;
}

}  // namespace

MFCViewReportWriter::MFCViewReportWriter() = default;

MFCViewReportWriter::~MFCViewReportWriter() = default;

// State ---------------------------------------------------------------------------------------

void MFCViewReportWriter::reset() {
  clearElements();
  textFloor_ = std::numeric_limits<double>::infinity();
  x_ = 0.0;
  y_ = kScreenStartY;
  lineHeight_ = 0.0;
  lineStartX_ = 0.0;
}

void MFCViewReportWriter::resetForPrinting() {
  clearElements();
  textFloor_ = std::numeric_limits<double>::infinity();
  x_ = 0.0;
  y_ = -topMargin_;
  lineHeight_ = 0.0;
  lineStartX_ = leftMargin_;
}

void MFCViewReportWriter::clearElements() {
  elementView_.clear();
  elements_.clear();
}

void MFCViewReportWriter::setPageWidth(double width) {
  if (width < 0.0) return;
  pageWidth_ = width;
  recompute();
}

void MFCViewReportWriter::setPageHeight(double height) {
  if (height < 0.0) return;
  pageHeight_ = height;
  recompute();
}

namespace {
bool marginPairFits(int value, int opposite) {
  const int sum = value + opposite;
  return sum > 0 && sum <= 100;
}
}  // namespace

bool MFCViewReportWriter::setLeftMargin(int percent) {
  if (!marginPairFits(percent, rightPercent_)) return false;
  leftPercent_ = percent;
  return true;
}

bool MFCViewReportWriter::setRightMargin(int percent) {
  if (!marginPairFits(percent, leftPercent_)) return false;
  rightPercent_ = percent;
  return true;
}

bool MFCViewReportWriter::setTopMargin(int percent) {
  if (!marginPairFits(percent, bottomPercent_)) return false;
  topPercent_ = percent;
  return true;
}

bool MFCViewReportWriter::setBottomMargin(int percent) {
  if (!marginPairFits(percent, topPercent_)) return false;
  bottomPercent_ = percent;
  return true;
}

void MFCViewReportWriter::recompute() {
  if (marginsEnabled_) {
    leftMargin_ = leftPercent_ * pageWidth_ / 100.0;
    rightMargin_ = rightPercent_ * pageWidth_ / 100.0;
    topMargin_ = topPercent_ * pageHeight_ / 100.0;
    bottomMargin_ = bottomPercent_ * pageHeight_ / 100.0;
  } else {
    leftMargin_ = rightMargin_ = topMargin_ = bottomMargin_ = 0.0;
  }
  usableWidth_ = pageWidth_ - rightMargin_ - leftMargin_;
  usableHeight_ = pageHeight_ - bottomMargin_ - topMargin_;
}

void MFCViewReportWriter::setDevice(ScreenDevice* device) {
  device_ = device;
  lineHeights_.clear();
  charWidths_.clear();
  cellWidths_.clear();
}

void MFCViewReportWriter::setPosition(double x, double y, double lineHeight) {
  textFloor_ = std::numeric_limits<double>::infinity();
  x_ = x;
  y_ = y;
  lineHeight_ = lineHeight;
}

void MFCViewReportWriter::newLines(double count) {
  y_ -= count * lineHeight_;
  x_ = lineStartX_;
}

void MFCViewReportWriter::raiseLineHeight(double height, bool force) {
  if (force || height > lineHeight_) lineHeight_ = height;
}

GraphicElement* MFCViewReportWriter::addElement(std::unique_ptr<GraphicElement> element) {
  element->setDevice(device_);
  elementView_.push_back(element.get());
  elements_.push_back(std::move(element));
  return elementView_.back();
}

bool MFCViewReportWriter::collect(const ReportElement& element) {
  if (layoutMode_) return false;
  collected_.push_back(&element);
  return true;
}

// Measuring -----------------------------------------------------------------------------------

ReportSize MFCViewReportWriter::measureText(const std::string& text, const TextStyle& style) {
  if (device_ == nullptr) return {};
  ++measureCount_;
  GraphicText probe(text, Point2D(), style.getPointSize(), style.getTypeface(), style.getWeight(), 0, 0);
  probe.setTextStyle(style);
  probe.setDevice(device_);
  const Rectangle2D box = device_->getTextBox(probe);
  return {std::abs(box.getHeight()), std::abs(box.getWidth())};
}

double MFCViewReportWriter::cellTextWidth(const std::string& text, const TextStyle& style) {
  // A table is measured again at every cut the pagination tries: a text measured once is kept.
  const auto key = std::make_tuple(text, style.getTypeface(), style.getPointSize(), style.getWeight(),
                                   style.getFlags().getBits());
  const auto found = cellWidths_.find(key);
  if (found != cellWidths_.end()) return found->second;
  const double width = measureText(text, style).width;
  cellWidths_.emplace(key, width);
  return width;
}

double MFCViewReportWriter::charsWidth(double count, int typeface, int pointSize) {
  if (device_ == nullptr) return 0.0;
  const int n = static_cast<int>(std::floor(count));
  const auto key = std::make_tuple(n, typeface, pointSize);
  const auto found = charWidths_.find(key);
  if (found != charWidths_.end()) return found->second;
  const std::string run(static_cast<std::size_t>(std::max(n, 0)), n >= 7 ? 'o' : 'W');
  const double width = measureText(run, plainStyle(typeface, pointSize)).width;
  charWidths_.emplace(key, width);
  return width;
}

double MFCViewReportWriter::linesHeight(double count, int typeface, int pointSize) {
  if (device_ == nullptr) return 0.0;
  const auto key = std::make_tuple(typeface, pointSize);
  auto found = lineHeights_.find(key);
  if (found == lineHeights_.end())
    found = lineHeights_.emplace(key, measureText("WWWW", plainStyle(typeface, pointSize)).height).first;
  return count * found->second;
}

// Wrapping ------------------------------------------------------------------------------------

std::optional<MFCViewReportWriter::Cut> MFCViewReportWriter::cutToFit(const std::string& text,
                                                                      const TextStyle& style, double width,
                                                                      CutRule rule,
                                                                      std::string& failureTail) {
  if (rule == CutRule::wordByWord) {
    // Word by word from the end, as the rule is written.
    std::string head = text;
    std::string rest;
    while (true) {
      if (head.empty()) {
        failureTail = rest;
        return std::nullopt;
      }
      if (measureText(head, style).width <= width) return Cut{head, rest};
      if (!rest.empty()) rest.insert(rest.begin(), ' ');
      while (!head.empty()) {
        const char last = head.back();
        head.pop_back();
        if (last == ' ') break;
        rest.insert(rest.begin(), last);
      }
    }
  }
  // The heads the word-by-word rule tries, longest first: the whole text, then the text before
  // each blank from the last one back. The tail after a cut at a blank is the text after it. A
  // path is cut after its separators instead, and keeps every character.
  const bool path = rule == CutRule::afterSeparators;
  std::vector<std::size_t> ends{text.size()};
  for (std::size_t i = text.size(); i-- > 0;)
    if (path ? (text[i] == '/' || text[i] == '\\') && i + 1 < text.size() : text[i] == ' ')
      ends.push_back(path ? i + 1 : i);
  // Only non-empty heads can fit.
  std::size_t count = ends.size();
  while (count > 0 && ends[count - 1] == 0) --count;
  // The first head that fits; widths only shrink as words go.
  std::size_t low = 0;
  std::size_t high = count;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (measureText(text.substr(0, ends[mid]), style).width <= width)
      high = mid;
    else
      low = mid + 1;
  }
  if (low < count) {
    const std::size_t end = ends[low];
    if (path) return Cut{text.substr(0, end), text.substr(end)};
    return Cut{text.substr(0, end), end < text.size() ? text.substr(end + 1) : std::string()};
  }
  // Nothing fits: a text that begins with a blank loses it, as the word-by-word rule drops it.
  const bool leadingBlank = !path && ends.size() > 1 && ends.back() == 0;
  failureTail = leadingBlank ? text.substr(1) : text;
  return std::nullopt;
}

std::size_t MFCViewReportWriter::longestFittingHead(const std::string& text, const TextStyle& style,
                                                    double width) {
  // Character boundaries, never inside a UTF-8 sequence.
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  std::size_t low = 0;
  std::size_t high = ends.size();
  // The number of leading characters that fit: widths only grow with characters.
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (measureText(text.substr(0, ends[mid - 1]), style).width <= width)
      low = mid;
    else
      high = mid - 1;
  }
  if (low == 0) return ends.empty() ? 0 : ends.front();
  const std::size_t end = ends[low - 1];
  const std::size_t separator = text.find_last_of("/\\", end - 1);
  return separator != std::string::npos && separator + 1 < end && separator > 0 ? separator + 1 : end;
}

std::vector<MFCViewReportWriter::WrappedLine> MFCViewReportWriter::wrapWith(
    const std::vector<ReportText>& pieces, CutRule rule) {
  std::vector<WrappedLine> lines;
  double remaining = usableWidth_;
  bool open = false;
  auto startLine = [&] {
    if (!open) {
      lines.emplace_back();
      open = true;
    }
  };
  for (const ReportText& piece : pieces) {
    ReportText current = piece;
    while (true) {
      const double width = measureText(current.getText(), current.getStyle()).width;
      if (width <= remaining) {
        startLine();
        lines.back().push_back(current);
        remaining -= width;
        break;
      }
      std::string failureTail;
      const std::optional<Cut> cut =
          cutToFit(current.getText(), current.getStyle(), remaining, rule, failureTail);
      if (cut) {
        startLine();
        const ReportText head = withText(current, cut->head);
        lines.back().push_back(head);
        remaining -= measureText(head.getText(), head.getStyle()).width;
        current = withText(current, cut->tail);
        continue;
      }
      if (open) {
        open = false;
        remaining = usableWidth_;
        current = withText(current, failureTail);
        continue;
      }
      // Wider than a whole line and no word end fits. On paper it is cut where it fits, after a
      // folder of a path where one does; elsewhere it stands alone and overflows.
      if (tablesFitWidth_) {
        const std::size_t end = longestFittingHead(failureTail, current.getStyle(), usableWidth_);
        if (end > 0 && end < failureTail.size()) {
          lines.emplace_back(WrappedLine{withText(current, failureTail.substr(0, end))});
          remaining = usableWidth_;
          current = withText(current, failureTail.substr(end));
          continue;
        }
      }
      lines.emplace_back(WrappedLine{current});
      remaining = usableWidth_;
      break;
    }
  }
  return lines;
}

std::vector<MFCViewReportWriter::WrappedLine> MFCViewReportWriter::wrap(const std::vector<ReportText>& pieces,
                                                                        bool path) {
  return wrapWith(pieces, path ? CutRule::afterSeparators : CutRule::binarySearch);
}

std::vector<MFCViewReportWriter::WrappedLine> MFCViewReportWriter::wrapPlainly(
    const std::vector<ReportText>& pieces) {
  return wrapWith(pieces, CutRule::wordByWord);
}

ReportSize MFCViewReportWriter::lineSize(const WrappedLine& line) {
  ReportSize size;
  for (const ReportText& piece : line) {
    const ReportSize piecesSize = measureText(piece.getText(), piece.getStyle());
    size.width += piecesSize.width;
    size.height = std::max(size.height, piecesSize.height);
  }
  return size;
}

// Texts and lines -----------------------------------------------------------------------------

void MFCViewReportWriter::place(const ReportText& text) {
  const ReportSize size = measureText(text.getText(), text.getStyle());
  // On paper a line of larger type after a blank line of smaller (a heading of several lines) goes
  // down until it clears the text above it; a text set on the same line as the last stays there.
  if (tablesFitWidth_ && x_ <= lineStartX_ && y_ < textFloor_ && y_ + size.height > textFloor_)
    y_ = textFloor_ - size.height;
  const Point2D at = anchorPoint(Point2D(x_, y_), Point2D(usableWidth_, y_), text.getAlignment(), 2);
  addElement(makeText(text.getText(), at, text.getStyle(), text.getAlignment(), 2));
  x_ += size.width;
  textFloor_ = std::min(textFloor_, y_);
  raiseLineHeight(size.height, false);
}

bool MFCViewReportWriter::wrapsOnPaper(const ReportText& text) {
  return tablesFitWidth_ && usableWidth_ > 0.0 &&
         measureText(text.getText(), text.getStyle()).width > usableWidth_;
}

void MFCViewReportWriter::placeLine(const WrappedLine& line) {
  lineHeight_ = lineSize(line).height;
  newLines(1);
  for (const ReportText& piece : line) place(piece);
}

void MFCViewReportWriter::visit(const ReportText& text) {
  if (collect(text)) return;
  if (!wrapsOnPaper(text)) {
    place(text);
    return;
  }
  // The first line where the text stands, as a text always does, the others below it.
  const std::vector<WrappedLine> lines = wrap({text});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      y_ -= lineSize(lines[i]).height;
      x_ = lineStartX_;
    }
    for (const ReportText& piece : lines[i]) place(piece);
  }
}

void MFCViewReportWriter::visit(const ReportLineFeed& lineFeed) {
  if (collect(lineFeed)) return;
  y_ -= measure(lineFeed).height;
  x_ = lineStartX_;
}

void MFCViewReportWriter::visit(const ReportLine& line) {
  if (collect(line)) return;
  if (line.getWrap()) {
    for (const WrappedLine& wrapped : wrap(line.getPieces(), line.isPath())) placeLine(wrapped);
    return;
  }
  advanceLine(line);
  for (const ReportText& piece : line.getPieces()) place(piece);
}

void MFCViewReportWriter::advanceLine(const ReportLine& line) {
  lineHeight_ = measure(line).height;
  newLines(1);
}

void MFCViewReportWriter::visit(const ReportParagraph& paragraph) {
  if (collect(paragraph)) return;
  const int spacing = paragraph.getLineSpacing();
  for (const WrappedLine& line : wrap(paragraph.getPieces())) {
    placeLine(line);
    if (spacing > 0) newLines(spacing);
  }
}

ReportSize MFCViewReportWriter::measure(const ReportText& text) {
  if (!wrapsOnPaper(text)) return measureText(text.getText(), text.getStyle());
  ReportSize size;
  for (const WrappedLine& line : wrap({text})) {
    const ReportSize one = lineSize(line);
    size.height += one.height;
    size.width = std::max(size.width, one.width);
  }
  return size;
}

ReportSize MFCViewReportWriter::measure(const ReportLineFeed& lineFeed) {
  return {
      linesHeight(lineFeed.getCount(), lineFeed.getStyle().getTypeface(), lineFeed.getStyle().getPointSize()),
      0.0};
}

ReportSize MFCViewReportWriter::measure(const ReportLine& line) {
  if (!line.getWrap()) return lineSize(line.getPieces());
  if (usableWidth_ <= 0.0) return {};
  ReportSize size;
  for (const WrappedLine& wrapped : wrap(line.getPieces(), line.isPath())) {
    const ReportSize one = lineSize(wrapped);
    size.height += one.height;
    size.width = std::max(size.width, one.width);
  }
  return size;
}

ReportSize MFCViewReportWriter::measure(const ReportParagraph& paragraph) {
  const double spacing = paragraph.getLineSpacing();
  ReportSize size;
  for (const WrappedLine& line : wrap(paragraph.getPieces())) {
    const ReportSize one = lineSize(line);
    size.height += one.height + spacing * one.height;
    size.width = std::max(size.width, one.width);
  }
  return size;
}

ReportPieces MFCViewReportWriter::split(const ReportParagraph& paragraph, double availableHeight, bool) {
  const std::vector<WrappedLine> lines = wrap(paragraph.getPieces());
  const double spacing = paragraph.getLineSpacing();
  double sum = 0.0;
  int fitting = 0;
  int rest = 0;
  for (const WrappedLine& line : lines) {
    const double height = lineSize(line).height;
    sum += height + spacing * height;
    if (sum <= availableHeight)
      ++fitting;
    else
      ++rest;
  }
  const int minimum = paragraph.getMinimumLines();
  ReportPieces pieces;
  if (!(minimum < fitting && minimum < rest)) return pieces;
  auto makePart = [&](std::size_t first, std::size_t last) {
    auto part = std::make_unique<ReportParagraph>();
    part->setLineSpacing(paragraph.getLineSpacing());
    part->setMinimumLines(minimum);
    for (std::size_t i = first; i < last; ++i) {
      ReportLine line;
      for (const ReportText& piece : lines[i]) line.add(piece);
      part->addLine(line);
    }
    return part;
  };
  pieces.push_back(makePart(0, static_cast<std::size_t>(fitting)));
  pieces.push_back(makePart(static_cast<std::size_t>(fitting), lines.size()));
  return pieces;
}

// Containers and pages ------------------------------------------------------------------------

void MFCViewReportWriter::visit(const ReportDoc& doc) {
  doc.acceptChildren(*this);
}

void MFCViewReportWriter::visit(const ReportChapter& chapter) {
  chapter.acceptChildren(*this);
}

void MFCViewReportWriter::visit(const ReportHeaderFooter& headerFooter) {
  headerFooter.acceptChildren(*this);
}

ReportSize MFCViewReportWriter::measure(const ReportDoc& doc) {
  return doc.measureChildren(*this);
}

ReportSize MFCViewReportWriter::measure(const ReportChapter& chapter) {
  return chapter.measureChildren(*this);
}

void MFCViewReportWriter::visit(const ReportPage& page) {
  if (page.getHeader()) page.getHeader()->accept(*this);
  page.acceptChildren(*this);
  double footerBlock = 0.0;
  if (page.getFooter()) footerBlock = std::trunc(footerBlock + page.getFooter()->measure(*this).height);
  if (page.getShowPageText()) footerBlock = std::trunc(footerBlock + measure(page.getPageText()).height);
  y_ = -usableHeight_ - topMargin_ + footerBlock;
  if (page.getFooter()) writeFooter(page);
  // The page number stands where it stands on every page, whatever the footer's width.
  x_ = lineStartX_;
  if (page.getShowPageText()) visit(page.getPageText());
}

void MFCViewReportWriter::writeFooter(const ReportPage& page) {
  if (!tablesFitWidth_) {
    page.getFooter()->accept(*this);
    return;
  }
  // On paper the document's name ends a blank's width or two before the page number, shortened
  // in its middle where it is longer.
  double room = usableWidth_;
  if (page.getShowPageText()) {
    const ReportText& number = page.getPageText();
    const double width = measure(number).width;
    const double at =
        anchorPoint(Point2D(lineStartX_, 0), Point2D(usableWidth_, 0), number.getAlignment(), 2).getX();
    const double left = number.getAlignment() == ReportText::centre  ? at - width / 2
                        : number.getAlignment() == ReportText::right ? at - width
                                                                     : usableWidth_;
    room = left - lineStartX_ - 2.0 * measureText("  ", number.getStyle()).width;
  }
  for (const ReportElement* child : page.getFooter()->getChildren()) {
    const auto* text = dynamic_cast<const ReportText*>(child);
    if (text == nullptr || measure(*text).width <= room) {
      child->accept(*this);
      continue;
    }
    // The folders give way before the file name, which tells two documents of one folder apart;
    // a file name wider than the room on its own is set smaller, down to a size still read on
    // paper, before it is cut.
    const std::string& name = text->getText();
    const std::size_t separator = name.find_last_of("/\\");
    const std::string file = separator == std::string::npos ? name : name.substr(separator + 1);
    ReportText shown = *text;
    TextStyle style = text->getStyle();
    while (style.getPointSize() > kSmallestFooterPoints && measureText(file, style).width > room)
      style.setPointSize(style.getPointSize() - 1);
    shown.setStyle(style);
    // As many characters as fit at the name's mean width, then fewer until the shortened name
    // fits (cuts at folders make its width no steady function of the count), then more while
    // they still fit.
    const auto fits = [&](std::size_t characters) {
      return measureText(elideDocumentName(name, characters), style).width <= room;
    };
    std::size_t count = static_cast<std::size_t>(
        std::max(0.0, room / std::max(measure(shown).width, 1e-9) * static_cast<double>(name.size())));
    count = std::min(count, name.size());
    while (count > 0 && !fits(count)) --count;
    while (count + 1 < name.size() && fits(count + 1)) ++count;
    visit(withText(shown, elideDocumentName(name, count)));
  }
}

ReportSize MFCViewReportWriter::measure(const ReportPage& page) {
  ReportSize size = page.measureChildren(*this);
  auto add = [&size](const ReportSize& part) {
    size.height += part.height;
    size.width = std::max(size.width, part.width);
  };
  if (page.getHeader()) add(page.getHeader()->measure(*this));
  if (page.getFooter()) add(page.getFooter()->measure(*this));
  if (page.getShowPageText()) add(measure(page.getPageText()));
  return size;
}

// Graphics ------------------------------------------------------------------------------------

void MFCViewReportWriter::visit(const ReportGraphic& graphic) {
  if (collect(graphic)) return;
  std::vector<std::unique_ptr<GraphicElement>> clones;
  BoundingBox2D box;
  for (const GraphicElement* element : graphic.getElements()) {
    clones.push_back(element->clone());
    clones.back()->setDevice(device_);
    box.extend(clones.back()->getBoundingBox());
  }
  x_ = lineStartX_;
  if (clones.empty() || !box.hasMin()) return;
  const Point2D corner(box.getMin().getX(), box.getMax().getY());
  for (auto& clone : clones) {
    clone->scale(scale_, corner);
    clone->translate(x_ - corner.getX(), y_ - corner.getY());
    addElement(std::move(clone));
  }
  y_ -= (box.getMax().getY() - box.getMin().getY()) * scale_;
  x_ = lineStartX_;
}

ReportSize MFCViewReportWriter::measure(const ReportGraphic& graphic) {
  BoundingBox2D box;
  for (const GraphicElement* element : graphic.getElements()) {
    std::unique_ptr<GraphicElement> probe = element->clone();
    probe->setDevice(device_);
    box.extend(probe->getBoundingBox());
  }
  if (!box.hasMin()) return {};
  return {(box.getMax().getY() - box.getMin().getY()) * scale_,
          (box.getMax().getX() - box.getMin().getX()) * scale_};
}

// Tables --------------------------------------------------------------------------------------

namespace view_report_tables {

// A table a little too wide is set smaller rather than cut into groups of columns; never below
// this fraction of its point sizes.
constexpr double kSmallestWholeScale = 0.75;
// Groups of columns still too wide are set smaller, down to this.
constexpr double kSmallestGroupScale = 0.5;

int scaledPoints(int points, double scale) {
  if (scale >= 1.0) return points;
  return std::max(1, static_cast<int>(std::floor(points * scale + 1e-9)));
}

TextStyle scaledStyle(const TextStyle& style, double scale) {
  TextStyle scaled = style;
  scaled.setPointSize(scaledPoints(style.getPointSize(), scale));
  return scaled;
}

const CellFormat& formatOf(const ReportTable& table, const ReportCell& cell) {
  return cell.format ? *cell.format : table.getBodyFormat();
}

// A label of a form: a text ending in a colon, blanks after it aside.
bool isLabel(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end != std::string::npos && text[end] == ':';
}

// A form holds label and value pairs side by side: a label stands in a body cell right of the
// first column. Its first column is no column of row names.
bool isForm(const ReportTable& table) {
  if (table.getHeaderColumns() > 0) return false;
  for (int i = table.getHeaderRows() + 1; i <= table.getRows(); ++i)
    for (int j = 2; j <= table.getColumns(); ++j)
      if (isLabel(table.getCell(i, j).text)) return true;
  return false;
}

// Whether a cell of the column holds a label, from the row given on (the first body row where
// none is given).
bool holdsLabel(const ReportTable& table, int column, int firstRow = 0) {
  for (int i = firstRow > 0 ? firstRow : table.getHeaderRows() + 1; i <= table.getRows(); ++i)
    if (isLabel(table.getCell(i, column).text)) return true;
  return false;
}

bool aloneInRow(const ReportTable& table, int row, int column) {
  for (int j = 1; j <= table.getColumns(); ++j)
    if (j != column && !table.getCell(row, j).text.empty()) return false;
  return true;
}

// A number, where a text starts with one (a sign or a point before its first digit aside): a value,
// never the name of a row. "2:" (a numbered axle) counts as one too.
bool startsWithNumber(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const auto digit = [&text](std::size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
  };
  const char c = text[start];
  return digit(start) || ((c == '-' || c == '+' || c == '.') && digit(start + 1));
}

// The columns that name a table's rows, from the first: its header columns (the first where it
// declares none), and after them each column that holds the only name of some row: a text, not a
// number, in a row with values after it and nothing in the columns before it (the checks listed
// under a location named once above them). A column holding a number names no rows, nor do the
// columns after it.
int rowNameColumns(const ReportTable& table) {
  const int columns = table.getColumns();
  int naming = std::clamp(std::max(table.getHeaderColumns(), 1), 0, columns);
  const int firstBody = table.getHeaderRows() + 1;
  for (int j = naming + 1; j < columns; ++j) {
    bool names = false;
    for (int i = firstBody; i <= table.getRows(); ++i) {
      const std::string& text = table.getCell(i, j).text;
      if (text.empty()) continue;
      if (startsWithNumber(text)) return naming;
      bool unnamed = true;
      for (int k = 1; k < j && unnamed; ++k) unnamed = table.getCell(i, k).text.empty();
      bool values = false;
      for (int k = j + 1; k <= columns && !values; ++k) values = !table.getCell(i, k).text.empty();
      names = names || (unnamed && values);
    }
    if (!names) break;
    naming = j;
  }
  return naming;
}

// Whether a body row holds values (some text) but no name in column 1.
bool unnamedValues(const ReportTable& table, int row) {
  if (row <= table.getHeaderRows() || row > table.getRows() || !table.getCell(row, 1).text.empty())
    return false;
  for (int j = 2; j <= table.getColumns(); ++j)
    if (!table.getCell(row, j).text.empty()) return true;
  return false;
}

// A row of a name alone in column 1 over rows of values without one.
bool namesRowsBelow(const ReportTable& table, int row) {
  return !table.getCell(row, 1).text.empty() && aloneInRow(table, row, 1) && unnamedValues(table, row + 1);
}

// For a row of values without a name, the body row above it whose column 1 names it; 0 for
// any other row.
int unnamedRowNamer(const ReportTable& table, int row) {
  if (!unnamedValues(table, row)) return 0;
  for (int i = row - 1; i > table.getHeaderRows(); --i)
    if (!table.getCell(i, 1).text.empty()) return i;
  return 0;
}

// A text may run on over the empty cells after it where no grid line crosses it, or where it is
// alone in its row; a left-aligned text only, unless alone.
bool maySpill(const ReportTable& table, int row, int column) {
  const bool alone = aloneInRow(table, row, column);
  if (table.getGridLines() && !alone) return false;
  return alone || formatOf(table, table.getCell(row, column)).horizontalAlignment == ReportText::left;
}

// The last column a text may run on to: the empty cells right after it.
int spillEnd(const ReportTable& table, int row, int column) {
  if (!maySpill(table, row, column)) return column;
  int last = column;
  while (last < table.getColumns() && table.getCell(row, last + 1).text.empty()) ++last;
  return last;
}

}  // namespace view_report_tables

MFCViewReportWriter::TableGeometry MFCViewReportWriter::tableGeometry(const ReportTable& table,
                                                                      double fontScale) {
  using namespace view_report_tables;
  TableGeometry g;
  g.fontScale = fontScale;
  const int rows = table.getRows();
  const int columns = table.getColumns();
  g.rowLines.assign(static_cast<std::size_t>(rows) + 2, 1);
  g.columnLines.assign(static_cast<std::size_t>(columns) + 2, 1);
  for (int line : {1, rows + 1, table.getHeaderRows() + 1}) g.rowLines[static_cast<std::size_t>(line)] = 3;
  for (int line : {1, columns + 1, table.getHeaderColumns() + 1})
    g.columnLines[static_cast<std::size_t>(line)] = 3;
  g.columnContent.assign(static_cast<std::size_t>(columns) + 1, 0.0);
  g.columnWidth.assign(static_cast<std::size_t>(columns) + 1, 0.0);
  g.rowContent.assign(static_cast<std::size_t>(rows) + 1, 0.0);
  g.rowHeight.assign(static_cast<std::size_t>(rows) + 1, 0.0);
  g.lead.assign(static_cast<std::size_t>(columns) + 1, 0.0);
  std::vector<bool> used(static_cast<std::size_t>(columns) + 1, !tablesFitWidth_);
  if (tablesFitWidth_)
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= columns; ++j)
        if (!table.getCell(i, j).text.empty()) used[static_cast<std::size_t>(j)] = true;
  for (int j = 1; j <= columns; ++j) {
    if (!used[static_cast<std::size_t>(j)]) continue;
    const ReportTable::Layout layout = table.getColumnLayout(j);
    g.columnContent[static_cast<std::size_t>(j)] =
        charsWidth(layout.size, layout.typeface, scaledPoints(layout.pointSize, fontScale));
  }
  // On paper a column is as wide as its widest text, as in the text report, so that no text runs
  // into the next column or off the page. Texts that run on over empty cells need room only once
  // the others have theirs.
  if (tablesFitWidth_) {
    g.padding = measureText(" ", scaledStyle(table.getBodyFormat().style, fontScale)).width;
    struct Spilling {
      int column, last;
      double width;
    };
    std::vector<Spilling> spilling;
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= columns; ++j) {
        const ReportCell& cell = table.getCell(i, j);
        if (cell.text.empty()) continue;
        const double width =
            cellTextWidth(cell.text, scaledStyle(formatOf(table, cell).style, fontScale)) + g.padding;
        double& content = g.columnContent[static_cast<std::size_t>(j)];
        if (width <= content) continue;
        const int last = spillEnd(table, i, j);
        if (last == j)
          content = width;
        else
          spilling.push_back({j, last, width});
      }
    for (const Spilling& text : spilling) {
      double room = g.columnContent[static_cast<std::size_t>(text.column)];
      for (int m = text.column + 1; m <= text.last; ++m)
        room += g.columnLines[static_cast<std::size_t>(m)] + g.columnContent[static_cast<std::size_t>(m)];
      if (text.width > room) g.columnContent[static_cast<std::size_t>(text.column)] += text.width - room;
    }
    // With the blank kept around every text, two more before a column of labels: a value and the
    // next label a blank apart read as one phrase ("Pin Skew Angle:").
    for (int j = 2; j <= columns; ++j)
      if (holdsLabel(table, j, 1)) {
        g.lead[static_cast<std::size_t>(j)] = 2.0 * g.padding;
        g.columnContent[static_cast<std::size_t>(j)] += 2.0 * g.padding;
      }
  }
  for (int j = 1; j <= columns; ++j) {
    const auto at = static_cast<std::size_t>(j);
    g.columnWidth[at] = g.columnContent[at] + g.columnLines[at] / 2.0 + g.columnLines[at + 1] / 2.0;
    g.width += g.columnWidth[at];
  }
  for (int i = 1; i <= rows; ++i) {
    const ReportTable::Layout layout = table.getRowLayout(i);
    const auto at = static_cast<std::size_t>(i);
    // Rows keep their height when the fonts are made smaller: a table is as high whatever its
    // widths, so the contents, paginated once without their page numbers and once with them,
    // take the same pages both times.
    g.rowContent[at] = linesHeight(layout.size, layout.typeface, layout.pointSize);
    g.rowHeight[at] = g.rowContent[at] + g.rowLines[at] / 2.0 + g.rowLines[at + 1] / 2.0;
    g.height += g.rowHeight[at];
  }
  return g;
}

MFCViewReportWriter::ColumnGroup MFCViewReportWriter::makeGroup(const ReportTable& table,
                                                                const TableGeometry& g,
                                                                std::vector<int> columns,
                                                                int headerColumns) const {
  ColumnGroup group;
  group.columns = std::move(columns);
  const std::size_t count = group.columns.size();
  if (count == static_cast<std::size_t>(table.getColumns())) {
    // The whole table: its own grid.
    group.lines = g.columnLines;
    group.content = g.columnContent;
    group.width = g.columnWidth;
    group.lead = g.lead;
    group.total = g.width;
    return group;
  }
  // Heavy lines on the group's frame and right of the repeated header columns, as on the table.
  group.lines.assign(count + 2, 1);
  for (std::size_t line : {std::size_t{1}, count + 1, static_cast<std::size_t>(headerColumns) + 1})
    group.lines[line] = 3;
  group.content.assign(count + 1, 0.0);
  group.width.assign(count + 1, 0.0);
  group.lead.assign(count + 1, 0.0);
  for (std::size_t k = 1; k <= count; ++k) {
    const auto column = static_cast<std::size_t>(group.columns[k - 1]);
    group.lead[k] = k > 1 ? g.lead[column] : 0.0;
    group.content[k] = g.columnContent[column] - g.lead[column] + group.lead[k];
    group.width[k] = group.content[k] + group.lines[k] / 2.0 + group.lines[k + 1] / 2.0;
    group.total += group.width[k];
  }
  return group;
}

std::vector<MFCViewReportWriter::ColumnGroup> MFCViewReportWriter::columnGroups(const ReportTable& table,
                                                                                const TableGeometry& g) const {
  const int columns = table.getColumns();
  std::vector<ColumnGroup> groups;
  // The columns that start a group: any for a plain table, only the first of a label and value
  // pair for a form.
  std::vector<bool> starts(static_cast<std::size_t>(columns) + 2, true);
  int headerColumns = 0;
  if (view_report_tables::isForm(table)) {
    for (int j = 2; j <= columns; ++j)
      starts[static_cast<std::size_t>(j)] = view_report_tables::holdsLabel(table, j);
  } else {
    // The row names go with every group, all the columns that hold them: a table without header
    // columns has them in its first, and a check named by a location above it and its own type
    // in the next has them in both.
    headerColumns = view_report_tables::rowNameColumns(table);
  }
  std::vector<int> header;
  for (int j = 1; j <= headerColumns; ++j) header.push_back(j);
  const auto withHeader = [&header](int first, int last) {
    std::vector<int> chosen = header;
    for (int j = first; j <= last; ++j) chosen.push_back(j);
    return chosen;
  };
  // The end of the run of columns that begins at first and goes with it into any group.
  const auto unitEnd = [&](int first) {
    int last = first;
    while (last < columns && !starts[static_cast<std::size_t>(last + 1)]) ++last;
    return last;
  };
  if (headerColumns >= columns) {
    std::vector<int> all;
    for (int j = 1; j <= columns; ++j) all.push_back(j);
    groups.push_back(makeGroup(table, g, all, table.getHeaderColumns()));
    return groups;
  }
  int first = headerColumns + 1;
  while (first <= columns) {
    int last = unitEnd(first);
    while (last < columns &&
           makeGroup(table, g, withHeader(first, unitEnd(last + 1)), headerColumns).total <= usableWidth_)
      last = unitEnd(last + 1);
    groups.push_back(makeGroup(table, g, withHeader(first, last), headerColumns));
    first = last + 1;
  }
  return groups;
}

MFCViewReportWriter::TableLayout MFCViewReportWriter::tableLayout(const ReportTable& table) {
  using namespace view_report_tables;
  TableLayout layout;
  layout.g = tableGeometry(table);
  const auto whole = [&table, this](const TableGeometry& g) {
    std::vector<int> all;
    for (int j = 1; j <= table.getColumns(); ++j) all.push_back(j);
    return std::vector<ColumnGroup>{makeGroup(table, g, all, table.getHeaderColumns())};
  };
  if (!tablesFitWidth_ || usableWidth_ <= 0.0 || layout.g.width <= usableWidth_) {
    layout.groups = whole(layout.g);
    return layout;
  }
  // Fonts come in whole points: each try is measured, and the next is smaller by what is still
  // too much, at least a point of the largest size.
  const auto smaller = [this](double scale, double width) {
    return std::min(scale * usableWidth_ / width, scale - 0.05);
  };
  for (double scale = usableWidth_ / layout.g.width; scale >= kSmallestWholeScale;) {
    TableGeometry g = tableGeometry(table, scale);
    if (g.width <= usableWidth_) {
      layout.groups = whole(g);
      layout.g = std::move(g);
      return layout;
    }
    scale = smaller(scale, g.width);
  }
  for (double scale = 1.0;;) {
    TableGeometry g = scale < 1.0 ? tableGeometry(table, scale) : layout.g;
    std::vector<ColumnGroup> groups = columnGroups(table, g);
    double widest = 0.0;
    for (const ColumnGroup& group : groups) widest = std::max(widest, group.total);
    const double next = smaller(scale, widest);
    if (widest <= usableWidth_ || next < kSmallestGroupScale) {
      layout.g = std::move(g);
      layout.groups = std::move(groups);
      return layout;
    }
    scale = next;
  }
}

std::vector<std::vector<int>> MFCViewReportWriter::columnGroupsOf(const ReportTable& table) {
  std::vector<std::vector<int>> columns;
  for (const ColumnGroup& group : tableLayout(table).groups) columns.push_back(group.columns);
  return columns;
}

void MFCViewReportWriter::feedTableLine() {
  y_ -= linesHeight(1, kTableFeedTypeface, kTableFeedPointSize);
  x_ = lineStartX_;
}

void MFCViewReportWriter::visit(const ReportTable& table) {
  using namespace view_report_tables;
  if (collect(table)) return;
  const TableLayout layout = tableLayout(table);
  const TableGeometry& g = layout.g;
  const std::vector<ColumnGroup>& groups = layout.groups;
  if (const ReportElement* title = table.getTitle()) {
    y_ -= title->measure(*this).height;
    x_ = lineStartX_;
    if (const auto* text = dynamic_cast<const ReportText*>(title)) {
      const Point2D at = anchorPoint(Point2D(x_, y_), Point2D(x_ + groups.front().total, y_ + lineHeight_),
                                     table.getTitleAlignment(), 2);
      addElement(makeText(text->getText(), at, text->getStyle(), table.getTitleAlignment(), 2));
    }
    feedTableLine();
  }
  const double left = x_;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    if (k > 0) {
      // One blank line between the groups, as in the text report.
      feedTableLine();
      x_ = left;
    }
    const ColumnGroup& group = groups[k];
    const Point2D origin(x_, y_);
    if (table.getGridLines()) {
      auto line = [this](const Point2D& from, const Point2D& to, int weight) {
        GraphicStyle style;
        style.setLineWeight(LineWeight(weight, "thin line"));
        addElement(std::make_unique<GraphicLine>(from, to, style));
      };
      Point2D from = origin;
      Point2D to(origin.getX() + group.total, origin.getY());
      line(from, to, g.rowLines[1]);
      for (std::size_t i = 1; i < g.rowHeight.size(); ++i) {
        from = Point2D(from.getX(), from.getY() - g.rowHeight[i]);
        to = Point2D(to.getX(), to.getY() - g.rowHeight[i]);
        line(from, to, g.rowLines[i + 1]);
      }
      from = origin;
      to = Point2D(origin.getX(), origin.getY() - g.height);
      line(from, to, group.lines[1]);
      for (std::size_t j = 1; j < group.width.size(); ++j) {
        from = Point2D(from.getX() + group.width[j], from.getY());
        to = Point2D(to.getX() + group.width[j], to.getY());
        line(from, to, group.lines[j + 1]);
      }
    }
    // The right edge of each of the group's cells.
    std::vector<double> rights(group.columns.size() + 1, origin.getX());
    double columnsAcross = 0.0;
    for (std::size_t k2 = 1; k2 <= group.columns.size(); ++k2) {
      columnsAcross += group.width[k2];
      rights[k2] = origin.getX() + columnsAcross - group.lines[k2 + 1] / 2.0;
    }
    double rowsDown = 0.0;
    for (int i = 1; i <= table.getRows(); ++i) {
      const auto row = static_cast<std::size_t>(i);
      rowsDown += g.rowHeight[row];
      const double bottom = origin.getY() - rowsDown + g.rowLines[row + 1] / 2.0;
      const double top = bottom + g.rowContent[row];
      for (std::size_t k2 = 1; k2 <= group.columns.size(); ++k2) {
        const int column = group.columns[k2 - 1];
        const ReportCell& cell = table.getCell(i, column);
        const CellFormat& format = formatOf(table, cell);
        const TextStyle style = scaledStyle(format.style, g.fontScale);
        const double lead = group.lead[k2];
        const double cellLeft = rights[k2] - group.content[k2] + lead + g.padding / 2.0;
        double right = rights[k2] - g.padding / 2.0;
        // A text wider than its cell runs on over the empty cells after it that stand beside it.
        if (tablesFitWidth_ && !cell.text.empty() &&
            cellTextWidth(cell.text, style) + g.padding > group.content[k2] - lead) {
          const int last = spillEnd(table, i, column);
          for (std::size_t m = k2 + 1;
               m <= group.columns.size() && group.columns[m - 1] == group.columns[m - 2] + 1 &&
               group.columns[m - 1] <= last;
               ++m)
            right = rights[m] - g.padding / 2.0;
        }
        const Point2D at = anchorPoint(Point2D(cellLeft, bottom), Point2D(right, top), format.horizontalAlignment,
                                       format.verticalAlignment);
        addElement(makeText(cell.text, at, style, format.horizontalAlignment, format.verticalAlignment));
      }
    }
    x_ = origin.getX();
    y_ = origin.getY() - g.height;
  }
  if (const ReportElement* notes = table.getNotes()) notes->accept(*this);
  x_ = lineStartX_;
  feedTableLine();
}

ReportSize MFCViewReportWriter::measure(const ReportTable& table) {
  const TableLayout layout = tableLayout(table);
  const double feed = linesHeight(1, kTableFeedTypeface, kTableFeedPointSize);
  const double count = static_cast<double>(layout.groups.size());
  double width = 0.0;
  for (const ColumnGroup& group : layout.groups) width = std::max(width, group.total);
  ReportSize size{count * layout.g.height + (count - 1.0) * feed + feed, width};
  if (const ReportElement* title = table.getTitle()) {
    const ReportSize titleSize = title->measure(*this);
    size.height += titleSize.height + feed;
    size.width = std::max(size.width, titleSize.width);
  }
  if (const ReportElement* notes = table.getNotes()) {
    const ReportSize notesSize = notes->measure(*this);
    size.height += notesSize.height;
    size.width = std::max(size.width, notesSize.width);
  }
  return size;
}

int MFCViewReportWriter::fittingRows(const ReportTable& table, const TableLayout& layout,
                                     double availableHeight) {
  const double feed = linesHeight(1, kTableFeedTypeface, kTableFeedPointSize);
  // A title stands on its own line, a blank line below it.
  const double titleHeight = table.getTitle() ? table.getTitle()->measure(*this).height + feed : 0.0;
  // Every row stands once in each group of columns, the groups a blank line apart.
  const double groups = static_cast<double>(layout.groups.size());
  const double gaps = (groups - 1.0) * feed;
  // The rows are counted from the first up to the first that does not fit: a lower row that
  // would still fit after it cannot go without it. Their heights are added as they are: rows of
  // one and a half lines, each rounded down, would add up to a piece taller than the page.
  int count = 0;
  double accumulated = 0.0;
  for (int i = 1; i <= table.getRows(); ++i) {
    const double height = layout.g.rowHeight[static_cast<std::size_t>(i)];
    if (!(availableHeight - titleHeight - gaps > groups * (accumulated + height))) break;
    ++count;
    accumulated += height;
  }
  return count;
}

ReportPieces MFCViewReportWriter::split(const ReportTable& table, double availableHeight, bool force) {
  const int rows = table.getRows();
  int count = fittingRows(table, tableLayout(table), availableHeight);
  const auto headOf = [&table, rows](int kept) {
    auto head = std::make_unique<ReportTable>(table);
    if (kept + 1 <= rows) head->deleteRows(kept + 1, rows);
    head->clearNotes();
    return head;
  };
  // The head alone may be set larger than the whole table (its texts are fewer, so it may need
  // less shrinking), and so be taller: it keeps only the rows that fit as it is set itself.
  if (tablesFitWidth_)
    for (int tries = 0; tries < 8 && count > 0 && count < rows; ++tries) {
      const std::unique_ptr<ReportTable> head = headOf(count);
      const int fitting = fittingRows(*head, tableLayout(*head), availableHeight);
      if (fitting >= count) break;
      count = fitting;
    }
  const int headerRows = table.getHeaderRows();
  // A row naming the rows below it stays with them: the head never ends with it.
  if (count < rows)
    while (count > headerRows + 1 && view_report_tables::namesRowsBelow(table, count)) --count;
  const int minimum = table.getMinimumSplitRows();
  ReportPieces pieces;
  if (!force && !(count - headerRows >= minimum && rows - count >= minimum)) return pieces;
  if (count >= rows) {
    pieces.push_back(table.clone());
    return pieces;
  }
  auto head = headOf(count);
  auto tail = std::make_unique<ReportTable>(table);
  // Rows continued from the head under a name the head gave them carry it again: the row that
  // names them, or where that row also holds values, their first row, "(continued)".
  const int named = view_report_tables::unnamedRowNamer(table, count + 1);
  const bool namingRow =
      named > headerRows && named <= count && view_report_tables::namesRowsBelow(table, named);
  if (namingRow) {
    if (named + 1 <= count) tail->deleteRows(named + 1, count);
    if (headerRows + 1 <= named - 1) tail->deleteRows(headerRows + 1, named - 1);
  } else if (headerRows + 1 <= count) {
    tail->deleteRows(headerRows + 1, count);
  }
  if (named > headerRows && named <= count)
    tail->setCellText(headerRows + 1, 1, table.getCell(named, 1).text + " (continued)");
  pieces.push_back(std::move(head));
  pieces.push_back(std::move(tail));
  return pieces;
}

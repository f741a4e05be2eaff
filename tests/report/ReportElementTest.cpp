/*
 * Pins down how report elements hand work to a ReportWriter and who owns the children they hold.
 * RecordingWriter stands in for a real writer: it logs the name of each call and returns fixed
 * sizes and pieces, so a test can compare the log with what an element should have asked for.
 * SizedElement does the opposite, giving a size without touching the writer. The container, page,
 * text and graphic tests then compare addresses as well as contents, which tells a deep copy from
 * a shared pointer and an adopted element from a cloned one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicLine.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportPage.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ReportWriter.h"

namespace {

// Differs from the default report style (4, 9, 0, 0) and from a page's own text style (4, 10, 0,
// 0), so a text that lost its style would not match by chance.
const TextStyle kStyle(4, 10, 3, 0);

// Records which of its operations each element called, and cuts whatever it is asked to cut
// into two pieces so that the caller can see the call arrived.
class RecordingWriter : public ReportWriter {
 public:
  // Names in order of arrival. Nothing empties the list, and reset() appends to it too, so a check
  // of the whole list needs a fresh writer.
  std::vector<std::string> calls;

  void reset() override { calls.push_back("reset"); }
  void visit(const ReportDoc&) override { calls.push_back("visit doc"); }
  void visit(const ReportChapter&) override { calls.push_back("visit chapter"); }
  void visit(const ReportParagraph&) override { calls.push_back("visit paragraph"); }
  void visit(const ReportTable&) override { calls.push_back("visit table"); }
  void visit(const ReportText&) override { calls.push_back("visit text"); }
  void visit(const ReportLineFeed&) override { calls.push_back("visit line feed"); }
  void visit(const ReportLine&) override { calls.push_back("visit line"); }
  void visit(const ReportHeaderFooter&) override { calls.push_back("visit header"); }
  void visit(const ReportPage&) override { calls.push_back("visit page"); }
  void visit(const ReportGraphic&) override { calls.push_back("visit graphic"); }
  ReportSize measure(const ReportDoc&) override { return record("measure doc"); }
  ReportSize measure(const ReportChapter&) override { return record("measure chapter"); }
  ReportSize measure(const ReportParagraph&) override { return record("measure paragraph"); }
  ReportSize measure(const ReportText&) override { return record("measure text"); }
  ReportSize measure(const ReportLineFeed&) override { return record("measure line feed"); }
  ReportSize measure(const ReportTable&) override { return record("measure table"); }
  ReportSize measure(const ReportLine&) override { return record("measure line"); }
  ReportSize measure(const ReportPage&) override { return record("measure page"); }
  ReportSize measure(const ReportGraphic&) override { return record("measure graphic"); }
  void advanceLine(const ReportLine&) override { calls.push_back("advance"); }
  // The height and the flag are ignored: the cut succeeds for any room, which leaves the element
  // as the only one that can refuse.
  ReportPieces split(const ReportTable& table, double, bool) override {
    return twoPieces("split table", table);
  }
  ReportPieces split(const ReportParagraph& paragraph, double, bool) override {
    return twoPieces("split paragraph", paragraph);
  }
  double getPageWidth() const override { return 80; }
  double getPageHeight() const override { return 60; }

 private:
  // The size is the same for each kind, so only the logged name tells which overload was reached.
  ReportSize record(const std::string& call) {
    calls.push_back(call);
    return {1, 2};
  }
  // Both pieces are whole clones, not halves. The caller owns them, and the element itself stays
  // untouched.
  ReportPieces twoPieces(const std::string& call, const ReportElement& element) {
    calls.push_back(call);
    ReportPieces pieces;
    pieces.push_back(element.clone());
    pieces.push_back(element.clone());
    return pieces;
  }
};

// An element of a given size, whatever the writer.
class SizedElement : public ReportElement {
 public:
  // Height comes first, then width: SizedElement(2, 10) is 2 high and 10 wide.
  SizedElement(double height, double width) : size_{height, width} {}
  void accept(ReportWriter&) const override {}
  ReportSize measure(ReportWriter&) const override { return size_; }
  std::unique_ptr<ReportElement> clone() const override { return std::make_unique<SizedElement>(*this); }

 private:
  ReportSize size_;
};

// The cast gives null for another kind of element and for a null pointer, so both yield the
// marker. An empty string would be confused with a text that has no words.
std::string textOf(const ReportElement* element) {
  const auto* text = dynamic_cast<const ReportText*>(element);
  return text ? text->getText() : "(not a text)";
}

TEST(ReportElements, EachElementCallsTheWriterForItsOwnKind) {
  ReportLine line;
  line.add(ReportText("a", kStyle));
  const ReportDoc doc;
  const ReportChapter chapter;
  const ReportHeaderFooter header;
  const ReportPage page;
  const ReportParagraph paragraph;
  const ReportTable table(2, 2, 0, 1, 10, 1.25, 4, 10, 10);
  const ReportText text("a", kStyle);
  const ReportLineFeed lineFeed(2, defaultReportStyle());
  const ReportGraphic graphic;
  // The rows hold plain pointers to the locals above, which must outlive the loop.
  const struct {
    const ReportElement* element;
    const char* visit;
    const char* measure;  // null: the element measures itself
    const char* split;    // null: cannot be cut
    bool splittable;
  } cases[] = {
      {&doc, "visit doc", "measure doc", nullptr, false},
      {&chapter, "visit chapter", "measure chapter", nullptr, false},
      {&header, "visit header", nullptr, nullptr, false},
      {&page, "visit page", "measure page", nullptr, false},
      {&paragraph, "visit paragraph", "measure paragraph", "split paragraph", true},
      {&table, "visit table", "measure table", "split table", true},
      {&text, "visit text", "measure text", nullptr, false},
      {&lineFeed, "visit line feed", "measure line feed", nullptr, false},
      {&line, "visit line", "measure line", nullptr, false},
      {&graphic, "visit graphic", "measure graphic", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visit);
    // A new writer for each row keeps the calls of one element out of the next one's list.
    RecordingWriter writer;
    c.element->accept(writer);
    c.element->measure(writer);
    // An element that cannot be cut has to return no pieces without asking the writer; a stray
    // call would show up as an extra "split" entry in the list.
    const ReportPieces pieces = c.element->splitForPage(writer, 10, false);
    // Built in the order of the three calls above. For the table it becomes "visit table",
    // "measure table", "split table"; for the header, only "visit header".
    std::vector<std::string> expected = {c.visit};
    if (c.measure) expected.push_back(c.measure);
    if (c.split) expected.push_back(c.split);
    EXPECT_EQ(writer.calls, expected);
    EXPECT_EQ(pieces.size(), c.split ? 2u : 0u);
    EXPECT_EQ(c.element->isSplittable(), c.splittable);
    // Asked through the base pointer, so a clone that came back as another kind with a different
    // answer would fail.
    EXPECT_EQ(c.element->clone()->isSplittable(), c.splittable);
  }
}

TEST(ReportContainers, AddingOneTextTwiceGivesTwoIndependentChildren) {
  ReportChapter chapter;
  ReportText text("Span 1", kStyle);
  chapter.add(text);
  chapter.add(text);
  // Changed only after both adds: the children keep "Span 1" because add() copied the text at the
  // time of the call.
  text.setText("changed");

  const auto children = chapter.getChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_NE(children[0], children[1]);
  EXPECT_NE(children[0], &text);
  EXPECT_EQ(textOf(children[0]), "Span 1");
  EXPECT_EQ(textOf(children[1]), "Span 1");
}

TEST(ReportContainers, AdoptedElementsAreTakenAsTheyStand) {
  ReportChapter chapter;
  auto table = std::make_unique<ReportTable>(3, 2, 1, 1, 10, 1.25, 4, 10, 10);
  // Read before the move, since the unique_ptr is null afterwards. Finding the same address in the
  // chapter shows that this overload adopts the object and makes no clone.
  const ReportTable* address = table.get();
  chapter.add(std::move(table));
  // A null pointer is dropped, so the count below stays 1 and no reader of the children meets a
  // null.
  chapter.add(std::unique_ptr<ReportElement>());
  ASSERT_EQ(chapter.getChildCount(), 1u);
  EXPECT_EQ(chapter.getChildren()[0], address);

  ReportDoc doc;
  // Moving the chapter builds a new object on the heap, so the address to compare is that of the
  // new one and not of the local.
  auto owned = std::make_unique<ReportChapter>(std::move(chapter));
  const ReportChapter* chapterAddress = owned.get();
  doc.addChapter(std::move(owned));
  doc.addChapter(nullptr);
  ASSERT_EQ(doc.getChildCount(), 1u);
  EXPECT_EQ(doc.getChildren()[0], chapterAddress);
}

TEST(ReportContainers, CopiesCloneTheChildrenAndClearEmpties) {
  ReportChapter chapter;
  chapter.add(ReportText("first", kStyle));
  chapter.add(ReportLineFeed(2, defaultReportStyle()));

  ReportChapter copy(chapter);
  ReportChapter assigned;
  // Gives the assignment something to replace: if it appended, the count would be 3 instead of 2.
  assigned.add(ReportText("old", kStyle));
  assigned = chapter;
  // An assignment that dropped its own children before cloning the source's would lose both here,
  // as source and target are the same object.
  const ReportChapter& same = assigned;
  assigned = same;  // to itself: nothing changes
  for (const ReportChapter* c : {&copy, &assigned}) {
    const auto children = c->getChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_NE(children[0], chapter.getChildren()[0]);
    EXPECT_EQ(textOf(children[0]), "first");
    EXPECT_EQ(dynamic_cast<const ReportLineFeed*>(children[1])->getCount(), 2);
  }
  // Emptying the source last shows that the copies own their children and do not lean on the
  // original's.
  chapter.clear();
  EXPECT_EQ(chapter.getChildCount(), 0u);
  EXPECT_EQ(copy.getChildCount(), 2u);

  const auto doc = std::make_unique<ReportDoc>();
  // Puts the children two levels down, so the clone of the document has to copy the chapter and,
  // through it, the chapter's two elements.
  doc->addChapter(std::make_unique<ReportChapter>(copy));
  const auto docClone = doc->clone();
  ASSERT_NE(dynamic_cast<ReportDoc*>(docClone.get()), nullptr);
  const auto chapters = dynamic_cast<ReportDoc*>(docClone.get())->getChildren();
  ASSERT_EQ(chapters.size(), 1u);
  EXPECT_EQ(dynamic_cast<ReportChapter*>(chapters[0])->getChildCount(), 2u);
}

TEST(ReportContainers, HeaderMeasuresTheSumOfHeightsAndTheLargestWidth) {
  ReportHeaderFooter header;
  header.add(SizedElement(2, 10));
  // Heights add up, 2 + 3 = 5, while the width is the larger of 10 and 7.
  header.add(SizedElement(3, 7));
  RecordingWriter writer;
  const ReportSize size = header.measure(writer);
  EXPECT_DOUBLE_EQ(size.height, 5);
  EXPECT_DOUBLE_EQ(size.width, 10);
  // The header adds up its children itself; had it asked the writer for its own size, a call would
  // be listed.
  EXPECT_TRUE(writer.calls.empty());

  const ReportSize empty = ReportHeaderFooter().measure(writer);
  EXPECT_DOUBLE_EQ(empty.height, 0);
  EXPECT_DOUBLE_EQ(empty.width, 0);
}

TEST(ReportContainers, ChildrenAcceptTheWriterInOrder) {
  ReportChapter chapter;
  chapter.add(ReportText("a", kStyle));
  chapter.add(ReportLineFeed(1, defaultReportStyle()));
  chapter.add(ReportGraphic());
  RecordingWriter writer;
  // Visits the children alone: no "visit chapter" comes first, so a writer's chapter visit can
  // call this without calling itself again.
  chapter.acceptChildren(writer);
  EXPECT_EQ(writer.calls, (std::vector<std::string>{"visit text", "visit line feed", "visit graphic"}));
}

TEST(ReportPages, PageNumbersMakeThePageText) {
  ReportPage page;
  EXPECT_EQ(page.getPageText().getAlignment(), ReportText::centre);
  EXPECT_EQ(page.getPageText().getStyle(), TextStyle(4, 10, 0, 0));
  page.setPageNumbers(3, 12);
  EXPECT_EQ(page.getPageText().getText(), "Page 3 of 12");
  EXPECT_EQ(page.getPageNumber(), 3);
  EXPECT_EQ(page.getPageCount(), 12);
  // The numbers go into the text as given, with no range check: negative and zero values are
  // printed too.
  page.setPageNumbers(-1, 0);
  EXPECT_EQ(page.getPageText().getText(), "Page -1 of 0");
}

TEST(ReportPages, CloneKeepsNumbersTextAndTheSharedHeaderAndFooter) {
  // The page only points to these two and its clone points to the same ones, so they are declared
  // first and outlive both.
  ReportHeaderFooter header;
  ReportHeaderFooter footer;
  ReportPage page;
  page.setHeader(&header);
  page.setFooter(&footer);
  page.setHeader(nullptr);  // keeps the header set before
  page.setPageNumbers(3, 12);
  page.setShowPageText(false);
  page.add(ReportText("body", kStyle));

  const auto clone = page.clone();
  const auto* copy = dynamic_cast<const ReportPage*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getHeader(), &header);
  EXPECT_EQ(copy->getFooter(), &footer);
  EXPECT_EQ(copy->getPageNumber(), 3);
  EXPECT_EQ(copy->getPageCount(), 12);
  EXPECT_EQ(copy->getPageText().getText(), "Page 3 of 12");
  EXPECT_FALSE(copy->getShowPageText());
  ASSERT_EQ(copy->getChildCount(), 1u);
  EXPECT_NE(copy->getChildren()[0], page.getChildren()[0]);
  EXPECT_EQ(textOf(copy->getChildren()[0]), "body");
}

TEST(ReportTexts, TextLineAndParagraphKeepTheirPieces) {
  ReportText text("Moment", kStyle);
  text.setAlignment(ReportText::right);
  text.setStyle(TextStyle(4, 12, 6, 0));
  const auto clone = text.clone();
  // A cast to a reference throws std::bad_cast on the wrong type, so a bad clone fails the test
  // here instead of being read through null.
  const auto& copy = dynamic_cast<const ReportText&>(*clone);
  EXPECT_EQ(copy.getText(), "Moment");
  EXPECT_EQ(copy.getAlignment(), ReportText::right);
  EXPECT_EQ(copy.getStyle(), TextStyle(4, 12, 6, 0));

  ReportLine first;
  first.add(ReportText("a", kStyle));
  first.add(ReportText("b", kStyle));
  ReportLine second;
  second.add(ReportText("c", kStyle));
  second.add(ReportText("d", kStyle));
  // Only the second line wraps, which shows in one go that the default is off and that a clone
  // carries the flag.
  second.setWrap(true);
  EXPECT_FALSE(first.getWrap());
  EXPECT_TRUE(dynamic_cast<const ReportLine&>(*second.clone()).getWrap());

  ReportParagraph paragraph;
  paragraph.addLine(first);
  paragraph.addLine(second);
  // Spacing 1 and minimum 2 differ from the defaults 0 and 4 checked below, so a clone that left
  // them out would be noticed.
  paragraph.setLineSpacing(1);
  paragraph.setMinimumLines(2);
  const auto paragraphClone = paragraph.clone();
  const auto& paragraphCopy = dynamic_cast<const ReportParagraph&>(*paragraphClone);
  std::string order;
  // A paragraph gives its pieces as one flat run across its lines: a and b of the first, then c
  // and d of the second.
  for (const ReportText& piece : paragraphCopy.getPieces()) order += piece.getText();
  EXPECT_EQ(order, "abcd");
  EXPECT_EQ(paragraphCopy.getLineSpacing(), 1);
  EXPECT_EQ(paragraphCopy.getMinimumLines(), 2);
  EXPECT_EQ(ReportParagraph().getMinimumLines(), 4);
  EXPECT_EQ(ReportParagraph().getLineSpacing(), 0);

  EXPECT_EQ(defaultReportStyle(), TextStyle(4, 9, 0, 0));
}

TEST(ReportGraphics, GraphicElementsAreClonedOnAddAndOnCopy) {
  const GraphicLine line(Point2D(0, 0), Point2D(3, 4));
  ReportGraphic graphic;
  graphic.add(line);
  // As with the containers, a null element is ignored and the count stays 1.
  graphic.add(std::unique_ptr<GraphicElement>());
  ASSERT_EQ(graphic.getElements().size(), 1u);
  EXPECT_NE(graphic.getElements()[0], &line);

  const auto clone = graphic.clone();
  const auto elements = dynamic_cast<const ReportGraphic&>(*clone).getElements();
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_NE(elements[0], graphic.getElements()[0]);
  // The cast and the end point (3, 4) show that the clone is still a full line, with its own kind
  // and coordinates, and not just a different address.
  const auto* copied = dynamic_cast<const GraphicLine*>(elements[0]);
  ASSERT_NE(copied, nullptr);
  EXPECT_DOUBLE_EQ(copied->getSegment().getEnd().getX(), 3.0);
  EXPECT_DOUBLE_EQ(copied->getSegment().getEnd().getY(), 4.0);
}

}  // namespace

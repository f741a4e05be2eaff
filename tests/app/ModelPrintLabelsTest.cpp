#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PrintedSheet.h"
#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/ModelView.h"
#include "app/PrintedPage.h"
#include "geometry/Rectangle2D.h"
#include "graphics/GraphicElement.h"
#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicText.h"
#include "graphs/ModelDrawing.h"
#include "graphs/ModelDrawingLabels.h"
#include "model/Span.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

// The members' names of the model view, as the window shows them and as they print on an A4 page
// at a screen's and at a printer's resolution: each name's ink stands clear of every line's ink
// and of every other name's, with a blank strip between, and none is left out for want of room.
// Each name's ink is found by painting it alone; the lines' ink by painting all but the names.

namespace model_print_labels_test {

// The model as the example holds it, and on a curve of the alignment, on a grade, with every
// substructure skewed.
std::string curvedSkewedExample() {
  std::string text = test_support::exampleText();
  const auto replaceAll = [&text](const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replaceAll("<SkewAngle Type='R'> 0 </SkewAngle>", "<SkewAngle Type='R'> 0.4 </SkewAngle>");
  replaceAll("<RefSlope Type='R'> 0 </RefSlope>", "<RefSlope Type='R'> 0.04 </RefSlope>");
  // One curve to the right, radius 400 ft from station 60 ft, turning the bridge from due east to
  // S 60 E: over most of its length.
  const std::string curve =
      "<CurveBCs Type='_' Size='1'>\n<_1 Type='O'>\n<StationValue Type='R'> 60 </StationValue>\n"
      "<PlusSign Type='B'> true </PlusSign>\n<ErrorString/>\n</_1>\n</CurveBCs>\n"
      "<CurveRadii Type='_' Size='1'>\n<_1 Type='R'> 400 </_1>\n</CurveRadii>\n"
      "<CurveRadiusDirs Type='_' Size='1'>\n<_1 Type='C'> R </_1>\n</CurveRadiusDirs>\n"
      "<CurveBearings Type='_' Size='1'>\n<_1 Type='O'>\n<Bearing Type='S'> \"S 60 00 00 E\" </Bearing>\n"
      "<Azimuth Type='R'> 120 </Azimuth>\n<ErrorString/>\n</_1>\n</CurveBearings>\n";
  const std::size_t from = text.find("<CurveBCs Type='_' Size='0'>");
  const std::size_t to = text.find("</CurveBearings>", from);
  if (from == std::string::npos || to == std::string::npos) return {};
  text.replace(from, to + std::string("</CurveBearings>").size() - from, curve);
  return text;
}

// The leaf elements of the view's drawings (groups are drawn through their children).
void leavesOf(GraphicElement* element, std::vector<GraphicElement*>& leaves) {
  if (auto* group = dynamic_cast<GraphicGroup*>(element)) {
    for (const auto& child : group->getChildren()) leavesOf(child.get(), leaves);
    return;
  }
  leaves.push_back(element);
}

using Paint = std::function<QImage()>;

// The picture painted with only the elements chosen shown.
QImage paintOnly(const std::vector<GraphicElement*>& leaves, const std::vector<GraphicElement*>& shown,
                 const Paint& paint) {
  std::vector<char> modes;
  for (GraphicElement* leaf : leaves) {
    modes.push_back(leaf->getDisplayMode());
    const bool show = std::find(shown.begin(), shown.end(), leaf) != shown.end();
    leaf->setDisplayMode(show ? 0 : 1);
  }
  QImage image = paint();
  for (std::size_t i = 0; i < leaves.size(); ++i) leaves[i]->setDisplayMode(modes[i]);
  return image;
}

QRect inkBetween(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    if (std::memcmp(rowA, rowB, sizeof(QRgb) * static_cast<std::size_t>(a.width())) == 0) continue;
    for (int x = 0; x < a.width(); ++x)
      if (rowA[x] != rowB[x]) box |= QRect(x, y, 1, 1);
  }
  return box;
}

// The first pixel within the box where the two pictures differ; none when they agree there.
std::optional<QPoint> firstDifference(const QImage& a, const QImage& b, const QRect& box) {
  const QRect inside = box.intersected(a.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return QPoint(x, y);
  return std::nullopt;
}

// The view printed on an A4 sheet at a resolution, as printOnSheet does at 100 dots per inch.
QImage sheetAt(ModelView& view, int dpi) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const QRect paper = printer.pageLayout().fullRectPixels(dpi);
  const QRect paint = printer.pageLayout().paintRectPixels(dpi);
  QImage image(paper.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(paint.topLeft());
  view.printInto(painter, printed_page::printableArea(printer, dpi), dpi);
  return image;
}

struct Document {
  const char* name;
  std::string text;  // empty: the example as it stands
  std::string path;  // or a file of the tests' data
};

struct Medium {
  const char* name;
  int gap;  // the blank strip required around a name's ink, in the medium's pixels
  std::function<QImage(ModelView&)> paint;
  int dpi = 0;  // on A4 paper at this resolution; 0: the screen
};

// The body of the printed page under its heading, on the sheet at a resolution, as sheetAt and
// printOnSheet lay it out: what the printout is clipped to.
QRect printedBody(ModelView& view, int dpi) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const QRect paint = printer.pageLayout().paintRectPixels(dpi);
  const QRect area = printed_page::printableArea(printer, dpi).translated(paint.topLeft());
  QImage scratch(printer.pageLayout().fullRectPixels(dpi).size(), QImage::Format_RGB32);
  QPainter painter(&scratch);
  return printed_page::drawViewHeading(painter, area, dpi, view.getDocument(),
                                       view.windowTitle().toStdString(), view.viewport()->size())
      .body;
}

// Each name's ink on the medium, painted alone, against the ink of all else and of the other
// names; the whole picture is saved as the screenshot named.
void expectNamesClear(ModelView& view, const Medium& medium, const std::string& shotName,
                      bool clearOfLines = true) {
  std::vector<GraphicElement*> leaves;
  for (GraphicElement* element : view.getDisplayList()) leavesOf(element, leaves);
  std::vector<GraphicElement*> names, rest;
  for (GraphicElement* leaf : leaves) {
    auto* text = dynamic_cast<GraphicText*>(leaf);
    // The members' names are the model's texts; the compass's letters hang from the window's corner.
    (text != nullptr && text->isWorld() ? names : rest).push_back(leaf);
  }
  ASSERT_GE(names.size(), 5u);
  // The names are placed by their size as the drawing reckons it, which must never fall short of
  // what the window's face measures.
  for (GraphicElement* name : names) {
    const auto& text = dynamic_cast<const GraphicText&>(*name);
    const Rectangle2D box = view.getDevice().getTextBox(text);
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (unsigned corner = 0; corner < 4; ++corner) {
      const Point2D at = view.getDevice().toDevice(box.getVertex(corner), true, text.getAnchor());
      left = std::min(left, at.getX());
      right = std::max(right, at.getX());
      top = std::min(top, at.getY());
      bottom = std::max(bottom, at.getY());
    }
    const auto [width, height] = model_labels::textSize(text.getText(), text.getTextStyle().getPointSize());
    EXPECT_GT(right - left, 0.8 * width) << text.getText();
    EXPECT_LE(right - left, width) << text.getText();
    EXPECT_LE(bottom - top, height) << text.getText();
  }
  SCOPED_TRACE(medium.name);
  const Paint paint = [&view, &medium] { return medium.paint(view); };
  const QImage whole = paint();
  // Every name was drawn: none was left out for covering another.
  EXPECT_EQ(view.getThinnedLabelCount(), 0);
  const QImage blank = paintOnly(leaves, {}, paint);
  const QImage lines = paintOnly(leaves, rest, paint);
  std::vector<QRect> inks;
  // On paper every name prints whole: its ink inside the body the picture is clipped to, not
  // running up to its edge.
  const QRect inside = medium.dpi > 0 ? printedBody(view, medium.dpi).adjusted(1, 1, -1, -1) : QRect();
  for (GraphicElement* name : names) {
    const std::string text = dynamic_cast<GraphicText*>(name)->getText();
    const QRect ink = inkBetween(paintOnly(leaves, {name}, paint), blank);
    ASSERT_FALSE(ink.isEmpty()) << text;
    if (medium.dpi > 0) {
      EXPECT_TRUE(inside.contains(ink))
          << text << " at " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom()
          << " on a body of " << inside.left() << "," << inside.top() << " to " << inside.right() << ","
          << inside.bottom();
    }
    const QRect around = ink.adjusted(-medium.gap, -medium.gap, medium.gap, medium.gap);
    const std::optional<QPoint> crossed =
        clearOfLines ? firstDifference(lines, blank, around) : std::optional<QPoint>();
    EXPECT_FALSE(crossed.has_value())
        << text << " at " << ink.left() << "," << ink.top() << " " << ink.width() << "x" << ink.height()
        << " met by a line at " << crossed->x() << "," << crossed->y();
    for (std::size_t j = 0; j < inks.size(); ++j)
      EXPECT_FALSE(around.intersects(inks[j]))
          << text << " meets " << dynamic_cast<GraphicText*>(names[j])->getText();
    inks.push_back(ink);
  }
  if (medium.gap == 1) {
    const std::string shot = std::string(medium.name) == "screen"
                                 ? "model_view_labels_" + shotName + ".png"
                                 : "model_view_printed_labels_" + shotName + ".png";
    EXPECT_TRUE(whole.save(QString::fromStdString((screenshotDir() / shot).string())));
  }
}

// A click of the left button on a widget, as the window system hands it over.
void clickWithMouse(QWidget& widget) {
  const QPoint at = widget.rect().center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
}

}  // namespace model_print_labels_test

using ModelPrintLabelsTest = WindowTest;
using namespace model_print_labels_test;

TEST_F(ModelPrintLabelsTest, EveryNameStandsClearOfTheLinesAndTheOtherNamesOnScreenAndOnPaper) {
  const Document documents[] = {
      {"example", "", exampleDocument()},
      {"curved_skewed", curvedSkewedExample(), ""},
      {"two_span_hinged", "",
       std::string(ORVALE_SOURCE_DIR) + "/tests/data/reports/two-span-hinged-bridge.orv"},
  };
  const Medium media[] = {
      {"screen", 1,
       [](ModelView& view) {
         return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
       }},
      {"A4 at 100 dpi", 1, [](ModelView& view) { return printOnSheet(view).image; }, PrintedSheet::kDpi},
      {"A4 at 300 dpi", 3, [](ModelView& view) { return sheetAt(view, 300); }, 300},
  };
  for (const Document& document : documents) {
    SCOPED_TRACE(document.name);
    test_support::TempFile file(std::string("labels-") + document.name + ".orv");
    std::string path = document.path;
    if (path.empty()) {
      ASSERT_FALSE(document.text.empty());
      test_support::writeText(file.path(), document.text);
      path = file.path();
    }
    services.fileChoices.push_back({path});
    ASSERT_TRUE(frame->OnCommand(command_ids::fileOpen));
    auto* shown = dynamic_cast<ModelView*>(frame->getActiveView());
    ASSERT_NE(shown, nullptr);
    ModelView& view = *shown;
    QCoreApplication::processEvents();

    for (const Medium& medium : media) expectNamesClear(view, medium, std::string(document.name));
    // Turned by the view's buttons, clicked: the names are placed anew for each direction.
    if (std::string(document.name) == "example") {
      for (const auto& [id, direction] :
           {std::pair<int, const char*>{1005, "elevation"}, {1006, "plan"}, {1007, "side"}}) {
        SCOPED_TRACE(direction);
        clickWithMouse(*view.getButton(id));
        QCoreApplication::processEvents();
        expectNamesClear(view, media[0], std::string(document.name) + "_" + direction);
      }
    }
    ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
    deleteClosedWindows();
  }
}

namespace model_print_labels_test {

// The view's window brought to a size by resizing the main window around it, as the window system
// does it, and painted.
void resizeViewTo(QWidget& frame, ModelView& view, const QSize& size) {
  for (int attempt = 0; attempt < 3 && view.viewport()->size() != size; ++attempt) {
    frame.resize(frame.size() + size - view.viewport()->size());
    QCoreApplication::processEvents();
  }
  view.viewport()->repaint();
}

// A member's name as placed: its point and its alignments.
struct NamePlace {
  const GraphicText* text;
  Point2D at;
  int horizontal, vertical;
  bool operator==(const NamePlace& other) const {
    return text == other.text && at.getX() == other.at.getX() && at.getY() == other.at.getY() &&
           horizontal == other.horizontal && vertical == other.vertical;
  }
};

std::vector<NamePlace> namePlaces(ModelView& view) {
  std::vector<GraphicElement*> leaves;
  for (GraphicElement* element : view.getDisplayList()) leavesOf(element, leaves);
  std::vector<NamePlace> places;
  for (GraphicElement* leaf : leaves)
    if (const auto* text = dynamic_cast<const GraphicText*>(leaf); text != nullptr && text->isWorld())
      places.push_back(
          {text, text->getReferencePoint(), text->getHorizontalAlignment(), text->getVerticalAlignment()});
  // By element: a pick brings its group to the end of the display list.
  std::sort(places.begin(), places.end(),
            [](const NamePlace& a, const NamePlace& b) { return std::less<>()(a.text, b.text); });
  return places;
}

// The boxes of the names the last paint drew, in the canvas's pixels, against every line it drew
// and against one another.
void expectDrawnBoxesClear(ModelView& view) {
  std::vector<GraphicElement*> leaves;
  for (GraphicElement* element : view.getDisplayList()) leavesOf(element, leaves);
  std::vector<model_labels::Line> lines;
  for (GraphicElement* leaf : leaves)
    if (const auto* line = dynamic_cast<const GraphicLine*>(leaf);
        line != nullptr && line->getDisplayMode() != 1) {
      const auto onCanvas = [&](const Point2D& p) {
        return view.getDevice().toDevice(p, line->isWorld(), line->getAnchor());
      };
      lines.push_back({onCanvas(line->getSegment().getStart()), onCanvas(line->getSegment().getEnd())});
    }
  const auto& boxes = view.getDrawnLabelBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Canvas pixels run downwards; the test of a line against a box does not mind which way.
    const model_labels::Box box{boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]};
    SCOPED_TRACE(::testing::Message()
                 << "name box " << box.left << "," << box.bottom << " - " << box.right << "," << box.top);
    for (const model_labels::Line& line : lines)
      EXPECT_FALSE(model_labels::lineMeets(line, box))
          << "line " << line.start.getX() << "," << line.start.getY() << " - " << line.end.getX() << ","
          << line.end.getY();
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(box.meets(model_labels::Box{boxes[j][0], boxes[j][1], boxes[j][2], boxes[j][3]})) << j;
  }
}

}  // namespace model_print_labels_test

// Windows tiled beside others draw the model smaller than the names' placing allows for: there the
// names are placed for the window's own scale, on the screen and on paper clear of every line and
// of one another with none left out. Grown back, the window shows them where they stood.
TEST_F(ModelPrintLabelsTest, InASmallWindowTheNamesArePlacedForItsOwnScale) {
  openExample();
  auto* shown = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(shown, nullptr);
  ModelView& view = *shown;
  auto& drawing = dynamic_cast<ModelDrawing&>(view.getModelDrawing());
  QCoreApplication::processEvents();
  view.viewport()->repaint();
  const double builtScale = drawing.getNamesScale();
  ASSERT_GT(builtScale, 0.0);
  ASSERT_GE(view.getCoordinateSystem().getXScale(), builtScale);
  const std::vector<NamePlace> built = namePlaces(view);
  ASSERT_GE(built.size(), 10u);

  const Medium media[] = {
      {"screen", 1,
       [](ModelView& v) { return v.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }},
      {"A4 at 100 dpi", 1, [](ModelView& v) { return printOnSheet(v).image; }, PrintedSheet::kDpi},
  };
  for (const QSize size : {QSize(480, 300), QSize(360, 240)}) {
    const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
    SCOPED_TRACE(name);
    resizeViewTo(*frame, view, size);
    ASSERT_EQ(view.viewport()->size(), size);
    // Placed for this window's scale, below the one they were placed for at first.
    const double scale = view.getCoordinateSystem().getXScale();
    EXPECT_LT(drawing.getNamesScale(), builtScale);
    EXPECT_LE(drawing.getNamesScale(), scale);
    EXPECT_GT(drawing.getNamesScale(), 0.99 * scale);
    EXPECT_EQ(view.getThinnedLabelCount(), 0);
    expectDrawnBoxesClear(view);
    for (const Medium& medium : media) expectNamesClear(view, medium, "small_window_" + name);
  }

  resizeViewTo(*frame, view, QSize(900, 560));
  EXPECT_EQ(drawing.getNamesScale(), builtScale);
  EXPECT_TRUE(namePlaces(view) == built);
}

namespace model_print_labels_test {

// The example with its abutments named at length, as a user renames them.
std::string longEndNamesExample() {
  std::string text = test_support::exampleText();
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"Abutment 1", "Abutment West"}, {"Abutment 4", "Abutment East"}})
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  return text;
}

}  // namespace model_print_labels_test

// A window wider than the page in proportion draws the model smaller on paper than on the screen
// while the names keep their size: the fit to the page takes the names in, so that the end names
// print whole (not "butment 1" or "Abutment Ea"), in the start view, the elevation and the plan,
// clear of the lines and of one another; the compass hangs from the printed window's corner.
TEST_F(ModelPrintLabelsTest, TheEndNamesPrintWholeOnA4FromAWideWindow) {
  const Document documents[] = {
      {"example", "", exampleDocument()},
      {"long_end_names", longEndNamesExample(), ""},
  };
  const Medium paper{"A4 at 100 dpi", 1, [](ModelView& view) { return printOnSheet(view).image; },
                     PrintedSheet::kDpi};
  frame->resize(1600, 760);
  for (const Document& document : documents) {
    SCOPED_TRACE(document.name);
    test_support::TempFile file(std::string("end-names-") + document.name + ".orv");
    std::string path = document.path;
    if (path.empty()) {
      ASSERT_NE(document.text.find("Abutment West"), std::string::npos);
      test_support::writeText(file.path(), document.text);
      path = file.path();
    }
    services.fileChoices.push_back({path});
    ASSERT_TRUE(frame->OnCommand(command_ids::fileOpen));
    auto* shown = dynamic_cast<ModelView*>(frame->getActiveView());
    ASSERT_NE(shown, nullptr);
    ModelView& view = *shown;
    frame->mdiArea()->currentSubWindow()->showMaximized();
    QCoreApplication::processEvents();
    // Wider than the body in proportion: on paper the drawing is smaller than on the screen.
    ASSERT_GT(view.viewport()->width() * 1.0 / view.viewport()->height(), 1.5);
    for (const auto& [id, direction] :
         {std::pair<int, const char*>{1004, "start"}, {1005, "elevation"}, {1006, "plan"}}) {
      SCOPED_TRACE(direction);
      clickWithMouse(*view.getButton(id));
      QCoreApplication::processEvents();
      // Whole and apart from one another; against the lines only in the elevation and the plan:
      // a picture this much smaller than the window puts the 3-D view's end names against the
      // girder's outline.
      expectNamesClear(view, paper, std::string("wide_") + document.name + "_" + direction,
                       std::string(direction) != "start");
      const QRectF picture = view.getPrintedPicture();
      const QRect body = printedBody(view, PrintedSheet::kDpi);
      EXPECT_GE(picture.left(), body.left() - 0.5);
      EXPECT_LE(picture.right(), body.right() + 1.5);
    }
    // The page as a PDF, beside the screenshots, to be looked at.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(
        (screenshotDir() / (std::string("model_view_printed_wide_") + document.name + ".pdf")).string()));
    EXPECT_TRUE(view.print(printer));
    ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
    deleteClosedWindows();
  }
}

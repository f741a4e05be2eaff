#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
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
#include "graphics/GraphicText.h"
#include "graphs/ModelDrawingLabels.h"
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
};

// Each name's ink on the medium, painted alone, against the ink of all else and of the other
// names; the whole picture is saved as the screenshot named.
void expectNamesClear(ModelView& view, const Medium& medium, const std::string& shotName) {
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
  for (GraphicElement* name : names) {
    const std::string text = dynamic_cast<GraphicText*>(name)->getText();
    const QRect ink = inkBetween(paintOnly(leaves, {name}, paint), blank);
    ASSERT_FALSE(ink.isEmpty()) << text;
    const QRect around = ink.adjusted(-medium.gap, -medium.gap, medium.gap, medium.gap);
    const std::optional<QPoint> crossed = firstDifference(lines, blank, around);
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
      {"A4 at 100 dpi", 1, [](ModelView& view) { return printOnSheet(view).image; }},
      {"A4 at 300 dpi", 3, [](ModelView& view) { return sheetAt(view, 300); }},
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

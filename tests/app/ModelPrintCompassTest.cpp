#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PrintedSheet.h"
#include "WindowFixture.h"
#include "app/ModelView.h"
#include "app/PrintedPage.h"
#include "graphics/GraphicElement.h"

// The compass of the model view hangs from the window's lower-left corner at its own size in
// screen pixels. On paper it must hang from the same corner of the printed picture of the window,
// at its size on the screen and whatever the window's scroll, not from the window's size and
// scroll position taken as printer pixels.

namespace {

// The box of the pixels in which two pictures of one size differ; empty when none do.
QRect differing(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Where a paint puts the compass: the pixels that change when the compass is left out.
template <typename Paint>
QRect compassInk(ModelView& view, Paint paint) {
  const QImage with = paint();
  std::vector<std::pair<GraphicElement*, char>> hidden;
  for (GraphicElement* element : view.getDisplayList())
    if (view.getOwner(element) == &view.getAxesDrawing()) {
      hidden.emplace_back(element, element->getDisplayMode());
      element->setDisplayMode(1);
    }
  EXPECT_FALSE(hidden.empty());
  const QImage without = paint();
  for (const auto& [element, mode] : hidden) element->setDisplayMode(mode);
  return differing(with, without);
}

// A click of the left button at a point of a widget, as the window system hands it over.
void click(QWidget& widget, const QPoint& at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
}

struct Scroll {
  const char* name;
  double zoom;  // 1: the view as opened
  bool scrolled;
};

}  // namespace

using ModelPrintCompassTest = WindowTest;

TEST_F(ModelPrintCompassTest, TheCompassHangsFromThePrintedWindowsLowerLeftCornerWhateverTheScroll) {
  openExample();
  auto* shownView = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(shownView, nullptr);
  ModelView& view = *shownView;
  for (const Scroll& scroll : {Scroll{"as opened", 1.0, false}, Scroll{"zoomed and scrolled", 4.0, true}}) {
    SCOPED_TRACE(scroll.name);
    if (scroll.zoom != 1.0) {
      ASSERT_TRUE(view.zoomBy(scroll.zoom));
    }
    if (scroll.scrolled) {
      // Paged by clicks in the bars' troughs near their far ends, as a user scrolls.
      QScrollBar& across = *view.horizontalScrollBar();
      QScrollBar& down = *view.verticalScrollBar();
      for (int i = 0; i < 2; ++i) {
        click(across, QPoint(across.width() - 30, across.height() / 2));
        click(down, QPoint(down.width() / 2, down.height() - 30));
      }
      QCoreApplication::processEvents();
      ASSERT_GT(view.getScrollPosition().x(), 0);
      ASSERT_GT(view.getScrollPosition().y(), 0);
    }
    const QSize shown = view.viewport()->size();
    const QRect onScreen = compassInk(view, [&view] { return view.viewport()->grab().toImage(); });
    ASSERT_FALSE(onScreen.isEmpty());
    // On the screen: a little way in from the lower-left corner.
    EXPECT_LT(onScreen.left(), 60);
    EXPECT_GT(onScreen.bottom(), shown.height() - 60);

    PrintedSheet sheet;
    const QRect onPaper = compassInk(view, [&view, &sheet] {
      sheet = printOnSheet(view);
      return sheet.image;
    });
    ASSERT_FALSE(onPaper.isEmpty());
    // The body under the heading, and the printed picture of the window at its top-left.
    QImage scratch(sheet.image.size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    const printed_page::ViewBody view_body = printed_page::drawViewHeading(
        painter, sheet.area, PrintedSheet::kDpi, view.getDocument(), view.windowTitle().toStdString(), shown);
    painter.end();
    const QRect& body = view_body.body;
    // The picture of the window fills the body, or stands within it where the names printed
    // whole made the drawing smaller.
    const QRectF picture = view.getPrintedPicture();
    EXPECT_GE(picture.left(), body.left() - 0.5);
    EXPECT_GE(picture.top(), body.top() - 0.5);
    EXPECT_LE(picture.right(), body.right() + 1.5);
    EXPECT_LE(picture.bottom(), body.bottom() + 1.5);
    EXPECT_LE(picture.height(), shown.height() * view_body.fit + 0.5);
    const double pictureBottom = picture.bottom();
    const double physical = static_cast<double>(PrintedSheet::kDpi) / view.getLogicalDpi();

    EXPECT_TRUE(body.contains(onPaper)) << onPaper.left() << "," << onPaper.top() << " " << onPaper.width()
                                        << "x" << onPaper.height();
    // As far in from the picture's corner, and as large, as on the screen (in inches).
    const int slack = 3;
    EXPECT_NEAR(onPaper.left(), picture.left() + onScreen.left() * physical, slack);
    EXPECT_NEAR(onPaper.bottom(), pictureBottom - (shown.height() - 1 - onScreen.bottom()) * physical, slack);
    EXPECT_NEAR(onPaper.width(), onScreen.width() * physical, slack);
    EXPECT_NEAR(onPaper.height(), onScreen.height() * physical, slack);

    const std::string name = scroll.scrolled ? "model_view_printed_scrolled.png" : "model_view_printed_compass.png";
    // The sheet kept above is the one printed without the compass.
    sheet = printOnSheet(view);
    EXPECT_TRUE(sheet.image.save(QString::fromStdString((screenshotDir() / name).string())));
    // The page as the printer gets it, at the printer's resolution, kept beside it to be looked at.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::string pdf = (screenshotDir() / name).replace_extension(".pdf").string();
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_TRUE(view.print(printer));
  }
}

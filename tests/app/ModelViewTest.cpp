#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PrintedSheet.h"
#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/ModelView.h"
#include "app/PrintedPage.h"
#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicText.h"
#include "geometry/Rectangle2D.h"
#include "graphs/ModelDrawing.h"
#include "model/Span.h"

// The model view's turn and preset buttons, its settings and where the buttons stay.

namespace {

constexpr int kSettings = 32950;

// The settings dialog as a script: what it was given, and what it gives back.
class ScriptedSettings {
 public:
  ScriptedSettings() : previous_(installDialogRegistry(&registry)) {
    registry.modelViewSettings = [this](DialogRegistry::ModelViewSettings& settings) {
      given.push_back(settings);
      if (!ok) {
        // What a cancelled dialog did to its copy must not reach the view.
        settings.horizontalAngle = 77.0;
        settings.switches[1368] = true;
        return false;
      }
      edit(settings);
      return true;
    };
  }
  ~ScriptedSettings() { installDialogRegistry(previous_); }

  DialogRegistry registry;
  std::vector<DialogRegistry::ModelViewSettings> given;
  bool ok = true;
  std::function<void(DialogRegistry::ModelViewSettings&)> edit = [](DialogRegistry::ModelViewSettings&) {};

 private:
  DialogRegistry* previous_;
};

class ModelViewTest : public WindowTest {
 protected:
  ModelView& openModelView() {
    openExample();
    auto* view = dynamic_cast<ModelView*>(frame->getActiveView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // The angles and step as the settings dialog would return them.
  void setAngles(double horizontal, double vertical, double step) {
    settings.edit = [=](DialogRegistry::ModelViewSettings& s) {
      s.horizontalAngle = horizontal;
      s.verticalAngle = vertical;
      s.angleStep = step;
    };
    ASSERT_TRUE(frame->OnCommand(kSettings));
  }
  static void press(ModelView& view, int id) {
    QPushButton* button = view.getButton(id);
    ASSERT_NE(button, nullptr);
    button->click();
  }
  static void expectAngles(ModelView& view, double horizontal, double vertical) {
    EXPECT_DOUBLE_EQ(view.getHorizontalAngle(), horizontal);
    EXPECT_DOUBLE_EQ(view.getVerticalAngle(), vertical);
    // Both drawings follow the view.
    EXPECT_DOUBLE_EQ(view.getModelDrawing().getFirstAngle(), horizontal);
    EXPECT_DOUBLE_EQ(view.getAxesDrawing().getSecondAngle(), vertical);
  }

  ScriptedSettings settings;
};

namespace model_view_test {

using Box = std::array<double, 4>;  // left, top, right, bottom, in the viewport's pixels

void leavesOf(GraphicElement* element, std::vector<GraphicElement*>& leaves) {
  if (auto* group = dynamic_cast<GraphicGroup*>(element)) {
    for (const auto& child : group->getChildren()) leavesOf(child.get(), leaves);
    return;
  }
  leaves.push_back(element);
}

bool meets(const Box& a, const Box& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

using Paint = std::function<QImage()>;

QImage shownOnScreen(ModelView& view) {
  return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture painted with only the leaves chosen shown (the others hidden for it).
QImage paintOnly(const Paint& paint, const std::vector<GraphicElement*>& leaves,
                 const std::vector<GraphicElement*>& shown) {
  std::vector<char> modes;
  for (GraphicElement* leaf : leaves) {
    modes.push_back(leaf->getDisplayMode());
    leaf->setDisplayMode(std::find(shown.begin(), shown.end(), leaf) != shown.end() ? 0 : 1);
  }
  QImage image = paint();
  for (std::size_t i = 0; i < leaves.size(); ++i) leaves[i]->setDisplayMode(modes[i]);
  return image;
}

// The pixels in which two pictures differ, as a box one pixel past them; empty when none do.
std::optional<Box> inkBetween(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  if (box.isEmpty()) return std::nullopt;
  return Box{double(box.left()), double(box.top()), double(box.right() + 1), double(box.bottom() + 1)};
}

// Where the compass prints in a picture, found from its ink: each letter's, and its lines'.
std::vector<Box> compassInk(ModelView& view, const Paint& paint) {
  std::vector<GraphicElement*> leaves, letters, lines;
  for (GraphicElement* element : view.getDisplayList()) leavesOf(element, leaves);
  for (GraphicElement* element : view.getDisplayList())
    if (view.getOwner(element) == &view.getAxesDrawing()) {
      std::vector<GraphicElement*> own;
      leavesOf(element, own);
      for (GraphicElement* leaf : own) (dynamic_cast<GraphicText*>(leaf) ? letters : lines).push_back(leaf);
    }
  const QImage blank = paintOnly(paint, leaves, {});
  std::vector<Box> inks;
  for (GraphicElement* letter : letters)
    if (const auto ink = inkBetween(paintOnly(paint, leaves, {letter}), blank)) inks.push_back(*ink);
  if (const auto ink = inkBetween(paintOnly(paint, leaves, lines), blank)) inks.push_back(*ink);
  return inks;
}

// The members' names (the model's texts) and their boxes in the viewport's pixels.
std::vector<std::pair<GraphicText*, Box>> memberNames(ModelView& view) {
  std::vector<GraphicElement*> leaves;
  for (GraphicElement* element : view.getDisplayList())
    if (view.getOwner(element) == &view.getModelDrawing()) leavesOf(element, leaves);
  const QPoint scroll = view.getScrollPosition();
  std::vector<std::pair<GraphicText*, Box>> names;
  for (GraphicElement* leaf : leaves) {
    auto* text = dynamic_cast<GraphicText*>(leaf);
    if (text == nullptr || !text->isWorld() || text->getText().empty()) continue;
    const Rectangle2D box = view.getDevice().getTextBox(*text);
    Box r{1e300, 1e300, -1e300, -1e300};
    for (unsigned corner = 0; corner < 4; ++corner) {
      const Point2D at = view.getDevice().toDevice(box.getVertex(corner), true, text->getAnchor());
      r = {std::min(r[0], at.getX() - scroll.x()), std::min(r[1], at.getY() - scroll.y()),
           std::max(r[2], at.getX() - scroll.x()), std::max(r[3], at.getY() - scroll.y())};
    }
    names.emplace_back(text, r);
  }
  return names;
}

// What the window's last paint did with the members' names against the compass's ink.
struct NamesAndCompass {
  std::vector<std::string> leftOut;    // the names not drawn
  std::vector<std::string> overDrawn;  // names drawn over the compass
  std::vector<std::string> leftOutClear;  // names left out that meet neither the compass nor a drawn name
};

NamesAndCompass paintAndCompare(ModelView& view) {
  const std::vector<Box> compass = compassInk(view, [&view] { return shownOnScreen(view); });
  EXPECT_FALSE(compass.empty());
  view.viewport()->repaint();
  const QPoint scroll = view.getScrollPosition();
  std::vector<Box> drawn;
  for (const auto& d : view.getDrawnLabelBoxes())
    drawn.push_back({d[0] - scroll.x(), d[1] - scroll.y(), d[2] - scroll.x(), d[3] - scroll.y()});
  NamesAndCompass found;
  const auto meetsAny = [](const Box& box, const std::vector<Box>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&box](const Box& b) { return meets(box, b); });
  };
  for (const auto& [text, box] : memberNames(view)) {
    const bool isDrawn = std::any_of(drawn.begin(), drawn.end(), [&box = box](const Box& d) {
      return std::fabs(d[0] - box[0]) < 0.5 && std::fabs(d[1] - box[1]) < 0.5 &&
             std::fabs(d[2] - box[2]) < 0.5 && std::fabs(d[3] - box[3]) < 0.5;
    });
    if (isDrawn) {
      if (meetsAny(box, compass)) found.overDrawn.push_back(text->getText());
      continue;
    }
    found.leftOut.push_back(text->getText());
    if (!meetsAny(box, compass) && !meetsAny(box, drawn)) found.leftOutClear.push_back(text->getText());
  }
  EXPECT_EQ(found.leftOut.size(), static_cast<std::size_t>(view.getThinnedLabelCount()));
  return found;
}

// The names the window prints on an A4 sheet against the compass's ink there: the boxes of the
// names drawn, brought from the printout's device pixels to the sheet's, that meet it.
std::vector<Box> namesPrintedOverTheCompass(ModelView& view) {
  PrintedSheet sheet;
  const Paint paint = [&view, &sheet] {
    sheet = printOnSheet(view);
    return sheet.image;
  };
  const std::vector<Box> compass = compassInk(view, paint);
  EXPECT_FALSE(compass.empty());
  (void)paint();
  // The printed picture of the window under the heading: device pixels of the screen's size,
  // the canvas moved by the scroll enlarged as the drawing is.
  QImage scratch(sheet.image.size(), QImage::Format_RGB32);
  QPainter painter(&scratch);
  const QSize shown = view.viewport()->size();
  const printed_page::ViewBody placed = printed_page::drawViewHeading(
      painter, sheet.area, PrintedSheet::kDpi, view.getDocument(), view.windowTitle().toStdString(), shown);
  painter.end();
  const double physical = static_cast<double>(PrintedSheet::kDpi) / view.getLogicalDpi();
  const QPoint scroll = view.getScrollPosition();
  const double x0 = placed.body.left() - placed.fit * scroll.x();
  const double y0 = placed.body.top() - placed.fit * scroll.y();
  std::vector<Box> over;
  for (const auto& d : view.getDrawnLabelBoxes()) {
    const Box box{x0 + physical * d[0], y0 + physical * d[1], x0 + physical * d[2], y0 + physical * d[3]};
    if (std::any_of(compass.begin(), compass.end(), [&box](const Box& c) { return meets(box, c); }))
      over.push_back(box);
  }
  return over;
}

}  // namespace model_view_test

TEST(ModelViewAngles, WholeTurnsComeOffUntilTheAngleIsWithinOneTurnEitherWay) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    double out;
  } cases[] = {{363.0, 3.0},    {360.0, 360.0},  {-360.0, -360.0}, {720.0, 360.0},
               {-725.0, -5.0},  {-30.0, -30.0},  {400.0, 40.0},    {1e20, std::fmod(1e20, 360.0)},
               {infinity, 0.0}, {-infinity, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_DOUBLE_EQ(ModelView::normalizeAngle(c.in), c.out);
  }
}

TEST_F(ModelViewTest, TheTurnButtonsTurnByTheStepAndThePresetsSetBothAngles) {
  ModelView& view = openModelView();
  setAngles(358.0, 10.0, 5.0);
  press(view, 1001);
  expectAngles(view, 3.0, 10.0);
  press(view, 1000);
  expectAngles(view, -2.0, 10.0);
  press(view, 1002);
  expectAngles(view, -2.0, 5.0);
  press(view, 1003);
  press(view, 1003);
  expectAngles(view, -2.0, 15.0);

  struct Preset {
    int id;
    double horizontal;
    double vertical;
  } presets[] = {{1005, 0.0, 0.0}, {1006, 0.0, 90.0}, {1007, -90.0, 0.0}, {1004, -30.0, 30.0}};
  for (const Preset& p : presets) {
    SCOPED_TRACE(p.id);
    press(view, p.id);
    expectAngles(view, p.horizontal, p.vertical);
  }
}

TEST_F(ModelViewTest, AStepOfZeroTurnsNothingButStillRedraws) {
  ModelView& view = openModelView();
  setAngles(-30.0, 30.0, 0.0);
  for (int id = 1000; id <= 1003; ++id) {
    SCOPED_TRACE(id);
    const int updates = view.getUpdateCount();
    press(view, id);
    expectAngles(view, -30.0, 30.0);
    EXPECT_EQ(view.getUpdateCount(), updates + 1);
  }
}

TEST_F(ModelViewTest, SettingsGiveTheDialogTheViewAsItIsAndTakeBackOnlyWhatOkReturns) {
  ModelView& view = openModelView();
  auto& drawing = static_cast<ModelDrawing&>(view.getModelDrawing());
  settings.edit = [](DialogRegistry::ModelViewSettings& s) {
    s.switches[1233] = false;   // bridge labels
    s.switches[1368] = true;    // cables
    s.feSwitches[1234] = true;  // nodes
    s.horizontalAngle = 370.0;
    s.verticalAngle = -45.0;
    s.angleStep = 400.0;
  };
  ASSERT_TRUE(frame->OnCommand(kSettings));
  ASSERT_EQ(settings.given.size(), 1u);
  const DialogRegistry::ModelViewSettings& given = settings.given[0];
  EXPECT_EQ(given.horizontalAngle, -30.0);
  EXPECT_EQ(given.verticalAngle, 30.0);
  EXPECT_EQ(given.angleStep, 5.0);
  EXPECT_EQ(given.switches.size(), 10u);
  EXPECT_EQ(given.feSwitches.size(), 4u);
  EXPECT_TRUE(given.switches.at(1233));
  EXPECT_FALSE(given.switches.at(1368));
  // The example has not been analysed.
  EXPECT_FALSE(given.feAvailable);

  EXPECT_FALSE(drawing.isShowBridgeLabels());
  EXPECT_TRUE(drawing.isShowCables());
  EXPECT_TRUE(drawing.isShowNodes());
  EXPECT_TRUE(drawing.isShowBridgeMembers());
  expectAngles(view, 10.0, -45.0);
  EXPECT_EQ(view.getAngleStep(), 40.0);

  settings.ok = false;
  const int updates = view.getUpdateCount();
  ASSERT_TRUE(frame->OnCommand(kSettings));
  EXPECT_FALSE(drawing.isShowBridgeLabels());
  EXPECT_TRUE(drawing.isShowCables());
  expectAngles(view, 10.0, -45.0);
  EXPECT_EQ(view.getAngleStep(), 40.0);
  EXPECT_EQ(view.getUpdateCount(), updates);
}

TEST_F(ModelViewTest, SettingsAreOffWhileNoDialogIsThere) {
  openModelView();
  EXPECT_TRUE(enabled(kSettings));
  DialogRegistry empty;
  DialogRegistry* previous = installDialogRegistry(&empty);
  EXPECT_FALSE(enabled(kSettings));
  installDialogRegistry(previous);
}

TEST_F(ModelViewTest, TheButtonsStayAtTheirPlaceWhateverTheScrollAndZoom) {
  ModelView& view = openModelView();
  auto expectInPlace = [&view] {
    for (int id = 1000; id <= 1007; ++id) {
      SCOPED_TRACE(id);
      QPushButton* button = view.getButton(id);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->objectName(), QString::number(id));
      EXPECT_EQ(button->parentWidget(), view.viewport());
      EXPECT_TRUE(button->isVisible());
      EXPECT_FALSE(button->icon().isNull());
      const std::array<int, 4> r = ModelView::buttonRectangle(id);
      EXPECT_EQ(button->geometry(), QRect(QPoint(r[0], r[1]), QPoint(r[2] - 1, r[3] - 1)));
    }
  };
  expectInPlace();
  ASSERT_TRUE(view.zoomBy(4.0));
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  ASSERT_GT(view.getScrollPosition().x(), 0);
  (void)view.viewport()->grab();
  expectInPlace();
  // One button moved by hand goes back at the next paint.
  view.getButton(1004)->move(200, 200);
  (void)view.viewport()->grab();
  expectInPlace();
}

// Printed: within the printer's margins and at least half an inch from the paper's edges, under a
// heading that names the document, in lines and texts (no picture of the window) on paper.
TEST_F(ModelViewTest, APrintoutKeepsTheMarginsAndNamesTheDocument) {
  ModelView& view = openModelView();
  expectPrintedWithinTheMargins(view, (screenshotDir() / "model_view_printed.png").string());
}

// Labels that would print over one another are thinned by the zoom: zoomed out past the scale the
// names were placed for, some are left out and none of those drawn overlap; zoomed back in, all
// are drawn again. (A small window places the names anew for its scale instead.)
TEST_F(ModelViewTest, LabelsThatWouldOverprintAreLeftOutUntilTheZoomGivesThemRoom) {
  ModelView& view = openModelView();
  const auto overlapping = [&view] {
    const auto& boxes = view.getDrawnLabelBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i][0] < boxes[j][2] && boxes[j][0] < boxes[i][2] && boxes[i][1] < boxes[j][3] &&
            boxes[j][1] < boxes[i][3])
          return true;
    return false;
  };
  (void)view.viewport()->grab();
  EXPECT_EQ(view.getThinnedLabelCount(), 0);
  const std::size_t all = view.getDrawnLabelBoxes().size();
  EXPECT_GE(all, 10u);
  EXPECT_FALSE(overlapping());

  ASSERT_TRUE(view.zoomBy(0.3));
  const QImage small = view.viewport()->grab().toImage();
  EXPECT_GT(view.getThinnedLabelCount(), 0);
  EXPECT_EQ(view.getDrawnLabelBoxes().size() + static_cast<std::size_t>(view.getThinnedLabelCount()), all);
  EXPECT_FALSE(overlapping());
  EXPECT_TRUE(
      small.save(QString::fromStdString((screenshotDir() / "model_view_thinned_labels.png").string())));

  ASSERT_TRUE(view.zoomBy(1.0 / 0.3));
  (void)view.viewport()->grab();
  EXPECT_EQ(view.getThinnedLabelCount(), 0);
}

// The member the user picked stays picked, and its name drawn, when the window shrinks and the
// names are placed anew for it: they are moved, not made again.
TEST_F(ModelViewTest, APickedMemberStaysPickedWhenTheWindowShrinks) {
  ModelView& view = openModelView();
  auto& drawing = static_cast<ModelDrawing&>(view.getModelDrawing());
  (void)view.viewport()->grab();
  const double builtScale = drawing.getNamesScale();
  GraphicGroup* span = nullptr;
  for (GraphicElement* element : view.getDisplayList())
    if (dynamic_cast<const Span*>(drawing.objectOf(element)) != nullptr) {
      span = dynamic_cast<GraphicGroup*>(element);
      break;
    }
  ASSERT_NE(span, nullptr);
  const GraphicLine* line = nullptr;
  const GraphicText* name = nullptr;
  for (const auto& child : span->getChildren()) {
    if (line == nullptr) line = dynamic_cast<const GraphicLine*>(child.get());
    if (name == nullptr) name = dynamic_cast<const GraphicText*>(child.get());
  }
  ASSERT_NE(line, nullptr);
  ASSERT_NE(name, nullptr);
  // Clicked on the middle of its centre line.
  const Point2D onCanvas =
      view.getDevice().toDevice(line->getSegment().getStart().midpoint(line->getSegment().getEnd()), true, 0);
  const QPoint at =
      QPoint(static_cast<int>(std::lround(onCanvas.getX())), static_cast<int>(std::lround(onCanvas.getY()))) -
      view.getScrollPosition();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
  }
  ASSERT_TRUE(span->isSelected());

  frame->resize(420, 330);
  QCoreApplication::processEvents();
  (void)view.viewport()->grab();
  EXPECT_LT(drawing.getNamesScale(), builtScale);
  EXPECT_TRUE(span->isSelected());
  EXPECT_TRUE(name->isSelected());
  EXPECT_NE(std::find(view.getDisplayList().begin(), view.getDisplayList().end(), span),
            view.getDisplayList().end());
  // Placed anew for the window, the names leave out none for covering another; in a window this
  // short only a name that would print over the compass is.
  const model_view_test::NamesAndCompass names = model_view_test::paintAndCompare(view);
  EXPECT_TRUE(names.leftOutClear.empty()) << names.leftOutClear.front();
  EXPECT_TRUE(std::find(names.leftOut.begin(), names.leftOut.end(), name->getText()) == names.leftOut.end());
}

// In a very short window the fitted model reaches down to the compass in the window's lower-left
// corner: a member's name that would print over the compass's letters or its lines is left out of
// the paint, as one over another name is, and is back once the window gives it room. A name the
// user picked stays.
TEST_F(ModelViewTest, ANameThatWouldPrintOverTheCompassIsLeftOutUntilTheWindowGivesItRoom) {
  ModelView& view = openModelView();
  QCoreApplication::processEvents();
  const QSize opened = frame->size();
  {
    SCOPED_TRACE("as opened");
    const model_view_test::NamesAndCompass names = model_view_test::paintAndCompare(view);
    EXPECT_TRUE(names.leftOut.empty()) << names.leftOut.front();
    EXPECT_TRUE(names.overDrawn.empty());
  }

  frame->resize(420, 330);
  QCoreApplication::processEvents();
  const QImage shortWindow = frame->grab().toImage();
  EXPECT_TRUE(
      shortWindow.save(QString::fromStdString((screenshotDir() / "model_view_short_window.png").string())));
  {
    SCOPED_TRACE("420 x 330");
    const model_view_test::NamesAndCompass names = model_view_test::paintAndCompare(view);
    EXPECT_TRUE(names.overDrawn.empty()) << names.overDrawn.front();
    EXPECT_TRUE(names.leftOutClear.empty()) << names.leftOutClear.front();
    EXPECT_TRUE(std::find(names.leftOut.begin(), names.leftOut.end(), "Abutment 1") != names.leftOut.end());
  }

  // On paper the compass hangs from the printed window's corner at its size on the screen, and
  // no name prints over it either.
  EXPECT_TRUE(model_view_test::namesPrintedOverTheCompass(view).empty());

  // Picked, the name stays over the compass; let go, it is left out again.
  GraphicText* abutment = nullptr;
  for (const auto& [text, box] : model_view_test::memberNames(view))
    if (text->getText() == "Abutment 1") abutment = text;
  ASSERT_NE(abutment, nullptr);
  for (const bool picked : {true, false}) {
    SCOPED_TRACE(picked ? "picked" : "let go");
    abutment->setSelected(picked);
    const model_view_test::NamesAndCompass names = model_view_test::paintAndCompare(view);
    const bool shown =
        std::find(names.leftOut.begin(), names.leftOut.end(), "Abutment 1") == names.leftOut.end();
    EXPECT_EQ(shown, picked);
    EXPECT_EQ(names.overDrawn.size(), picked ? 1u : 0u);
  }

  frame->resize(opened);
  QCoreApplication::processEvents();
  {
    SCOPED_TRACE("enlarged again");
    const model_view_test::NamesAndCompass names = model_view_test::paintAndCompare(view);
    EXPECT_TRUE(names.leftOut.empty()) << names.leftOut.front();
    EXPECT_TRUE(names.overDrawn.empty());
  }
}

TEST_F(ModelViewTest, Screenshot) {
  ModelView& view = openModelView();
  (void)view;
  const QImage picture = frame->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "model_view_buttons.png").string())));
}

}  // namespace

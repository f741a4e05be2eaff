#include "app/ModelView.h"

#include <QIcon>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/DialogRegistry.h"
#include "app/PrintedPage.h"
#include "core/AppManager.h"
#include "geometry/Rectangle2D.h"
#include "graphics/DeviceCoordinateSystem.h"
#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicText.h"
#include "graphs/CoordinateDrawing.h"
#include "graphs/ModelDrawing.h"
#include "ui/DeviceContext.h"

namespace {

struct ButtonSpec {
  int left, top, right, bottom;
  const char* tip;
};

// By id from 1000: a cross of the four turns around the start view, the three presets below it.
constexpr std::array<ButtonSpec, ModelView::kButtonCount> kButtons{{
    {50, 30, 70, 50, "Turn right"},
    {10, 30, 30, 50, "Turn left"},
    {30, 10, 50, 30, "Turn up"},
    {30, 50, 50, 70, "Turn down"},
    {30, 30, 50, 50, "Start view"},
    {10, 75, 30, 95, "Elevation"},
    {30, 75, 50, 95, "Plan"},
    {50, 75, 70, 95, "Side view"},
}};

// The drawing's switches in the order of the settings' check boxes.
struct Switch {
  void (ModelDrawing::*set)(bool);
  bool (ModelDrawing::*get)() const;
};

constexpr std::array<Switch, 10> kSwitches{{
    {&ModelDrawing::setShowBridgeLabels, &ModelDrawing::isShowBridgeLabels},
    {&ModelDrawing::setShowBridgeMembers, &ModelDrawing::isShowBridgeMembers},
    {&ModelDrawing::setShowSectionOutlines, &ModelDrawing::isShowSectionOutlines},
    {&ModelDrawing::setShowSectionInteriors, &ModelDrawing::isShowSectionInteriors},
    {&ModelDrawing::setShowCables, &ModelDrawing::isShowCables},
    {&ModelDrawing::setShowCableLabels, &ModelDrawing::isShowCableLabels},
    {&ModelDrawing::setShowFlexureReinforcement, &ModelDrawing::isShowFlexureReinforcement},
    {&ModelDrawing::setShowFlexureLabels, &ModelDrawing::isShowFlexureLabels},
    {&ModelDrawing::setShowShearReinforcement, &ModelDrawing::isShowShearReinforcement},
    {&ModelDrawing::setShowShearLabels, &ModelDrawing::isShowShearLabels},
}};

constexpr std::array<Switch, 4> kFESwitches{{
    {&ModelDrawing::setShowElements, &ModelDrawing::isShowElements},
    {&ModelDrawing::setShowElementLabels, &ModelDrawing::isShowElementLabels},
    {&ModelDrawing::setShowNodes, &ModelDrawing::isShowNodes},
    {&ModelDrawing::setShowNodeLabels, &ModelDrawing::isShowNodeLabels},
}};

// The program's own pictures: an arrow for each turn, a dot for the start view, a letter for
// each preset direction.
QIcon buttonIcon(int index) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 128));
  QPainterPath arrow;
  switch (index) {
    case 0:
      arrow.moveTo(4, 2), arrow.lineTo(13, 8), arrow.lineTo(4, 14);
      break;
    case 1:
      arrow.moveTo(12, 2), arrow.lineTo(3, 8), arrow.lineTo(12, 14);
      break;
    case 2:
      arrow.moveTo(2, 12), arrow.lineTo(8, 3), arrow.lineTo(14, 12);
      break;
    case 3:
      arrow.moveTo(2, 4), arrow.lineTo(8, 13), arrow.lineTo(14, 4);
      break;
    case 4:
      painter.drawEllipse(QRectF(4, 4, 8, 8));
      break;
    default: {
      QFont font("DejaVu Sans");
      font.setPixelSize(12);
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(QColor(0, 0, 128));
      painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, index == 5 ? "E" : index == 6 ? "P" : "S");
    }
  }
  if (!arrow.isEmpty()) painter.drawPath(arrow);
  return QIcon(picture);
}

}  // namespace

namespace model_view {

void collectLeaves(GraphicElement* element, std::vector<GraphicElement*>& leaves) {
  if (auto* group = dynamic_cast<GraphicGroup*>(element)) {
    for (const auto& child : group->getChildren()) collectLeaves(child.get(), leaves);
    return;
  }
  leaves.push_back(element);
}

using Box = std::array<double, 4>;  // left, top, right, bottom

constexpr Box kNoBox{1e300, 1e300, -1e300, -1e300};

void takeIn(Box& box, const Point2D& at) {
  box[0] = std::min(box[0], at.getX());
  box[1] = std::min(box[1], at.getY());
  box[2] = std::max(box[2], at.getX());
  box[3] = std::max(box[3], at.getY());
}

bool meets(const Box& a, const Box& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Where a text prints, in the device's pixels.
Box textBox(MFCScreenDevice& device, const GraphicText& text) {
  const Rectangle2D box = device.getTextBox(text);
  Box r = kNoBox;
  for (unsigned corner = 0; corner < 4; ++corner)
    takeIn(r, device.toDevice(box.getVertex(corner), text.isWorld(), text.getAnchor()));
  return r;
}

}  // namespace model_view

namespace {

// The room kept on paper around a member's name that reaches out of the printed window, in screen
// pixels.
constexpr double kPrintedNameMargin = 3.0;

}  // namespace

ModelView::ModelView(BridgeDoc& document, QWidget* parent)
    : MFCGraphicView(parent),
      ShellView(document),
      modelDrawing_(std::make_unique<ModelDrawing>()),
      axesDrawing_(std::make_unique<CoordinateDrawing>()) {
  static_cast<ModelDrawing&>(*modelDrawing_).setActions(this);
  static_cast<CoordinateDrawing&>(*axesDrawing_).setActions(this);
  applyViewAngles();
}

ModelView::~ModelView() {
  for (QPushButton*& button : buttons_) {
    delete button;
    button = nullptr;
  }
}

void ModelView::OnInitialUpdate() {
  setWindowTitle("Model");
  addDrawing(modelDrawing_.get());
  addDrawing(axesDrawing_.get());
  createButtons();
  updateContent();
}

bool ModelView::fitScaleTried(double scale) {
  // Names placed for a smaller scale than the build's stand further out and change the extents
  // the fit measures: the fit measures them as placed for each scale it tries, and has them placed
  // for the one it settles on.
  return static_cast<ModelDrawing&>(*modelDrawing_).placeNamesForScale(scale);
}

int ModelView::getViewCommandId() const {
  return command_ids::viewModel;
}

void ModelView::OnUpdate(std::int32_t) {
  ++updateCount_;
  updateContent();
}

void ModelView::invalidateView() {
  viewport()->update();
}

bool ModelView::onCommand(int commandId) {
  if (commandId != kSettingsCommand)
    return runPrintCommand(commandId, [this](QPrinter& printer) { print(printer); });
  OnModelViewSettings();
  return true;
}

bool ModelView::onUpdateCommand(CommandUpdate& update) {
  if (update.id == command_ids::filePrint || update.id == command_ids::filePrintPreview) {
    update.enable(true);
    return true;
  }
  if (update.id != kSettingsCommand) return false;
  update.enable(static_cast<bool>(dialogRegistry().modelViewSettings));
  return true;
}

bool ModelView::print(QPrinter& printer) {
  if (viewport()->size().isEmpty()) return false;
  // Within the printer's margins.
  return printed_page::printPage(
      printer, [this](QPainter& painter, const QRect& area, int dpi) { printInto(painter, area, dpi); });
}

void ModelView::printInto(QPainter& painter, const QRect& area, int dpi) {
  const QSize shown = viewport()->size();
  if (shown.isEmpty()) return;
  const auto [body, fit] =
      printed_page::drawViewHeading(painter, area, dpi, getDocument(), windowTitle().toStdString(), shown);
  // What the window shows, as large as the body allows, with its labels at the size they have on
  // the screen: the drawing is enlarged (or reduced) on paper, the type is not, so that a label
  // reads on paper as it does in the window whatever the window's size.
  const int screen = getLogicalDpi();
  const double physical = static_cast<double>(dpi) / screen;
  auto& drawing = static_cast<ModelDrawing&>(*modelDrawing_);
  const double shownNamesScale = drawing.getNamesScale();
  DeviceCoordinateSystem& system = getCoordinateSystem();
  const DeviceCoordinateSystem shownSystem = system;
  const Point2D origin = shownSystem.getDeviceOrigin();
  const QPoint scroll = getScrollPosition();
  MFCScreenDevice& device = getDevice();
  // The body in the units the drawing is made in on paper (screen pixels).
  const double roomX = body.width() / physical;
  const double roomY = body.height() / physical;
  painter.save();
  {
    DeviceContext dc(&painter, true);
    // Fonts are made in logical units, which are screen pixels here.
    dc.setResolution(screen, screen);
    // The drawing at a scale of the window's times enlarge, its names placed for that scale; the
    // box the names standing in the printed window reach out to, from the window's corner.
    model_view::Box reach = model_view::kNoBox;
    const auto drawAt = [&](double enlarge) {
      system.setScales(shownSystem.getXScale() * enlarge, shownSystem.getYScale() * enlarge);
      system.setDeviceOrigin(Point2D(origin.getX() * enlarge, origin.getY() * enlarge));
      drawing.placeNamesForScale(system.getXScale());
      const Point2D corner(scroll.x() * enlarge, scroll.y() * enlarge);
      const double width = shown.width() * enlarge, height = shown.height() * enlarge;
      reach = {0.0, 0.0, width, height};
      std::vector<GraphicElement*> leaves;
      for (GraphicElement* element : getDisplayList())
        if (getOwner(element) != axesDrawing_.get()) model_view::collectLeaves(element, leaves);
      device.attach(&dc);
      for (GraphicElement* leaf : leaves) {
        const auto* text = dynamic_cast<const GraphicText*>(leaf);
        if (text == nullptr || !text->isWorld() || text->getDisplayMode() == 1 || text->getText().empty())
          continue;
        const Point2D at = device.toDevice(text->getReferencePoint(), true, text->getAnchor()) - corner;
        // A name the window cuts off (a zoomed-in view) is cut on paper too.
        if (at.getX() < 0.0 || at.getY() < 0.0 || at.getX() > width || at.getY() > height) continue;
        // With a strip of a few pixels around, so that no letter runs up to the body's edge.
        const model_view::Box box = model_view::textBox(device, *text);
        model_view::takeIn(reach, Point2D(box[0] - kPrintedNameMargin, box[1] - kPrintedNameMargin) - corner);
        model_view::takeIn(reach, Point2D(box[2] + kPrintedNameMargin, box[3] + kPrintedNameMargin) - corner);
      }
      device.attach(nullptr);
    };
    // The fit to the page takes the names in: where they reach out of the printed window (the
    // type keeps its size while the drawing shrinks to the paper), the drawing is made smaller
    // until window and names together fit the body.
    double enlarge = fit / physical;
    drawAt(enlarge);
    for (int pass = 0; pass < 12; ++pass) {
      const double wide = reach[2] - reach[0], high = reach[3] - reach[1];
      const double shrink = std::min(roomX / wide, roomY / high);
      if (!(shrink < 1.0 - 1e-9) || !std::isfinite(shrink)) break;
      // The type does not shrink with the drawing: a little more each pass settles sooner.
      enlarge *= shrink * (pass < 6 ? 1.0 : 0.98);
      drawAt(enlarge);
    }
    const Point2D corner(scroll.x() * enlarge, scroll.y() * enlarge);
    const Point2D shift(reach[0], reach[1]);
    const Point2D canvasOffset = corner + shift;
    printedPicture_ = painter.transform().mapRect(
        QRectF(body.left() - shift.getX() * physical, body.top() - shift.getY() * physical,
               shown.width() * enlarge * physical, shown.height() * enlarge * physical));
    painter.translate(body.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), body.size()));
    painter.scale(physical, physical);
    painter.translate(-canvasOffset.getX(), -canvasOffset.getY());
    // What hangs from a corner of the window (the compass) hangs from the same corner of the
    // printed picture of the window, at its size on the screen, whatever the scroll.
    device.setCornerFrame(
        MFCScreenDevice::CornerFrame{corner, shown.width() * enlarge, shown.height() * enlarge});
    onDraw(dc);
  }
  device.setCornerFrame(std::nullopt);
  painter.restore();
  system = shownSystem;
  if (shownNamesScale > 0.0) drawing.placeNamesForScale(shownNamesScale);
}

// Buttons --------------------------------------------------------------------------------------

std::array<int, 4> ModelView::buttonRectangle(int id) {
  const ButtonSpec& spec = kButtons.at(static_cast<std::size_t>(id - kFirstButtonId));
  return {spec.left, spec.top, spec.right, spec.bottom};
}

void ModelView::createButtons() {
  using Handler = void (ModelView::*)();
  static constexpr std::array<Handler, kButtonCount> handlers{
      &ModelView::OnHorizontalAngleDown, &ModelView::OnHorizontalAngleUp, &ModelView::OnVerticalAngleDown,
      &ModelView::OnVerticalAngleUp,     &ModelView::OnPresetView1,       &ModelView::OnPresetView2,
      &ModelView::OnPresetView3,         &ModelView::OnPresetView4};
  for (int i = 0; i < kButtonCount; ++i) {
    if (buttons_[i] != nullptr) continue;
    // Children of the viewport: the canvas scrolls under them, they do not move with it.
    auto* button = new QPushButton(viewport());
    button->setObjectName(QString::number(kFirstButtonId + i));
    button->setIcon(buttonIcon(i));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(kButtons[i].tip);
    button->setFocusPolicy(Qt::NoFocus);
    const Handler handler = handlers[i];
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttons_[i] = button;
  }
  placeButtons();
  for (QPushButton* button : buttons_) button->show();
}

void ModelView::placeButtons() {
  for (int i = 0; i < kButtonCount; ++i) {
    if (buttons_[i] == nullptr) continue;
    const ButtonSpec& spec = kButtons[i];
    const QRect place(spec.left, spec.top, spec.right - spec.left, spec.bottom - spec.top);
    if (buttons_[i]->geometry() != place) buttons_[i]->setGeometry(place);
  }
}

QPushButton* ModelView::getButton(int id) const {
  const int index = id - kFirstButtonId;
  return index >= 0 && index < kButtonCount ? buttons_[index] : nullptr;
}

std::vector<std::array<double, 4>> ModelView::compassBoxes(MFCScreenDevice& device) {
  // The compass hangs from the window's corner whatever of the model is drawn there: each of its
  // letters, and the box its lines span.
  std::vector<model_view::Box> boxes;
  model_view::Box lines = model_view::kNoBox;
  for (GraphicElement* element : getDisplayList()) {
    if (getOwner(element) != axesDrawing_.get()) continue;
    std::vector<GraphicElement*> leaves;
    model_view::collectLeaves(element, leaves);
    for (GraphicElement* leaf : leaves) {
      if (leaf->getDisplayMode() == 1) continue;
      if (const auto* text = dynamic_cast<const GraphicText*>(leaf)) {
        if (!text->getText().empty()) boxes.push_back(model_view::textBox(device, *text));
      } else if (const auto* line = dynamic_cast<const GraphicLine*>(leaf)) {
        for (const Point2D& end : {line->getSegment().getStart(), line->getSegment().getEnd()})
          model_view::takeIn(lines, device.toDevice(end, line->isWorld(), line->getAnchor()));
      }
    }
  }
  if (lines[0] <= lines[2]) boxes.push_back(lines);
  return boxes;
}

std::vector<std::pair<GraphicText*, char>> ModelView::thinLabels(DeviceContext& dc) {
  // A long bridge seen whole puts its member labels on top of one another: a label that would
  // print over one drawn before it (in drawing order, so the first span's first) is left out of
  // this paint; zooming in gives the labels room and brings them back. So is one that would print
  // over the compass, which hangs from the window's corner over the model in a short window.
  std::vector<GraphicElement*> leaves;
  for (GraphicElement* element : getDisplayList())
    if (getOwner(element) != axesDrawing_.get()) model_view::collectLeaves(element, leaves);
  std::vector<std::pair<GraphicText*, char>> hidden;
  drawnLabels_.clear();
  MFCScreenDevice& device = getDevice();
  device.attach(&dc);
  const std::vector<model_view::Box> compass = compassBoxes(device);
  for (GraphicElement* leaf : leaves) {
    auto* text = dynamic_cast<GraphicText*>(leaf);
    // The member labels are drawn in the model's own coordinates.
    if (text == nullptr || !text->isWorld() || text->getDisplayMode() == 1 || text->getText().empty()) continue;
    const model_view::Box r = model_view::textBox(device, *text);
    const auto overR = [&r](const model_view::Box& d) { return model_view::meets(r, d); };
    const bool over = std::any_of(drawnLabels_.begin(), drawnLabels_.end(), overR) ||
                      std::any_of(compass.begin(), compass.end(), overR);
    // A label the user picked stays, whatever it covers.
    if (over && !text->isSelected() && !text->isHighlighted()) {
      hidden.emplace_back(text, text->getDisplayMode());
      text->setDisplayMode(1);
    } else {
      drawnLabels_.push_back(r);
    }
  }
  device.attach(nullptr);
  thinnedLabels_ = static_cast<int>(hidden.size());
  return hidden;
}

void ModelView::onDraw(DeviceContext& dc) {
  placeButtons();
  const std::vector<std::pair<GraphicText*, char>> hidden = thinLabels(dc);
  MFCGraphicView::onDraw(dc);
  for (const auto& [text, mode] : hidden) text->setDisplayMode(mode);
}

void ModelView::OnHorizontalAngleDown() {
  turnTo(horizontalAngle_ - angleStep_, verticalAngle_);
}

void ModelView::OnHorizontalAngleUp() {
  turnTo(horizontalAngle_ + angleStep_, verticalAngle_);
}

void ModelView::OnVerticalAngleDown() {
  turnTo(horizontalAngle_, verticalAngle_ - angleStep_);
}

void ModelView::OnVerticalAngleUp() {
  turnTo(horizontalAngle_, verticalAngle_ + angleStep_);
}

void ModelView::OnPresetView1() {
  turnTo(kStartHorizontalAngle, kStartVerticalAngle);
}

void ModelView::OnPresetView2() {
  turnTo(0.0, 0.0);
}

void ModelView::OnPresetView3() {
  turnTo(0.0, 90.0);
}

void ModelView::OnPresetView4() {
  turnTo(-90.0, 0.0);
}

void ModelView::turnTo(double horizontal, double vertical) {
  horizontalAngle_ = normalizeAngle(horizontal);
  verticalAngle_ = normalizeAngle(vertical);
  applyViewAngles();
  refreshModelView();
}

// Settings -------------------------------------------------------------------------------------

void ModelView::readSwitches(std::map<int, bool>& switches, std::map<int, bool>& feSwitches) const {
  const auto& drawing = static_cast<const ModelDrawing&>(*modelDrawing_);
  for (std::size_t i = 0; i < kSwitches.size(); ++i) switches[kSwitchIds[i]] = (drawing.*kSwitches[i].get)();
  for (std::size_t i = 0; i < kFESwitches.size(); ++i)
    feSwitches[kFESwitchIds[i]] = (drawing.*kFESwitches[i].get)();
}

void ModelView::applySwitches(const std::map<int, bool>& switches, const std::map<int, bool>& feSwitches) {
  auto& drawing = static_cast<ModelDrawing&>(*modelDrawing_);
  // A switch the dialog did not report reads back as off, as the dialog's own would.
  const auto valueOf = [](const std::map<int, bool>& values, int id) {
    const auto found = values.find(id);
    return found != values.end() && found->second;
  };
  for (std::size_t i = 0; i < kSwitches.size(); ++i)
    (drawing.*kSwitches[i].set)(valueOf(switches, kSwitchIds[i]));
  for (std::size_t i = 0; i < kFESwitches.size(); ++i)
    (drawing.*kFESwitches[i].set)(valueOf(feSwitches, kFESwitchIds[i]));
}

void ModelView::OnModelViewSettings() {
  DialogRegistry::ModelViewSettings settings;
  readSwitches(settings.switches, settings.feSwitches);
  const BridgeDoc* document = getDocument();
  settings.feAvailable = document != nullptr && document->getAppManager().stageReached(AnalysisStage::fe);
  settings.horizontalAngle = horizontalAngle_;
  settings.verticalAngle = verticalAngle_;
  settings.angleStep = angleStep_;
  if (!dialogRegistry().askModelViewSettings(settings)) return;
  applySwitches(settings.switches, settings.feSwitches);
  angleStep_ = normalizeAngle(settings.angleStep);
  turnTo(settings.horizontalAngle, settings.verticalAngle);
}

// Clicks on the drawings -----------------------------------------------------------------------

void ModelView::editObjectProperties(BridgeObject& object) {
  if (BridgeDoc* document = getDocument()) document->editObjectProperties(object);
}

void ModelView::showObjectMenu(BridgeObject& object, int x, int y) {
  if (BridgeDoc* document = getDocument()) document->showObjectMenu(object, x, y);
}

void ModelView::refreshModelView() {
  BridgeDoc* document = getDocument();
  if (document == nullptr) {
    OnUpdate(0);
    return;
  }
  document->refreshView(command_ids::viewModel);
  // The document refreshes its first model view; a second window (Window > New Window) turned
  // on its own must be drawn again too.
  if (document->findView(command_ids::viewModel) != this) OnUpdate(0);
}

// Angles ---------------------------------------------------------------------------------------

void ModelView::applyViewAngles() {
  for (ModelBaseDrawing* drawing : {modelDrawing_.get(), axesDrawing_.get()}) {
    drawing->setFirstAngle(horizontalAngle_);
    drawing->setSecondAngle(verticalAngle_);
  }
}

double ModelView::normalizeAngle(double degrees) {
  // An endless angle has no direction to turn to; whole turns of a huge one are taken off at
  // once, where taking them one by one would never end.
  if (std::isinf(degrees)) return 0.0;
  if (degrees > 360.0) {
    const double rest = std::fmod(degrees, 360.0);
    return rest == 0.0 ? 360.0 : rest;
  }
  if (degrees < -360.0) {
    const double rest = std::fmod(degrees, 360.0);
    return rest == 0.0 ? -360.0 : rest;
  }
  return degrees;
}

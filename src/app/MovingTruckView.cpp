#include "app/MovingTruckView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <tuple>

#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/DialogRegistry.h"
#include "app/PrintedPage.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "graphics/PlotMath.h"
#include "graphs/InfluenceNoise.h"
#include "loadanalysis/LiveSearchInputs.h"
#include "loads/LiveSearchModes.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportInfluence.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "ui/DeviceContext.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// The points the settings offer: every span and column point.
constexpr int kPointList = 1;
constexpr int kBlack = 0;
constexpr const char* kComponentSuffixes[] = {"  -  Axial",   "  -  Shear Y",  "  -  Shear Z",
                                              "  -  Torsion", "  -  Moment Y", "  -  Moment Z"};

std::string componentSuffix(int component) {
  return component >= 0 && component < 6 ? kComponentSuffixes[component] : "  -  Unknown force";
}

std::string filterSuffix(char filter) {
  switch (filter) {
    case '+':
      return "  -  (+) values only";
    case '-':
      return "  -  (-) values only";
    case 'A':
      return "  -  (+) and (-) values";
    default:
      return "  -  Unknown filter";
  }
}

// A value range the plots can show: an empty one opens to one unit above; when a sixth of the
// range exceeds its top the top becomes that sixth (room for the truck above the line), and a
// range wholly above zero starts at zero.
void plotRange(double& low, double& high) {
  if (low == high) high = low + 1.0;
  const double sixth = (high - low) / 6.0;
  if (sixth > high) high = sixth;
  if (low > 0.0) low = 0.0;
}

GraficalTruck::PixelRect pixelRectOf(const cvGrafView::Rect& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// The y labels as the plot writes them: the interior ticks, and each end of the range that lies
// at least nine tenths of a step from its nearest tick, or with ends, both ends.
std::vector<std::string> yTickLabels(const cvGrafView::AxisTicks& ticks, double min, double max,
                                     bool ends = false) {
  const AxisMultiplier multiplier = axisMultiplierLabel(min, max);
  const auto text = [&multiplier](double value) {
    return formatNumber("%10.2f", value * multiplier.factor, 1);
  };
  std::vector<std::string> texts;
  if (ends || (ticks.step != 0 && (ticks.first - min) / ticks.step >= 0.9)) texts.push_back(text(min));
  if (ends || (ticks.step != 0 && (max - ticks.last) / ticks.step >= 0.9)) texts.push_back(text(max));
  double value = ticks.first - ticks.step;
  for (int i = 0; i < ticks.count; ++i) {
    value += ticks.step;
    texts.push_back(text(value));
  }
  return texts;
}

// A low plot whose labels would keep a lone tick (a "0.0" alone) shows no scale: its range is
// widened to the round ticks a step either side of it, and both ends are labelled. False when the
// labels were two or more already, or no round ticks enclose the range.
bool widenToRoundTicks(const cvGrafView::AxisTicks& ticks, int intervals, double& low, double& high) {
  if (yTickLabels(ticks, low, high).size() >= 2) return false;
  int n = intervals;
  double first = 0.0, last = 0.0, step = 0.0;
  calcAxisTicks(low, high, n, first, last, step);
  if (!(step > 0.0) || !(first <= low && last >= high) || !(last > first)) return false;
  low = first;
  high = last;
  return true;
}

}  // namespace

namespace moving_truck_view {

double ordinateAt(const std::vector<double>& x, const std::vector<double>& y, double at, bool least) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0 || !(at >= x.front() && at <= x[n - 1])) return 0.0;
  // i: the last position at or before the axle.
  const std::size_t i = static_cast<std::size_t>(std::upper_bound(x.begin(), x.begin() + static_cast<long>(n), at) -
                                                 x.begin()) -
                        1;
  if (x[i] == at) {
    // Where the line jumps, the axle reads the better of the ordinates standing there.
    double best = y[i];
    for (std::size_t k = i; k-- > 0 && x[k] == at;) best = least ? std::min(best, y[k]) : std::max(best, y[k]);
    return best;
  }
  if (i + 1 >= n) return 0.0;
  return y[i] + (y[i + 1] - y[i]) * (at - x[i]) / (x[i + 1] - x[i]);
}

}  // namespace moving_truck_view

MovingTruckView::MovingTruckView(BridgeDoc& document, QWidget* parent)
    : cvGrafView(parent), ShellView(document) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  if (const AppSettings* settings = document.getAppManager().getAppSettings())
    truckStep_ = settings->getTruckStep();
  lengthUnit_ = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  lengthFactor_ = unitConverter.fromInternal(1.0, unit_key::kMajorLength);
  responseUnit_ = unitConverter.getUserUnitSymbol(unit_key::kForce);
  responseFactor_ = unitConverter.fromInternal(1.0, unit_key::kForce);
}

MovingTruckView::~MovingTruckView() = default;

int MovingTruckView::getViewCommandId() const {
  return command_ids::viewMovingTruck;
}

void MovingTruckView::OnInitialUpdate() {
  create();
  dragging_ = false;
  hover_ = false;
  setWindowTitle("Moving Truck");
  chooseUnits();
}

void MovingTruckView::OnUpdate(std::int32_t) {
  resultsValid_ = false;
  viewport()->update();
}

void MovingTruckView::invalidateView() {
  viewport()->update();
}

bool MovingTruckView::onCommand(int commandId) {
  if (commandId != kSettingsCommand)
    return runPrintCommand(commandId, [this](QPrinter& printer) { print(printer); });
  OnMovingTruckSettings();
  return true;
}

bool MovingTruckView::onUpdateCommand(CommandUpdate& update) {
  if (update.id == command_ids::filePrint || update.id == command_ids::filePrintPreview) {
    update.enable(true);
    return true;
  }
  if (update.id != kSettingsCommand) return false;
  update.enable(manager() != nullptr);
  return true;
}

bool MovingTruckView::print(QPrinter& printer) {
  if (viewport()->size().isEmpty()) return false;
  // Within the printer's margins.
  return printed_page::printPage(
      printer, [this](QPainter& painter, const QRect& area, int dpi) { printInto(painter, area, dpi); });
}

void MovingTruckView::printInto(QPainter& painter, const QRect& area, int dpi) {
  const QSize shown = viewport()->size();
  if (shown.isEmpty()) return;
  const auto [body, fit] =
      printed_page::drawViewHeading(painter, area, dpi, getDocument(), windowTitle().toStdString(), shown);
  (void)fit;
  // Laid out again for the paper, its type as large as on the screen: the plots take the body's
  // width at the screen's own scale (a window wider than the paper, scaled down to it, would
  // print its ticks, legend and box in three-point type), in the window's proportions.
  const int screen = logicalDpiY() > 0 ? logicalDpiY() : 96;
  const double physical = static_cast<double>(dpi) / screen;
  const int width = static_cast<int>(body.width() / physical);
  const int room = static_cast<int>(body.height() / physical);
  const int proportional = static_cast<int>(static_cast<double>(width) * shown.height() / shown.width());
  const int height = std::min(room, std::max(proportional, width * 3 / 5));
  if (width <= 0 || height <= 0) return;
  printSize_ = QSize(width, height);
  painter.save();
  painter.translate(body.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), body.size()));
  painter.scale(physical, physical);
  {
    DeviceContext dc(&painter, true);
    // Fonts are made in the window's pixels.
    dc.setResolution(logicalDpiX(), logicalDpiY());
    if (getTextFont()) dc.selectFont(*getTextFont());
    attachDC(&dc);
    onDraw(dc);
    attachDC(nullptr);
  }
  painter.restore();
  printSize_ = QSize();
  // The truck's boxes and the plot area are the window's again at its next paint.
  viewport()->update();
}

QSize MovingTruckView::drawSize() const {
  return printSize_.isEmpty() ? viewport()->size() : printSize_;
}

AppManager* MovingTruckView::manager() const {
  BridgeDoc* document = getDocument();
  return document != nullptr ? &document->getAppManager() : nullptr;
}

InfluenceLoader* MovingTruckView::loader() const {
  if (loaderOverride_ != nullptr) return loaderOverride_;
  const AppManager* app = manager();
  const LoadManager* loads = app != nullptr ? app->getLoadManager() : nullptr;
  return loads != nullptr ? loads->getInfluenceLoader() : nullptr;
}

bool MovingTruckView::findPoint() {
  const AppManager* app = manager();
  const BridgeModel* model = app != nullptr ? app->getBridgeModel() : nullptr;
  const std::vector<BridgePoint*> points =
      model != nullptr ? model->getBridgePoints(nullptr, kPointList) : std::vector<BridgePoint*>();
  const auto found = std::find(points.begin(), points.end(), point_);
  if (point_ != nullptr && found != points.end() && found - points.begin() == pointIndex_) return false;
  if (pointIndex_ < 0 || pointIndex_ >= static_cast<int>(points.size())) pointIndex_ = 0;
  point_ = points.empty() ? nullptr : points[static_cast<std::size_t>(pointIndex_)];
  return true;
}

void MovingTruckView::findTruck() {
  const AppManager* app = manager();
  const Specification* specification = app != nullptr ? app->getSpecification() : nullptr;
  const LoadManager* loads = app != nullptr ? app->getLoadManager() : nullptr;
  const std::vector<LongTruck*> standard =
      specification != nullptr ? specification->getSpecTrucks() : std::vector<LongTruck*>();
  const std::vector<LongTruck*> own = loads != nullptr ? loads->getUserTrucks() : std::vector<LongTruck*>();
  if (truck_ != nullptr && (std::find(standard.begin(), standard.end(), truck_) != standard.end() ||
                            std::find(own.begin(), own.end(), truck_) != own.end()))
    return;
  truck_ = standard.empty() ? nullptr : standard.front();
  resultsValid_ = false;
}

bool MovingTruckView::chooseUnits() {
  const std::string lengthUnit = lengthUnit_, influenceUnit = influenceUnit_, responseUnit = responseUnit_;
  const double lengthFactor = lengthFactor_, influenceFactor = influenceFactor_,
               responseFactor = responseFactor_;
  if (component_ >= 3 && component_ <= 5) {
    const AppManager* app = manager();
    influenceUnit_ = app != nullptr && app->getUserUnitSystem() == 0 ? "m" : "ft";
    influenceFactor_ = unitConverter.fromInternalSymbol(1.0, influenceUnit_);
    responseUnit_ = unitConverter.getUserUnitSymbol(unit_key::kMoment);
    responseFactor_ = unitConverter.fromInternal(1.0, unit_key::kMoment);
  } else {
    influenceUnit_.clear();
    influenceFactor_ = 1.0;
    responseUnit_ = unitConverter.getUserUnitSymbol(unit_key::kForce);
    responseFactor_ = unitConverter.fromInternal(1.0, unit_key::kForce);
  }
  lengthUnit_ = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  lengthFactor_ = unitConverter.fromInternal(1.0, unit_key::kMajorLength);
  return lengthUnit != lengthUnit_ || influenceUnit != influenceUnit_ || responseUnit != responseUnit_ ||
         lengthFactor != lengthFactor_ || influenceFactor != influenceFactor_ ||
         responseFactor != responseFactor_;
}

void MovingTruckView::OnMovingTruckSettings() {
  // The dialog must never see a point or truck that is gone.
  findPoint();
  findTruck();
  DialogRegistry::MovingTruckSettings settings;
  settings.point = point_;
  settings.truck = truck_;
  settings.position = position_;
  settings.truckStep = truckStep_;
  settings.direction = directionFlag_;
  settings.component = component_;
  settings.signFilter = signFilter_;
  settings.axleFilter = desiredEffect_;
  if (!dialogRegistry().askMovingTruckSettings(settings)) return;
  point_ = settings.point;
  truck_ = settings.truck;
  position_ = settings.position;
  truckStep_ = settings.truckStep;
  directionFlag_ = settings.direction;
  component_ = settings.component;
  signFilter_ = settings.signFilter;
  desiredEffect_ = settings.axleFilter;
  const AppManager* app = manager();
  const BridgeModel* model = app != nullptr ? app->getBridgeModel() : nullptr;
  if (model != nullptr) {
    const std::vector<BridgePoint*> points = model->getBridgePoints(nullptr, kPointList);
    const auto found = std::find(points.begin(), points.end(), point_);
    pointIndex_ = found != points.end() ? static_cast<int>(found - points.begin()) : 0;
  }
  chooseUnits();
  resultsValid_ = false;
  viewport()->update();
}

void MovingTruckView::computeResponses() {
  responses_.clear();
  influenceX_.clear();
  influenceY_.clear();
  tracePositions_.clear();
  traceValues_.clear();
  factorsY_.clear();
  lineX_.clear();
  lineY_.clear();
  responseMax_ = responseMin_ = responseMaxAt_ = responseMinAt_ = 0.0;
  influenceMax_ = influenceMin_ = 0.0;
  InfluenceLoader* engine = loader();
  AppManager* app = manager();
  if (engine == nullptr || app == nullptr || point_ == nullptr || truck_ == nullptr) return;

  TransportInfluence request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point_);
  app->context().results().ask(request);

  // The round-off of the solve is no response: a moment at a hinge draws no line and a truck on
  // it no maximum.
  std::vector<double> positions = request.getPositions();
  std::vector<std::vector<double>> lines = request.getInfluenceLines();
  influence_noise::clearNoise(lines, positions);
  engine->clearInfluenceLines();
  engine->addInfluenceLines(positions, lines);
  // Unlike an envelope search, the view seeks either sense on the part its sign filter keeps.
  const live_search::LineMode mode = live_search::lineModeFor(signFilter_);
  const live_search::Sense sought =
      desiredEffect_ == 'N' ? live_search::Sense::least : live_search::Sense::greatest;
  engine->selectLine(component_, mode, sought);
  influenceX_ = engine->getSelectedPositions();
  influenceY_ = engine->getSelectedOrdinates();
  engine->setSupportPositions(live_search::supportStations(app->getBridgeModel()));
  // The truck sees the line as an envelope entry's truck does: the low boy only near interior
  // supports. The reach holds for the searches below too.
  engine->setInteriorSupportReach(live_search::interiorSupportReach(*truck_));
  responses_ = engine->placeTruck(*truck_, directionFlag_ == 'F', truckStep_);
  factorsY_ = engine->getSelectedWeights();
  lineX_ = influenceX_;
  lineY_ = influenceY_;
  for (std::size_t i = 0; i < lineY_.size() && i < factorsY_.size(); ++i) lineY_[i] *= factorsY_[i];

  for (std::size_t i = 0; i < influenceY_.size(); ++i)
    influenceY_[i] *= influenceFactor_ * (i < factorsY_.size() ? factorsY_[i] : 1.0);
  for (TruckResponse& response : responses_) {
    response.value *= responseFactor_;
    const double at = response.axlePositions.empty() ? 0.0 : response.axlePositions.front();
    tracePositions_.push_back(at);
    traceValues_.push_back(response.value);
    if (response.value > responseMax_) {
      responseMax_ = response.value;
      responseMaxAt_ = at;
    }
    if (response.value < responseMin_) {
      responseMin_ = response.value;
      responseMinAt_ = at;
    }
  }
  // The walk shows placements one after another, a truck step apart; the largest and the least
  // response are the truck's exact extremes in the direction driven, wherever the walk stands.
  // A loader without the exact search finds no placement: the walk's extremes stand.
  for (const live_search::Sense sense : {live_search::Sense::greatest, live_search::Sense::least}) {
    engine->selectLine(component_, mode, sense);
    const TruckResponse found = engine->loadTruckOneWay(*truck_, directionFlag_ == 'F');
    if (found.truck == nullptr) continue;
    const double value = found.value * responseFactor_;
    const double at = found.axlePositions.empty() ? 0.0 : found.axlePositions.front();
    if (sense == live_search::Sense::greatest && value > responseMax_) {
      responseMax_ = value;
      responseMaxAt_ = at;
    }
    if (sense == live_search::Sense::least && value < responseMin_) {
      responseMin_ = value;
      responseMinAt_ = at;
    }
  }
  engine->selectLine(component_, mode, sought);
  if (!influenceY_.empty()) {
    influenceMax_ = *std::max_element(influenceY_.begin(), influenceY_.end());
    influenceMin_ = *std::min_element(influenceY_.begin(), influenceY_.end());
  }
}

void MovingTruckView::onDraw(DeviceContext& dc) {
  setViewport(drawSize().width(), drawSize().height(), 0, 0, 0, 0, getCharWidth(), getLineHeight());
  clear();
  setGridShown(false);
  setLegendLabelLength(12);
  setEqualScale(false);
  setXEndLabels(false);
  setYEndLabels(false);
  setFitToWindow(false, false);
  setScrollBarsShown(false, false);

  const AppManager* app = manager();
  const bool analysed = app != nullptr && app->stageReached(AnalysisStage::unfactor);
  bool recompute = !analysed || !resultsValid_;
  // The user's units may have changed since the last paint (View > SI, the Units toolbar): the
  // values are held in the units they were computed in, so a change computes them again.
  if (chooseUnits()) recompute = true;
  if (findPoint()) recompute = true;
  findTruck();
  if (!resultsValid_) recompute = true;
  showingReanalyze_ = point_ == nullptr || !analysed;
  if (showingReanalyze_) {
    resultsValid_ = false;
    boxLines_.clear();
    truckRectUpper_ = truckRectLower_ = GraficalTruck::PixelRect();
    skipLines(10);
    writeLine(std::string(36, ' ') + kReanalyze);
    return;
  }
  if (recompute) {
    // The engine has told the user what it refused (a truck step that is not a positive length,
    // say); the view then shows the line without responses until the settings change, instead of
    // asking again at every paint.
    try {
      computeResponses();
    } catch (const MsgErrException&) {
      responses_.clear();
      tracePositions_.clear();
      traceValues_.clear();
      responseMax_ = responseMin_ = responseMaxAt_ = responseMinAt_ = 0.0;
    }
    resultsValid_ = true;
  }
  drawPlots(dc);
}

void MovingTruckView::placeAtPosition(std::vector<double>& axles, std::vector<int>& marks,
                                      std::size_t& traced) {
  currentResponse_ = 0.0;
  traced = 0;
  if (truck_ == nullptr) {
    marks.assign(axles.size(), 1);
    return;
  }
  LongTruck driven(*truck_);
  if (directionFlag_ != 'F') driven.reverse();
  if (responses_.empty()) {
    axles = driven.getAxlePositionsWithGaps(position_, {});
  } else {
    // The walk's placements up to the truck are traced; the truck takes the shape (the spacing
    // of its axle sets) of the last of them, or of the first when it stands before them all.
    while (traced < tracePositions_.size() && tracePositions_[traced] <= position_) ++traced;
    const std::size_t d = traced > 0 ? traced - 1 : 0;
    axles = responses_[d].axlePositions;
    const double shift = position_ - tracePositions_[d];
    std::size_t shifted = axles.size();
    // Past the walk the lead set of a truck with an unbounded spacing drives on alone; the rear
    // stays where the last placement left it.
    if (position_ > tracePositions_.back() && driven.getNumAxleSets() > 1 && driven.isMaxSpacingInfinite(1))
      shifted = std::min(axles.size(), static_cast<std::size_t>(driven.getNumAxles(1)));
    for (std::size_t i = 0; i < shifted; ++i) axles[i] += shift;
  }
  // The value shown is the response of the truck as it is drawn: each axle's weight times the
  // line's ordinate under it, where that ordinate has the sign sought.
  const std::vector<double> weights = driven.getAxleWeights(0);
  const live_search::LineMode mode = live_search::lineModeFor(signFilter_);
  marks.assign(axles.size(), 0);
  double response = 0.0;
  for (std::size_t i = 0; i < axles.size(); ++i) {
    const double ordinate = moving_truck_view::ordinateAt(lineX_, lineY_, axles[i], desiredEffect_ == 'N');
    const bool counted = live_search::hasSign(ordinate, mode);
    marks[i] = counted ? 1 : 0;
    if (counted && i < weights.size()) response += weights[i] * ordinate;
  }
  currentResponse_ = response * responseFactor_;
}

void MovingTruckView::drawPlots(DeviceContext& dc) {
  const int hoverColour = hover_ ? 5 : 3;
  GraficalTruck upperTruck, lowerTruck;
  for (GraficalTruck* drawing : {&upperTruck, &lowerTruck}) {
    drawing->setTruck(truck_, directionFlag_ == 'F');
    drawing->setStyle(hoverColour, hover_ ? 3 : 6, 7);
    drawing->setClip(true);
  }
  upperTruck.setShortMarks(false);
  lowerTruck.setShortMarks(true);
  truckLength_ = upperTruck.getLength(false);

  std::vector<double> axles;
  std::vector<int> marks;
  std::size_t traced = 0;
  placeAtPosition(axles, marks, traced);
  drawnAxles_ = axles;
  // The plots show lengths in the user's unit; the view keeps them internal.
  std::vector<double> shownAxles = axles;
  for (double& x : shownAxles) x *= lengthFactor_;
  std::vector<double> shownX = influenceX_;
  for (double& x : shownX) x *= lengthFactor_;

  const std::string truckName = truck_ != nullptr ? truck_->getName() : std::string();
  const int l = getLineHeight();
  const int w = getCharWidth();
  // A plot lays itself out with its titles, or, in a window too low for them (one of several
  // tiled windows), as a compact plot without its title, x titles, x labels and legend, half a
  // line in from the top and bottom of its half so that its end labels stay inside it. Both keep
  // the legend's room on the right: the legend's above, the values box's below. The y labels take
  // `columns` columns of five characters.
  auto setUpPlot = [&](int top, int height, bool compact, int columns) {
    clear();
    setTitleLines(compact ? 0 : 1);
    setYTitleLines(1);
    setXTitleLines(compact ? 0 : 1);
    setYLabelLines(columns);
    setXLabelLines(compact ? 0 : 1);
    setLegendShown(true);
    addLegendEntry("Influence", 6, 1, 1, 3);
    addLegendEntry("Inf (trace)", 10, 2, 1, 0);
    addLegendEntry("Response", 2, 1, 1, 0);
    addLegendEntry(truckName, hoverColour, 1, 1, 0);
    if (compact) {
      top += l / 2;
      height -= l;
    }
    setViewport(drawSize().width(), height, 0, top, 0, 0, w, l);
    computeFrameRect();
    return computeLayout();
  };
  // Each y label a line high with a line between: a low plot gets fewer ticks.
  auto yIntervals = [&] {
    return std::clamp((getPlotRect().bottom - getPlotRect().top) / std::max(2 * l, 1), 2, 7);
  };
  auto addTruck = [this](const GraficalTruck& drawing) {
    if (drawing.isInvalid()) return;
    std::vector<std::vector<double>> x, y;
    CurveStyleList styles;
    std::string name;
    drawing.getWorldCurves(x, y, styles, name);
    for (std::size_t c = 0; c < x.size(); ++c) addCurve(x[c], y[c], styles.at(c), false);
  };

  const int middle = drawSize().height() / 2;
  const int upperTop = 0;
  const int upperHeight = middle - 2;
  const int lowerTop = middle + 2;
  const int lowerHeight = drawSize().height() - middle - 2;
  const int boxHeight = valuesBoxLines() * valuesBoxPitch();

  // Upper plot: the influence line with the truck on it.
  double xMin = influenceX_.empty() ? 0.0 : *std::min_element(influenceX_.begin(), influenceX_.end());
  double xMax = influenceX_.empty() ? 0.0 : *std::max_element(influenceX_.begin(), influenceX_.end());
  xMin -= 1.5 * truckLength_;
  xMax += 1.5 * truckLength_;
  xMax = std::max(xMax, position_);
  xMin = std::min(xMin, position_ - truckLength_);
  positionMin_ = xMin;
  positionMax_ = xMax;

  // Both plots are laid out alike, so that their x axes stay one above the other: with titles when
  // the upper plot keeps three lines and the values box fits beside the lower one, else compact;
  // with the label columns the wider y labels of either need to stay clear of the y title.
  const double influenceLow = influenceMin_, influenceHigh = influenceMax_;
  const double responseLow = responseMin_, responseHigh = responseMax_;
  const auto plotHeight = [this] { return getPlotRect().bottom - getPlotRect().top; };
  bool compact = !(setUpPlot(upperTop, upperHeight, false, 1) && plotHeight() >= 3 * l &&
                   setUpPlot(lowerTop, lowerHeight, false, 1) && plotHeight() >= boxHeight);
  int widest = 0;
  for (const auto& [top, height, low0, high0] :
       {std::tuple{upperTop, upperHeight, influenceLow, influenceHigh},
        std::tuple{lowerTop, lowerHeight, responseLow, responseHigh}}) {
    double low = low0, high = high0;
    if (!setUpPlot(top, height, compact, 1)) continue;
    plotRange(low, high);
    setYRange(low, high, true);
    setXRange(xMin * lengthFactor_, xMax * lengthFactor_, true);
    computeDataRange();
    computeAxisTicks(-1, yIntervals());
    const bool widened = widenToRoundTicks(getYTicks(), yIntervals(), low, high);
    if (widened) {
      setYRange(low, high, true);
      computeDataRange();
      computeAxisTicks(-1, yIntervals());
    }
    for (const std::string& text : yTickLabels(getYTicks(), low, high, widened))
      widest = std::max(widest, dc.textExtent(text).width());
  }
  // The y title: half a character in, a line and a quarter of the title's larger type, half a
  // character clear of the labels, which end a character left of the plot.
  const int titleRoom = w / 2 + l * 5 / 4 + w / 2;
  int columns = 1;
  while (columns < 3 && widest > 5 * w * (1 + columns) - w - titleRoom) ++columns;

  const bool upperFits = setUpPlot(upperTop, upperHeight, compact, columns);
  plotArea_ = pixelRectOf(getPlotRect());
  addCurve(shownX, influenceY_, "Influence", 6, 1, 1, 3, false);
  // Both plots: the x range, the y range [low, high] widened, and the truck mapped on the plot's
  // rectangle when the plot fits.
  auto rangePlot = [&](double low, double high, bool fits, GraficalTruck& truck,
                       const GraficalTruck::PixelRect& rect) {
    plotRange(low, high);
    setXRange(xMin * lengthFactor_, xMax * lengthFactor_, true);
    setYRange(low, high, true);
    computeDataRange();
    computeAxisTicks(-1, yIntervals());
    const bool widened = widenToRoundTicks(getYTicks(), yIntervals(), low, high);
    if (widened) {
      setYRange(low, high, true);
      computeDataRange();
      computeAxisTicks(-1, yIntervals());
    }
    setYEndLabels(widened);
    if (fits)
      truck.setPlotMapping((high - low) / 6.0, xMin * lengthFactor_, xMax * lengthFactor_, high, low, rect);
  };
  rangePlot(influenceMin_, influenceMax_, upperFits, upperTruck, plotArea_);
  truckRectUpper_ = GraficalTruck::PixelRect();
  if (upperFits) {
    upperTruck.drawAxles(shownAxles);
    if (!upperTruck.isInvalid()) truckRectUpper_ = upperTruck.getPixelBox();
    addTruck(upperTruck);
  }
  upperTitle_ = (point_ != nullptr ? point_->getDescription(false, true, true, 0) : std::string()) +
                componentSuffix(component_) + filterSuffix(signFilter_);
  if (upperFits) {
    if (!dragging_) {
      drawGrid(kBlack);
      if (!compact) {
        drawTitle(upperTitle_, 1, kBlack);
        drawXTitle("Influence", 1, kBlack);
        drawLegend(kBlack);
      }
      drawYAxisLabels(1, kBlack);
    }
    drawCurves();
  }

  // Lower plot: the response traced so far.
  const bool lowerFits = setUpPlot(lowerTop, lowerHeight, compact, columns);
  const double influenceSpan = influenceMax_ - influenceMin_;
  const double responseSpan = responseMax_ - responseMin_;
  const double scale = influenceSpan > 0.0 && responseSpan > 0.0 ? responseSpan / influenceSpan : 1.0;
  std::vector<double> scaled = influenceY_;
  for (double& y : scaled) y *= scale;
  addCurve(shownX, scaled, "Inf (trace)", 10, 2, 1, 0, false);
  if (traced > 0) {
    // The trace runs up to the truck and ends in the value shown.
    std::vector<double> traceX(tracePositions_.begin(), tracePositions_.begin() + static_cast<long>(traced));
    std::vector<double> traceY(traceValues_.begin(), traceValues_.begin() + static_cast<long>(traced));
    if (traceX.back() < position_) {
      traceX.push_back(position_);
      traceY.push_back(currentResponse_);
    }
    for (double& x : traceX) x *= lengthFactor_;
    addCurve(traceX, traceY, "Response", 2, 1, 1, 0, false);
  }
  rangePlot(responseMin_, responseMax_, lowerFits, lowerTruck, pixelRectOf(getPlotRect()));
  truckRectLower_ = GraficalTruck::PixelRect();
  if (lowerFits) {
    lowerTruck.build(shownAxles, marks);
    if (!lowerTruck.isInvalid()) truckRectLower_ = lowerTruck.getPixelBox();
    addTruck(lowerTruck);
    if (!dragging_) {
      drawGrid(kBlack);
      // A title longer than its half of the window would run into the plot above: the values
      // box names the response too.
      const std::string yTitle = "Response (" + responseUnit_ + ")";
      if (dc.textExtent(yTitle).width() * 9 / 8 <= lowerHeight) drawYTitle(yTitle, 1, kBlack);
      drawYAxisLabels(1, kBlack);
      if (!compact) {
        drawXTitle("Influence Locations (" + lengthUnit_ + ")", 1, kBlack);
        drawXAxisLabels(1, kBlack);
      }
    }
    drawCurves();
  }
  drawValuesBox(dc);
}

void MovingTruckView::drawValuesBox(DeviceContext& dc) {
  boxLines_.clear();
  boxLines_.push_back({"Response " + responseUnit_, ""});
  // A value that rounds to zero reads 0.000, whatever its sign.
  auto value = [](double v) {
    std::string text = formatReal(v, 3);
    if (const auto sign = text.find('-');
        sign != std::string::npos && text.find_first_not_of(" -0.") == std::string::npos)
      text[sign] = ' ';
    return text;
  };
  const double lf = lengthFactor_;
  if (signFilter_ == 'A' || signFilter_ == '+') {
    boxLines_.push_back({"Max:", value(responseMax_)});
    boxLines_.push_back({"at:", value(responseMaxAt_ * lf)});
  }
  if (signFilter_ == 'A' || signFilter_ == '-') {
    boxLines_.push_back({"Min:", value(responseMin_)});
    boxLines_.push_back({"at:", value(responseMinAt_ * lf)});
  }
  boxLines_.push_back({"Current:", value(currentResponse_)});
  boxLines_.push_back({"at:", value(position_ * lf)});

  const int w = getCharWidth();
  const int l = getLineHeight();
  const Rect plot = getPlotRect();
  const Rect frame = getFrameRect();
  const int left = plot.right + w;
  const int right = std::max(left + 20 * w, frame.right - w / 2);
  const int rows = valuesBoxLines();
  // Each row a little higher than a line of text, so that no descender meets the rule under it.
  const int pitch = valuesBoxPitch();
  const int height = rows * pitch;
  // Beside the lower plot; where the window is too low for that, moved up until its last row is
  // in the window.
  const int top = std::max(0, std::min(plot.top, drawSize().height() - 1 - height));
  const int inset = (pitch - l + 1) / 2;
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(plotColor(kBlack));
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  dc.textOut((left + right) / 2, top + inset, boxLines_.front().label);
  for (std::size_t i = 1; i < boxLines_.size(); ++i) {
    const int y = top + static_cast<int>(i) * pitch + inset;
    dc.setTextAlign(DeviceContext::AlignLeft | DeviceContext::AlignTop);
    dc.textOut(left + w / 2, y, boxLines_[i].label);
    dc.setTextAlign(DeviceContext::AlignRight | DeviceContext::AlignTop);
    dc.textOut(right - w / 2, y, trim(boxLines_[i].value));
  }
  valuesBox_ = {left, top, right, top + height};
  if (dragging_) return;
  dc.selectPen(PenSpec{PenSpec::Solid, 1, plotColor(kBlack)});
  dc.polyline({{left, top}, {right, top}, {right, top + height}, {left, top + height}, {left, top}});
  for (int line = 1; line < rows; line += 2) {
    dc.moveTo(left, top + line * pitch);
    dc.lineTo(right, top + line * pitch);
  }
}

int MovingTruckView::valuesBoxLines() const {
  return signFilter_ == 'A' ? 7 : 5;
}

int MovingTruckView::valuesBoxPitch() const {
  return getLineHeight() + std::max(2, getLineHeight() / 6);
}

bool MovingTruckView::overTruck(int x, int y) const {
  return truckRectUpper_.contains(x, y) || truckRectLower_.contains(x, y);
}

void MovingTruckView::dragTo(int x) {
  const int width = plotArea_.right - plotArea_.left;
  if (x == dragStartX_ || width <= 0) return;
  double next = dragStartPosition_ + (positionMax_ - positionMin_) * (x - dragStartX_) / width;
  if (next > positionMax_) next = positionMax_;
  if (next - truckLength_ < positionMin_) next = positionMin_ + truckLength_;
  position_ = next;
  viewport()->update();
}

void MovingTruckView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && overTruck(at.x(), at.y())) {
    dragging_ = true;
    dragStartX_ = at.x();
    dragStartY_ = at.y();
    dragStartPosition_ = position_;
    viewport()->grabMouse();
    event->accept();
    return;
  }
  cvGrafView::mousePressEvent(event);
}

void MovingTruckView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_) {
    dragTo(at.x());
    return;
  }
  const bool over = overTruck(at.x(), at.y());
  if (over != hover_) {
    hover_ = over;
    viewport()->update();
  }
}

void MovingTruckView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    cvGrafView::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  if (QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
  dragTo(event->position().toPoint().x());
  viewport()->update();
}

void MovingTruckView::mouseDoubleClickEvent(QMouseEvent*) {
  OnMovingTruckSettings();
}

void MovingTruckView::contextMenuEvent(QContextMenuEvent* event) {
  // Mouse context menus reach the view through its viewport, in the viewport's coordinates.
  const QPoint at = event->pos();
  if (!overTruck(at.x(), at.y())) OnMovingTruckSettings();
}

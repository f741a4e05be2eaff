#pragma once

#include <QSize>
#include <string>
#include <vector>

#include "app/GraficalTruck.h"
#include "app/ShellView.h"
#include "spec/TruckResponse.h"
#include "ui/cvGrafView.h"

class AppManager;
class BridgePoint;
class InfluenceLoader;
class LongTruck;
class QPainter;
class QPrinter;
class QRect;

// One truck driven across the influence line of one force component at one result point: the
// line with the truck on it above, the response traced up to the truck's position below, and a
// box with the current, largest and smallest response. The truck is dragged with the left
// button; a double click, or a right click off the truck, opens the settings.
//
// Point and truck are only remembered: a model edit or a re-analysis may delete either, so the
// view looks both up again in the current lists before it uses them.
class MovingTruckView : public cvGrafView, public ShellView {
 public:
  static constexpr int kSettingsCommand = 32956;
  static constexpr const char* kReanalyze = "The model has changed and must be re-analyzed.";

  // One line of the values box: a label and its value, or the header alone.
  struct BoxLine {
    std::string label;
    std::string value;
  };

  explicit MovingTruckView(BridgeDoc& document, QWidget* parent = nullptr);
  ~MovingTruckView() override;

  QWidget* widget() override { return this; }
  void OnInitialUpdate() override;
  int getViewCommandId() const override;
  // Any change of the document may change the results: they are computed again at the next paint.
  void OnUpdate(std::int32_t hint) override;
  void invalidateView() override;
  bool onCommand(int commandId) override;
  bool onUpdateCommand(CommandUpdate& update) override;

  void OnMovingTruckSettings();
  // What the window shows, drawn as lines and texts into the printer's page within its margins,
  // under a heading that names the document and the view; false when nothing was printed.
  bool print(QPrinter& printer);
  // The same into an area of a painter's device of dpi pixels to the inch.
  void printInto(QPainter& painter, const QRect& area, int dpi);

  // The loader used instead of the document's; not owned. For tests that script the engine.
  void setInfluenceLoader(InfluenceLoader* loader) { loaderOverride_ = loader; }

  // What the last paint used and showed.
  BridgePoint* getPoint() const { return point_; }
  int getPointIndex() const { return pointIndex_; }
  LongTruck* getTruck() const { return truck_; }
  double getPosition() const { return position_; }
  void setPosition(double position) { position_ = position; }
  int getComponent() const { return component_; }
  char getSignFilter() const { return signFilter_; }
  double getResponseMax() const { return responseMax_; }
  double getResponseMin() const { return responseMin_; }
  double getResponseMaxAt() const { return responseMaxAt_; }
  double getResponseMinAt() const { return responseMinAt_; }
  double getCurrentResponse() const { return currentResponse_; }
  double getPositionMin() const { return positionMin_; }
  double getPositionMax() const { return positionMax_; }
  double getTruckLength() const { return truckLength_; }
  const std::vector<TruckResponse>& getResponses() const { return responses_; }
  const std::vector<double>& getInfluenceX() const { return influenceX_; }
  const std::vector<double>& getInfluenceY() const { return influenceY_; }
  const std::string& getInfluenceUnit() const { return influenceUnit_; }
  const std::string& getResponseUnit() const { return responseUnit_; }
  const std::string& getUpperTitle() const { return upperTitle_; }
  GraficalTruck::PixelRect getTruckRectUpper() const { return truckRectUpper_; }
  GraficalTruck::PixelRect getTruckRectLower() const { return truckRectLower_; }
  const std::vector<BoxLine>& getBoxLines() const { return boxLines_; }
  // Where the last paint put the values box, in the view's pixels.
  GraficalTruck::PixelRect getValuesBox() const { return valuesBox_; }
  // The axles of the truck as the last paint drew it, front to back in internal lengths; the
  // current response is theirs.
  const std::vector<double>& getDrawnAxles() const { return drawnAxles_; }
  bool isShowingReanalyze() const { return showingReanalyze_; }
  bool isDragging() const { return dragging_; }
  bool isHover() const { return hover_; }

 protected:
  void onDraw(DeviceContext& dc) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  AppManager* manager() const;
  InfluenceLoader* loader() const;
  // The size the plots are laid out in: the window's, or the paper's while printing.
  QSize drawSize() const;
  // Point and truck again from the current lists; true when the point changed.
  bool findPoint();
  void findTruck();
  // The units of the plots and the box from the user's; true when they changed.
  bool chooseUnits();
  void computeResponses();
  void drawPlots(DeviceContext& dc);
  void drawValuesBox(DeviceContext& dc);
  // The rows of the values box: the title and two per value shown.
  int valuesBoxLines() const;
  // The height of a row of the values box in pixels.
  int valuesBoxPitch() const;
  // The truck's axles and marks for the current position, the placements traced so far, and the
  // current response: that of the truck so placed.
  void placeAtPosition(std::vector<double>& axles, std::vector<int>& marks, std::size_t& traced);
  void dragTo(int x);
  bool overTruck(int x, int y) const;

  InfluenceLoader* loaderOverride_ = nullptr;
  int pointIndex_ = 0;
  BridgePoint* point_ = nullptr;
  LongTruck* truck_ = nullptr;
  std::vector<TruckResponse> responses_;
  double position_ = 0.0;
  double truckStep_ = 0.0;
  int component_ = 1;
  char signFilter_ = 'A';
  char desiredEffect_ = 'X';
  char directionFlag_ = 'F';
  double positionMax_ = 0.0;
  double positionMin_ = 0.0;
  double truckLength_ = 0.0;
  GraficalTruck::PixelRect plotArea_;
  GraficalTruck::PixelRect truckRectUpper_;
  GraficalTruck::PixelRect truckRectLower_;
  std::vector<double> influenceX_, influenceY_;
  std::vector<double> tracePositions_, traceValues_;
  std::vector<double> factorsY_;
  // The selected line as the engine reads it (weighted, in internal units), for the response of
  // the truck where it is drawn.
  std::vector<double> lineX_, lineY_;
  std::vector<double> drawnAxles_;
  double influenceMax_ = 0.0;
  double influenceMin_ = 0.0;
  double responseMax_ = 0.0;
  double responseMin_ = 0.0;
  double responseMaxAt_ = 0.0;
  double responseMinAt_ = 0.0;
  double currentResponse_ = 0.0;
  bool dragging_ = false;
  int dragStartX_ = 0;
  int dragStartY_ = 0;
  double dragStartPosition_ = 0.0;
  bool hover_ = false;
  std::string lengthUnit_;
  std::string influenceUnit_;
  std::string responseUnit_;
  double lengthFactor_ = 1.0;
  double influenceFactor_ = 1.0;
  double responseFactor_ = 1.0;
  bool resultsValid_ = false;
  std::string upperTitle_;
  std::vector<BoxLine> boxLines_;
  GraficalTruck::PixelRect valuesBox_;
  bool showingReanalyze_ = false;
  QSize printSize_;
};

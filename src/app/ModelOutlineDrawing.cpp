/*
 * Builds the elements of two line drawings: the model's member lines with their labels, and three
 * named axes whose length follows the model. Both builds clear the element list, ask the model for
 * its lines through memberLines, project the 3D points to 2D and return the refilled list. The
 * model is looked up again on each build, so nothing from it is kept between calls.
 */
#include "app/ModelOutlineDrawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/AppManager.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicStyle.h"
#include "graphics/GraphicText.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/TransportLine.h"

namespace {

constexpr int kLabelPoints = 8;
constexpr int kMessagePoints = 16;
constexpr int kArialFace = 4;

// The member lines of every object of the model, in the order spans, bents, columns, supports.
std::vector<TransportLine> memberLines(BridgeModel& model) {
  std::vector<TransportLine> lines;
  BridgeModelInput* input = model.getModelInput();
  // Without input the list is empty, which callers can't tell from a model that has no objects.
  if (input == nullptr) return lines;
  // Line type and object form the request, so both are set before provideData is called; an object
  // it answers with false adds no entry.
  auto ask = [&](BridgeObject* object) {
    TransportLine line;
    line.setLineType(0);
    line.setBridgeObject(object);
    if (model.provideData(line)) lines.push_back(std::move(line));
  };
  for (int i = 0; i < input->getNumSpans(); ++i) ask(input->getSpan(i));
  for (int i = 0; i < input->getNumBents(); ++i) ask(input->getBent(i));
  for (int i = 0; i < input->getNumColumns(); ++i) ask(input->getColumn(i));
  for (int i = 0; i < input->getNumBridgeSupports(); ++i) ask(input->getBridgeSupport(i));
  return lines;
}

GraphicStyle styleOf(const Color& color) {
  GraphicStyle style;
  style.setColor(color);
  return style;
}

}  // namespace

const std::vector<GraphicElement*>* ModelOutlineDrawing::build() {
  clearElements();
  AppManager* manager = getAppManager();
  BridgeModel* model = manager ? manager->getBridgeModel() : nullptr;
  const std::vector<TransportLine> lines = model ? memberLines(*model) : std::vector<TransportLine>();
  bool any = false;
  for (const TransportLine& line : lines) {
    const std::vector<Point3D> starts = line.getSegmentStarts();
    const std::vector<Point3D> ends = line.getSegmentEnds();
    // The shorter list sets the count, so three starts and two ends give two lines and no index
    // runs past either list.
    const std::size_t count = std::min(starts.size(), ends.size());
    for (std::size_t i = 0; i < count; ++i) {
      addElement(std::make_unique<GraphicLine>(project(starts[i]), project(ends[i]), styleOf(Color::black)));
      any = true;
    }
    if (!line.getLabelText().empty())
      addElement(std::make_unique<GraphicText>(line.getLabelText(), project(line.getLabelPoint()),
                                               kLabelPoints, kArialFace, 0, 1, 2));
  }
  // Only segments set the flag: lines that carry labels but no segments still get the message,
  // next to those labels.
  if (!any) {
    // The unique_ptr is moved into addElement, so the returned pointer is the way to reach the
    // text afterwards.
    GraphicElement* message = addElement(std::make_unique<GraphicText>(
        "Model has not been defined", Point2D(), kMessagePoints, kArialFace, 0, 1, 1));
    message->setFlags(0);
    message->setAnchor(1);
  }
  return elementList();
}

const std::vector<GraphicElement*>* AxesOutlineDrawing::build() {
  clearElements();
  // Axes a tenth of the model's size, so they read at any scale.
  double size = 10.0;
  if (AppManager* manager = getAppManager(); manager && manager->getBridgeModel()) {
    double extent = 0.0;
    // The extent is the largest absolute coordinate among the segment ends, measured from the
    // origin: ends (200, 0, 5) and (50, 0, -15) give 200, hence axes of 20.
    for (const TransportLine& line : memberLines(*manager->getBridgeModel()))
      for (const Point3D& p : line.getSegmentEnds())
        extent = std::max({extent, std::abs(p.getX()), std::abs(p.getY()), std::abs(p.getZ())});
    // With no segments, or with every end at the origin, the default of 10 stays, so the axes
    // never shrink to a point.
    if (extent > 0.0) size = extent / 10.0;
  }
  const Point3D origin;
  const struct {
    Point3D tip;
    const char* name;
    const Color& color;
  } axes[] = {{Point3D(size, 0, 0), "X", Color::red},
              {Point3D(0, size, 0), "Y", Color::darkGreen},
              {Point3D(0, 0, size), "Z", Color::blue}};
  for (const auto& axis : axes) {
    addElement(std::make_unique<GraphicLine>(project(origin), project(axis.tip), styleOf(axis.color)));
    addElement(
        std::make_unique<GraphicText>(axis.name, project(axis.tip), kLabelPoints, kArialFace, 4, 1, 1));
  }
  return elementList();
}

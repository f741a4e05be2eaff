#include "graphs/CoordinateDrawing.h"

#include <memory>
#include <string>

#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicText.h"
#include "graphs/ModelViewActions.h"

const std::vector<GraphicElement*>* CoordinateDrawing::build() {
  clearElements();
  auto group = std::make_unique<GraphicGroup>(true);
  // Selectable, and placed in screen units from the window corner, so zooming leaves it be.
  group->setFlags(GraphicElement::selectable);
  group->setAnchor(3);
  auto at = [this](double x, double y, double z) {
    return project(Point3D(x, y, z)).offsetBy(kOffset, kOffset);
  };
  auto line = [&group](const Point2D& from, const Point2D& to) {
    group->add(std::make_unique<GraphicLine>(from, to));
  };
  auto label = [&group](const std::string& text, const Point2D& position) {
    auto made = std::make_unique<GraphicText>(text, position, 10, 4, 3, 0, 0);
    made->setPointSize(8);
    group->add(std::move(made));
  };
  const double a = kArmLength;
  if (compass_) {
    const Point2D centre = at(0, 0, 0);
    const struct {
      double x, y, z;
      const char* text;
    } arms[] = {{a, 0, 0, "E"}, {-a, 0, 0, "W"}, {0, 0, -a, "N"}, {0, 0, a, "S"}, {0, a, 0, "up"}};
    for (const auto& arm : arms) {
      const Point2D end = at(arm.x, arm.y, arm.z);
      line(centre, end);
      label(arm.text, end);
    }
  } else {
    const double c = kCubeEdge;
    const Point2D o = at(0, 0, 0), x = at(a, 0, 0), y = at(0, a, 0), z = at(0, 0, a);
    const Point2D ca = at(c, 0, 0), cb = at(0, c, 0), cd = at(0, 0, c), cab = at(c, c, 0), cbd = at(0, c, c),
                  cad = at(c, 0, c), cabd = at(c, c, c);
    line(o, x);
    line(o, y);
    line(o, z);
    line(ca, cab);
    line(ca, cad);
    line(cb, cab);
    line(cb, cbd);
    line(cd, cad);
    line(cd, cbd);
    line(cabd, cab);
    line(cabd, cbd);
    line(cabd, cad);
    label("X", x);
    label("Y", y);
    label("Z", z);
  }
  addElement(std::move(group));
  return elementList();
}

void CoordinateDrawing::togglePresentation() {
  compass_ = !compass_;
  if (actions_ != nullptr) actions_->refreshModelView();
}

void CoordinateDrawing::onDoubleClick(GraphicElement*) {
  togglePresentation();
}

void CoordinateDrawing::onContextMenu(GraphicElement*, const Point2D&) {
  togglePresentation();
}

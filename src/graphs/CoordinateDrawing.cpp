#include "graphs/CoordinateDrawing.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
  // A shared label hangs a line under the point the arms end at, clear of the arms across it.
  auto shared = [](const std::string& shown, const std::string& own, const Point2D& end) {
    return shown == own ? end : end.offsetBy(0.0, -kSharedDrop);
  };
  // Two arms seen end on (east and west in an end view, north and south in an elevation) end at
  // one point: their letters would print over each other, so the first of them carries both
  // ("E / W") and the other none.
  auto shownLabels = [](const std::vector<std::pair<std::string, Point2D>>& ends) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      shown.push_back(ends[i].first);
      for (std::size_t j = 0; j < i; ++j)
        if (!shown[j].empty() && std::fabs(ends[j].second.getX() - ends[i].second.getX()) < kCoincident &&
            std::fabs(ends[j].second.getY() - ends[i].second.getY()) < kCoincident) {
          shown[j] += " / " + ends[i].first;
          shown[i].clear();
          break;
        }
    }
    return shown;
  };
  const double a = kArmLength;
  if (compass_) {
    const Point2D centre = at(0, 0, 0);
    const struct {
      double x, y, z;
      const char* text;
    } arms[] = {{a, 0, 0, "E"}, {-a, 0, 0, "W"}, {0, 0, -a, "N"}, {0, 0, a, "S"}, {0, a, 0, "up"}};
    std::vector<std::pair<std::string, Point2D>> ends;
    for (const auto& arm : arms) ends.emplace_back(arm.text, at(arm.x, arm.y, arm.z));
    const std::vector<std::string> shown = shownLabels(ends);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      line(centre, ends[i].second);
      if (!shown[i].empty()) label(shown[i], shared(shown[i], ends[i].first, ends[i].second));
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
    const std::vector<std::string> shown = shownLabels({{"X", x}, {"Y", y}, {"Z", z}});
    if (!shown[0].empty()) label(shown[0], shared(shown[0], "X", x));
    if (!shown[1].empty()) label(shown[1], shared(shown[1], "Y", y));
    if (!shown[2].empty()) label(shown[2], shared(shown[2], "Z", z));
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

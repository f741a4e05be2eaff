#include "graphs/CoordinateDrawing.h"

#include <algorithm>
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
  // A letter stands beside the end of its arm, on the side the arm points to (right of an arm
  // that points up or down), a little clear of it, its top at the end's height as the compass has
  // always hung its letters: the arm comes from the other side and never crosses it. A letter of
  // an arm seen end on stands in the quarter around the centre farthest from every other arm.
  auto label = [&group](const std::string& text, const Point2D& position, const Point2D& direction,
                        const std::vector<Point2D>& arms) {
    int horizontal = 0, vertical = 0;
    Point2D offset(kLetterGap, 0.0);
    if (std::hypot(direction.getX(), direction.getY()) < kCoincident) {
      Point2D corner(1.0, -1.0);
      double best = -1.0;
      for (const Point2D& candidate : {Point2D(1, -1), Point2D(-1, -1), Point2D(1, 1), Point2D(-1, 1)}) {
        double nearest = 4.0;
        for (const Point2D& arm : arms) {
          const double length = std::hypot(arm.getX(), arm.getY());
          if (length < kCoincident) continue;
          const double cosine =
              (arm.getX() * candidate.getX() + arm.getY() * candidate.getY()) / (length * std::sqrt(2.0));
          nearest = std::min(nearest, 1.0 - cosine);
        }
        if (nearest > best) best = nearest, corner = candidate;
      }
      horizontal = corner.getX() > 0.0 ? 0 : 2;
      vertical = corner.getY() > 0.0 ? 2 : 0;
      offset = Point2D(kLetterGap * corner.getX(), kLetterGap * corner.getY());
    } else if (direction.getX() < -kCoincident / 4.0) {
      horizontal = 2;
      offset = Point2D(-kLetterGap, 0.0);
    }
    auto made = std::make_unique<GraphicText>(text, position, 10, 4, 3, horizontal, vertical);
    made->setPointSize(8);
    made->setOffset(offset);
    group->add(std::move(made));
  };
  // A letter two arms seen end on share hangs a line under their end, its top left corner there.
  auto sharedLabel = [&group](const std::string& text, const Point2D& position) {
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
    std::vector<Point2D> directions;
    for (const auto& arm : arms) {
      ends.emplace_back(arm.text, at(arm.x, arm.y, arm.z));
      directions.push_back(ends.back().second - centre);
    }
    const std::vector<std::string> shown = shownLabels(ends);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      line(centre, ends[i].second);
      if (shown[i].empty()) continue;
      if (shown[i] == ends[i].first)
        label(shown[i], ends[i].second, directions[i], directions);
      else
        sharedLabel(shown[i], shared(shown[i], ends[i].first, ends[i].second));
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
    const std::vector<Point2D> directions{x - o, y - o, z - o};
    const char* own[] = {"X", "Y", "Z"};
    const Point2D ends[] = {x, y, z};
    for (std::size_t i = 0; i < 3; ++i) {
      if (shown[i].empty()) continue;
      if (shown[i] == own[i])
        label(shown[i], ends[i], directions[i], directions);
      else
        sharedLabel(shown[i], shared(shown[i], own[i], ends[i]));
    }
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

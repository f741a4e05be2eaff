/*
 * Draws a support as line segments for the view and words the references that its connections
 * hold. The drawing is composed in a flat plane in units of the symbol size, then scaled, turned
 * to the support's direction and moved to its position in one step. A new support starts unjointed
 * with rollers on both sides, and while it is unjointed only its back connection is drawn.
 */
#include "model/BridgeSupport.h"

#include <cmath>
#include <vector>

#include "core/DocumentContext.h"
#include "core/ReferenceWords.h"
#include "model/BridgeModel.h"
#include "model/TransportLine.h"
#include "units/UnitConverter.h"

namespace {

struct PlaneSegment {
  double u1, v1, u2, v2;
};

// The symbol of a connection type in units of the symbol size: u across, v up.
std::vector<PlaneSegment> symbolOf(int type) {
  auto polyline = [](std::initializer_list<std::pair<double, double>> points) {
    std::vector<PlaneSegment> segments;
    const std::vector<std::pair<double, double>> p(points);
    for (std::size_t k = 1; k < p.size(); ++k)
      segments.push_back({p[k - 1].first, p[k - 1].second, p[k].first, p[k].second});
    return segments;
  };
  switch (type) {
    case ConnectionHorz::FIX:
      return {{-0.5, -1, -0.5, 0}, {-0.5, 0, 0.5, 0},  {0.5, 0, 0.5, -1},
              {-0.5, -0.5, 0, 0},  {-0.5, -1, 0.5, 0}, {0, -1, 0.5, -0.5}};
    case ConnectionHorz::PIN:
      return {{-0.5, -1, 0, 0}, {0, 0, 0.5, -1}};
    case ConnectionHorz::ROLLER:
      return polyline({{-1.0 / 6, -1},
                       {-0.5, -2.0 / 3},
                       {-0.5, -1.0 / 3},
                       {-1.0 / 6, 0},
                       {1.0 / 6, 0},
                       {0.5, -1.0 / 3},
                       {0.5, -2.0 / 3},
                       {1.0 / 6, -1}});
    case ConnectionHorz::FREE:
    case ConnectionHorz::SLIDER:
      return {{-0.125, -0.25, -0.125, -0.75}, {-0.125, -0.25, 0.125, -0.25}, {-0.125, -0.5, 0.125, -0.5}};
    case ConnectionHorz::SPRING:
      return polyline({{0, 0}, {-0.25, -0.125}, {0.25, -0.375}, {-0.25, -0.625}, {0.25, -0.875}, {0, -1}});
    default:
      return {};
  }
}

}  // namespace

BridgeSupport::BridgeSupport() {
  ConnectionHorz roller;
  roller.setConnectionType(ConnectionHorz::ROLLER);
  setConnectionBack(roller);
  setConnectionAhed(roller);
  setJointed(false);
}

void BridgeSupport::fillTransportLine(TransportLine& request) const {
  const BridgeModel* model = documentContext().bridgeModel();
  const double shortest = model ? model->getShortestSpanLength() : 0.0;
  // Without spans there is no scale to take the symbol from; one length unit keeps it visible.
  const double s = shortest > 0.0 ? shortest / 20.0 : 1.0;

  std::vector<PlaneSegment> segments;
  // The symbols are at most 1 wide, so shifting them by 0.75 either way leaves a gap of at least
  // 0.5 between them.
  if (isJointed()) {
    for (PlaneSegment g : symbolOf(getConnectionBack().getConnectionType()))
      segments.push_back({g.u1 - 0.75, g.v1, g.u2 - 0.75, g.v2});
    for (PlaneSegment g : symbolOf(getConnectionAhed().getConnectionType()))
      segments.push_back({g.u1 + 0.75, g.v1, g.u2 + 0.75, g.v2});
  } else {
    segments = symbolOf(getConnectionBack().getConnectionType());
  }
  const double half = isJointed() ? 1.5 : 0.75;
  // Strokes are 0.25 wide and must fill the ground line exactly: 12 make 3, twice 1.5, and 6 make
  // 1.5, twice 0.75. Change both values together.
  const int strokes = isJointed() ? 12 : 6;
  segments.push_back({-half, -1, half, -1});
  for (int k = 0; k < strokes; ++k) {
    const double x = -half + k * 0.25;
    segments.push_back({x, -1.25, x + 0.25, -1});
  }

  const Point3D p = getPosition();
  double t = unitConverter.fromInternalSymbol(getDirection(1.0), "deg") + 180.0;
  // A direction of 270 becomes 450 and then 90. One subtraction is enough for directions below
  // 360.
  if (t >= 360.0) t -= 360.0;
  t = unitConverter.fromInternalSymbol(unitConverter.toInternalSymbol(t, "deg"), "rad");
  const double c = std::cos(t);
  const double sn = std::sin(t);
  // The u axis lies in the horizontal X-Z plane and v runs along Y. The support's position is the
  // top of the symbol, since v is 0 or negative throughout.
  auto place = [&](double u, double v) {
    return Point3D(p.getX() + u * s * c, p.getY() + v * s, p.getZ() + u * s * sn);
  };
  for (const PlaneSegment& g : segments) request.addSegment(place(g.u1, g.v1), place(g.u2, g.v2));
  request.setLabel(getName(), Point3D(p.getX(), p.getY() - 1.25 * s, p.getZ()));
}

// A reference held by the support itself gets no words. A generated support is described by its
// group, recognized by its own block's key or by the list around it; once the place is lost, the
// support's name is used instead.
ReferenceWords BridgeSupport::referenceWords(const ReferencePlace& place) const {
  if (place.owner() == this) return {};
  const ReferencePlace::Block* own = place.blockOf(this);
  const ReferencePlace::Block* list = place.around(this);
  const bool generated = (own != nullptr && own->key == "TheDefaultSupport") ||
                         (list != nullptr && list->object == nullptr && list->key == "DefaultSupports");
  if (generated && !place.isLost()) return {"the connections of the generated supports in Supports"};
  return {"the connections of " + getName() + " in Supports"};
}

/*
 * Answers the reinforcement code's questions about span order and geometry from a bridge model.
 * Neighbour queries go to the model's connectivity, while points and directions come from its
 * alignment. It holds only a reference, so the model has to outlive it.
 */
#include "model/ModelSpanOrder.h"

#include <cmath>

#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "units/UnitConverter.h"

// A model without connectivity answers null, as the three other walk methods do.
Span* ModelSpanOrder::getFirstSpan() const {
  return model_.getConnectivity() ? model_.getConnectivity()->getFirstSpan() : nullptr;
}

Span* ModelSpanOrder::getLastSpan() const {
  return model_.getConnectivity() ? model_.getConnectivity()->getLastSpan() : nullptr;
}

Span* ModelSpanOrder::getSpanBackOfSpan(const Span* span) const {
  return model_.getConnectivity() ? model_.getConnectivity()->getSpanBackOfSpan(span) : nullptr;
}

Span* ModelSpanOrder::getSpanAhedOfSpan(const Span* span) const {
  return model_.getConnectivity() ? model_.getConnectivity()->getSpanAhedOfSpan(span) : nullptr;
}

Point3D ModelSpanOrder::getSpanPoint(const Span* span, double distance) const {
  return model_.getSpanPoint(span, distance, "cg");
}

Point3D ModelSpanOrder::getSpanDirection(const Span* span, const std::string& which, double distance) const {
  if (which == "V") return Point3D(0.0, 1.0, 0.0);
  // Bearings are looked up by distance along the whole alignment: a span beginning at 120 and a
  // distance of 30 ask for 150.
  const double along = model_.getSpanBeginDistance(span) + distance;
  double bearing = 0.0;
  if (which == "N")
    bearing = model_.getNormalBearing(along);
  else if (which == "T")
    bearing = model_.getTangentBearing(along);
  const double t = unitConverter.fromInternalSymbol(bearing, "rad");
  // y is the vertical axis, so the direction lies in the x-z plane: bearing 0 gives (0, 0, -1) and
  // a quarter turn gives (1, 0, 0).
  return Point3D(std::sin(t), 0.0, -std::cos(t));
}

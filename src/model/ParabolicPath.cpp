/*
 * Turns the profile inputs of a cable in one span into parabolas and reads tendon depths from
 * them. solvePieces sets five points along the span from the span type and slope code, then fits
 * one pair of parabolas on each side of the low point; getDepths evaluates the piece that holds
 * each distance. The pieces are solved anew on each call and not kept, so a changed field takes
 * effect at once. The span must be set first.
 */
#include "model/ParabolicPath.h"

#include "core/EnumMapping.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "model/Span.h"
#include "sections/ModelDefaults.h"

namespace {

// A parabola horizontal at (anchor, depth), expanded to a x^2 + b x + c.
ParabolicPath::Piece piece(double a, double anchor, double depth, double from, double to) {
  ParabolicPath::Piece made;
  made.a = a;
  made.b = -2.0 * a * anchor;
  made.c = a * anchor * anchor + depth;
  made.from = from;
  made.to = to;
  made.usable = true;
  return made;
}

}  // namespace

ParabolicPath::ParabolicPath()
    : ylt_(defaultValue("0.3 m", "1.0 ft")),
      ylp_(defaultValue("1.2 m", "4.0 ft")),
      yrt_(defaultValue("0.3 m", "1.0 ft")) {}

// BridgeObject's assignment is deliberately not called, which is what leaves the name alone. A
// field added to the class must be added here too, while the defaulted copy constructor picks it
// up by itself.
ParabolicPath& ParabolicPath::operator=(const ParabolicPath& other) {
  if (this == &other) return *this;
  span_ = other.span_;
  spanType_ = other.spanType_;
  knownSlope_ = other.knownSlope_;
  xlt_ = other.xlt_;
  xrt_ = other.xrt_;
  llt_ = other.llt_;
  llp_ = other.llp_;
  lrt_ = other.lrt_;
  ylt_ = other.ylt_;
  ylp_ = other.ylp_;
  yrt_ = other.yrt_;
  return *this;
}

double ParabolicPath::spanLength() const {
  if (!span_) reportError("Cable path \"" + getName() + "\" has no span", true);
  return span_->getLength();
}

double ParabolicPath::getEndDistance() const {
  return spanLength() - xrt_;
}

std::array<ParabolicPath::Piece, 4> ParabolicPath::solvePieces() const {
  const double length = spanLength();
  const double xL = (spanType_ == SINGLE || spanType_ == BEGIN) ? xlt_ : 0.0;
  const double xR = (spanType_ == SINGLE || spanType_ == END) ? length - xrt_ : length;
  const double xI = length * llt_ / 100.0;
  const double xP = length * llp_ / 100.0;
  const double xJ = length * (100.0 - lrt_) / 100.0;
  const double d = xR - xL;

  double x[5] = {xL, xI, xP, xJ, xR};
  double yL = ylt_, yP = ylp_, yR = yrt_;
  switch (knownSlope_) {
    case NYN:
      // With xL = 0, xP = 50, YLT = 1 and YLP = 4 the mirrored anchor is at -50 with depth -2; the
      // pair then meets at 0 with depth 1, which is YLT. LLT and LRT are not used.
      x[0] = 2.0 * xL - xP, x[1] = xL, x[3] = xR, x[4] = 2.0 * xR - xP;
      yL = 2.0 * ylt_ - ylp_, yR = 2.0 * yrt_ - ylp_;
      break;
    case NYY:
      x[0] = 2.0 * xL - xP, x[1] = xL;
      yL = 2.0 * ylt_ - ylp_;
      break;
    case YYN:
      x[3] = xR, x[4] = 2.0 * xR - xP;
      yR = 2.0 * yrt_ - ylp_;
      break;
    case NNY:
      // Only the last piece spans the path: one parabola from YLT at xL to YRT at xR, horizontal
      // at xR. The others lie before the start, and YLP and the percentages play no part.
      x[0] = xL - 3.0 * d, x[1] = xL - 2.0 * d, x[2] = xL - d, x[3] = xL, x[4] = xR;
      yL = yrt_, yP = 2.0 * ylt_ - yrt_, yR = yrt_;
      break;
    case YNN:
      x[0] = xL, x[1] = xR, x[2] = xR + d, x[3] = xR + 2.0 * d, x[4] = xR + 3.0 * d;
      yL = ylt_, yP = 2.0 * yrt_ - ylt_, yR = ylt_;
      break;
    default:
      break;
  }

  std::array<Piece, 4> pieces;
  // Coinciding points would divide by zero, so both pieces of that side stay unusable.
  if (x[0] != x[1] && x[1] != x[2] && x[0] != x[2]) {
    // These factors give the pair equal depth and slope at x[1]. Points 0, 10, 50 with depths 1
    // and 4 give a1 = 0.006 and a2 = -0.0015, both 1.6 deep at 10.
    const double a1 = (yP - yL) / ((x[1] - x[0]) * (x[2] - x[0]));
    const double a2 = -(yP - yL) / ((x[2] - x[1]) * (x[2] - x[0]));
    pieces[0] = piece(a1, x[0], yL, x[0], x[1]);
    pieces[1] = piece(a2, x[2], yP, x[1], x[2]);
  }
  if (x[2] != x[3] && x[3] != x[4] && x[2] != x[4]) {
    const double a4 = (yP - yR) / ((x[4] - x[3]) * (x[4] - x[2]));
    const double a3 = -(yP - yR) / ((x[3] - x[2]) * (x[4] - x[2]));
    pieces[2] = piece(a3, x[2], yP, x[2], x[3]);
    pieces[3] = piece(a4, x[4], yR, x[3], x[4]);
  }
  return pieces;
}

std::vector<double> ParabolicPath::getDepths(const std::vector<double>& distances) const {
  const std::array<Piece, 4> pieces = solvePieces();
  std::vector<double> depths;
  depths.reserve(distances.size());
  for (double x : distances) {
    double depth = 0.0;
    for (const Piece& p : pieces) {
      // A joint belongs to two pieces; the first is taken, and both give the same depth there.
      if (p.usable && p.from <= x && x <= p.to) {
        depth = p.a * x * x + p.b * x + p.c;
        break;
      }
    }
    depths.push_back(depth);
  }
  return depths;
}

void ParabolicPath::persist(Persistence& persistence) {
  static const EnumMapping spanTypes{{SINGLE, "SINGLE,"}, {BEGIN, "BEGIN"}, {MIDDLE, "MIDDLE"}, {END, "END"}};
  static const EnumMapping slopes{{YYY, "YYY,"}, {NYN, "NYN"}, {NYY, "NYY"},
                                  {YYN, "YYN"},  {NNY, "NNY"}, {YNN, "YNN"}};
  BridgeObject::persist(persistence);
  persistence.transferReference("Span", span_);
  persistence.transferEnum("SpanType", spanType_, spanTypes);
  persistence.transferEnum("KnownSlope", knownSlope_, slopes);
  // ParabolicPathCheck names these keys in its refusals, so the two must stay the same.
  persistence.transferReal("XLT", xlt_);
  persistence.transferReal("XRT", xrt_);
  persistence.transferReal("LLT", llt_);
  persistence.transferReal("LLP", llp_);
  persistence.transferReal("LRT", lrt_);
  persistence.transferReal("YLT", ylt_);
  persistence.transferReal("YLP", ylp_);
  persistence.transferReal("YRT", yrt_);
}

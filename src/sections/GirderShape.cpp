/*
 * Turns the dimensions of a multi-web box or T-girder section into area, centroid, moments of
 * inertia, torsion constant, cell areas and outlines. compute() runs its steps in a fixed order:
 * side geometry, interior web positions, section properties, torsion, outlines; later steps read
 * members that earlier ones wrote. Coordinates start at the bottom-left corner of the bounding box
 * with y up, and only the outlines are shifted to the centroid. Setters invalidate, so compute()
 * must run again before cell areas, spacings or an interpolated shape are asked for.
 */
#include "sections/GirderShape.h"

#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <utility>

#include "core/EnumMapping.h"
#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "sections/CompositeProperty3D.h"
#include "sections/LoadedCount.h"
#include "sections/ModelDefaults.h"
#include "sections/SideValues.h"

namespace {

// A right triangle with legs a (horizontal) and b (vertical) whose right angle sits at (x, y); the
// corner code says where the legs run (1 right and up, 2 right and down, 3 left and down, 4 left
// and up). Returns its properties and its centroid.
struct Piece {
  // Moments here must be about the piece's own centroid, because the composite adds area times
  // distance squared itself.
  SectionProperties properties;
  double x;
  double y;
};

Piece triangle(int corner, double a, double b, double x, double y) {
  // The centroid lies a third of each leg from the right angle, on the side the legs run to. A
  // top-right corner at (70.42, 52) with legs 23 and 46 has its centroid at x = 70.42 - 7.67 =
  // 62.75 and y = 52 - 15.33 = 36.67.
  const bool right = corner == kCornerBottomLeft || corner == kCornerTopLeft;
  const bool up = corner == kCornerBottomLeft || corner == kCornerBottomRight;
  return {calcRightTriangleProperties(corner, a, b), right ? x + a / 3.0 : x - a / 3.0,
          up ? y + b / 3.0 : y - b / 3.0};
}

// A rectangle b x h with its lower-left corner at (x, y).
Piece rectangle(double b, double h, double x, double y) {
  return {calcRectangleProperties(b, h, false), x + b / 2.0, y + h / 2.0};
}

// Accumulates the pieces and the area taken away from one cell.
class Assembly {
 public:
  // Concrete put back into a cell makes its void smaller, so the composite and the cell area move
  // in opposite directions.
  void add(const Piece& piece) {
    composite.add(piece.properties, piece.x, piece.y);
    cellArea -= piece.properties.Area;
  }
  void subtract(const Piece& piece) {
    composite.subtract(piece.properties, piece.x, piece.y);
    cellArea += piece.properties.Area;
  }

  CompositeProperty3D composite;
  // Net void area since the last reset. computeSectionProperties() zeroes it for each cell, which
  // also drops what the cut-outs outside the cells added.
  double cellArea = 0.0;
};

// Solves the tridiagonal system lower[i] q[i-1] + diag[i] q[i] + upper[i] q[i+1] = rhs[i].
std::vector<double> solveTridiagonal(std::vector<double> lower, std::vector<double> diag,
                                     std::vector<double> upper, std::vector<double> rhs) {
  const std::size_t n = diag.size();
  // Forward elimination without pivoting, so no pivot may reach zero. In computeTorsion() each
  // diagonal holds the cell's shared web terms plus its own slab terms, which keeps it larger than
  // the off-diagonals together as long as wall lengths and thicknesses are positive. lower[0] is
  // not read.
  for (std::size_t i = 1; i < n; ++i) {
    const double m = lower[i] / diag[i - 1];
    diag[i] -= m * upper[i - 1];
    rhs[i] -= m * rhs[i - 1];
  }
  std::vector<double> q(n);
  // Back substitution from the last unknown, which has no right neighbour. For diagonals 3,
  // off-diagonals -1 and right sides 2, the second row becomes 8/3 q = 8/3, so q[1] = 1 and q[0] =
  // (2 + 1) / 3 = 1.
  for (std::size_t k = n; k-- > 0;) q[k] = (rhs[k] - (k + 1 < n ? upper[k] * q[k + 1] : 0.0)) / diag[k];
  return q;
}

const EnumMapping& interiorWebTypes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const EnumMapping types{{GirderShape::EQUAL, "EQUAL"},
                                 {GirderShape::SYMMETRICAL, "SYMMETRICAL"},
                                 {GirderShape::INDIVIDUAL, "INDIVIDUAL"}};
  return types;
}

}  // namespace

// ---- Defaults

BoxGirderShape::BoxGirderShape() {
  width_ = defaultValue("12.0 m", "40.0 ft");
  depth_ = defaultValue("1500.0 mm", "5.0 ft");
  topSlabThick_ = defaultValue("205.0 mm", "8.0 in");
  bottomSlabThick_ = defaultValue("150.0 mm", "6.0 in");
  leftOverhangWidth_ = rightOverhangWidth_ = defaultValue("900.0 mm", "36.0 in");
  leftOverhangInsideThick_ = rightOverhangInsideThick_ = defaultValue("305.0 mm", "12.0 in");
  leftOverhangOutsideThick_ = rightOverhangOutsideThick_ = defaultValue("180.0 mm", "8.0 in");
  leftSlantDimension_ = rightSlantDimension_ = defaultValue("600.0 mm", "24.0 in");
  leftExteriorWebThick_ = rightExteriorWebThick_ = defaultValue("300.0 mm", "12.0 in");
  topFilletWidth_ = topFilletDepth_ = defaultValue("100.0 mm", "4.0 in");
  bottomFilletWidth_ = bottomFilletDepth_ = 0.0;
  interiorWebType_ = EQUAL;
  numberOfInteriorWebs_ = 3;
  interiorWebThickEqual_ = defaultValue("300.0 mm", "12.0 in");
  // Only a starting value: with EQUAL webs compute() overwrites it with the even spacing, about
  // 99.65 in for the other defaults of the 40 ft section.
  interiorWebDistEqual_ = defaultValue("2500.0 mm", "96.0 in");
  invalidate();
  compute();
}

TGirderShape::TGirderShape() {
  width_ = defaultValue("12.0 m", "40.0 ft");
  depth_ = defaultValue("1500.0 mm", "5.0 ft");
  topSlabThick_ = defaultValue("205.0 mm", "8.0 in");
  // The bottom film, the slants and the top fillets get token sizes above zero. A T-girder
  // therefore runs through the same inclined-web and fillet branches as a box, while these parts
  // add next to nothing to its area.
  bottomSlabThick_ = defaultValue("0.1 mm", "0.01 in");
  leftOverhangWidth_ = rightOverhangWidth_ = defaultValue("900.0 mm", "36.0 in");
  leftOverhangInsideThick_ = rightOverhangInsideThick_ = defaultValue("305.0 mm", "12.0 in");
  leftOverhangOutsideThick_ = rightOverhangOutsideThick_ = defaultValue("180.0 mm", "8.0 in");
  leftSlantDimension_ = rightSlantDimension_ = defaultValue("0.1 mm", "0.01 in");
  leftExteriorWebThick_ = rightExteriorWebThick_ = defaultValue("300.0 mm", "12.0 in");
  topFilletWidth_ = topFilletDepth_ = defaultValue("0.1 mm", "0.1 in");
  bottomFilletWidth_ = bottomFilletDepth_ = 0.0;
  interiorWebType_ = EQUAL;
  numberOfInteriorWebs_ = 3;
  interiorWebThickEqual_ = defaultValue("300.0 mm", "12.0 in");
  interiorWebDistEqual_ = defaultValue("2500.0 mm", "96.0 in");
  invalidate();
  compute();
}

// ---- Copy, compare, store

GirderShape::GirderShape(const GirderShape& other) = default;

// Copies the dimensions and both interior web lists but none of the derived heights, edges or cell
// areas, and leaves the computed state alone. A caller must either copy the derived values too, as
// copyFrom() does, or compute again.
void GirderShape::copyInputs(const GirderShape& o) {
  width_ = o.width_;
  depth_ = o.depth_;
  topSlabThick_ = o.topSlabThick_;
  bottomSlabThick_ = o.bottomSlabThick_;
  leftOverhangWidth_ = o.leftOverhangWidth_;
  leftOverhangInsideThick_ = o.leftOverhangInsideThick_;
  leftOverhangOutsideThick_ = o.leftOverhangOutsideThick_;
  leftSlantDimension_ = o.leftSlantDimension_;
  leftExteriorWebThick_ = o.leftExteriorWebThick_;
  rightOverhangWidth_ = o.rightOverhangWidth_;
  rightOverhangInsideThick_ = o.rightOverhangInsideThick_;
  rightOverhangOutsideThick_ = o.rightOverhangOutsideThick_;
  rightSlantDimension_ = o.rightSlantDimension_;
  rightExteriorWebThick_ = o.rightExteriorWebThick_;
  topFilletWidth_ = o.topFilletWidth_;
  topFilletDepth_ = o.topFilletDepth_;
  bottomFilletWidth_ = o.bottomFilletWidth_;
  bottomFilletDepth_ = o.bottomFilletDepth_;
  interiorWebType_ = o.interiorWebType_;
  numberOfInteriorWebs_ = o.numberOfInteriorWebs_;
  interiorWebThickEqual_ = o.interiorWebThickEqual_;
  interiorWebDistEqual_ = o.interiorWebDistEqual_;
  interiorWebThicks_ = o.interiorWebThicks_;
  interiorWebDists_ = o.interiorWebDists_;
}

void GirderShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  // The reference cast throws std::bad_cast when the other shape is not a girder.
  const auto& girder = dynamic_cast<const GirderShape&>(other);
  copyInputs(girder);
  // The derived values travel with the computed flag, so spacings and cell areas always come
  // from the compute that produced the copied properties.
  leftWebHeight_ = girder.leftWebHeight_;
  rightWebHeight_ = girder.rightWebHeight_;
  leftWebLength_ = girder.leftWebLength_;
  rightWebLength_ = girder.rightWebLength_;
  leftWebWidth_ = girder.leftWebWidth_;
  rightWebWidth_ = girder.rightWebWidth_;
  leftClearSlant_ = girder.leftClearSlant_;
  rightClearSlant_ = girder.rightClearSlant_;
  leftCellEdge_ = girder.leftCellEdge_;
  rightCellEdge_ = girder.rightCellEdge_;
  cellAreas_ = girder.cellAreas_;
}

bool GirderShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& o = dynamic_cast<const GirderShape&>(other);
  // Exact comparison without a tolerance. Derived heights, edges and cell areas are left out
  // because they follow from these inputs. For EQUAL and SYMMETRICAL webs the lists are themselves
  // written by compute(), so a shape with changed inputs should be computed before it is compared.
  return width_ == o.width_ && depth_ == o.depth_ && topSlabThick_ == o.topSlabThick_ &&
         bottomSlabThick_ == o.bottomSlabThick_ && leftOverhangWidth_ == o.leftOverhangWidth_ &&
         leftOverhangInsideThick_ == o.leftOverhangInsideThick_ &&
         leftOverhangOutsideThick_ == o.leftOverhangOutsideThick_ &&
         leftSlantDimension_ == o.leftSlantDimension_ && leftExteriorWebThick_ == o.leftExteriorWebThick_ &&
         rightOverhangWidth_ == o.rightOverhangWidth_ &&
         rightOverhangInsideThick_ == o.rightOverhangInsideThick_ &&
         rightOverhangOutsideThick_ == o.rightOverhangOutsideThick_ &&
         rightSlantDimension_ == o.rightSlantDimension_ &&
         rightExteriorWebThick_ == o.rightExteriorWebThick_ && topFilletWidth_ == o.topFilletWidth_ &&
         topFilletDepth_ == o.topFilletDepth_ && bottomFilletWidth_ == o.bottomFilletWidth_ &&
         bottomFilletDepth_ == o.bottomFilletDepth_ && interiorWebType_ == o.interiorWebType_ &&
         numberOfInteriorWebs_ == o.numberOfInteriorWebs_ &&
         interiorWebThickEqual_ == o.interiorWebThickEqual_ &&
         interiorWebDistEqual_ == o.interiorWebDistEqual_ && interiorWebThicks_ == o.interiorWebThicks_ &&
         interiorWebDists_ == o.interiorWebDists_;
}

void GirderShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  persistence.transferReal("Width", width_);
  persistence.transferReal("Depth", depth_);
  persistence.transferReal("TopSlabThick", topSlabThick_);
  persistence.transferReal("BottomSlabThick", bottomSlabThick_);
  persistence.transferReal("LeftOverhangWidth", leftOverhangWidth_);
  persistence.transferReal("LeftOverhangInsideThick", leftOverhangInsideThick_);
  persistence.transferReal("LeftOverhangOutsideThick", leftOverhangOutsideThick_);
  persistence.transferReal("LeftSlantDimension", leftSlantDimension_);
  persistence.transferReal("LeftExteriorWebThick", leftExteriorWebThick_);
  persistence.transferReal("RightOverhangWidth", rightOverhangWidth_);
  persistence.transferReal("RightOverhangInsideThick", rightOverhangInsideThick_);
  persistence.transferReal("RightOverhangOutsideThick", rightOverhangOutsideThick_);
  persistence.transferReal("RightSlantDimension", rightSlantDimension_);
  persistence.transferReal("RightExteriorWebThick", rightExteriorWebThick_);
  persistence.transferReal("TopFilletWidth", topFilletWidth_);
  persistence.transferReal("TopFilletDepth", topFilletDepth_);
  persistence.transferReal("BottomFilletWidth", bottomFilletWidth_);
  persistence.transferReal("BottomFilletDepth", bottomFilletDepth_);
  try {
    persistence.transferEnum("InteriorWebType", interiorWebType_, interiorWebTypes());
  } catch (const PersistenceException& error) {
    // The enum error is thrown again with the key's name appended, so the message tells which
    // entry was at fault.
    throw PersistenceException(std::string(error.what()) + " for InteriorWebType");
  }
  persistence.transferInt("NumberOfInteriorWebs", numberOfInteriorWebs_);
  // Must be read directly after the count is transferred, before later keys move the last line on;
  // the range check below reports this position.
  const int websLine = persistence.isLoading() ? persistence.lastLine() : 0;
  persistence.transferReal("InteriorWebThickEqual", interiorWebThickEqual_);
  persistence.transferReal("InteriorWebDistEqual", interiorWebDistEqual_);
  persistence.transferRealList("InteriorWebThicks", interiorWebThicks_);
  persistence.transferRealList("InteriorWebDists", interiorWebDists_);
  // Saving ends here; the checks and the recomputation concern loaded data only.
  if (!persistence.isLoading()) return;
  // The count sizes the lists and loops of compute(), so it is checked before anything uses it.
  refuseCountOutside(persistence, "NumberOfInteriorWebs", numberOfInteriorWebs_, 0, kMaxInteriorWebs,
                     websLine);
  // Only INDIVIDUAL webs take their lists from the document as input. For the other types
  // layoutInteriorWebs() rebuilds both lists, so their stored lengths do not matter.
  if (interiorWebType_ == INDIVIDUAL) {
    checkLoadedCount("InteriorWebThicks", static_cast<int>(interiorWebThicks_.size()), numberOfInteriorWebs_,
                     static_cast<int>(interiorWebThicks_.size()));
    checkLoadedCount("InteriorWebDists", static_cast<int>(interiorWebDists_.size()), numberOfInteriorWebs_,
                     static_cast<int>(interiorWebDists_.size()));
  }
  // Derived values are not stored, so a loaded shape gets them from its inputs here.
  invalidate();
  compute();
}

// ---- Accessors

#define GIRDER_SETTER(name, field)       \
  void GirderShape::name(double value) { \
    field = value;                       \
    invalidate();                        \
  }
// Each generated setter stores its value and drops the computed state without recalculating, so
// several dimensions can be changed in a row and followed by one compute().
GIRDER_SETTER(setWidth, width_)
GIRDER_SETTER(setDepth, depth_)
GIRDER_SETTER(setInteriorWebThickEqual, interiorWebThickEqual_)
GIRDER_SETTER(setInteriorWebDistEqual, interiorWebDistEqual_)
#undef GIRDER_SETTER

double GirderShape::getSlabThick(int index) const {
  return sideValue(index, topSlabThick_, bottomSlabThick_);
}

void GirderShape::setSlabThick(int index, double value) {
  // Index 0 is the top slab and 1 the bottom slab, the order createInterpolated() relies on.
  setSideValue(index, topSlabThick_, bottomSlabThick_, value);
  invalidate();
}

void GirderShape::setOverhang(int index, double width, double insideThick, double outsideThick) {
  // The three values of one side are set together, with 0 for the left overhang and 1 for the
  // right. A width of zero means no overhang, and compute() then ignores both thicknesses.
  setSideValue(index, leftOverhangWidth_, rightOverhangWidth_, width);
  setSideValue(index, leftOverhangInsideThick_, rightOverhangInsideThick_, insideThick);
  setSideValue(index, leftOverhangOutsideThick_, rightOverhangOutsideThick_, outsideThick);
  invalidate();
}

double GirderShape::getOverhangWidth(int index) const {
  return sideValue(index, leftOverhangWidth_, rightOverhangWidth_);
}

double GirderShape::getOverhangInsideThick(int index) const {
  return sideValue(index, leftOverhangInsideThick_, rightOverhangInsideThick_);
}

double GirderShape::getOverhangOutsideThick(int index) const {
  return sideValue(index, leftOverhangOutsideThick_, rightOverhangOutsideThick_);
}

double GirderShape::getSlantDimension(int index) const {
  return sideValue(index, leftSlantDimension_, rightSlantDimension_);
}

void GirderShape::setSlantDimension(int index, double value) {
  setSideValue(index, leftSlantDimension_, rightSlantDimension_, value);
  invalidate();
}

double GirderShape::getExteriorWebThick(int index) const {
  return sideValue(index, leftExteriorWebThick_, rightExteriorWebThick_);
}

void GirderShape::setExteriorWebThick(int index, double value) {
  setSideValue(index, leftExteriorWebThick_, rightExteriorWebThick_, value);
  invalidate();
}

void GirderShape::setFillet(int index, double width, double depth) {
  // Index 0 is the top fillet and 1 the bottom one; another index changes no dimension but still
  // invalidates. A fillet counts only when width and depth are both above zero.
  if (index == 0) {
    topFilletWidth_ = width;
    topFilletDepth_ = depth;
  } else if (index == 1) {
    bottomFilletWidth_ = width;
    bottomFilletDepth_ = depth;
  }
  invalidate();
}

double GirderShape::getFilletWidth(int index) const {
  return sideValue(index, topFilletWidth_, bottomFilletWidth_);
}

double GirderShape::getFilletDepth(int index) const {
  return sideValue(index, topFilletDepth_, bottomFilletDepth_);
}

void GirderShape::setInteriorWebType(int type) {
  interiorWebType_ = type;
  invalidate();
}

void GirderShape::setNumberOfInteriorWebs(int count) {
  numberOfInteriorWebs_ = count;
  invalidate();
}

void GirderShape::setInteriorWebThicks(std::vector<double> values) {
  // Lasts only for INDIVIDUAL webs; for the other types the next compute() replaces the list with
  // the common thickness.
  interiorWebThicks_ = std::move(values);
  invalidate();
}

void GirderShape::setInteriorWebDists(std::vector<double> values) {
  // The first distance runs from the foot of the left exterior web's outer face, at x = overhang +
  // slant, to the first interior web's centre line. The following ones run from centre line to
  // centre line. The last bay is not listed, since it is whatever width remains.
  interiorWebDists_ = std::move(values);
  invalidate();
}

void GirderShape::requireComputedGirder(const char* which) const {
  // Reports without testing anything, so callers check isComputed() first. The argument tells the
  // two shapes of an interpolation apart.
  reportError(messagePrefix() + " - " + which + " shape data is not computed", true);
}

std::vector<double> GirderShape::getCellAreas() const {
  if (!isComputed()) requireComputedGirder("this");
  return cellAreas_;
}

// ---- Compute

void GirderShape::compute() {
  // Dropped first and set again only at the very end, so a compute that is left by an exception
  // does not pass for a finished one.
  invalidate();
  // A negative count is taken as 0 here, because the cast would otherwise turn it into a huge
  // unsigned number in the list check below.
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_ < 0 ? 0 : numberOfInteriorWebs_);
  if (numberOfInteriorWebs_ < 0) reportError(messagePrefix() + " - the number of interior webs is negative");
  if (interiorWebType_ == INDIVIDUAL && (interiorWebThicks_.size() < n || interiorWebDists_.size() < n))
    reportError(messagePrefix() + " - fewer interior web thicknesses or distances than interior webs");
  // The web layout needs the cell edges from this step, and the section properties need both.
  // Torsion then replaces one field of the stored properties, and the outlines need the stored
  // centroid, so these calls cannot change places.
  computeGeometry();
  layoutInteriorWebs();
  computeSectionProperties();
  // A box has closed cells that carry torsion by shear flow around them, while a T-girder is an
  // open section whose parts are simply summed.
  if (isTGirder()) {
    computeOpenTorsion();
    buildTOutline();
  } else {
    computeTorsion();
    buildBoxOutline();
  }
  setComputed();
}

void GirderShape::computeGeometry() {
  const double d = depth_;
  const double ts = topSlabThick_;
  const double tb = bottomSlabThick_;
  struct Side {
    double overhang, insideThick, slant, webThick;
    double *height, *length, *width, *clearSlant, *cellEdge;
  } sides[2] = {{leftOverhangWidth_, leftOverhangInsideThick_, leftSlantDimension_, leftExteriorWebThick_,
                 &leftWebHeight_, &leftWebLength_, &leftWebWidth_, &leftClearSlant_, &leftCellEdge_},
                {rightOverhangWidth_, rightOverhangInsideThick_, rightSlantDimension_, rightExteriorWebThick_,
                 &rightWebHeight_, &rightWebLength_, &rightWebWidth_, &rightClearSlant_, &rightCellEdge_}};
  // Both sides go through the same formulas, with the results written through pointers to the left
  // or right members. In inches, depth 60, inside thickness 12, overhang 36, slant 24, web 12 and
  // slabs 8 and 6 give height 48, length 53.67, horizontal width 13.42, clear slant 23 and cell
  // edge 47.42.
  for (const Side& s : sides) {
    // The outer web face ends at the overhang's root, or at the deck's top when there is no
    // overhang.
    const double h = s.overhang > 0.0 ? d - s.insideThick : d;
    const double length = std::sqrt(s.slant * s.slant + h * h);
    *s.height = h;
    *s.length = length;
    // The web thickness is measured square to the web, so a horizontal cut through a leaning web
    // is longer by length / h. The clear slant is how far the inner face moves sideways over the
    // cell's clear height. The cell edge is the inner face's distance from the deck's edge at the
    // underside of the top slab, not at the bottom.
    if (s.slant > 0.0) {
      *s.width = s.webThick * length / h;
      *s.clearSlant = s.slant * (d - ts - tb) / h;
      *s.cellEdge = *s.width + (s.overhang + s.slant - s.slant * d / h) + s.slant * ts / h;
    } else {
      *s.width = s.webThick;
      *s.clearSlant = 0.0;
      *s.cellEdge = s.overhang + s.webThick;
    }
  }
}

void GirderShape::layoutInteriorWebs() {
  // Individual webs are the user's input and stay untouched; the other types get both lists
  // rebuilt from the count, the common thickness and the spacing.
  if (interiorWebType_ == INDIVIDUAL) return;
  interiorWebThicks_.clear();
  interiorWebDists_.clear();
  const int n = numberOfInteriorWebs_;
  if (n <= 0) return;
  // Distance between the exterior webs' centres at the underside of the top slab. A 480 in deck
  // with cell edges 47.42 and web widths 13.42 on both sides gives 398.58.
  const double a = width_ - leftCellEdge_ - rightCellEdge_ + leftWebWidth_ / 2.0 + rightWebWidth_ / 2.0;
  double offset = 0.0;
  if (interiorWebType_ == EQUAL) {
    // n webs make n + 1 equal bays: 398.58 / 4 = 99.65 for three webs. The result also replaces
    // the stored common distance.
    interiorWebDistEqual_ = a / (n + 1);
    offset = interiorWebDistEqual_;
  } else {
    // The given spacing is kept between the webs and the remainder is split between the two outer
    // bays: with three webs at 96 in, (398.58 - 192) / 2 = 103.29.
    offset = (a - (n - 1) * interiorWebDistEqual_) / 2.0;
  }
  interiorWebThicks_.assign(static_cast<std::size_t>(n), interiorWebThickEqual_);
  // Changes the origin from the exterior web's centre at the top to the foot of its outer face, as
  // the list expects: 47.42 - 6.71 + 99.65 - 36 - 24 = 80.35.
  interiorWebDists_.push_back(leftCellEdge_ - leftWebWidth_ / 2.0 + offset - leftOverhangWidth_ -
                              leftSlantDimension_);
  for (int i = 1; i < n; ++i) interiorWebDists_.push_back(interiorWebDistEqual_);
}

std::vector<std::pair<double, double>> GirderShape::cellEdges() const {
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_);
  const std::vector<double>& th = interiorWebThicks_;
  const std::vector<double>& ds = interiorWebDists_;
  std::vector<std::pair<double, double>> edges;
  double xr = 0.0;
  for (std::size_t i = 0; i <= n; ++i) {
    // A cell starts at the right face of the web before it, the first one at the exterior web's
    // inner face. For an inclined exterior web both edges are those at the top of the cell.
    const double xl = i == 0 ? leftCellEdge_ : xr + th[i - 1];
    // The last cell has to be tested first: without interior webs cell 0 is also the last one, and
    // ds[0] and th[0] do not exist.
    if (i == n)
      xr = width_ - rightCellEdge_;
    else if (i == 0)
      xr = leftOverhangWidth_ + leftSlantDimension_ + ds[0] - th[0] / 2.0;
    else
      xr = (xl - th[i - 1] / 2.0) + ds[i] - th[i] / 2.0;
    edges.emplace_back(xl, xr);
  }
  return edges;
}

void GirderShape::computeSectionProperties() {
  const double w = width_, d = depth_, ts = topSlabThick_, tb = bottomSlabThick_;
  const double lo = leftOverhangWidth_, li = leftOverhangInsideThick_, lt = leftOverhangOutsideThick_;
  const double ro = rightOverhangWidth_, ri = rightOverhangInsideThick_, rt = rightOverhangOutsideThick_;
  const double sl = leftSlantDimension_, sr = rightSlantDimension_;
  const double fw = topFilletWidth_, fd = topFilletDepth_, bw = bottomFilletWidth_, bd = bottomFilletDepth_;
  const bool topFillet = fw > 0.0 && fd > 0.0;
  const bool bottomFillet = bw > 0.0 && bd > 0.0;
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_);

  Assembly assembly;
  assembly.composite.clear();
  // Starts from the full bounding rectangle and cuts away whatever is not concrete. Fillets are
  // added back after the cells are cut.
  assembly.add(rectangle(w, d, 0.0, 0.0));
  if (lo > 0.0) {
    // The tapering underside of the overhang leaves a triangle above the rectangular void; an
    // overhang of constant thickness has none.
    if (li > lt) assembly.subtract(triangle(kCornerBottomLeft, lo, li - lt, 0.0, d - li));
    assembly.subtract(rectangle(lo, d - li, 0.0, 0.0));
  }
  if (ro > 0.0) {
    if (ri > rt) assembly.subtract(triangle(kCornerBottomRight, ro, ri - rt, w, d - ri));
    assembly.subtract(rectangle(ro, d - ri, w - ro, 0.0));
  }
  // The wedges outside the leaning webs are as high as the webs' outer faces.
  if (sl > 0.0) assembly.subtract(triangle(kCornerBottomLeft, sl, leftWebHeight_, lo, 0.0));
  // The right wedge's right angle sits at the foot of the overhang's root line, x = w - ro, with
  // its legs running left and up.
  if (sr > 0.0) assembly.subtract(triangle(kCornerBottomRight, sr, rightWebHeight_, w - ro, 0.0));

  const double yT = d - ts;
  const double yB = tb;
  const double hc = d - ts - tb;
  cellAreas_.assign(n + 1, 0.0);
  const std::vector<std::pair<double, double>> edges = cellEdges();
  for (std::size_t i = 0; i <= n; ++i) {
    // Each cell starts from zero, so its total covers just its own cuts less its own fillets.
    assembly.cellArea = 0.0;
    double xl = edges[i].first;
    double xr = edges[i].second;

    // Only the outermost cells can have a leaning side. The void there is a triangle of the clear
    // slant by the clear height, with the straight remainder cut as a rectangle further down. With
    // no interior web, one cell takes both the left and the right branch.
    if (i == 0 && sl > 0.0) {
      const double cl = leftClearSlant_;
      assembly.subtract(triangle(kCornerTopRight, cl, hc, xl + cl, yT));
      if (topFillet) {
        // The fillet's depth is measured along the leaning face, so its lower end lies k sideways
        // and g down from the corner. A depth of 4 on a web with slant 24, height 48 and length
        // 53.67 gives k = 1.79 and g = 3.58.
        const double k = fd * sl / leftWebLength_;
        const double g = fd * leftWebHeight_ / leftWebLength_;
        assembly.add(triangle(kCornerTopRight, k, g, xl + k, yT));
        // The fillet is not a right triangle here, so it is split at x = xl + k. With width 4 the
        // two parts are 1.79 and 2.21 wide and together have the area 4 * 3.58 / 2 = 7.16.
        if (fw > k) assembly.add(triangle(kCornerTopLeft, fw - k, g, xl + k, yT));
        // When the fillet is narrower than k, the first triangle reaches too far and the surplus
        // is taken off again.
        if (fw < k) assembly.subtract(triangle(kCornerTopRight, k - fw, g, xl + k, yT));
      }
    } else if (topFillet) {
      assembly.add(triangle(kCornerTopLeft, fw, fd, xl, yT));
    }

    // Mirror of the left side, with j in the role of k and the legs running the other way.
    if (i == n && sr > 0.0) {
      const double cr = rightClearSlant_;
      assembly.subtract(triangle(kCornerTopLeft, cr, hc, xr - cr, yT));
      if (topFillet) {
        const double j = fd * sr / rightWebLength_;
        const double g = fd * rightWebHeight_ / rightWebLength_;
        assembly.add(triangle(kCornerTopLeft, j, g, xr - j, yT));
        if (fw > j) assembly.add(triangle(kCornerTopRight, fw - j, g, xr - j, yT));
        if (fw < j) assembly.subtract(triangle(kCornerTopLeft, j - fw, g, xr - j, yT));
      }
    } else if (topFillet) {
      assembly.add(triangle(kCornerTopRight, fw, fd, xr, yT));
    }

    // The rectangle must stop where the leaning face meets the bottom slab. A leaning side gets no
    // bottom fillet, and the outlines follow the same rule.
    if (i == n && sr > 0.0)
      xr -= rightClearSlant_;
    else if (bottomFillet)
      assembly.add(triangle(kCornerBottomRight, bw, bd, xr, yB));

    // Done after the top pieces, which still need xl at the top of the cell.
    if (i == 0 && sl > 0.0)
      xl += leftClearSlant_;
    else if (bottomFillet)
      assembly.add(triangle(kCornerBottomLeft, bw, bd, xl, yB));

    // Where the slants leave no width between them, there is no rectangle to cut.
    if (xr > xl) assembly.subtract(rectangle(xr - xl, hc, xl, yB));
    cellAreas_[i] = assembly.cellArea;
  }

  // The composite returns the centroid's x and y in both distances of each direction, so the right
  // and top distances still have to be turned into distances from their own edges. Its torsion sum
  // is only provisional; computeTorsion() or computeOpenTorsion() replaces it.
  SectionProperties p = assembly.composite.compute();
  const double xc = p.CG2left;
  const double yc = p.CG2bottom;
  p.CG2left = xc;
  p.CG2right = w - xc;
  p.CG2bottom = yc;
  p.CG2top = d - yc;
  setSectionProperties(p);
}

void GirderShape::computeTorsion() {
  const double w = width_, d = depth_, ts = topSlabThick_, tb = bottomSlabThick_;
  const double lo = leftOverhangWidth_, li = leftOverhangInsideThick_, lt = leftOverhangOutsideThick_;
  const double ro = rightOverhangWidth_, ri = rightOverhangInsideThick_, rt = rightOverhangOutsideThick_;
  const double sl = leftSlantDimension_, sr = rightSlantDimension_;
  const double tl = leftExteriorWebThick_, tr = rightExteriorWebThick_;
  const double hL = leftWebHeight_, hR = rightWebHeight_;
  const double lL = leftWebLength_, lR = rightWebLength_;
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_);
  const std::vector<double>& th = interiorWebThicks_;
  const std::vector<double>& ds = interiorWebDists_;

  // Thin-walled cells through the slab mid-planes and the web mid-lines.
  const double hm = d - ts / 2.0 - tb / 2.0;
  // Length of the leaning web's mid-line between the slab mid-planes. With hm = 60 - 4 - 3 = 53 it
  // is 53 * 53.67 / 48 = 59.26.
  const double sL = hm * lL / hL;
  const double sR = hm * lR / hR;
  // Sideways offset from the foot of the outer face to the web's mid-line at the bottom slab's
  // mid-plane: half the web's horizontal width less the lean over half the slab. For web 12, slab
  // 6 and slant 24 on height 48 it is (13.42 - 3) / 2 = 5.21.
  const double oL = (tl * lL / hL - tb * sl / hL) / 2.0;
  const double oR = (tr * lR / hR - tb * sr / hR) / 2.0;

  double j = 0.0;
  // A single closed cell follows Bredt's formula, four times the enclosed area squared over the
  // sum of wall length by thickness. The cell is a trapezoid, wider at the top by the lean of both
  // webs.
  if (n == 0) {
    const double b = w - lo - ro - sl - sr - oL - oR;
    const double t = b + hm * sl / hL + hm * sr / hR;
    const double area = hm * (b + t) / 2.0;
    const double delta = b / tb + t / ts + sL / tl + sR / tr;
    j = 4.0 * area * area / delta;
  } else {
    std::vector<double> area(n + 1);
    std::vector<double> delta(n + 1);
    // The first cell reaches from the exterior web's mid-line to the first interior web's centre
    // line, for example 80.35 - 5.21 = 75.15 wide at the bottom.
    const double b0 = ds[0] - oL;
    const double t0 = b0 + hm * sl / hL;
    area[0] = (b0 + t0) * hm / 2.0;
    delta[0] = hm / th[0] + b0 / tb + t0 / ts + sL / tl;
    // Inner cells are rectangles between two centre lines; their wall sum takes both webs and both
    // slabs.
    for (std::size_t k = 1; k < n; ++k) {
      area[k] = hm * ds[k];
      delta[k] = (1.0 / th[k] + 1.0 / th[k - 1]) * hm + (1.0 / tb + 1.0 / ts) * ds[k];
    }
    // The last cell gets what the listed distances leave over, so it closes the section whatever
    // the list holds.
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) sum += ds[k];
    const double bn = w - lo - ro - sl - sr - sum - oR;
    const double tn = bn + hm * sr / hR;
    area[n] = (bn + tn) * hm / 2.0;
    delta[n] = hm / th[n - 1] + bn / tb + tn / ts + sR / tr;

    // Compatibility of the cells' twist: each shares the interior web between it and its
    // neighbour, whose wall term is the web height over its thickness.
    std::vector<double> lower(n + 1, 0.0);
    std::vector<double> upper(n + 1, 0.0);
    std::vector<double> rhs(n + 1);
    // Row k states that the shear flows around cell k add up to twice its area at unit twist and
    // unit shear modulus. A shared web carries the difference of two flows, hence the negative
    // terms beside the diagonal.
    for (std::size_t k = 0; k <= n; ++k) {
      if (k > 0) lower[k] = -hm / th[k - 1];
      if (k < n) upper[k] = -hm / th[k];
      rhs[k] = 2.0 * area[k];
    }
    const std::vector<double> q = solveTridiagonal(lower, delta, upper, rhs);
    // The torque at unit twist is the torsion constant. With a single cell this sum would reduce
    // to the formula used above for no interior webs.
    for (std::size_t k = 0; k <= n; ++k) j += 2.0 * q[k] * area[k];
  }

  // The overhangs as open rectangles.
  if (lo > 0.0) {
    // The web's outer face, continued up through the overhang, cuts its length at the deck's top
    // by e, so the mean length is e / 2 shorter. For slant 24, root thickness 12 and height 48, e
    // is 6 and an overhang of 36 counts as 33.
    const double e = sl > 0.0 ? sl * li / hL : 0.0;
    j += calcRectangleTorsion(lo - e / 2.0, (lt + li) / 2.0, false);
  }
  if (ro > 0.0) {
    const double e = sr > 0.0 ? sr * ri / hR : 0.0;
    j += calcRectangleTorsion(ro - e / 2.0, (rt + ri) / 2.0, false);
  }
  // Only the torsion is replaced; area, centroid and moments stay as computeSectionProperties()
  // stored them, which is why that step runs first.
  SectionProperties p = storedProperties();
  p.Torsion = j;
  setSectionProperties(p);
}

void GirderShape::computeOpenTorsion() {
  // An open section: the deck between the overhang roots, the overhangs and the stems, each a
  // solid rectangle; the token film, slants and fillets add nothing.
  const double d = depth_, ts = topSlabThick_;
  const double lo = leftOverhangWidth_, li = leftOverhangInsideThick_, lt = leftOverhangOutsideThick_;
  const double ro = rightOverhangWidth_, ri = rightOverhangInsideThick_, rt = rightOverhangOutsideThick_;
  // The deck part runs between the overhang roots: a 480 in deck with two 36 in overhangs counts
  // 408 in.
  double j = calcRectangleTorsion(width_ - lo - ro, ts, false);
  if (lo > 0.0) {
    // The same shortening of the overhang as in computeTorsion(), so both girder kinds treat
    // overhangs alike.
    const double e = leftSlantDimension_ > 0.0 ? leftSlantDimension_ * li / leftWebHeight_ : 0.0;
    j += calcRectangleTorsion(lo - e / 2.0, (lt + li) / 2.0, false);
  }
  if (ro > 0.0) {
    const double e = rightSlantDimension_ > 0.0 ? rightSlantDimension_ * ri / rightWebHeight_ : 0.0;
    j += calcRectangleTorsion(ro - e / 2.0, (rt + ri) / 2.0, false);
  }
  // Stems reach from the bottom to the underside of the deck and use the thickness square to the
  // web, not the wider horizontal cut of a leaning one.
  j += calcRectangleTorsion(d - ts, leftExteriorWebThick_, false);
  j += calcRectangleTorsion(d - ts, rightExteriorWebThick_, false);
  for (int i = 0; i < numberOfInteriorWebs_; ++i)
    j += calcRectangleTorsion(d - ts, interiorWebThicks_[static_cast<std::size_t>(i)], false);
  SectionProperties p = storedProperties();
  p.Torsion = j;
  setSectionProperties(p);
}

namespace {
// Points of a loop in the section frame, stored about the centroid.
class Loop {
 public:
  // Takes the centroid in the section frame; points are handed over in that frame and shifted as
  // they are stored.
  Loop(double x0, double y0) : x0_(x0), y0_(y0) {}
  void point(double x, double y) {
    xs.push_back(x - x0_);
    ys.push_back(y - y0_);
  }
  void close() {
    // Repeats the first point at the end, so at least one point must have been added before.
    xs.push_back(xs.front());
    ys.push_back(ys.front());
  }
  std::vector<double> xs;
  std::vector<double> ys;

 private:
  double x0_;
  double y0_;
};
}  // namespace

// The points of one cell from its top-left corner to its bottom-right corner, clockwise.
void GirderShape::cellCornerPoints(std::size_t i, double xl, double xr, std::vector<double>& xs,
                                   std::vector<double>& ys) const {
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_);
  const double yT = depth_ - topSlabThick_;
  const double yB = bottomSlabThick_;
  const double fw = topFilletWidth_, fd = topFilletDepth_, bw = bottomFilletWidth_, bd = bottomFilletDepth_;
  const bool topFillet = fw > 0.0 && fd > 0.0;
  const bool bottomFillet = bw > 0.0 && bd > 0.0;
  auto point = [&](double x, double y) {
    xs.push_back(x);
    ys.push_back(y);
  };
  // The branches mirror those in computeSectionProperties(): a shape drawn by other rules would no
  // longer match the area computed for it. The bottom-left corner is left to the callers, because
  // box and T-girder need it at different places in their point order.
  if (i == 0 && leftSlantDimension_ > 0.0) {
    if (topFillet) {
      const double k = fd * leftSlantDimension_ / leftWebLength_;
      const double g = fd * leftWebHeight_ / leftWebLength_;
      // Lower end of the fillet on the leaning face, the same k and g as for the area.
      point(xl + k, yT - g);
      point(xl + fw, yT);
    } else {
      point(xl, yT);
    }
  } else if (topFillet) {
    point(xl, yT - fd);
    point(xl + fw, yT);
  } else {
    point(xl, yT);
  }
  if (i == n && rightSlantDimension_ > 0.0) {
    if (topFillet) {
      const double j = fd * rightSlantDimension_ / rightWebLength_;
      const double g = fd * rightWebHeight_ / rightWebLength_;
      point(xr - fw, yT);
      point(xr - j, yT - g);
    } else {
      point(xr, yT);
    }
  } else if (topFillet) {
    point(xr - fw, yT);
    point(xr, yT - fd);
  } else {
    point(xr, yT);
  }
  // A leaning web meets the bottom slab in one plain corner, without a fillet.
  if (i == n && rightSlantDimension_ > 0.0) {
    point(xr - rightClearSlant_, yB);
  } else if (bottomFillet) {
    point(xr, yB + bd);
    point(xr - bw, yB);
  } else {
    point(xr, yB);
  }
}

void GirderShape::buildBoxOutline() {
  const SectionProperties& p = storedProperties();
  const double w = width_, d = depth_;
  const double lo = leftOverhangWidth_, li = leftOverhangInsideThick_, lt = leftOverhangOutsideThick_;
  const double ro = rightOverhangWidth_, ri = rightOverhangInsideThick_, rt = rightOverhangOutsideThick_;
  const double sl = leftSlantDimension_, sr = rightSlantDimension_;
  // Clockwise from the deck's top-left corner. Without an overhang the web's outer face runs
  // straight up to the deck's top, so that side needs just its foot point.
  Loop outer(p.CG2left, p.CG2bottom);
  outer.point(0.0, d);
  outer.point(w, d);
  if (ro > 0.0) {
    outer.point(w, d - rt);
    outer.point(w - ro, d - ri);
    outer.point(w - ro - sr, 0.0);
  } else {
    outer.point(w - sr, 0.0);
  }
  if (lo > 0.0) {
    outer.point(lo + sl, 0.0);
    outer.point(lo, d - li);
    outer.point(0.0, d - lt);
  } else {
    outer.point(sl, 0.0);
  }
  outer.close();
  addOutline(std::move(outer.xs), std::move(outer.ys));

  const double yB = bottomSlabThick_;
  const double bw = bottomFilletWidth_, bd = bottomFilletDepth_;
  const bool bottomFillet = bw > 0.0 && bd > 0.0;
  const std::vector<std::pair<double, double>> edges = cellEdges();
  // Each cell becomes a closed loop of its own inside the outer one.
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const double xl = edges[i].first;
    std::vector<double> xs;
    std::vector<double> ys;
    cellCornerPoints(i, xl, edges[i].second, xs, ys);
    Loop cell(p.CG2left, p.CG2bottom);
    for (std::size_t k = 0; k < xs.size(); ++k) cell.point(xs[k], ys[k]);
    // Adds the bottom-left corner that cellCornerPoints() leaves out, moved inwards by the clear
    // slant for a leaning web or cut by the bottom fillet.
    if (i == 0 && sl > 0.0) {
      cell.point(xl + leftClearSlant_, yB);
    } else if (bottomFillet) {
      cell.point(xl + bw, yB);
      cell.point(xl, yB + bd);
    } else {
      cell.point(xl, yB);
    }
    cell.close();
    addOutline(std::move(cell.xs), std::move(cell.ys));
  }
}

void GirderShape::buildTOutline() {
  const SectionProperties& p = storedProperties();
  const double w = width_, d = depth_;
  const double lo = leftOverhangWidth_, li = leftOverhangInsideThick_, lt = leftOverhangOutsideThick_;
  const double ro = rightOverhangWidth_, ri = rightOverhangInsideThick_, rt = rightOverhangOutsideThick_;
  const double sl = leftSlantDimension_, sr = rightSlantDimension_;
  // Deck and exterior faces as an open line from the left foot over the top to the right foot. It
  // is not closed, because the underside is drawn by the second line.
  Loop deck(p.CG2left, p.CG2bottom);
  if (lo > 0.0) {
    deck.point(lo + sl, 0.0);
    deck.point(lo, d - li);
    deck.point(0.0, d - lt);
  } else {
    deck.point(sl, 0.0);
  }
  deck.point(0.0, d);
  deck.point(w, d);
  // Both lines end at this point, so it is worked out once; without a right overhang the outer
  // face starts at the deck's edge.
  double footX = w - sr;
  if (ro > 0.0) {
    deck.point(w, d - rt);
    deck.point(w - ro, d - ri);
    footX = w - ro - sr;
  }
  deck.point(footX, 0.0);

  // The second line goes down the left exterior face and then in and out of the gaps between the
  // stems to the right foot.
  Loop underside(p.CG2left, p.CG2bottom);
  underside.point(0.0, d);
  if (lo > 0.0) {
    underside.point(0.0, d - lt);
    underside.point(lo, d - li);
    underside.point(lo + sl, 0.0);
  } else {
    underside.point(sl, 0.0);
  }
  const double yB = bottomSlabThick_;
  const std::vector<std::pair<double, double>> edges = cellEdges();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const double xl = edges[i].first;
    // Each gap is entered at its bottom-left corner and left at its bottom-right one, so the step
    // from one gap to the next draws the underside of the stem between them.
    underside.point(i == 0 && sl > 0.0 ? xl + leftClearSlant_ : xl, yB);
    std::vector<double> xs;
    std::vector<double> ys;
    cellCornerPoints(i, xl, edges[i].second, xs, ys);
    for (std::size_t k = 0; k < xs.size(); ++k) underside.point(xs[k], ys[k]);
  }
  underside.point(footX, 0.0);
  addOutline(std::move(deck.xs), std::move(deck.ys));
  addOutline(std::move(underside.xs), std::move(underside.ys));
}

std::vector<double> GirderShape::getGirderSpacings() const {
  if (!isComputed()) requireComputedGirder("this");
  const double lo = leftOverhangWidth_, ro = rightOverhangWidth_;
  const double sl = leftSlantDimension_, sr = rightSlantDimension_;
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_);
  // A box without interior webs gives both webs the same value, measured between the overhang
  // roots less half of each web: 480 - 36 - 36 - 6 - 6 = 396. Slants are not considered. The
  // general path below returns the deck width each web carries.
  if (n == 0 && !isTGirder()) {
    const double spacing = width_ - lo - ro - leftExteriorWebThick_ / 2.0 - rightExteriorWebThick_ / 2.0;
    return {spacing, spacing};
  }
  // Only the first n distances count; an individual list may be longer. The bay added below them
  // runs from the last interior web to the foot of the right exterior web.
  std::vector<double> d(interiorWebDists_.begin(),
                        interiorWebDists_.begin() + static_cast<std::ptrdiff_t>(n));
  double sum = 0.0;
  for (double value : d) sum += value;
  d.push_back(width_ - lo - sl - ro - sr - sum);
  // Distances from the deck's edges to the nearest interior web. They must be taken before the end
  // bays are changed below.
  const double pFirst = d[0] + lo + sl;
  const double pLast = d[n] + ro + sr;
  // Turns the end bays from foot-based into centre-to-centre distances at the top of the cell:
  // 80.35 + 60 - 47.42 + 6.71 = 99.65. Without interior webs d[0] and d[n] are the same element,
  // which would be corrected twice.
  if (n >= 1) {
    d[0] += sl + lo - leftCellEdge_ + leftWebWidth_ / 2.0;
    d[n] += sr + ro - rightCellEdge_ + rightWebWidth_ / 2.0;
  }
  // Each web carries half of the bay on either side, and an exterior web also carries the deck out
  // to its edge. With the numbers above that is 140.35 - 49.82 = 90.53 at the ends and 99.65 for
  // three inner webs, which add up to the deck's 480.
  std::vector<double> spacings(n + 2);
  spacings[0] = pFirst - d[0] / 2.0;
  spacings[n + 1] = pLast - d[n] / 2.0;
  for (std::size_t i = 1; i <= n; ++i) spacings[i] = (d[i - 1] + d[i]) / 2.0;
  return spacings;
}

bool GirderShape::canInterpolateWith(const BaseShape& other) const {
  // The exact class must match, so a box and a T-girder do not mix. Equal web counts are needed
  // because webs are paired by index.
  if (typeid(other) != typeid(*this)) return false;
  return static_cast<const GirderShape&>(other).numberOfInteriorWebs_ == numberOfInteriorWebs_;
}

std::unique_ptr<BaseShape> GirderShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                           double x) const {
  std::unique_ptr<GirderShape> shape = makeDefault();
  // Both shapes must be computed, since for EQUAL and SYMMETRICAL webs the lists paired below
  // exist only after layoutInteriorWebs().
  if (!isComputed()) requireComputedGirder("this");
  if (!other.isComputed()) requireComputedGirder("that");
  const auto* o = typeid(other) == typeid(*this) ? static_cast<const GirderShape*>(&other) : nullptr;
  if (o == nullptr) reportError("Shapes of these classes cannot be interpolated", true);
  const auto n = static_cast<std::size_t>(numberOfInteriorWebs_ < 0 ? 0 : numberOfInteriorWebs_);
  // Guards the indexed reads of all four lists. The result takes its web count from this shape;
  // canInterpolateWith() is where the two counts are compared.
  if (interiorWebThicks_.size() < n || interiorWebDists_.size() < n || o->interiorWebThicks_.size() < n ||
      o->interiorWebDists_.size() < n)
    reportError("Shapes of these classes cannot be interpolated", true);
  // Every dimension is interpolated on its own over the stretch from x1 to x2, so a web of 12 at
  // x1 and 16 at x2 is 14 halfway.
  auto lerp = [&](double a, double b) { return Math::interpolate(x1, x2, a, b, x); };
  const double width = lerp(width_, o->width_);
  const double depth = lerp(depth_, o->depth_);
  const double topSlab = lerp(topSlabThick_, o->topSlabThick_);
  const double bottomSlab = lerp(bottomSlabThick_, o->bottomSlabThick_);
  const double lo = lerp(leftOverhangWidth_, o->leftOverhangWidth_);
  const double li = lerp(leftOverhangInsideThick_, o->leftOverhangInsideThick_);
  const double lt = lerp(leftOverhangOutsideThick_, o->leftOverhangOutsideThick_);
  const double sl = lerp(leftSlantDimension_, o->leftSlantDimension_);
  const double tl = lerp(leftExteriorWebThick_, o->leftExteriorWebThick_);
  const double ro = lerp(rightOverhangWidth_, o->rightOverhangWidth_);
  const double ri = lerp(rightOverhangInsideThick_, o->rightOverhangInsideThick_);
  const double rt = lerp(rightOverhangOutsideThick_, o->rightOverhangOutsideThick_);
  const double sr = lerp(rightSlantDimension_, o->rightSlantDimension_);
  const double tr = lerp(rightExteriorWebThick_, o->rightExteriorWebThick_);
  const double fw = lerp(topFilletWidth_, o->topFilletWidth_);
  const double fd = lerp(topFilletDepth_, o->topFilletDepth_);
  const double bw = lerp(bottomFilletWidth_, o->bottomFilletWidth_);
  const double bd = lerp(bottomFilletDepth_, o->bottomFilletDepth_);
  const double thickEqual = lerp(interiorWebThickEqual_, o->interiorWebThickEqual_);
  const double distEqual = lerp(interiorWebDistEqual_, o->interiorWebDistEqual_);
  std::vector<double> thicks(n);
  std::vector<double> dists(n);
  for (std::size_t i = 0; i < n; ++i) {
    thicks[i] = lerp(interiorWebThicks_[i], o->interiorWebThicks_[i]);
    dists[i] = lerp(interiorWebDists_[i], o->interiorWebDists_[i]);
  }
  shape->setWidth(width);
  shape->setDepth(depth);
  shape->setSlabThick(0, topSlab);
  shape->setSlabThick(1, bottomSlab);
  shape->setOverhang(0, lo, li, lt);
  shape->setOverhang(1, ro, ri, rt);
  shape->setSlantDimension(0, sl);
  shape->setSlantDimension(1, sr);
  shape->setExteriorWebThick(0, tl);
  shape->setExteriorWebThick(1, tr);
  shape->setFillet(0, fw, fd);
  shape->setFillet(1, bw, bd);
  // The type survives only when both ends share it; a mixed pair becomes INDIVIDUAL, so that the
  // interpolated lists are used as they are.
  int type = INDIVIDUAL;
  if (interiorWebType_ == EQUAL && o->interiorWebType_ == EQUAL) type = EQUAL;
  if (interiorWebType_ == SYMMETRICAL && o->interiorWebType_ == SYMMETRICAL) type = SYMMETRICAL;
  shape->setInteriorWebType(type);
  shape->setNumberOfInteriorWebs(numberOfInteriorWebs_);
  shape->setInteriorWebThickEqual(thickEqual);
  shape->setInteriorWebDistEqual(distEqual);
  // For EQUAL and SYMMETRICAL results compute() rebuilds these lists from the common values; they
  // matter for INDIVIDUAL ones.
  shape->setInteriorWebThicks(std::move(thicks));
  shape->setInteriorWebDists(std::move(dists));
  shape->interpolateFactors(*this, other, x1, x2, x);
  // The setters above left the shape invalid, so it is computed last, once its dimensions and
  // factors are in place.
  shape->compute();
  return shape;
}

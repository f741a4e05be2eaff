/*
 * Moves the name, dimensions and outline point count of a simple solid section between a shape and
 * the dialog's texts. showShape() fills the texts; after that, a shape can be filled by two
 * routes. The exchange checks the bound texts field by field, name first, and storeShape() writes
 * them without checking again. buildShape() converts and checks the live texts in one go and
 * touches its target after everything has passed. Both leave the kind's rules and setters to
 * virtual methods that share one dimension order, where value i belongs to text i + 1.
 */
#include "dialogs/SolidShapeEditors.h"

#include <algorithm>
#include <climits>

#include "core/TextUtils.h"
#include "model/FieldRules.h"
#include "sections/SolidShapes.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


// Documents refuse an outline of more points than this, so no editor stores one.
std::string tooManyPoints(const char* kind, long points) {
  if (points <= kMaxOutlinePoints) return "OK";
  return std::string(kind) + " must have at most " + std::to_string(kMaxOutlinePoints) + " points";
}

// Where long is wider than int, a plain cast could turn a huge count into an unrelated one; here
// it stops at the int limit instead.
int clampToInt(long value) {
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

// ---- the common steps

void SolidShapeEditor::showShape(const BaseShape& shape) {
  // Text 0 is the name, so the text of shownValues[i] lands at shownTexts[i + 1]. The bound and
  // live sets start as copies of the shown one, so isModified() sees no difference in texts or
  // points until a field is bound with something else.
  shownTexts = {shape.getName()};
  shownValues = readDimensions(shape);
  for (double value : shownValues) shownTexts.push_back(unitConverter.formatValue(value, unit_key::kMinorLength, true, -1));
  shownPoints = readPoints(shape);
  loadedFactors = readShapeFactors(shape);
  boundTexts = shownTexts;
  liveTexts = shownTexts;
  boundPoints = shownPoints;
  livePoints = std::to_string(shownPoints);
  crackedFactors = loadedFactors;
}

// Conversion errors are not looked at here, so the bound texts must have passed the exchange
// checks first. They must also hold every dimension of the kind, because writeValues() indexes the
// values without a bounds check.
void SolidShapeEditor::storeShape(BaseShape& shape) const {
  std::vector<double> values;
  // Starts at 1 to skip the name: text 1 goes with shownValues[0], text 2 with shownValues[1]. A
  // text that has no shown counterpart is simply converted.
  for (std::size_t i = 1; i < boundTexts.size(); ++i)
    values.push_back(i < shownTexts.size() && i <= shownValues.size()
                         ? keptValue(boundTexts[i], shownTexts[i], shownValues[i - 1], unit_key::kMinorLength)
                         : unitConverter.parseValue(boundTexts[i], unit_key::kMinorLength));
  shape.setName(trim(boundTexts.empty() ? std::string() : boundTexts[0]));
  writeValues(shape, values, boundPoints);
  applyShapeFactors(crackedFactors, shape);
  // Comes last, when the new dimensions, points and factors are all in the shape.
  shape.compute();
}

bool SolidShapeEditor::isModified() const {
  // Texts are compared, not numbers, so "10" retyped as "10.0" counts as a change. Points count
  // just for kinds that have them.
  return boundTexts != shownTexts || (hasPoints() && boundPoints != shownPoints) || factorsModified();
}

// Returns "OK" or the message of the first problem. The target is first written after the last
// check, so a refused entry leaves it as it was.
std::string SolidShapeEditor::buildShape(BaseShape& shape) const {
  const std::size_t count = dimensionIds().size();
  // Guards the indexing below: liveTexts must hold the name and all dimensions, which showShape()
  // sees to.
  if (liveTexts.size() != count + 1) return "Shape data is not loaded";
  std::vector<double> values;
  for (std::size_t i = 1; i <= count; ++i) {
    values.push_back(unitConverter.parseValue(liveTexts[i], unit_key::kMinorLength));
    // Tested after each conversion, so the first unreadable dimension in the kind's order decides
    // the message.
    if (unitConverter.hasError()) return unitConverter.getError();
    // The properties shown while typing are those the shape will have: a dimension still showing
    // its loaded text counts with its stored value, not the rounded text.
    if (i < shownTexts.size() && i <= shownValues.size() && liveTexts[i] == shownTexts[i])
      values.back() = shownValues[i - 1];
  }
  long points = 0;
  if (hasPoints()) {
    std::size_t consumed = 0;
    points = static_cast<long>(readLeadingNumber(livePoints, true, consumed));
    // Text left over after the number refuses the entry: if the reading of "24x" stops after 2 of
    // its 3 characters, the kind's leftover message is returned.
    if (consumed < livePoints.size()) return leftoverMessage();
  }
  // The kind sees the count as a long, before it is narrowed, so an oversized number is judged by
  // its real size.
  if (std::string problem = checkLive(values, points); problem != "OK") return problem;
  shape.setName(trim(liveTexts[0]));
  writeValues(shape, values, clampToInt(points));
  applyShapeFactors(crackedFactors, shape);
  shape.compute();
  return "OK";
}

// Has to open an exchange round: it gives the bound texts their full length when nothing was
// loaded, so that the later at() calls find their entries, and drops the dimensions collected in
// the round before.
std::string SolidShapeEditor::exchangeName() {
  if (boundTexts.empty()) boundTexts.resize(dimensionIds().size() + 1);
  exchanged_.clear();
  return checkName(boundTexts[0], nameMessage());
}

std::string SolidShapeEditor::exchangeDimension(int index) {
  const double value = unitConverter.parseValue(boundTexts.at(static_cast<std::size_t>(index) + 1), unit_key::kMinorLength);
  if (unitConverter.hasError()) return unitConverter.getError();
  // Cuts the list back to the dimensions before this one, so checking a field again replaces its
  // value rather than adding a second. With three values collected, a repeat of index 1 keeps
  // value 0 and appends the new value 1. Run in order, the kind's tests can therefore look back at
  // earlier dimensions but not ahead.
  exchanged_.resize(static_cast<std::size_t>(index));
  exchanged_.push_back(value);
  return checkDimension(index, exchanged_);
}

std::string SolidShapeEditor::checkExchange(int& failedId) {
  // failedId is set before each check, so an early return leaves it at the control that failed.
  failedId = 1101;
  if (std::string problem = exchangeName(); problem != "OK") return problem;
  const std::vector<int> ids = dimensionIds();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    failedId = ids[i];
    if (std::string problem = exchangeDimension(static_cast<int>(i)); problem != "OK") return problem;
  }
  if (hasPoints()) {
    failedId = 1104;
    if (std::string problem = exchangePoints(); problem != "OK") return problem;
  }
  failedId = 0;
  return "OK";
}

// ---- rectangle

std::unique_ptr<BaseShape> RectangleShapeEditor::makeShape() const {
  return std::make_unique<RectangleShape>();
}

// Tests the one dimension just read; v must reach at least up to index, as exchangeDimension()
// ensures.
std::string RectangleShapeEditor::checkDimension(int index, const std::vector<double>& v) const {
  if (index == 0 && v[0] <= 0.0) return "Width must be positive";
  if (index == 1 && v[1] <= 0.0) return "Depth must be positive";
  return "OK";
}

// Runs the exchange's own tests for both dimensions, so width is reported before depth. The point
// count is ignored, as a rectangle has none.
std::string RectangleShapeEditor::checkLive(const std::vector<double>& v, long) const {
  for (int i = 0; i < 2; ++i)
    if (std::string problem = checkDimension(i, v); problem != "OK") return problem;
  return "OK";
}

// The cast is unchecked, here and in the other kinds: the shape must be of the type that this
// editor's makeShape() creates. The order returned has to match dimensionIds() and the indices in
// writeValues().
std::vector<double> RectangleShapeEditor::readDimensions(const BaseShape& shape) const {
  const auto& rectangle = static_cast<const RectangleShape&>(shape);
  return {rectangle.getWidth(), rectangle.getDepth()};
}

void RectangleShapeEditor::writeValues(BaseShape& shape, const std::vector<double>& v, int) const {
  auto& rectangle = static_cast<RectangleShape&>(shape);
  rectangle.setWidth(v[0]);
  rectangle.setDepth(v[1]);
}

// ---- circle

std::unique_ptr<BaseShape> CircleShapeEditor::makeShape() const {
  return std::make_unique<CircleShape>();
}

// The index is not needed, since a circle has a single dimension.
std::string CircleShapeEditor::checkDimension(int, const std::vector<double>& v) const {
  return v[0] <= 0.0 ? "Diameter must be positive" : "OK";
}

std::string CircleShapeEditor::checkPoints(int points) const {
  // 7 points are refused and 8 pass; the upper limit is tested after that.
  if (points < 8) return "Circles must have at least 8 points";
  return tooManyPoints("Circles", points);
}

std::string CircleShapeEditor::checkLive(const std::vector<double>& v, long points) const {
  // The live check reports the diameter before the points and words its messages in the singular,
  // unlike checkPoints().
  if (v[0] <= 0.0) return "Diameter must be positive";
  if (points < 8) return "Circle must have at least 8 points";
  return tooManyPoints("Circle", points);
}

std::vector<double> CircleShapeEditor::readDimensions(const BaseShape& shape) const {
  return {static_cast<const CircleShape&>(shape).getDiameter()};
}

int CircleShapeEditor::readPoints(const BaseShape& shape) const {
  return static_cast<const CircleShape&>(shape).getNumberOfPoints();
}

void CircleShapeEditor::writeValues(BaseShape& shape, const std::vector<double>& v, int points) const {
  auto& circle = static_cast<CircleShape&>(shape);
  circle.setDiameter(v[0]);
  circle.setNumberOfPoints(points);
}

// ---- oblong

std::unique_ptr<BaseShape> OblongShapeEditor::makeShape() const {
  return std::make_unique<OblongShape>();
}

std::string OblongShapeEditor::checkDimension(int index, const std::vector<double>& v) const {
  if (index == 0 && v[0] <= 0.0) return "Width must be positive";
  if (index == 1 && v[1] <= 0.0) return "Depth must be positive";
  // Can be tested no earlier than at the depth, when both values are known. Width 10 with depth 12
  // is refused, while 10 with 10 passes.
  if (index == 1 && v[0] < v[1]) return "Width is less than depth";
  return "OK";
}

std::string OblongShapeEditor::checkPoints(int points) const {
  if (points < 10) return "Oblongs must have at least 10 points";
  return tooManyPoints("Oblongs", points);
}

std::string OblongShapeEditor::checkLive(const std::vector<double>& v, long points) const {
  // The live check reports a bad point count before a bad dimension; in the exchange the points
  // come last.
  if (points < 10) return "Oblong must have at least 10 points";
  if (std::string problem = tooManyPoints("Oblong", points); problem != "OK") return problem;
  for (int i = 0; i < 2; ++i)
    if (std::string problem = checkDimension(i, v); problem != "OK") return problem;
  return "OK";
}

std::vector<double> OblongShapeEditor::readDimensions(const BaseShape& shape) const {
  const auto& oblong = static_cast<const OblongShape&>(shape);
  return {oblong.getWidth(), oblong.getDepth()};
}

int OblongShapeEditor::readPoints(const BaseShape& shape) const {
  return static_cast<const OblongShape&>(shape).getNumberOfPoints();
}

void OblongShapeEditor::writeValues(BaseShape& shape, const std::vector<double>& v, int points) const {
  auto& oblong = static_cast<OblongShape&>(shape);
  oblong.setWidth(v[0]);
  oblong.setDepth(v[1]);
  oblong.setNumberOfPoints(points);
}

// ---- octagon

namespace {

constexpr const char* kBothFillets = "Both fillets must be positive or both must be 0";

}  // namespace

std::unique_ptr<BaseShape> OctagonShapeEditor::makeShape() const {
  return std::make_unique<OctagonShape>();
}

// Order of v: width, depth, fillet width, fillet depth. Each fillet is measured against half of
// its own side, read earlier: with width 10, a fillet width of 5 passes and 5.1 is refused.
std::string OctagonShapeEditor::checkDimension(int index, const std::vector<double>& v) const {
  switch (index) {
    case 0:
      return v[0] <= 0.0 ? "Width must be positive" : "OK";
    case 1:
      return v[1] <= 0.0 ? "Depth must be positive" : "OK";
    case 2:
      if (v[2] < 0.0) return "Fillet is negative";
      return v[2] > v[0] / 2.0 ? "Fillet must be less than half the width" : "OK";
    default:
      if (v[3] < 0.0) return "Fillet is negative";
      if (v[3] > v[1] / 2.0) return "Fillet must be less than half the depth";
      // Both fillets are known to be non-negative by now, so this catches one being 0 while the
      // other is positive. It waits for the last dimension because v[3] does not exist before.
      if ((v[2] > 0.0 && v[3] <= 0.0) || (v[3] > 0.0 && v[2] <= 0.0)) return kBothFillets;
      return "OK";
  }
}

std::string OctagonShapeEditor::checkLive(const std::vector<double>& v, long) const {
  if (v[0] <= 0.0) return "Width must be positive";
  if (v[1] <= 0.0) return "Depth must be positive";
  // The fillets' rule a document's octagon is checked by, in the same words.
  if (const field_rules::Refusal refusal = field_rules::octagonFillets(v[0], v[1], v[2], v[3]); !refusal.empty())
    return refusal.words;
  return "OK";
}

std::vector<double> OctagonShapeEditor::readDimensions(const BaseShape& shape) const {
  const auto& octagon = static_cast<const OctagonShape&>(shape);
  return {octagon.getWidth(), octagon.getDepth(), octagon.getFilletWidth(), octagon.getFilletDepth()};
}

void OctagonShapeEditor::writeValues(BaseShape& shape, const std::vector<double>& v, int) const {
  auto& octagon = static_cast<OctagonShape&>(shape);
  octagon.setWidth(v[0]);
  octagon.setDepth(v[1]);
  octagon.setFilletWidth(v[2]);
  octagon.setFilletDepth(v[3]);
}

// ---- hexagon

std::unique_ptr<BaseShape> HexagonShapeEditor::makeShape() const {
  return std::make_unique<HexagonShape>();
}

std::string HexagonShapeEditor::checkDimension(int index, const std::vector<double>& v) const {
  if (index == 0 && v[0] <= 0.0) return "Width must be positive";
  if (index == 1 && v[1] <= 0.0) return "Depth must be positive";
  if (index == 2 && v[2] < 0.0) return "Projection is negative";
  // Needs the width from index 0: with width 12 a projection of 6 passes and 6.5 is refused.
  if (index == 2 && v[2] > v[0] / 2.0) return "Projection must be less than half the width";
  return "OK";
}

std::string HexagonShapeEditor::checkLive(const std::vector<double>& v, long) const {
  // Stops after width and depth; the projection is left to the shared rule below.
  for (int i = 0; i < 2; ++i)
    if (std::string problem = checkDimension(i, v); problem != "OK") return problem;
  // The projection's rule a document's hexagon is checked by, in the same words.
  if (const field_rules::Refusal refusal = field_rules::hexagonProjection(v[0], v[2]); !refusal.empty())
    return refusal.words;
  return "OK";
}

std::vector<double> HexagonShapeEditor::readDimensions(const BaseShape& shape) const {
  const auto& hexagon = static_cast<const HexagonShape&>(shape);
  return {hexagon.getWidth(), hexagon.getDepth(), hexagon.getProjection()};
}

void HexagonShapeEditor::writeValues(BaseShape& shape, const std::vector<double>& v, int) const {
  auto& hexagon = static_cast<HexagonShape&>(shape);
  hexagon.setWidth(v[0]);
  hexagon.setDepth(v[1]);
  hexagon.setProjection(v[2]);
}

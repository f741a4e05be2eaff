/*
 * Answers questions about a shape by making a new one, filling it through the derived editor's
 * buildShape and reading the result. Each query repeats this, so no computed shape is shared
 * between calls and each costs a full build. The free functions hold the tables and copies for
 * factors, property fields and outlines, which are matched by position alone.
 */
#include "dialogs/ShapeEditor.h"

#include "core/TextUtils.h"
#include "sections/BaseShape.h"
#include "units/UnitKeys.h"

const std::array<const char*, 4>& shapeFactorKeys() {
  static const std::array<const char*, 4> keys = {"A", "Ix", "Iy", "T"};
  return keys;
}

const std::array<ShapePropertyField, 8>& shapePropertyFields() {
  static const std::array<ShapePropertyField, 8> fields = {{
      {1114, "Area", unit_key::kArea},
      {1115, "Ixx", unit_key::kInertia},
      {1116, "Iyy", unit_key::kInertia},
      {1117, "Torsion", unit_key::kInertia},
      {1118, "cg (left)", unit_key::kMinorLength},
      {1119, "cg (right)", unit_key::kMinorLength},
      {1120, "cg (top)", unit_key::kMinorLength},
      {1121, "cg (bottom)", unit_key::kMinorLength},
  }};
  return fields;
}

std::array<double, 8> shapePropertyValues(const SectionProperties& p) {
  // The order must follow shapePropertyFields, since a value finds its label and unit by index:
  // position 4 is "cg (left)" in both.
  return {p.Area, p.Ixx, p.Iyy, p.Torsion, p.CG2left, p.CG2right, p.CG2top, p.CG2bottom};
}

void appendShapeOutline(const BaseShape& shape, std::vector<std::vector<double>>& x,
                        std::vector<std::vector<double>>& y) {
  // Loops are added behind those already in x and y, and the two lists grow together so that one
  // index names one loop.
  for (int i = 0; i < shape.getNumOutlines(); ++i) {
    x.push_back(shape.getOutlineX(i, 0.0));
    y.push_back(shape.getOutlineY(i, 0.0));
  }
}

ShapeFactors readShapeFactors(const BaseShape& shape) {
  ShapeFactors factors{};
  for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = shape.getFactor(shapeFactorKeys()[i]);
  return factors;
}

void applyShapeFactors(const ShapeFactors& factors, BaseShape& shape) {
  for (std::size_t i = 0; i < factors.size(); ++i) shape.setFactor(shapeFactorKeys()[i], factors[i]);
}

ShapeEditor::~ShapeEditor() = default;

void ShapeEditor::setNameList(std::vector<std::string> names, int ownIndex) {
  nameList_ = std::move(names);
  ownIndex_ = ownIndex;
}

std::string ShapeEditor::checkShape() const {
  const std::unique_ptr<BaseShape> shape = makeShape();
  return buildShape(*shape);
}

std::string ShapeEditor::getShapeName() const {
  const std::unique_ptr<BaseShape> shape = makeShape();
  return buildShape(*shape) == "OK" ? shape->getName() : std::string();
}

SectionProperties ShapeEditor::computeProperties(bool cracked) const {
  const std::unique_ptr<BaseShape> shape = makeShape();
  if (buildShape(*shape) != "OK") return {};
  return shape->getSectionProperties(cracked);
}

void ShapeEditor::getOutline(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y) const {
  // Clearing comes before the check, so a shape that fails does not leave an earlier outline
  // behind.
  x.clear();
  y.clear();
  const std::unique_ptr<BaseShape> shape = makeShape();
  if (buildShape(*shape) == "OK") appendShapeOutline(*shape, x, y);
}

bool ShapeEditor::hasCrackedFactors() const {
  const std::unique_ptr<BaseShape> shape = makeShape();
  // The answer is not needed: buildShape leaves a failing shape alone, so the question then goes
  // to the default shape's factors.
  buildShape(*shape);
  return shape->hasFactors();
}

// The caller's own text is trimmed, even when the name is then refused. ownIndex_ goes into the
// search so that the edited shape's present name is not taken for a duplicate.
std::string ShapeEditor::checkName(std::string& name, const std::string& emptyMessage) const {
  name = trim(name);
  if (name.empty()) return emptyMessage;
  if (findInStringList(name, nameList_, ownIndex_) >= 0) return "This name has already been used";
  return "OK";
}

// Unlike checkName this does not trim, so surrounding blanks count as part of the name.
bool ShapeEditor::isNameUsed(const std::string& name) const {
  return findInStringList(name, nameList_, ownIndex_) >= 0;
}

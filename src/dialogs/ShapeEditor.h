#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sections/SectionProperties.h"
#include "units/UnitKeys.h"

class BaseShape;

// The cracked-section factors of a shape, in the order A, Ix, Iy, T.
using ShapeFactors = std::array<double, 4>;
// The factors' names on a shape: "A", "Ix", "Iy", "T".
const std::array<const char*, 4>& shapeFactorKeys();
ShapeFactors readShapeFactors(const BaseShape& shape);
// The closed loops of a computed shape about its centroid, appended in order.
void appendShapeOutline(const BaseShape& shape, std::vector<std::vector<double>>& x,
                        std::vector<std::vector<double>>& y);
void applyShapeFactors(const ShapeFactors& factors, BaseShape& shape);

// The eight property fields 1114 to 1121 in SectionProperties order: id, label, quantity key.
struct ShapePropertyField {
  int id;
  const char* label;
  UnitKey key;
};
const std::array<ShapePropertyField, 8>& shapePropertyFields();
std::array<double, 8> shapePropertyValues(const SectionProperties& properties);

// The widget-free half of every shape editor. The editor answers the shape dialog's five questions
// (does the shape check, its name, its properties, its outline, whether it is cracked) from the
// texts the fields hold at that moment, building a fresh shape each time: nothing typed is ever
// cached, so the properties shown are always those of the fields. It keeps the factors as loaded
// and as edited, the names of the other shapes of its kind and the edited shape's own position.
class ShapeEditor {
 public:
  ShapeEditor() = default;
  virtual ~ShapeEditor();
  ShapeEditor(const ShapeEditor&) = delete;
  ShapeEditor& operator=(const ShapeEditor&) = delete;

  // A default shape of the editor's kind.
  virtual std::unique_ptr<BaseShape> makeShape() const = 0;
  // The live check: fills the shape from the current texts and the working factors and computes
  // it, answering "OK"; otherwise leaves the shape alone and answers the first problem.
  virtual std::string buildShape(BaseShape& shape) const = 0;

  virtual void showShape(const BaseShape& shape) = 0;
  // The values bound at OK and the working factors into the shape.
  virtual void storeShape(BaseShape& shape) const = 0;
  virtual bool isModified() const = 0;

  // The names of the other shapes of the kind, in list order, and the edited shape's position
  // among them (-1 for a new or copied shape).
  void setNameList(std::vector<std::string> names, int ownIndex);

  std::string checkShape() const;
  std::string getShapeName() const;
  // All zero while the shape does not check.
  SectionProperties computeProperties(bool cracked) const;
  // The closed loops about the centroid in internal lengths; empty while the shape does not check.
  void getOutline(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y) const;
  // True only for a shape that checks with a working factor other than 1.
  bool hasCrackedFactors() const;

  ShapeFactors loadedFactors{1.0, 1.0, 1.0, 1.0};
  ShapeFactors crackedFactors{1.0, 1.0, 1.0, 1.0};

 protected:
  // The exchange's name checks on the bound name, which is trimmed here: "OK", the kind's message
  // for an empty name, or "This name has already been used" for another shape's name of the kind.
  std::string checkName(std::string& name, const std::string& emptyMessage) const;
  bool factorsModified() const { return crackedFactors != loadedFactors; }
  // Whether another shape of the kind has the name (exact text).
  bool isNameUsed(const std::string& name) const;

 private:
  std::vector<std::string> nameList_;
  int ownIndex_ = -1;
};

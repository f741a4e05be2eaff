/*
 * Builds small bridge models for the tests straight into the open document and offers tools for
 * searching the lines an export produces. A BentModel is bound to one document's model input and
 * connectivity; its builders fill in an object, hand it to the model input and return a plain
 * pointer for use in later calls. Shapes and materials come first, then spans and bents, then
 * columns and the chain, because the later steps take pointers from the earlier ones. The free
 * functions work on exported lines alone and need no model.
 */
#pragma once

// Small bridge models for the bent-file tests, built straight into the open document. Internal
// units are the foot and the pound force, whatever units the user works in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "sections/ArbitraryShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"

namespace bent_test {

using Lines = std::vector<std::string>;

// One ksi is 1000 pounds on a square inch, and a square foot has 144 of those, so 4 ksi concrete
// is stored as 576000.
constexpr double kKsi = 144000.0;  // pounds per square foot
constexpr double kKcf = 1000.0;    // pounds per cubic foot
constexpr double kInch = 1.0 / 12.0;

class BentModel {
 public:
  // Both references are taken once and never bound again, so the fixtures reset the document and
  // choose its specification first and make the BentModel last.
  explicit BentModel(AppManager& manager)
      : input_(*manager.getBridgeModel()->getModelInput()),
        links_(*manager.getBridgeModel()->getConnectivity()) {}

  BridgeModelInput& input() { return input_; }

  // A span of one section and one material, with a hinge at hingeAt when that is not negative.
  Span* span(const std::string& name, double length, BaseShape* shape, BaseMaterial* material,
             double hingeAt = -1.0) {
    auto made = std::make_unique<Span>();
    made->setName(name);
    made->setLength(length);
    made->setSectionShapes({shape, shape}, {0.0, length});
    made->setMaterials({material, material}, {0.0, length});
    // Zero is a valid place for a hinge, at the start of the span; only a negative distance means
    // none. The hinge goes in under number 1 and the count is set to match.
    if (hingeAt >= 0.0) {
      SpanHinge hinge;
      hinge.setDistanceInSpan(hingeAt);
      made->setHinge(1, hinge);
      made->setNumHinges(1);
    }
    // The plain pointer is taken before the move, which leaves made empty. The model input owns
    // the span from then on, so callers must not delete it. The other builders follow the same
    // pattern.
    Span* span = made.get();
    input_.insertSpan(std::move(made), -1);
    return span;
  }
  BridgeSupport* abutment(const std::string& name, int connection) {
    auto made = std::make_unique<BridgeSupport>();
    made->setName(name);
    ConnectionHorz horizontal;
    horizontal.setConnectionType(connection);
    made->setConnectionBack(horizontal);
    made->setConnectionAhed(horizontal);
    BridgeSupport* support = made.get();
    input_.insertBridgeSupport(std::move(made), -1);
    return support;
  }
  // Abutment, the spans behind the bent, the bent, the spans ahead, abutment.
  void chain(BridgeSupport* first, const std::vector<Span*>& back, Bent* bent,
             const std::vector<Span*>& ahead, BridgeSupport* last) {
    // The bridge needs at least one span, since front() and back() are called below. For the bent
    // to be linked at all, both back and ahead must hold a span: it is attached only between two
    // neighbours.
    std::vector<Span*> spans = back;
    spans.insert(spans.end(), ahead.begin(), ahead.end());
    for (std::size_t i = 0; i < spans.size(); ++i)
      links_.connectSpan(spans[i], i > 0 ? spans[i - 1] : nullptr, nullptr);
    links_.connectSubstructure(first, nullptr, spans.front());
    // Each joint between spans[i] and spans[i + 1] gets the bent or nothing. With two spans behind
    // and one ahead, back.size() is 2, so the bent goes in at i = 1, between the second and third
    // span, and the joint at i = 0 gets a null substructure.
    for (std::size_t i = 0; i + 1 < spans.size(); ++i)
      links_.connectSubstructure(i + 1 == back.size() ? static_cast<Substructure*>(bent) : nullptr, spans[i],
                                 spans[i + 1]);
    links_.connectSubstructure(last, spans.back(), nullptr);
  }

  ConcreteMaterial* concrete(const std::string& name, double eKsi = 3600.0, double fcKsi = 4.0,
                             double kcf = 0.150) {
    auto made = std::make_unique<ConcreteMaterial>();
    made->setName(name);
    made->setUnitWeight(kcf * kKcf);
    made->setPoissonsRatio(0.2);
    made->setTemperatureCoeff(6.0e-6);
    made->setFprimeC(fcKsi * kKsi);
    // Marks the modulus as entered by the user, so that eKsi is the value the material carries:
    // the default 3600 is expected back in the file as 3600.0000.
    made->setEcfByUser(true);
    made->setElasticModulus(eKsi * kKsi);
    // compute() has to follow the setters: the writer throws for a material that is not in the
    // computed state.
    made->compute();
    return add(std::move(made));
  }
  SteelMaterial* steel(const std::string& name, double eKsi = 29000.0, double fyKsi = 60.0) {
    auto made = std::make_unique<SteelMaterial>();
    made->setName(name);
    made->setElasticModulus(eKsi * kKsi);
    made->setFy(fyKsi * kKsi);
    made->compute();
    return add(std::move(made));
  }
  // A plain BaseMaterial, neither concrete nor steel. The unit weight is given directly in pounds
  // per cubic foot, without kKcf.
  BaseMaterial* arbitraryMaterial(const std::string& name) {
    auto made = std::make_unique<BaseMaterial>();
    made->setName(name);
    made->setElasticModulus(1000.0 * kKsi);
    made->setUnitWeight(100.0);
    made->compute();
    return add(std::move(made));
  }

  RectangleShape* rectangle(const std::string& name, double width, double depth) {
    auto made = std::make_unique<RectangleShape>();
    made->setName(name);
    made->setWidth(width);
    made->setDepth(depth);
    made->compute();
    return addShape(std::move(made));
  }
  CircleShape* circle(const std::string& name, double diameter) {
    auto made = std::make_unique<CircleShape>();
    made->setName(name);
    made->setDiameter(diameter);
    made->compute();
    return addShape(std::move(made));
  }
  // Holds the properties of a width x depth rectangle.
  ArbitraryShape* arbitrary(const std::string& name, double width, double depth, bool first = false) {
    auto made = std::make_unique<ArbitraryShape>();
    made->setName(name);
    SectionProperties p;
    p.Area = width * depth;
    // For 2 ft by 1 ft the area is 2, Ixx is 2 / 12 and Iyy is 8 / 12. These values are all the
    // shape knows of its size; an export has to work the 24 by 12 inches back out of them.
    p.Ixx = width * depth * depth * depth / 12.0;
    p.Iyy = depth * width * width * width / 12.0;
    p.Torsion = p.Ixx + p.Iyy;
    p.CG2left = p.CG2right = width / 2.0;
    p.CG2top = p.CG2bottom = depth / 2.0;
    made->setSectionProperties(p);
    made->compute();
    // Index 0 puts the shape ahead of those already stored, for tests in which the stored order
    // must differ from the written one.
    return addShape(std::move(made), first ? 0 : -1);
  }
  // 40 ft wide and 6 ft deep; overhangs 6 ft, 0.5 ft thick at the tip and 1 ft at the web;
  // slants and exterior webs 1 ft; slabs 8 in and 6 in; two interior webs of 1 ft at 9.5 and
  // 9 ft; with leftOverhang false the left overhang is left out.
  template <class Girder = BoxGirderShape>
  Girder* boxGirder(const std::string& name, bool leftOverhang = true) {
    auto made = std::make_unique<Girder>();
    made->setName(name);
    made->setWidth(40.0);
    made->setDepth(6.0);
    made->setSlabThick(0, 8.0 * kInch);
    made->setSlabThick(1, 6.0 * kInch);
    // Only the length of a left-out overhang becomes zero; its two thicknesses are still passed.
    if (leftOverhang)
      made->setOverhang(0, 6.0, 1.0, 0.5);
    else
      made->setOverhang(0, 0.0, 1.0, 0.5);
    made->setOverhang(1, 6.0, 1.0, 0.5);
    made->setSlantDimension(0, 1.0);
    made->setSlantDimension(1, 1.0);
    made->setExteriorWebThick(0, 1.0);
    made->setExteriorWebThick(1, 1.0);
    made->setFillet(0, 0.0, 0.0);
    made->setFillet(1, 0.0, 0.0);
    made->setInteriorWebType(GirderShape::INDIVIDUAL);
    made->setNumberOfInteriorWebs(2);
    made->setInteriorWebThicks({1.0, 1.0});
    // Each distance is measured from the web before it. The left exterior web stands at 6 + 1 = 7
    // ft, so the interior webs stand at 16.5 and 25.5 ft.
    made->setInteriorWebDists({9.5, 9.0});
    made->compute();
    return addShape(std::move(made));
  }

  Bent* bent(const std::string& name, double skewDegrees = 0.0) {
    auto made = std::make_unique<Bent>();
    made->setName(name);
    // The model keeps the skew in radians: 15 degrees is stored as 0.2618.
    if (skewDegrees != 0.0) made->setSkewAngle(skewDegrees * 3.14159265358979323846 / 180.0);
    Bent* bent = made.get();
    input_.insertBent(std::move(made), -1);
    return bent;
  }
  // A column of one section and one material over its height.
  Column* column(Bent* bent, const std::string& name, double distance, double height, BaseShape* shape,
                 BaseMaterial* material, int bottom = ConnectionVert::FIX) {
    // Without a material no column type is made and shape goes unused. Tests use such a column to
    // make the export fail.
    ColumnType* type = nullptr;
    if (material != nullptr) {
      auto made = std::make_unique<ColumnType>();
      made->setName(name + " type");
      made->setSections({shape, shape}, {0.0, height});
      made->setMaterials({material}, {0.0});
      type = made.get();
      input_.insertColumnType(std::move(made), -1);
    }
    auto made = std::make_unique<Column>();
    made->setName(name);
    made->setBent(bent);
    made->setBentDistance(distance);
    if (type != nullptr) made->setColumnType(type);
    // The column stands on its own elevations instead of the bent's. Only their difference matters
    // here: a height of 20 ft runs from 100 down to 80.
    made->setUseBentElev(false);
    made->setTopElevation(100.0);
    made->setBotElevation(100.0 - height);
    ConnectionVert connection;
    connection.setConnectionType(bottom);
    made->setConnectionBottom(connection);
    Column* column = made.get();
    input_.insertColumn(std::move(made), -1);
    // The model input owns the column, while the bent lists it by pointer. The order of these
    // calls decides which column is exported as COL0, COL1 and so on.
    bent->addColumn(column);
    return column;
  }

 private:
  template <class T>
  T* add(std::unique_ptr<T> material) {
    T* made = material.get();
    input_.insertMaterial(std::move(material), -1);
    return made;
  }
  template <class T>
  T* addShape(std::unique_ptr<T> shape, int index = -1) {
    T* made = shape.get();
    input_.insertSectionShape(std::move(shape), index);
    return made;
  }

  BridgeModelInput& input_;
  BridgeConnectivity& links_;
};

inline long indexOf(const Lines& lines, const std::string& line) {
  // Lines are compared whole, blanks included, and the first match wins.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return static_cast<long>(i);
  return -1;
}

inline std::string shown(const Lines& lines) {
  std::string text;
  // The bars make leading and trailing blanks visible in a failure message.
  for (const std::string& line : lines) text += "|" + line + "|\n";
  return text;
}

inline ::testing::AssertionResult holds(const Lines& lines, const std::string& line) {
  if (indexOf(lines, line) >= 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "|" << line << "| is not in\n" << shown(lines);
}

// The lines from the keyword line up to and including its closing line.
inline Lines block(const Lines& lines, const std::string& keyword, const std::string& closing) {
  Lines found;
  bool inside = false;
  for (const std::string& line : lines) {
    // A keyword line is either the bare keyword or the keyword followed by fields, as in COLUMNS ,
    // 2. Neither form matches END_COLUMNS or a longer word that starts the same way.
    if (!inside && (line == keyword || line.rfind(keyword + " , ", 0) == 0)) inside = true;
    if (inside) found.push_back(line);
    // If the closing line never comes, the block runs to the last line; if the keyword never
    // comes, the result is empty.
    if (inside && line == closing) break;
  }
  return found;
}

}  // namespace bent_test

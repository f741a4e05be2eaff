/*
 * Builds one bridge model, generates the input summary chapter from it, and compares the frame
 * part of the chapter's dump with a golden file per unit system. The fixture owns the model;
 * fillModel fills it, generate turns it into a chapter, and frameSections cuts out the wanted
 * children, so that changes to the alignments or loads leave these goldens alone. The US test
 * fills the model first and switches units afterwards, so both goldens describe the same bridge.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "model/BridgeBuilder.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "reportgen/InputSummaryFixture.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "support/GoldenFile.h"
#include "support/ReportDump.h"

namespace {

// Spans with hinges, a column type, bents with columns and supports, made in SI; the US golden
// shows the same model in US units. The goldens hold the span, column type, bent and support
// sections only.
class RGenInputSummaryFrameGoldenTest : public InputSummaryTest {
 protected:
  // The literals in fillModel are metres, millimetres and degrees; these helpers turn them into
  // the model's own units, so a bare number there is a count, an index or a zero.
  static double m(double value) { return internal(value, "m"); }
  static double mm(double value) { return internal(value, "mm"); }
  static double deg(double value) { return internal(value, "deg"); }

  // Insert is a pointer to a member function of BridgeModelInput that takes the object by
  // unique_ptr, so one template serves shapes, materials, stiffnesses and column types. The
  // pointer returned does not own the object; the input does.
  template <class Object, class Insert>
  Object* add(const std::string& name, Insert insert) {
    auto object = std::make_unique<Object>();
    object->setName(name);
    // Taken before the move, because the unique_ptr no longer holds the object afterwards.
    Object* added = object.get();
    (input().*insert)(std::move(object), -1);
    return added;
  }
  // The stiffnesses are stored as plain pointers and default to null; in this model the SPRING
  // connections are the ones that pass them.
  static ConnectionHorz connection(int type, Stiffness* tangent = nullptr, Stiffness* skew = nullptr) {
    ConnectionHorz result;
    result.setConnectionType(type);
    result.setTangentStiffness(tangent);
    result.setSkewStiffness(skew);
    return result;
  }

  // Shapes, materials and stiffnesses are made first, because the spans, the column type and the
  // connections further down refer to them by pointer.
  void fillModel() {
    defaultSettings();
    auto* girder = add<RectangleShape>("Girder", &BridgeModelInput::insertSectionShape);
    girder->setWidth(m(8.0));
    girder->setDepth(m(2.0));
    girder->compute();
    auto* deep = add<RectangleShape>("Deep girder over the pier", &BridgeModelInput::insertSectionShape);
    deep->setWidth(m(8.0));
    deep->setDepth(m(2.6));
    deep->compute();
    auto* pier = add<CircleShape>("Round pier", &BridgeModelInput::insertSectionShape);
    pier->setDiameter(m(1.5));
    pier->compute();
    auto* concrete = add<ConcreteMaterial>("Concrete 35", &BridgeModelInput::insertMaterial);
    auto* pads = add<Stiffness>("Elastomeric bearing pads", &BridgeModelInput::insertStiffness);
    auto* backfill = add<Stiffness>("Backfill rotation", &BridgeModelInput::insertStiffness);
    auto* footing = add<Stiffness>("Footing", &BridgeModelInput::insertStiffness);

    Span* span1 = bridge_test::addSpan(model(), "Span 1", m(30.0));
    // The distance 24 m is listed twice, once with each shape, which puts a sudden change of depth
    // from 2.0 m to 2.6 m there. Span 2 has no repeated distance: it goes from the deep shape at 0
    // to the girder at 6 m and back between 39 m and 45 m.
    span1->setSectionShapes({girder, girder, deep, deep}, {0.0, m(24.0), m(24.0), m(30.0)});
    span1->setMaterials({concrete}, {0.0});
    span1->setRigidDimension(1, m(0.75));
    span1->setEvenResults(10);
    span1->setEvenNodes(10);
    Span* span2 = bridge_test::addSpan(model(), "Span 2 over the creek", m(45.0));
    span2->setSectionShapes({deep, girder, girder, deep}, {0.0, m(6.0), m(39.0), m(45.0)});
    span2->setMaterials({concrete, concrete}, {0.0, m(45.0)});
    span2->setRigidDimension(0, m(0.75));
    span2->setRigidModelAsLink(true);
    // The number of hinges is set before they are filled in. Hinges are addressed from 1, so the
    // indices used below are 1 and 2.
    span2->setNumHinges(2);
    SpanHinge pinned;
    pinned.setDistanceInSpan(m(12.0));
    pinned.setSkewType(SpanHinge::SKEW);
    pinned.setSkewAngle(deg(12.5));
    pinned.setConnection(connection(ConnectionHorz::PIN));
    span2->setHinge(1, pinned);
    // The second hinge takes the other form of each choice: a skew given as a bearing instead of
    // an angle, and a spring with both stiffnesses instead of a pin.
    SpanHinge sprung;
    sprung.setDistanceInSpan(m(33.0));
    sprung.setSkewType(SpanHinge::BEARING);
    sprung.setSkewBearing(bearing("N 80 30 00 E"));
    sprung.setConnection(connection(ConnectionHorz::SPRING, pads, backfill));
    span2->setHinge(2, sprung);
    span2->setEvenResults(10);
    // The user result points fall on the two hinges, at 12 m and 33 m; the user node below is at
    // midspan, 45 / 2 = 22.5 m.
    span2->setUserResultDistances({m(12.0), m(33.0)});
    span2->setEvenNodes(20);
    span2->setUserNodeDistances({m(22.5)});

    auto* type = add<ColumnType>("Round pier on spread footing", &BridgeModelInput::insertColumnType);
    type->setDatum(ColumnType::BOTTOM);
    type->setSections({pier, pier}, {0.0, m(12.0)});
    type->setMaterials({concrete, concrete}, {0.0, m(12.0)});
    // The first coordinate is the distance along the column and matches the 0 and 12 m of the
    // sections; the other two hold the offsets, 150 mm at one end and -200 mm at the other.
    type->setOffsets({Point3D(0.0, mm(150.0), 0.0), Point3D(m(12.0), 0.0, mm(-200.0))});
    type->setEvenResults(4);
    type->setEvenNodes(6);
    type->setNodeDistances({m(3.0)});

    Bent* bent2 = bridge_test::addBent(model(), "Bent 2");
    bent2->setSkewType(Substructure::SKEW);
    bent2->setSkewAngle(deg(12.5));
    // A jointed bent or support is given both a back and an ahead connection here, an unjointed
    // one a back connection alone. Bent 2 and abutment 4 are the jointed ones.
    bent2->setJointed(true);
    bent2->setConnectionBack(connection(ConnectionHorz::SPRING, pads, backfill));
    bent2->setConnectionAhed(connection(ConnectionHorz::SPRING, pads, footing));
    // The sign of the offset also picks the bottom connection: the left column at -3 m is fixed
    // and has no stiffness, the right one at 3 m stands on the footing spring.
    for (const double side : {-3.0, 3.0}) {
      Column* column =
          bridge_test::addColumn(model(), bent2, side < 0.0 ? "Left column" : "Right column", m(side), type);
      column->setUseBentElev(true);
      column->setDefineHeight("asElevation");
      // 28 - 16 = 12 m, the same as the last section distance of the column type.
      column->setTopElevation(m(28.0));
      column->setBotElevation(m(16.0));
      ConnectionVert bottom;
      bottom.setConnectionType(side < 0.0 ? ConnectionVert::FIX : ConnectionVert::SPRING);
      bottom.setStiffness(side < 0.0 ? nullptr : footing);
      column->setConnectionBottom(bottom);
    }
    Bent* bent3 = bridge_test::addBent(model(), "Bent 3 by the creek");
    bent3->setSkewType(Substructure::BEARING);
    bent3->setSkewBearing(bearing("N 80 30 00 E"));
    bent3->setJointed(false);
    bent3->setConnectionBack(connection(ConnectionHorz::PIN));
    Column* wall = bridge_test::addColumn(model(), bent3, "Wall", 0.0, type);
    wall->setUseBentElev(false);
    // The other way to define the height. The elevations are set all the same, and 27.5 - 15.25 =
    // 12.25 m differs from the 12 m of the type.
    wall->setDefineHeight("asLength");
    wall->setRotation(deg(90.0));
    wall->setTopElevation(m(27.5));
    wall->setBotElevation(m(15.25));

    BridgeSupport* abut1 = bridge_test::addSupport(model(), "Abutment 1");
    abut1->setSkewType(Substructure::SKEW);
    abut1->setSkewAngle(deg(-7.5));
    abut1->setJointed(false);
    abut1->setConnectionBack(connection(ConnectionHorz::ROLLER));
    BridgeSupport* abut4 = bridge_test::addSupport(model(), "Abutment 4 at the east end");
    abut4->setSkewType(Substructure::BEARING);
    abut4->setSkewBearing(bearing("N 80 30 00 E"));
    abut4->setJointed(true);
    abut4->setConnectionBack(connection(ConnectionHorz::SPRING, pads, backfill));
    abut4->setConnectionAhed(connection(ConnectionHorz::SLIDER));
  }

  // The dump of the chapter from the blank lines before the span title to the last support table.
  static std::string frameSections(const ReportChapter& chapter) {
    const std::vector<ReportElement*> children = chapter.getChildren();
    // These start values describe an empty range, so a chapter without the span title gives an
    // empty string.
    std::size_t first = children.size();
    std::size_t last = 0;
    bool inSupports = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const auto* text = dynamic_cast<const ReportText*>(children[i]);
      const auto* table = dynamic_cast<const ReportTable*>(children[i]);
      if (text != nullptr && text->getText() == "Span Information") first = i - 1;
      // Tested before the flag is set below, so the support title, itself a text, does not end the
      // scan. After it, the next text or titled table belongs to another section.
      if (inSupports && (text != nullptr || (table != nullptr && table->getTitle() != nullptr))) break;
      if (text != nullptr && text->getText() == "Support Information") inSupports = true;
      // Moves on with each support table, so blank lines after the last one stay out of the dump.
      if (inSupports && table != nullptr) last = i;
    }
    std::string out;
    for (std::size_t i = first; i <= last && i < children.size(); ++i)
      out += test_support::reportDump(*children[i]);
    return out;
  }
};

TEST_F(RGenInputSummaryFrameGoldenTest, SpansColumnTypesBentsAndSupportsInSi) {
  fillModel();
  const std::unique_ptr<ReportChapter> chapter = generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-frame-si-dump.txt", frameSections(*chapter)));
}

TEST_F(RGenInputSummaryFrameGoldenTest, TheSameInUs) {
  fillModel();
  // The document is not reset after the switch, because that would drop the model just filled. The
  // settings are applied again for the new units and specification.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  defaultSettings();
  const std::unique_ptr<ReportChapter> chapter = generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-frame-us-dump.txt", frameSections(*chapter)));
}

}  // namespace

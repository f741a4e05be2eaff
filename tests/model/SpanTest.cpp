/*
 * Checks the data a span keeps: its defaults, the shapes, materials and stiffnesses it refers to
 * without owning them, the two hinges it does own, and its saved form. Most tests on copying,
 * counting and loading start from a holder that owns the referenced objects next to the span and
 * is filled by one helper. Loading tests save that holder, in some cases alter the text, and read
 * it into a fresh one. The shared concern is that hinges point back to the right span and
 * references lead to the right objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PersistenceException.h"
#include "model/Span.h"
#include "model/SpanFactory.h"
#include "model/Stiffness.h"
#include "model/StiffnessFactory.h"
#include "sections/ConcreteMaterial.h"
#include "sections/MaterialFactory.h"
#include "sections/ShapeFactory.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"

namespace span_test {

// Internal length unit: the foot.
constexpr double kMetre = 1.0 / 0.3048;

// Shapes, materials and stiffnesses stored ahead of the span that refers to them, as the model
// input stores its collections.
class SpanHolder : public PersistentObject {
 public:
  // One sequence serves both saving and loading, so the order of the calls is the order in the
  // document. The lists come first because the span's references must find their objects already
  // read.
  void persist(Persistence& persistence) override {
    ShapeFactory shapeFactory;
    MaterialFactory materialFactory;
    StiffnessFactory stiffnessFactory;
    persistence.transferOwnedList("SectionShapes", shapes, &shapeFactory);
    persistence.transferOwnedList("Materials", materials, &materialFactory);
    persistence.transferOwnedList("Stiffnesses", stiffnesses, &stiffnessFactory);
    persistence.transferObject("Span", span);
  }
  std::string getClassName() const override { return "Holder"; }

  std::vector<std::unique_ptr<BaseShape>> shapes;
  std::vector<std::unique_ptr<BaseMaterial>> materials;
  std::vector<std::unique_ptr<Stiffness>> stiffnesses;
  // Declared last and so destroyed first, while the objects it points to still exist.
  Span span;
};

// A span with two shapes (one used twice), two materials and a spring hinge.
void fill(SpanHolder& holder) {
  for (double width : {2.0, 3.0}) {
    auto shape = std::make_unique<RectangleShape>();
    shape->setWidth(width);
    holder.shapes.push_back(std::move(shape));
  }
  holder.materials.push_back(std::make_unique<ConcreteMaterial>());
  holder.materials.push_back(std::make_unique<ConcreteMaterial>());
  holder.stiffnesses.push_back(std::make_unique<Stiffness>());
  Span& span = holder.span;
  span.setName("Span 1");
  span.setLength(96.5);
  span.setRigidDimension(0, 1.25);
  span.setRigidDimension(1, 2.5);
  span.setRigidModelAsLink(true);
  span.setNumHinges(1);
  span.getHinge(1)->setDistanceInSpan(30.0);
  span.getHinge(2)->setDistanceInSpan(60.0);  // stored although not in use
  // The spring goes on hinge 2, which is not in use, so that tests can see whether unused hinges
  // are saved, copied and counted too.
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  spring.setTangentStiffness(holder.stiffnesses[0].get());
  span.getHinge(2)->setConnection(spring);
  span.setEvenNodes(12);
  span.setUserNodeDistances({5.0, 7.5});
  span.setEvenResults(8);
  span.setUserResultDistances({33.0});
  // Shapes and distances run in parallel. The first shape is listed again at the far end, 96.5,
  // which is the span length; this repeated reference is what the counting and loading tests look
  // for.
  span.setSectionShapes({holder.shapes[0].get(), holder.shapes[1].get(), holder.shapes[0].get()},
                        {0.0, 40.0, 96.5});
  span.setMaterials({holder.materials[0].get(), holder.materials[1].get()}, {0.0, 50.0});
}

class SpanTest : public ModelTest {};

// The default length is 35 m in SI, which is 35 / 0.3048 or about 114.83 feet internally, and 120
// feet in US units. Both hinges exist from the start, numbered 1 and 2, although none is in use;
// other numbers give null.
TEST_F(SpanTest, DefaultsFollowTheUnitSystem) {
  const struct {
    int system;
    SpecKind spec;
    double length;
  } cases[] = {{ModelEnvironment::kSI, SpecKind::LrfdSI, 35.0 * kMetre},
               {ModelEnvironment::kUS, SpecKind::LrfdUS, 120.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    // Has to come before the span is made, since its constructor picks the default length by the
    // unit system.
    use(c.system, c.spec);
    Span span;
    EXPECT_EQ(span.getClassName(), "Span");
    EXPECT_NEAR(span.getLength(), c.length, 1e-12);
    EXPECT_EQ(span.getRigidDimension(0), 0.0);
    EXPECT_EQ(span.getRigidDimension(1), 0.0);
    EXPECT_FALSE(span.getRigidModelAsLink());
    EXPECT_EQ(span.getNumHinges(), 0);
    EXPECT_EQ(span.getEvenNodes(), 10);
    EXPECT_EQ(span.getEvenResults(), 10);
    EXPECT_TRUE(span.getSectionShapes().empty());
    EXPECT_TRUE(span.getMaterials().empty());
    for (int which : {1, 2}) {
      ASSERT_NE(span.getHinge(which), nullptr);
      EXPECT_EQ(span.getHinge(which)->getHingeInSpan(), &span);
    }
    EXPECT_NE(span.getHinge(1), span.getHinge(2));
    EXPECT_EQ(span.getHinge(0), nullptr);
    EXPECT_EQ(span.getHinge(3), nullptr);
    EXPECT_TRUE(span.getHingeDistances().empty());
  }
}

// End 0 is the beginning and 1 the far end. Another index is ignored when setting and reads as 0,
// without an exception.
TEST_F(SpanTest, RigidDimensionsOfOtherEndsAreIgnored) {
  Span span;
  span.setRigidDimension(2, 9.0);
  span.setRigidDimension(-1, 9.0);
  EXPECT_EQ(span.getRigidDimension(0), 0.0);
  EXPECT_EQ(span.getRigidDimension(1), 0.0);
  EXPECT_EQ(span.getRigidDimension(2), 0.0);
}

// A list that is too short is refused as a whole: shapes and distances both stay as they were, so
// the two keep equal lengths. One shape is too few, while one material is enough.
TEST_F(SpanTest, LaidOutListsNeedTwoShapesAndOneMaterial) {
  // Declared ahead of the span, which keeps plain pointers to them; they must outlive it.
  RectangleShape a, b;
  ConcreteMaterial concrete;
  Span span;
  span.setSectionShapes({&a, &b}, {0.0, 10.0});
  span.setSectionShapes({&b}, {5.0});
  EXPECT_EQ(span.getSectionShapes(), (std::vector<BaseShape*>{&a, &b}));
  EXPECT_EQ(span.getSectionDistances(), (std::vector<double>{0.0, 10.0}));
  span.setSectionShapes({&b, &b, &a}, {0.0, 4.0, 10.0});
  EXPECT_EQ(span.getSectionShapes(), (std::vector<BaseShape*>{&b, &b, &a}));
  EXPECT_EQ(span.getSectionDistances(), (std::vector<double>{0.0, 4.0, 10.0}));

  span.setMaterials({&concrete}, {0.0});
  span.setMaterials({}, {});
  EXPECT_EQ(span.getMaterials(), (std::vector<BaseMaterial*>{&concrete}));
  EXPECT_EQ(span.getMaterialDistances(), (std::vector<double>{0.0}));
}

// The stored hinge distances stay put while the count changes; the count decides how many of them
// are reported, beginning with hinge 1.
TEST_F(SpanTest, HingeDistancesFollowTheHingesInUse) {
  Span span;
  span.getHinge(1)->setDistanceInSpan(10.0);
  span.getHinge(2)->setDistanceInSpan(30.0);
  const struct {
    int count;
    std::vector<double> distances;
  } cases[] = {{0, {}}, {1, {10.0}}, {2, {10.0, 30.0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    span.setNumHinges(c.count);
    EXPECT_EQ(span.getHingeDistances(), c.distances);
  }
}

// The hinge object in the span stays the same and just takes over values. Its link to the span and
// the owner of its connection are kept right, although the given hinge names another span.
TEST_F(SpanTest, SetHingeTakesTheValuesIntoTheSpansOwnHinge) {
  Span span, other;
  SpanHinge given;
  given.setDistanceInSpan(8.0);
  given.setHingeInSpan(&other);
  // Taken before the call, to show that pointers to a span's hinge stay good when it is set.
  SpanHinge* own = span.getHinge(2);
  EXPECT_EQ(span.setHinge(2, given), own);
  EXPECT_EQ(own->getDistanceInSpan(), 8.0);
  EXPECT_EQ(own->getHingeInSpan(), &span);
  EXPECT_EQ(own->getConnection().getOwner(), own);
  // Numbers other than 1 and 2 are refused with a null result.
  EXPECT_EQ(span.setHinge(3, given), nullptr);
  EXPECT_EQ(span.setHinge(0, given), nullptr);
}

// Shapes and materials are shared by pointer, but a copy needs hinges of its own that name it as
// their span. If the hinges were shared, moving one in the copy would move it in the source as
// well.
TEST_F(SpanTest, CopiesHaveTheirOwnHingesAndShareShapes) {
  SpanHolder holder;
  fill(holder);
  const Span& source = holder.span;
  Span copy(source);
  EXPECT_EQ(copy.getName(), "Span 1");
  EXPECT_EQ(copy.getSectionShapes(), source.getSectionShapes());
  EXPECT_EQ(copy.getMaterials(), source.getMaterials());
  EXPECT_EQ(copy.getUserNodeDistances(), source.getUserNodeDistances());
  for (int which : {1, 2}) {
    SCOPED_TRACE(which);
    EXPECT_NE(copy.getHinge(which), source.getHinge(which));
    EXPECT_EQ(copy.getHinge(which)->getHingeInSpan(), &copy);
    EXPECT_EQ(copy.getHinge(which)->getConnection().getOwner(), copy.getHinge(which));
    EXPECT_EQ(copy.getHinge(which)->getDistanceInSpan(), source.getHinge(which)->getDistanceInSpan());
  }
  copy.getHinge(1)->setDistanceInSpan(1.0);
  EXPECT_EQ(source.getHinge(1)->getDistanceInSpan(), 30.0);
  EXPECT_EQ(source.getHinge(1)->getHingeInSpan(), &source);

  Span assigned;
  SpanHinge* ownHinge = assigned.getHinge(1);
  assigned = source;
  // Assignment fills the hinges that are already there instead of replacing them, so pointers
  // taken earlier still hold.
  EXPECT_EQ(assigned.getHinge(1), ownHinge);
  EXPECT_EQ(ownHinge->getHingeInSpan(), &assigned);
  EXPECT_EQ(ownHinge->getDistanceInSpan(), 30.0);
  EXPECT_EQ(assigned.getLength(), 96.5);
  EXPECT_EQ(assigned.getRigidDimension(1), 2.5);

  std::unique_ptr<Span> clone(source.clone());
  EXPECT_EQ(clone->getHinge(2)->getHingeInSpan(), clone.get());
}

TEST_F(SpanTest, UseCountsOfShapesMaterialsAndStiffnesses) {
  SpanHolder holder;
  fill(holder);
  Span& span = holder.span;
  // Places are counted, not distinct shapes: this one stands at 0 and at 96.5.
  EXPECT_EQ(span.countShapeUses(holder.shapes[0].get()), 2);
  EXPECT_EQ(span.countShapeUses(holder.shapes[1].get()), 1);
  RectangleShape unused;
  EXPECT_EQ(span.countShapeUses(&unused), 0);
  EXPECT_EQ(span.countMaterialUses(holder.materials[1].get()), 1);
  // Null counts as not used, so it can be asked for without a check.
  EXPECT_EQ(span.countMaterialUses(nullptr), 0);
  Stiffness* stiffness = holder.stiffnesses[0].get();
  // Hinge 2 is not in use, yet its connection still refers to the stiffness.
  EXPECT_EQ(span.getNumHinges(), 1);
  EXPECT_EQ(span.countStiffnessUses(stiffness), 1);
  ConnectionHorz both;
  both.setConnectionType(ConnectionHorz::SPRING);
  both.setTangentStiffness(stiffness);
  both.setSkewStiffness(stiffness);
  span.getHinge(1)->setConnection(both);
  // Hinge 1 now refers to the stiffness twice, for the tangent and the skew direction, and hinge 2
  // still once: 2 + 1 = 3.
  EXPECT_EQ(span.countStiffnessUses(stiffness), 3);
  Stiffness other;
  EXPECT_EQ(span.countStiffnessUses(&other), 0);
}

// The name passed in has no effect on what is made, and the caller takes ownership of it.
TEST_F(SpanTest, FactoryMakesASpanOfAnyName) {
  SpanFactory factory;
  for (const char* name : {"Span", "", "Bent"}) {
    std::unique_ptr<PersistentObject> made(factory.create(name));
    ASSERT_NE(dynamic_cast<Span*>(made.get()), nullptr) << name;
  }
}

TEST_F(SpanTest, SaveLoadSaveKeepsTheBytesInBothUnitSystems) {
  for (int system : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(system);
    use(system, system == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    // A span with empty lists and default hinges has to survive the round trip too.
    SpanHolder plain;
    expectStableRoundTrip(plain);

    SpanHolder holder;
    fill(holder);
    const std::string document = expectStableRoundTrip(holder);
    EXPECT_NE(document.find("<Hinge1 "), std::string::npos);
    EXPECT_NE(document.find("<Hinge2 "), std::string::npos);

    SpanHolder loaded;
    persist_test::loadObject(document, loaded);
    const Span& span = loaded.span;
    EXPECT_EQ(span.getName(), "Span 1");
    // Compared exactly in both unit systems, so saving and loading must not lose a digit.
    EXPECT_EQ(span.getLength(), 96.5);
    EXPECT_TRUE(span.getRigidModelAsLink());
    EXPECT_EQ(span.getNumHinges(), 1);
    EXPECT_EQ(span.getHinge(2)->getDistanceInSpan(), 60.0);
    for (int which : {1, 2}) {
      EXPECT_EQ(span.getHinge(which)->getHingeInSpan(), &span);
      EXPECT_EQ(span.getHinge(which)->getConnection().getOwner(), span.getHinge(which));
    }
    EXPECT_EQ(span.getHinge(2)->getConnection().getConnectionType(), ConnectionHorz::SPRING);
    // The reference must lead to the stiffness read into this holder, not to the one in the holder
    // that was saved.
    EXPECT_EQ(span.countStiffnessUses(loaded.stiffnesses[0].get()), 1);
    // The shape listed twice must come back as one object in both places, not as two equal ones.
    EXPECT_EQ(
        span.getSectionShapes(),
        (std::vector<BaseShape*>{loaded.shapes[0].get(), loaded.shapes[1].get(), loaded.shapes[0].get()}));
    EXPECT_EQ(span.getMaterials(),
              (std::vector<BaseMaterial*>{loaded.materials[0].get(), loaded.materials[1].get()}));
    EXPECT_EQ(span.getSectionDistances(), (std::vector<double>{0.0, 40.0, 96.5}));
    EXPECT_EQ(span.getUserResultDistances(), (std::vector<double>{33.0}));
    EXPECT_EQ(span.getEvenNodes(), 12);
    EXPECT_EQ(span.getEvenResults(), 8);
  }
}

// Changes the first occurrence only. If the text is not found, the test is marked as failed and
// the text returned unchanged, so a change in the saved format shows up here and not as a
// misleading result later.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Hinge counts below 0 or above 2, a negative number of nodes and more than 10000 even results are
// refused. So are distance lists whose size differs from the number of objects: 2 distances for 3
// shapes, or 1 for 2 materials. The error text has to contain the key at fault.
TEST_F(SpanTest, ImplausibleCountsFailTheLoad) {
  SpanHolder holder;
  fill(holder);
  const std::string document = persist_test::saveObject(holder);
  const struct {
    const char* from;
    const char* to;
    const char* key;
  } cases[] = {
      {"<NumHinges Type='I'> 1 <", "<NumHinges Type='I'> 3 <", "NumHinges"},
      {"<NumHinges Type='I'> 1 <", "<NumHinges Type='I'> -1 <", "NumHinges"},
      {"<EvenNodes Type='I'> 12 <", "<EvenNodes Type='I'> -2 <", "EvenNodes"},
      {"<EvenResults Type='I'> 8 <", "<EvenResults Type='I'> 10001 <", "EvenResults"},
      {"<SectionDistances Type='_' Size='3'>", "<SectionDistances Type='_' Size='2'>", "SectionDistances"},
      {"<MaterialDistances Type='_' Size='2'>", "<MaterialDistances Type='_' Size='1'>", "MaterialDistances"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    SpanHolder loaded;
    try {
      persist_test::loadObject(replaced(document, c.from, c.to), loaded);
      // Reached when the load goes through without an exception, which is the failure this test
      // looks for.
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& error) {
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
    }
  }
  // The bounds themselves load.
  SpanHolder loaded;
  // Checks the edges of the permitted ranges: 10000 even results and 0 hinges must both be
  // accepted.
  persist_test::loadObject(
      replaced(replaced(document, "<EvenResults Type='I'> 8 <", "<EvenResults Type='I'> 10000 <"),
               "<NumHinges Type='I'> 1 <", "<NumHinges Type='I'> 0 <"),
      loaded);
  EXPECT_EQ(loaded.span.getEvenResults(), 10000);
}

}  // namespace span_test

namespace span_test {

// Replaces the whole element of the key by a null reference.
std::string nulled(std::string text, const std::string& key) {
  // The space after the key keeps a longer key with the same beginning from matching. The first
  // occurrence is used, so for SkewBearing it is the bearing of the hinge that comes first in the
  // document.
  const std::size_t from = text.find("<" + key + " ");
  const std::string close = "</" + key + ">";
  // Searching from npos finds nothing, so a missing opening tag leaves both positions at npos and
  // the text is returned as it was, with the test marked as failed.
  const std::size_t to = text.find(close, from);
  EXPECT_NE(from, std::string::npos) << key;
  EXPECT_NE(to, std::string::npos) << key;
  if (from != std::string::npos && to != std::string::npos)
    text.replace(from, to + close.size() - from, "<" + key + " Type='@'> 00000000 " + close);
  return text;
}

// Callers take hinges 1 and 2 of a span for granted, so a null in the document must not replace
// them. After loading, the links from hinge to span and from connection to hinge have to be in
// place, whichever element was null.
TEST_F(SpanTest, HingesStoredAsNullStillLeaveTheSpanBothHinges) {
  SpanHolder holder;
  fill(holder);
  const std::string document = persist_test::saveObject(holder);
  for (const char* key : {"Hinge1", "Hinge2", "SkewBearing"}) {
    SCOPED_TRACE(key);
    SpanHolder loaded;
    persist_test::loadObject(nulled(document, key), loaded);
    for (int which : {1, 2}) {
      SpanHinge* hinge = loaded.span.getHinge(which);
      ASSERT_NE(hinge, nullptr);
      EXPECT_EQ(hinge->getHingeInSpan(), &loaded.span);
      EXPECT_EQ(hinge->getConnection().getOwner(), hinge);
      // The value is not checked; the call itself has to work after a null bearing has been read.
      hinge->getSkewBearing();
    }
  }
}

}  // namespace span_test

/*
 * Checks which class names the shape, material and stiffness factories accept, what the made
 * objects answer about themselves, and how names travel through a saved document. Objects come
 * back from a factory as raw PersistentObject pointers, which the tests take into a unique_ptr and
 * then cast to the class they need. The later tests use persist_test to write an object to text
 * and load that text into a second, default-built object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/BridgeModel.h"
#include "model/Stiffness.h"
#include "model/StiffnessFactory.h"
#include "sections/ArbitraryShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/BridgeObject.h"
#include "sections/ConcreteMaterial.h"
#include "sections/MaterialFactory.h"
#include "sections/ShapeFactory.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"

namespace {

class FactoryTableTest : public ModelTest {};

TEST_F(FactoryTableTest, NamesGiveTheirClassOrNothing) {
  ShapeFactory shapes;
  MaterialFactory materials;
  StiffnessFactory stiffnesses;
  // Names match exactly for shapes and materials: a change of case, a trailing blank or the C++
  // class name gives no object. The stiffness factory makes a Stiffness for an empty or foreign
  // name too.
  const struct {
    PersistentObject::Factory* factory;
    const char* name;
    const char* created;  // class name of the object made, null for none
  } cases[] = {
      {&materials, "ArbitraryMaterial", "ArbitraryMaterial"},
      {&materials, "Concrete", "Concrete"},
      {&materials, "Prestress", "Prestress"},
      {&materials, "Steel", "Steel"},
      {&materials, "concrete", nullptr},
      {&materials, "ConcreteMaterial", nullptr},
      {&materials, "", nullptr},
      {&shapes, "ArbitraryShape", "ArbitraryShape"},
      {&shapes, "BoxGSolid", "BoxGSolid"},
      {&shapes, "Rectangle", "Rectangle"},
      {&shapes, "Circle", "Circle"},
      {&shapes, "Oblong", "Oblong"},
      {&shapes, "Octagon", "Octagon"},
      {&shapes, "Hexagon", "Hexagon"},
      {&shapes, "Shape", nullptr},
      {&shapes, "rectangle", nullptr},
      {&shapes, "Rectangle ", nullptr},
      {&stiffnesses, "Stiffness", "Stiffness"},
      {&stiffnesses, "", "Stiffness"},
      {&stiffnesses, "BridgeSupport", "Stiffness"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<PersistentObject> object(c.factory->create(c.name));
    if (c.created == nullptr) {
      EXPECT_EQ(object, nullptr);
      // There is no object to question further, so the checks below are skipped for a refused
      // name.
      continue;
    }
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getClassName(), c.created);
    const auto* named = dynamic_cast<BridgeObject*>(object.get());
    ASSERT_NE(named, nullptr);
    // The class name must come out the same through the NamedObject base as through
    // PersistentObject.
    const NamedObject* asNamed = named;
    EXPECT_EQ(asNamed->getClassName(), c.created);
    EXPECT_EQ(named->getName(), "");
  }
}

TEST_F(FactoryTableTest, CreatedConcreteHoldsItsDefaults) {
  MaterialFactory materials;
  std::unique_ptr<PersistentObject> object(materials.create("Concrete"));
  auto* concrete = dynamic_cast<ConcreteMaterial*>(object.get());
  ASSERT_NE(concrete, nullptr);
  // The defaults are compared with a directly built material, so the test holds no numbers of its
  // own.
  const ConcreteMaterial reference;
  EXPECT_TRUE(concrete->isComputed());
  EXPECT_EQ(concrete->getFprimeC(), reference.getFprimeC());
  EXPECT_EQ(concrete->getElasticModulus(), reference.getElasticModulus());
}

TEST_F(FactoryTableTest, PlainBridgeObject) {
  BridgeObject object;
  EXPECT_EQ(object.clone(), nullptr);
  EXPECT_EQ(object.getClassName(), "BridgeObject");
  const PersistentObject& persistent = object;
  EXPECT_EQ(persistent.getClassName(), "BridgeObject");
  // The persistent interface sits at the object's own address.
  EXPECT_EQ(static_cast<const void*>(&persistent), static_cast<const void*>(&object));
}

TEST_F(FactoryTableTest, NameIsTheFirstKeyAndSurvivesAReload) {
  Stiffness stiffness;
  // The angle brackets, ampersand and quotes are markup characters, so the name survives only if
  // writing and reading agree on their escaping.
  stiffness.setName("Elastomeric <pads> & \"guides\"");
  const std::string document = persist_test::saveObject(stiffness);
  const auto name = document.find("<Name");
  ASSERT_NE(name, std::string::npos);
  EXPECT_LT(name, document.find("<StiffnessType"));
  Stiffness loaded;
  persist_test::loadObject(document, loaded);
  EXPECT_EQ(loaded.getName(), stiffness.getName());

  BridgeModel model;
  model.setName("Creek crossing");
  BridgeModel reloaded;
  persist_test::loadObject(persist_test::saveObject(model), reloaded);
  // The model's own stored name; the model answers its identification record's name.
  EXPECT_EQ(reloaded.BridgeObject::getName(), "Creek crossing");
  EXPECT_EQ(reloaded.getClassName(), "Bridge");
}

}  // namespace

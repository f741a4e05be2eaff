#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Stiffness.h"
#include "model/StiffnessFactory.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double T = 1.0e12;
constexpr double R = 1.0e14;
const char* const kDiagonal[6] = {"KF1F1", "KF2F2", "KF3F3", "KM1M1", "KM2M2", "KM3M3"};

// The six diagonal terms: translations of the first spring, rotations of the second.
std::vector<double> diagonal(const Stiffness& translations, const Stiffness& rotations) {
  std::vector<double> terms;
  for (int i = 0; i < 6; ++i) terms.push_back((i < 3 ? translations : rotations).getTerm(kDiagonal[i]));
  return terms;
}

void expectNoCoupling(const Stiffness& spring) {
  for (const char* key : Stiffness::termKeys()) {
    const std::string name = key;
    if (name.substr(1, 2) != name.substr(3, 2)) {
      EXPECT_EQ(spring.getTerm(key), 0.0) << key;
    }
  }
}

// A document part holding the model's stiffnesses and two connections that refer to them.
class Holder : public BridgeObject {
 public:
  void persist(Persistence& persistence) override {
    BridgeObject::persist(persistence);
    StiffnessFactory factory;
    persistence.transferOwnedList("Stiffnesses", stiffnesses, &factory);
    persistence.transferObject("Horz", horz);
    persistence.transferObject("Vert", vert);
  }
  std::string getClassName() const override { return "Holder"; }

  std::vector<std::unique_ptr<Stiffness>> stiffnesses;
  ConnectionHorz horz;
  ConnectionVert vert;
};

class ConnectionTest : public ModelTest {};

TEST_F(ConnectionTest, HorizontalSpringsOfEveryType) {
  const struct {
    int type;
    std::vector<double> terms;
  } cases[] = {
      {ConnectionHorz::FIX, {T, T, T, R, R, R}},    {ConnectionHorz::PIN, {T, T, T, R, 0, 0}},
      {ConnectionHorz::ROLLER, {0, T, T, R, 0, 0}}, {ConnectionHorz::SLIDER, {0, T, 0, R, 0, 0}},
      {ConnectionHorz::FREE, {0, 0, 0, 0, 0, 0}},
  };
  ConnectionHorz fresh;
  EXPECT_EQ(fresh.getConnectionType(), ConnectionHorz::PIN);
  EXPECT_EQ(diagonal(*fresh.getTangentSpring(), *fresh.getSkewSpring()), cases[1].terms);
  // Every switch from every type leaves nothing of the old one.
  for (const auto& from : cases) {
    for (const auto& to : cases) {
      SCOPED_TRACE(std::to_string(from.type) + " -> " + std::to_string(to.type));
      ConnectionHorz connection;
      connection.setConnectionType(from.type);
      connection.setConnectionType(to.type);
      EXPECT_EQ(diagonal(*connection.getTangentSpring(), *connection.getSkewSpring()), to.terms);
      expectNoCoupling(*connection.getTangentSpring());
      expectNoCoupling(*connection.getSkewSpring());
      EXPECT_EQ(connection.getTangentSpring()->getStiffnessType(), Stiffness::FULL6X6);
    }
  }
}

TEST_F(ConnectionTest, VerticalSpringsOfEveryType) {
  const struct {
    int type;
    std::vector<double> terms;
  } cases[] = {
      {ConnectionVert::FIX, {T, T, T, R, R, R}},      {ConnectionVert::PIN, {T, T, T, 0, 0, 0}},
      {ConnectionVert::PIN_WALL, {T, T, T, R, R, 0}}, {ConnectionVert::ROLLER, {T, 0, T, 0, 0, 0}},
      {ConnectionVert::FREE, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& from : cases) {
    for (const auto& to : cases) {
      SCOPED_TRACE(std::to_string(from.type) + " -> " + std::to_string(to.type));
      ConnectionVert connection;
      connection.setConnectionType(from.type);
      connection.setConnectionType(to.type);
      EXPECT_EQ(diagonal(*connection.getSpring(), *connection.getSpring()), to.terms);
      expectNoCoupling(*connection.getSpring());
    }
  }
}

TEST_F(ConnectionTest, UserStiffnessesOfASpringConnection) {
  Stiffness translation;
  Stiffness rotation;
  ConnectionHorz horz;
  horz.setConnectionType(ConnectionHorz::SPRING);
  EXPECT_EQ(horz.getTangentSpring(), nullptr);
  horz.setTangentStiffness(&translation);
  horz.setSkewStiffness(&translation);
  EXPECT_EQ(horz.countStiffnessUses(&translation), 2);
  horz.setSkewStiffness(&rotation);
  EXPECT_EQ(horz.countStiffnessUses(&translation), 1);
  EXPECT_EQ(horz.getTangentSpring(), &translation);
  EXPECT_EQ(horz.getSkewSpring(), &rotation);

  horz.setConnectionType(ConnectionHorz::ROLLER);
  EXPECT_EQ(horz.countStiffnessUses(&translation), 0);
  EXPECT_EQ(diagonal(*horz.getTangentSpring(), *horz.getSkewSpring()),
            (std::vector<double>{0, T, T, R, 0, 0}));
  horz.setConnectionType(ConnectionHorz::SPRING);
  EXPECT_EQ(horz.getTangentSpring(), nullptr);  // the references were cleared

  ConnectionVert vert;
  vert.setConnectionType(ConnectionVert::SPRING);
  vert.setStiffness(&rotation);
  EXPECT_TRUE(vert.usesStiffness(&rotation));
  EXPECT_FALSE(vert.usesStiffness(&translation));
  EXPECT_EQ(vert.getSpring(), &rotation);
  vert.setConnectionType(ConnectionVert::FIX);
  EXPECT_FALSE(vert.usesStiffness(&rotation));
}

TEST_F(ConnectionTest, CopiesComputeTheirOwnSprings) {
  Stiffness user;
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  spring.setTangentStiffness(&user);
  ConnectionHorz copy(spring);
  EXPECT_EQ(copy.getTangentSpring(), &user);
  copy.setConnectionType(ConnectionHorz::FIX);
  EXPECT_EQ(diagonal(*copy.getTangentSpring(), *copy.getSkewSpring()),
            (std::vector<double>{T, T, T, R, R, R}));
  EXPECT_EQ(spring.getConnectionType(), ConnectionHorz::SPRING);
  EXPECT_EQ(spring.getTangentSpring(), &user);

  ConnectionVert fix;
  fix.setConnectionType(ConnectionVert::FIX);
  ConnectionVert assigned;
  assigned = fix;
  EXPECT_NE(assigned.getSpring(), fix.getSpring());
  EXPECT_EQ(assigned.getSpring()->getTerm("KM3M3"), R);
  std::unique_ptr<ConnectionVert> clone(fix.clone());
  EXPECT_EQ(clone->getSpring()->getTerm("KM3M3"), R);
}

TEST_F(ConnectionTest, DirectionsOfAnOwnerWithoutAxesAreZero) {
  BridgeObject owner;
  ConnectionHorz horz;
  horz.setOwner(&owner);
  for (char code : {'T', 'Y', 'Z'}) EXPECT_EQ(horz.getDirection(code), Point3D(0, 0, 0));
  ConnectionVert vert;
  vert.setOwner(&owner);
  EXPECT_EQ(vert.getDirection('X', 0.5), Point3D(0, 0, 0));
}

TEST_F(ConnectionTest, LoadedTypeAnswersItsOwnSprings) {
  Holder holder;
  holder.horz.setConnectionType(ConnectionHorz::FIX);
  holder.vert.setConnectionType(ConnectionVert::ROLLER);
  const std::string document = persist_test::saveObject(holder);
  EXPECT_NE(document.find("\"ROLLER\""), std::string::npos);

  Holder loaded;  // both connections start as PIN
  persist_test::loadObject(document, loaded);
  EXPECT_EQ(loaded.horz.getConnectionType(), ConnectionHorz::FIX);
  EXPECT_EQ(diagonal(*loaded.horz.getTangentSpring(), *loaded.horz.getSkewSpring()),
            (std::vector<double>{T, T, T, R, R, R}));
  EXPECT_EQ(loaded.vert.getConnectionType(), ConnectionVert::ROLLER);
  EXPECT_EQ(diagonal(*loaded.vert.getSpring(), *loaded.vert.getSpring()),
            (std::vector<double>{T, 0, T, 0, 0, 0}));
}

TEST_F(ConnectionTest, SpringReferencesRoundTrip) {
  for (int units : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(units);
    use(units, units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    Holder holder;
    holder.stiffnesses.push_back(std::make_unique<Stiffness>());
    holder.stiffnesses.push_back(std::make_unique<Stiffness>());
    holder.stiffnesses[0]->setName("Pads");
    holder.stiffnesses[0]->setStiffnessType(Stiffness::TRANSLATION);
    holder.stiffnesses[0]->setTerm("KF1F1", 1234.5);
    holder.stiffnesses[1]->setStiffnessType(Stiffness::ROTATION);
    holder.horz.setOwner(&holder);
    holder.horz.setConnectionType(ConnectionHorz::SPRING);
    holder.horz.setTangentStiffness(holder.stiffnesses[0].get());
    holder.horz.setSkewStiffness(holder.stiffnesses[1].get());
    holder.vert.setConnectionType(ConnectionVert::SPRING);
    holder.vert.setStiffness(holder.stiffnesses[1].get());
    const std::string document = expectStableRoundTrip(holder);

    Holder loaded;
    persist_test::loadObject(document, loaded);
    ASSERT_EQ(loaded.stiffnesses.size(), 2u);
    EXPECT_EQ(loaded.horz.getOwner(), &loaded);
    EXPECT_EQ(loaded.horz.getTangentSpring(), loaded.stiffnesses[0].get());
    EXPECT_EQ(loaded.horz.getSkewSpring(), loaded.stiffnesses[1].get());
    EXPECT_TRUE(loaded.vert.usesStiffness(loaded.stiffnesses[1].get()));
    EXPECT_EQ(loaded.stiffnesses[0]->getTerm("KF1F1"), 1234.5);
    EXPECT_EQ(loaded.stiffnesses[0]->getName(), "Pads");
  }
}

TEST_F(ConnectionTest, UnknownTypeNameFailsTheLoad) {
  Holder holder;
  std::string document = persist_test::saveObject(holder);
  const auto at = document.find("\"PIN\"");
  ASSERT_NE(at, std::string::npos);
  document.replace(at, 5, "\"HINGE\"");
  Holder loaded;
  try {
    persist_test::loadObject(document, loaded);
    FAIL() << "loaded";
  } catch (const PersistenceException& error) {
    EXPECT_NE(std::string(error.what()).find("Enum mapping failure"), std::string::npos) << error.what();
  }
}

}  // namespace

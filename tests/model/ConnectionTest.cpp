/*
 * Checks the springs and axes that bridge connections answer. Setting a type makes a connection
 * compute its springs, except for SPRING, where it hands back the stiffnesses it was given and
 * forgets them on leaving that type. The type tests compare six diagonal terms with a table after
 * each switch, and the document tests save and reload a small holder to see types, references and
 * owners return. The last fixture builds a bridge, or reads one from a document, and compares
 * directions with azimuths worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "model/AlignmentHorz.h"
#include "model/BridgeBuilder.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "model/StiffnessFactory.h"
#include "model/Substructure.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

// Expected term of a restrained translation, with R the same for rotations; a 0 in the tables
// marks a released one.
constexpr double T = 1.0e12;
constexpr double R = 1.0e14;
// The order counts: diagonal() splits the list after the third key, and the tables list their
// terms the same way.
const char* const kDiagonal[6] = {"KF1F1", "KF2F2", "KF3F3", "KM1M1", "KM2M2", "KM3M3"};

// The six diagonal terms: translations of the first spring, rotations of the second.
std::vector<double> diagonal(const Stiffness& translations, const Stiffness& rotations) {
  std::vector<double> terms;
  for (int i = 0; i < 6; ++i) terms.push_back((i < 3 ? translations : rotations).getTerm(kDiagonal[i]));
  return terms;
}

// A key names its two directions in characters 1-2 and 3-4. KF1F1 gives F1 twice and is skipped as
// diagonal; a key whose pairs differ is a coupling term and must be zero.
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
  // Saving and loading both run through here, so a change of order or name changes the document
  // format. The springs go ahead of the connections that refer to them.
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
  // Row 1 is the PIN row, so the order of the table matters to this check of the default type.
  EXPECT_EQ(diagonal(*fresh.getTangentSpring(), *fresh.getSkewSpring()), cases[1].terms);
  // Every switch from every type leaves nothing of the old one.
  for (const auto& from : cases) {
    for (const auto& to : cases) {
      SCOPED_TRACE(std::to_string(from.type) + " -> " + std::to_string(to.type));
      ConnectionHorz connection;
      connection.setConnectionType(from.type);
      connection.setConnectionType(to.type);
      // Translations are read from the tangent spring and rotations from the skew spring. Going
      // from FIX to SLIDER, for instance, must bring the first and third translations and the last
      // two rotations back to 0.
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
  // A connection of this type computes nothing: the answer is null until a stiffness is set, and
  // then it is the very object passed in, not a copy.
  EXPECT_EQ(horz.getTangentSpring(), nullptr);
  horz.setTangentStiffness(&translation);
  horz.setSkewStiffness(&translation);
  EXPECT_EQ(horz.countStiffnessUses(&translation), 2);
  horz.setSkewStiffness(&rotation);
  EXPECT_EQ(horz.countStiffnessUses(&translation), 1);
  EXPECT_EQ(horz.getTangentSpring(), &translation);
  EXPECT_EQ(horz.getSkewSpring(), &rotation);

  // Leaving SPRING drops both references at once, so the count falls to 0 and the answers are
  // computed again. Going back does not restore them.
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
  // The user stiffness is shared by pointer between the copies, yet changing the type of one must
  // leave the other's type and reference alone.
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
  // Computed springs belong to one connection. If assignment copied the pointer, both would answer
  // the same object and a change of type in one could reach the other.
  EXPECT_NE(assigned.getSpring(), fix.getSpring());
  EXPECT_EQ(assigned.getSpring()->getTerm("KM3M3"), R);
  std::unique_ptr<ConnectionVert> clone(fix.clone());
  EXPECT_EQ(clone->getSpring()->getTerm("KM3M3"), R);
}

TEST_F(ConnectionTest, OwnersOfAnotherKindHaveNoDirections) {
  // Each owner below has axes of its own, but not of the kind the connection asks for. The bare
  // substructure is the base of bents and supports, yet neither of them.
  BridgeObject plain;
  Column column;
  Span span;
  Bent bent;
  SpanHinge hinge;
  Substructure substructure;
  const struct {
    const char* what;
    BridgeObject* owner;
  } horizontal[] = {{"no owner", nullptr},
                    {"plain object", &plain},
                    {"column", &column},
                    {"span", &span},
                    {"bare substructure", &substructure}};
  // Bent and hinge are left out because a horizontal connection does take directions from them.
  // The vertical table below is the counterpart: it lists those two but leaves out the column,
  // which has axes for a vertical connection.
  for (const auto& row : horizontal) {
    SCOPED_TRACE(row.what);
    ConnectionHorz connection;
    connection.setOwner(row.owner);
    for (char code : {'X', 'S', 'Z', 'T', 'Y'})
      EXPECT_EQ(connection.getDirection(code), Point3D(0, 0, 0)) << code;
  }
  const struct {
    const char* what;
    BridgeObject* owner;
  } vertical[] = {{"no owner", nullptr}, {"plain object", &plain}, {"bent", &bent}, {"hinge", &hinge}};
  for (const auto& row : vertical) {
    SCOPED_TRACE(row.what);
    ConnectionVert connection;
    connection.setOwner(row.owner);
    for (char code : {'X', 'Y', 'Z'}) EXPECT_EQ(connection.getDirection(code, 1.0), Point3D(0, 0, 0)) << code;
  }
}

TEST_F(ConnectionTest, LoadedTypeAnswersItsOwnSprings) {
  Holder holder;
  // Neither type is the default, so a load that kept the springs of PIN would show: a horizontal
  // FIX has R in the last two terms where PIN has 0.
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
    // The units have to be chosen before the holder is built and stay in force for the loads. The
    // term 1234.5 is compared exactly, so the round trip may not alter it in either system.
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
    // References must resolve to the stiffnesses just loaded. The first holder is still alive, so
    // a link left on its springs would fail these pointer comparisons.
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
  // A fresh holder saves PIN for its connections, and replacing the first match is enough: one
  // unknown name must stop the load.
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

// A three-span bridge on a straight alignment bearing N 60 E: the tangent points along azimuth 60,
// the normal along 150. The directions below are worked out from the azimuths by hand; a unit
// vector of azimuth a (clockwise from north) is (sin a, 0, -cos a), north being -Z and east +X.
class ConnectionAxesTest : public ModelTest {
 protected:
  void SetUp() override { load(nullptr); }

  // Builds the bridge afresh in the open document, or reads it from the given document.
  void load(const std::string* document) {
    // The reset comes first and the model is fetched after it; both paths below then set the other
    // member pointers again, so none is left over from the previous bridge.
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    if (document) {
      persist_test::loadObject(*document, *model_, "BridgeModel");
      BridgeModelInput& input = *model_->getModelInput();
      // These indexes must pick the same objects as the build below: bent 0, abutment 1, column 0
      // and hinge 1 of span 1.
      bent_ = input.getBent(0);
      support_ = input.getBridgeSupport(1);
      column_ = input.getColumn(0);
      hinge_ = input.getSpan(1)->getHinge(1);
      return;
    }
    const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(*model_);
    ArchiBearing alignment;
    alignment.setBearing("N 60 00 00 E");
    model_->getModelInput()->getAlignmentHorz()->setReferenceBearing(alignment);
    model_->getModelInput()->getAlignmentHorz()->compute();
    bent_ = bridge.bents[0];  // "Bent 2", skewed 20 degrees: its line 170, square to it 80
    // Skew adds to the normal's azimuth: 150 + 20 = 170, and the direction across is 90 less, 80.
    bent_->setSkewAngle(deg(20.0));
    support_ = bridge.abutments[1];  // "Abutment 4", on N 10 E, 140 from the normal: the line is 190
    support_->setSkewType(Substructure::BEARING);
    // Read as it stands the bearing has azimuth 10, which is 140 from the normal at 150. The
    // opposite sense, 190, is 40 away, and that is the one the support is expected to answer.
    ArchiBearing line;
    line.setBearing("N 10 00 00 E");
    support_->setSkewBearing(line);
    column_ = bridge.columns[0];  // "Column 1" on bent 2, turned 15 more
    column_->setRotation(deg(15.0));
    SpanHinge joint;
    joint.setName("Joint");
    joint.setDistanceInSpan(bridge.spans[1]->getLength() / 3.0);
    joint.setSkewAngle(deg(-30.0));  // its line 120, across it 30
    // The joint is a local that ends with this method, so the pointer to keep is the one returned
    // for the hinge in the span.
    hinge_ = bridge.spans[1]->setHinge(1, joint);
    bridge.spans[1]->setNumHinges(1);
  }

  static double deg(double degrees) { return unitConverter.toInternalSymbol(degrees, "deg"); }
  static Point3D azimuth(double degrees) {
    const double a = degrees * M_PI / 180.0;
    return Point3D(std::sin(a), 0.0, -std::cos(a));
  }
  static void expectDirection(const Point3D& actual, const Point3D& expected) {
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-12);
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-12);
    EXPECT_NEAR(actual.getZ(), expected.getZ(), 1e-12);
  }

  // Every letter of the three horizontal owners, through the copies their holders hand out.
  void expectHorizontalAxes() {
    const Point3D up(0.0, 1.0, 0.0);
    // Each row holds its connection by value, so these checks also show that a copy handed out
    // keeps its owner; without one the directions would be zero. The across azimuth is the along
    // azimuth minus 90 in each row.
    const struct {
      const char* what;
      ConnectionHorz connection;
      Point3D along, across;
    } rows[] = {
        {"skewed bent", bent_->getConnectionBack(), azimuth(170.0), azimuth(80.0)},
        {"skewed bent, ahead", bent_->getConnectionAhed(), azimuth(170.0), azimuth(80.0)},
        {"support on a reversed bearing", support_->getConnectionBack(), azimuth(190.0), azimuth(100.0)},
        {"turned hinge", hinge_->getConnection(), azimuth(120.0), azimuth(30.0)},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      expectDirection(row.connection.getDirection('X'), row.along);
      expectDirection(row.connection.getDirection('Z'), row.across);
      expectDirection(row.connection.getDirection('S'), row.across);
      expectDirection(row.connection.getDirection('T'), azimuth(60.0));
      expectDirection(row.connection.getDirection('Y'), up);
    }
  }

  // The column base: the real bent line (170) or the square one (150), turned 15; Y a quarter
  // turn on from Z.
  void expectColumnAxes() {
    const ConnectionVert base = column_->getConnectionBottom();
    // At fraction 1.0 the bent's skew counts, 170 + 15 = 185; at 0.0 it does not, 150 + 15 = 165.
    // X is the upright axis here, whereas a horizontal connection has Y upright.
    const struct {
      double fraction;
      double z;
    } rows[] = {{1.0, 185.0}, {0.0, 165.0}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.fraction);
      expectDirection(base.getDirection('X', row.fraction), Point3D(0.0, 1.0, 0.0));
      expectDirection(base.getDirection('Z', row.fraction), azimuth(row.z));
      expectDirection(base.getDirection('Y', row.fraction), azimuth(row.z + 90.0));
    }
  }

  BridgeModel* model_ = nullptr;
  Bent* bent_ = nullptr;
  BridgeSupport* support_ = nullptr;
  Column* column_ = nullptr;
  SpanHinge* hinge_ = nullptr;
};

TEST_F(ConnectionAxesTest, ConnectionsAnswerTheirOwnersAxes) {
  expectHorizontalAxes();
  expectColumnAxes();
}

// The identifier of the object stored under the given name.
std::string identifierOf(const std::string& document, const std::string& name) {
  const auto named = document.find("<Name Type='S'> \"" + name + "\" </Name>");
  EXPECT_NE(named, std::string::npos) << name;
  // The search runs backwards from the name because the ID attribute stands before it in the
  // object's text. Adding 4 skips ID=' to reach the eight characters of the identifier.
  const auto id = document.rfind("ID='", named);
  return document.substr(id + 4, 8);
}

// Makes the first connection stored after the named object name another owner.
void retarget(std::string& document, const std::string& holder, const std::string& owner) {
  const std::string key = "<OwnerBridgeObject Type='@'> ";
  const auto named = document.find("<Name Type='S'> \"" + holder + "\" </Name>");
  ASSERT_NE(named, std::string::npos) << holder;
  // Searching from the holder's name on passes over owner references stored earlier. Eight
  // characters replace eight, so the text around them keeps its place.
  const auto at = document.find(key, named);
  ASSERT_NE(at, std::string::npos) << holder;
  document.replace(at + key.size(), 8, identifierOf(document, owner));
}

TEST_F(ConnectionAxesTest, ReadConnectionsBelongToTheirHoldersWhateverTheDocumentNames) {
  const std::string saved = persist_test::saveObject(*model_, "BridgeModel");
  std::string document = saved;
  // Each connection names a neighbour of other axes: the square bent 3, the unturned column 3
  // and the first span itself, which has no axes for a connection.
  retarget(document, "Bent 2", "Bent 3");
  retarget(document, "Column 1", "Column 3");
  retarget(document, "Joint", "Span 1");
  ASSERT_NE(document, saved);
  load(&document);
  // The names confirm that the indexes in load() found the retargeted objects again; on others the
  // owner checks would prove nothing.
  ASSERT_EQ(bent_->getName(), "Bent 2");
  ASSERT_EQ(column_->getName(), "Column 1");
  ASSERT_EQ(hinge_->getName(), "Joint");
  // The holder has to win over the stored reference. Had bent 2 kept bent 3 as owner, its line
  // would be 150 instead of 170, and a hinge connection owned by a span would answer zero vectors.
  EXPECT_EQ(bent_->getConnectionBack().getOwner(), bent_);
  EXPECT_EQ(column_->getConnectionBottom().getOwner(), column_);
  EXPECT_EQ(hinge_->getConnection().getOwner(), hinge_);
  expectHorizontalAxes();
  expectColumnAxes();
}

}  // namespace

/*
 * Exercises the bridge model as a whole: its default content, its lists and the links between
 * them, the geometry derived from the alignment, and saving and loading. Most tests build a
 * three-span bridge in the open document's model, change one thing through the input or the
 * connectivity and check what follows elsewhere. Loading goes through a reset first, so a saved
 * text always meets a new model. The document tests work on that text directly, either reloading
 * it under another file version or damaging it in one place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppParts.h"
#include "core/DocumentContext.h"
#include "core/PersistenceException.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeGeometry.h"
#include "model/BridgeModel.h"
#include "model/ModelSpanOrder.h"
#include "model/SpanGeometry.h"
#include "model/TransportLine.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace bridge_model_test {

// One metre in the model's internal length unit, the foot: 30 m becomes about 98.43. Expected
// values are written in metres and multiplied by this.
constexpr double kMetre = 1.0 / 0.3048;
constexpr double kTolerance = 1e-9;

class BridgeModelTest : public ModelTest {
 protected:
  void SetUp() override { reset(); }
  // Also called in the middle of tests. The model pointer is fetched again afterwards, and
  // pointers taken from the earlier model must not be used any more.
  void reset() {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
  }
  BridgeModel& model() { return *model_; }
  BridgeModelInput& input() { return *model_->getModelInput(); }

  // Saves the model and loads it into the open document's new model, as File Open does.
  std::string save() { return persist_test::saveObject(model(), "BridgeModel"); }
  // The text has to be saved beforehand, because the reset comes first. Exceptions from the load
  // pass through to the caller, which the test of broken documents relies on.
  void loadIntoNewModel(const std::string& document) {
    reset();
    persist_test::loadObject(document, model(), "BridgeModel");
  }

  BridgeModel* model_ = nullptr;
};

TEST_F(BridgeModelTest, NewModelContentInBothUnitSystems) {
  struct Row {
    int units;
    SpecKind spec;
    double refElevation;
  };
  // The default elevation is a round number in each unit system, not one value converted: 30 m is
  // about 98.43 feet, while the US default is 100.
  const Row rows[] = {{ModelEnvironment::kSI, SpecKind::LrfdSI, 30.0 * kMetre},
                      {ModelEnvironment::kUS, SpecKind::LrfdUS, 100.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.units);
    // The units are chosen before the reset, since the new model takes its defaults from the
    // system then in force.
    use(row.units, row.spec);
    reset();
    EXPECT_NEAR(input().getAlignmentVert()->getRefElev(), row.refElevation, kTolerance);
    ArchiStation* begin = input().getBridgeBeginStation();
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->getStationValue(), 0.0);
    EXPECT_TRUE(begin->getPlusSign());
    // Both alignments must hold the very station object of the input, so that a change to the
    // bridge's begin station reaches all three.
    EXPECT_EQ(input().getAlignmentHorz()->getBridgeBeginStation(), begin);
    EXPECT_EQ(input().getAlignmentVert()->getBridgeBeginStation(), begin);
    BridgeSupport* support = input().getTheDefaultSupport();
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->getName(), "Default");
    EXPECT_FALSE(support->isJointed());
    EXPECT_EQ(support->getConnectionBack().getConnectionType(), ConnectionHorz::ROLLER);
    EXPECT_EQ(support->getConnectionAhed().getConnectionType(), ConnectionHorz::ROLLER);
    // Counts cannot be negative, so a sum of zero proves that every one of these lists is empty.
    EXPECT_EQ(input().getNumBridgeSupports() + input().getNumDefaultSupports() + input().getNumSpans() +
                  input().getNumBents() + input().getNumColumns() + input().getNumColumnTypes() +
                  input().getNumSectionShapes() + input().getNumMaterials() + input().getNumStiffnesses(),
              0);
    EXPECT_NE(input().getGeneralID(), nullptr);
    EXPECT_NE(input().getGeneralData(), nullptr);
    EXPECT_NE(input().getGeneralDataMisc(), nullptr);
    EXPECT_EQ(documentContext().bridgeModel(), &model());
  }
}

TEST_F(BridgeModelTest, AModelBuiltBesideTheDocumentNeverBecomesTheDocuments) {
  const DocumentContext& context = documentContext();
  ASSERT_EQ(context.bridgeModel(), &model());
  ASSERT_EQ(context.find<BridgeGeometry>(), &model());
  ASSERT_EQ(context.find<SpanOrder>(), model().getSpanOrder());
  {
    // Built directly, cloned, and made by the document's own parts as a working copy would be.
    BridgeModel workingCopy;
    std::unique_ptr<BridgeModel> clone(model().clone());
    AppParts& parts = environment().manager().getParts();
    // The deleter carries the parts object that made the model, so the model goes back to its
    // maker when the pointer is destroyed.
    std::unique_ptr<BridgeModel, PartDeleter<BridgeModel>> made(parts.createBridgeModel(),
                                                                PartDeleter<BridgeModel>{&parts});
    // The context is asked while all three models are alive; a constructor that registered its
    // model as the document's would show up here.
    for (const BridgeModel* other : {&workingCopy, clone.get(), made.get()}) {
      EXPECT_EQ(context.bridgeModel(), &model());
      EXPECT_NE(context.find<BridgeGeometry>(), other);
      EXPECT_EQ(context.find<BridgeGeometry>(), &model());
      EXPECT_EQ(context.find<SpanOrder>(), model().getSpanOrder());
    }
  }
  // Their going takes nothing of the document's with it.
  EXPECT_EQ(documentContext().bridgeModel(), &model());
  EXPECT_EQ(documentContext().find<BridgeGeometry>(), &model());
  EXPECT_EQ(documentContext().find<SpanOrder>(), model().getSpanOrder());
}

TEST_F(BridgeModelTest, NameComesFromTheIdentificationRecord) {
  EXPECT_EQ(model().getName(), "");
  BridgeIdentity identity;
  identity.Name = "Creek crossing";
  input().getGeneralID()->setIdentity(identity);
  EXPECT_EQ(model().getName(), "Creek crossing");
  EXPECT_EQ(save().find("Creek crossing") != std::string::npos, true);
  // The qualified call bypasses the model's own getName. The base name stays empty because the
  // identification record is the only place where the name is kept.
  EXPECT_EQ(model().BridgeObject::getName(), "");
}

TEST_F(BridgeModelTest, InsertKeepsConnectivityEntriesInStep) {
  Span* a = bridge_test::addSpan(model(), "A", 10.0);
  auto b = std::make_unique<Span>();
  Span* bp = b.get();
  input().insertSpan(std::move(b), input().getNumSpans());
  auto c = std::make_unique<Span>();
  Span* cp = c.get();
  // Inserting at 0 moves the others up: A, b becomes c, A, b.
  input().insertSpan(std::move(c), 0);
  EXPECT_EQ(input().getSpan(0), cp);
  EXPECT_EQ(input().getSpan(1), a);
  EXPECT_EQ(input().getSpan(2), bp);
  // Links follow their span when a new one goes in front.
  model().getConnectivity()->connectSpan(a, nullptr, nullptr);
  auto d = std::make_unique<Span>();
  // The order is now d, c, A, b, so A has moved from index 1 to 2. Its links must move with it, or
  // they would be read as those of another span. A is also the first span along the bridge despite
  // its index, since it is the only one connected.
  input().insertSpan(std::move(d), 0);
  EXPECT_NE(model().getConnectivity()->getSubBackOfSpan(a), nullptr);
  EXPECT_EQ(model().getConnectivity()->getFirstSpan(), a);

  Span foreign;
  // Looking up a span the model does not own is an ordinary question answered with -1, whereas a
  // bad index throws. With four spans the valid indexes are 0 to 3, so 4 and -1 both fail, as does
  // removing from the empty list of bents.
  EXPECT_EQ(input().getSpanIndex(&foreign), -1);
  EXPECT_THROW(input().getSpan(4), std::out_of_range);
  EXPECT_THROW(input().getSpan(-1), std::out_of_range);
  EXPECT_THROW(input().removeBent(0), std::out_of_range);
  // Index 3 is b, the last of d, c, A, b. The caller receives ownership, so the pointer compared
  // below is still alive.
  std::unique_ptr<Span> removed = input().removeSpan(3);
  EXPECT_EQ(removed.get(), bp);
  EXPECT_EQ(input().getNumSpans(), 3);
}

TEST_F(BridgeModelTest, InUseChecks) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  // The pier shape and the concrete are used through the column type only (and the girder).
  EXPECT_TRUE(input().isSectionShapeUsed(input().getSectionShape(1)));
  EXPECT_TRUE(input().isMaterialUsed(input().getMaterial(0)));
  EXPECT_TRUE(input().isColumnTypeUsed(bridge.columnType));
  EXPECT_TRUE(input().isStiffnessUsed(bridge.stiffness));

  ConnectionHorz fix;
  fix.setConnectionType(ConnectionHorz::FIX);
  // The back connection of this bent was the last one naming the set, so replacing it with a fixed
  // one releases the set.
  bridge.bents[1]->setConnectionBack(fix);
  EXPECT_FALSE(input().isStiffnessUsed(bridge.stiffness));
  // The ahead connection of a substructure that is not jointed is not modelled, but the document
  // still writes the set it names: the set stays in use, or its delete would leave a document that
  // refuses to save.
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  spring.setSkewStiffness(bridge.stiffness);
  bridge.bents[1]->setConnectionAhed(spring);
  EXPECT_TRUE(input().isStiffnessUsed(bridge.stiffness));
  // Switching the joint on and off must not alter the answer; only replacing the connection below
  // frees the set.
  bridge.bents[1]->setJointed(true);
  EXPECT_TRUE(input().isStiffnessUsed(bridge.stiffness));
  bridge.bents[1]->setJointed(false);
  bridge.bents[1]->setConnectionAhed(fix);
  EXPECT_FALSE(input().isStiffnessUsed(bridge.stiffness));
  // A span with no hinges still counts its hinges' connections.
  SpanHinge hinge;
  hinge.setConnection(spring);
  bridge.spans[0]->setHinge(1, hinge);
  EXPECT_TRUE(input().isStiffnessUsed(bridge.stiffness));
}

// The ahead connection of a substructure that is not jointed is not modelled, but the document
// writes the sets it names: such a set stays in use, for its delete would leave a document that
// refuses to save.
TEST_F(BridgeModelTest, ASetAnUnmodelledConnectionStillNamesStaysInUse) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  // A set of its own, so that no other connection of the bridge can keep it in use. The index -1
  // appends, which is why the set is then found at the last index.
  input().insertStiffness(std::make_unique<Stiffness>(), -1);
  const int index = input().getNumStiffnesses() - 1;
  Stiffness* set = input().getStiffness(index);
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  spring.setTangentStiffness(set);
  spring.setSkewStiffness(set);
  bridge.abutments[0]->setConnectionAhed(spring);
  ASSERT_FALSE(bridge.abutments[0]->isJointed());
  EXPECT_TRUE(input().isStiffnessUsed(set));

  // The unique_ptr keeps the set alive while the connection still points at it. Saving fails
  // because the set is no longer in the model's list, so the reference cannot be written.
  std::unique_ptr<Stiffness> removed = input().removeStiffness(index);
  EXPECT_THROW(save(), PersistenceException);
  // Back at its old index the set can be named again, and the same model saves.
  input().insertStiffness(std::move(removed), index);
  EXPECT_NO_THROW(save());
}

TEST_F(BridgeModelTest, TemplateSupportKeepsItsStiffnessInUse) {
  // This set is never inserted into the model: the check goes by address over the connections, not
  // by the list of sets.
  Stiffness stiffness;
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  spring.setTangentStiffness(&stiffness);
  input().getTheDefaultSupport()->setConnectionBack(spring);
  EXPECT_TRUE(input().isStiffnessUsed(&stiffness));
  // New default supports take the template's connections.
  Span* span = bridge_test::addSpan(model(), "S", 10.0);
  // Connecting a span with no substructures gives it default supports at its ends, made from the
  // template as it stands at that moment.
  model().getConnectivity()->connectSpan(span, nullptr, nullptr);
  EXPECT_EQ(input().getDefaultSupport(0)->getConnectionBack().getTangentSpring(), &stiffness);
  ConnectionHorz pin;
  pin.setConnectionType(ConnectionHorz::PIN);
  input().getTheDefaultSupport()->setConnectionBack(pin);
  // Passes the template's new connections on to default supports that already exist. The set is
  // free only once neither the template nor any of these supports names it.
  input().applyDefaultSupport();
  EXPECT_EQ(input().getDefaultSupport(1)->getConnectionBack().getConnectionType(), ConnectionHorz::PIN);
  EXPECT_FALSE(input().isStiffnessUsed(&stiffness));
}

TEST_F(BridgeModelTest, GeometryAlongTheBridge) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  // The spans are 30, 40 and 30 m long, so the third begins at 70 m. Passing null instead of a
  // span gives the end of the bridge, 100 m.
  EXPECT_NEAR(model().getSpanBeginDistance(bridge.spans[2]), 70.0 * kMetre, kTolerance);
  EXPECT_NEAR(model().getSpanBeginDistance(nullptr), 100.0 * kMetre, kTolerance);
  EXPECT_NEAR(model().getSubstructureDistance(bridge.bents[1]), 70.0 * kMetre, kTolerance);
  EXPECT_NEAR(model().getSubstructureDistance(bridge.abutments[1]), 100.0 * kMetre, kTolerance);
  // The default alignment runs east from the origin at elevation 30 m; the girder is 2 m deep.
  const double top = 30.0 * kMetre;
  const Point3D bent = model().getSubstructurePoint(bridge.bents[0]);
  EXPECT_NEAR(bent.getX(), 30.0 * kMetre, 1e-6);
  // The substructure point lies 1 m below the top, half the girder's depth, while the soffit lies
  // the full 2 m below.
  EXPECT_NEAR(bent.getY(), top - 1.0 * kMetre, 1e-6);
  EXPECT_NEAR(bent.getZ(), 0.0, 1e-6);
  EXPECT_NEAR(bridge.bents[0]->getSoffitElevation(), top - 2.0 * kMetre, 1e-6);
  EXPECT_NEAR(spanElevation(*bridge.spans[1], 5.0, "top"), top, 1e-6);
  // Columns at -3 m and 3 m lie north and south of the reference point, tops under the soffit.
  const Point3D first = bridge.bents[0]->getColumnEndPoint(bridge.columns[0], Bent::ColumnPoint::top, 1.0);
  EXPECT_NEAR(first.getZ(), -3.0 * kMetre, 1e-6);
  EXPECT_NEAR(first.getY(), top - 2.0 * kMetre, 1e-6);
  // North is negative Z here, so a normal of +Z points south, to the right of the eastward
  // alignment.
  const Point3D dir = spanDirection(*bridge.spans[0], "N", 3.0);
  EXPECT_NEAR(dir.getZ(), 1.0, kTolerance);
  // A hinge finds its bridge distance through the open model.
  SpanHinge hinge;
  hinge.setDistanceInSpan(5.0);
  // The pointer returned by setHinge is used because the local hinge was never part of a span. The
  // result is the span's begin, 30 m, plus 5 internal units.
  EXPECT_NEAR(bridge.spans[1]->getHingeBridgeDistance(*bridge.spans[1]->setHinge(1, hinge)),
              30.0 * kMetre + 5.0, kTolerance);
}

TEST_F(BridgeModelTest, ColumnsFollowTheSoffitByTheirHeightMode) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  Column& byLength = *bridge.columns[0];
  Column& byElevation = *bridge.columns[1];
  byLength.setDefineHeight("asLength");
  // Both columns start 20 high. The second keeps its default mode, which holds the bottom
  // elevation instead of the length.
  byLength.setBotElevation(byLength.getTopElevation() - 20.0);
  byElevation.setBotElevation(byElevation.getTopElevation() - 20.0);
  const double bottom = byElevation.getBotElevation();
  input().getAlignmentVert()->setRefElev(input().getAlignmentVert()->getRefElev() + 5.0);
  // The alignment has to be computed before the columns are updated, because their tops follow the
  // soffit derived from it. Raised by 5, the first column keeps its height of 20 and moves up,
  // while the second keeps its bottom and grows to 25.
  input().getAlignmentVert()->compute();
  model().updateBentColumns();
  EXPECT_NEAR(byLength.getHeight(), 20.0, 1e-6);
  EXPECT_NEAR(byElevation.getBotElevation(), bottom, 1e-6);
  EXPECT_NEAR(byElevation.getHeight(), 25.0, 1e-6);
  // A top below the bottom keeps the height instead.
  input().getAlignmentVert()->setRefElev(input().getAlignmentVert()->getRefElev() - 40.0);
  input().getAlignmentVert()->compute();
  model().updateBentColumns();
  EXPECT_NEAR(byElevation.getHeight(), 25.0, 1e-6);
}

TEST_F(BridgeModelTest, WholeModelAndItsCloneSaveIdentically) {
  environment().setFileVersion("1.8.3");
  bridge_test::buildThreeSpanBridge(model());
  input().getGeneralData()->setRelativeHumidity(55.0);
  const std::string first = save();
  // Pointers from the built bridge are stale after this, so the checks look everything up again
  // through the input.
  loadIntoNewModel(first);
  EXPECT_EQ(input().getNumSpans(), 3);
  EXPECT_EQ(input().getNumColumns(), 4);
  EXPECT_EQ(input().getBent(1)->getNumColumns(), 2);
  EXPECT_EQ(input().getColumn(2)->getBent(), input().getBent(1));
  EXPECT_EQ(input().getGeneralData()->getRelativeHumidity(), 55.0);
  const std::string second = save();
  loadIntoNewModel(second);
  // The comparison is between the saves of two loaded models. The first save, from the model built
  // in code, is not itself compared.
  EXPECT_EQ(save(), second);

  std::unique_ptr<BridgeModel> copy(model().clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->getModelInput()->getSpan(0), input().getSpan(0));
  // The clone's links must lead to its own spans; a link copied as a plain pointer would lead back
  // into the source model.
  EXPECT_EQ(copy->getConnectivity()->getFirstSpan(), copy->getModelInput()->getSpan(0));
  EXPECT_EQ(persist_test::saveObject(*copy, "BridgeModel"), second);
  EXPECT_EQ(documentContext().bridgeModel(), &model());
}

TEST_F(BridgeModelTest, OldDocumentKeepsDefaultGeneralData) {
  environment().setFileVersion("1.8.3");
  input().getGeneralData()->setRelativeHumidity(12.5);
  const std::string document = save();
  // The default is read from a temporary model, which lives until the end of this statement, so
  // the number is copied out in time.
  const double fresh = BridgeModel().getModelInput()->getGeneralData()->getRelativeHumidity();
  // The same text is loaded twice and only the version changes. At 0.9.9 the stored 12.5 is
  // ignored and the default stays; at 1.0.0 it is read.
  environment().setFileVersion("0.9.9");
  loadIntoNewModel(document);
  EXPECT_EQ(input().getGeneralData()->getRelativeHumidity(), fresh);
  environment().setFileVersion("1.0.0");
  loadIntoNewModel(document);
  EXPECT_EQ(input().getGeneralData()->getRelativeHumidity(), 12.5);
}

// Changes the first match only. If there is none, the failed check names the missing text and the
// document comes back unchanged, so a later change of the saved format shows up here.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The template support stored under another class name.
std::string templateClass(std::string text, const std::string& name) {
  const auto start = text.find("<TheDefaultSupport");
  // The search starts at the template's element because ordinary supports may carry the same class
  // name earlier in the text.
  const auto at = text.find("ClassName='Support'", start);
  // 19 is the length of ClassName='Support' with its quotes.
  text.replace(at, 19, "ClassName='" + name + "'");
  return text;
}

// The first entry of a reference list pointed at the object stored under the other key.
std::string pointFirstEntryAt(std::string text, const std::string& listKey, const std::string& targetKey) {
  const auto target = text.find("<" + targetKey + " Type='O' ID='");
  // The offset skips the key and the 15 fixed characters around it: the opening bracket and the 14
  // from the space before Type to the quote after ID=. The 8 characters that follow are taken as
  // the object's id.
  const std::string id = text.substr(target + targetKey.size() + 15, 8);
  const auto list = text.find("<" + listKey + " ");
  // The 10 skips the marker itself, so the position is that of the first entry's id, which is
  // overwritten in place with one of equal length.
  const auto entry = text.find("Type='@'> ", list) + 10;
  text.replace(entry, 8, id);
  return text;
}

// The list of three stored under the key with its last entry taken out and its size lowered.
std::string shortenedList(std::string text, const std::string& listKey) {
  const std::string start = "<" + listKey + " Type='_' Size='3'>";
  const auto list = text.find(start);
  // If the list is not stored with size 3, the search above finds nothing and replace throws, so
  // the helper cannot silently return an undamaged text.
  text.replace(list, start.size(), "<" + listKey + " Type='_' Size='2'>");
  // Steps back to the start of the line holding the third entry; the erase then takes that line
  // and its line break. This relies on each entry being stored on a line of its own.
  const auto third = text.rfind('\n', text.find("<_3 ", list)) + 1;
  text.erase(third, text.find('\n', third) + 1 - third);
  return text;
}

TEST_F(BridgeModelTest, BrokenDocumentsAreRefusedNamingTheKey) {
  environment().setFileVersion("1.8.3");
  bridge_test::buildThreeSpanBridge(model());
  const std::string good = save();
  struct Row {
    const char* what;
    std::string document;
    const char* key;
  };
  // Each row damages one thing in an otherwise good document and names the key that the error has
  // to mention.
  const Row rows[] = {
      {"unknown bent class", replaced(good, "ClassName='Bent'", "ClassName='Pier'"), "Bents"},
      {"bent among the supports", replaced(good, "ClassName='Support'", "ClassName='Bent'"),
       "BridgeSupports"},
      {"unknown template class", templateClass(good, "X"), "TheDefaultSupport"},
      {"span end on the template support", pointFirstEntryAt(good, "SubBackOfSpan", "TheDefaultSupport"),
       "SubBackOfSpan"},
      {"span ahead of itself", pointFirstEntryAt(good, "SpanAhedOfSpan", "_1"), "SpanAhedOfSpan"},
      {"short span links", shortenedList(good, "SpanBackOfSpan"), "SpanBackOfSpan"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // EXPECT_THROW would not show the message, so the exception is caught by hand. The key is
    // looked for with its quotes, so that a longer key containing it does not count. Each row
    // loads into a new model, so one failed load cannot affect the next.
    try {
      loadIntoNewModel(row.document);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + row.key + "\""), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace bridge_model_test

namespace bridge_model_test {

TEST_F(BridgeModelTest, ColumnPointsStepAtOffsetsAndDrawWithinTheSection) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  Column& column = *bridge.columns[1];
  // Distances along the column are measured upwards from this bottom point, and all expected
  // points are built from it.
  const Point3D base = bridge.bents[0]->getColumnEndPoint(&column, Bent::ColumnPoint::bottom, 1.0);
  // Y of a square bent under an eastward alignment points west.
  const Point3D y = column.getAxis('Y', 1.0);
  EXPECT_NEAR(y.getX(), -1.0, kTolerance);
  // The first number is the height of the step, the second the offset along the column's Y axis.
  bridge.columnType->setOffsets({Point3D(5.0, 1.0, 0.0)});
  struct Row {
    double distance;
    char side;
    double shiftX;
  };
  // Below the step the axis stands off by minus the offset: 1 along -Y, that is 1 east.
  const Row rows[] = {{2.0, '0', 1.0}, {5.0, '-', 1.0}, {5.0, '+', 0.0}, {8.0, '0', 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(1, row.side) + std::to_string(row.distance));
    const Point3D p = column.getPointAt(row.distance, row.side, 1.0);
    EXPECT_NEAR(p.getX(), base.getX() + row.shiftX, kTolerance);
    EXPECT_NEAR(p.getY(), base.getY() + row.distance, kTolerance);
    EXPECT_NEAR(p.getZ(), base.getZ(), kTolerance);
  }
  TransportLine centre;
  centre.setLineType(0);
  column.fillTransportLine(centre);
  // Bottom to the step, across it, and on to the top.
  ASSERT_EQ(centre.getSegmentStarts().size(), 3u);
  EXPECT_NEAR(centre.getSegmentEnds()[2].getY(), column.getTopElevation(), kTolerance);

  // The offsets are cleared so that the axis is straight and the distance from the bottom point
  // holds over the whole height.
  bridge.columnType->setOffsets({});
  const double radius = 0.75 * kMetre;
  for (int lineType : {1, 2}) {
    SCOPED_TRACE(lineType);
    TransportLine outline;
    outline.setLineType(lineType);
    column.fillTransportLine(outline);
    ASSERT_FALSE(outline.getSegmentStarts().empty());
    for (const Point3D& p : outline.getSegmentStarts()) {
      const double dx = p.getX() - base.getX();
      const double dz = p.getZ() - base.getZ();
      // Only the distance in plan counts, and it is only an upper limit, so the same check serves
      // both line types. The small allowance covers rounding for points on the edge.
      EXPECT_LE(std::sqrt(dx * dx + dz * dz), radius + 1e-6);
      EXPECT_GE(p.getY(), column.getBotElevation() - 1e-6);
      EXPECT_LE(p.getY(), column.getTopElevation() + 1e-6);
    }
  }
}

}  // namespace bridge_model_test

namespace bridge_model_test {

// A straight alignment on bearing N 45 E: every bearing and point follows it through the model.
TEST_F(BridgeModelTest, TurnedAlignmentReachesHingesBentsAndPoints) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  ArchiBearing northEast;
  northEast.setBearing("N 45 00 00 E");
  input().getAlignmentHorz()->setReferenceBearing(northEast);
  // The new bearing is followed by compute before hinges, bents or points are asked for.
  input().getAlignmentHorz()->compute();
  SpanHinge hinge;
  hinge.setDistanceInSpan(5.0);
  const SpanHinge* inSpan = bridge.spans[1]->setHinge(1, hinge);
  // Azimuths run clockwise from north, so the tangent is 45 degrees and the normal, a quarter turn
  // to the right, is 135.
  EXPECT_NEAR(unitConverter.fromInternalSymbol(inSpan->getNormalBearing(), "deg"), 135.0, 1e-9);
  EXPECT_NEAR(unitConverter.fromInternalSymbol(inSpan->getTangentBearing(), "deg"), 45.0, 1e-9);
  EXPECT_NEAR(unitConverter.fromInternalSymbol(bridge.bents[1]->getNormalAzimuth(), "deg"), 135.0, 1e-9);
  // The second bent is 70 m along the line. At 45 degrees that is about 49.5 m east and as much
  // north, and north is negative Z.
  const double along = 70.0 * kMetre / std::sqrt(2.0);
  const Point3D bent = bridge.bents[1]->getLocation();
  EXPECT_NEAR(bent.getX(), along, 1e-6);
  EXPECT_NEAR(bent.getZ(), -along, 1e-6);
  // Columns at +3 m lie along the normal (south-east) of the bent's point.
  const Point3D column = bridge.bents[1]->getPointAt(3.0 * kMetre, 1.0);
  // The normal points south-east, so 3 m along it adds about 2.12 m to both X and Z.
  EXPECT_NEAR(column.getX() - bent.getX(), 3.0 * kMetre / std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(column.getZ() - bent.getZ(), 3.0 * kMetre / std::sqrt(2.0), 1e-6);
}

}  // namespace bridge_model_test

namespace bridge_model_test {

TEST_F(BridgeModelTest, RemovingABentTakesItsLinksAlong) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  BridgeConnectivity& links = *model().getConnectivity();
  // The editors detach first: the first bent leaves a default support in its place.
  links.disconnectSubstructure(bridge.bents[0]);
  std::unique_ptr<Bent> removed = input().removeBent(0);
  EXPECT_EQ(removed.get(), bridge.bents[0]);
  // The second bent has moved from index 1 to 0. Its links must have moved too, so it still stands
  // between spans 2 and 3.
  EXPECT_EQ(links.getSpanBackOfSub(bridge.bents[1]), bridge.spans[1]);
  EXPECT_EQ(links.getSpanAhedOfSub(bridge.bents[1]), bridge.spans[2]);
  EXPECT_TRUE(input().isDefaultSupport(links.getSubAhedOfSpan(bridge.spans[0])));
  // The removed bent's columns still name it; the editors delete them with it.
  EXPECT_EQ(removed->getNumColumns(), 2);
}

}  // namespace bridge_model_test

/*
 * Pins down how a BasicLoad is stored: the keys and names it writes, what a read accepts or
 * refuses, and which values the begin and end selectors reach. StoredLoad transfers the same keys
 * as plain items and works in both directions. Through stored() it shows what a real load wrote;
 * filled by hand and saved, it yields documents for a BasicLoad to read, including shapes the load
 * would not write itself. Refusals arrive as PersistenceException, and refusalOf hands back their
 * text so that tests can compare it with the line found by lineOfKey.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/PersistTestSupport.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "loads/BasicLoad.h"

namespace {

using persist_test::loadObject;
using persist_test::saveObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The stored keys of a basic load read as plain items, so a test sees exactly what a document
// holds, and writes documents of any shape for the load to read.
struct StoredLoad : PersistentObject {
  // Serves saving and loading alike, so each key must match the one BasicLoad uses, letter for
  // letter. A key added to BasicLoad has to be added here as well before a test can see it.
  void persist(Persistence& p) override {
    p.transferString("Name", name);
    p.transferString("LoadType", loadType);
    p.transferString("LoadVector", loadVector);
    p.transferString("LoadDirection", loadDirection);
    p.transferString("LoadSystem", loadSystem);
    p.transferString("SpecialCode", specialCode);
    p.transferBool("SingleDOF", singleDOF);
    p.transferReal("DistanceBeg", distanceBeg);
    p.transferReal("DistanceEnd", distanceEnd);
    p.transferBool("DistIsRatio", distIsRatio);
    p.transferReal("MagnitudeBeg", magnitudeBeg);
    p.transferReal("MagnitudeEnd", magnitudeEnd);
    p.transferVector("MagBegArray", magBegArray);
    p.transferVector("MagEndArray", magEndArray);
  }
  std::string getClassName() const override { return "BasicLoad"; }

  // The start values differ from what a default BasicLoad stores: "unset" against an empty name,
  // -1 against 0, false against true for SingleDOF, and empty arrays against six zeros. A key that
  // was not read therefore cannot pass for a default.
  std::string name = "unset", loadType, loadVector, loadDirection, loadSystem, specialCode = "unset";
  bool singleDOF = false, distIsRatio = true;
  double distanceBeg = -1, distanceEnd = -1, magnitudeBeg = -1, magnitudeEnd = -1;
  std::vector<double> magBegArray, magEndArray;
};

// A point force along the global Y axis by its one magnitude, as the load dialogs store it.
StoredLoad globalPointForceY() {
  StoredLoad document;
  document.loadType = "POINT";
  document.loadVector = "FORCE";
  document.loadDirection = "Y";
  document.loadSystem = "GLOBAL";
  // Must be true for the document to be readable, since a load stored with SingleDOF false is
  // refused. The arrays stay empty and the distances and magnitudes at -1 unless the test sets
  // them.
  document.singleDOF = true;
  return document;
}

// The line of the key's item in the text, counted from 1; 0 without one.
long lineOfKey(const std::string& text, const std::string& key) {
  // Looks for the opening of a tag, so the first tag that begins with the key counts, even if its
  // name goes on.
  const std::size_t at = text.find("<" + key);
  if (at == std::string::npos) return 0;
  return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
}

// What reading the text as a basic load refuses; "loaded" when it reads.
std::string refusalOf(const std::string& text) {
  // Other kinds of exception are not caught and fail the calling test, so a returned text is
  // either a persistence refusal or "loaded".
  BasicLoad load;
  try {
    loadObject(text, load);
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "loaded";
}

StoredLoad stored(BasicLoad& load) {
  StoredLoad keys;
  // Passes through the saved text instead of the getters, so an error shared by a setter and its
  // getter cannot hide what was written.
  loadObject(saveObject(load), keys);
  return keys;
}

// The twelve numbers of the two sets are all different, so swapped ends or shifted components show
// up in a comparison.
const BasicLoad::Components kBegin{1.5, -2.0, 3.25, 40.0, -50.0, 6.0};
const BasicLoad::Components kEnd{-7.0, 8.5, -9.0, 100.0, 110.0, -120.0};

TEST(BasicLoadTest, DefaultLoadIsStoredAsAnUncodedOneComponentPointForce) {
  BasicLoad load;
  const StoredLoad keys = stored(load);
  EXPECT_EQ(keys.name, "");
  EXPECT_EQ(keys.loadType, "POINT");
  EXPECT_EQ(keys.loadVector, "FORCE");
  EXPECT_EQ(keys.loadDirection, "X");
  EXPECT_EQ(keys.loadSystem, "LOCAL");
  EXPECT_EQ(keys.specialCode, "");
  EXPECT_TRUE(keys.singleDOF);
  EXPECT_FALSE(keys.distIsRatio);
  EXPECT_EQ(keys.distanceBeg, 0.0);
  EXPECT_EQ(keys.distanceEnd, 0.0);
  EXPECT_EQ(keys.magnitudeBeg, 0.0);
  EXPECT_EQ(keys.magnitudeEnd, 0.0);
  // Both arrays are written in full, six zeros each, although the load has only one component.
  EXPECT_THAT(keys.magBegArray, ElementsAre(0, 0, 0, 0, 0, 0));
  EXPECT_THAT(keys.magEndArray, ElementsAre(0, 0, 0, 0, 0, 0));
}

TEST(BasicLoadTest, EnumerationsAreStoredByName) {
  struct Row {
    int type, vector, direction, system;
    const char *typeName, *vectorName, *directionName, *systemName;
  };
  // Together the rows use both types, all three directions and both systems. FORCE is not among
  // the vectors here; the default load above covers it.
  const Row rows[] = {
      {BasicLoad::DISTRIBUTED, BasicLoad::MOMENT, BasicLoad::Y, BasicLoad::GLOBAL, "DISTRIBUTED", "MOMENT",
       "Y", "GLOBAL"},
      {BasicLoad::POINT, BasicLoad::DISPLACEMENT, BasicLoad::Z, BasicLoad::LOCAL, "POINT", "DISPLACEMENT",
       "Z", "LOCAL"},
      {BasicLoad::POINT, BasicLoad::ROTATION, BasicLoad::X, BasicLoad::GLOBAL, "POINT", "ROTATION", "X",
       "GLOBAL"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vectorName);
    BasicLoad load;
    load.setLoadType(row.type);
    load.setLoadVector(row.vector);
    load.setLoadDirection(row.direction);
    load.setLoadSystem(row.system);
    const StoredLoad keys = stored(load);
    EXPECT_EQ(keys.loadType, row.typeName);
    EXPECT_EQ(keys.loadVector, row.vectorName);
    EXPECT_EQ(keys.loadDirection, row.directionName);
    EXPECT_EQ(keys.loadSystem, row.systemName);

    BasicLoad loaded;
    // Reading the text back checks the name tables in the other direction, from the stored name to
    // the constant.
    loadObject(saveObject(load), loaded);
    EXPECT_EQ(loaded.getLoadType(), row.type);
    EXPECT_EQ(loaded.getLoadVector(), row.vector);
    EXPECT_EQ(loaded.getLoadDirection(), row.direction);
    EXPECT_EQ(loaded.getLoadSystem(), row.system);
  }
}

TEST(BasicLoadTest, EndSelectorPicksTheEndValuesOnlyForEnd) {
  BasicLoad load;
  load.setMagnitude(BasicLoad::BEGIN, 10.0);
  load.setMagnitude(BasicLoad::END, 20.0);
  // Written through NONE and read back below through BEGIN as well: the two selectors share the
  // begin value, and only END reaches the other one.
  load.setDistance(BasicLoad::NONE, 1.0);
  load.setDistance(BasicLoad::END, 2.0);
  load.setMagnitudes(BasicLoad::NONE, kBegin);
  load.setMagnitudes(BasicLoad::END, kEnd);

  struct Row {
    int selector;
    double magnitude, distance;
    BasicLoad::Components components;
  };
  // The NONE row expects exactly the values of the BEGIN row.
  for (const Row& row : {Row{BasicLoad::BEGIN, 10.0, 1.0, kBegin}, Row{BasicLoad::NONE, 10.0, 1.0, kBegin},
                         Row{BasicLoad::END, 20.0, 2.0, kEnd}}) {
    SCOPED_TRACE(row.selector);
    EXPECT_EQ(load.getMagnitude(row.selector), row.magnitude);
    EXPECT_EQ(load.getDistance(row.selector), row.distance);
    BasicLoad::Components components{};
    load.getMagnitudes(row.selector, components);
    EXPECT_EQ(components, row.components);
    // The overload for a plain array must fill all six entries, so the caller has to provide room
    // for six.
    double plain[6] = {};
    load.getMagnitudes(row.selector, plain);
    EXPECT_THAT(plain, ElementsAreArray(row.components));
  }
}

TEST(BasicLoadTest, EndComponentsAreStoredUnderMagBegArrayAndBeginComponentsUnderMagEndArray) {
  // Both selectors for the begin values are tried, since the exchange of the stored arrays must
  // not depend on which one set them.
  for (int beginSelector : {BasicLoad::BEGIN, BasicLoad::NONE}) {
    SCOPED_TRACE(beginSelector);
    BasicLoad load;
    load.setMagnitudes(BasicLoad::END, kEnd);
    // A plain array instead of Components, so the begin values go through the other overload of
    // setMagnitudes.
    const double begin[6] = {kBegin[0], kBegin[1], kBegin[2], kBegin[3], kBegin[4], kBegin[5]};
    load.setMagnitudes(beginSelector, begin);
    load.setMagnitude(BasicLoad::BEGIN, 3.0);
    load.setMagnitude(BasicLoad::END, 4.0);
    const StoredLoad keys = stored(load);
    // The array keys hold the opposite end's components, unlike MagnitudeBeg and MagnitudeEnd.
    // Saving and reading make the same exchange, so a load comes back unchanged; altering just one
    // side would swap the ends on each round trip, and altering both would swap them in documents
    // already stored.
    EXPECT_THAT(keys.magBegArray, ElementsAreArray(kEnd));
    EXPECT_THAT(keys.magEndArray, ElementsAreArray(kBegin));
    // The single magnitudes keep their own names.
    EXPECT_EQ(keys.magnitudeBeg, 3.0);
    EXPECT_EQ(keys.magnitudeEnd, 4.0);

    BasicLoad loaded;
    loadObject(saveObject(load), loaded);
    BasicLoad::Components components{};
    loaded.getMagnitudes(BasicLoad::END, components);
    EXPECT_EQ(components, kEnd);
    loaded.getMagnitudes(BasicLoad::BEGIN, components);
    EXPECT_EQ(components, kBegin);
  }
}

TEST(BasicLoadTest, StoredArraysShorterThanSixFillWhatTheyHold) {
  StoredLoad document;
  document.name = "settlement";
  document.loadType = "DISTRIBUTED";
  document.loadVector = "FORCE";
  document.loadDirection = "Y";
  document.loadSystem = "GLOBAL";
  document.specialCode = "initialDL";
  document.singleDOF = true;
  // Because of the exchanged keys, these three values arrive as begin components and the six of
  // MagBegArray as end components.
  document.magEndArray = {1.0, 2.0, 3.0};
  document.magBegArray = {11.0, 12.0, 13.0, 14.0, 15.0, 16.0};
  BasicLoad load;
  // Nines mark the entries the read leaves alone. Three stored values replace the first three,
  // giving 1, 2, 3, 9, 9, 9: a short array neither clears the rest nor pads it with zeros.
  load.setMagnitudes(BasicLoad::BEGIN, BasicLoad::Components{9, 9, 9, 9, 9, 9});
  loadObject(saveObject(document), load);

  BasicLoad::Components components{};
  load.getMagnitudes(BasicLoad::BEGIN, components);
  EXPECT_THAT(components, ElementsAre(1.0, 2.0, 3.0, 9, 9, 9));
  load.getMagnitudes(BasicLoad::END, components);
  EXPECT_THAT(components, ElementsAre(11.0, 12.0, 13.0, 14.0, 15.0, 16.0));
  EXPECT_EQ(load.getName(), "settlement");
  EXPECT_EQ(load.getSpecialCode(), "initialDL");
  EXPECT_EQ(load.getLoadType(), BasicLoad::DISTRIBUTED);
  EXPECT_EQ(load.getLoadDirection(), BasicLoad::Y);
}

// Components past the sixth would never be read, and the next save would drop them: the
// document is refused naming the array and its line.
TEST(BasicLoadTest, StoredArraysLongerThanSixAreRefused) {
  // The flag picks the key to lengthen, not the end of the load: true stands for MagBegArray,
  // which holds the end components.
  for (const bool begin : {false, true}) {
    SCOPED_TRACE(begin ? "MagBegArray" : "MagEndArray");
    StoredLoad document = globalPointForceY();
    // Both arrays start at the permitted six, and only one then gets a seventh entry, so the
    // refusal must name that one.
    document.magBegArray = {11.0, 12.0, 13.0, 14.0, 15.0, 16.0};
    document.magEndArray = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    (begin ? document.magBegArray : document.magEndArray).push_back(17.0);
    const std::string text = saveObject(document);
    const std::string key = begin ? "MagBegArray" : "MagEndArray";
    const std::string refusal = refusalOf(text);
    // Matching just the start and the end of the message leaves the path in front of the key open,
    // while key, line and both counts are fixed.
    EXPECT_THAT(refusal, ::testing::EndsWith("." + key + " at line " + std::to_string(lineOfKey(text, key)) +
                                             " holds 7 entries but takes at most 6"));
    EXPECT_THAT(refusal, ::testing::StartsWith("the container "));
  }
}

TEST(BasicLoadTest, MissingKeysLeaveTheDefaults) {
  // A document with a single key, as if the others had not been stored.
  struct NameOnly : PersistentObject {
    void persist(Persistence& p) override { p.transferString("Name", name); }
    std::string name = "old";
  } document;
  BasicLoad load;
  loadObject(saveObject(document), load);
  EXPECT_EQ(load.getName(), "old");
  EXPECT_EQ(load.getLoadType(), BasicLoad::POINT);
  // A missing SingleDOF keeps its default of true; if it were taken as false, the document would
  // be refused.
  EXPECT_TRUE(load.getSingleDOF());
}

TEST(BasicLoadTest, NamesOutsideTheTablesFailTheLoadAndValuesOutsideThemTheSave) {
  const char* fields[] = {"LoadType", "LoadVector", "LoadDirection", "LoadSystem"};
  for (const char* field : fields) {
    SCOPED_TRACE(field);
    // SingleDOF stays false here, which is itself a reason for refusal. The expected message shows
    // that the bad name is reported ahead of it.
    StoredLoad document;
    document.loadType = "POINT";
    document.loadVector = "FORCE";
    document.loadDirection = "X";
    document.loadSystem = "LOCAL";
    // Binds a reference to the member the key stands for, so one loop can spoil each in turn;
    // LoadDirection is the remaining case. The other three keep valid names, so the error can only
    // concern this field.
    std::string& bad = std::string(field) == "LoadType"     ? document.loadType
                       : std::string(field) == "LoadVector" ? document.loadVector
                       : std::string(field) == "LoadSystem" ? document.loadSystem
                                                            : document.loadDirection;
    bad = "W";
    BasicLoad load;
    try {
      loadObject(saveObject(document), load);
      // Reached only if the read did not throw; without it, an accepted bad name would let the
      // test pass silently.
      ADD_FAILURE() << "the document was read";
    } catch (const PersistenceException& e) {
      // Only the text up to the line number is compared, so the layout of the saved document does
      // not matter.
      const std::string expected = "Enum mapping failure for Root." + std::string(field) + " (\"W\") at line ";
      EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
    }
  }
  BasicLoad load;
  // The setter takes the number without complaint, and the save is what fails, because no
  // direction name belongs to 3.
  load.setLoadDirection(3);
  EXPECT_THROW(saveObject(load), PersistenceException);
}

TEST(BasicLoadTest, CopiesCarryEveryFieldIncludingMultiComponentSettlements) {
  BasicLoad load;
  load.setName("rotation");
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setLoadVector(BasicLoad::ROTATION);
  load.setLoadDirection(BasicLoad::Z);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setSpecialCode("code");
  // Set away from its default of true, so a copy that loses the flag would be noticed.
  load.setSingleDOF(false);
  load.setMagnitudes(BasicLoad::BEGIN, kBegin);
  load.setMagnitudes(BasicLoad::END, kEnd);
  load.setDistance(BasicLoad::BEGIN, 0.25);
  load.setDistance(BasicLoad::END, 0.75);
  load.setDistIsRatio(true);

  // Comparing saved texts covers every stored field at once. A field left at its default is not
  // really tested, because a copy that forgot it would look the same; a new field therefore needs
  // a value of its own above.
  const std::string original = saveObject(load);
  BasicLoad copy(load);
  EXPECT_EQ(saveObject(copy), original);
  // The caller owns the clone, and the unique_ptr deletes it.
  std::unique_ptr<BasicLoad> clone(load.clone());
  EXPECT_EQ(saveObject(*clone), original);
  BasicLoad assigned;
  assigned = load;
  EXPECT_EQ(saveObject(assigned), original);
  // Only the program's own loads carry six components; a document's never do.
  BasicLoad loaded;
  // Saving a load of six components works, as the copies above show; it is the read that refuses
  // it.
  EXPECT_THROW(loadObject(original, loaded), PersistenceException);
  load.setSingleDOF(true);
  const std::string single = saveObject(load);
  // Uses the same object the refused read was aimed at: a later successful read must leave nothing
  // behind from that attempt, so the texts have to match.
  loadObject(single, loaded);
  EXPECT_EQ(saveObject(loaded), single);
}

// The dialogs store every placed load by its one magnitude; the six components would be analysed
// while the magnitude is shown. Reading refuses the load, naming it, the key and its line.
TEST(BasicLoadTest, AStoredLoadOfSixComponentsIsRefused) {
  StoredLoad document = globalPointForceY();
  document.name = "Brake";
  // The flag alone triggers the refusal: both arrays of this document are empty, yet it is turned
  // down.
  document.singleDOF = false;
  const std::string text = saveObject(document);
  EXPECT_THAT(refusalOf(text), ::testing::StartsWith("The load \"Brake\" stores SingleDOF false at line " +
                                                     std::to_string(lineOfKey(text, "SingleDOF")) +
                                                     ": its six components (MagBegArray, MagEndArray) would be "
                                                     "analysed"));
  BasicLoad load;
  // The same document with only the flag turned back reads without error, which ties the refusal
  // to SingleDOF and not to the name or another key.
  document.singleDOF = true;
  loadObject(saveObject(document), load);
  EXPECT_TRUE(load.getSingleDOF());
}

}  // namespace

/*
 * Treats a stiffness as a set of named terms plus a kind. The tests write terms by key, switch the
 * kind, copy the record and send it through its text form with saveObject and loadObject. A change
 * of kind zeroes the terms outside it, while setting or loading a term pays no heed to the kind,
 * so the order of calls decides which values survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PersistenceException.h"
#include "model/Stiffness.h"
#include "support/ModelEnvironment.h"

namespace {

class StiffnessTest : public ModelTest {};

TEST_F(StiffnessTest, NewStiffnessIsFullAndZero) {
  Stiffness stiffness;
  EXPECT_EQ(stiffness.getStiffnessType(), Stiffness::FULL6X6);
  for (const char* key : Stiffness::termKeys()) EXPECT_EQ(stiffness.getTerm(key), 0.0) << key;
  EXPECT_NE(persist_test::saveObject(stiffness).find("\"FULL6X6\""), std::string::npos);
}

TEST_F(StiffnessTest, OnlyUpperTriangleNamesExist) {
  Stiffness stiffness;
  stiffness.setTerm("KF1F2", 3.0);
  EXPECT_EQ(stiffness.getTerm("KF1F2"), 3.0);
  // Keys match exactly: swapped indices, lower case, a trailing blank and a cut-off name all miss.
  // A miss reads as -1.0, which sets it apart from an unset term at 0.0.
  for (const char* key : {"KF2F1", "KM2F1", "kf1f1", "KF1F1 ", "", "KF1"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(stiffness.getTerm(key), -1.0);
    stiffness.setTerm(key, 9.0);  // ignored
  }
  // The whole table is read again, so a 9.0 that landed on some other term would show.
  for (const char* key : Stiffness::termKeys())
    EXPECT_EQ(stiffness.getTerm(key), std::string(key) == "KF1F2" ? 3.0 : 0.0) << key;
}

TEST_F(StiffnessTest, KindClearsTheTermsOutsideIt) {
  const struct {
    int kind;
    const char* kept[3];
  } cases[] = {{Stiffness::TRANSLATION, {"KF1F1", "KF2F2", "KF3F3"}},
               {Stiffness::ROTATION, {"KM1M1", "KM2M2", "KM3M3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Stiffness stiffness;
    // With 5.0 everywhere, a later 0.0 can only come from the change of kind.
    for (const char* key : Stiffness::termKeys()) stiffness.setTerm(key, 5.0);
    stiffness.setStiffnessType(c.kind);
    int nonzero = 0;
    for (const char* key : Stiffness::termKeys()) {
      const std::string name = key;
      const bool kept = name == c.kept[0] || name == c.kept[1] || name == c.kept[2];
      EXPECT_EQ(stiffness.getTerm(key), kept ? 5.0 : 0.0) << key;
      nonzero += stiffness.getTerm(key) != 0.0;
    }
    // A kept name missing from termKeys() would never be met in the loop; only this total would
    // reveal it.
    EXPECT_EQ(nonzero, 3);
    // Back to the full matrix: nothing cleared comes back; terms may be set outside the kind.
    stiffness.setStiffnessType(Stiffness::FULL6X6);
    EXPECT_EQ(stiffness.getTerm("KF1F2"), 0.0);
    stiffness.setStiffnessType(c.kind);
    stiffness.setTerm("KF2M3", 1.0);
    EXPECT_EQ(stiffness.getTerm("KF2M3"), 1.0);
  }
}

TEST_F(StiffnessTest, CopyFromIsAssignment) {
  Stiffness source;
  source.setName("Bearing pad");
  source.setStiffnessType(Stiffness::TRANSLATION);
  source.setTerm("KF2F2", 7.0);
  Stiffness target;
  // Must end as 0.0: copying replaces the terms and does not merge the source's into what was
  // there.
  target.setTerm("KM3M3", 1.0);
  target.copyFrom(source);
  EXPECT_EQ(target.getName(), "Bearing pad");
  EXPECT_EQ(target.getStiffnessType(), Stiffness::TRANSLATION);
  EXPECT_EQ(target.getTerm("KF2F2"), 7.0);
  EXPECT_EQ(target.getTerm("KM3M3"), 0.0);
  std::unique_ptr<Stiffness> clone(source.clone());
  EXPECT_EQ(clone->getTerm("KF2F2"), 7.0);
}

TEST_F(StiffnessTest, KindNamesKeepTheirComma) {
  Stiffness stiffness;
  stiffness.setStiffnessType(Stiffness::TRANSLATION);
  stiffness.setTerm("KF1M1", 2.5);  // loading does not clear terms outside the kind
  const std::string document = expectStableRoundTrip(stiffness);
  EXPECT_NE(document.find("\"TRANSLATION,\""), std::string::npos) << document;
  Stiffness loaded;
  persist_test::loadObject(document, loaded);
  EXPECT_EQ(loaded.getStiffnessType(), Stiffness::TRANSLATION);
  EXPECT_EQ(loaded.getTerm("KF1M1"), 2.5);

  std::string withoutComma = document;
  // 12 is the length of the name with its comma. If the name were not found, replace would throw
  // std::out_of_range.
  withoutComma.replace(withoutComma.find("TRANSLATION,"), 12, "TRANSLATION");
  Stiffness refused;
  try {
    persist_test::loadObject(withoutComma, refused);
    FAIL() << "loaded";
  } catch (const PersistenceException& error) {
    EXPECT_NE(std::string(error.what()).find("Enum mapping failure"), std::string::npos) << error.what();
  }
}

TEST_F(StiffnessTest, UnreadableTermFailsNamingKeyTextAndLine) {
  Stiffness stiffness;
  std::string document = persist_test::saveObject(stiffness);
  const std::string item = "<KF3M2 Type='R'> 0 </KF3M2>";
  const auto at = document.find(item);
  // Stops here if the writer's spacing changes, since the text above must match to the blank.
  ASSERT_NE(at, std::string::npos) << document;
  document.replace(at, item.size(), "<KF3M2 Type='R'> stiff </KF3M2>");
  Stiffness loaded;
  try {
    persist_test::loadObject(document, loaded);
    FAIL() << "loaded";
  } catch (const PersistenceException& error) {
    EXPECT_NE(std::string(error.what()).find("the value of KF3M2 is not a number (stiff) at line"), std::string::npos)
        << error.what();
  }
}

}  // namespace

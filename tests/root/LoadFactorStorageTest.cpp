/*
 * Saves documents with edited load factors, reads them back and checks both the stored lists and
 * the rebuilt table. What is stored is the difference from a fresh table: three parallel lists
 * give the combination index, row index and factor of each changed cell, beside the lists for the
 * user's own combinations. Entries are applied to a table rebuilt from the specification and the
 * document's user loads, so an index that does not fit that table refuses the document. Two stored
 * documents cover versions 0.7.7 and 0.7.8, between which the reading of entries begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadDocumentSupport.h"
#include "core/AppManager.h"
#include "core/PersistenceException.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "support/TempFiles.h"

namespace {

using load_document::dataPath;
using load_document::openDocument;
using load_document::replaceElement;
using load_document::saveText;
using test_support::writeText;
using ::testing::HasSubstr;

// Cuts the first element of that name out of the text, tags included. The search is for "<" and
// the key without a delimiter, so a key must not be the beginning of an earlier element's name.
std::string element(const std::string& document, const std::string& key) {
  const std::size_t open = document.find("<" + key);
  if (open == std::string::npos) return "(missing)";
  const std::string closing = "</" + key + ">";
  const std::size_t close = document.find(closing, open);
  const std::size_t tagEnd = document.find('>', open);
  // An element closed in its own start tag has no end tag, so this return has to come before the
  // position of the end tag is used.
  if (document[tagEnd - 1] == '/') return document.substr(open, tagEnd + 1 - open);
  return document.substr(open, close + closing.size() - open);
}

// The values of a stored list, without markup: "0 1" for two integer items.
std::string values(const std::string& list) {
  std::string out;
  std::size_t at = 0;
  // An item starts with "<_" but ends with "</_", so end tags are not taken for items. From "<_1
  // Type='I'> 0 </_1>" the text between the tags is " 0 ", trimmed to "0"; strings keep their
  // quotes. Text without items, such as "(missing)", gives an empty string.
  while ((at = list.find("<_", at)) != std::string::npos) {
    const std::size_t start = list.find('>', at) + 1;
    const std::size_t end = list.find("</", start);
    std::string value = list.substr(start, end - start);
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    if (!out.empty()) out += ' ';
    out += value;
    at = end;
  }
  return out;
}

class LoadFactorStorageTest : public LoadDocumentTest {
 public:
  // Public for the edits of the case tables.
  LoadFactors& factors() { return *loads().getLoadFactors(); }

  // One user vehicle and one user load set, with their rows in the table.
  void addUserLoads() {
    // The present vehicles and flags are fetched first and handed back with the new one, because
    // setVehicles takes the whole list.
    std::vector<LiveLoadVehicle*> list;
    std::vector<int> flags;
    loads().getVehicles(list, flags);
    LiveLoadVehicle vehicle;
    vehicle.setName("Crane Vehicle");
    list.push_back(&vehicle);
    flags.push_back(1);
    loads().setVehicles(list, flags);
    UserLoadSet set;
    set.setName("Wind");
    loads().setUserLoadSets({&set});
    // Comes after both lists are set, so that the table gets the rows of the new vehicle and load
    // set; the tests change factors only after this.
    factors().buildDefaults();
  }

  // Reads the combination's whole column, changes one row and writes the column back, so the other
  // rows keep their factors. The row is not range-checked here.
  void setFactor(int combination, int row, double value) {
    std::vector<double> column;
    factors().getCombinationFactors(combination, column);
    column[static_cast<std::size_t>(row)] = value;
    factors().setCombinationFactors(combination, column);
  }
  double factor(int combination, int row) {
    return factors().getFactors()[static_cast<std::size_t>(combination)][static_cast<std::size_t>(row)];
  }

  // Returns the text as it was written, before reading; afterwards factors() shows the table of
  // the document read back.
  std::string saveAndReload() {
    const std::string saved = saveText(app(), path);
    openDocument(app(), path);
    return saved;
  }

  // Must stay declared before path, which is a reference into it: members are initialised in order
  // of declaration.
  const test_support::TempFile file{"factors.orv"};
  const std::string& path = file.path();
};

TEST_F(LoadFactorStorageTest, ADocumentKeepsOnlyWhatDiffersFromAFreshTable) {
  // Rows of an LRFD table with one user vehicle and one user load set: ("DC", "MAX", "") is
  // row 1, the user vehicle's row follows the three live-load rows from row 30, the user load
  // set's two rows follow the specification's 50 rows and the vehicle's.
  constexpr int kDcMax = 1;
  // The live-load rows are 30, 31 and 32, so the vehicle's is 33.
  constexpr int kUserVehicle = 33;
  constexpr int kStrI = 0;
  // The specification's combinations have indices 0 to 10, so the first user combination gets 11,
  // the index expected in the last case.
  constexpr int kSpecCombinations = 11;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture; the constexpr indices above can be
    // used in them without it.
    void (*edit)(LoadFactorStorageTest&);
    const char* combinations;
    const char* combIXs;
    const char* typeIXs;
    const char* factors;
  };
  const Case cases[] = {
      {"a fresh table", [](LoadFactorStorageTest&) {}, "", "", "", ""},
      {"one changed factor", [](LoadFactorStorageTest& t) { t.setFactor(kStrI, kDcMax, 1.3); }, "", "0", "1",
       "1.3"},
      {"a factor set back",
       [](LoadFactorStorageTest& t) {
         // Setting the old value again must leave no entry: what counts is the difference at the
         // time of saving, not whether a cell was edited.
         const double was = t.factor(kStrI, kDcMax);
         t.setFactor(kStrI, kDcMax, 1.3);
         t.setFactor(kStrI, kDcMax, was);
       },
       "", "", "", ""},
      {"a user combination of zeros",
       [](LoadFactorStorageTest& t) { t.factors().addCombination("MINE", "My combination", "STR"); },
       "\"MINE\"", "", "", ""},
      {"a user combination on the user vehicle",
       [](LoadFactorStorageTest& t) {
         const int mine = t.factors().addCombination("MINE", "My combination", "STR");
         t.setFactor(mine, kUserVehicle, 1.5);
       },
       "\"MINE\"", "11", "33", "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new document, because the one before left its reloaded document,
    // user loads included, in the same fixture.
    newDocument(SpecKind::LrfdUS);
    addUserLoads();
    ASSERT_EQ(factors().getNumSpecCombinations(), kSpecCombinations);
    ASSERT_EQ(factors().getNumRows(), 50 + 1 + 2);
    c.edit(*this);
    // Copied before the reload, which replaces the table it is compared with.
    const std::vector<std::vector<double>> edited = factors().getFactors();
    std::vector<std::string> names, descriptions, kinds;
    factors().getCombinations(names, descriptions, kinds);

    const std::string saved = saveAndReload();
    EXPECT_EQ(values(element(saved, "UserCombinations")), c.combinations);
    EXPECT_EQ(values(element(saved, "UserCombIXs")), c.combIXs);
    EXPECT_EQ(values(element(saved, "UserTypeIXs")), c.typeIXs);
    EXPECT_EQ(values(element(saved, "UserFactors")), c.factors);

    // Loading rebuilds the same table.
    EXPECT_EQ(factors().getFactors(), edited);
    std::vector<std::string> loadedNames, loadedDescriptions, loadedKinds;
    factors().getCombinations(loadedNames, loadedDescriptions, loadedKinds);
    EXPECT_EQ(loadedNames, names);
    EXPECT_EQ(loadedDescriptions, descriptions);
    EXPECT_EQ(loadedKinds, kinds);
    // A user combination read back must not be counted among the specification's.
    EXPECT_EQ(factors().getNumSpecCombinations(), kSpecCombinations);
  }
}

TEST_F(LoadFactorStorageTest, AnLfdTableStoresItsUserRowsByTheirLfdPositions) {
  newDocument(SpecKind::Lfd);
  addUserLoads();
  // LFD: the user vehicle's row 6 follows "L+IH" and "L+IP" from row 4; the set's one row 23.
  ASSERT_EQ(factors().getNumRows(), 22 + 1 + 1);
  setFactor(0, 6, 2.0);
  setFactor(0, 23, 1.1);
  const std::vector<std::vector<double>> edited = factors().getFactors();
  const std::string saved = saveAndReload();
  // The vehicle that has row 33 in the LRFD table is stored here as row 6, so a stored row index
  // has a meaning only under the document's own specification.
  EXPECT_EQ(values(element(saved, "UserTypeIXs")), "6 23");
  EXPECT_EQ(factors().getFactors(), edited);
}

TEST_F(LoadFactorStorageTest, ARemovedSpecificationCombinationLeavesTheOthersTheirFactors) {
  newDocument(SpecKind::LrfdUS);
  // Looked up by name while "STR-I" is still there; removing that one, at index 0, shifts the
  // indices of those behind it, which is why the checks below also go by name.
  const int strII = factors().findCombination("STR-II");
  setFactor(strII, 1, 1.6);
  factors().removeCombination(factors().findCombination("STR-I"));
  const int mine = factors().addCombination("MINE", "Mine", "SER");
  setFactor(mine, 1, 0.5);

  saveAndReload();
  // The stored form cannot say that "STR-I" was removed: it comes back with the specification's
  // factors, and every other combination keeps its own.
  EXPECT_EQ(factors().findCombination("STR-I"), 0);
  EXPECT_EQ(factors().getFactor("STR-II", "DC", "MAX", ""), 1.6);
  EXPECT_EQ(factors().getFactor("MINE", "DC", "MAX", ""), 0.5);
  // At saving there were 11 - 1 + 1 = 11 combinations; with "STR-I" back there are the
  // specification's 11 and "MINE".
  EXPECT_EQ(factors().getNumCombinations(), 12);
}

TEST_F(LoadFactorStorageTest, EntriesOutsideTheRebuiltTableRefuseTheDocument) {
  newDocument(SpecKind::LrfdUS);
  // One changed cell gives each of the three entry lists exactly one item, which the cases then
  // contradict one list at a time. Without user loads the table has 11 combinations and 50 rows,
  // so 11 and 50 are the first indices past the end.
  setFactor(0, 1, 1.3);
  const std::string saved = saveText(app(), path);
  struct Case {
    const char* key;
    const char* replacement;
    const char* message;
  };
  const Case cases[] = {
      {"UserCombIXs", "<UserCombIXs Type='_' Size='1'><_1 Type='I'> 11 </_1></UserCombIXs>",
       "\"UserCombIXs\" names combination 11, outside the 11 combinations"},
      {"UserCombIXs", "<UserCombIXs Type='_' Size='1'><_1 Type='I'> -1 </_1></UserCombIXs>",
       "\"UserCombIXs\" names combination -1"},
      {"UserTypeIXs", "<UserTypeIXs Type='_' Size='1'><_1 Type='I'> 50 </_1></UserTypeIXs>",
       "\"UserTypeIXs\" names row 50, outside the 50 rows"},
      {"UserFactors", "<UserFactors Type='_' Size='0'></UserFactors>",
       "\"UserFactors\" holds 0 entries where \"UserCombIXs\" holds 1"},
      {"UserTypeIXs",
       "<UserTypeIXs Type='_' Size='2'><_1 Type='I'> 1 </_1><_2 Type='I'> 2 </_2></UserTypeIXs>",
       "\"UserTypeIXs\" holds 2 entries where \"UserCombIXs\" holds 1"},
      {"UserCombDescrips", "<UserCombDescrips Type='_' Size='1'><_1 Type='S'> \"x\" </_1></UserCombDescrips>",
       "\"UserCombDescrips\" holds 1 entries where \"UserCombinations\" holds 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replacement);
    expectRefused(path, replaceElement(saved, c.key, c.replacement), c.message);
  }
}

TEST_F(LoadFactorStorageTest, EntriesThatDoNotFitAreRefusedBeforeTheTableChanges) {
  newDocument(SpecKind::LrfdUS);
  addUserLoads();
  setFactor(0, 52, 1.2);  // the user load set's "MAX" row
  // Takes the differences from the table into the stored entries without saving, so that
  // applyUserEntries can be tried directly against changed user loads.
  factors().collectUserEntries();
  const std::vector<std::vector<double>> before = factors().getFactors();

  // Without the load set the rebuilt table ends at row 50.
  loads().setUserLoadSets({});
  try {
    factors().applyUserEntries();
    ADD_FAILURE() << "the entries were applied";
  } catch (const PersistenceException& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"UserTypeIXs\" names row 52, outside the 51 rows"));
  }
  // The table still has all 53 rows: neither removing the load set nor the refused entries changed
  // it, so the indices are checked before anything is rebuilt.
  EXPECT_EQ(factors().getFactors(), before);
}

TEST_F(LoadFactorStorageTest, ADocumentOlderThan078ResetsTheTableWithANotice) {
  RecordingPump pump;
  // The session's document is LRFD; the old document is LFD with a user vehicle and a user load
  // set, and stores a factor in a form that is no longer read.
  newDocument(SpecKind::LrfdUS);
  openDocument(app(), dataPath("loads-0.7.7.orv"));

  // Stops the test here if there is no notice, since the next check reads the first one.
  ASSERT_EQ(pump.all.size(), 1u);
  EXPECT_EQ(
      pump.all[0],
      "This input file was created by Orvale version 0.7.8 or\r\nearlier.  Orvale no longer supports files "
      "this old.\r\n\r\nTo ensure that load factors are accurate, enter the\r\nload factor window and reset "
      "the factors to the\r\nspecification values.");
  // The table is the specification's, with zero rows for the document's user vehicle and set.
  EXPECT_EQ(factors().getNumSpecCombinations(), 19);
  EXPECT_EQ(factors().getNumCombinations(), 19);
  EXPECT_EQ(factors().getNumRows(), 22 + 1 + 1);
  std::vector<std::string> codes, qualifiers, cases;
  factors().getRowKeys(codes, qualifiers, cases);
  EXPECT_EQ(codes[6], "L+I");
  EXPECT_EQ(qualifiers[6], "Crane Vehicle");
  EXPECT_EQ(qualifiers[23], "Wind");
  // Built while the old document is open, so it has the same rows for the user vehicle and set;
  // equality shows that no stored factor was taken over.
  LoadFactors fresh;
  EXPECT_EQ(factors().getFactors(), fresh.getFactors());
}

TEST_F(LoadFactorStorageTest, ADocumentOf078ReadsItsEntries) {
  RecordingPump pump;
  newDocument(SpecKind::LrfdUS);
  // Read before the stored document replaces the table; the check below that it is not 1.3 proves
  // that the 1.3 came from the file.
  const double specValue = factors().getFactor("STR-I", "DC", "MAX", "");
  openDocument(app(), dataPath("loads-0.7.8.orv"));
  EXPECT_TRUE(pump.all.empty());
  EXPECT_EQ(factors().getFactor("STR-I", "DC", "MAX", ""), 1.3);
  EXPECT_NE(specValue, 1.3);
  EXPECT_EQ(factors().findCombination("MINE"), 11);
}

}  // namespace

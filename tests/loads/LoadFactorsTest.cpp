/*
 * Checks the load factor table: which rows and combinations each design code gives it, where rows
 * for user vehicles and user load sets land, and how look-ups, edits and copies behave. A test
 * first makes a document of one code, because a table built afterwards takes its defaults from
 * that document, including user vehicles and load sets already there. Helpers turn the table's
 * parallel lists into rows and names that can be compared. The later helpers work out look-up
 * results a second time by plain search through those lists, and a long sequence of edits is
 * checked against them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"
#include "support/ModelEnvironment.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The three keys that identify a table row, as one comparable value. LRFD rows use the second key
// for MIN or MAX and the third for the live-load case, while LFD rows carry the vehicle or set
// name in the second key.
struct Row {
  std::string code, qualifier, kase;
  bool operator==(const Row&) const = default;
};

// GoogleTest prints a Row through this operator when a comparison fails. It has to stay in Row's
// namespace to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "(" << row.code << ", " << row.qualifier << ", " << row.kase << ")";
}

// Fetches the key lists afresh on each call, so the result follows edits made since the last one.
// An index outside the table throws from at(), and a negative one does too, since the cast turns
// it into a huge value.
Row rowAt(const LoadFactors& table, int index) {
  std::vector<std::string> codes, qualifiers, cases;
  table.getRowKeys(codes, qualifiers, cases);
  const auto i = static_cast<std::size_t>(index);
  return {codes.at(i), qualifiers.at(i), cases.at(i)};
}

// Also checks that the three lists run parallel, so that a position in the names can stand for the
// combination's index elsewhere.
std::vector<std::string> combinationNames(const LoadFactors& table) {
  std::vector<std::string> names, descriptions, kinds;
  table.getCombinations(names, descriptions, kinds);
  EXPECT_EQ(descriptions.size(), names.size());
  EXPECT_EQ(kinds.size(), names.size());
  return names;
}

// Every combination's factor of that row.
std::vector<double> rowFactors(const LoadFactors& table, int row) {
  // getFactors is ordered by combination first and row second, so a row is gathered by taking one
  // element out of each column.
  std::vector<double> factors;
  for (const std::vector<double>& column : table.getFactors())
    factors.push_back(column.at(static_cast<std::size_t>(row)));
  return factors;
}

// Sets up documents for the table tests. The tables under test are built directly rather than
// taken from the manager, so that they see what the document holds at that moment.
class LoadFactorsTest : public ModelTest {
 protected:
  // A document of that code with a new load manager, as File New makes it.
  LoadManager& newDocument(SpecKind kind) {
    // The code is chosen before the reset, because the new load manager builds its vehicles and
    // factor table for the code then in force.
    use(ModelEnvironment::kUS, kind);
    environment().manager().reset();
    return *environment().manager().getLoadManager();
  }

  // Two user vehicles and one user load set behind the code's vehicles.
  void addUserLoads(LoadManager& loads) {
    // The list starts with the vehicles already held, since setVehicles takes the complete list
    // with the code's vehicles in front.
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads.getVehicles(vehicles, flags);
    // These objects live only until the function returns. That is enough because the manager
    // copies user vehicles and load sets.
    LiveLoadVehicle first, second;
    first.setName("Crane");
    second.setName("Transporter");
    vehicles.push_back(&first);
    vehicles.push_back(&second);
    // Resizing leaves the flags of the code's vehicles as they were and gives the two new vehicles
    // a 1, which means active.
    flags.resize(vehicles.size(), 1);
    loads.setVehicles(vehicles, flags);
    UserLoadSet set;
    set.setName("Braking");
    loads.setUserLoadSets({&set});
  }
};

// Pins the LRFD layout that the other tests count from: 50 rows with the live-load rows at 30 to
// 32. Without user load sets the first user load row is 50, one past the last row.
TEST_F(LoadFactorsTest, LrfdTableHoldsTheCodeRowsAndLimitStatesWithoutSerII) {
  newDocument(SpecKind::LrfdUS);
  LoadFactors table;
  EXPECT_THAT(combinationNames(table), ElementsAre("STR-I", "STR-II", "STR-III", "STR-IV", "STR-V", "EXT-I",
                                                   "EXT-II", "SER-I", "SER-III", "SER-IV", "FAT1"));
  EXPECT_EQ(table.getNumCombinations(), 11);
  EXPECT_EQ(table.getNumSpecCombinations(), 11);
  EXPECT_EQ(table.getNumRows(), 50);
  EXPECT_EQ(table.getFirstLiveLoadRow(), 30);
  EXPECT_EQ(table.getNumLiveLoadRows(), 3);
  EXPECT_EQ(table.getNumUserVehicleRows(), 0);
  EXPECT_EQ(table.getFirstUserLoadRow(), 50);
  EXPECT_EQ(rowAt(table, 30), (Row{"LL", "", "DESIGN"}));
  EXPECT_EQ(rowAt(table, 32), (Row{"LL", "", "FATIGUE"}));
  ASSERT_EQ(table.getFactors().size(), 11u);
  for (const auto& column : table.getFactors()) EXPECT_EQ(column.size(), 50u);
}

// Pins the LFD layout: 22 rows with the live-load rows at 4 and 5. The vehicle type stands in the
// second key here and the third stays empty, unlike under LRFD.
TEST_F(LoadFactorsTest, LfdTableLeavesOutGrpIP3DOnly) {
  newDocument(SpecKind::Lfd);
  LoadFactors table;
  const std::vector<std::string> names = combinationNames(table);
  EXPECT_EQ(names.size(), 19u);
  EXPECT_THAT(names, Not(Contains("GRP-IP3D")));
  EXPECT_EQ(table.getNumRows(), 22);
  EXPECT_EQ(table.getFirstLiveLoadRow(), 4);
  EXPECT_EQ(table.getNumLiveLoadRows(), 2);
  EXPECT_EQ(table.getFirstUserLoadRow(), 22);
  EXPECT_EQ(rowAt(table, 4), (Row{"L+IH", "DESIGN", ""}));
  EXPECT_EQ(rowAt(table, 5), (Row{"L+IP", "PERMIT", ""}));
}

// Keys match by exact text: lower case or a trailing blank finds nothing. A miss gives 0.0, the
// same value as a row whose factor is zero, so a caller can't tell the two apart from the result.
TEST_F(LoadFactorsTest, FactorsAreLookedUpByExactKeys) {
  newDocument(SpecKind::LrfdUS);
  LoadFactors table;
  struct Case {
    const char *combination, *code, *second, *third;
    double factor;
  };
  // The last four cases are misses: wrong case, trailing blank, a combination that the LRFD table
  // leaves out, and an unknown name.
  const Case cases[] = {
      {"STR-I", "DC", "MAX", "", 1.25}, {"STR-I", "DC", "MIN", "", 0.9},  {"STR-I", "LL", "", "DESIGN", 1.75},
      {"STR-I", "dc", "MAX", "", 0.0},  {"STR-I", "DC ", "MAX", "", 0.0}, {"SER-II", "DC", "MAX", "", 0.0},
      {"NONE", "DC", "MAX", "", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.combination) + " " + c.code);
    EXPECT_EQ(table.getFactor(c.combination, c.code, c.second, c.third), c.factor);
  }

  // A table built after the switch answers for the new code, where the vehicle type is the second
  // key.
  newDocument(SpecKind::Lfd);
  LoadFactors lfd;
  EXPECT_EQ(lfd.getFactor("GRP-I", "L+IH", "DESIGN", ""), 1.67);
}

// Two vehicles add one row each and the load set adds a MIN and a MAX row, so 50 + 2 + 2 = 54.
// Vehicle rows go in directly behind the code's live-load rows, at 33 and 34, which pushes the
// first user load row from 50 to 52.
TEST_F(LoadFactorsTest, UserVehiclesAndSetsGetZeroRowsUnderLrfd) {
  LoadManager& loads = newDocument(SpecKind::LrfdUS);
  // The user loads must be in the document before the table is built, as the table reads them
  // during construction.
  addUserLoads(loads);
  LoadFactors table;
  EXPECT_EQ(table.getNumRows(), 54);
  EXPECT_EQ(table.getNumUserVehicleRows(), 2);
  EXPECT_EQ(rowAt(table, 33), (Row{"LL", "", "Crane"}));
  EXPECT_EQ(rowAt(table, 34), (Row{"LL", "", "Transporter"}));
  // The row that stood at 33 before the two insertions now stands at 35.
  EXPECT_EQ(rowAt(table, 35).code, "IM");
  EXPECT_EQ(table.getFirstUserLoadRow(), 52);
  EXPECT_EQ(rowAt(table, 52), (Row{"USER", "MIN", "Braking"}));
  EXPECT_EQ(rowAt(table, 53), (Row{"USER", "MAX", "Braking"}));
  for (int row : {33, 34, 52, 53}) {
    SCOPED_TRACE(row);
    EXPECT_THAT(rowFactors(table, row), testing::Each(0.0));
  }
  // The rows moved down keep their factors.
  EXPECT_EQ(table.getFactor("STR-I", "LL", "", "DESIGN"), 1.75);
}

// Under LFD a load set takes a single row, so 22 + 2 + 1 = 25. The vehicles follow the code's rows
// 4 and 5, and the set's row moves from 22 to 24.
TEST_F(LoadFactorsTest, UserVehiclesAndSetsGetZeroRowsUnderLfd) {
  LoadManager& loads = newDocument(SpecKind::Lfd);
  addUserLoads(loads);
  LoadFactors table;
  EXPECT_EQ(table.getNumRows(), 25);
  EXPECT_EQ(rowAt(table, 6), (Row{"L+I", "Crane", ""}));
  EXPECT_EQ(rowAt(table, 7), (Row{"L+I", "Transporter", ""}));
  EXPECT_EQ(table.getFirstUserLoadRow(), 24);
  EXPECT_EQ(rowAt(table, 24), (Row{"USER", "Braking", ""}));
  EXPECT_THAT(rowFactors(table, 24), testing::Each(0.0));
}

TEST_F(LoadFactorsTest, ResetBuildsTheNewManagersTableWithoutTheOldManagersRows) {
  LoadManager& loads = newDocument(SpecKind::LrfdUS);
  addUserLoads(loads);
  // The manager is fetched again after this, because the reset replaces the one that loads refers
  // to.
  environment().manager().reset();
  LoadManager* fresh = environment().manager().getLoadManager();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->getLoadFactors()->getNumRows(), 50);
  EXPECT_EQ(fresh->getLoadFactors()->getNumUserVehicleRows(), 0);
}

// Offsets count from the first live-load row, not from the first user row. With the code's rows at
// offsets 0 to 2 and two user vehicles, 3 and 4 are the valid ones. Others are ignored, so the
// code's own rows can be neither removed nor renamed.
TEST_F(LoadFactorsTest, UserVehicleRowOperationsTouchOnlyUserVehicleRows) {
  LoadManager& loads = newDocument(SpecKind::LrfdUS);
  addUserLoads(loads);
  LoadFactors table;
  for (int offset : {-1, 0, 1, 2, 5}) {
    SCOPED_TRACE(offset);
    table.removeUserVehicleRow(offset);
    table.setUserVehicleRowName(offset, "renamed");
    EXPECT_EQ(table.getNumRows(), 54);
  }
  EXPECT_EQ(rowAt(table, 30), (Row{"LL", "", "DESIGN"}));
  // Offset 4 is row 30 + 4 = 34, the second user vehicle.
  table.setUserVehicleRowName(4, "Mobile crane");
  EXPECT_EQ(rowAt(table, 34), (Row{"LL", "", "Mobile crane"}));
  // Removing row 33 moves the second vehicle up into its place and the user load rows up by one,
  // from 52 to 51.
  table.removeUserVehicleRow(3);
  EXPECT_EQ(table.getNumRows(), 53);
  EXPECT_EQ(table.getFirstUserLoadRow(), 51);
  EXPECT_EQ(rowAt(table, 33), (Row{"LL", "", "Mobile crane"}));
  // The return value is an absolute row index, unlike the offsets passed in: 33 holds the
  // remaining vehicle, so the new row is 34. It starts with an empty name.
  EXPECT_EQ(table.addUserVehicleRow(), 34);
  EXPECT_EQ(rowAt(table, 34), (Row{"LL", "", ""}));
  EXPECT_EQ(table.getFirstUserLoadRow(), 52);
  // Removing and adding a row has to change every combination's column as well as the keys, or the
  // factors would no longer line up with their rows.
  for (const auto& column : table.getFactors()) EXPECT_EQ(column.size(), 54u);
}

// The set functions take the index of the set, not of a row, whatever number of rows a set has.
// Under LRFD the sets start at rows 50 and 52, under LFD at 22 and 23.
TEST_F(LoadFactorsTest, UserLoadSetRowsComeInPairsUnderLrfdAndSinglyUnderLfd) {
  struct Case {
    SpecKind kind;
    int rowsPerSet;
    Row named;
  };
  for (const Case& c :
       {Case{SpecKind::LrfdUS, 2, {"USER", "MIN", "Wind"}}, Case{SpecKind::Lfd, 1, {"USER", "Wind", ""}}}) {
    SCOPED_TRACE(specKindName(c.kind));
    newDocument(c.kind);
    LoadFactors table;
    const int rows = table.getNumRows();
    EXPECT_EQ(table.addUserLoadSetRows(), rows);
    EXPECT_EQ(table.addUserLoadSetRows(), rows + c.rowsPerSet);
    EXPECT_EQ(table.getNumRows(), rows + 2 * c.rowsPerSet);
    EXPECT_EQ(table.getFirstUserLoadRow(), rows);
    table.setUserLoadSetRowName(1, "Wind");
    // Set 1 starts one set's rows further on: row 52 under LRFD, where this is its MIN row, and
    // row 23 under LFD.
    EXPECT_EQ(rowAt(table, rows + c.rowsPerSet), c.named);
    // With two sets the valid indices are 0 and 1, so these three calls must leave the table
    // unchanged.
    table.removeUserLoadSetRows(2);
    table.removeUserLoadSetRows(-1);
    table.setUserLoadSetRowName(2, "none");
    EXPECT_EQ(table.getNumRows(), rows + 2 * c.rowsPerSet);
    // Removing set 0 takes out its whole pair under LRFD, and the set named Wind moves up to the
    // first user load row.
    table.removeUserLoadSetRows(0);
    EXPECT_EQ(table.getNumRows(), rows + c.rowsPerSet);
    EXPECT_EQ(rowAt(table, rows), c.named);
    EXPECT_EQ(table.getFirstUserLoadRow(), rows);
  }
}

// getFactor and findCombination as the table's lists answer them: the first combination of the
// name, the first row of the three keys.
double listedFactor(const LoadFactors& table, const std::string& name, const Row& key) {
  // Deliberately a plain search that shares nothing with the table's own look-up except the lists
  // it reads. A name or key that isn't listed gives 0.0, as getFactor does.
  const std::vector<std::string> names = combinationNames(table);
  const auto column = std::find(names.begin(), names.end(), name);
  if (column == names.end()) return 0.0;
  for (int row = 0; row < table.getNumRows(); ++row)
    if (rowAt(table, row) == key)
      return table
          .getFactors()[static_cast<std::size_t>(column - names.begin())][static_cast<std::size_t>(row)];
  return 0.0;
}

int listedCombination(const LoadFactors& table, const std::string& name) {
  const std::vector<std::string> names = combinationNames(table);
  // std::find stops at the first match, which settles duplicates the way findCombination must: the
  // lowest index wins.
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// A factor of its own for every place, so that a look-up that lands on another row or
// combination shows.
void numberFactors(LoadFactors& table) {
  // The factor at combination c and row r becomes 1000 * (c + 1) + r, so combination 2 at row 33
  // gets 3033. Values stay distinct while there are fewer than 1000 rows, and none is 0, so a hit
  // can't be taken for a miss.
  std::vector<std::vector<double>> factors = table.getFactors();
  for (std::size_t c = 0; c < factors.size(); ++c)
    for (std::size_t r = 0; r < factors[c].size(); ++r)
      factors[c][r] = 1000.0 * static_cast<double>(c + 1) + static_cast<double>(r);
  table.setFactors(factors);
}

// Every name and row key the table has held, also those edited away since.
struct SeenKeys {
  // Keys are kept after an edit has removed them from the table, so that later checks also ask for
  // names and rows that must no longer be found.
  std::vector<std::string> names;
  std::vector<Row> rows;
  void add(const LoadFactors& table) {
    for (const std::string& name : combinationNames(table))
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    for (int row = 0; row < table.getNumRows(); ++row) {
      const Row key = rowAt(table, row);
      if (std::find(rows.begin(), rows.end(), key) == rows.end()) rows.push_back(key);
    }
  }
};

void expectLookupsFollowTheLists(LoadFactors& table, SeenKeys& seen) {
  // Numbering comes first because rows and combinations just added hold zeros, which would look
  // the same as a failed look-up.
  numberFactors(table);
  seen.add(table);
  for (const std::string& name : seen.names) {
    SCOPED_TRACE(name);
    // A failed ASSERT leaves just this helper; the calling test goes on with its next edit.
    ASSERT_EQ(table.findCombination(name), listedCombination(table, name));
    for (const Row& key : seen.rows)
      ASSERT_EQ(table.getFactor(name, key.code, key.qualifier, key.kase), listedFactor(table, name, key))
          << key;
  }
}

// Runs a chain of edits under both codes and compares look-ups with the lists after each. Any
// index or cache kept for look-ups has to follow the edit, including when names are duplicated.
TEST_F(LoadFactorsTest, LookupsFollowEveryEditOfCombinationsAndRows) {
  for (const SpecKind kind : {SpecKind::LrfdUS, SpecKind::Lfd}) {
    SCOPED_TRACE(specKindName(kind));
    LoadManager& loads = newDocument(kind);
    addUserLoads(loads);
    LoadFactors table;
    SeenKeys seen;
    // Copied before the edits start, since a later step gives this name to a second combination.
    const std::string second = combinationNames(table).at(1);
    // The edits build on one another, so their order matters: the indices they use refer to the
    // table as the steps before left it. The lambdas hold references, so row counts are read when
    // an edit runs, not when the array is made.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"as built", [] {}},
        {"first combination renamed", [&] { table.setCombinationTexts(0, "RENAMED", "", "STR"); }},
        {"a later one takes the second's name", [&] { table.setCombinationTexts(5, second, "", "STR"); }},
        {"combination added", [&] { table.addCombination("MINE", "", "SER"); }},
        {"first combination removed", [&] { table.removeCombination(0); }},
        {"second's namesake renamed back", [&] { table.setCombinationTexts(3, "FIVE", "", "STR"); }},
        {"user vehicle row added", [&] { table.addUserVehicleRow(); }},
        {"first user vehicle row removed", [&] { table.removeUserVehicleRow(table.getNumLiveLoadRows()); }},
        {"user vehicle row renamed",
         [&] { table.setUserVehicleRowName(table.getNumLiveLoadRows(), "Lift"); }},
        {"user load set rows added", [&] { table.addUserLoadSetRows(); }},
        {"user load set renamed", [&] { table.setUserLoadSetRowName(1, "Wind"); }},
        {"first user load set removed", [&] { table.removeUserLoadSetRows(0); }},
        {"table rebuilt", [&] { table.buildDefaults(); }},
    };
    for (const auto& [what, edit] : edits) {
      SCOPED_TRACE(what);
      edit();
      expectLookupsFollowTheLists(table, seen);
    }

    // A copy and an assigned table answer from their own lists, also once the source changes.
    table.addUserVehicleRow();
    // These changes come before the copies are made, so the copies must take over an edited table
    // and not the defaults.
    table.removeCombination(2);
    LoadFactors copy(table);
    LoadFactors assigned;
    assigned = table;
    // After this the source has one combination fewer than its copies. A copy that still shared
    // look-up data with the source would give answers that don't match its own lists.
    table.removeCombination(0);
    table.removeUserLoadSetRows(0);
    for (LoadFactors* each : {&table, &copy, &assigned}) expectLookupsFollowTheLists(*each, seen);
    EXPECT_NE(copy.getNumCombinations(), table.getNumCombinations());
  }
}

TEST_F(LoadFactorsTest, CombinationEdits) {
  newDocument(SpecKind::LrfdUS);
  LoadFactors table;
  const int rows = table.getNumRows();
  // The return value is the new combination's index: the code's combinations are 0 to 10, so the
  // first added one is 11. Its factors start at zero for the table's 50 rows.
  EXPECT_EQ(table.addCombination("MINE", "My combination", "STR"), 11);
  std::vector<double> factors;
  table.getCombinationFactors(11, factors);
  EXPECT_EQ(factors, std::vector<double>(static_cast<std::size_t>(rows), 0.0));

  // A second combination of the same name: the first one answers.
  EXPECT_EQ(table.addCombination("MINE", "Another", "SER"), 12);
  std::vector<double> ones(static_cast<std::size_t>(rows), 1.0);
  table.setCombinationFactors(12, ones);
  EXPECT_EQ(table.findCombination("MINE"), 11);
  EXPECT_EQ(table.getFactor("MINE", "DC", "MAX", ""), 0.0);
  // With the first MINE renamed, the same look-up now reaches combination 12, whose factors are
  // ones.
  table.setCombinationTexts(11, "OTHER", "Other", "EXT");
  EXPECT_EQ(table.getFactor("MINE", "DC", "MAX", ""), 1.0);
  EXPECT_EQ(table.findCombination("nothing"), -1);

  // Lists of the wrong length, and indices outside the table, change nothing.
  table.setCombinationFactors(12, std::vector<double>(3, 5.0));
  table.setCombinationFactors(13, ones);
  table.setCombinationTexts(-1, "X", "X", "X");
  std::vector<std::vector<double>> all = table.getFactors();
  // One column short: 12 for a table of 13 combinations, so setFactors must refuse the whole list.
  all.pop_back();
  table.setFactors(all);
  EXPECT_EQ(table.getNumCombinations(), 13);
  EXPECT_EQ(table.getFactor("MINE", "DC", "MAX", ""), 1.0);
  // The marker value shows that an index outside the table leaves the caller's vector alone
  // instead of clearing it.
  std::vector<double> untouched{-3.0};
  table.getCombinationFactors(13, untouched);
  EXPECT_THAT(untouched, ElementsAre(-3.0));

  all = table.getFactors();
  all[0][0] = 7.5;
  table.setFactors(all);
  EXPECT_EQ(table.getFactors()[0][0], 7.5);

  // With 13 combinations the last index is 12, so this removes nothing. Removing 12, an added one,
  // leaves the code's count at 11, while removing 0 lowers it to 10. Ten code combinations and
  // OTHER remain.
  table.removeCombination(13);
  EXPECT_EQ(table.getNumCombinations(), 13);
  table.removeCombination(12);
  EXPECT_EQ(table.getNumSpecCombinations(), 11);
  table.removeCombination(0);
  EXPECT_EQ(table.getNumSpecCombinations(), 10);
  EXPECT_EQ(combinationNames(table).front(), "STR-II");
  EXPECT_EQ(table.getFactors().size(), 11u);

  // Copies carry the edits.
  LoadFactors copy(table);
  EXPECT_EQ(copy.getFactors(), table.getFactors());
  EXPECT_EQ(combinationNames(copy), combinationNames(table));
  // clone returns a plain pointer that the caller owns.
  std::unique_ptr<LoadFactors> clone(table.clone());
  EXPECT_EQ(clone->getNumSpecCombinations(), 10);
  LoadFactors assigned;
  assigned = table;
  EXPECT_EQ(assigned.getNumCombinations(), 11);
}

}  // namespace

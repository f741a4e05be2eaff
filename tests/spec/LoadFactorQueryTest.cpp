// The specification's load-factor queries: the lookups at the edges of the tables, the lists
// under each design code and after a change of code, keys the tables do not know, and the LRFD
// load modifier. A separate table checks magnitudes against the published code tables.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "spec/Specification.h"

namespace {

constexpr double kTol = 1e-12;

void useType(Specification& spec, int type) {
  spec.markChangePending(true);
  spec.applyChange(type, spec.getSpecUnit());
  spec.resetChange();
}

struct Lookup {
  int type;
  const char* state;
  const char* code;
  const char* second;
  const char* third;
  double expected;
};

void checkLookups(const std::vector<Lookup>& cases) {
  Specification spec;
  for (const Lookup& c : cases) {
    SCOPED_TRACE(std::string(c.type == 0 ? "LRFD " : "LFD ") + c.state + " / " + c.code + " / '" + c.second +
                 "' / '" + c.third + "'");
    useType(spec, c.type);
    EXPECT_NEAR(spec.getLoadFactor(c.state, c.code, c.second, c.third), c.expected, kTol);
  }
}

constexpr int L = Specification::kLRFD;
constexpr int F = Specification::kLFD;

TEST(LoadFactorQueryTest, LookupsAtTheEdgesOfTheTables) {
  checkLookups({
      // The dead-load pair of the strength limit states; an empty second key is the maximum,
      // a second key naming neither end leaves the marker.
      {L, "STR-I", "DC", "MAX", "", 1.25},
      {L, "STR-I", "DC", "MIN", "", 0.9},
      {L, "STR-I", "DC", "", "", 1.25},
      {L, "STR-I", "DC", "max", "", -9.9},
      {L, "STR-I", "DC", "AVG", "", -9.9},
      // Strength IV: 1.5 as maximum, 0.9 as minimum; the other permanent loads use the pairs.
      {L, "STR-IV", "DC", "MIN", "", 0.9},
      {L, "STR-IV", "DC", "MAX", "", 1.5},
      {L, "STR-IV", "DC", "", "", 1.5},
      {L, "STR-IV", "DW", "MIN", "", 0.65},
      // Earth pressure by case.
      {L, "STR-I", "EV", "MIN", "STABILITY", 0.0},
      {L, "STR-I", "EV", "MAX", "STABILITY", -1.0},
      {L, "STR-V", "EH", "MAX", "AT-REST", -1.35},
      // Outside strength the permanent loads have one factor and the second key plays no part.
      {L, "SER-I", "DC", "MIN", "", 1.0},
      {L, "SER-I", "DC", "ANY", "", 1.0},
      {L, "EXT-II", "EV", "MAX", "ABUTMENT", -1.0},
      // Live-load classes.
      {L, "STR-II", "LL", "", "PERMIT", 1.35},
      {L, "STR-II", "LL", "", "DESIGN", 0.0},
      {L, "FAT1", "LL", "", "FATIGUE", 1.75},
      // Temperature minimum and maximum are equal; SE whatever its second key.
      {L, "STR-I", "TU", "MIN", "", 0.5},
      {L, "STR-I", "TU", "MAX", "", 0.5},
      {L, "SER-IV", "SE", "MIN", "", -1.0},
      {L, "SER-IV", "SE", "MAX", "", -1.0},
      {L, "SER-IV", "SE", "", "", -1.0},
      // LFD.
      {F, "GRP-I", "GAMMA", "", "", 1.3},
      {F, "GRP-VII", "GAMMA", "", "", 1.0},
      {F, "GRP-IX", "GAMMA", "", "", 1.2},
      {F, "GRP-I", "D", "MAX MOMENT", "", 0.75},
      {F, "GRP-I", "D", "MAX MOMENT", "STABILITY", 0.75},
      {F, "GRP-I", "D", "MAX AXIAL", "", 1.0},
      {F, "GRP-I", "D", "", "", 1.0},
      {F, "GRP-VII", "D", "MAX MOMENT", "", 1.0},
      {F, "SER-III", "D", "MAX MOMENT", "", 1.0},
      {F, "SER-III", "E", "RIGID FRAME", "", 1.0},
      {F, "GRP-IV", "E", "RIGID FRAME", "", 0.5},
      {F, "GRP-IV", "E", "FLEX CULVERT", "", 1.5},
      {F, "GRP-I", "L+IH", "DESIGN", "", 1.67},
      {F, "GRP-IPW", "L+IP", "PERMIT", "", 1.15},
      {F, "GRP-IP3D", "L+IP", "PERMIT", "", 1.25},
  });
}

TEST(LoadFactorQueryTest, RibAndShrinkageAndTemperatureShareOneLfdEntry) {
  Specification spec;
  useType(spec, F);
  const std::vector<std::string> groups = {"GRP-I",    "GRP-IPC", "GRP-IPW", "GRP-IP3D", "GRP-II",
                                           "GRP-III",  "GRP-IV",  "GRP-V",   "GRP-VI",   "GRP-VII",
                                           "GRP-VIII", "GRP-IX",  "SER-I",   "SER-II",   "SER-III",
                                           "SER-IV",   "SER-V",   "SER-VI",  "SER-VIII", "SER-IX"};
  const std::vector<std::string> withRST = {"GRP-IV", "GRP-V", "GRP-VI", "SER-IV", "SER-V", "SER-VI"};
  for (const std::string& group : groups) {
    SCOPED_TRACE(group);
    bool listed = false;
    for (const std::string& g : withRST) listed = listed || g == group;
    for (const char* code : {"R", "S", "T"})
      EXPECT_EQ(spec.getLoadFactor(group, code, "", ""), listed ? 1.0 : 0.0);
  }
}

// Keys the tables do not know answer 0.0, never a stray marker.
TEST(LoadFactorQueryTest, UnknownKeysGiveZero) {
  checkLookups({
      {L, "STR-I", "XX", "MAX", "", 0.0},
      {L, "STR-I", "LL", "", "TRUCK", 0.0},
      {L, "STR-I", "LL", "", "", 0.0},
      {L, "STR-I", "TU", "", "", 0.0},
      {L, "STR-I", "TU", "AVG", "", 0.0},
      {L, "STR-I", "EH", "MAX", "PASSIVE", 0.0},
      {L, "STR-I", "EV", "MIN", "", 0.0},
      {L, "str-i", "DC", "MAX", "", 0.0},
      {L, "", "DC", "MAX", "", 0.0},
      {F, "GRP-I", "XX", "", "", 0.0},
      {F, "GRP-I", "D", "MAXIMUM", "", 0.0},
      {F, "GRP-I", "E", "", "", 0.0},
      {F, "grp-i", "GAMMA", "", "", 0.0},
  });
}

// A name of the other code answers 0.0 in every column; "SER-I" to "SER-IV" exist under both.
TEST(LoadFactorQueryTest, NamesOfTheOtherCodeGiveZeroInEveryColumn) {
  Specification spec;
  struct Case {
    int type;   // the code in force
    int other;  // the code whose names are asked
  };
  for (const Case c : {Case{L, F}, Case{F, L}}) {
    std::vector<std::string> names, longNames, kinds;
    useType(spec, c.other);
    spec.getLimitStateNames(names, longNames, kinds);
    std::vector<std::string> ownNames;
    useType(spec, c.type);
    spec.getLimitStateNames(ownNames, longNames, kinds);
    std::vector<std::string> codes, seconds, thirds;
    spec.getLoadFactorColumns(codes, seconds, thirds);
    int checked = 0;
    for (const std::string& name : names) {
      bool shared = false;
      for (const std::string& own : ownNames) shared = shared || own == name;
      if (shared) continue;
      ++checked;
      for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(name + " / " + codes[i] + " / " + seconds[i] + " / " + thirds[i]);
        EXPECT_EQ(spec.getLoadFactor(name, codes[i], seconds[i], thirds[i]), 0.0);
      }
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(LoadFactorQueryTest, ListsAreReplacedWholeAndFollowTheCodeInForce) {
  Specification spec;
  std::vector<std::string> a(70, "old"), b(3, "old"), c;
  useType(spec, L);
  spec.getLimitStateNames(a, b, c);
  EXPECT_EQ(a.size(), 12u);
  EXPECT_EQ(b.size(), 12u);
  EXPECT_EQ(c.size(), 12u);
  spec.getLoadFactorColumns(a, b, c);
  EXPECT_EQ(a.size(), 50u);
  EXPECT_EQ(b.size(), 50u);
  EXPECT_EQ(c.size(), 50u);
  EXPECT_EQ(b[30], "");  // the live-load columns have no second key

  // The next query after a change of code answers for the new code.
  useType(spec, F);
  spec.getLimitStateNames(a, b, c);
  EXPECT_EQ(a.size(), 20u);
  EXPECT_EQ(b.size(), 20u);
  EXPECT_EQ(c.size(), 20u);
  spec.getLoadFactorColumns(a, b, c);
  EXPECT_EQ(a.size(), 22u);
  EXPECT_EQ(b.size(), 22u);
  EXPECT_EQ(c.size(), 22u);
  EXPECT_EQ(spec.getLoadFactor("GRP-I", "D", "MAX MOMENT", ""), 0.75);
  EXPECT_EQ(spec.getLoadFactor("STR-I", "DC", "MAX", ""), 0.0);

  useType(spec, L);
  spec.getLimitStateNames(a, b, c);
  EXPECT_EQ(a.size(), 12u);
  EXPECT_EQ(a.front(), "STR-I");
  EXPECT_EQ(spec.getLoadFactor("STR-I", "DC", "MAX", ""), 1.25);
}

TEST(LoadFactorQueryTest, AnotherTypeLeavesTheListsAndAnswersZero) {
  Specification spec;
  useType(spec, 2);
  std::vector<std::string> a = {"kept"}, b = {"kept", "too"}, c;
  spec.getLimitStateNames(a, b, c);
  spec.getLoadFactorColumns(a, b, c);
  EXPECT_EQ(a, std::vector<std::string>{"kept"});
  EXPECT_EQ(b, (std::vector<std::string>{"kept", "too"}));
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(spec.getLoadFactor("STR-I", "DC", "MAX", ""), 0.0);
  EXPECT_EQ(spec.getLoadFactor("GRP-I", "GAMMA", "", ""), 0.0);
}

TEST(LoadFactorQueryTest, LoadModifierByKindOfLimitState) {
  Specification spec;
  struct Case {
    const char* kind;
    double ductility, redundancy, importance, expected;
  };
  const Case cases[] = {
      {"STR", 0.5, 1.0, 1.25, 0.625}, {"STR", 0.95, 1.05, 1.05, 0.95 * 1.05 * 1.05},
      {"EXT", 0.5, 1.0, 1.25, 1.25},  {"SER", 0.5, 1.0, 1.25, 1.0},
      {"FAT", 0.5, 1.0, 1.25, 1.0},   {"str", 0.5, 1.0, 1.25, 1.0},
      {"Ext", 0.5, 1.0, 1.25, 1.0},   {"", 0.5, 1.0, 1.25, 1.0},
  };
  for (int type : {L, F}) {
    useType(spec, type);  // the code in force plays no part
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("type ") + std::to_string(type) + " kind '" + c.kind + "'");
      EXPECT_NEAR(spec.calcLoadModifier(c.kind, c.ductility, c.redundancy, c.importance), c.expected, kTol);
    }
  }
}

// Magnitudes, sign aside, against the published code tables: the LRFD load combinations and
// permanent-load factors, and the LFD group coefficients (factored design). Reference values
// typed from the code tables, not from the program.
TEST(LoadFactorQueryTest, MagnitudesMatchThePublishedCodeTables) {
  struct Reference {
    int type;
    const char* state;
    const char* code;
    const char* second;
    const char* third;
    double magnitude;
  };
  const Reference references[] = {
      // LRFD permanent loads, maximum / minimum.
      {L, "STR-I", "DC", "MAX", "", 1.25},
      {L, "STR-I", "DC", "MIN", "", 0.90},
      {L, "STR-IV", "DC", "MAX", "", 1.50},
      {L, "STR-I", "DW", "MAX", "", 1.50},
      {L, "STR-I", "DW", "MIN", "", 0.65},
      {L, "STR-I", "EH", "MAX", "ACTIVE", 1.50},
      {L, "STR-I", "EH", "MIN", "ACTIVE", 0.90},
      {L, "STR-I", "EH", "MAX", "AT-REST", 1.35},
      {L, "STR-I", "EH", "MIN", "AT-REST", 0.90},
      {L, "STR-I", "EV", "MAX", "ABUTMENT", 1.35},
      {L, "STR-I", "EV", "MIN", "ABUTMENT", 1.00},
      {L, "STR-I", "EV", "MAX", "RIGID BURIED", 1.30},
      {L, "STR-I", "EV", "MIN", "RIGID BURIED", 0.90},
      {L, "STR-I", "EV", "MAX", "RIGID FRAME", 1.35},
      {L, "STR-I", "EV", "MIN", "RIGID FRAME", 0.90},
      {L, "STR-I", "ES", "MAX", "", 1.50},
      {L, "STR-I", "ES", "MIN", "", 0.75},
      // LRFD live load.
      {L, "STR-I", "LL", "", "DESIGN", 1.75},
      {L, "STR-II", "LL", "", "PERMIT", 1.35},
      {L, "STR-V", "LL", "", "DESIGN", 1.35},
      {L, "EXT-II", "LL", "", "DESIGN", 0.50},
      {L, "SER-I", "LL", "", "DESIGN", 1.00},
      {L, "SER-II", "LL", "", "DESIGN", 1.30},
      {L, "SER-III", "LL", "", "DESIGN", 0.80},
      {L, "FAT1", "LL", "", "FATIGUE", 1.75},
      // LFD group I and the gamma of the other groups.
      {F, "GRP-I", "GAMMA", "", "", 1.3},
      {F, "GRP-I", "L+IH", "DESIGN", "", 1.67},
      {F, "GRP-V", "GAMMA", "", "", 1.25},
      {F, "GRP-VI", "GAMMA", "", "", 1.25},
      {F, "GRP-IX", "GAMMA", "", "", 1.20},
      // LFD beta D and beta E.
      {F, "GRP-I", "D", "MAX MOMENT", "", 0.75},
      {F, "GRP-I", "D", "MAX AXIAL", "", 1.0},
      {F, "GRP-I", "D", "FLEXURAL", "", 1.0},
      {F, "GRP-I", "E", "RIGID FRAME", "", 0.5},
      {F, "GRP-I", "E", "VERTICAL EARTH", "", 1.0},
      {F, "GRP-I", "E", "LATERAL EARTH", "", 1.3},
      {F, "GRP-I", "E", "FLEX CULVERT", "", 1.5},
  };
  Specification spec;
  for (const Reference& r : references) {
    SCOPED_TRACE(std::string(r.state) + " / " + r.code + " / '" + r.second + "' / '" + r.third + "'");
    useType(spec, r.type);
    EXPECT_NEAR(std::fabs(spec.getLoadFactor(r.state, r.code, r.second, r.third)), r.magnitude, kTol);
  }
}

}  // namespace

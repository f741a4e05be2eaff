// Every built-in factor of both design codes, through the specification's public lookup.
//
// The expected values below are a second transcription of the code tables, typed again from the
// tables as published (entries down, limit states or groups across), not taken from the
// program's own arrays, which are held the other way round (one row per limit state). A value
// mistyped in one copy therefore shows up as a difference here.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "spec/Specification.h"

namespace load_factor_table_test {

// Values are exact decimal literals on both sides; EXPECT_DOUBLE_EQ allows 4 ulp.
constexpr double X = -9.9;  // "look in the pair or coefficient table"

void useType(Specification& spec, int type) {
  spec.markChangePending(true);
  spec.applyChange(type, spec.getSpecUnit());
  spec.resetChange();
}

struct Names {
  const char* shortName;
  const char* longName;
  const char* kind;
};

// ---- LRFD ------------------------------------------------------------------------------------

const std::array<Names, 12> kLrfdStates = {{
    {"STR-I", "Strength I", "STR"},
    {"STR-II", "Strength II", "STR"},
    {"STR-III", "Strength III", "STR"},
    {"STR-IV", "Strength IV", "STR"},
    {"STR-V", "Strength V", "STR"},
    {"EXT-I", "Extreme I", "EXT"},
    {"EXT-II", "Extreme II", "EXT"},
    {"SER-I", "Service I", "SER"},
    {"SER-II", "Service II", "SER"},
    {"SER-III", "Service III", "SER"},
    {"SER-IV", "Service IV", "SER"},
    {"FAT1", "Fatigue1", "FAT"},
}};

// Entry rows; limit states across in the order of kLrfdStates.
const double kLrfdRows[28][12] = {
    // STR-I STR-II STR-III STR-IV STR-V EXT-I EXT-II SER-I SER-II SER-III SER-IV FAT1
    /* 0 DC */ {X, X, X, 1.5, X, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 1 DD */ {X, X, X, X, X, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0},
    /* 2 DW */ {X, X, X, X, X, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 3 EH */ {X, X, X, X, X, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0},
    /* 4 EV */ {X, X, X, X, X, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0},
    /* 5 ES */ {X, X, X, X, X, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0},
    /* 6 PS */ {X, X, X, X, X, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 7 CR */ {X, X, X, X, X, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 8 SH */ {X, X, X, X, X, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 9 LL design */ {1.75, 0, 0, 0, 1.35, 0, 0.5, 1.0, 1.3, 0.8, 0, 0},
    /* 10 LL permit */ {0, 1.35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 11 LL fatigue */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.75},
    /* 12 IM */ {-1.75, -1.35, 0, 0, -1.35, 0, -0.5, -1.0, -1.3, -0.8, 0, -1.75},
    /* 13 CE */ {-1.75, -1.35, 0, 0, -1.35, 0, -0.5, -1.0, -1.3, -0.8, 0, -1.75},
    /* 14 BR */ {-1.75, 0, 0, 0, -1.35, 0, -0.5, -1.0, -1.3, -0.8, 0, 0},
    /* 15 PL */ {-1.75, 0, 0, 0, -1.35, 0, -0.5, -1.0, -1.3, -0.8, 0, 0},
    /* 16 LS */ {-1.75, 0, 0, 0, -1.35, 0, -0.5, -1.0, -1.3, -0.8, 0, 0},
    /* 17 WA */ {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0},
    /* 18 WS */ {0, 0, -1.4, 0, -0.4, 0, 0, -0.3, 0, 0, -0.7, 0},
    /* 19 WL */ {0, 0, 0, 0, -1.0, 0, 0, -1.0, 0, 0, 0, 0},
    /* 20 FR */ {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0},
    /* 21 TU min */ {0.5, 0.5, 0.5, 0.5, 0.5, 0, 0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 22 TU max */ {0.5, 0.5, 0.5, 0.5, 0.5, 0, 0, 1.0, 1.0, 1.0, 1.0, 0},
    /* 23 SE */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0, 0},
    /* 24 EQ */ {0, 0, 0, 0, 0, -1.0, 0, 0, 0, 0, 0, 0},
    /* 25 IC */ {0, 0, 0, 0, 0, 0, -1.0, 0, 0, 0, 0, 0},
    /* 26 CT */ {0, 0, 0, 0, 0, 0, -1.0, 0, 0, 0, 0, 0},
    /* 27 CV */ {0, 0, 0, 0, 0, 0, -1.0, 0, 0, 0, 0, 0},
};

struct Pair {
  double maximum, minimum;
};
const Pair kLrfdPairs[15] = {
    /* 0 DC */ {1.25, 0.9},
    /* 1 DD */ {-1.8, -0.45},
    /* 2 DW */ {1.5, 0.65},
    /* 3 EH active */ {-1.5, -0.9},
    /* 4 EH at rest */ {-1.35, -0.9},
    /* 5 PS */ {1.0, 1.0},
    /* 6 EV stability */ {-1.0, 0},
    /* 7 EV abutment */ {-1.35, -1.0},
    /* 8 EV rigid buried */ {-1.3, -0.9},
    /* 9 EV rigid frame */ {-1.35, -0.9},
    /* 10 EV flexible buried */ {-1.95, -0.9},
    /* 11 EV flexible culvert */ {-1.5, -0.9},
    /* 12 ES */ {-1.5, -0.75},
    /* 13 CR */ {1.0, 1.0},
    /* 14 SH */ {1.0, 1.0},
};

struct LrfdColumn {
  const char* code;
  const char* second;
  const char* third;
  int entry;  // row of kLrfdRows
  int pair;   // row of kLrfdPairs, -1 for loads without a pair
};
const LrfdColumn kLrfdColumns[50] = {
    {"DC", "MIN", "", 0, 0},
    {"DC", "MAX", "", 0, 0},
    {"DD", "MIN", "", 1, 1},
    {"DD", "MAX", "", 1, 1},
    {"DW", "MIN", "", 2, 2},
    {"DW", "MAX", "", 2, 2},
    {"EH", "MIN", "ACTIVE", 3, 3},
    {"EH", "MAX", "ACTIVE", 3, 3},
    {"EH", "MIN", "AT-REST", 3, 4},
    {"EH", "MAX", "AT-REST", 3, 4},
    {"EV", "MIN", "STABILITY", 4, 6},
    {"EV", "MAX", "STABILITY", 4, 6},
    {"EV", "MIN", "ABUTMENT", 4, 7},
    {"EV", "MAX", "ABUTMENT", 4, 7},
    {"EV", "MIN", "RIGID BURIED", 4, 8},
    {"EV", "MAX", "RIGID BURIED", 4, 8},
    {"EV", "MIN", "RIGID FRAME", 4, 9},
    {"EV", "MAX", "RIGID FRAME", 4, 9},
    {"EV", "MIN", "FLEX BURIED", 4, 10},
    {"EV", "MAX", "FLEX BURIED", 4, 10},
    {"EV", "MIN", "FLEX CULVERT", 4, 11},
    {"EV", "MAX", "FLEX CULVERT", 4, 11},
    {"ES", "MIN", "", 5, 12},
    {"ES", "MAX", "", 5, 12},
    {"PS", "MIN", "", 6, 5},
    {"PS", "MAX", "", 6, 5},
    {"CR", "MIN", "", 7, 13},
    {"CR", "MAX", "", 7, 13},
    {"SH", "MIN", "", 8, 14},
    {"SH", "MAX", "", 8, 14},
    {"LL", "", "DESIGN", 9, -1},
    {"LL", "", "PERMIT", 10, -1},
    {"LL", "", "FATIGUE", 11, -1},
    {"IM", "", "", 12, -1},
    {"CE", "", "", 13, -1},
    {"BR", "", "", 14, -1},
    {"PL", "", "", 15, -1},
    {"LS", "", "", 16, -1},
    {"WA", "", "", 17, -1},
    {"WS", "", "", 18, -1},
    {"WL", "", "", 19, -1},
    {"FR", "", "", 20, -1},
    {"TU", "MIN", "", 21, -1},
    {"TU", "MAX", "", 22, -1},
    {"SE", "MIN", "", 23, -1},
    {"SE", "MAX", "", 23, -1},
    {"EQ", "", "", 24, -1},
    {"IC", "", "", 25, -1},
    {"CT", "", "", 26, -1},
    {"CV", "", "", 27, -1},
};

double expectedLrfd(int state, const LrfdColumn& column) {
  const std::string second = column.second;
  // Strength IV: 1.5 is the dead-load maximum only.
  if (state == 3 && std::string(column.code) == "DC" && second == "MIN") return 0.9;
  const double value = kLrfdRows[column.entry][state];
  if (value != X) return value;
  return second == "MIN" ? kLrfdPairs[column.pair].minimum : kLrfdPairs[column.pair].maximum;
}

// ---- LFD -------------------------------------------------------------------------------------

const std::array<Names, 20> kLfdGroups = {{
    {"GRP-I", "Group I", "STR"},         {"GRP-IPC", "Group IPC", "STR"},   {"GRP-IPW", "Group IPW", "STR"},
    {"GRP-IP3D", "Group IP3D", "STR"},   {"GRP-II", "Group II", "STR"},     {"GRP-III", "Group III", "STR"},
    {"GRP-IV", "Group IV", "STR"},       {"GRP-V", "Group V", "STR"},       {"GRP-VI", "Group VI", "STR"},
    {"GRP-VII", "Group VII", "EXT"},     {"GRP-VIII", "Group VIII", "STR"}, {"GRP-IX", "Group IX", "STR"},
    {"SER-I", "Service I", "SER"},       {"SER-II", "Service II", "SER"},   {"SER-III", "Service III", "SER"},
    {"SER-IV", "Service IV", "SER"},     {"SER-V", "Service V", "SER"},     {"SER-VI", "Service VI", "SER"},
    {"SER-VIII", "Service VIII", "SER"}, {"SER-IX", "Service IX", "SER"},
}};

// Entry rows; groups across in the order of kLfdGroups.
// clang-format off
const double kLfdRows[15][20] = {
    //              G I   IPC  IPW   IP3D  II   III  IV   V     VI    VII  VIII  IX    S I  S II S III S IV S V  S VI S VIII S IX
    /* 0 GAMMA  */ {1.3,  1.3, 1.3,  1.3,  1.3, 1.3, 1.3, 1.25, 1.25, 1.0, 1.3,  1.2,  1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0},
    /* 1 D      */ {X,    X,   X,    X,    X,   X,   X,   X,    X,    1.0, X,    X,    1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0},
    /* 2 L+IH   */ {1.67, 0,   1.0,  1.0,  0,   1.0, 1.0, 0,    1.0,  0,   1.0,  0,    1.0, 0,   1.0, 1.0, 0,   1.0, 1.0,  0},
    /* 3 L+IP   */ {0,    1.0, 1.15, 1.25, 0,   0,   0,   0,    0,    0,   0,    0,    0,   0,   0,   0,   0,   0,   0,    0},
    /* 4 CF     */ {1.0,  1.0, 1.0,  1.0,  0,   1.0, 1.0, 0,    1.0,  0,   1.0,  0,    1.0, 0,   1.0, 1.0, 0,   1.0, 1.0,  0},
    /* 5 E      */ {X,    X,   X,    X,    X,   X,   X,   X,    X,    X,   X,    X,    1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0},
    /* 6 B      */ {1.0,  1.0, 1.0,  1.0,  1.0, 1.0, 1.0, 1.0,  1.0,  1.0, 1.0,  1.0,  1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0},
    /* 7 SF     */ {1.0,  1.0, 1.0,  1.0,  1.0, 1.0, 1.0, 1.0,  1.0,  1.0, 1.0,  1.0,  1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0},
    /* 8 W      */ {0,    0,   0,    0,    1.0, 0.3, 0,   1.0,  0.3,  0,   0,    1.0,  0,   1.0, 0.3, 0,   1.0, 0.3, 0,    1.0},
    /* 9 WL     */ {0,    0,   0,    0,    0,   1.0, 0,   0,    1.0,  0,   0,    0,    0,   0,   1.0, 0,   0,   1.0, 0,    0},
    /* 10 LF    */ {0,    0,   0,    0,    0,   1.0, 0,   0,    1.0,  0,   0,    0,    0,   0,   1.0, 0,   0,   1.0, 0,    0},
    /* 11 PS    */ {0.77, 0.77, 0.77, 0.77, 0.77, 0.77, 0.77, 0.8, 0.8, 1.0, 0.77, 0.83, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    /* 12 R,S,T */ {0,    0,   0,    0,    0,   0,   1.0, 1.0,  1.0,  0,   0,    0,    0,   0,   0,   1.0, 1.0, 1.0, 0,    0},
    /* 13 EQ    */ {0,    0,   0,    0,    0,   0,   0,   0,    0,    1.0, 0,    0,    0,   0,   0,   0,   0,   0,   0,    0},
    /* 14 ICE   */ {0,    0,   0,    0,    0,   0,   0,   0,    0,    0,   1.0,  1.0,  0,   0,   0,   0,   0,   0,   1.0,  1.0},
};
// clang-format on

// D: maximum moment, maximum axial, flexural; E: rigid frame, vertical, lateral, flexible culvert.
const double kLfdCoefficients[7] = {0.75, 1.0, 1.0, 0.5, 1.0, 1.3, 1.5};

struct LfdColumn {
  const char* code;
  const char* second;
  int entry;        // row of kLfdRows
  int coefficient;  // entry of kLfdCoefficients, -1 for loads without one
};
const LfdColumn kLfdColumns[22] = {
    {"GAMMA", "", 0, -1},
    {"D", "MAX MOMENT", 1, 0},
    {"D", "MAX AXIAL", 1, 1},
    {"D", "FLEXURAL", 1, 2},
    {"L+IH", "DESIGN", 2, -1},
    {"L+IP", "PERMIT", 3, -1},
    {"CF", "", 4, -1},
    {"E", "RIGID FRAME", 5, 3},
    {"E", "VERTICAL EARTH", 5, 4},
    {"E", "LATERAL EARTH", 5, 5},
    {"E", "FLEX CULVERT", 5, 6},
    {"B", "", 6, -1},
    {"SF", "", 7, -1},
    {"W", "", 8, -1},
    {"WL", "", 9, -1},
    {"LF", "", 10, -1},
    {"PS", "", 11, -1},
    {"R", "", 12, -1},
    {"S", "", 12, -1},
    {"T", "", 12, -1},
    {"EQ", "", 13, -1},
    {"ICE", "", 14, -1},
};

double expectedLfd(int group, const LfdColumn& column) {
  const double value = kLfdRows[column.entry][group];
  return value == X ? kLfdCoefficients[column.coefficient] : value;
}

std::string label(const std::string& state, const char* code, const char* second, const char* third) {
  return state + " / " + code + " / '" + second + "' / '" + third + "'";
}

// ---- Tests -----------------------------------------------------------------------------------

TEST(LoadFactorTableTest, LrfdListsAreTheTwelveLimitStatesAndFiftyColumns) {
  Specification spec;
  useType(spec, Specification::kLRFD);
  std::vector<std::string> a, b, c;
  spec.getLimitStateNames(a, b, c);
  ASSERT_EQ(a.size(), kLrfdStates.size());
  ASSERT_EQ(b.size(), kLrfdStates.size());
  ASSERT_EQ(c.size(), kLrfdStates.size());
  for (std::size_t i = 0; i < kLrfdStates.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i], kLrfdStates[i].shortName);
    EXPECT_EQ(b[i], kLrfdStates[i].longName);
    EXPECT_EQ(c[i], kLrfdStates[i].kind);
  }
  spec.getLoadFactorColumns(a, b, c);
  ASSERT_EQ(a.size(), 50u);
  ASSERT_EQ(b.size(), 50u);
  ASSERT_EQ(c.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i], kLrfdColumns[i].code);
    EXPECT_EQ(b[i], kLrfdColumns[i].second);
    EXPECT_EQ(c[i], kLrfdColumns[i].third);
  }
}

TEST(LoadFactorTableTest, EveryLrfdFactorOfEveryLimitStateAndColumn) {
  Specification spec;
  useType(spec, Specification::kLRFD);
  for (int s = 0; s < 12; ++s) {
    for (const LrfdColumn& column : kLrfdColumns) {
      const std::string state = kLrfdStates[s].shortName;
      SCOPED_TRACE(label(state, column.code, column.second, column.third));
      const double expected = expectedLrfd(s, column);
      ASSERT_NE(expected, X) << "the transcription itself resolved to the marker";
      EXPECT_DOUBLE_EQ(spec.getLoadFactor(state, column.code, column.second, column.third), expected);
    }
  }
}

// The sign convention that the combinations and the load-factor window rely on: only DC, DW,
// PS, CR, SH, LL and TU are ever positive; all the others are stored as zero or negative.
TEST(LoadFactorTableTest, LrfdFactorsFollowTheSignConvention) {
  Specification spec;
  useType(spec, Specification::kLRFD);
  const std::vector<std::string> positive = {"DC", "DW", "PS", "CR", "SH", "LL", "TU"};
  for (const Names& state : kLrfdStates) {
    for (const LrfdColumn& column : kLrfdColumns) {
      SCOPED_TRACE(label(state.shortName, column.code, column.second, column.third));
      const double factor = spec.getLoadFactor(state.shortName, column.code, column.second, column.third);
      bool isPositiveCode = false;
      for (const std::string& code : positive) isPositiveCode = isPositiveCode || code == column.code;
      if (isPositiveCode)
        EXPECT_GE(factor, 0.0);
      else
        EXPECT_LE(factor, 0.0);
    }
  }
}

TEST(LoadFactorTableTest, LfdListsAreTheTwentyGroupsAndTwentyTwoColumns) {
  Specification spec;
  useType(spec, Specification::kLFD);
  std::vector<std::string> a, b, c;
  spec.getLimitStateNames(a, b, c);
  ASSERT_EQ(a.size(), kLfdGroups.size());
  ASSERT_EQ(b.size(), kLfdGroups.size());
  ASSERT_EQ(c.size(), kLfdGroups.size());
  for (std::size_t i = 0; i < kLfdGroups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i], kLfdGroups[i].shortName);
    EXPECT_EQ(b[i], kLfdGroups[i].longName);
    EXPECT_EQ(c[i], kLfdGroups[i].kind);
  }
  spec.getLoadFactorColumns(a, b, c);
  ASSERT_EQ(a.size(), 22u);
  ASSERT_EQ(b.size(), 22u);
  ASSERT_EQ(c.size(), 22u);
  for (std::size_t i = 0; i < 22; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i], kLfdColumns[i].code);
    EXPECT_EQ(b[i], kLfdColumns[i].second);
    EXPECT_EQ(c[i], "");
  }
}

TEST(LoadFactorTableTest, EveryLfdValueOfEveryGroupAndColumn) {
  Specification spec;
  useType(spec, Specification::kLFD);
  for (int g = 0; g < 20; ++g) {
    for (const LfdColumn& column : kLfdColumns) {
      const std::string group = kLfdGroups[g].shortName;
      SCOPED_TRACE(label(group, column.code, column.second, ""));
      const double expected = expectedLfd(g, column);
      EXPECT_DOUBLE_EQ(spec.getLoadFactor(group, column.code, column.second, ""), expected);
      // The third key plays no part under LFD.
      EXPECT_DOUBLE_EQ(spec.getLoadFactor(group, column.code, column.second, "ANY"), expected);
    }
  }
}

// Two rules the published table states in words: no LFD value is negative, and the prestress
// coefficient of a group is its GAMMA inverted, rounded to two decimals.
TEST(LoadFactorTableTest, LfdValuesAreNonNegativeAndPrestressInvertsGamma) {
  Specification spec;
  useType(spec, Specification::kLFD);
  for (const Names& group : kLfdGroups) {
    SCOPED_TRACE(group.shortName);
    for (const LfdColumn& column : kLfdColumns)
      EXPECT_GE(spec.getLoadFactor(group.shortName, column.code, column.second, ""), 0.0) << column.code;
    const double gamma = spec.getLoadFactor(group.shortName, "GAMMA", "", "");
    EXPECT_NEAR(spec.getLoadFactor(group.shortName, "PS", "", ""), std::round(100.0 / gamma) / 100.0, 1e-12);
  }
}

}  // namespace load_factor_table_test

#pragma once

#include <array>
#include <string>

// The built-in load factors of the two design codes: the LRFD limit states with one factor per
// load code and the max/min pairs of the permanent loads, and the LFD groups with their overall
// factor, one coefficient per load and the coefficients that depend on the member or earth
// pressure case. Constants only; the Specification answers every query from them and the
// document's own load-factor table copies them as the engineer's editable defaults.
//
// Signs: the codes other than DC, DW, PS, CR, SH, LL and TU hold their factors negated. The
// combinations apply only factors above zero, and the load-factor window shows the negative ones
// greyed out, so a negated factor is one the engineer has to switch on deliberately.
//
// kMarker in a row says "take the value from the pair or coefficient table instead".
struct LoadFactorTables {
  static constexpr double kMarker = -9.9;

  struct LimitState {
    const char* shortName;
    const char* longName;
    const char* kind;
  };
  struct Column {
    const char* code;
    const char* secondKey;
    const char* thirdKey;
  };
  struct Pair {
    double maximum;
    double minimum;
  };

  // ---- LRFD.
  static constexpr int kLrfdLimitStates = 12;
  static constexpr int kLrfdColumns = 50;
  static constexpr int kLrfdEntries = 28;
  static constexpr int kLrfdPairs = 15;

  static const std::array<LimitState, kLrfdLimitStates> lrfdLimitStates;
  static const std::array<Column, kLrfdColumns> lrfdColumns;
  // One row per limit state, in the order of lrfdLimitStates, indexed by lrfdEntry.
  static const std::array<std::array<double, kLrfdEntries>, kLrfdLimitStates> lrfdFactors;
  // Indexed by lrfdPairEntry.
  static const std::array<Pair, kLrfdPairs> lrfdPermanentPairs;

  // Row entry of a load code, -1 when the tables hold no factor for the keys.
  static int lrfdEntry(const std::string& code, const std::string& secondKey, const std::string& thirdKey);
  // Entry of the permanent-load pair table, -1 when there is none.
  static int lrfdPairEntry(const std::string& code, const std::string& thirdKey);
  // Index of the limit state with this short name, -1 when there is none.
  static int lrfdLimitState(const std::string& shortName);

  // ---- LFD.
  static constexpr int kLfdGroups = 20;
  static constexpr int kLfdColumns = 22;
  static constexpr int kLfdEntries = 15;
  static constexpr int kLfdCoefficients = 7;

  static const std::array<LimitState, kLfdGroups> lfdGroups;
  // The third key of every LFD column is empty.
  static const std::array<Column, kLfdColumns> lfdColumns;
  // One row per group, in the order of lfdGroups, indexed by lfdEntry; entry 0 is the group's
  // overall factor "GAMMA".
  static const std::array<std::array<double, kLfdEntries>, kLfdGroups> lfdFactors;
  static const std::array<double, kLfdCoefficients> lfdCoefficients;

  static int lfdEntry(const std::string& code);
  // Entry of the coefficient table for the dead load "D" by kind of member and for the earth
  // pressure "E" by case; -1 when there is none.
  static int lfdCoefficientEntry(const std::string& code, const std::string& secondKey);
  static int lfdGroup(const std::string& shortName);
};

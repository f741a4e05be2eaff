#include "spec/LoadFactorTables.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr double M = LoadFactorTables::kMarker;

template <std::size_t N>
int indexOf(const std::string& text, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<int>(i);
  return -1;
}

template <class States>
int findShortName(const std::string& shortName, const States& states) {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (shortName == states[i].shortName) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// LRFD

const std::array<LoadFactorTables::LimitState, LoadFactorTables::kLrfdLimitStates>
    LoadFactorTables::lrfdLimitStates = {{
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

// Every pair lists its minimum first.
const std::array<LoadFactorTables::Column, LoadFactorTables::kLrfdColumns> LoadFactorTables::lrfdColumns = {{
    {"DC", "MIN", ""},
    {"DC", "MAX", ""},
    {"DD", "MIN", ""},
    {"DD", "MAX", ""},
    {"DW", "MIN", ""},
    {"DW", "MAX", ""},
    {"EH", "MIN", "ACTIVE"},
    {"EH", "MAX", "ACTIVE"},
    {"EH", "MIN", "AT-REST"},
    {"EH", "MAX", "AT-REST"},
    {"EV", "MIN", "STABILITY"},
    {"EV", "MAX", "STABILITY"},
    {"EV", "MIN", "ABUTMENT"},
    {"EV", "MAX", "ABUTMENT"},
    {"EV", "MIN", "RIGID BURIED"},
    {"EV", "MAX", "RIGID BURIED"},
    {"EV", "MIN", "RIGID FRAME"},
    {"EV", "MAX", "RIGID FRAME"},
    {"EV", "MIN", "FLEX BURIED"},
    {"EV", "MAX", "FLEX BURIED"},
    {"EV", "MIN", "FLEX CULVERT"},
    {"EV", "MAX", "FLEX CULVERT"},
    {"ES", "MIN", ""},
    {"ES", "MAX", ""},
    {"PS", "MIN", ""},
    {"PS", "MAX", ""},
    {"CR", "MIN", ""},
    {"CR", "MAX", ""},
    {"SH", "MIN", ""},
    {"SH", "MAX", ""},
    {"LL", "", "DESIGN"},
    {"LL", "", "PERMIT"},
    {"LL", "", "FATIGUE"},
    {"IM", "", ""},
    {"CE", "", ""},
    {"BR", "", ""},
    {"PL", "", ""},
    {"LS", "", ""},
    {"WA", "", ""},
    {"WS", "", ""},
    {"WL", "", ""},
    {"FR", "", ""},
    {"TU", "MIN", ""},
    {"TU", "MAX", ""},
    {"SE", "MIN", ""},
    {"SE", "MAX", ""},
    {"EQ", "", ""},
    {"IC", "", ""},
    {"CT", "", ""},
    {"CV", "", ""},
}};

// Entries of a row, one line per limit state:
//   DC DD DW EH EV ES PS CR SH | LL design, permit, fatigue | IM CE BR PL LS | WA WS WL FR |
//   TU min, max | SE | EQ IC CT CV
// Strength III and V and Service I and IV carry the wind factors 1.4, 0.4, 0.3 and 0.7, and
// the temperature minimum equals the maximum (0.5 in strength, 1.0 in service): these are the
// defaults the engineer edits, not necessarily the latest edition of the code. Strength II is the
// permit vehicle alone, without braking, pedestrians and live-load surcharge; Strength IV holds
// its dead-load maximum 1.5 itself (the lookup answers the minimum 0.9); the fatigue state
// takes the fatigue truck with its impact and centrifugal force only.
// clang-format off
const std::array<std::array<double, LoadFactorTables::kLrfdEntries>, LoadFactorTables::kLrfdLimitStates>
    LoadFactorTables::lrfdFactors = {{
  /* STR-I   */ {M,   M,    M,   M,    M,    M,    M,   M,   M,    1.75, 0,    0,     -1.75, -1.75, -1.75, -1.75, -1.75,  -1.0, 0,    0,    -1.0,  0.5, 0.5, 0,     0,    0,    0,    0},
  /* STR-II  */ {M,   M,    M,   M,    M,    M,    M,   M,   M,    0,    1.35, 0,     -1.35, -1.35, 0,     0,     0,      -1.0, 0,    0,    -1.0,  0.5, 0.5, 0,     0,    0,    0,    0},
  /* STR-III */ {M,   M,    M,   M,    M,    M,    M,   M,   M,    0,    0,    0,     0,     0,     0,     0,     0,      -1.0, -1.4, 0,    -1.0,  0.5, 0.5, 0,     0,    0,    0,    0},
  /* STR-IV  */ {1.5, M,    M,   M,    M,    M,    M,   M,   M,    0,    0,    0,     0,     0,     0,     0,     0,      -1.0, 0,    0,    -1.0,  0.5, 0.5, 0,     0,    0,    0,    0},
  /* STR-V   */ {M,   M,    M,   M,    M,    M,    M,   M,   M,    1.35, 0,    0,     -1.35, -1.35, -1.35, -1.35, -1.35,  -1.0, -0.4, -1.0, -1.0,  0.5, 0.5, 0,     0,    0,    0,    0},
  /* EXT-I   */ {1.0, -1.0, 1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0,  0,    0,    0,     0,     0,     0,     0,     0,      -1.0, 0,    0,    -1.0,  0,   0,   0,     -1.0, 0,    0,    0},
  /* EXT-II  */ {1.0, -1.0, 1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0,  0.5,  0,    0,     -0.5,  -0.5,  -0.5,  -0.5,  -0.5,   -1.0, 0,    0,    -1.0,  0,   0,   0,     0,    -1.0, -1.0, -1.0},
  /* SER-I   */ {1.0, -1.0, 1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0,  1.0,  0,    0,     -1.0,  -1.0,  -1.0,  -1.0,  -1.0,   -1.0, -0.3, -1.0, -1.0,  1.0, 1.0, 0,     0,    0,    0,    0},
  /* SER-II  */ {1.0, -1.0, 1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0,  1.3,  0,    0,     -1.3,  -1.3,  -1.3,  -1.3,  -1.3,   -1.0, 0,    0,    -1.0,  1.0, 1.0, 0,     0,    0,    0,    0},
  /* SER-III */ {1.0, -1.0, 1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0,  0.8,  0,    0,     -0.8,  -0.8,  -0.8,  -0.8,  -0.8,   -1.0, 0,    0,    -1.0,  1.0, 1.0, 0,     0,    0,    0,    0},
  /* SER-IV  */ {1.0, -1.0, 1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0,  0,    0,    0,     0,     0,     0,     0,     0,      -1.0, -0.7, 0,    -1.0,  1.0, 1.0, -1.0,  0,    0,    0,    0},
  /* FAT1    */ {0,   0,    0,   0,    0,    0,    0,   0,   0,    0,    0,    1.75,  -1.75, -1.75, 0,     0,     0,      0,    0,    0,    0,     0,   0,   0,     0,    0,    0,    0},
}};
// clang-format on

// (maximum, minimum) of DC, DD, DW, EH active, EH at rest, PS, EV stability, abutment, rigid
// buried, rigid frame, flexible buried, flexible culvert, ES, CR, SH.
const std::array<LoadFactorTables::Pair, LoadFactorTables::kLrfdPairs> LoadFactorTables::lrfdPermanentPairs =
    {{
        {1.25, 0.9},
        {-1.8, -0.45},
        {1.5, 0.65},
        {-1.5, -0.9},
        {-1.35, -0.9},
        {1.0, 1.0},
        {-1.0, 0},
        {-1.35, -1.0},
        {-1.3, -0.9},
        {-1.35, -0.9},
        {-1.95, -0.9},
        {-1.5, -0.9},
        {-1.5, -0.75},
        {1.0, 1.0},
        {1.0, 1.0},
    }};

int LoadFactorTables::lrfdEntry(const std::string& code, const std::string& secondKey,
                                const std::string& thirdKey) {
  static constexpr std::array<std::string_view, 9> kPermanent = {"DC", "DD", "DW", "EH", "EV",
                                                                 "ES", "PS", "CR", "SH"};
  static constexpr std::array<std::string_view, 9> kTransient = {"IM", "CE", "BR", "PL", "LS",
                                                                 "WA", "WS", "WL", "FR"};
  static constexpr std::array<std::string_view, 4> kExtreme = {"EQ", "IC", "CT", "CV"};
  static constexpr std::array<std::string_view, 3> kLiveLoadClasses = {"DESIGN", "PERMIT", "FATIGUE"};
  static constexpr std::array<std::string_view, 2> kTemperatureKeys = {"MIN", "MAX"};

  if (const int i = indexOf(code, kPermanent); i >= 0) return i;
  if (code == "LL") {
    const int i = indexOf(thirdKey, kLiveLoadClasses);
    return i < 0 ? -1 : 9 + i;
  }
  if (const int i = indexOf(code, kTransient); i >= 0) return 12 + i;
  if (code == "TU") {
    const int i = indexOf(secondKey, kTemperatureKeys);
    return i < 0 ? -1 : 21 + i;
  }
  if (code == "SE") return 23;
  if (const int i = indexOf(code, kExtreme); i >= 0) return 24 + i;
  return -1;
}

int LoadFactorTables::lrfdPairEntry(const std::string& code, const std::string& thirdKey) {
  static constexpr std::array<std::string_view, 2> kEarthPressure = {"ACTIVE", "AT-REST"};
  static constexpr std::array<std::string_view, 6> kVerticalEarth = {
      "STABILITY", "ABUTMENT", "RIGID BURIED", "RIGID FRAME", "FLEX BURIED", "FLEX CULVERT"};

  if (code == "DC") return 0;
  if (code == "DD") return 1;
  if (code == "DW") return 2;
  if (code == "EH") {
    const int i = indexOf(thirdKey, kEarthPressure);
    return i < 0 ? -1 : 3 + i;
  }
  if (code == "PS") return 5;
  if (code == "EV") {
    const int i = indexOf(thirdKey, kVerticalEarth);
    return i < 0 ? -1 : 6 + i;
  }
  if (code == "ES") return 12;
  if (code == "CR") return 13;
  if (code == "SH") return 14;
  return -1;
}

int LoadFactorTables::lrfdLimitState(const std::string& shortName) {
  return findShortName(shortName, lrfdLimitStates);
}

// ---------------------------------------------------------------------------------------------
// LFD

// There is no Service VII: the earthquake group has no service counterpart.
const std::array<LoadFactorTables::LimitState, LoadFactorTables::kLfdGroups> LoadFactorTables::lfdGroups = {{
    {"GRP-I", "Group I", "STR"},         {"GRP-IPC", "Group IPC", "STR"},   {"GRP-IPW", "Group IPW", "STR"},
    {"GRP-IP3D", "Group IP3D", "STR"},   {"GRP-II", "Group II", "STR"},     {"GRP-III", "Group III", "STR"},
    {"GRP-IV", "Group IV", "STR"},       {"GRP-V", "Group V", "STR"},       {"GRP-VI", "Group VI", "STR"},
    {"GRP-VII", "Group VII", "EXT"},     {"GRP-VIII", "Group VIII", "STR"}, {"GRP-IX", "Group IX", "STR"},
    {"SER-I", "Service I", "SER"},       {"SER-II", "Service II", "SER"},   {"SER-III", "Service III", "SER"},
    {"SER-IV", "Service IV", "SER"},     {"SER-V", "Service V", "SER"},     {"SER-VI", "Service VI", "SER"},
    {"SER-VIII", "Service VIII", "SER"}, {"SER-IX", "Service IX", "SER"},
}};

const std::array<LoadFactorTables::Column, LoadFactorTables::kLfdColumns> LoadFactorTables::lfdColumns = {{
    {"GAMMA", "", ""},
    {"D", "MAX MOMENT", ""},
    {"D", "MAX AXIAL", ""},
    {"D", "FLEXURAL", ""},
    {"L+IH", "DESIGN", ""},
    {"L+IP", "PERMIT", ""},
    {"CF", "", ""},
    {"E", "RIGID FRAME", ""},
    {"E", "VERTICAL EARTH", ""},
    {"E", "LATERAL EARTH", ""},
    {"E", "FLEX CULVERT", ""},
    {"B", "", ""},
    {"SF", "", ""},
    {"W", "", ""},
    {"WL", "", ""},
    {"LF", "", ""},
    {"PS", "", ""},
    {"R", "", ""},
    {"S", "", ""},
    {"T", "", ""},
    {"EQ", "", ""},
    {"ICE", "", ""},
}};

// Entries of a row, one line per group:
//   GAMMA | D | L+IH L+IP CF | E | B SF | W WL LF | PS | R, S, T | EQ | ICE
// The prestress coefficient is 1/GAMMA rounded to two decimals, so that the factored secondary
// prestress effect stays about 1.0 in every group.
// clang-format off
const std::array<std::array<double, LoadFactorTables::kLfdEntries>, LoadFactorTables::kLfdGroups>
    LoadFactorTables::lfdFactors = {{
  /* GRP-I    */ {1.3,  M,   1.67, 0,    1.0, M,    1.0, 1.0,  0,   0,   0,    0.77,  0,   0,   0},
  /* GRP-IPC  */ {1.3,  M,   0,    1.0,  1.0, M,    1.0, 1.0,  0,   0,   0,    0.77,  0,   0,   0},
  /* GRP-IPW  */ {1.3,  M,   1.0,  1.15, 1.0, M,    1.0, 1.0,  0,   0,   0,    0.77,  0,   0,   0},
  /* GRP-IP3D */ {1.3,  M,   1.0,  1.25, 1.0, M,    1.0, 1.0,  0,   0,   0,    0.77,  0,   0,   0},
  /* GRP-II   */ {1.3,  M,   0,    0,    0,   M,    1.0, 1.0,  1.0, 0,   0,    0.77,  0,   0,   0},
  /* GRP-III  */ {1.3,  M,   1.0,  0,    1.0, M,    1.0, 1.0,  0.3, 1.0, 1.0,  0.77,  0,   0,   0},
  /* GRP-IV   */ {1.3,  M,   1.0,  0,    1.0, M,    1.0, 1.0,  0,   0,   0,    0.77,  1.0, 0,   0},
  /* GRP-V    */ {1.25, M,   0,    0,    0,   M,    1.0, 1.0,  1.0, 0,   0,    0.8,   1.0, 0,   0},
  /* GRP-VI   */ {1.25, M,   1.0,  0,    1.0, M,    1.0, 1.0,  0.3, 1.0, 1.0,  0.8,   1.0, 0,   0},
  /* GRP-VII  */ {1.0,  1.0, 0,    0,    0,   M,    1.0, 1.0,  0,   0,   0,    1.0,   0,   1.0, 0},
  /* GRP-VIII */ {1.3,  M,   1.0,  0,    1.0, M,    1.0, 1.0,  0,   0,   0,    0.77,  0,   0,   1.0},
  /* GRP-IX   */ {1.2,  M,   0,    0,    0,   M,    1.0, 1.0,  1.0, 0,   0,    0.83,  0,   0,   1.0},
  /* SER-I    */ {1.0,  1.0, 1.0,  0,    1.0, 1.0,  1.0, 1.0,  0,   0,   0,    1.0,   0,   0,   0},
  /* SER-II   */ {1.0,  1.0, 0,    0,    0,   1.0,  1.0, 1.0,  1.0, 0,   0,    1.0,   0,   0,   0},
  /* SER-III  */ {1.0,  1.0, 1.0,  0,    1.0, 1.0,  1.0, 1.0,  0.3, 1.0, 1.0,  1.0,   0,   0,   0},
  /* SER-IV   */ {1.0,  1.0, 1.0,  0,    1.0, 1.0,  1.0, 1.0,  0,   0,   0,    1.0,   1.0, 0,   0},
  /* SER-V    */ {1.0,  1.0, 0,    0,    0,   1.0,  1.0, 1.0,  1.0, 0,   0,    1.0,   1.0, 0,   0},
  /* SER-VI   */ {1.0,  1.0, 1.0,  0,    1.0, 1.0,  1.0, 1.0,  0.3, 1.0, 1.0,  1.0,   1.0, 0,   0},
  /* SER-VIII */ {1.0,  1.0, 1.0,  0,    1.0, 1.0,  1.0, 1.0,  0,   0,   0,    1.0,   0,   0,   1.0},
  /* SER-IX   */ {1.0,  1.0, 0,    0,    0,   1.0,  1.0, 1.0,  1.0, 0,   0,    1.0,   0,   0,   1.0},
}};
// clang-format on

// Dead load: maximum moment, maximum axial, flexural members. Earth pressure: rigid frame,
// vertical, lateral, flexible culvert.
const std::array<double, LoadFactorTables::kLfdCoefficients> LoadFactorTables::lfdCoefficients = {
    0.75, 1.0, 1.0, 0.5, 1.0, 1.3, 1.5};

int LoadFactorTables::lfdEntry(const std::string& code) {
  static constexpr std::array<std::string_view, 12> kCodes = {"GAMMA", "D",  "L+IH", "L+IP", "CF", "E",
                                                              "B",     "SF", "W",    "WL",   "LF", "PS"};
  if (const int i = indexOf(code, kCodes); i >= 0) return i;
  if (code == "R" || code == "S" || code == "T") return 12;
  if (code == "EQ") return 13;
  if (code == "ICE") return 14;
  return -1;
}

int LoadFactorTables::lfdCoefficientEntry(const std::string& code, const std::string& secondKey) {
  static constexpr std::array<std::string_view, 3> kMembers = {"MAX MOMENT", "MAX AXIAL", "FLEXURAL"};
  static constexpr std::array<std::string_view, 4> kEarthCases = {"RIGID FRAME", "VERTICAL EARTH",
                                                                  "LATERAL EARTH", "FLEX CULVERT"};
  if (code == "D") {
    // Without a kind of member the dead load counts as on a flexural member.
    if (secondKey.empty()) return 2;
    return indexOf(secondKey, kMembers);
  }
  if (code == "E") {
    const int i = indexOf(secondKey, kEarthCases);
    return i < 0 ? -1 : 3 + i;
  }
  return -1;
}

int LoadFactorTables::lfdGroup(const std::string& shortName) {
  return findShortName(shortName, lfdGroups);
}

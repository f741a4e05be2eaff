/*
 * Answers the load-factor questions of a Specification from the constant tables in
 * LoadFactorTables. The public list and factor methods pick the LRFD or LFD helper by specType_,
 * and the static helpers touch no object state. A factor is found by turning the text keys into a
 * row and an entry index. A cell holding kMarker sends the search on to a second table, where the
 * second key helps to pick the value. calcLoadModifier uses neither the tables nor the type.
 */
#include <string>
#include <vector>

#include "spec/LoadFactorTables.h"
#include "spec/Specification.h"

namespace {

using Texts = std::vector<std::string>;

// Replaces the three lists whole, so nothing a caller held before survives.
template <class Rows>
void fillLimitStates(const Rows& rows, Texts& shortNames, Texts& longNames, Texts& kinds) {
  // Sizing all three lists to the row count first keeps them parallel and makes the indexed writes
  // below valid, even when a caller passes empty lists.
  shortNames.assign(rows.size(), std::string());
  longNames.assign(rows.size(), std::string());
  kinds.assign(rows.size(), std::string());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    shortNames[i] = rows[i].shortName;
    longNames[i] = rows[i].longName;
    kinds[i] = rows[i].kind;
  }
}

// Index i of the three lists describes one column, so the texts at i together form the key set
// that getLoadFactor takes.
template <class Columns>
void fillColumns(const Columns& columns, Texts& codes, Texts& secondKeys, Texts& thirdKeys) {
  codes.assign(columns.size(), std::string());
  secondKeys.assign(columns.size(), std::string());
  thirdKeys.assign(columns.size(), std::string());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    codes[i] = columns[i].code;
    secondKeys[i] = columns[i].secondKey;
    thirdKeys[i] = columns[i].thirdKey;
  }
}

}  // namespace

void Specification::getLimitStateNames(Texts& shortNames, Texts& longNames, Texts& kinds) const {
  if (specType_ == kLRFD)
    lrfdLimitStateNames(shortNames, longNames, kinds);
  else if (specType_ == kLFD)
    lfdLimitStateNames(shortNames, longNames, kinds);
}

void Specification::getLoadFactorColumns(Texts& codes, Texts& secondKeys, Texts& thirdKeys) const {
  if (specType_ == kLRFD)
    lrfdLoadFactorColumns(codes, secondKeys, thirdKeys);
  else if (specType_ == kLFD)
    lfdLoadFactorColumns(codes, secondKeys, thirdKeys);
}

double Specification::getLoadFactor(const std::string& limitState, const std::string& code,
                                    const std::string& secondKey, const std::string& thirdKey) const {
  if (specType_ == kLRFD) return lrfdLoadFactorTable(limitState, code, secondKey, thirdKey);
  if (specType_ == kLFD) return lfdLoadFactorTable(limitState, code, secondKey);
  return 0.0;
}

double Specification::calcLoadModifier(const std::string& kind, double ductility, double redundancy,
                                       double importance) const {
  // With etas 1.05, 1.0 and 0.95, "STR" gives 0.9975, "EXT" gives 0.95 and a kind such as "SER"
  // gives 1.0.
  if (kind == "STR") return ductility * redundancy * importance;
  if (kind == "EXT") return importance;
  return 1.0;
}

void Specification::lrfdLimitStateNames(Texts& shortNames, Texts& longNames, Texts& kinds) {
  fillLimitStates(LoadFactorTables::lrfdLimitStates, shortNames, longNames, kinds);
}

void Specification::lrfdLoadFactorColumns(Texts& codes, Texts& secondKeys, Texts& thirdKeys) {
  fillColumns(LoadFactorTables::lrfdColumns, codes, secondKeys, thirdKeys);
}

double Specification::lrfdLoadFactorTable(const std::string& limitState, const std::string& code,
                                          const std::string& secondKey, const std::string& thirdKey) {
  using T = LoadFactorTables;
  const int state = T::lrfdLimitState(limitState);
  const int entry = T::lrfdEntry(code, secondKey, thirdKey);
  // A negative index means an unknown key; it has to be caught before the table is indexed. This
  // also comes before the Strength IV case, so an unknown column gives 0.0 there too.
  if (state < 0 || entry < 0) return 0.0;
  // Strength IV sets the dead load at 1.5 alone; its minimum stays that of the other strength
  // limit states.
  if (limitState == "STR-IV" && code == "DC" && secondKey == "MIN") return 0.9;
  const double value = T::lrfdFactors[state][entry];
  // An ordinary cell is the factor itself, and the second key then matters only through the entry
  // lookup.
  if (value != T::kMarker) return value;
  const int pair = T::lrfdPairEntry(code, thirdKey);
  if (pair < 0) return 0.0;
  // An empty second key counts as "MAX", so a caller that names no end gets the larger-load side
  // of the pair.
  if (secondKey == "MAX" || secondKey.empty()) return T::lrfdPermanentPairs[pair].maximum;
  if (secondKey == "MIN") return T::lrfdPermanentPairs[pair].minimum;
  // Neither end of the pair: the marker itself, which no column asks for.
  return value;
}

void Specification::lfdLimitStateNames(Texts& shortNames, Texts& longNames, Texts& kinds) {
  fillLimitStates(LoadFactorTables::lfdGroups, shortNames, longNames, kinds);
}

void Specification::lfdLoadFactorColumns(Texts& codes, Texts& secondKeys, Texts& thirdKeys) {
  fillColumns(LoadFactorTables::lfdColumns, codes, secondKeys, thirdKeys);
}

double Specification::lfdLoadFactorTable(const std::string& group, const std::string& code,
                                         const std::string& secondKey) {
  using T = LoadFactorTables;
  const int row = T::lfdGroup(group);
  const int entry = T::lfdEntry(code);
  if (row < 0 || entry < 0) return 0.0;
  const double value = T::lfdFactors[row][entry];
  if (value != T::kMarker) return value;
  // For a marked cell the code and second key select the coefficient; a combination without one
  // gives 0.0, so the marker never leaves this function as a factor.
  const int coefficient = T::lfdCoefficientEntry(code, secondKey);
  return coefficient < 0 ? 0.0 : T::lfdCoefficients[coefficient];
}

/*
 * Keeps the load-factor table as parallel lists: code, qualifier and case per row, three texts per
 * combination, and factors_[combination][row]. User vehicle rows stand right after the live-load
 * group and user load sets at the end; counters mark these borders and must move with the rows. A
 * document holds only the differences from a freshly built table: persist transfers them as the
 * user lists, and applyUserEntries turns them into factors once the document's specification and
 * load manager are in place. reindex() has to follow a change of combination names, row codes or
 * positions.
 */
#include "loads/LoadFactors.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/DocumentContext.h"
#include "core/GeneralFormat.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueChecks.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"

namespace {

// The "L+I" of LFD user vehicle rows is not among these codes; such rows are counted in
// numUserVehicleRows_ instead.
bool isLiveLoadCode(const std::string& code) {
  return code == "LL" || code == "L+IH" || code == "L+IP";
}

template <class T>
void eraseAt(std::vector<T>& list, int index) {
  list.erase(list.begin() + index);
}

// Documents of these versions stored the whole table in a form that is no longer read.
constexpr const char* kLastOldTableVersion = "0.7.8";
constexpr const char* kOldTableNotice =
    "This input file was created by Orvale version 0.7.8 or\r\nearlier.  Orvale no longer supports "
    "files this old.\r\n\r\nTo ensure that load factors are accurate, enter the\r\nload factor window "
    "and reset the factors to the\r\nspecification values.";

// The lists are read side by side by index, so unequal lengths are refused with both keys and both
// counts in the message.
template <class A, class B>
void checkSameLength(const char* key, const std::vector<A>& list, const char* otherKey,
                     const std::vector<B>& other) {
  if (list.size() != other.size())
    throw PersistenceException("\"" + std::string(key) + "\" holds " + std::to_string(list.size()) +
                               " entries where \"" + otherKey + "\" holds " + std::to_string(other.size()));
}

const LoadManager* documentLoadManager() {
  return documentContext().loadManager();
}

}  // namespace

LoadFactors::LoadFactors() {
  buildDefaults();
}

LoadFactors::LoadFactors(const LoadFactors& other) : AppObject(other) {
  assignTable(other);
}

LoadFactors& LoadFactors::operator=(const LoadFactors& other) {
  if (this != &other) {
    AppObject::operator=(other);
    assignTable(other);
  }
  return *this;
}

// Copies the table with its counters and indexes but not the user lists (userCombinations_ to
// userFactors_). applyUserEntries relies on this: the stored entries outlive the new table, and
// storedEntryOf can still find them.
void LoadFactors::assignTable(const LoadFactors& other) {
  rowCodes_ = other.rowCodes_;
  rowQualifiers_ = other.rowQualifiers_;
  rowCases_ = other.rowCases_;
  combinations_ = other.combinations_;
  combDescrips_ = other.combDescrips_;
  combTypeStrs_ = other.combTypeStrs_;
  firstLiveLoadRow_ = other.firstLiveLoadRow_;
  firstUserLoadRow_ = other.firstUserLoadRow_;
  numSpecCombinations_ = other.numSpecCombinations_;
  numLiveLoadRows_ = other.numLiveLoadRows_;
  numUserVehicleRows_ = other.numUserVehicleRows_;
  factors_ = other.factors_;
  combinationIndex_ = other.combinationIndex_;
  rowsByCode_ = other.rowsByCode_;
}

// Loading only fills the user lists; factors_ does not change until applyUserEntries runs. The
// entries are positions in a table that depends on the specification, vehicles and user load sets,
// so they cannot be placed here. Saving first derives the lists from the current table.
void LoadFactors::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  if (persistence.isLoading() && Specification::isFileOlderThan(kLastOldTableVersion)) {
    // The tables of that layout are not read: the factors are reset and the user is told.
    for (const char* key : {"UserCombinations", "UserCombDescrips", "UserCombTypeStrs", "UserCombIXs",
                            "UserTypeIXs", "UserFactors"})
      persistence.acceptUnread(key);
    reportMessage(kOldTableNotice, true);
    return;
  }
  if (persistence.isSaving()) collectUserEntries();
  persistence.transferStringList("UserCombinations", userCombinations_);
  persistence.transferStringList("UserCombDescrips", userCombDescrips_);
  persistence.transferStringList("UserCombTypeStrs", userCombTypeStrs_);
  persistence.transferIntList("UserCombIXs", userCombIXs_);
  persistence.transferIntList("UserTypeIXs", userTypeIXs_);
  persistence.transferRealList("UserFactors", userFactors_);
  if (persistence.isLoading()) {
    // Lengths are compared before the values, so a damaged document is refused before any entry is
    // used.
    checkStoredLengths();
    for (std::size_t i = 0; i < userFactors_.size(); ++i)
      if (std::string words = load_value_checks::loadFactorProblem(userFactors_[i]); !words.empty()) {
        // Entries are named from 1 in the document, hence i + 1.
        const std::string key =
            "UserFactors." +
            Persistence::indexedName(static_cast<int>(i) + 1, static_cast<int>(userFactors_.size()));
        // Adding 0.0 turns a negative zero into a plain zero, so the message does not show "-0".
        // Subnormal values take the other text form.
        throw PersistenceException(load_value_checks::documentRefusal(
            words, key, "the load factors", persistence.lineOf(key),
            load_value_checks::isSubnormal(userFactors_[i]) ? PersistentDataItem::realText(userFactors_[i])
                                                            : formatGeneral(userFactors_[i] + 0.0)));
      }
  }
}

void LoadFactors::checkStoredLengths() const {
  checkSameLength("UserCombDescrips", userCombDescrips_, "UserCombinations", userCombinations_);
  checkSameLength("UserCombTypeStrs", userCombTypeStrs_, "UserCombinations", userCombinations_);
  checkSameLength("UserTypeIXs", userTypeIXs_, "UserCombIXs", userCombIXs_);
  checkSameLength("UserFactors", userFactors_, "UserCombIXs", userCombIXs_);
}

// Rebuilds the table a load would start from and records where this one differs. The engineer's
// combinations are added to that fresh table too, so that the stored combination numbers are the
// ones withUserEntries will give them.
void LoadFactors::collectUserEntries() {
  userCombinations_.clear();
  userCombDescrips_.clear();
  userCombTypeStrs_.clear();
  userCombIXs_.clear();
  userTypeIXs_.clear();
  userFactors_.clear();

  LoadFactors fresh;
  const int freshSpecCount = fresh.getNumCombinations();
  const int specCount = std::clamp(numSpecCombinations_, 0, getNumCombinations());
  // Where each combination of this table stands in the table a load will rebuild: the
  // specification's by position, or by name once one of them has been removed; -1 where it has
  // no place. The engineer's own follow, in order.
  std::vector<int> place(static_cast<std::size_t>(getNumCombinations()), -1);
  // With equal counts the position decides, so a specification combination that was renamed still
  // finds its place. After a removal, say 11 left of 12, positions have shifted and only the name
  // can tell.
  for (int i = 0; i < specCount; ++i) {
    if (specCount == freshSpecCount) {
      place[static_cast<std::size_t>(i)] = i;
      continue;
    }
    const int found = fresh.findCombination(combinations_[static_cast<std::size_t>(i)]);
    if (found >= 0 && found < freshSpecCount) place[static_cast<std::size_t>(i)] = found;
  }
  for (int i = specCount; i < getNumCombinations(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    userCombinations_.push_back(combinations_[k]);
    userCombDescrips_.push_back(combDescrips_[k]);
    userCombTypeStrs_.push_back(combTypeStrs_[k]);
    // The fresh combination starts with zeros, so each nonzero factor of the engineer's own
    // combination shows up as a difference below.
    place[k] = fresh.addCombination(combinations_[k], combDescrips_[k], combTypeStrs_[k]);
  }

  for (std::size_t i = 0; i < factors_.size(); ++i) {
    if (place[i] < 0) continue;
    const std::vector<double>& own = factors_[i];
    const std::vector<double>& base = fresh.factors_[static_cast<std::size_t>(place[i])];
    // Rows a load would not rebuild cannot be stored in a form that loads again.
    const std::size_t rows = std::min(own.size(), base.size());
    for (std::size_t j = 0; j < rows; ++j) {
      // An exact comparison is meant: a factor is left out only if the rebuilt table gives the
      // very same value.
      if (own[j] == base[j]) continue;
      userCombIXs_.push_back(place[i]);
      userTypeIXs_.push_back(static_cast<int>(j));
      userFactors_.push_back(own[j]);
    }
  }
}

// Replays the stored entries on a new table and returns it, leaving this object unchanged even
// when an entry is refused by an exception.
LoadFactors LoadFactors::withUserEntries(const LoadManager* loads) const {
  checkStoredLengths();
  LoadFactors table;
  table.buildFor(loads);
  // Added before the factors are placed because entries may refer to them: after 12 specification
  // combinations the first added one has number 12, which would otherwise be out of range.
  for (std::size_t k = 0; k < userCombinations_.size(); ++k)
    table.addCombination(userCombinations_[k], userCombDescrips_[k], userCombTypeStrs_[k]);
  for (std::size_t e = 0; e < userFactors_.size(); ++e) {
    const int combination = userCombIXs_[e];
    const int row = userTypeIXs_[e];
    if (!table.isCombination(combination))
      throw PersistenceException("\"UserCombIXs\" names combination " + std::to_string(combination) +
                                 ", outside the " + std::to_string(table.getNumCombinations()) +
                                 " combinations of the load-factor table");
    if (row < 0 || row >= table.getNumRows())
      throw PersistenceException("\"UserTypeIXs\" names row " + std::to_string(row) + ", outside the " +
                                 std::to_string(table.getNumRows()) + " rows of the load-factor table");
    // Entries are applied in order, so of two for the same place the later one stays.
    table.factors_[static_cast<std::size_t>(combination)][static_cast<std::size_t>(row)] = userFactors_[e];
  }
  return table;
}

// Call this after the document's specification and load manager have been read; the row and
// combination numbers mean nothing against another table. If an entry is refused, the assignment
// is never reached and the current table stays.
void LoadFactors::applyUserEntries() {
  const LoadManager* loads = documentLoadManager();
  if (Specification::isFileOlderThan(kLastOldTableVersion)) {
    // The old table was not read; the table built before the document's specification was read
    // may be of another code and lacks the document's user rows.
    buildFor(loads);
    return;
  }
  assignTable(withUserEntries(loads));
}

// Builds the whole table for the given manager and discards it; only a possible
// PersistenceException matters to the caller.
void LoadFactors::checkUserEntries(const LoadManager& loads) const {
  (void)withUserEntries(&loads);
}

int LoadFactors::storedEntryOf(int combination, int row) const {
  // No length check runs here, so the shortest of the three lists bounds the search.
  const std::size_t entries = std::min({userCombIXs_.size(), userTypeIXs_.size(), userFactors_.size()});
  // A later entry for the same place is the one the table took.
  for (std::size_t e = entries; e-- > 0;)
    if (userCombIXs_[e] == combination && userTypeIXs_[e] == row) return static_cast<int>(e);
  return -1;
}

// Asks the document, not the table. The row layout depends on the answer, so a table must be
// edited under the design code it was built for. A missing specification counts as not LFD and
// gets the two-row layout for user load sets.
bool LoadFactors::isLfd() {
  const Specification* specification = documentContext().specification();
  return specification != nullptr && specification->getSpecType() == Specification::kLFD;
}

void LoadFactors::buildDefaults() {
  buildFor(documentLoadManager());
}

// Starts over from the specification's rows, combinations and factors, then adds zero rows for the
// manager's user vehicles and user load sets. Factors edited earlier are lost. The user lists are
// not touched.
void LoadFactors::buildFor(const LoadManager* loads) {
  rowCodes_.clear();
  rowQualifiers_.clear();
  rowCases_.clear();
  combinations_.clear();
  combDescrips_.clear();
  combTypeStrs_.clear();
  factors_.clear();
  const Specification* specification = documentContext().specification();
  if (specification != nullptr) {
    specification->getLoadFactorColumns(rowCodes_, rowQualifiers_, rowCases_);
    specification->getLimitStateNames(combinations_, combDescrips_, combTypeStrs_);
  }
  const int type = specification != nullptr ? specification->getSpecType() : -1;
  // Runs from the back so that an erased entry does not shift those still to be visited. factors_
  // is empty at this point, so only the three text lists have to stay in step.
  for (int i = getNumCombinations() - 1; i >= 0; --i) {
    const std::string& name = combinations_[static_cast<std::size_t>(i)];
    if ((type == Specification::kLRFD && name == "SER-II") ||
        (type == Specification::kLFD && name == "GRP-IP3D")) {
      eraseAt(combinations_, i);
      eraseAt(combDescrips_, i);
      eraseAt(combTypeStrs_, i);
    }
  }
  // Taken before any user row is added, so both values describe the bare specification table;
  // addUserVehicleRow moves the first one on.
  firstUserLoadRow_ = getNumRows();
  numSpecCombinations_ = getNumCombinations();
  firstLiveLoadRow_ = -1;
  numLiveLoadRows_ = 0;
  numUserVehicleRows_ = 0;
  for (int row = 0; row < getNumRows(); ++row) {
    // The start moves along until the first live-load row fixes it, and the first other row after
    // the group ends the search. If only rows 2 and 3 of five are live loads, the start is 2, the
    // count 2, and row 4 breaks off.
    if (numLiveLoadRows_ == 0) firstLiveLoadRow_ = row;
    if (isLiveLoadCode(rowCodes_[static_cast<std::size_t>(row)]))
      ++numLiveLoadRows_;
    else if (numLiveLoadRows_ > 0)
      break;
  }
  // Without a specification combinations_ is empty, so the pointer is not used in the loop.
  for (const std::string& combination : combinations_) {
    std::vector<double> column;
    column.reserve(rowCodes_.size());
    for (std::size_t row = 0; row < rowCodes_.size(); ++row)
      column.push_back(
          specification->getLoadFactor(combination, rowCodes_[row], rowQualifiers_[row], rowCases_[row]));
    factors_.push_back(std::move(column));
  }
  // Needed even though insertRow indexes again: without a manager or user rows nothing is
  // inserted.
  reindex();

  // While the load manager is being built there is none yet, and it has no user rows to add.
  if (loads == nullptr) return;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads->getVehicles(vehicles, active);
  // The manager lists the specification's vehicles first, so the user's begin at that count. A
  // negative count is raised to 0 before the conversion, which would otherwise make it huge.
  for (std::size_t i = static_cast<std::size_t>(std::max(loads->getNumSpecVehicles(), 0));
       i < vehicles.size(); ++i) {
    const int row = addUserVehicleRow();
    const std::string name = vehicles[i]->getName();
    // LFD keeps the vehicle's name in the second key, other codes in the third. getFactor compares
    // both keys, so lookups must use the same place. No reindex is needed, as the index covers
    // codes only.
    if (isLfd())
      rowQualifiers_[static_cast<std::size_t>(row)] = name;
    else
      rowCases_[static_cast<std::size_t>(row)] = name;
  }
  int setIndex = 0;
  // Sets come after the vehicles, so firstUserLoadRow_ is final when userLoadSetRow computes
  // positions from it.
  for (const UserLoadSet* set : loads->getUserLoadSets()) {
    addUserLoadSetRows();
    setUserLoadSetRowName(setIndex++, set->getName());
  }
}

double LoadFactors::getFactor(const std::string& combination, const std::string& code,
                              const std::string& secondKey, const std::string& thirdKey) const {
  const int column = findCombination(combination);
  if (column < 0) return 0.0;
  const auto rows = rowsByCode_.find(code);
  if (rows == rowsByCode_.end()) return 0.0;
  // Only the rows of this code are compared, in table order; the first with both keys equal wins.
  for (const int r : rows->second) {
    const auto row = static_cast<std::size_t>(r);
    if (rowQualifiers_[row] == secondKey && rowCases_[row] == thirdKey)
      return factors_[static_cast<std::size_t>(column)][row];
  }
  return 0.0;
}

void LoadFactors::reindex() {
  combinationIndex_.clear();
  // emplace keeps an existing entry, so of two combinations with the same name the first is found.
  for (std::size_t i = 0; i < combinations_.size(); ++i)
    combinationIndex_.emplace(combinations_[i], static_cast<int>(i));
  rowsByCode_.clear();
  for (std::size_t row = 0; row < rowCodes_.size(); ++row)
    rowsByCode_[rowCodes_[row]].push_back(static_cast<int>(row));
}

void LoadFactors::getRowKeys(std::vector<std::string>& codes, std::vector<std::string>& qualifiers,
                             std::vector<std::string>& cases) const {
  codes = rowCodes_;
  qualifiers = rowQualifiers_;
  cases = rowCases_;
}

void LoadFactors::getCombinations(std::vector<std::string>& names, std::vector<std::string>& descriptions,
                                  std::vector<std::string>& kinds) const {
  names = combinations_;
  descriptions = combDescrips_;
  kinds = combTypeStrs_;
}

// Takes the new factors whole or not at all: one list per combination, each with one value per
// row. Any other shape is ignored without notice.
void LoadFactors::setFactors(const std::vector<std::vector<double>>& factors) {
  if (static_cast<int>(factors.size()) != getNumCombinations()) return;
  for (const std::vector<double>& column : factors)
    if (static_cast<int>(column.size()) != getNumRows()) return;
  factors_ = factors;
}

int LoadFactors::findCombination(const std::string& name) const {
  const auto found = combinationIndex_.find(name);
  return found == combinationIndex_.end() ? -1 : found->second;
}

// An index out of range leaves the caller's list as it was, so pass an empty list to notice that
// case.
void LoadFactors::getCombinationFactors(int index, std::vector<double>& factors) const {
  if (isCombination(index)) factors = factors_[static_cast<std::size_t>(index)];
}

void LoadFactors::setCombinationFactors(int index, const std::vector<double>& factors) {
  if (isCombination(index) && static_cast<int>(factors.size()) == getNumRows())
    factors_[static_cast<std::size_t>(index)] = factors;
}

void LoadFactors::setCombinationTexts(int index, const std::string& name, const std::string& description,
                                      const std::string& kind) {
  if (!isCombination(index)) return;
  const auto i = static_cast<std::size_t>(index);
  combinations_[i] = name;
  combDescrips_[i] = description;
  combTypeStrs_[i] = kind;
  reindex();
}

int LoadFactors::addCombination(const std::string& name, const std::string& description,
                                const std::string& kind) {
  combinations_.push_back(name);
  combDescrips_.push_back(description);
  combTypeStrs_.push_back(kind);
  // One zero per row keeps the new column as long as the others, which access by row number
  // depends on.
  factors_.emplace_back(rowCodes_.size(), 0.0);
  reindex();
  return getNumCombinations() - 1;
}

void LoadFactors::removeCombination(int index) {
  if (!isCombination(index)) return;
  eraseAt(combinations_, index);
  eraseAt(combDescrips_, index);
  eraseAt(combTypeStrs_, index);
  eraseAt(factors_, index);
  // Keeps the border between the specification's combinations and the engineer's own. The lower
  // count also makes collectUserEntries match by name.
  if (index < numSpecCombinations_) --numSpecCombinations_;
  reindex();
}

// Keeps the row lists and each factor column equally long; the new row starts at zero, so it
// brings no load into a combination yet. row must lie between 0 and getNumRows(). The borders are
// left to the caller.
void LoadFactors::insertRow(int row, const std::string& code, const std::string& qualifier,
                            const std::string& kase) {
  rowCodes_.insert(rowCodes_.begin() + row, code);
  rowQualifiers_.insert(rowQualifiers_.begin() + row, qualifier);
  rowCases_.insert(rowCases_.begin() + row, kase);
  for (std::vector<double>& column : factors_) column.insert(column.begin() + row, 0.0);
  reindex();
}

// The counterpart of insertRow: row must exist, and the caller adjusts the borders.
void LoadFactors::eraseRow(int row) {
  eraseAt(rowCodes_, row);
  eraseAt(rowQualifiers_, row);
  eraseAt(rowCases_, row);
  for (std::vector<double>& column : factors_) eraseAt(column, row);
  reindex();
}

// The offset counts from the first live-load row, the specification's own included. With the start
// at 2, three live-load rows and two user vehicles, only offsets 3 and 4 (rows 5 and 6) pass.
bool LoadFactors::isUserVehicleOffset(int offset) const {
  const int row = firstLiveLoadRow_ + offset;
  const int first = firstLiveLoadRow_ + numLiveLoadRows_;
  return row >= first && row < first + numUserVehicleRows_ && row < getNumRows();
}

int LoadFactors::addUserVehicleRow() {
  // A table without a live-load group (an unknown code) takes user vehicles at its start.
  const int row = std::clamp(firstLiveLoadRow_ + numLiveLoadRows_ + numUserVehicleRows_, 0, getNumRows());
  ++numUserVehicleRows_;
  // User load sets stand below the new row and move down by one, so their border follows.
  ++firstUserLoadRow_;
  insertRow(row, isLfd() ? "L+I" : "LL", "", "");
  return row;
}

void LoadFactors::removeUserVehicleRow(int offset) {
  // Has to come before the counters change, since it depends on them. Rows of the specification's
  // vehicles are refused here.
  if (!isUserVehicleOffset(offset)) return;
  --numUserVehicleRows_;
  --firstUserLoadRow_;
  eraseRow(firstLiveLoadRow_ + offset);
}

void LoadFactors::setUserVehicleRowName(int offset, const std::string& name) {
  if (!isUserVehicleOffset(offset)) return;
  const auto row = static_cast<std::size_t>(firstLiveLoadRow_ + offset);
  if (isLfd())
    rowQualifiers_[row] = name;
  else
    rowCases_[row] = name;
}

// Appends at the end, so no border moves. The minimum row comes before the maximum one, the order
// in which the other methods expect the pair.
int LoadFactors::addUserLoadSetRows() {
  const int first = getNumRows();
  if (isLfd()) {
    insertRow(first, "USER", "", "");
  } else {
    insertRow(first, "USER", "MIN", "");
    insertRow(first + 1, "USER", "MAX", "");
  }
  return first;
}

int LoadFactors::userLoadSetRow(int index) const {
  if (index < 0) return -1;
  if (isLfd()) {
    const int row = firstUserLoadRow_ + index;
    return row >= firstUserLoadRow_ && row < getNumRows() ? row : -1;
  }
  // With firstUserLoadRow_ 9 and 13 rows, index 1 gives row 11 and index 2 gives 13, hence -1. The
  // limit getNumRows() - 1 ensures that the second row of the pair exists too.
  const int row = firstUserLoadRow_ + 2 * index;
  return row >= firstUserLoadRow_ && row < getNumRows() - 1 ? row : -1;
}

void LoadFactors::removeUserLoadSetRows(int index) {
  const int row = userLoadSetRow(index);
  if (row < 0) return;
  // The second row goes first, while row still points at the first one.
  if (!isLfd()) eraseRow(row + 1);
  eraseRow(row);
}

void LoadFactors::setUserLoadSetRowName(int index, const std::string& name) {
  const int row = userLoadSetRow(index);
  if (row < 0) return;
  if (isLfd()) {
    rowQualifiers_[static_cast<std::size_t>(row)] = name;
  } else {
    // Both rows of the pair carry the name; "MIN" and "MAX" in the qualifier tell them apart.
    rowCases_[static_cast<std::size_t>(row)] = name;
    rowCases_[static_cast<std::size_t>(row) + 1] = name;
  }
}

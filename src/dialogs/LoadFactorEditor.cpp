/*
 * Lets a dialog edit the load combinations and their factors on working_, a private copy of the
 * document's table. Texts, header and column widths go out through cells(). Typed factors come
 * back through collectFactors and typed labels through storeCombination, and commit compares the
 * copy with the document before it overwrites the table. The static helpers shape the header
 * without touching any state. A row of the table is a column of the dialog, so the row counts and
 * row keys of LoadFactors are column counts and header texts here.
 */
#include "dialogs/LoadFactorEditor.h"

#include <algorithm>
#include <charconv>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueChecks.h"
#include "spec/Specification.h"

namespace {

// Characters, not bytes: a vehicle's name may hold letters beyond ASCII.
int characterCount(const std::string& text) {
  // In UTF-8 each byte of a character after its first has the bit pattern 10xxxxxx, so those bytes
  // are left out. A two-byte letter such as C3 A9 counts once.
  return static_cast<int>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool anyText(const std::vector<std::string>& texts) {
  return std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); });
}

bool isMerged(const std::vector<std::pair<int, int>>& runs, int column) {
  // Both ends of a run are inclusive, as mergeRuns builds them.
  return std::any_of(runs.begin(), runs.end(), [column](const std::pair<int, int>& run) {
    return column >= run.first && column <= run.second;
  });
}

std::vector<std::string> labelsOf(const LoadFactors& table) {
  std::vector<std::string> labels, descriptions, kinds;
  table.getCombinations(labels, descriptions, kinds);
  return labels;
}

}  // namespace

// working_ is filled through stored(), which reads loads_, so loads_ has to stay declared ahead of
// working_ in the class. The load manager must exist, while a missing specification counts as not
// LFD.
LoadFactorEditor::LoadFactorEditor(AppManager& manager, ModelChangeNotice& notice)
    : loads_(*manager.getLoadManager()),
      notice_(notice),
      lfd_(manager.getSpecification() != nullptr &&
           manager.getSpecification()->getSpecType() == Specification::kLFD),
      working_(stored()) {}

// Asks the load manager again on each call, so isChanged compares with the table the document
// holds at that moment, not with the one seen at construction.
const LoadFactors& LoadFactorEditor::stored() const {
  return *loads_.getLoadFactors();
}

std::string LoadFactorEditor::dialogCaption() const {
  return lfd_ ? "Group Loads and Load Factors" : "Limit States and Load Factors";
}

std::string LoadFactorEditor::groupCaption() const {
  return lfd_ ? "Group Load Adjustment" : "Limit State Adjustment";
}

// Walks each range from left to right, stretches a run while the next text equals the run's first,
// then starts again behind it. The texts A A B C C within {0,4} give {0,1} and {3,4}; the lone B
// gives no run. Adjacent empty texts are equal too and form a run.
std::vector<std::pair<int, int>> LoadFactorEditor::mergeRuns(const std::vector<std::string>& texts,
                                                             const std::vector<std::pair<int, int>>& within) {
  std::vector<std::pair<int, int>> runs;
  const int count = static_cast<int>(texts.size());
  for (const auto& [first, last] : within) {
    // The range is cut to the columns that exist, so a row shorter than the one above is never
    // read past its end. With no texts the end is -1 and the loop does not start.
    int start = std::max(first, 0);
    const int end = std::min(last, count - 1);
    while (start <= end) {
      int stop = start;
      while (stop < end &&
             texts[static_cast<std::size_t>(stop + 1)] == texts[static_cast<std::size_t>(start)])
        ++stop;
      if (stop > start) runs.emplace_back(start, stop);
      start = stop + 1;
    }
  }
  return runs;
}

LoadFactorHeader LoadFactorEditor::makeHeader(const std::vector<std::string>& names,
                                              const std::vector<std::string>& seconds,
                                              const std::vector<std::string>& thirds,
                                              const std::vector<bool>& namedByUser) {
  // A column the engineer named (a vehicle or a load set of their own) shows that name as it was
  // typed: it is the column's last header text; the code's own texts are lower-cased.
  const auto typedRow = [&](std::size_t column) {
    // A column past the end of namedByUser counts as not typed, so with the default empty list the
    // second and third texts are all lower-cased.
    if (column >= namedByUser.size() || !namedByUser[column]) return 0;
    // The third text is tested before the second because the typed name is the last text that is
    // not empty. The answer is the header row whose letters are kept, or 0 for none.
    if (column < thirds.size() && !thirds[column].empty()) return 3;
    if (column < seconds.size() && !seconds[column].empty()) return 2;
    return 0;
  };
  LoadFactorHeader header;
  // The names are always the first row, even when empty, and keep their letters. The other two
  // rows are added only when needed, so a third text can end up in the second header row.
  header.rows.push_back(names);
  if (anyText(seconds)) {
    std::vector<std::string> row;
    for (std::size_t c = 0; c < seconds.size(); ++c) {
      const std::string cut = abbreviateText(seconds[c], kHeaderCut, "end");
      row.push_back(typedRow(c) == 2 ? cut : toLowerCase(cut));
    }
    header.rows.push_back(std::move(row));
  }
  if (anyText(thirds)) {
    std::vector<std::string> row;
    for (std::size_t c = 0; c < thirds.size(); ++c)
      row.push_back(typedRow(c) == 3 ? thirds[c] : toLowerCase(thirds[c]));
    header.rows.push_back(std::move(row));
  }
  // The first row may merge over its whole width. Without names the range is {0,-1}, in which
  // mergeRuns finds nothing.
  std::vector<std::pair<int, int>> within = {{0, static_cast<int>(names.size()) - 1}};
  for (const std::vector<std::string>& row : header.rows) {
    header.merges.push_back(mergeRuns(row, within));
    // A row may merge only inside the runs of the row above, so a lower cell never spans two upper
    // ones. If the upper runs are {0,1} and {2,4}, the texts x x x x y below give {0,1} and {2,3},
    // not {0,3}. Once a row has no runs, the rows under it have none either.
    within = header.merges.back();
  }
  return header;
}

std::vector<bool> LoadFactorEditor::namedByUser(const LoadFactors& table) {
  std::vector<bool> named(static_cast<std::size_t>(std::max(table.getNumRows(), 0)), false);
  const auto mark = [&named](int first, int end) {
    // The end is exclusive, and both ends are held to the table, so counts that reach past it mark
    // nothing outside.
    for (int row = std::max(first, 0); row < end && row < static_cast<int>(named.size()); ++row)
      named[static_cast<std::size_t>(row)] = true;
  };
  // The user vehicles follow directly behind the live load rows. With the first live load row at 4
  // and 3 such rows, vehicles is 7, and 2 user vehicles mark rows 7 and 8.
  const int vehicles = std::max(table.getFirstLiveLoadRow() + table.getNumLiveLoadRows(), 0);
  mark(vehicles, vehicles + table.getNumUserVehicleRows());
  // The user load sets run from their first row to the end of the table.
  mark(table.getFirstUserLoadRow(), table.getNumRows());
  return named;
}

// Relies on header.merges holding one entry for each header row, as makeHeader builds it.
std::vector<int> LoadFactorEditor::columnWidths(const LoadFactorHeader& header, int averageCharWidth) {
  const std::size_t columns = header.rows.empty() ? 0 : header.rows.front().size();
  std::vector<int> widths(columns, kMinColumnWidth);
  for (std::size_t row = 0; row < header.rows.size(); ++row) {
    for (std::size_t column = 0; column < columns && column < header.rows[row].size(); ++column) {
      // A merged text has the whole run to spread over, so it must not widen a single column.
      if (isMerged(header.merges[row], static_cast<int>(column))) continue;
      int width = characterCount(header.rows[row][column]) * averageCharWidth;
      // Multiplied before the integer division, so the extra quarter is not lost early: 5
      // characters at 7 pixels give 35, then 175 / 4 = 43.
      if (row == 0) width = width * 5 / 4;
      widths[column] = std::max(widths[column], width);
    }
  }
  return widths;
}

std::string LoadFactorEditor::factorText(double factor) {
  if (factor == 0.0) return {};
  char buffer[32];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // double, at most 24 characters, so the buffer is large enough. It adds no terminating zero, so
  // the string has to end at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, factor);
  return std::string(buffer, result.ptr);
}

// Counterpart of factorText: the empty cell written for a zero factor comes back as 0, so an
// untouched cell does not look like a change.
double LoadFactorEditor::readFactor(const std::string& text) {
  return parseRealText(text).value_or(0.0);
}

std::string LoadFactorEditor::factorProblem(const std::string& text) {
  return load_value_checks::loadFactorProblem(readFactor(text));
}

// Searches combination by combination and, within one, column by column. The two output arguments
// are set only when a problem is found and otherwise keep the caller's values.
std::string LoadFactorEditor::firstFactorProblem(int& combination, int& column) const {
  const std::vector<std::vector<double>> factors = working_.getFactors();
  for (std::size_t c = 0; c < factors.size(); ++c)
    for (std::size_t r = 0; r < factors[c].size(); ++r)
      if (std::string problem = load_value_checks::loadFactorProblem(factors[c][r]); !problem.empty()) {
        combination = static_cast<int>(c);
        column = static_cast<int>(r);
        return problem;
      }
  return {};
}

LoadFactorCells LoadFactorEditor::cells(int averageCharWidth) const {
  LoadFactorCells cells;
  std::vector<std::string> names, seconds, thirds;
  working_.getRowKeys(names, seconds, thirds);
  // The header is made first because columnWidths measures its finished texts, after they were cut
  // and lower-cased.
  cells.header = makeHeader(names, seconds, thirds, namedByUser(working_));
  cells.widths = columnWidths(cells.header, averageCharWidth);
  cells.labels = labelsOf(working_);
  // The outer index of getFactors is the combination and the inner one the load column; texts and
  // greyed keep that order and line up with labels.
  for (const std::vector<double>& factors : working_.getFactors()) {
    std::vector<std::string> texts;
    std::vector<bool> greyed;
    for (double factor : factors) {
      texts.push_back(factorText(factor));
      greyed.push_back(factor < 0.0);
    }
    cells.texts.push_back(std::move(texts));
    cells.greyed.push_back(std::move(greyed));
  }
  return cells;
}

// The code's combinations fill the first indexes, so the engineer's own begin at their count.
bool LoadFactorEditor::isUserCombination(int combination) const {
  return combination >= working_.getNumSpecCombinations() && combination < combinationCount();
}

// An index out of range, such as -1 for no selection, gives an empty text instead of an error.
std::string LoadFactorEditor::label(int combination) const {
  const std::vector<std::string> labels = labelsOf(working_);
  return combination >= 0 && combination < static_cast<int>(labels.size())
             ? labels[static_cast<std::size_t>(combination)]
             : std::string();
}

std::string LoadFactorEditor::description(int combination) const {
  std::vector<std::string> labels, descriptions, kinds;
  working_.getCombinations(labels, descriptions, kinds);
  return combination >= 0 && combination < static_cast<int>(descriptions.size())
             ? descriptions[static_cast<std::size_t>(combination)]
             : std::string();
}

int LoadFactorEditor::typeIndex(int combination) const {
  std::vector<std::string> labels, descriptions, kinds;
  working_.getCombinations(labels, descriptions, kinds);
  if (combination < 0 || combination >= static_cast<int>(kinds.size())) return -1;
  // The kind is a std::string, so it is compared with the codes by text and not by pointer: "EXT"
  // gives 2.
  const auto found =
      std::find(kTypeCodes.begin(), kTypeCodes.end(), kinds[static_cast<std::size_t>(combination)]);
  return found == kTypeCodes.end() ? -1 : static_cast<int>(found - kTypeCodes.begin());
}

// Asks cellText for each combination and column the working copy has now, so the grid must still
// show that same shape. Call it before combinations are added or removed, or the texts land on the
// wrong factors.
void LoadFactorEditor::collectFactors(const std::function<std::string(int, int)>& cellText) {
  std::vector<std::vector<double>> factors = working_.getFactors();
  for (std::size_t combination = 0; combination < factors.size(); ++combination)
    for (std::size_t column = 0; column < factors[combination].size(); ++column)
      factors[combination][column] =
          readFactor(cellText(static_cast<int>(combination), static_cast<int>(column)));
  working_.setFactors(factors);
}

std::string LoadFactorEditor::storeCombination(int combination, const std::string& label,
                                               const std::string& description, int typeIndex) {
  // The parameter hides the method of the same name, hence this->. A combination of the code
  // answers with its stored label, so the caller can put that text back.
  if (!isUserCombination(combination)) return this->label(combination);
  std::vector<std::string> labels, descriptions, kinds;
  working_.getCombinations(labels, descriptions, kinds);
  const std::string kind = typeIndex >= 0 && typeIndex < static_cast<int>(kTypeCodes.size())
                               ? kTypeCodes[static_cast<std::size_t>(typeIndex)]
                               : kinds[static_cast<std::size_t>(combination)];
  const std::string trimmed = trim(label);
  working_.setCombinationTexts(combination, trimmed, trim(description), kind);
  return trimmed;
}

int LoadFactorEditor::addCombination() {
  return working_.addCombination(makeUniqueName("USER", labelsOf(working_)), "", "STR");
}

// Takes everything from the source before and apart from the new entry, then sets the factors
// under the index addCombination returned. The message is written only on refusal.
int LoadFactorEditor::copyCombination(int combination, std::string& message) {
  if (combination < 0 || combination >= combinationCount()) {
    message = "Choose a load combination to copy";
    return -1;
  }
  std::vector<double> factors;
  working_.getCombinationFactors(combination, factors);
  std::vector<std::string> labels, descriptions, kinds;
  working_.getCombinations(labels, descriptions, kinds);
  const auto source = static_cast<std::size_t>(combination);
  const int added =
      working_.addCombination(makeUniqueName("USER", labels), descriptions[source], kinds[source]);
  working_.setCombinationFactors(added, factors);
  return added;
}

std::string LoadFactorEditor::deleteQuestion(int combination) const {
  return "Do you wish to delete the " + label(combination) + " load combination?";
}

void LoadFactorEditor::removeCombination(int combination) {
  working_.removeCombination(combination);
}

std::string LoadFactorEditor::resetQuestion() {
  return std::string("This operation will reset the load combinations and load factors\r\n") +
         "to what may be found in the design specification.\r\n\r\n" +
         "Any user created load combinations will be deleted and all\r\n" +
         "factors for user loads will be set to 0.\r\n\r\n" + "Do you wish to continue?";
}

void LoadFactorEditor::reset() {
  working_ = LoadFactors();
}

bool LoadFactorEditor::isChanged() const {
  const LoadFactors& old = stored();
  // Equal counts are needed before the rows are compared, because oldFactors is read below at the
  // working copy's indexes.
  if (old.getNumCombinations() != working_.getNumCombinations()) return true;
  std::vector<std::string> labels, descriptions, kinds, oldLabels, oldDescriptions, oldKinds;
  working_.getCombinations(labels, descriptions, kinds);
  old.getCombinations(oldLabels, oldDescriptions, oldKinds);
  if (labels != oldLabels || descriptions != oldDescriptions || kinds != oldKinds) return true;
  // Over the working copy's rows; a row the document lacks counts as a change.
  const std::vector<std::vector<double>> factors = working_.getFactors();
  const std::vector<std::vector<double>> oldFactors = old.getFactors();
  for (std::size_t combination = 0; combination < factors.size(); ++combination) {
    const std::vector<double>& row = factors[combination];
    const std::vector<double>& oldRow = oldFactors[combination];
    // Tested before the loop, which reads oldRow at each column of row.
    if (oldRow.size() < row.size()) return true;
    for (std::size_t column = 0; column < row.size(); ++column)
      if (row[column] != oldRow[column]) return true;
  }
  return false;
}

void LoadFactorEditor::commit() {
  // An OK without edits leaves the document unwritten and sends no notice.
  if (!isChanged()) return;
  *loads_.getLoadFactors() = working_;
  // Sent after the table is written, so whoever reacts to it finds the new factors.
  notice_.notifyModelChanged();
}

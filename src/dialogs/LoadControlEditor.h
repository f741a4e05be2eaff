#pragma once

#include <string>
#include <vector>

class LoadManager;
class ModelChangeNotice;

// Which loads the analysis applies: one line per load that can be switched, read once from the
// load manager's active flags. Only the flags change here; the loads themselves stay as they are.
class LoadControlEditor {
 public:
  struct Entry {
    std::string text;
    // 0 dead, 1 added dead, 2 live, 4 user, 5 temperature, 6 creep.
    int loadType = 0;
    // The vehicle's or user load set's position in its list; -1 for the four single loads.
    int index = -1;
    int active = 0;
  };

  LoadControlEditor(LoadManager& loads, ModelChangeNotice& notice);

  // "Dead Load", "Additional Dead Load", "Temperature Load", "Creep and Shrinkage Load", then
  // each vehicle and each user load set in the load manager's order.
  const std::vector<Entry>& entries() const { return entries_; }

  // checks: the state of each line's box (1 checked), in the entries' order. "OK", or the first
  // checked line's reason why it cannot be active: a dead load case without self weight and
  // without loads, an added dead load without wearing surface and without loads.
  std::string check(const std::vector<int>& checks) const;
  // When any line's flag differs from the one it opened with: writes every line's flag, then
  // tells the document once. Nothing at all when no flag changed.
  void commit(const std::vector<int>& checks);

 private:
  LoadManager& loads_;
  ModelChangeNotice& notice_;
  std::vector<Entry> entries_;
};

#pragma once

#include <string>

class LoadManager;
class ModelChangeNotice;

// The creep and shrinkage load: stored as a negative strain for a shortening, shown and typed as
// the positive shortening with seven decimals.
class LoadCreepEditor {
 public:
  LoadCreepEditor(LoadManager& loads, ModelChangeNotice& notice);

  // The working copies.
  std::string strainText;
  double strain = 0.0;
  int active = 0;

  // The text's leading number (0 without one); any value is taken, a negative one or 0 too. The
  // text as first shown gives the stored strain back.
  void readText();
  // While the load is active, the refusal Analyze would give of the strain; empty otherwise.
  std::string check() const;
  bool isChanged() const;
  // Writes and tells the document only when something changed.
  void commit();

 private:
  LoadManager& loads_;
  ModelChangeNotice& notice_;
  std::string shownText_;
};

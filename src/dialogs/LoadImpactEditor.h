#pragma once

#include <string>

class LoadManager;
class ModelChangeNotice;

// How the dynamic load allowance is found: computed by the program ("P"), one factor per vehicle
// category given by the user ("U"), or not applied (any other character, stored as "0").
class LoadImpactEditor {
 public:
  LoadImpactEditor(LoadManager& loads, ModelChangeNotice& notice);

  // "OK" or "Impact factor must be positive".
  static std::string checkFactor(double value);
  // 0 "P", 1 "U", 2 "0".
  static char applicationOf(int choice);

  // The working copies: 0 program computed, 1 user specified, 2 none; the three user factors.
  int choice = 0;
  double design = 0.0;
  double permit = 0.0;
  double fatigue = 0.0;

  bool isChanged() const;
  // Writes the choice and the three factors and tells the document, only when something changed.
  void commit();

 private:
  LoadManager& loads_;
  ModelChangeNotice& notice_;
};

#pragma once

#include <string>
#include <vector>

class AppManager;
class ModelChangeNotice;

// The document's design code with its unit system, one choice of three, and the three LRFD load
// modifiers (eta factors).
class SpecificationEditor {
 public:
  static constexpr const char* kChangeQuestion =
      "It is recommended that a specification change be made\r\nprior to creating a model or modifying "
      "loads.\r\n\r\nIf model data or loadings exist, some data is dependent\r\non the specification, and "
      "other data may no longer be\r\napplicable.  A careful review of the model and loadings\r\nis "
      "recommended when changing the specification.\r\n\r\nDo you wish to change the specification?";

  SpecificationEditor(AppManager& manager, ModelChangeNotice& notice);

  // "LRFD - SI Units", "LRFD - US Units", "LFD - US Units": there is no LFD in SI.
  static const std::vector<std::string>& choiceTexts();
  // 0 LRFD, 1 LFD; -1 outside the choices.
  static int choiceType(int choice);
  // 0 SI, 1 US; -1 outside the choices.
  static int choiceUnit(int choice);
  // The factors are LRFD's: off under LFD, and while nothing is chosen (a stored LFD in SI).
  static bool factorsEnabled(int choice) { return choiceType(choice) == 0; }

  // "OK" or the factor's message.
  static std::string checkDuctility(double value);
  static std::string checkRedundancy(double value);
  static std::string checkImportance(double value);

  // The working copies: the choice (-1 when the document's matches none) and the factors.
  int choice = -1;
  double ductility = 1.0;
  double redundancy = 1.0;
  double importance = 1.0;

  bool hasChoice() const { return choice >= 0 && choice < 3; }
  // A change of the code (LRFD to LFD or back) is asked about; one of the units alone is not.
  bool needsConfirmation() const;
  // The chosen code and units, then the factors, each written and notified only when it changed;
  // nothing without a choice. Answers false without a choice.
  bool commit();

 private:
  AppManager& manager_;
  ModelChangeNotice& notice_;
};

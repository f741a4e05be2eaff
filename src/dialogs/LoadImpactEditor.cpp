/*
 * Holds the impact choice and its three factors as plain working values that start from the load
 * manager. commit writes them back together, and only if isChanged finds a difference.
 */
#include "dialogs/LoadImpactEditor.h"

#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "sheets/ValueFields.h"

LoadImpactEditor::LoadImpactEditor(LoadManager& loads, ModelChangeNotice& notice)
    : loads_(loads), notice_(notice) {
  const char application = loads.getImpactApplication();
  choice = application == 'P' ? 0 : application == 'U' ? 1 : 2;
  loads.getImpactFactors(design, permit, fatigue);
}

// Written as "greater than zero" so that zero and a value that is not a number are both refused.
std::string LoadImpactEditor::checkFactor(double value) {
  return value > 0.0 ? "OK" : "Impact factor must be positive";
}

char LoadImpactEditor::applicationOf(int choice) {
  return choice == 0 ? 'P' : choice == 1 ? 'U' : '0';
}

bool LoadImpactEditor::isChanged() const {
  double oldDesign = 0.0, oldPermit = 0.0, oldFatigue = 0.0;
  loads_.getImpactFactors(oldDesign, oldPermit, oldFatigue);
  // Compares what keptReal returns, the same values commit writes, so the test and the writing
  // agree.
  return applicationOf(choice) != loads_.getImpactApplication() || keptReal(design, oldDesign) != oldDesign ||
         keptReal(permit, oldPermit) != oldPermit || keptReal(fatigue, oldFatigue) != oldFatigue;
}

void LoadImpactEditor::commit() {
  if (!isChanged()) return;
  double oldDesign = 0.0, oldPermit = 0.0, oldFatigue = 0.0;
  // The old factors are read before anything is set, since keptReal needs them beside the new
  // ones.
  loads_.getImpactFactors(oldDesign, oldPermit, oldFatigue);
  loads_.setImpactApplication(applicationOf(choice));
  loads_.setImpactFactors(keptReal(design, oldDesign), keptReal(permit, oldPermit),
                          keptReal(fatigue, oldFatigue));
  notice_.notifyModelChanged();
}

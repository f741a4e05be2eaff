#include "dialogs/LoadImpactEditor.h"

#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "ui/ExchangeNumbers.h"

LoadImpactEditor::LoadImpactEditor(LoadManager& loads, ModelChangeNotice& notice)
    : loads_(loads), notice_(notice) {
  const char application = loads.getImpactApplication();
  choice = application == 'P' ? 0 : application == 'U' ? 1 : 2;
  loads.getImpactFactors(design, permit, fatigue);
}

std::string LoadImpactEditor::checkFactor(double value) {
  return value > 0.0 ? "OK" : "Impact factor must be positive";
}

char LoadImpactEditor::applicationOf(int choice) {
  return choice == 0 ? 'P' : choice == 1 ? 'U' : '0';
}

double LoadImpactEditor::kept(double read, double stored) {
  // The field shows a factor with at most 15 digits: one that reads back as the stored factor's
  // own text was left alone, and stands for the stored factor itself.
  return readExchangeReal(exchangeRealText(stored)) == read ? stored : read;
}

bool LoadImpactEditor::isChanged() const {
  double oldDesign = 0.0, oldPermit = 0.0, oldFatigue = 0.0;
  loads_.getImpactFactors(oldDesign, oldPermit, oldFatigue);
  return applicationOf(choice) != loads_.getImpactApplication() || kept(design, oldDesign) != oldDesign ||
         kept(permit, oldPermit) != oldPermit || kept(fatigue, oldFatigue) != oldFatigue;
}

void LoadImpactEditor::commit() {
  if (!isChanged()) return;
  double oldDesign = 0.0, oldPermit = 0.0, oldFatigue = 0.0;
  loads_.getImpactFactors(oldDesign, oldPermit, oldFatigue);
  loads_.setImpactApplication(applicationOf(choice));
  loads_.setImpactFactors(kept(design, oldDesign), kept(permit, oldPermit), kept(fatigue, oldFatigue));
  notice_.notifyModelChanged();
}

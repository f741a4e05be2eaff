/*
 * Edits the design code, unit system and eta factors through one index into two parallel tables.
 * The constructor reads the document's current code, units and factors into the public working
 * copies, the static checks judge the factors one by one, and commit writes back what differs.
 * commit does not run the factor checks itself, so they belong before it.
 */
#include "dialogs/SpecificationEditor.h"

#include "app/SpecificationChange.h"
#include "core/AppManager.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "sheets/ValueFields.h"
#include "spec/Specification.h"

namespace {

// Read side by side with choiceTexts: index 1 gives type 0 and unit 1, the "LRFD - US Units"
// entry. A reordering has to touch all three.
constexpr int kTypes[] = {0, 0, 1};
constexpr int kUnits[] = {0, 1, 1};

// A value that is not a number fails the comparison and gets the message, as zero does.
std::string positive(double value, const char* message) {
  return value > 0.0 ? "OK" : message;
}

}  // namespace

SpecificationEditor::SpecificationEditor(AppManager& manager, ModelChangeNotice& notice)
    : manager_(manager), notice_(notice) {
  const Specification& specification = *manager.getSpecification();
  for (int i = 0; i < 3; ++i)
    if (kTypes[i] == specification.getSpecType() && kUnits[i] == specification.getSpecUnit()) {
      // Without a match the choice keeps its initial -1, and commit then refuses to write.
      choice = i;
      break;
    }
  manager.getLoadManager()->getEtaFactors(ductility, redundancy, importance);
}

const std::vector<std::string>& SpecificationEditor::choiceTexts() {
  static const std::vector<std::string> texts = {"LRFD - SI Units", "LRFD - US Units", "LFD - US Units"};
  return texts;
}

int SpecificationEditor::choiceType(int choice) {
  return choice >= 0 && choice < 3 ? kTypes[choice] : -1;
}

int SpecificationEditor::choiceUnit(int choice) {
  return choice >= 0 && choice < 3 ? kUnits[choice] : -1;
}

std::string SpecificationEditor::checkDuctility(double value) {
  return positive(value, "Ductility factor must be positive");
}

std::string SpecificationEditor::checkRedundancy(double value) {
  return positive(value, "Redundancy factor must be positive");
}

std::string SpecificationEditor::checkImportance(double value) {
  return positive(value, "Importance factor must be positive");
}

bool SpecificationEditor::needsConfirmation() const {
  // hasChoice comes first because choiceType answers -1 without a choice, which would look like a
  // change of code.
  return hasChoice() && choiceType(choice) != manager_.getSpecification()->getSpecType();
}

bool SpecificationEditor::commit() {
  if (!hasChoice()) return false;
  if (changeSpecification(manager_, choiceType(choice), choiceUnit(choice))) notice_.notifyModelChanged();
  LoadManager& loads = *manager_.getLoadManager();
  double oldDuctility = 0.0, oldRedundancy = 0.0, oldImportance = 0.0;
  // The factors are read back after the specification change, so the comparison below is with what
  // the load manager holds at that point.
  loads.getEtaFactors(oldDuctility, oldRedundancy, oldImportance);
  ductility = keptReal(ductility, oldDuctility);
  redundancy = keptReal(redundancy, oldRedundancy);
  importance = keptReal(importance, oldImportance);
  if (oldDuctility != ductility || oldRedundancy != redundancy || oldImportance != importance) {
    // The three factors go in together with one notification, so a commit that changes both code
    // and factors can notify twice.
    loads.setEtaFactors(ductility, redundancy, importance);
    notice_.notifyModelChanged();
  }
  return true;
}

/*
 * Collects the bents and cap shapes an export can offer and holds the user's choice. The
 * constructor needs a manager whose bridge model is loaded, and takes the bents in bridge order. A
 * dialog passes list positions to check and then to choose, which turns them into pointers for the
 * getters.
 */
#include "dialogs/BentExportEditor.h"

#include "core/AppManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Substructure.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseShape.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"
#include "units/UnitConverter.h"

BentExportEditor::BentExportEditor(AppManager& manager, std::string programName) {
  const BridgeModel& model = *manager.getBridgeModel();
  const BridgeConnectivity& connectivity = *model.getConnectivity();
  for (Substructure* sub : connectivity.substructuresInOrder())
    if (sub->getSubstructureType() == 1)
      if (auto* bent = dynamic_cast<Bent*>(sub)) bents_.push_back(bent);
  const BridgeModelInput& input = *model.getModelInput();
  for (int i = 0; i < input.getNumSectionShapes(); ++i) {
    BaseShape* shape = input.getSectionShape(i);
    if (dynamic_cast<const GirderShape*>(shape) != nullptr ||
        dynamic_cast<const RectangleShape*>(shape) != nullptr ||
        dynamic_cast<const ArbitraryShape*>(shape) != nullptr)
      capShapes_.push_back(shape);
  }
  capWidth = unitConverter.parseValue(manager.getUserUnitSystem() == 0 ? "2.3 m" : "7.5 ft");
  // Missing unfactored results take precedence, so at most one warning is given; prestress matters
  // only for a model with cables.
  if (!manager.stageReached(AnalysisStage::unfactor))
    warningText_ = "Warning:  Unfactored results have not been generated.  The " + programName +
                   " file will not contain load information.";
  else if (!manager.stageReached(AnalysisStage::pjack) && model.hasPrestressCables())
    warningText_ = "Warning:  Prestress results have not been generated.  The " + programName +
                   " file will be missing some load information.";
  if (!bents_.empty()) selectedBent_ = bents_.front();
}

std::string BentExportEditor::check(int bent, int shape) const {
  std::string message = "OK";
  if (bent < 0 || bent >= static_cast<int>(bents_.size())) message = "Invalid bent";
  if (shape < 0 || shape >= static_cast<int>(capShapes_.size())) message = "Invalid shape";
  // Written as a negation so that a width that is not a number is refused along with zero and
  // negative ones.
  if (!(capWidth > 0.0)) message = "Cap width must be positive";
  return message;
}

void BentExportEditor::choose(int bent, int shape) {
  // at() throws for a position outside the list. The bent is assigned first, so a bad shape
  // position would leave the new bent selected.
  selectedBent_ = bents_.at(static_cast<std::size_t>(bent));
  capShape_ = capShapes_.at(static_cast<std::size_t>(shape));
}

#include "dialogs/LoadCreepEditor.h"

#include <cstddef>

#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueChecks.h"

LoadCreepEditor::LoadCreepEditor(LoadManager& loads, ModelChangeNotice& notice)
    : loads_(loads), notice_(notice) {
  strain = -loads.getCreepLoad();
  strainText = shownText_ = formatReal(strain, 7);
  active = loads.isCreepActive() ? 1 : 0;
}

void LoadCreepEditor::readText() {
  // Seven decimals may round the stored strain: left as shown, the text stands for it unchanged.
  if (strainText == shownText_) {
    strain = -loads_.getCreepLoad();
    return;
  }
  std::size_t consumed = 0;
  strain = readLeadingNumber(strainText, false, consumed);
}

std::string LoadCreepEditor::check() const {
  // A number below the least normal one is refused switched off too: the document would not read.
  return active != 0 || load_value_checks::isSubnormal(strain) ? load_value_checks::creepProblem(-strain)
                                                                : std::string();
}

bool LoadCreepEditor::isChanged() const {
  return strain != -loads_.getCreepLoad() || (active != 0) != loads_.isCreepActive();
}

void LoadCreepEditor::commit() {
  if (!isChanged()) return;
  loads_.setCreepLoad(-strain);
  loads_.setCreepActive(active != 0);
  notice_.notifyModelChanged();
}

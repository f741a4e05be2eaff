#pragma once

#include <string>
#include <vector>

class Dialog;
class PlacedLoadEditor;

// What the dialogs of loads placed on spans and columns do alike with their controls: the
// component check list, the distance fields' drop-down, the load list's line that follows the
// typed name, More Info and the Cancel question.
namespace placed_load_controls {

// One line per component with its check; "No components", disabled, without components.
void fillComponents(Dialog& dialog, int id, const PlacedLoadEditor& loads);
// The editor's component checks to the boxes.
void showComponentChecks(Dialog& dialog, int id, const PlacedLoadEditor& loads);
// One 0 or 1 per component, as the boxes stand.
std::vector<int> readComponentChecks(const Dialog& dialog, int id, const PlacedLoadEditor& loads);
// Opening a distance field's list: the length in every unit, or in ratio mode only the typed text
// ("0" when empty).
void fillDistanceDropdown(Dialog& dialog, int id, bool ratio);
// A list line shows the text of an edit field, trimmed, while the name is typed.
void showTypedName(Dialog& dialog, int listId, int line, int editId);
void showLoadsInformation(Dialog& dialog);
// Whether Cancel may close: at once without changes, otherwise only when the user says Yes.
bool mayCancel(bool modified);

}  // namespace placed_load_controls

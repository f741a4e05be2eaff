/*
 * Names whichever of the two loads is switched off, choosing the joining word and the verb by how
 * many are missing.
 */
#include "reportgen/InactiveLoadNote.h"

namespace load_case_report {

std::string inactiveLoadNote(bool deadLoadActive, bool addedDeadLoadActive) {
  std::string loads = deadLoadActive ? "" : "DL";
  if (!addedDeadLoadActive) loads += std::string(deadLoadActive ? "" : " and ") + "ADL";
  if (loads.empty()) return loads;
  return "Note : " + loads + (deadLoadActive || addedDeadLoadActive ? " is" : " are") + " not active";
}

}  // namespace load_case_report

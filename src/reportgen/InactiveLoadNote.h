#pragma once

#include <string>

namespace load_case_report {

// "Note : DL is not active", "Note : ADL is not active" or "Note : DL and ADL are not active";
// empty while both loads are active. The hinge and camber chapters print it so that a missing
// column of values is not read as a zero load.
std::string inactiveLoadNote(bool deadLoadActive, bool addedDeadLoadActive);

}  // namespace load_case_report

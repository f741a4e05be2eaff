#pragma once

#include <string>

// What a connection page shows when a spring connection is chosen before the stiffness sets it
// takes exist: the words of the shared rule (field_rules::horizontalSprings, verticalSpring), which
// a document holding such a connection is refused in too, then where the sets are defined.
inline std::string springRuleMessage(const std::string& ruleWords) {
  return ruleWords + ".\r\n\r\nClose this dialog and open the stiffness dialog\r\nto define a stiffness.";
}

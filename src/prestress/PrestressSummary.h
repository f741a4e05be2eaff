#pragma once

#include <functional>
#include <string>
#include <vector>

#include "units/UnitKeys.h"

class AppManager;

// The text of an internal value in the user's unit of the quantity, with its symbol and the
// decimals given: the number rule of the summary the lines go to.
using SummaryValueText = std::function<std::string(double internal, UnitKey quantity, int decimals)>;

// What an analysis found of the prestress and the permanent loads' long-term effects, as text
// lines for the batch summary: every tendon's mean stress after all losses, the vertical camber
// at every mid-span (as the report's camber table gives it: its equation, downward positive, its
// unit and decimals), and the hinge-curl rows of every span with hinges. Values in the user's
// units, each through valueText; nothing for parts the analysis did not make.
std::vector<std::string> describePrestressResults(const AppManager& manager,
                                                  const SummaryValueText& valueText);

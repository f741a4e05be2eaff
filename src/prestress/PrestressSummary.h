#pragma once

#include <string>
#include <vector>

class AppManager;

// What an analysis found of the prestress and the permanent loads' long-term effects, as text
// lines for the batch summary: every tendon's mean stress after all losses, the vertical camber
// at every mid-span (as the report's camber table gives it: its equation, downward positive, its
// unit and decimals), and the hinge-curl rows of every span with hinges. Values in the user's
// units; nothing for parts the analysis did not make.
std::vector<std::string> describePrestressResults(const AppManager& manager);

// What a batch run prints once the analysis has run: the numbers an engineer checks first, before
// opening the report.
#pragma once

#include <string>
#include <vector>

class AppManager;

// Everything a batch run prints once a document's analysis has run, in order: what the analysis
// produced, the unfactored, live-load, factored and prestress results and the code checks.
// Nothing when the analysis did not run (no active loads): it has told why in the log.
std::vector<std::string> describeBatchResults(const AppManager& manager);

// How many unfactored results there are, and how the supports carry the dead load.
std::vector<std::string> describeUnfactoredResults(const AppManager& manager);

// Per active vehicle: the moment envelope at the middle of the second span (or the only one), and
// the column-bottom axial envelope of every bent.
std::vector<std::string> describeLiveLoadResults(const AppManager& manager);

// The Strength I and Service I moment extremes of the final stage at the middle of the second
// span (or the only one) and over every bent, and at mid-span the unfactored moments and the lane
// number they were factored from; with the report's decimals.
std::vector<std::string> describeFactoredResults(const AppManager& manager);

// In the report's terms: per span the smallest capacity-to-demand ratios of the flexure and the
// shear checks (the report's PhiMn/Mu and Vr/Vu) with the points they occur at, and the steel the
// checks designed where the document gives none (bars of each face, stirrups as area per length);
// every check with failures by the name of its report table, with the number of points it fails
// at; then how many prestress stress checks were made and how many failed.
std::vector<std::string> describeCheckResults(const AppManager& manager);

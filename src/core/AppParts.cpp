/*
 * Holds one program-wide parts pointer and one analysis pointer, both null until installed;
 * installing overwrites the pointer without deleting the earlier object.
 */
#include "core/AppParts.h"

#include "core/AppAnalysis.h"

namespace {
AppParts* installedParts = nullptr;
AppAnalysis* installedAnalysis = nullptr;
}  // namespace

void installAppParts(AppParts* parts) {
  installedParts = parts;
}

AppParts* getAppParts() {
  return installedParts;
}

void installAppAnalysis(AppAnalysis* analysis) {
  installedAnalysis = analysis;
}

AppAnalysis* getAppAnalysis() {
  return installedAnalysis;
}

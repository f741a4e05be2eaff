/*
 * Registers one shared ReportParts as a context's AppParts.
 */
#include "core/DocumentContext.h"
#include "report/ReportFixture.h"
#include "support/ModelEnvironment.h"

void fillTestProgram(DocumentContext& context) {
  // Static, so the pointer stays valid after return.
  static ReportParts parts;
  context.set<AppParts>(&parts);
}

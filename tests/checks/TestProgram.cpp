#include "core/DocumentContext.h"
#include "support/ModelEnvironment.h"
#include "support/ModelParts.h"

// The checks' tests need the bridge model; the analysis results they read are test answers.
void fillTestProgram(DocumentContext& context) {
  static ModelParts parts;
  context.set<AppParts>(&parts);
}

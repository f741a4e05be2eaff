#include "core/DocumentContext.h"
#include "support/ModelEnvironment.h"
#include "support/ModelParts.h"

// The suite's program stops at the bridge model.
void fillTestProgram(DocumentContext& context) {
  static ModelParts parts;
  context.set<AppParts>(&parts);
}

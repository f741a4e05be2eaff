#include "core/DocumentContext.h"
#include "support/ModelEnvironment.h"
#include "support/SpecificationParts.h"

// The suite's program stops at the design specification.
void fillTestProgram(DocumentContext& context) {
  static SpecificationParts parts;
  context.set<AppParts>(&parts);
}

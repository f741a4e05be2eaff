#include "core/DocumentContext.h"
#include "support/ModelEnvironment.h"
#include "support/StructuralParts.h"

// The program of the structural model's tests stops at the structural model.
void fillTestProgram(DocumentContext& context) {
  static StructuralParts parts;
  context.set<AppParts>(&parts);
}

#include "core/DocumentContext.h"
#include "support/LoadParts.h"
#include "support/ModelEnvironment.h"

// The program of the load model's own tests stops at the load model.
void fillTestProgram(DocumentContext& context) {
  static LoadParts parts;
  context.set<AppParts>(&parts);
}

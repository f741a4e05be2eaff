#include "core/DocumentContext.h"
#include "root/RootParts.h"
#include "support/ModelEnvironment.h"

// The suite's documents are the application's own.
void fillTestProgram(DocumentContext& context) {
  fillProgramContext(context);
}

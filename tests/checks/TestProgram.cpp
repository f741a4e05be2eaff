#include "core/DocumentContext.h"
#include "prestress/PrestressLossManager.h"
#include "support/ModelEnvironment.h"
#include "support/ModelParts.h"

namespace {

// The prestress stress checks read the analysis's own loss manager.
class CheckParts : public ModelParts {
 public:
  PrestressLossManager* createPrestressLossManager() override { return new PrestressLossManager(); }
  void destroy(PrestressLossManager* losses) override { delete losses; }
};

}  // namespace

// The checks' tests need the bridge model; the analysis results they read are test answers.
void fillTestProgram(DocumentContext& context) {
  static CheckParts parts;
  context.set<AppParts>(&parts);
}

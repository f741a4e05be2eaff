#pragma once

// The parts of a program that stops at the structural model: the load model's parts, and the
// structural model's answers for the FE results once a document holds one. The analysis that
// makes that model (with the FE program's driver) and everything that reads its results are
// absent, so a document made with these parts holds no structural model of its own: the tests
// build theirs beside it, with a driver of their own. Without a loss manager the structural
// model finds no tendon loads unless a test hands it some.

#include "core/ResultRouter.h"
#include "structural/SplineModel.h"
#include "support/LoadParts.h"

class StructuralParts : public LoadParts {
 public:
  using LoadParts::registerAnswers;

  void registerAnswers(ResultRouter& router, SplineModel& structure) override {
    structure.answerRequests(router);
  }
};

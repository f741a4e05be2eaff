#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AppObject.h"

class LoadManager;
class LoadStage;

// The three stages of one analysis, in the order of their codes: "Stage 1" (prestress transfer:
// the initial dead load and the prestress), "Final PS Stage" and "Final Stage" (every active load
// but the initial dead load). Without prestress there is no initial dead load and every list is
// empty, which admits every load.
class LoadStages : public AppObject {
 public:
  // Builds from the application's load manager.
  LoadStages();
  // Builds from the given load manager's active loads.
  explicit LoadStages(const LoadManager& loads);
  // A copy carries the name only: it holds no stages.
  LoadStages(const LoadStages& other);
  LoadStages& operator=(const LoadStages& other);
  ~LoadStages() override;

  std::string getClassName() const override { return "LoadStages"; }
  LoadStages* clone() const override { return new LoadStages(*this); }
  void persist(Persistence& persistence) override;

  // The first stage of the code, or null when none has it.
  LoadStage* getLoadStage(int code) const;

 private:
  void build(const LoadManager* loads);

  std::vector<std::unique_ptr<LoadStage>> loadStages_;
};

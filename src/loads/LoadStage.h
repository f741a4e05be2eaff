#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"

class LoadType;

// The loads that act at one state of a prestressed structure. A combination evaluated for a
// stage keeps only its loads that the stage lists; an empty list places no limit. The load types
// are the load manager's active ones; the stage only points at them.
class LoadStage : public AppObject {
 public:
  static constexpr int kStage1 = 0;
  static constexpr int kFinalPSStage = 1;
  static constexpr int kFinalStage = 2;

  LoadStage(const std::string& name, int code) : loadStageName_(name), loadStageID_(code) {}
  // What a document reader starts from.
  LoadStage() : LoadStage("Final Stage", kFinalStage) {}
  LoadStage(const LoadStage&) = default;
  LoadStage& operator=(const LoadStage&) = default;
  ~LoadStage() override = default;

  std::string getClassName() const override { return "LoadStage"; }
  LoadStage* clone() const override { return new LoadStage(*this); }
  // The load types are written as references to objects stored elsewhere in the same run.
  void persist(Persistence& persistence) override;

  std::string getLoadStageName() const { return loadStageName_; }
  int getLoadStageID() const { return loadStageID_; }
  std::vector<LoadType*> getLoadTypeLimits() const { return loadTypeLimits_; }
  void setLoadTypeLimits(const std::vector<LoadType*>& limits) { loadTypeLimits_ = limits; }

 private:
  std::string loadStageName_;
  int loadStageID_ = kFinalStage;
  std::vector<LoadType*> loadTypeLimits_;
};

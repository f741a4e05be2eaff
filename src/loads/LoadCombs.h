#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AppObject.h"

class LoadComb;
class LoadManager;

// The combinations of one analysis, one per combination of the load-factor table in which at
// least one active load takes part, in four lists by limit-state type. A combination of another
// type text, or without any load, is dropped.
class LoadCombs : public AppObject {
 public:
  // Builds from the application's load manager.
  LoadCombs();
  // Builds from the given load manager.
  explicit LoadCombs(const LoadManager& loads);
  // A copy carries the name only: its lists are empty.
  LoadCombs(const LoadCombs& other);
  LoadCombs& operator=(const LoadCombs& other);
  ~LoadCombs() override;

  std::string getClassName() const override { return "LoadCombs"; }
  LoadCombs* clone() const override { return new LoadCombs(*this); }
  void persist(Persistence& persistence) override;

  // 0 service, 1 strength, 2 extreme, 3 fatigue; any other value all four joined in that order.
  std::vector<LoadComb*> getLoadCombs(int type) const;

 private:
  void build(const LoadManager* loads);

  std::vector<std::unique_ptr<LoadComb>> service_;
  std::vector<std::unique_ptr<LoadComb>> strength_;
  std::vector<std::unique_ptr<LoadComb>> extreme_;
  std::vector<std::unique_ptr<LoadComb>> fatigue_;
};

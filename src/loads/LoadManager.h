#pragma once

#include <list>
#include <string>

#include "core/AppObject.h"

class DataTransport;
class LoadType;

// Owner of every load input and load result of the document, stored under "LoadManager".
// For now it holds no loads, so an analysis finds no active load.
class LoadManager : public AppObject {
 public:
  LoadManager() = default;
  LoadManager(const LoadManager&) = default;
  LoadManager& operator=(const LoadManager&) = default;
  ~LoadManager() override = default;

  std::string getClassName() const override { return "LoadManager"; }
  LoadManager* clone() const override { return new LoadManager(*this); }
  void persist(Persistence& persistence) override;

  void applySpecificationChange();
  // The operations the analysis calls are virtual, so its tests can stand in for the loads.
  virtual void buildActiveLoadTypes();
  // The pointers stay owned by the manager.
  virtual std::list<LoadType*> getActiveLoadTypes() const { return activeLoads_; }
  virtual void buildLoadCombinations();
  virtual void buildLoadStages();
  virtual void createUnfactoredLoads();
  virtual void computeUnfactoredLoads();
  virtual int countUnfactoredSteps() const;
  virtual void factorLoads();
  virtual void computeCamberAndHingeCurl();
  // Provider kind 5.
  virtual void provideData(DataTransport& record);
  void upgradeAfterLoad();

 private:
  std::list<LoadType*> activeLoads_;
};

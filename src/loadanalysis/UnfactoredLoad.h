#pragma once

#include <memory>
#include <vector>

class BridgePoint;
class LoadType;

// The unfactored result of one active load at one result point: the six force components (axial,
// shear y, shear z, torsion, moment y, moment z) in internal units, as the structural model or the
// prestress loss manager answers them. Made for a (point, load) pair by createUnfactoredLoad and
// owned by the load analysis' UnfactoredLoads; the point and the load belong to the bridge model
// and the load manager.
class UnfactoredLoad {
 public:
  virtual ~UnfactoredLoad() = default;
  UnfactoredLoad(const UnfactoredLoad&) = default;
  UnfactoredLoad& operator=(const UnfactoredLoad&) = default;

  // Asks for the values and keeps them; a later call replaces them.
  virtual void compute() {}
  // Replaces the caller's vector by the six values; a result without generic values (prestress,
  // whose phases are read apart) leaves it as it was.
  virtual void getValues(std::vector<double>& values) const { (void)values; }

  BridgePoint* getPoint() const { return point_; }
  LoadType* getLoadType() const { return load_; }
  int getLoadTypeID() const;

 protected:
  UnfactoredLoad(BridgePoint* point, LoadType* load) : point_(point), load_(load) {}

 private:
  BridgePoint* point_;
  LoadType* load_;
};

// A result answered by one request of the structural model: the dead loads, the added dead load
// and a user load set.
class UnfactLoadDead : public UnfactoredLoad {
 public:
  UnfactLoadDead(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

class UnfactLoadAddedDL : public UnfactoredLoad {
 public:
  UnfactLoadAddedDL(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

class UnfactLoadUser : public UnfactoredLoad {
 public:
  UnfactLoadUser(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

// The structural model solves a unit temperature change; the load manager's two temperatures
// scale it. The first one is the result the rest of the analysis uses.
class UnfactLoadTemperature : public UnfactoredLoad {
 public:
  UnfactLoadTemperature(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = firstValues_; }
  const std::vector<double>& getSolvedValues() const { return solvedValues_; }
  const std::vector<double>& getSecondValues() const { return secondValues_; }

 private:
  std::vector<double> solvedValues_;
  std::vector<double> firstValues_;
  std::vector<double> secondValues_;
};

// The structural model solves creep and shrinkage as a unit temperature change too; the values
// are scaled to the load manager's creep strain over the concrete's expansion coefficient
// (CreepFactor.h).
class UnfactLoadCreep : public UnfactoredLoad {
 public:
  UnfactLoadCreep(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  void getValues(std::vector<double>& values) const override { values = values_; }

 private:
  std::vector<double> values_;
};

// Prestress has three results, answered by the prestress loss manager: before and after the
// losses (span points only; a column point keeps them empty) and the secondary effects. They are
// read by phase, never through getValues.
class UnfactLoadPrestress : public UnfactoredLoad {
 public:
  UnfactLoadPrestress(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
  void compute() override;
  // 'I' before losses, 'F' after losses, '2' secondary effects; any other phase leaves the
  // caller's vector as it was.
  void getPhaseValues(char which, std::vector<double>& values) const;

 private:
  std::vector<double> initialValues_;
  std::vector<double> finalValues_;
  std::vector<double> secondaryValues_;
};

// The live-load envelope of a vehicle; it holds nothing until the moving-load analysis fills it.
class UnfactLoadLive : public UnfactoredLoad {
 public:
  UnfactLoadLive(BridgePoint* point, LoadType* load) : UnfactoredLoad(point, load) {}
};

// A new, uncomputed result of the load's kind at the point; null for a load of no known kind.
std::unique_ptr<UnfactoredLoad> createUnfactoredLoad(BridgePoint* point, LoadType* load);

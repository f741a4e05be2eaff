#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/Point2D.h"
#include "graphs/GraphGenBase.h"
#include "report/ResultItemId.h"

class BridgeObject;

// What the force graph and the displacement graph share: up to six components of one load along
// the chosen spans and columns, each its own curve. The two differ in the quantities, the axis
// word, the request that fetches the values and the items they serve.
class ComponentGraph : public GraphGenBase {
 public:
  void generate() override;

 protected:
  using Curves = std::array<std::vector<Point2D>, 6>;
  // The load an item asks for.
  struct Load {
    int type = -1;
    bool keyed = false;
    // Camber comes from the load manager.
    bool camber = false;
  };

  // Whether this is the displacement graph.
  virtual bool displacements() const = 0;
  // The load of the item; type -1 for an item of the other graph.
  virtual Load loadOf(result_item::Id id) const = 0;
  virtual bool hasTemperatureDrop(result_item::Id id) const = 0;
  virtual const char* legendOf(int component) const = 0;
  // Adds the member's values of the load, times the scale and the unit factors, to the curves.
  virtual void addMember(BridgeObject& member, const Load& load, double scale,
                         const std::array<double, 6>& factors, double xFactor, Curves& curves) const = 0;
  // The prestress items: the values of one cable from the loss manager, whose data kind the item
  // and its parameter give; no values for a cable in no frame.
  void addCable(BridgeObject& member, int dataKind, int cable, bool atPositions,
                const std::array<double, 6>& factors, double xFactor, Curves& curves) const;

 private:
  void addCurves(const Curves& curves, bool drop);
};

// The six internal forces of one load (items 4, 5, 6, 11 to 13, 18 to 20, 25 to 27, 45, 46 and
// 54 to 56).
class GGen6DOF : public ComponentGraph {
 public:
  std::string getClassName() const override { return "GGen6DOF"; }

 protected:
  bool displacements() const override { return false; }
  Load loadOf(result_item::Id id) const override;
  bool hasTemperatureDrop(result_item::Id id) const override {
    return id == result_item::kTemperatureLoadFeForces || id == result_item::kTemperatureLoadSpanForces ||
           id == result_item::kTemperatureLoadColumnForces;
  }
  const char* legendOf(int component) const override;
  void addMember(BridgeObject& member, const Load& load, double scale, const std::array<double, 6>& factors,
                 double xFactor, Curves& curves) const override;
};

// The six displacements of one load (items 3, 10, 17, 24, 44 and 53) and the camber (item 60).
class GGenDisplacement : public ComponentGraph {
 public:
  std::string getClassName() const override { return "GGenDisplacement"; }

 protected:
  bool displacements() const override { return true; }
  Load loadOf(result_item::Id id) const override;
  bool hasTemperatureDrop(result_item::Id id) const override {
    return id == result_item::kTemperatureLoadFeDisplacements;
  }
  const char* legendOf(int component) const override;
  void addMember(BridgeObject& member, const Load& load, double scale, const std::array<double, 6>& factors,
                 double xFactor, Curves& curves) const override;
};

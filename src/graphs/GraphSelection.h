#pragma once

#include <string>
#include <vector>

class BridgeObject;
class BridgePoint;
class LoadCase;
class LoadComb;
class LoadStage;
class LoadType;
class ResultInfo;

// What the user chose to plot, as the graph-details dialog wrote it. A value: the manager hands
// each generator a copy before a run. Every pointer is non-owning and, once the manager has
// handed it out, names an object of the open document that is alive at that moment.
struct GraphSelection {
  // The chosen graph; its id picks the generator, its parameter a vehicle or a cable.
  ResultInfo* selectedItem = nullptr;
  // Spans, bents or columns, in the user's order.
  std::vector<BridgeObject*> components;
  // Axial, shear Y, shear Z, torsion, moment Y, moment Z: 1 plots the component.
  std::vector<int> dofFlags = std::vector<int>(6, 0);
  std::vector<BridgePoint*> bridgePoints;
  std::vector<LoadComb*> loadCombinations;
  // Parallel to loadCombinations: the stage each combination is evaluated for.
  std::vector<LoadStage*> loadStages;
  LoadCase* loadCase = nullptr;
  // The response component of the live-load and factored-response graphs (for the live-load
  // graphs a position in the load case's priority list); -1 none.
  int dofIndex = -1;
  bool plotCapacity = false;
  // The loads whose factored responses are plotted; a null entry is the combination's total.
  std::vector<LoadType*> loadTypes;
  // Letters 'T' trucks, 'L' lanes, 'C' combined, in the order the curves are drawn.
  std::string vehicleTypes;
};

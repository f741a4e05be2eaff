#pragma once

#include <vector>

class AppSettings;
class BridgeModel;
class LiveLoadVehicle;

// What every moving-load search is given, made one way for the live-load analysis, the
// comparison-style report and the moving-truck view: the support stations, the truck step, the
// part of the line and the sense searched, and which envelope entries take part.
namespace live_search {

// The part of the selected line a search uses (the loader's line mode).
enum class LineMode : int { positivePart = 0, negativePart = 1, wholeLine = 2 };
// Whether a search seeks the greatest or the least value (the loader's extreme sense).
enum class Sense : int { greatest = 0, least = 1 };

struct Selection {
  LineMode mode = LineMode::wholeLine;
  Sense sense = Sense::greatest;
  int lineMode() const { return static_cast<int>(mode); }
  int extremeSense() const { return static_cast<int>(sense); }
  bool operator==(const Selection&) const = default;
};

// The support stations along the superstructure: 0.0, then the running sum of the span lengths
// in span order. A span chain that comes back to a span it passed ends there.
std::vector<double> supportStations(const BridgeModel* model);

// The truck step of the settings ("TruckStep"), 0.0 without settings. It paces the moving-truck
// view's walk; the extreme of a truck is found without it.
double truckStep(const AppSettings* settings);

// The selection of an envelope entry's lane (truck false) or truck for the sign sought: '+' the
// greatest on the positive part, '-' the least on the negative part, any other sign keeps the
// current one. A truck whose axles are not neglected stands on the whole line, as the real
// vehicle would.
Selection selectionFor(char sign, bool truck, bool neglectAxles, Selection current);

// Whether an envelope entry takes part in a case led by the component and sign: always, unless
// its application is limited; then when one of its flags allows it (positive moment: '+' on a
// moment or torsion; negative moment: '-' on one of those where the dead-load moment is negative;
// shear: a force component; interior reactions: at an interior support).
bool entryApplies(const LiveLoadVehicle& vehicle, int entry, int component, char sign, bool negativeMoment,
                  bool interiorReaction);

}  // namespace live_search

#pragma once

#include <vector>

#include "loads/LiveSearchModes.h"

class BridgeModel;
class BridgePoint;
class LiveLoadVehicle;
class LongTruck;
class Specification;

// What every moving-load search is given, made one way for the live-load analysis, the
// comparison-style report and the moving-truck view: the support stations, the part of the line
// and the sense searched, and which envelope entries take part.
namespace live_search {

// The part of the line and the sense one search selects.
struct Selection {
  LineMode mode = LineMode::wholeLine;
  Sense sense = Sense::greatest;
  bool operator==(const Selection&) const = default;
};

// The support stations along the superstructure: 0.0, then the running sum of the span lengths
// in span order. A span chain that comes back to a span it passed ends there.
std::vector<double> supportStations(const BridgeModel* model);

// The part of the line a sign filter keeps: '+' the positive part, '-' the negative part, any
// other sign the whole line.
LineMode lineModeFor(char sign);

// The truck that sees the line near interior supports alone: the standard vehicles' low boy, by
// the name the library and the documents give it.
inline constexpr const char* kLowBoyName = "HL-93 Low Boy";

// The reach about each interior support within which an entry's truck sees the line alone, handed
// to the loader before the truck is placed (InfluenceLoader::setInteriorSupportReach); NaN where it
// sees the whole line, as every truck but the low boy does. The low boy's reaches from the support
// to the last axle of its first set with its second set at the least spacing beyond it: its least
// spacing plus its first set's last spacing (26 ft and 4 ft: 30 ft), a term it lacks counting
// nothing. Summed from the spacings themselves: the axle positions are sums of spacings, and their
// difference may fall a rounding short of the spacing (43.99999999999999 for 44 ft).
double interiorSupportReach(const LongTruck& truck);

// The selection of an envelope entry's lane (truck false) or truck for the sign sought: '+' the
// greatest on the positive part, '-' the least on the negative part, any other sign keeps the
// current one. A truck whose axles are not neglected stands on the whole line, as the real
// vehicle would.
Selection selectionFor(char sign, bool truck, bool neglectAxles, Selection current);

// What a result point is for the envelope entries whose application is limited: whether its
// dead-load moment is negative and whether it stands over an interior support. A column end's
// reactions are searched with both set.
struct PointFlags {
  bool negativeMoment = true;
  bool interiorSupport = true;
};

// The flags of a point: read from the point under LRFD, both set under any other specification
// or without one.
PointFlags pointFlags(const BridgePoint& point, const Specification* specification);

// Whether an envelope entry takes part in a case led by the component and sign: always, unless
// its application is limited; then when one of its flags allows it (positive moment: '+' on a
// moment or torsion; negative moment: '-' on one of those at a point whose dead-load moment is
// negative; shear: a force component; interior reactions: at an interior support).
bool entryApplies(const LiveLoadVehicle& vehicle, int entry, int component, char sign, PointFlags point);

}  // namespace live_search

/*
 * Plots influence lines for the chosen bridge points, one curve and legend entry per point, for
 * the components flagged in the selection. Each point's lines are requested from the structural
 * model, cleared of noise, converted to user units and added as a curve.
 */
#include "graphs/GGenInfluence.h"

#include <algorithm>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "graphs/InfluenceNoise.h"
#include "model/BridgePoint.h"
#include "model/TransportInfluence.h"
#include "report/ResultInfo.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kDescriptionWidth = 30;

// The order is shared with the selection's flags and the component number passed to
// getInfluenceLine(), so it can't be changed here alone.
const char* const kComponentNames[6] = {"Axial", "Shear Y", "Shear Z", "Torsion", "Moment Y", "Moment Z"};

}  // namespace

void GGenInfluence::generate() {
  GraphGenBase::generate();
  if (!isDataValid()) return;
  const std::string xSymbol = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  const double xFactor = unitConverter.fromInternal(1.0, unit_key::kMajorLength);
  // A moment ordinate is a length: feet or metres by the unit system, whatever the user's length
  // unit.
  const double momentFactor =
      unitConverter.fromInternalSymbol(1.0, documentContext().userUnitSystem() == 1 ? "ft" : "m");

  const std::vector<int>& flags = selection_.dofFlags;
  // A flag list shorter than six counts as unset for the missing components.
  auto flagged = [&flags](std::size_t k) { return k < flags.size() && flags[k] != 0; };
  std::string subtitle;
  for (std::size_t k = 0; k < 6; ++k) {
    if (!flagged(k)) continue;
    if (!subtitle.empty()) subtitle += ", ";
    subtitle += kComponentNames[k];
  }
  setTitles(selection_.selectedItem->getPathName(false), subtitle);
  setAxisTitles("Location (" + xSymbol + ")", "Influence");

  const std::vector<int> markers = getMarkerCodes();
  const std::vector<GraphicStyle> palette = getCurvePalette();
  // Starting at the last entry lets the step in the loop wrap to 0 for the first point: with 5
  // markers, (4 + 1) % 5 is 0. Null points are skipped before the step and use up no style.
  std::size_t marker = markers.size() - 1;
  std::size_t colour = palette.size() - 1;
  for (BridgePoint* point : selection_.bridgePoints) {
    if (point == nullptr) continue;
    TransportInfluence request;
    request.setProvider(ProviderKind::structuralModel);
    request.setPoint(point);
    documentContext().results().ask(request);
    marker = (marker + 1) % markers.size();
    colour = (colour + 1) % palette.size();
    addLegendEntry(point->getDescription(true, false, true, kDescriptionWidth), markers[marker],
                   palette[colour]);

    const std::vector<double> positions = request.getPositions();
    std::vector<Point2D> points;
    for (std::size_t k = 0; k < 6; ++k) {
      if (!flagged(k)) continue;
      const double factor = k < 3 ? 1.0 : momentFactor;
      std::vector<double> line = request.getInfluenceLine(static_cast<int>(k));
      // Noise is cleared on the raw ordinates and positions, before either is scaled to user
      // units.
      influence_noise::clearNoise(line, static_cast<int>(k), positions);
      // The shorter of the two lists sets the count, so no ordinate is read without its position.
      const std::size_t count = std::min(positions.size(), line.size());
      for (std::size_t i = 0; i < count; ++i) points.emplace_back(xFactor * positions[i], factor * line[i]);
    }
    addCurve(points, markers[marker], palette[colour]);
  }
}

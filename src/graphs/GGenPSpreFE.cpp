/*
 * Plots one cable's eccentricities or force coefficients along the chosen spans as a single curve.
 * After the base class has checked the selection, the item's parameter is tested as a cable index;
 * then each chosen member is asked for its points and values, which are placed along the bridge in
 * the user's units. The base generate() has to run first, because it clears the previous graph and
 * rejects a selection without the item dereferenced here.
 */
#include "graphs/GGenPSpreFE.h"

#include <algorithm>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "graphics/Color.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "report/ResultInfo.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kMarker = 64;

}  // namespace

void GGenPSpreFE::generate() {
  GraphGenBase::generate();
  if (!isDataValid()) return;
  const BridgeModel* model = documentContext().bridgeModel();
  const ResultInfo& item = *selection_.selectedItem;
  const int cableIndex = item.getParameter();
  // A null model leaves input null, so the one test below covers both and model can be
  // dereferenced after it.
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  if (input == nullptr || cableIndex < 0 || cableIndex >= input->getNumPrestressCables()) {
    setTitles("Currently selected data is not valid",
              "Open the Graph Details dialog to reselect desired data");
    // The base class settled validity before this check, so the failure has to be recorded here as
    // well.
    setDataValid(false);
    return;
  }
  PrestressCable* cable = input->getPrestressCable(cableIndex);

  const std::string lengthSymbol = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  const double xFactor = unitConverter.fromInternal(1.0, unit_key::kMajorLength);
  const bool eccentricities = item.getId() == kEccentricities;
  const int dataKind = eccentricities ? 1 : 2;
  // Kind 1 answers X, Y, Z in components 0 to 2: the vertical eccentricity is component 1.
  const int component = eccentricities ? 1 : 0;
  const double yFactor = eccentricities ? xFactor : 1.0;

  setTitles(item.getPathName(true),
            selection_.components.size() == 1
                ? abbreviateText(selection_.components.front()->getName(), getNameLengthLimit(), "end")
                : std::string("Spans"));
  setAxisTitles("Location (" + lengthSymbol + ")",
                eccentricities ? "Eccentricities (" + lengthSymbol + ")" : std::string("Force Coefficients"));
  const GraphicStyle style(Color::blue, LineWeight::thin, LineType::solid);
  addLegendEntry(eccentricities ? "Ecc" : "FC", kMarker, style);

  std::vector<Point2D> points;
  for (BridgeObject* member : selection_.components) {
    TransportPrestress request;
    request.setRequest(cable, member, dataKind, 1);
    documentContext().results().ask(request);
    const std::vector<BridgePoint*> at = request.getPoints();
    const std::vector<double> values = request.getComponent(component);
    auto* span = dynamic_cast<Span*>(member);
    const double begin = span != nullptr ? model->getSpanBeginDistance(span) : 0.0;
    // Points and values pair up by index, so the shorter list bounds the loop.
    const std::size_t count = std::min(at.size(), values.size());
    for (std::size_t j = 0; j < count; ++j) {
      if (at[j] == nullptr) continue;
      // With a factor of 0.5, a span beginning at 100 and a point 20 along it, x is 10 + 50 = 60.
      points.emplace_back(xFactor * at[j]->getDistance() + xFactor * begin, yFactor * values[j]);
    }
  }
  addCurve(points, kMarker, style);
}

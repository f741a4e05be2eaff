/*
 * Moves a substructure's skew, joint and bearing connections between the model and two entry
 * pages, and offers small helpers for span order and command queues. showSubstructure fills the
 * pages and records in ShownSubstructure what they started from. substructureChanged compares the
 * pages with that record, and readSubstructure uses it to keep stored numbers whose text was not
 * touched. The record therefore has to come from the same showing as the pages it is compared
 * with.
 */
#include "dialogs/SubstructureFields.h"

#include "app/BridgeCmd.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "model/Substructure.h"
#include "sheets/BaseDlpConnection.h"
#include "sheets/SkewEntry.h"
#include "units/ArchiBearing.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

ConnectionHorz makeConnection(int type, Stiffness* translation, Stiffness* rotation) {
  ConnectionHorz connection;
  connection.setConnectionType(type);
  // Springs are attached for the SPRING type only, so a choice left on the page under another type
  // does not reach the model.
  if (type == ConnectionHorz::SPRING) {
    connection.setTangentStiffness(translation);
    connection.setSkewStiffness(rotation);
  }
  return connection;
}

}  // namespace

void showSubstructure(const Substructure& substructure, ShownSubstructure& shown, SkewEntry& skew,
                      BaseDlpConnection& page) {
  const ConnectionHorz back = substructure.getConnectionBack();
  const ConnectionHorz ahead = substructure.getConnectionAhed();
  shown.name = substructure.getName();
  shown.skewType = substructure.getSkewType();
  shown.skewAngle = substructure.getSkewAngle();
  shown.bearing = substructure.getSkewBearing();
  // The formatted text is kept beside the exact angle; both later functions recognise an untouched
  // field by comparing texts.
  shown.skewAngleText = unitConverter.formatValue(shown.skewAngle, unit_key::kAngle, true);
  shown.bearingText = shown.bearing.getBearing();
  shown.jointed = substructure.isJointed();
  shown.backType = back.getConnectionType();
  shown.aheadType = ahead.getConnectionType();

  skew.skewChoiceIndex = SkewEntry::toSkewRadioIndex(shown.skewType);
  skew.skewAngleText = shown.skewAngleText;
  skew.skewBearingText = shown.bearingText;
  page.jointedState = BaseDlpConnection::toCheckState(shown.jointed);
  page.backConnectionIndex = BaseDlpConnection::toRadioIndex('B', shown.backType);
  page.aheadConnectionIndex = BaseDlpConnection::toRadioIndex('A', shown.aheadType);
  // A spring the page cannot find is recorded as null and the page index moves from -1 to 0. The
  // record then differs from the substructure's own pointer on purpose: substructureChanged
  // compares the page's answer with what could be shown, not with the spring that could not.
  const auto lookUp = [&page](char kind, Stiffness* spring, Stiffness*& kept, int& index) {
    index = page.findSpringIndex(kind, spring);
    kept = index < 0 ? nullptr : spring;
    if (index < 0) index = 0;
  };
  lookUp('T', back.getTangentSpring(), shown.backTranslation, page.backTranslationIndex);
  lookUp('R', back.getSkewSpring(), shown.backRotation, page.backRotationIndex);
  lookUp('T', ahead.getTangentSpring(), shown.aheadTranslation, page.aheadTranslationIndex);
  lookUp('R', ahead.getSkewSpring(), shown.aheadRotation, page.aheadRotationIndex);
}

// Everything is read before the target is written, so a refused skew type, angle or bearing leaves
// the target as it was. Without a shown record the typed angle and bearing are taken as they
// parse.
std::string readSubstructure(const SkewEntry& skew, const BaseDlpConnection& page, Substructure& target,
                             const ShownSubstructure* shown) {
  std::string error;
  const int skewType = skew.getSkewType(error);
  double skewAngle = skew.getSkewAngle(error);
  if (!error.empty()) return error;
  ArchiBearing bearing;
  skew.getSkewBearing(bearing, error);
  if (!error.empty()) return error;
  // An untouched text gives back the stored number instead of the parsed one. If 12.34567 were
  // shown as 12.35, reading the text would otherwise shift the angle although the user changed
  // nothing.
  if (shown != nullptr && skew.typedAngle() == shown->skewAngleText) skewAngle = shown->skewAngle;
  if (shown != nullptr && skew.typedBearing() == shown->bearingText) bearing = shown->bearing;
  const bool jointed = page.getJointed(error);
  const int backType = page.getConnectionType('B', error);
  Stiffness* backTranslation = page.getSpring('B', 'T', error);
  Stiffness* backRotation = page.getSpring('B', 'R', error);
  const int aheadType = page.getConnectionType('A', error);
  Stiffness* aheadTranslation = page.getSpring('A', 'T', error);
  Stiffness* aheadRotation = page.getSpring('A', 'R', error);

  target.setSkewType(skewType);
  target.setSkewAngle(skewAngle);
  target.setSkewBearing(bearing);
  target.setJointed(jointed);
  // Each connection is built afresh and replaces the old one whole, so no spring of an earlier
  // SPRING type is carried along.
  target.setConnectionBack(makeConnection(backType, backTranslation, backRotation));
  target.setConnectionAhed(makeConnection(aheadType, aheadTranslation, aheadRotation));
  return "OK";
}

bool substructureChanged(const ShownSubstructure& shown, const SkewEntry& skew,
                         const BaseDlpConnection& page) {
  std::string error;
  // Angle and bearing are compared as typed, so another spelling of the same value counts as a
  // change.
  if (skew.getSkewType(error) != shown.skewType || skew.typedAngle() != shown.skewAngleText ||
      skew.typedBearing() != shown.bearingText || page.getJointed(error) != shown.jointed)
    return true;
  const auto sideChanged = [&](char side, int shownType, Stiffness* translation, Stiffness* rotation) {
    const int type = page.getConnectionType(side, error);
    if (type != shownType) return true;
    // Springs matter only while the type is SPRING. For other types makeConnection drops them, so
    // a differing spring choice is no change.
    return type == ConnectionHorz::SPRING &&
           (page.getSpring(side, 'T', error) != translation || page.getSpring(side, 'R', error) != rotation);
  };
  return sideChanged('B', shown.backType, shown.backTranslation, shown.backRotation) ||
         sideChanged('A', shown.aheadType, shown.aheadTranslation, shown.aheadRotation);
}

// The span ahead decides, with the top at its end 0. The back span's end 1 serves only when there
// is none ahead, as at the last support, and with neither the answer is 0.0.
double profileGradeAt(const Span* back, const Span* ahead) {
  if (ahead != nullptr) return spanElevationAtEnd(*ahead, 0, "top");
  if (back != nullptr) return spanElevationAtEnd(*back, 1, "top");
  return 0.0;
}

std::vector<Span*> spansInBridgeOrder(const BridgeModel& model) {
  return model.spansInOrder();
}

// Translates a place along the bridge into the index the model input uses, which may differ. If
// the spans in bridge order have the input indices 2, 0, 1, position 0 gives 2. A position outside
// the order gives -1.
int modelSpanIndex(const BridgeModel& model, int position) {
  const std::vector<Span*> spans = spansInBridgeOrder(model);
  if (position < 0 || position >= static_cast<int>(spans.size())) return -1;
  return model.getModelInput()->getSpanIndex(spans[static_cast<std::size_t>(position)]);
}

void handOver(std::vector<std::unique_ptr<BridgeCmd>>& queue, CommandSink& sink) {
  handOverAsOneStep(sink, queue);
}

// Keeps the queue's order and leaves the queue unchanged. Each entry is dereferenced, so the queue
// must not hold a null command.
std::vector<std::string> descriptionsOf(const std::vector<std::unique_ptr<BridgeCmd>>& queue) {
  std::vector<std::string> descriptions;
  for (const auto& command : queue) descriptions.push_back(command->getDescription());
  return descriptions;
}

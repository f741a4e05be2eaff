/*
 * Checks the plain records of spans, substructures and columns before they are modelled, and
 * expands a stiffness record into a full spring matrix. The check throws at the first record it
 * refuses, with a text naming the member. List lengths and geometry are tested for the whole model
 * first, material indexes in a second pass.
 */
#include "structural/FrameInput.h"

#include <cmath>

#include "core/MessagePump.h"
#include "model/BridgeModelChecks.h"
#include "model/Stiffness.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace frame_input {

[[noreturn]] void refuse(const std::string& text) {
  throw MsgErrException(UserMessage{text, true});
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace frame_input

namespace {

using frame_input::quoted;
using frame_input::refuse;

std::string lengthText(double length) {
  return refusalValueText(length, unit_key::kMajorLength);
}

void checkEvenNodes(int evenNodes, const std::string& what) {
  if (evenNodes < 0 || evenNodes > kMaxEvenNodes)
    refuse("The number of even nodes of " + what + " must be between 0 and " + std::to_string(kMaxEvenNodes) +
           ", not " + std::to_string(evenNodes));
}

// One material is enough, as it can govern a whole member, but a section lookup works between two
// neighbouring entries and so needs at least two shapes. The distance lists must match one to one
// because the same index is used in both.
void checkLists(std::size_t materials, std::size_t materialDistances, std::size_t shapes,
                std::size_t sectionDistances, const std::string& what) {
  if (materials == 0 || materials != materialDistances)
    refuse("The materials of " + what + " do not match their distances");
  if (shapes < 2 || shapes != sectionDistances)
    refuse("The sections of " + what + " do not match their distances");
}

}  // namespace

std::array<double, 36> fillStiffnessMatrix(const Stiffness& stiffness) {
  static const char* const kComponents[6] = {"F1", "F2", "F3", "M1", "M2", "M3"};
  std::array<double, 36> k{};
  for (int row = 0; row < 6; ++row)
    for (int col = row; col < 6; ++col) {
      // Row 0 and column 4 read the term "KF1M2" and write it to entries 4 and 24.
      const double term = stiffness.getTerm(std::string("K") + kComponents[row] + kComponents[col]);
      k[static_cast<std::size_t>(row * 6 + col)] = term;
      k[static_cast<std::size_t>(col * 6 + row)] = term;
    }
  return k;
}

void checkFrameInput(const FrameInput& input) {
  for (const SpanInput& span : input.spans) {
    const std::string what = "span " + quoted(span.name);
    checkEvenNodes(span.evenNodes, what);
    // The negated comparison also catches a length that is not a number, which would pass a plain
    // test for zero or less; isfinite then catches infinity.
    if (!(span.length > 0.0) || !std::isfinite(span.length))
      refuse("The length of " + what + " must be a positive length; it is " + lengthText(span.length));
    // The spans after it are placed from the start of the bridge: beyond this their nodes could
    // no longer be told apart, and the error would surface at a span that is not to blame.
    if (span.length > kMaxSpanLength)
      refuse("The length of " + what + " is more than the " + lengthText(kMaxSpanLength) + " a span can be; it is " +
             lengthText(span.length));
    checkLists(span.materials.size(), span.materialDistances.size(), span.sectionShapes.size(),
               span.sectionDistances.size(), what);
    if (span.hingeSprings.size() != span.hingeDistances.size())
      refuse("The hinges of " + what + " have no springs");
    if (!span.centroidPoint) refuse("The geometry of " + what + " is missing");
  }
  for (const SubstructureInput& sub : input.substructures) {
    // The count is made signed so that -1, meaning no span on that side, compares as smaller and
    // passes.
    const int spans = static_cast<int>(input.spans.size());
    if (sub.spanBack >= spans || sub.spanAhead >= spans) refuse("The spans of " + sub.name + " are missing");
    for (const ColumnInput& column : sub.columns) {
      const std::string what = "column " + quoted(column.name);
      checkEvenNodes(column.evenNodes, what);
      checkLists(column.materials.size(), column.materialDistances.size(), column.sectionShapes.size(),
                 column.sectionDistances.size(), what);
      if (!column.axisPoint) refuse("The geometry of " + what + " is missing");
    }
  }
  // Material indexes later serve as FE material names, so one outside the list would ask the
  // analysis for a material that was not created from it.
  for (const SpanInput& span : input.spans)
    for (int m : span.materials)
      if (m < 0 || m >= static_cast<int>(input.materials.size()))
        refuse("A material of span " + quoted(span.name) + " is not in the model");
  for (const SubstructureInput& sub : input.substructures)
    for (const ColumnInput& column : sub.columns)
      for (int m : column.materials)
        if (m < 0 || m >= static_cast<int>(input.materials.size()))
          refuse("A material of column " + quoted(column.name) + " is not in the model");
}

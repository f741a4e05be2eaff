// The bridge model's prestress cables and the two calculators an analysis runs.

#include <algorithm>
#include <string>

#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/KeffCalculator.h"
#include "model/PONMcalculator.h"
#include "model/ParabolicPathCheck.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "units/UnitKeys.h"

namespace {

// A distance along a span as a refusal of the document tells it: in the user's unit, never in
// hundreds of digits.
std::string distanceText(double value) {
  return refusalValueText(value, unit_key::kMajorLength);
}

// Whether the cable lies within the frame's extent, each hinge end on its own side.
bool frameHolds(const BridgeFrame& frame, const PrestressCable& cable) {
  const auto [begSpan, begDist, begBrak, endSpan, endDist, endBrak] = frame.getExtent();
  return cable.isWithinExtent(begSpan, begDist, begBrak, endSpan, endDist, endBrak);
}

}  // namespace

bool BridgeModel::hasPrestressCables() const {
  return input_->getNumPrestressCables() > 0;
}

bool BridgeModel::hasCableDesignForPjack() const {
  for (int i = 0; i < input_->getNumPrestressCables(); ++i)
    if (input_->getPrestressCable(i)->getDesignForPjack()) return true;
  return false;
}

void BridgeModel::assignCablesToFrames() {
  for (const auto& frame : frames_) {
    frame->clearCables();
    for (int i = 0; i < input_->getNumPrestressCables(); ++i) {
      PrestressCable* cable = input_->getPrestressCable(i);
      if (frameHolds(*frame, *cable)) frame->addCable(cable);
    }
  }
}

std::vector<PrestressCable*> BridgeModel::getCablesWithin(Span* begSpan, double begDist, char begBrak,
                                                          Span* endSpan, double endDist, char endBrak) const {
  std::vector<PrestressCable*> cables;
  for (int i = 0; i < input_->getNumPrestressCables(); ++i) {
    PrestressCable* cable = input_->getPrestressCable(i);
    if (cable->isWithinExtent(begSpan, begDist, begBrak, endSpan, endDist, endBrak)) cables.push_back(cable);
  }
  return cables;
}

bool BridgeModel::areCablePathsValid(std::string* problem) const {
  const std::vector<Span*> attached = connectivity_->spansInOrder();
  auto refuse = [problem](const PrestressCable& cable, int path, const std::string& what) {
    if (problem) {
      *problem = "Cable \"" + cable.getName() + "\"";
      if (path > 0) *problem += ", path " + std::to_string(path);
      *problem += ": " + what;
    }
    return false;
  };
  for (int c = 0; c < input_->getNumPrestressCables(); ++c) {
    const PrestressCable& cable = *input_->getPrestressCable(c);
    const std::vector<ParabolicPath> paths = cable.getCablePaths();
    const int count = static_cast<int>(paths.size());
    if (count == 0) return refuse(cable, 0, "it has no path");
    for (int i = 0; i < count; ++i) {
      const ParabolicPath& path = paths[static_cast<std::size_t>(i)];
      const int number = i + 1;
      const Span* span = path.getSpan();
      if (!span || std::find(attached.begin(), attached.end(), span) == attached.end())
        return refuse(cable, number, "its span is not attached to the bridge");
      if (i > 0 && connectivity_->getSpanAhedOfSpan(paths[static_cast<std::size_t>(i) - 1].getSpan()) != span)
        return refuse(cable, number, "its span does not follow the span of the path before");
      const int expected = count == 1        ? ParabolicPath::SINGLE
                           : i == 0          ? ParabolicPath::BEGIN
                           : number == count ? ParabolicPath::END
                                             : ParabolicPath::MIDDLE;
      if (path.getSpanType() != expected)
        return refuse(cable, number, "its span type does not fit its place");
      // Each point told with the key that places it, as the path's other checks tell theirs.
      if (i == 0 && path.getXLT() < 0.0)
        return refuse(cable, number,
                      "its begin lies before its span: its distance to start of cable (XLT) is " +
                          distanceText(path.getXLT()));
      if (number == count && path.getXRT() < 0.0)
        return refuse(cable, number,
                      "its end lies beyond its span: its distance to end of cable (XRT) is " +
                          distanceText(path.getXRT()));
      const double begin = cable.getStretchBegin(i);
      const double end = cable.getStretchEnd(i);
      if (!(begin < end)) {
        // A path that does not start or end the cable runs from or to its span's end.
        const std::string beginText = i == 0 ? "XLT, " + distanceText(begin) : distanceText(begin);
        const std::string endText = number == count ? "XRT, " + distanceText(end) + " = " +
                                                          distanceText(span->getLength()) + " - " +
                                                          distanceText(path.getXRT())
                                                    : distanceText(end);
        return refuse(cable, number,
                      "its begin (" + beginText + ") does not lie before its end (" + endText + ")");
      }
      // The cable dialog's own check: a path it would refuse has points out of order, and its
      // parabolas would not reach the heights the document gives.
      if (const std::string wrong = parabolicPathProblem(parabolicPathValues(path)); !wrong.empty())
        return refuse(cable, number, wrong + " - " + span->getName());
    }
    // A cable reaching past a hinge belongs to no frame and would carry no load at all.
    if (!frames_.empty() && std::none_of(frames_.begin(), frames_.end(),
                                         [&cable](const auto& frame) { return frameHolds(*frame, cable); }))
      return refuse(cable, 0, "it does not lie within one frame of the bridge");
  }
  if (problem) problem->clear();
  return true;
}

void BridgeModel::computeEffectiveLengthFactors() {
  KeffCalculator calculator;
  calculator.setConnectivity(connectivity_.get());
  for (Substructure* sub : connectivity_->substructuresInOrder()) {
    if (sub->getSubstructureType() != 1) continue;
    auto* bent = static_cast<Bent*>(sub);
    calculator.setBent(bent);
    calculator.compute();
    for (Column* column : bent->getColumns()) {
      if (!column) continue;
      column->setKeff("unbraced", calculator.getKeff("unbraced", column));
      column->setKeff("braced", calculator.getKeff("braced", column));
    }
  }
}

void BridgeModel::computePointOfNoMovement() {
  PONMcalculator calculator;
  calculator.setConnectivity(connectivity_.get());
  calculator.compute();
  calculator.getResults(noMovementSpans_, noMovementDistances_);
}

void BridgeModel::getPointOfNoMovement(std::vector<Span*>& spans, std::vector<double>& distances) const {
  spans = noMovementSpans_;
  distances = noMovementDistances_;
}

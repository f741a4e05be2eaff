#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "loads/BasicLoad.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "structural/FE_DriverInterface.h"
#include "structural/MemberLoads.h"
#include "structural/SplineSpan.h"
#include "units/UnitKeys.h"

using member_loads::addElementLoad, member_loads::checkLoad, member_loads::globalToLocal,
    member_loads::MemberLoad, member_loads::MemberResults, member_loads::provideMemberData,
    member_loads::readLoad, member_loads::Six, member_loads::valueAt;

namespace {

// A downward unit force: y is up in the FE model.
const double kUnitLoad[6] = {0.0, -1.0, 0.0, 0.0, 0.0, 0.0};

std::string spanText(const SpanInput& span) {
  return "span \"" + span.name + "\"";
}

}  // namespace

void SplineSpan::checkLoad(const BasicLoad& load, const std::string& loadSetName, int loadNumber) const {
  member_loads::checkLoad(load, spanText(*span_), loadSetName, loadNumber);
}

double SplineSpan::bridgeDistance(double station) const {
  // The reader hands every span record its own bridge model span; without one the span stands
  // alone and its stations are the bridge distances.
  const auto* span = static_cast<const Span*>(span_->member);
  return span ? span->getBridgeDistance(station) : station;
}

void SplineSpan::addUnitLoadPosition(double offset, double start, double len,
                                     const std::vector<double>& distances, std::vector<bool>& done,
                                     std::vector<double>& offsets) const {
  const double lower = kUnitLoadEndOffset;
  const double upper = len - kUnitLoadEndOffset;
  bool covered = false;
  for (std::size_t k = 0; k < distances.size(); ++k) {
    if (done[k]) continue;
    const double b = distances[k] - start;
    if (b - kUnitLoadPointOffset > offset) continue;
    for (double value : {b - kUnitLoadPointOffset, b, b + kUnitLoadPointOffset})
      if (lower <= value && value <= upper) offsets.push_back(value);
    done[k] = true;
    if (b + kUnitLoadPointOffset >= offset) covered = true;
  }
  if (!covered) offsets.push_back(offset);
}

double SplineSpan::boundUnitLoadCases(double step) const {
  if (!(step > 0.0) || !std::isfinite(step)) return std::numeric_limits<double>::infinity();
  // Each element: its m + 1 candidates, and three positions per result point at most.
  double count = 3.0 * static_cast<double>(span_ ? span_->resultPoints.size() : 0);
  for (std::size_t i = 0; i < frames_.size(); ++i)
    count += std::trunc((frameEnds_[i] - frameStarts_[i]) / step) + 2.0;
  return count;
}

void SplineSpan::addUnitLoadCases(double step, std::vector<int>& caseNumbers,
                                  std::vector<double>& positions) {
  if (!(step > 0.0) || !std::isfinite(step))
    throw MsgErrException(UserMessage{
        "The influence line step (\"InfluenceStep\") must be a positive length; it is " +
            refusalValueText(step, unit_key::kMajorLength),
        true});
  if (!span_ || !analysis_ || !driver_) return;
  // Case numbers are ints: a step that would pass them is refused before any case is made.
  if (boundUnitLoadCases(step) + static_cast<double>(analysis_->getLoadCases().size()) >
      static_cast<double>(std::numeric_limits<int>::max()))
    throw MsgErrException(UserMessage{"The influence line step (\"InfluenceStep\") of " +
                                          refusalValueText(step, unit_key::kMajorLength) +
                                          " is too small for span " + span_->name +
                                          ": it would need more load cases than can be solved",
                                      true});
  // One discontinuity is bracketed once: the plus side of a point right after its minus side
  // needs no positions of its own.
  const std::vector<ResultStation>& points = span_->resultPoints;
  std::vector<double> distances;
  std::vector<bool> done;
  for (std::size_t k = 0; k < points.size(); ++k) {
    distances.push_back(points[k].distance);
    done.push_back(k > 0 && points[k].side == 2 && points[k - 1].side == 1 &&
                   points[k - 1].distance == points[k].distance);
  }
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const double start = frameStarts_[i];
    const double len = frameEnds_[i] - start;
    double m = std::trunc(len / step);
    if (len - kUnitLoadEndOffset > m * step) m += 1.0;
    std::vector<double> candidates = {kUnitLoadEndOffset};
    for (double j = 1.0; j < m; j += 1.0) candidates.push_back(len * j / m);
    candidates.push_back(len - kUnitLoadEndOffset);
    std::vector<double> offsets;
    for (double o : candidates) addUnitLoadPosition(o, start, len, distances, done, offsets);
    for (double o : offsets) {
      FE_LoadCase* loadCase = analysis_->createLoadCase(driver_->nextLoadCaseId());
      const double x = toElementX(static_cast<int>(i), o);
      addElementLoad(*loadCase, frames_[i], FE_ElementLoad::kConcentrated, false, x, x, kUnitLoad, 6);
      // The case's number is its place in the analysis's list.
      caseNumbers.push_back(static_cast<int>(analysis_->getLoadCases().size()) - 1);
      positions.push_back(bridgeDistance(start + o));
    }
  }
}

void SplineSpan::applyLoad(FE_LoadCase& loadCase, const BasicLoad& load) {
  if (!span_ || frames_.empty()) return;
  checkLoad(load, {});
  const MemberLoad values = readLoad(load, span_->length);
  // A point load on a frame is placed; one in a rigid zone, and every distributed load, also
  // loads the links.
  if (axis().applyLoad(loadCase, values)) return;
  applyLinkLoads(loadCase, values);
}

void SplineSpan::applyLinkLoads(FE_LoadCase& loadCase, const MemberLoad& values) const {
  const double a = values.begin;
  const double b = values.end;
  const double length = span_->length;
  for (std::size_t k = 0; k < links_.size(); ++k) {
    const double start = linkStarts_[k];
    const double end = linkEnds_[k];
    const double linkLength = end - start;
    if (!(linkLength > 0.0)) continue;
    if (!(a <= end && b >= start)) continue;
    if (b == start && !(a == 0.0 && b == 0.0)) continue;
    if (a == end && !(a == length && b == length)) continue;
    const bool atStart = end == frameStarts_.front();
    const bool atEnd = start == frameEnds_.back();
    if (!atStart && !atEnd) continue;
    const std::size_t frame = atStart ? 0 : frames_.size() - 1;
    // The load is carried to the frame end node: the station where the link meets the frame.
    const double node = atStart ? end : start;

    // Resultant R of the load over the link, and for its forces the integral of the force
    // times the lever to the frame end as a share r of the link (r = 1 at the link's far end).
    Six resultant{};
    std::array<double, 3> leveraged{};
    if (values.point) {
      resultant = values.beginValues;
      for (std::size_t c = 0; c < 3; ++c) leveraged[c] = resultant[c] * (node - a) / linkLength;
    } else {
      const double p = std::max(a, start);
      const double q = std::min(b, end);
      const double h = q - p;
      if (!(h > 0.0)) continue;
      for (std::size_t c = 0; c < 6; ++c) {
        const double fp = valueAt(a, b, values.beginValues[c], values.endValues[c], p);
        const double fq = valueAt(a, b, values.beginValues[c], values.endValues[c], q);
        resultant[c] = (fp + fq) * h / 2.0;
        // Integral of f(x) (node - x) over p..q for f linear from fp to fq.
        if (c < 3) leveraged[c] = ((node - p) * resultant[c] - h * h * (fp / 6.0 + fq / 3.0)) / linkLength;
      }
    }
    const FE_Vector3D first = links_[k]->getFirstNode()->getCoordinates();
    const FE_Vector3D last = links_[k]->getLastNode()->getCoordinates();
    std::array<double, 3> d = {last.x - first.x, last.y - first.y, last.z - first.z};
    if (values.local) {
      // A local load's components are in the receiving element's axes; so must the link be.
      std::array<double, 9> rows{};
      globalToLocal(*frames_[frame], rows);
      const std::array<double, 3> global = d;
      for (std::size_t r = 0; r < 3; ++r)
        d[r] = rows[3 * r] * global[0] + rows[3 * r + 1] * global[1] + rows[3 * r + 2] * global[2];
    }
    const double fx = leveraged[0], fy = leveraged[1], fz = leveraged[2];
    resultant[5] += d[1] * fx - d[0] * fy;
    resultant[3] += d[2] * fy - d[1] * fz;
    resultant[4] += d[0] * fz - d[2] * fx;
    const double x = atStart ? 0.0 : frameLengths_[frame];
    addElementLoad(loadCase, frames_[frame], FE_ElementLoad::kConcentrated, values.local, x, x,
                   resultant.data(), 6);
    if (values.point) return;
  }
}

bool SplineSpan::ownsMember(const BridgeObject* member) const {
  if (!member || !span_ || !span_->member) return false;
  return static_cast<const void*>(dynamic_cast<const Span*>(member)) == span_->member;
}

MemberResults SplineSpan::memberResults() const {
  return MemberResults{*analysis_,
                       nodes_,
                       layout_.stations,
                       resultants_,
                       resultLocations_,
                       true,
                       span_->resultPoints,
                       [this](const BridgeObject* member) { return ownsMember(member); },
                       [this](const BridgePoint& point) -> const ME_Frame* {
                         const Location at = locatePoint(ResultStation{point.getDistance(), point.getSide()});
                         return at.frame < 0 ? nullptr : frames_[static_cast<std::size_t>(at.frame)];
                       }};
}

void SplineSpan::provideData(TransportDisplacement& request) const {
  if (span_ && analysis_) provideMemberData(request, memberResults());
}
void SplineSpan::provideData(Transport6DOF& request) const {
  if (span_ && analysis_) provideMemberData(request, memberResults());
}
void SplineSpan::provideData(Transport6DOF& request, const std::vector<BridgePoint*>& points) const {
  if (span_ && analysis_) provideMemberData(request, memberResults(), points);
}
void SplineSpan::provideData(TransportInfluence& request) const {
  if (span_ && analysis_) provideMemberData(request, memberResults());
}
void SplineSpan::provideData(TransportTmatrix& request) const {
  if (span_ && analysis_) provideMemberData(request, memberResults());
}

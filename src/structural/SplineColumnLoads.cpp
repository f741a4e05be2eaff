#include <algorithm>

#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "loads/BasicLoad.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "structural/MemberLoads.h"
#include "structural/SplineColumn.h"

using namespace member_loads;

void SplineColumn::checkLoad(const BasicLoad& load, const std::string& loadSetName) const {
  member_loads::checkLoad(load, "column \"" + column_->name + "\"", loadSetName);
}

void SplineColumn::applyLoad(FE_LoadCase& loadCase, const BasicLoad& load) {
  if (!column_ || frames_.empty()) return;
  checkLoad(load, {});
  const MemberLoad values = readLoad(load, column_->height);
  const double a = values.begin;
  const double b = values.end;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const double start = frameStarts_[i];
    const double end = frameEnds_[i];
    if (!(a <= end && b >= start)) continue;
    if (i > 0 && start == b) continue;  // the beam below took it
    const double p = std::max(a, start);
    const double q = std::min(b, end);
    // Positions along a beam are distances from its lower node.
    auto position = [&](double d) {
      if (d == start) return kLoadNudge;
      if (d == end) return end - start - kLoadNudge;
      return d - start;
    };
    if (values.point) {
      const double x = position(p);
      addElementLoad(loadCase, frames_[i], FE_ElementLoad::kConcentrated, values.local, x, x,
                     values.beginValues.data(), 6);
      return;
    }
    if (!(q > p)) continue;  // a piece of no length carries nothing
    Six atP{};
    Six atQ{};
    for (std::size_t c = 0; c < 6; ++c) {
      atP[c] = valueAt(a, b, values.beginValues[c], values.endValues[c], p);
      atQ[c] = valueAt(a, b, values.beginValues[c], values.endValues[c], q);
    }
    if (values.forces) {
      const double forces[6] = {atP[0], atP[1], atP[2], atQ[0], atQ[1], atQ[2]};
      addElementLoad(loadCase, frames_[i], FE_ElementLoad::kDistributedForce, values.local, p - start,
                     q - start, forces, 6);
    }
    if (values.moments) {
      const double moments[6] = {atP[3], atP[4], atP[5], atQ[3], atQ[4], atQ[5]};
      addElementLoad(loadCase, frames_[i], FE_ElementLoad::kDistributedMoment, values.local, p - start,
                     q - start, moments, 6);
    }
  }
}

bool SplineColumn::ownsMember(const BridgeObject* member) const {
  if (!member || !column_ || !column_->member) return false;
  return static_cast<const void*>(dynamic_cast<const Column*>(member)) == column_->member;
}

void SplineColumn::provideData(DataTransport& record) {
  if (!column_ || !analysis_) return;
  provideMemberData(
      record,
      MemberResults{*analysis_, nodes_, layout_.distances, resultants_, resultLocations_, false,
                    column_->resultPoints, [this](const BridgeObject* member) { return ownsMember(member); },
                    [this](const BridgePoint& point) -> const ME_Frame* {
                      const Location at = locatePoint(ResultStation{point.getDistance(), point.getSide()});
                      return at.frame < 0 ? nullptr : frames_[static_cast<std::size_t>(at.frame)];
                    }});
}

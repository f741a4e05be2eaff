/*
 * Applies user loads to a column and answers result requests about it, leaving the work itself to
 * the member_loads functions shared with spans. Loads pass through checkLoad and readLoad to the
 * column's station axis. Requests go out with a MemberResults bundle that describes the generated
 * column, so results make sense only after generate().
 */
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

using member_loads::checkLoad, member_loads::MemberResults, member_loads::provideMemberData,
    member_loads::readLoad;

// Reads the column's name, so a column record must be set; applyLoad tests for it before calling
// here.
void SplineColumn::checkLoad(const BasicLoad& load, const std::string& loadSetName, int loadNumber) const {
  member_loads::checkLoad(load, "column \"" + column_->name + "\"", loadSetName, loadNumber);
}

void SplineColumn::applyLoad(FE_LoadCase& loadCase, const BasicLoad& load) {
  if (!column_ || frames_.empty()) return;
  checkLoad(load, {});
  axis().applyLoad(loadCase, readLoad(load, column_->height));
}

// The request's object is converted to Column before its address is compared, since a base class
// part may sit at another address than the whole object. An object of another type converts to
// null and cannot match, because a null record member was turned away above.
bool SplineColumn::ownsMember(const BridgeObject* member) const {
  if (!member || !column_ || !column_->member) return false;
  return static_cast<const void*>(dynamic_cast<const Column*>(member)) == column_->member;
}

// The bundle refers to this column's own lists and its functions capture this, so it is made
// afresh for each request and used at once. It dereferences analysis_ and column_, which is why
// every provideData overload tests both first.
MemberResults SplineColumn::memberResults() const {
  return MemberResults{*analysis_,
                       nodes_,
                       layout_.distances,
                       resultants_,
                       resultLocations_,
                       false,
                       column_->resultPoints,
                       [this](const BridgeObject* member) { return ownsMember(member); },
                       [this](const BridgePoint& point) -> const ME_Frame* {
                         const Location at = locatePoint(ResultStation{point.getDistance(), point.getSide()});
                         return at.frame < 0 ? nullptr : frames_[static_cast<std::size_t>(at.frame)];
                       }};
}

void SplineColumn::provideData(TransportDisplacement& request) const {
  if (column_ && analysis_) provideMemberData(request, memberResults());
}
void SplineColumn::provideData(Transport6DOF& request) const {
  if (column_ && analysis_) provideMemberData(request, memberResults());
}
void SplineColumn::provideData(Transport6DOF& request, const std::vector<BridgePoint*>& points) const {
  if (column_ && analysis_) provideMemberData(request, memberResults(), points);
}
void SplineColumn::provideData(TransportInfluence& request) const {
  if (column_ && analysis_) provideMemberData(request, memberResults());
}
void SplineColumn::provideData(TransportTmatrix& request) const {
  if (column_ && analysis_) provideMemberData(request, memberResults());
}

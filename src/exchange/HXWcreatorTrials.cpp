// The trial pass of the card-image import: trial 0 is the dead load, trial 1 the added dead load,
// every other trial a user load set.
#include <memory>

#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWcreatorSupport.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/PlacedLoadReach.h"
#include "loads/UserLoadSet.h"
#include "model/Span.h"
#include "units/UnitConverter.h"

namespace {

void copyLoads(const BasicLoadSet& from, BasicLoadSet& to) {
  to.clearPlacedBasicLoads();
  for (int i = 0; i < from.getNumPlacedBasicLoads(); ++i)
    to.insertPlacedBasicLoad(from.getBridgeObjects(i), from.getBasicLoad(i), -1);
}

}  // namespace

void HXWcreator::readTrialCards(const Lines& lines, Messages& messages) {
  std::vector<std::unique_ptr<UserLoadSet>> trials;
  Fields fields(hxw::kFieldCount);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (getCardCode(line) != "300") continue;
    hxw::guardCard(i, "300", messages, [&] {
      splitTrialCard(line, fields);
      const std::string& form = fields[3];
      BasicLoad load;
      load.setLoadType(form == "P" || form == "p" ? BasicLoad::POINT : BasicLoad::DISTRIBUTED);
      const double m = -hxw::fieldValue(fields[2]);
      const int trial = cardInteger(fields[0]);
      const int spanNumber = cardInteger(fields[1]);
      const std::string setName = "Trial " + intToString(trial);
      const double a = hxw::fieldValue(fields[4]);
      double b = hxw::fieldValue(fields[5]);
      std::vector<BridgeObject*> members;
      double length = 0.0;
      if (spanNumber >= 1 && spanNumber <= static_cast<int>(spans_.size())) {
        Span* span = spans_[static_cast<std::size_t>(spanNumber - 1)];
        members.push_back(span);
        length = span->getLength();
      } else {
        messages.push_back(hxw::cardMessage(i, "300",
                                            "span " + intToString(spanNumber) + " names no imported span",
                                            "the load of \"" + setName + "\" stands on no member"));
      }
      if (a == 0.0 && b == 0.0) b = length;
      load.setDistIsRatio(false);
      load.setDistance(BasicLoad::BEGIN, a);
      load.setDistance(BasicLoad::END, b);
      load.setLoadDirection(BasicLoad::Y);
      load.setLoadVector(BasicLoad::FORCE);
      load.setName(trimRight(trimLeft(fields[10])));
      if (form == "U" || form == "u") {
        load.setMagnitude(BasicLoad::BEGIN, m);
        load.setMagnitude(BasicLoad::END, m);
      } else if (form == "L" || form == "l") {
        load.setMagnitude(BasicLoad::BEGIN, m);
      } else if (form == "R" || form == "r") {
        load.setMagnitude(BasicLoad::END, m);
      } else if (form == "P" || form == "p") {
        load.setMagnitude(BasicLoad::BEGIN, m);
      }
      UserLoadSet* set = nullptr;
      for (const auto& made : trials)
        if (made->getName() == setName) set = made.get();
      // Where the load dialog and the analysis would refuse its distances (a point load past its
      // span's end, a distributed one covering nothing of it), the load goes. One on no member is
      // said above and stays, for the user to place.
      if (!members.empty()) {
        const int position = set != nullptr ? set->getNumPlacedBasicLoads() : 0;
        const std::string owner = placed_load_reach::loadOwnerText(position, load.getName(), setName);
        if (const std::string problem = placed_load_reach::reachProblem(load, members, owner);
            !problem.empty()) {
          messages.push_back(hxw::cardMessage(i, "300", hxw::asClause(problem), "the load is skipped"));
          return;
        }
      }
      if (set == nullptr) {
        trials.push_back(std::make_unique<UserLoadSet>());
        set = trials.back().get();
        set->setName(setName);
      }
      set->insertPlacedBasicLoad(members, load, -1);
    });
  }

  LoadManager& manager = loads();
  std::vector<UserLoadSet*> userSets;
  for (const auto& set : trials) {
    if (set->getName() == "Trial 0") {
      // The member cards' unit weights are there for the self weight.
      DeadLoadSet dead(*manager.getDeadLoadSet());
      copyLoads(*set, dead);
      dead.setIncludeSelfWeight(true);
      manager.setDeadLoadSet(dead);
    } else if (set->getName() == "Trial 1") {
      // The wearing surface stays included but adds nothing.
      AddedDeadLoad added(*manager.getAddedDeadLoad());
      copyLoads(*set, added);
      added.setIncludeWearing(true);
      added.setWearingLoad(0.0);
      added.setWearingWidth(10.0);
      manager.setAddedDeadLoad(added);
    } else {
      userSets.push_back(set.get());
    }
  }
  manager.setUserLoadSets(userSets);
}

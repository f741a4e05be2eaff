#pragma once

#include <string>
#include <vector>

class BridgeObject;
class ReferencePlace;
struct ReferenceWords;

// Where a member stood in a placed load before a delete of the member took it out, kept by the
// delete for its undo. Sets are numbered 0 the dead load, 1 the added dead load, 2 on the user
// load sets; the load's list as the delete left it tells whether the load is still the one it
// was when the member comes back.
struct LoadMemberPlace {
  int set = -1;
  int load = -1;
  int position = -1;
  std::vector<BridgeObject*> remaining;
};

class LoadManager;

// The members the placed loads stand on, as the deletes of spans and columns keep them in step.
namespace load_members {

// The first placed load whose only member is the object, named as a refusal names a load
// ("load 1 "Barriers" of the load set "Added Dead Load""), or empty: a delete of the member
// would leave that load on nothing.
std::string findLoadStandingOnlyOn(const LoadManager& loads, const BridgeObject* member);
// The same for members deleted together (the columns of a bent): the first load that stands on
// no span or column outside them.
std::string findLoadStandingOnlyOn(const LoadManager& loads, const std::vector<const BridgeObject*>& members);
// The words of a placed load's member as the load manager gives them (LoadManager::referenceWords):
// a member the load stands on besides others follows a delete by itself (removeLoadMember); the
// only one keeps the load, named as a refusal names it with ", which stands on nothing else".
// A lost member is named by the field itself.
ReferenceWords placedLoadWords(const LoadManager& loads, const ReferencePlace& place);
// Takes the object out of every placed load's member list; answers where it stood.
std::vector<LoadMemberPlace> removeLoadMember(LoadManager& loads, const BridgeObject* member);
// Puts the object back where it stood, in every load whose list is still as the removal left it
// (a load edited since keeps the edit).
void restoreLoadMember(LoadManager& loads, BridgeObject* member, const std::vector<LoadMemberPlace>& places);

// Once the references of a read document are resolved: checks and takes the member lists of every
// placed load the manager holds (PlacedBasicLoad::takeReadMembers) against the spans and columns
// of the document's bridge model; the first refusal, or empty.
std::string takeReadMembers(LoadManager& loads);

}  // namespace load_members

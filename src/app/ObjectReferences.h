#pragma once

#include <string>
#include <vector>

class BridgeModelInput;
class LoadManager;
class PersistentObject;

// Who in the document names an object: the one list every delete the program offers asks before
// it lets the object go. A delete either takes each such reference out in its own undo step,
// where the referrer stays meaningful without it, or is refused naming the referrer as the user
// finds it, in the words of the dialog that edits it ("row 1 of Set 1 on the Superstructure page of
// Number of LL Lanes"). What a delete keeps in step by itself is not listed: the placed loads that
// stand on another span or column besides (the delete takes the member out of them, see
// load_members), the connection lists of a detached object, a bent's own columns and the frames,
// which are derived again after every edit.
//
// Objects of every kind are asked the same way: spans, bents, columns, supports, cross sections,
// materials, stiffnesses, column types, user trucks and lanes. Kinds nothing refers to (cables,
// reinforcement, vehicles, loads) answer nothing.
namespace object_references {

// Every referrer of the object, in document order; empty when the object may go. Loads may be
// null (no load manager: nothing of the loads is asked).
std::vector<std::string> referrersOf(const BridgeModelInput& input, const LoadManager* loads,
                                     const PersistentObject* object);

// The first reference kept outside the history of edits (a row of the lane layout, edited
// directly) to a span, bent or support the model no longer holds, in the same words; empty when
// there is none. An undo or redo may take such an object out (the undo of its create, the redo of
// its delete); the document then asks this.
std::string findLostReference(const BridgeModelInput& input, const LoadManager* loads);

// The refusal of a delete of the object, or empty: "<name> is used by <first referrer>." with
// the way out ("Change or delete that first.").
std::string deleteRefusal(const BridgeModelInput& input, const LoadManager* loads,
                          const PersistentObject* object, const std::string& name);

}  // namespace object_references

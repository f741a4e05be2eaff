#pragma once

#include <memory>
#include <string>
#include <vector>

class BridgeModelInput;
class DocumentReferences;
class LoadManager;
class PersistentObject;

// Who in the document names an object: the one list every delete the program offers asks before
// it lets the object go. A delete either takes each such reference out in its own undo step,
// where the referrer stays meaningful without it, or is refused naming the referrer as the user
// finds it, in the words of the dialog that edits it ("row 1 of Set 1 on the Superstructure page of
// Number of LL Lanes").
//
// The list is read from the document's references as its save writes them (DocumentReferences:
// one walk of the model input's and the load manager's persist), and the words from the classes
// that own the fields (PersistentObject::referenceWords, beside each persist). What a delete keeps
// in step by itself is answered as such there and not listed: the placed loads that stand on
// another span or column besides (the delete takes the member out of them, see load_members),
// the connectivity and the owners of connections, a bent's own columns and a column's bent. A
// referring field no class gives words for is listed by its document names.
namespace object_references {

// Every referrer of the object, in document order; empty when the object may go. Loads may be
// null (no load manager: nothing of the loads is asked).
std::vector<std::string> referrersOf(const BridgeModelInput& input, const LoadManager* loads,
                                     const PersistentObject* object);

// The walk those answers read: the model input's references, then the load manager's.
std::unique_ptr<DocumentReferences> documentReferences(const BridgeModelInput& input,
                                                       const LoadManager* loads);

// The named objects of the loads that name an object the loads store (a user truck or lane) in a
// field that does not follow it: the vehicles whose entries name it, each once, in document
// order. The load dialogs' refusals name them ("This truck is used in a live load vehicle
// (<name>)").
std::vector<std::string> loadHoldersOf(const LoadManager& loads, const PersistentObject* object);

// The first reference to an object the document no longer holds, in the same words; empty when
// there is none. Only a reference kept outside the history of edits (a row of the lane layout,
// edited directly) can be one: an undo or redo may take such an object out (the undo of its
// create, the redo of its delete); the document then asks this.
std::string findLostReference(const BridgeModelInput& input, const LoadManager* loads);

// The refusal of a delete of the object, or empty: "<name> is used by <first referrer>." with
// the way out ("Change or delete that first.").
std::string deleteRefusal(const BridgeModelInput& input, const LoadManager* loads,
                          const PersistentObject* object, const std::string& name);

}  // namespace object_references

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Persistence;
class PersistentObject;

// Where one reference stands in a document as persist writes it: the blocks open around it, the
// field that holds it and the object it names. The objects of the open blocks are the live ones,
// so that a class can tell a user where the field is in its own terms (its name, its owner, the row
// of a list it keeps).
class ReferencePlace {
 public:
  struct Block {
    std::string key;                           // a field's key, or "_3" for a list's element
    const PersistentObject* object = nullptr;  // null for a container
    std::string name;                          // the object's own "Name", if it writes one
  };

  ReferencePlace(std::vector<Block> blocks, std::string field, const PersistentObject* target, bool lost,
                 std::string fallback);

  // Outermost first.
  const std::vector<Block>& blocks() const { return blocks_; }
  // The key of the list that holds the reference, or its own key.
  const std::string& field() const { return field_; }
  const PersistentObject* target() const { return target_; }
  // The document does not store the target: a save would refuse this reference.
  bool isLost() const { return lost_; }
  // The object the reference is a field of: the innermost object block.
  const PersistentObject* owner() const;
  // The block the object is written in, or null.
  const Block* blockOf(const PersistentObject* object) const;
  // The block directly around the object's own (its list, or the object holding it), or null.
  const Block* around(const PersistentObject* object) const;
  // The nearest object block around the object's own, or null.
  const Block* objectAround(const PersistentObject* object) const;
  // The field by its document names: the field and the two objects nearest around it, each by
  // its class and name, or an element by its list and place ("Picks of Parts[2] "Left" in Holder").
  const std::string& fallback() const { return fallback_; }

  // The place of a list element ("_3" is 3, "_03" too), or 0.
  static int elementNumber(const std::string& key);

 private:
  std::vector<Block> blocks_;
  std::string field_;
  const PersistentObject* target_;
  bool lost_;
  std::string fallback_;
};

// A class's answer for a reference among its own fields (or the fields of the values it holds).
struct ReferenceWords {
  // How the user finds the field: the dialog that edits it and its row or object there; empty
  // when the class has nothing to say and an object further out is asked.
  std::string words;
  // The field follows the target by itself (an owner, a back link, an index of the objects kept
  // by insert and remove): a delete of the target keeps it in step, so it keeps nothing.
  bool keptInStep = false;

  static ReferenceWords kept() { return {std::string(), true}; }
  bool answers() const { return keptInStep || !words.empty(); }
};

namespace reference_words {

// The words of the reference: each object open around it is asked, innermost first, and the first
// that answers decides; none answering leaves empty words (the caller uses the place's fallback).
ReferenceWords ask(const ReferencePlace& place);

// "<words> names an object that is no longer in the document; nothing was written", or without
// words "the object that <fallback> refers to is no longer in the document; nothing was written".
std::string lostReferenceText(const ReferencePlace& place);

}  // namespace reference_words

// Every reference some parts of a document write, found by one walk of their persist as a save
// runs it (nothing is written anywhere). Who names an object is read from it: no list of the
// fields that refer is kept by hand. The answers hold while the parts walked stay as they were:
// the places point at their objects.
class DocumentReferences {
 public:
  // `persist` transfers the parts on the saving context it is given.
  explicit DocumentReferences(const std::function<void(Persistence&)>& persist);
  DocumentReferences(const DocumentReferences&) = delete;
  DocumentReferences& operator=(const DocumentReferences&) = delete;
  ~DocumentReferences();

  // The words of every field that names the object and does not follow it by itself, in document
  // order, each once; a field no class gives words for is named by its fallback.
  std::vector<std::string> referrersOf(const PersistentObject* target) const;
  // Whether such a field names the object.
  bool isReferenced(const PersistentObject* target) const;
  // The names of the objects that hold such fields: for each, the nearest object around it that
  // writes a name of its own; each once, in document order.
  std::vector<std::string> holdersOf(const PersistentObject* target) const;
  // Every object a reference names, each once, in the order of its first reference.
  std::vector<const PersistentObject*> targets() const;
  // The places of every reference to the object, kept in step or not, in document order.
  std::vector<ReferencePlace> placesOf(const PersistentObject* target) const;
  // The words of the first reference, in document order, to an object the parts do not store;
  // empty when there is none.
  std::string firstLost() const;

 private:
  struct Found {
    std::size_t item;
    const PersistentObject* target;
    std::vector<std::size_t> open;
  };
  ReferencePlace placeOf(const Found& found) const;

  std::unique_ptr<Persistence> walk_;
  std::vector<Found> found_;
};

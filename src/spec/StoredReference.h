#pragma once

#include <string>

class Persistence;
class PersistentObject;

// A reference as the document being read stores it, kept for the checks that can only run once
// the references are resolved (the kind of object named, an object named twice): whether the
// reference names anything at all, and where the user finds it.
struct StoredReference {
  // The key is stored and holds an identifier other than the null one.
  bool named = false;
  // The line of a null reference; 0 for one that names an object (its own line is not known
  // before it is resolved) or for a key the document lacks.
  int line = 0;
};

// The reference stored under the key (a path inside the block being read, "BridgeObjects._2"),
// looked up while loading; a default StoredReference when saving or when the key is absent.
StoredReference storedReference(Persistence& persistence, const std::string& key);

// An object as a refusal names it: "bent "Bent 2"", "lane load "HS20 Lane"", "the Rectangle
// "Girder"" or "an object of class "SpanHinge"" for other kinds, "no object" for none.
std::string referencedObjectText(const PersistentObject* object);

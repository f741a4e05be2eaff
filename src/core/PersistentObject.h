#pragma once

#include <string>

class Persistence;
class ReferencePlace;
struct ReferenceWords;

// Anything that the persistence context can write to a document and read back.
class PersistentObject {
 public:
  PersistentObject() = default;
  PersistentObject(const PersistentObject&) {}
  PersistentObject& operator=(const PersistentObject&) { return *this; }
  virtual ~PersistentObject() = default;

  // One routine for both directions: transfers the fields by key, base first.
  virtual void persist(Persistence& persistence) = 0;
  // Called by the reader once the whole document is read and every reference resolved.
  virtual void postLoad() {}
  // Written as the class name of every object; an empty name is allowed.
  virtual std::string getClassName() const { return std::string(); }
  // How a user finds a reference this object writes, among its own fields or those of the values
  // it writes inside its block, in the words of the dialog that edits it; or that the field
  // follows its target by itself. Asked innermost first (reference_words::ask); nothing by
  // default, and an object further out is asked.
  virtual ReferenceWords referenceWords(const ReferencePlace& place) const;

  // Creates the right subclass of a polymorphic collection while a document is read.
  class Factory {
   public:
    virtual ~Factory() = default;
    // A new default object of the class whose getClassName equals the name, or null.
    virtual PersistentObject* create(const std::string& className) = 0;
  };
};

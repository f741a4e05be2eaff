#pragma once

// Anything that can make a copy of itself. Copies are deleted through the concrete class's
// PersistentObject destructor, so this base has none of its own on purpose.
class CloneableObject {
 public:
  CloneableObject() = default;
  CloneableObject(const CloneableObject&) {}
  CloneableObject& operator=(const CloneableObject&) { return *this; }

  // A newly allocated copy that the caller owns.
  virtual CloneableObject* clone() const = 0;

 protected:
  ~CloneableObject() = default;
};

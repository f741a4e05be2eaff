#pragma once

#include <stdexcept>
#include <string>

// Failure of a document save or load. The text is shown to the user as it is, so it is never
// empty: a thrower without a text of its own gets a generic one.
class PersistenceException : public std::runtime_error {
 public:
  explicit PersistenceException(const std::string& message);
};

// A required item (the target of a reference) is missing from the document.
class PersistentItemNotFoundException : public PersistenceException {
 public:
  explicit PersistentItemNotFoundException(const std::string& itemName);
  // With a text of its own: where the item was looked for.
  PersistentItemNotFoundException(const std::string& itemName, const std::string& message);
  const std::string& getItemName() const { return itemName_; }

 private:
  std::string itemName_;
};

// A failure of the XML reading itself; the document parser rewraps it as a PersistenceException.
class XMLParserException : public std::runtime_error {
 public:
  explicit XMLParserException(const std::string& message);
};

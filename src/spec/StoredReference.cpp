/*
 * Tells whether a reference in the document being read names an object, before it is resolved, and
 * separately puts a resolved object into words for messages.
 */
#include "spec/StoredReference.h"

#include <cctype>
#include <optional>

#include "core/NamedObject.h"
#include "core/Persistence.h"
#include "core/PersistentObject.h"

StoredReference storedReference(Persistence& persistence, const std::string& key) {
  StoredReference stored;
  int line = 0;
  const std::optional<bool> named = persistence.storedReferenceNames(key.c_str(), line);
  if (!named) return stored;
  stored.named = *named;
  if (!stored.named) stored.line = line;
  return stored;
}

std::string referencedObjectText(const PersistentObject* object) {
  if (object == nullptr) return "no object";
  const std::string className = object->getClassName();
  std::string kind;
  if (className == "Span" || className == "Column" || className == "Bent" || className == "Support") {
    kind = className;
    // std::tolower needs a value in the unsigned char range, hence the inner cast.
    kind[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(kind[0])));
  } else if (className == "LongTruck") {
    kind = "truck";
  } else if (className == "LaneLoad") {
    kind = "lane load";
  } else if (className.empty()) {
    return "an unnamed object of the document";
  } else {
    kind = "the " + className;
  }
  const auto* named = dynamic_cast<const NamedObject*>(object);
  if (named != nullptr && !named->getName().empty()) return kind + " \"" + named->getName() + "\"";
  // The prefix marks the general case: an unnamed Rectangle becomes an object of class
  // "Rectangle", an unnamed LongTruck just "truck".
  return kind.rfind("the ", 0) == 0 ? "an object of class \"" + className + "\"" : kind;
}

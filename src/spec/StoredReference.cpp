#include "spec/StoredReference.h"

#include <cctype>

#include "core/NamedObject.h"
#include "core/Persistence.h"
#include "core/PersistentObject.h"

StoredReference storedReference(Persistence& persistence, const std::string& key) {
  StoredReference stored;
  if (!persistence.isLoading() || !persistence.holdsKey(key.c_str())) return stored;
  // Read as a text, a reference that names an item gives that item's value; a null one gives
  // nothing and leaves the text as it was, its own line being the one read last. Any text may be
  // stored, so two different starting texts tell the two apart.
  std::string first = "0";
  std::string second = "1";
  persistence.transferString(key.c_str(), first);
  persistence.transferString(key.c_str(), second);
  stored.named = first == second;
  if (!stored.named) stored.line = persistence.lastLine();
  return stored;
}

std::string referencedObjectText(const PersistentObject* object) {
  if (object == nullptr) return "no object";
  const std::string className = object->getClassName();
  std::string kind;
  if (className == "Span" || className == "Column" || className == "Bent" || className == "Support") {
    kind = className;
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
  return kind.rfind("the ", 0) == 0 ? "an object of class \"" + className + "\"" : kind;
}

/*
 * Applies one version rule to an item name, to delete or rename it, and finds the rule of a
 * version; names are compared in dotted form.
 */
#include "core/PersistenceVersionTable.h"

#include "core/PersistencePath.h"
#include "core/TextUtils.h"

bool PersistenceConversion::deletes(const std::string& name) const {
  const std::string dotted = dottedPath(name);
  // Only prefixes sorting between the first two characters and the name itself can match.
  auto it = deletedPrefixes.lower_bound(dotted.substr(0, 2));
  // A prefix never sorts after the text it begins, so this end still admits one equal to the whole
  // name. Matching is by characters: "A.B" covers "A.B.C" and "A.Bc" alike.
  const auto end = deletedPrefixes.upper_bound(dotted);
  for (; it != end; ++it)
    if (dotted.compare(0, it->size(), *it) == 0) return true;
  return false;
}

std::string PersistenceConversion::rewrite(const std::string& name) const {
  const std::string dotted = dottedPath(name);
  auto entry = pathReplacements.lower_bound(dotted);
  if (entry == pathReplacements.end()) {
    for (entry = pathReplacements.begin(); entry != pathReplacements.end(); ++entry)
      if (!entry->first.empty() && dotted.find(entry->first) != std::string::npos) break;
  }
  if (entry == pathReplacements.end()) return name;
  return replaceAll(dotted, entry->first, entry->second);
}

const PersistenceConversion* PersistenceVersionTable::findRule(int version) const {
  const auto it = rules_.find(version);
  // The pointer leads into rules_; adding other versions leaves it valid.
  return it == rules_.end() ? nullptr : &it->second;
}

#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Two-way table between enumeration values and their persisted names.
class EnumMapping {
 public:
  // count pairs of (int value, const char* name); when a value or name occurs twice the first
  // pair keeps it.
  EnumMapping(int count, ...);
  // The same as a typed list: {{0, "SI"}, {1, "US"}}.
  EnumMapping(std::initializer_list<std::pair<int, const char*>> pairs);

  // Both throw PersistenceException "Enum mapping failure" for an entry the table lacks.
  const std::string& getName(int value) const;
  int getValue(const std::string& name) const;
  // The same lookups for callers that report a missing entry with their own context; null or
  // empty when the table lacks it.
  const std::string* findName(int value) const;
  std::optional<int> findValue(const std::string& name) const;
  // The persisted names, in the order of their values.
  std::vector<std::string> getNames() const;

 private:
  std::map<std::string, int> nameToValue_;
  std::map<int, std::string> valueToName_;
};

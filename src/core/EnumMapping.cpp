/*
 * Keeps each pair in two maps, one for each direction, which the constructors fill and the lookups
 * only read. The throwing lookups are built on the find ones, which leave a missing entry to the
 * caller.
 */
#include "core/EnumMapping.h"

#include <cstdarg>

#include "core/PersistenceException.h"

EnumMapping::EnumMapping(int count, ...) {
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count; ++i) {
    // The argument list carries no types, so each pair must be passed as an int and then a const
    // char*, and count must not exceed the pairs given.
    const int value = va_arg(args, int);
    const char* name = va_arg(args, const char*);
    const std::string text = name ? name : "";
    // emplace leaves an existing key alone, in each map separately: after {1, "A"}, {2, "A"} the
    // name "A" gives 1, while 2 still gives "A".
    nameToValue_.emplace(text, value);
    valueToName_.emplace(value, text);
  }
  va_end(args);
}

EnumMapping::EnumMapping(std::initializer_list<std::pair<int, const char*>> pairs) {
  for (const auto& [value, name] : pairs) {
    const std::string text = name ? name : "";
    nameToValue_.emplace(text, value);
    valueToName_.emplace(value, text);
  }
}

const std::string& EnumMapping::getName(int value) const {
  const std::string* name = findName(value);
  if (name == nullptr) throw PersistenceException("Enum mapping failure");
  return *name;
}

int EnumMapping::getValue(const std::string& name) const {
  const std::optional<int> value = findValue(name);
  if (!value) throw PersistenceException("Enum mapping failure");
  return *value;
}

const std::string* EnumMapping::findName(int value) const {
  const auto it = valueToName_.find(value);
  return it == valueToName_.end() ? nullptr : &it->second;
}

std::optional<int> EnumMapping::findValue(const std::string& name) const {
  const auto it = nameToValue_.find(name);
  if (it == nameToValue_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> EnumMapping::getNames() const {
  std::vector<std::string> names;
  names.reserve(valueToName_.size());
  for (const auto& entry : valueToName_) names.push_back(entry.second);
  return names;
}

#pragma once

#include <memory>
#include <vector>

// The non-owning view of a list of owned objects, in order, for callers that only look.
template <class T>
std::vector<T*> pointersOf(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> pointers;
  pointers.reserve(owned.size());
  for (const auto& object : owned) pointers.push_back(object.get());
  return pointers;
}

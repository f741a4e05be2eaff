#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <utility>

// Where the fields of a document's objects stood in the file it was read from: the line of each
// value, by the object that read it and the key's path inside that object's block ("Pjack",
// "CurveRadii._2", "CablePaths._1.YLT": entries counted from 1 without leading zeros). The
// checks made after a load name the line beside the field, so the user finds a value the program
// cannot take in the file that holds it.
class FieldLines {
 public:
  void record(const void* object, const std::string& path, int line);
  // 0 when the object read no such field (or was not read from a document).
  int lineOf(const void* object, const std::string& path) const;
  template <class T>
  int lineOf(const T* object, const std::string& path) const {
    // Keyed by the object as a whole, whichever of its bases the caller holds.
    if constexpr (std::is_polymorphic_v<T>)
      return lineOf(object ? dynamic_cast<const void*>(object) : nullptr, path);
    else
      return lineOf(static_cast<const void*>(object), path);
  }
  void clear() { lines_.clear(); }
  bool empty() const { return lines_.empty(); }

  // A container entry's name in a path: "_" and its place counted from 1.
  static std::string entry(const std::string& key, std::size_t index) {
    return key + "._" + std::to_string(index + 1);
  }

 private:
  std::map<std::pair<const void*, std::string>, int> lines_;
};

/*
 * Stores line numbers by object address and path; recording the same pair again replaces the
 * earlier line.
 */
#include "core/FieldLines.h"

void FieldLines::record(const void* object, const std::string& path, int line) {
  if (object != nullptr && line > 0) lines_[{object, path}] = line;
}

int FieldLines::lineOf(const void* object, const std::string& path) const {
  const auto found = lines_.find({object, path});
  return found == lines_.end() ? 0 : found->second;
}

/*
 * Builds dotted item paths, adding a dot only where one is missing, so names with and without
 * outer dots give the same path.
 */
#include "core/PersistencePath.h"

#include <string_view>

std::string dottedPath(const std::string& text) {
  const bool startsWithDot = !text.empty() && text.front() == '.';
  const bool endsWithDot = !text.empty() && text.back() == '.';
  return (startsWithDot ? "" : ".") + text + (endsWithDot ? "" : ".");
}

std::string joinPath(const std::string& parent, const std::string& child) {
  // dottedPath(parent) + dottedPath(child).substr(1), built in place: every item of a load
  // passes here.
  std::string path;
  // Room for the three dots that may be added: in front, between and at the end.
  path.reserve(parent.size() + child.size() + 3);
  if (parent.empty() || parent.front() != '.') path += '.';
  path += parent;
  if (parent.empty() || parent.back() != '.') path += '.';
  // The parent already ends in a dot: "Bridge" and ".Spans." give ".Bridge.Spans.".
  std::string_view rest = child;
  if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
  path += rest;
  if (child.empty() || child.back() != '.') path += '.';
  return path;
}

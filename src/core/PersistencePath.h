#pragma once

#include <string>

// Paths of items in a document, as the data set and the version table name them: the item
// names from the root, each between dots (".Bridge.Spans.").

// The text with a '.' in front and at the end unless already there ("" gives "..").
std::string dottedPath(const std::string& text);
// dottedPath(parent) followed by dottedPath(child) without its first character.
std::string joinPath(const std::string& parent, const std::string& child);

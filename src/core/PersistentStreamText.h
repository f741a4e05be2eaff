#pragma once

#include <iosfwd>
#include <string>

// The rest of the stream as one text. A read error leaves the stream's bad bit set (the error
// of the stream buffer is not thrown), so readers can report it in their own words.
std::string readWholeStream(std::istream& in);

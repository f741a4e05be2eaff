#pragma once

// What a moving-load search seeks on a selected influence line: the part of the line it uses and
// whether it seeks the greatest or the least value. The loader interface takes them; the search
// inputs above it choose them.
namespace live_search {

// The part of the selected line a search uses (the loader's line mode).
enum class LineMode : int { positivePart = 0, negativePart = 1, wholeLine = 2 };
// Whether a search seeks the greatest or the least value (the loader's extreme sense).
enum class Sense : int { greatest = 0, least = 1 };

}  // namespace live_search

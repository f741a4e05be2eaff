#pragma once

// What a moving-load search seeks on a selected influence line: the part of the line it uses and
// whether it seeks the greatest or the least value. The loader interface takes them; the search
// inputs above it choose them.
namespace live_search {

// The part of the selected line a search uses (the loader's line mode).
enum class LineMode : int { positivePart = 0, negativePart = 1, wholeLine = 2 };
// Whether a search seeks the greatest or the least value (the loader's extreme sense).
enum class Sense : int { greatest = 0, least = 1 };

// Whether a value counts for the part of the line the mode uses: above 0.0 for the positive part,
// below it for the negative part, always for the whole line; never for a mode that names none.
constexpr bool hasSign(double value, LineMode lineMode) {
  switch (lineMode) {
    case LineMode::positivePart:
      return value > 0.0;
    case LineMode::negativePart:
      return value < 0.0;
    case LineMode::wholeLine:
      return true;
  }
  return false;
}

}  // namespace live_search

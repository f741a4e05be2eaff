#pragma once

#include <array>
#include <cstddef>

// One end of a bent's columns, where the reactions are summed and the live loads searched: the
// bottom is a column's first result point, the top its last.
enum class ColumnEnd { Bottom, Top };

// Both ends in the order the per-end tables keep them: the bottoms, then the tops.
inline constexpr std::array<ColumnEnd, 2> kColumnEnds{ColumnEnd::Bottom, ColumnEnd::Top};

// The end's place in kColumnEnds.
constexpr std::size_t columnEndIndex(ColumnEnd end) {
  return end == ColumnEnd::Top ? 1 : 0;
}

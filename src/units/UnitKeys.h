#pragma once

// The keys of the user's unit configuration that fields and tables convert their values by. A
// length has two: the long one of the bridge (span lengths, stations, distances along a member,
// in feet or metres) and the short one of a cross-section (depths, offsets, in inches or
// millimetres).
inline constexpr const char* kMajorLengthKey = "major_length";
inline constexpr const char* kMinorLengthKey = "minor_length";
inline constexpr const char* kAreaKey = "length2";
inline constexpr const char* kAngleKey = "angle";

#pragma once

// Constants that more than one file needs; each is defined once, here, so that no two files of a
// library hold a file-local copy of it (which would clash when their files are compiled together).

#include <numbers>

inline constexpr double kPi = std::numbers::pi;

// The degree sign in UTF-8, two bytes.
inline constexpr char kDegreeSign[] = "\xC2\xB0";

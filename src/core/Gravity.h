#pragma once

// Gravity acceleration of the program's internal unit system, in feet per second squared.
// Kept here so that the core text helpers and the unit system share one value.
inline constexpr double kInternalGravity = 32.17404855643044;

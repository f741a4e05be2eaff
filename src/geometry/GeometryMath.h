#pragma once

// Angle constants and the two small numeric helpers of the geometry module. Every angle here is
// in radians, counter-clockwise from the positive x axis with y up.

// Literals equal to the atan(1)-based values rounded to double, so that they are ready before
// any static initialiser of another translation unit runs.
inline constexpr double PI = 3.14159265358979323846264338327950288;
inline constexpr double QUARTER_PI = 0.785398163397448309615660845819875721;
inline constexpr double HALF_PI = 1.57079632679489661923132169163975144;
inline constexpr double THREE_HALVES_PI = 4.71238898038468985769396507491925432;
inline constexpr double TWO_PI = 6.28318530717958647692528676655900577;
inline constexpr double DEG_TO_RAD = 0.0174532925199432957692369076848861271;
inline constexpr double RAD_TO_DEG = 57.2957795130823208767981548141051703;

// The angle brought into [0, 2π). Throws std::domain_error for an infinite or NaN angle, which
// has no direction at all.
double normalizeAngle(double angle);

// The value rounded to the nearest multiple of |step|, halves away from zero; 0 when the step
// is 0. Used with step 1 to bring device coordinates to whole pixels.
double roundToMultiple(double value, double step);

#pragma once

#include <string>
#include <vector>

#include "geometry/Point3D.h"

class Span;

// Where a span lies in space, from the open model's alignments and the span's sections. Locations
// in the depth of the girder are "top", "cg" (the centroid) and "bot"; distances run from the
// span's begin.

// The elevation of the location at the distance; any other location text gives the top.
double spanElevation(const Span& span, double distance, const std::string& location);
// End 0 the begin, 1 the end; any other end 0.0.
double spanElevationAtEnd(const Span& span, int end, const std::string& location);
// The model point of the location at the distance.
Point3D spanPoint(const Span& span, double distance, const std::string& location);
// "V" up, "T" the alignment tangent, "N" its normal, anything else north.
Point3D spanDirection(const Span& span, const std::string& kind, double distance);

// The pair of entries of an ascending list that encloses x: the first strict bracket, else the
// entries equal to x, taken behind a step for side '-' and past it for '+'. (-1, -1) when none.
void findBracket(const std::vector<double>& values, double x, int& lower, int& upper, char side);

#pragma once

#include <string>

class ParabolicPath;

// The numbers of one cable path, as the cable dialog reads them from its fields and as a document
// holds them: the span's length, the path's place in the cable, its slope code and its values.
struct ParabolicPathValues {
  double length = 0.0;
  int spanType = 0;
  int knownSlope = 0;
  double xlt = 0.0;
  double xrt = 0.0;
  double llt = 0.0;
  double llp = 0.0;
  double lrt = 0.0;
  double ylt = 0.0;
  double ylp = 0.0;
  double yrt = 0.0;
};

// A path's values with its span's length (0 without a span).
ParabolicPathValues parabolicPathValues(const ParabolicPath& path);

// Why the values make no path the profile can be built from, or an empty text. The cable dialog
// refuses a path with this text and the analysis refuses a document holding one, so the two can
// never disagree. The ranges are checked first (the first one out is told), then whether the
// profile's points follow one another along the span for the slope code; of these the last that
// fails is told. Lengths are written in the user's units.
// The cable dialog's form: its words, with the start and end distances as `xltText` and `xrtText`
// (what the user typed; formatted from the values when empty).
std::string parabolicPathProblem(const ParabolicPathValues& values, const std::string& xltText,
                                 const std::string& xrtText);
// A document's form: a value out of its range is told with its key (XLT, LLP, YRT, ...) and its
// value, a distance past the longest span said to be so rather than in hundreds of digits; two
// points out of order are told with the keys that place them ("Cable starting point (XLT, 60.00
// ft) >= Low inflection point (LLP, 50.00 ft)").
std::string parabolicPathProblem(const ParabolicPathValues& values);

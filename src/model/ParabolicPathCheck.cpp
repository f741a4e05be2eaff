#include "model/ParabolicPathCheck.h"

#include "model/ParabolicPath.h"
#include "model/Span.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kMajor = unit_key::kMajorLength;

std::string major(double value) {
  return unitConverter.formatValue(value, kMajor);
}

}  // namespace

ParabolicPathValues parabolicPathValues(const ParabolicPath& path) {
  ParabolicPathValues values;
  values.length = path.getSpan() != nullptr ? path.getSpan()->getLength() : 0.0;
  values.spanType = path.getSpanType();
  values.knownSlope = path.getKnownSlope();
  values.xlt = path.getXLT();
  values.xrt = path.getXRT();
  values.llt = path.getLLT();
  values.llp = path.getLLP();
  values.lrt = path.getLRT();
  values.ylt = path.getYLT();
  values.ylp = path.getYLP();
  values.yrt = path.getYRT();
  return values;
}

std::string parabolicPathProblem(const ParabolicPathValues& path, const std::string& xltText,
                                 const std::string& xrtText) {
  const double length = path.length;
  const std::string bounds = ") is out of the span bounds (0 to " + major(length) + ")";
  if (path.xlt < 0.0 || path.xlt > length)
    return "Distance to start of cable (" + (xltText.empty() ? major(path.xlt) : xltText) + bounds;
  if (path.xrt < 0.0 || path.xrt > length)
    return "Distance to end of cable (" + (xrtText.empty() ? major(path.xrt) : xrtText) + bounds;
  const auto outside = [](double percent) { return !(percent >= 0.0 && percent <= 100.0); };
  if (outside(path.llt)) return "Left inflection percentage must be between 0 and 100";
  if (outside(path.llp)) return "Low inflection percentage must be between 0 and 100";
  if (outside(path.lrt)) return "Right inflection percentage must be between 0 and 100";
  if (path.ylt < 0.0) return "Left Y offset is negative";
  if (path.ylp < 0.0) return "Low point Y offset is negative";
  if (path.yrt < 0.0) return "Right Y offset is negative";

  const double pL = length * path.llt / 100.0;
  const double pM = length * path.llp / 100.0;
  const double pR = length * (100.0 - path.lrt) / 100.0;
  double start = 0.0, end = length;
  if (path.spanType == ParabolicPath::SINGLE || path.spanType == ParabolicPath::BEGIN) start = path.xlt;
  if (path.spanType == ParabolicPath::SINGLE || path.spanType == ParabolicPath::END) end = length - path.xrt;

  // Every applicable order check runs; the last one that fails is told.
  std::string failure;
  const auto check = [&](bool fails, const std::string& t1, double a, const std::string& t2, double b,
                         bool fromEnd, double c) {
    if (!fails) return;
    failure = t1 + major(a) + t2 + major(b);
    if (fromEnd) failure += " = " + unitConverter.formatValue(length, kMajor, false) + " - " + major(c);
    failure += ")";
  };
  const double rightPart = length * path.lrt / 100.0;
  const std::string startText = "Cable starting point (";
  const std::string endText = ") >= Cable ending point (";
  const std::string lowText = ") >= Low inflection point (";
  const std::string lastText = ") >= Last inflection point (";
  if (path.spanType == ParabolicPath::SINGLE)
    check(start >= end, "Cable start distance (", start, ") is greater than cable end distance (", end, true,
          path.xrt);
  switch (path.knownSlope) {
    case ParabolicPath::YYY:
      check(start >= pL, startText, start, ") >= First inflection point (", pL, false, 0.0);
      check(pL >= pM, "First inflection point (", pL, lowText, pM, false, 0.0);
      check(pM >= pR, "Low inflection point (", pM, lastText, pR, true, rightPart);
      check(pR >= end, "Last inflection point (", pR, endText, end, true, path.xrt);
      break;
    case ParabolicPath::NYN:
      check(start >= pM, startText, start, lowText, pM, false, 0.0);
      check(pM >= end, "Low inflection point (", pM, endText, end, true, path.xrt);
      break;
    case ParabolicPath::NYY:
      check(start >= pM, startText, start, lowText, pM, false, 0.0);
      check(pM >= pR, "Low inflection point (", pM, lastText, pR, true, rightPart);
      check(pR >= end, "Last inflection point (", pR, endText, end, true, path.xrt);
      break;
    case ParabolicPath::YYN:
      check(start >= pL, startText, start, ") >= First inflection poin (", pL, false, 0.0);
      check(pL >= pM, "First inflection point (", pL, lowText, pM, false, 0.0);
      check(pM >= end, "Low inflection point (", pM, endText, end, true, path.xrt);
      break;
    case ParabolicPath::NNY:
    case ParabolicPath::YNN:
      check(start >= end, startText, start, endText, end, true, path.xrt);
      break;
    default:
      break;
  }
  return failure;
}

#include "model/ParabolicPathCheck.h"

#include <cmath>

#include "core/GeneralFormat.h"
#include "model/BridgeModelChecks.h"
#include "model/FieldRules.h"
#include "model/ParabolicPath.h"
#include "model/Span.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kMajor = unit_key::kMajorLength;

std::string major(double value) {
  return unitConverter.formatValue(value, kMajor);
}

// A distance along the span a document holds, as a refusal tells it: past the longest span the
// model takes it is said to be so, never in hundreds of digits.
std::string documentDistance(double value) {
  const std::string shown = refusalValueText(value, kMajor);
  return std::isfinite(value) && std::fabs(value) > kMaxSpanLength ? shown + ", longer than any span" : shown;
}

std::string percentText(double value) {
  return std::isfinite(value) ? formatGeneral(value + 0.0) : std::string("not a finite number");
}

// The checks of the values' ranges: the first one out, or empty. The cable dialog gives the start
// and end distances as the user typed them and its own words; a document's refusal names each
// field by its key and gives its value.
std::string rangeProblem(const ParabolicPathValues& path, const std::string* xltText,
                         const std::string* xrtText) {
  const bool document = xltText == nullptr;
  const double length = path.length;
  const std::string bounds = "is out of the span bounds (0 to " + major(length) + ")";
  // A subnormal value is told as such wherever it stands: a low point at 5e-324 percent is no
  // low point at 0, which the order refuses.
  const auto subnormal = [document](double value, const std::string& told, const char* key,
                                    const std::string& shown) {
    if (!field_rules::isSubnormal(value)) return std::string();
    if (!document) return field_rules::subnormal(told);
    return field_rules::subnormal(told + " (" + key + ")") + "; it is " + shown;
  };
  const auto distance = [&](double value, const char* what, const char* key, const std::string* text) {
    if (std::string p = subnormal(value, what, key, documentDistance(value)); !p.empty()) return p;
    if (value >= 0.0 && value <= length) return std::string();
    if (document)
      return std::string(what) + " (" + key + ") " + bounds + "; it is " + documentDistance(value);
    return std::string(what) + " (" + (text->empty() ? major(value) : *text) + ") " + bounds;
  };
  if (std::string p = distance(path.xlt, "Distance to start of cable", "XLT", xltText); !p.empty()) return p;
  if (std::string p = distance(path.xrt, "Distance to end of cable", "XRT", xrtText); !p.empty()) return p;
  const auto percentage = [&](double percent, const char* what, const char* key) {
    const std::string told = std::string(what) + " percentage";
    if (std::string p = subnormal(percent, told, key, percentText(percent)); !p.empty()) return p;
    if (percent >= 0.0 && percent <= 100.0) return std::string();
    if (!document) return told + " must be between 0 and 100";
    return told + " (" + key + ") must be between 0 and 100; it is " + percentText(percent);
  };
  if (std::string p = percentage(path.llt, "Left inflection", "LLT"); !p.empty()) return p;
  if (std::string p = percentage(path.llp, "Low inflection", "LLP"); !p.empty()) return p;
  if (std::string p = percentage(path.lrt, "Right inflection", "LRT"); !p.empty()) return p;
  const auto offset = [&](double value, const char* what, const char* key) {
    if (std::string p = subnormal(value, what, key, refusalValueText(value, unit_key::kMinorLength));
        !p.empty())
      return p;
    if (value >= 0.0) return std::string();
    if (!document) return std::string(what) + " is negative";
    return std::string(what) + " (" + key + ") is negative; it is " +
           refusalValueText(value, unit_key::kMinorLength);
  };
  if (std::string p = offset(path.ylt, "Left Y offset", "YLT"); !p.empty()) return p;
  if (std::string p = offset(path.ylp, "Low point Y offset", "YLP"); !p.empty()) return p;
  return offset(path.yrt, "Right Y offset", "YRT");
}

std::string orderProblem(const ParabolicPathValues& path, bool document);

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
  if (std::string problem = rangeProblem(path, &xltText, &xrtText); !problem.empty()) return problem;
  return orderProblem(path, false);
}

std::string parabolicPathProblem(const ParabolicPathValues& path) {
  if (std::string problem = rangeProblem(path, nullptr, nullptr); !problem.empty()) return problem;
  return orderProblem(path, true);
}

namespace {

// The dialog tells each point by its words and place; a document's refusal also names the key that
// places it (XLT, LLT, LLP, LRT, XRT), as its range refusals do. A path that does not start or end
// the cable starts or ends at its span's end, which no key places.
std::string orderProblem(const ParabolicPathValues& path, bool document) {
  const double length = path.length;
  const double pL = length * path.llt / 100.0;
  const double pM = length * path.llp / 100.0;
  const double pR = length * (100.0 - path.lrt) / 100.0;
  double start = 0.0, end = length;
  if (path.spanType == ParabolicPath::SINGLE || path.spanType == ParabolicPath::BEGIN) start = path.xlt;
  if (path.spanType == ParabolicPath::SINGLE || path.spanType == ParabolicPath::END) end = length - path.xrt;
  const bool keyedStart = path.spanType == ParabolicPath::SINGLE || path.spanType == ParabolicPath::BEGIN;
  const bool keyedEnd = path.spanType == ParabolicPath::SINGLE || path.spanType == ParabolicPath::END;
  const char* const startKey = keyedStart ? "XLT" : nullptr;
  const char* const endKey = keyedEnd ? "XRT" : nullptr;
  const auto keyed = [document](const char* key) {
    return document && key != nullptr ? std::string(key) + ", " : std::string();
  };

  // Every applicable order check runs; the last one that fails is told.
  std::string failure;
  const auto check = [&](bool fails, const std::string& t1, const char* keyA, double a, const std::string& t2,
                         const char* keyB, double b, bool fromEnd, double c) {
    if (!fails) return;
    failure = t1 + keyed(keyA) + major(a) + t2 + keyed(keyB) + major(b);
    if (fromEnd) failure += " = " + unitConverter.formatValue(length, kMajor, false) + " - " + major(c);
    failure += ")";
  };
  const double rightPart = length * path.lrt / 100.0;
  const std::string startText = "Cable starting point (";
  const std::string endText = ") >= Cable ending point (";
  const std::string lowText = ") >= Low inflection point (";
  const std::string lastText = ") >= Last inflection point (";
  if (path.spanType == ParabolicPath::SINGLE)
    check(start >= end, "Cable start distance (", startKey, start, ") is greater than cable end distance (",
          endKey, end, true, path.xrt);
  switch (path.knownSlope) {
    case ParabolicPath::YYY:
      check(start >= pL, startText, startKey, start, ") >= First inflection point (", "LLT", pL, false, 0.0);
      check(pL >= pM, "First inflection point (", "LLT", pL, lowText, "LLP", pM, false, 0.0);
      check(pM >= pR, "Low inflection point (", "LLP", pM, lastText, "LRT", pR, true, rightPart);
      check(pR >= end, "Last inflection point (", "LRT", pR, endText, endKey, end, true, path.xrt);
      break;
    case ParabolicPath::NYN:
      check(start >= pM, startText, startKey, start, lowText, "LLP", pM, false, 0.0);
      check(pM >= end, "Low inflection point (", "LLP", pM, endText, endKey, end, true, path.xrt);
      break;
    case ParabolicPath::NYY:
      check(start >= pM, startText, startKey, start, lowText, "LLP", pM, false, 0.0);
      check(pM >= pR, "Low inflection point (", "LLP", pM, lastText, "LRT", pR, true, rightPart);
      check(pR >= end, "Last inflection point (", "LRT", pR, endText, endKey, end, true, path.xrt);
      break;
    case ParabolicPath::YYN:
      check(start >= pL, startText, startKey, start, ") >= First inflection poin (", "LLT", pL, false, 0.0);
      check(pL >= pM, "First inflection point (", "LLT", pL, lowText, "LLP", pM, false, 0.0);
      check(pM >= end, "Low inflection point (", "LLP", pM, endText, endKey, end, true, path.xrt);
      break;
    case ParabolicPath::NNY:
    case ParabolicPath::YNN:
      check(start >= end, startText, startKey, start, endText, endKey, end, true, path.xrt);
      break;
    default:
      break;
  }
  return failure;
}

}  // namespace

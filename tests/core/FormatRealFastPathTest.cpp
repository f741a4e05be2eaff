#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/TextUtils.h"

namespace {

// The sanitized build runs the core tests too, at a fraction of the speed: it checks a tenth of
// the values, the ordinary build all of them.
#if defined(ORVALE_SANITIZED) || defined(__SANITIZE_ADDRESS__)
constexpr int kRandomValues = 100000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kRandomValues = 100000;
#else
constexpr int kRandomValues = 1000000;
#endif
#else
constexpr int kRandomValues = 1000000;
#endif

// Values of every kind a report prints, and the ones where a quick conversion goes wrong:
// exact halfway values, short decimals stored just off halfway, values just below a power of
// ten, and doubles of any exponent.
class ValueSource {
 public:
  explicit ValueSource(std::uint64_t seed) : random_(seed) {}

  double next(int decimals) {
    double value = 0.0;
    switch (pick(10)) {
      case 0: {  // any finite double
        std::uint64_t bits = random_();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) value = 1.0;
        return value;
      }
      case 1:
      case 2:
      case 3: {  // engineering magnitudes
        const double mantissa = std::uniform_real_distribution<double>(1.0, 10.0)(random_);
        value = mantissa * std::pow(10.0, pick(25) - 12);
        break;
      }
      case 4:
      case 5: {  // numbers typed with a few decimals: 1.005, 0.125, 2.675, ...
        const double whole = static_cast<double>(pick(20000001)) - 10000000.0;
        value = whole / std::pow(10.0, pick(9));
        break;
      }
      case 6:
      case 7: {  // exactly halfway at the requested decimals
        const double odd = 2.0 * pick(1000000) + 1.0;
        value = std::ldexp(odd, -(decimals + 1));
        break;
      }
      case 8: {  // a few units in the last place around a power of ten
        value = std::pow(10.0, pick(31) - 15);
        for (int steps = pick(4); steps > 0; --steps)
          value = std::nextafter(value, pick(2) == 0 ? 0.0 : std::numeric_limits<double>::infinity());
        break;
      }
      default:  // zeros and tiny values
        value = pick(2) == 0 ? 0.0 : std::ldexp(1.0, -pick(1074));
        break;
    }
    return pick(2) == 0 ? value : -value;
  }

  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

 private:
  std::mt19937_64 random_;
};

TEST(FormatRealFastPath, MatchesTheExactExpansionOnRandomValues) {
  ValueSource source(20261215);
  int mismatches = 0;
  for (int i = 0; i < kRandomValues && mismatches < 10; ++i) {
    const int decimals = source.pick(8);
    const bool scientific = source.pick(2) == 1;
    const double value = source.next(decimals);
    const std::string fast = formatReal(value, decimals, scientific);
    const std::string exact = formatRealExact(value, decimals, scientific);
    if (fast != exact) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << value << " at " << decimals << (scientific ? " scientific" : "")
                    << ": " << fast << " instead of " << exact;
    }
  }
}

// Worked by hand: halfway values round away from zero, other values to the nearer neighbour of
// their stored (binary) value.
TEST(FormatRealFastPath, RoundsHalfwayValuesAwayFromZero) {
  const struct {
    double value;
    int decimals;
    bool scientific;
    const char* text;
  } cases[] = {
      {0.125, 2, false, "0.13"},
      {2.5, 0, false, "3"},
      {-0.125, 2, false, "-0.13"},
      {0.5, 0, false, "1"},
      {1.5, 0, false, "2"},
      {-0.5, 0, false, "-1"},
      {0.0625, 3, false, "0.063"},
      {2.675, 2, false, "2.67"},  // stored as 2.67499999999999982236431605997495353221893310546875
      {1.25, 1, true, "1.3E+0"},
      {125.0, 1, true, "1.3E+2"},  // 1.25 after dividing by 100, which is exact
      {9.95, 1, false, "9.9"},     // stored just below 9.95
      {-0.0, 2, false, "0.00"},
      {-0.0, 2, true, "0.00E+0"},
      {1e-5, 3, true, "1.000E-5"},
      // Just below 1e-5 the quotient by 1e-6 comes out as 10 exactly: a mantissa of ten is one at the
      // next power.
      {std::nextafter(1e-5, 0.0), 3, true, "1.000E-5"},
      {1e300, 2, true, "1.00E+300"},
      {1e-300, 1, true, "1.0E-300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(formatReal(c.value, c.decimals, c.scientific), c.text);
    EXPECT_EQ(formatRealExact(c.value, c.decimals, c.scientific), c.text);
  }
}

TEST(FormatRealFastPath, ManyDecimalsAndOddArgumentsKeepTheExactText) {
  for (const double value : {0.1, -2.5e-7, 123456.789, 5e-324}) {
    for (const int decimals : {-3, 25, 31, 40, 400}) {
      SCOPED_TRACE(std::to_string(value) + " " + std::to_string(decimals));
      EXPECT_EQ(formatReal(value, decimals), formatRealExact(value, decimals));
      EXPECT_EQ(formatReal(value, decimals, true), formatRealExact(value, decimals, true));
    }
  }
}

}  // namespace

// The exact search against an enumeration of its own on irregular lines: positions off whole feet,
// records within 1e-11 ft of each other and of a jump, zeros beside jumps, three records at one
// position, ordinates of both signs; trucks with 0 ft spacings, spacing ranges off the node grid,
// three axle sets, exclusive spans and an unlimited spacing; each direction on its own.
//
// The reference reads the selected line as a truck meets it: records that only the rounding of their
// own coordinates tells apart (at most two units in the last place of the larger apart, however far
// from them the line's other records lie) stand as one station, and a set on a station reads the
// side it arrives from, every axle of the set the same side (before the first record and past the
// last the line reads nothing). Every comparison is made in lead positions, as the engine makes it:
// an axle at offset o stands on a station when the lead lies within the station's tolerance of
// where the axle reaches it (x - o), a quarter of the way to the next station at most and never
// more than two roundings of the line's largest coordinate; so an axle whose lead is a rounding
// coarser than the records it reaches reads the record the lead puts it on. Two sets
// may arrive from different sides where the spacing between them allows it. It tries every lead
// that puts an axle on a record, both sides, against every rear placement of the spacing range
// that puts a rear axle on a record or stands at an end of the range.
//
// Every search runs under a watchdog: a search that does not end fails the run instead of
// stalling it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LoaderTestSupport.h"
#include "spec/LaneLoad.h"

namespace exact_search_test {

using namespace loader_test;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs work, failing the whole run when it does not end within a generous time: a hung search
// cannot be stopped, so the process ends with the reason.
void withinTime(const std::string& what, const std::function<void()>& work, int seconds = 60) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread runner([&] {
    work();
    done.set_value();
  });
  if (finished.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
    std::fprintf(stderr, "The search did not end: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
}

// ---- The reference

// One unit in the last place of |v|.
double ulpOf(double v) {
  v = std::fabs(v);
  return std::nextafter(v, kInf) - v;
}

struct Reader {
  std::vector<double> x;
  std::vector<double> y;
  int mode = 2;
  // The stations: first and last record of each, and how near a position stands on each.
  std::vector<std::pair<std::size_t, std::size_t>> stations;
  std::vector<double> tols;

  Reader(std::vector<double> xs, std::vector<double> ys, int m) : x(std::move(xs)), y(std::move(ys)), mode(m) {
    const double scale = x.empty() ? 0.0 : std::max(std::fabs(x.front()), std::fabs(x.back()));
    const double roundings = 2.0 * std::numeric_limits<double>::epsilon() * scale;
    for (std::size_t s = 0; s < x.size();) {
      std::size_t e = s;
      while (e + 1 < x.size() && x[e + 1] - x[e] <= 2.0 * std::max(ulpOf(x[e]), ulpOf(x[e + 1]))) ++e;
      stations.push_back({s, e});
      s = e + 1;
    }
    for (std::size_t k = 0; k < stations.size(); ++k) {
      double sep = kInf;
      if (k > 0) sep = std::min(sep, x[stations[k].first] - x[stations[k - 1].second]);
      if (k + 1 < stations.size()) sep = std::min(sep, x[stations[k + 1].first] - x[stations[k].second]);
      tols.push_back(std::min(roundings, 0.25 * sep));
      tolMost = std::max(tolMost, tols.back());
    }
  }
  double part(double v) const { return mode == 0 ? std::max(v, 0.0) : mode == 1 ? std::min(v, 0.0) : v; }
  // The station an axle at offset from the lead stands on or has passed with the lead at lead,
  // compared in lead positions (stations starting past limit, a position, never count): its
  // number, or -1 before the line.
  long stationAt(double lead, double offset, double limit) const {
    // Where each station starts, less its tolerance, ascends: a quarter of the way to the next
    // station at most.
    std::size_t lo = 0;
    std::size_t hi = stations.size();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (x[stations[mid].first] - offset <= lead + tols[mid])
        lo = mid + 1;
      else
        hi = mid;
    }
    long k = static_cast<long>(lo) - 1;
    while (k >= 0 && x[stations[static_cast<std::size_t>(k)].first] > limit) --k;
    return k;
  }
  // What an axle at offset from the lead reads with the lead at lead, arriving from after it or
  // from before it; it stands on no station that ends before floor (a position).
  double read(double lead, double offset, bool after, double limit = kInf, double floor = -kInf) const {
    const long found = stationAt(lead, offset, limit);
    if (found < 0) return 0.0;
    const std::size_t k = static_cast<std::size_t>(found);
    const auto e = stations[k].second;
    // Stations before it that the axle reaches within their tolerance of the lead too are read as
    // one with it: the lead's rounding tells them apart no better.
    std::size_t g = k;
    while (g > 0 && x[stations[g - 1].first] - offset >= lead - tols[g - 1]) --g;
    const std::size_t s = stations[g].first;
    const double p = lead + offset;
    if (lead <= x[e] - offset + tols[k] && x[e] >= floor) {
      if (after) return e + 1 == x.size() ? 0.0 : part(y[e]);
      return s == 0 ? 0.0 : part(y[s]);
    }
    if (k + 1 < stations.size()) {
      const std::size_t n = stations[k + 1].first;
      return part(y[e] + (p - x[e]) * (y[n] - y[e]) / (x[n] - x[e]));
    }
    return 0.0;
  }
  // Whether a position stands on a station whose last record lies past limit.
  bool onStationPast(double p, double limit) const {
    for (std::size_t k = 0; k < stations.size(); ++k) {
      const auto& [s, e] = stations[k];
      if (p >= x[s] - tols[k] && p <= x[e] + tols[k]) return x[e] > limit;
    }
    return false;
  }
  // The largest tolerance of any station.
  double tolMost = 0.0;
  double tol() const { return tolMost; }
};

struct RefSet {
  std::vector<double> weights;
  std::vector<double> offsets;
  double length = 0.0;
};

RefSet setOf(const LongTruck& truck, int n) {
  RefSet s;
  s.weights = truck.getAxleWeights(n);
  s.offsets = truck.getAxlePositions(n);
  s.length = s.offsets.empty() ? 0.0 : -s.offsets.back();
  return s;
}

class Reference {
 public:
  Reference(const Reader& line, int sense, std::vector<double> supports)
      : line_(line), sign_(sense == 0 ? 1.0 : -1.0), supports_(std::move(supports)) {}

  // The set's score with its lead at lead; its lead axle never stands on a record past limit, its
  // last on none before floor.
  double score(const RefSet& s, double lead, bool after, double limit = kInf, double floor = -kInf) const {
    double v = 0.0;
    for (std::size_t j = 0; j < s.weights.size(); ++j)
      v += sign_ * s.weights[j] *
           line_.read(lead, s.offsets[j], after, j == 0 ? limit : kInf, j + 1 == s.weights.size() ? floor : -kInf);
    return v;
  }
  std::vector<double> leads(const RefSet& s) const {
    std::vector<double> out;
    for (double o : s.offsets)
      for (double x : line_.x) out.push_back(x - o);
    std::sort(out.begin(), out.end());
    return out;
  }
  double best(const RefSet& s, double lo, double hi, bool loAfterOnly, bool hiBeforeOnly) const {
    double most = -kInf;
    std::vector<double> cands = leads(s);
    cands.push_back(lo);
    cands.push_back(hi);
    const double tol = line_.tol();
    // A set kept at or before hi (hiBeforeOnly) stands there exactly: its lead axle at hi at most,
    // never on a record past it however near.
    const double limit = hiBeforeOnly ? hi : kInf;
    // A set kept at or past lo (loAfterOnly) has its last axle at lo's position at least, on no
    // record before it however near.
    const double floor = loAfterOnly && !s.offsets.empty() ? lo + s.offsets.back() : -kInf;
    for (double x : cands) {
      if (x < lo - tol || x > hi + (hiBeforeOnly ? 0.0 : tol)) continue;
      const bool atLo = std::fabs(x - lo) <= 2 * tol;
      // A set kept at or before hi never arrives from after a station that reaches past it.
      const bool atHi = std::fabs(x - hi) <= 2 * tol || (hiBeforeOnly && line_.onStationPast(x, hi));
      if (x < lo && loAfterOnly) continue;
      if (!(loAfterOnly && atLo)) most = std::max(most, score(s, x, false, limit, floor));
      if (!(hiBeforeOnly && atHi)) most = std::max(most, score(s, x, true, limit, floor));
    }
    return most;
  }

  // The extreme score of the truck as oriented (sets 1 and 2).
  double extreme(const LongTruck& truck) const {
    const RefSet front = setOf(truck, 1);
    const double x0 = line_.x.front();
    const double x9 = line_.x.back();
    if (truck.getNumAxleSets() < 2) return std::max(0.0, best(front, x0 - 1.0, x9 + front.length + 1.0, false, false));
    const RefSet rear = setOf(truck, 2);
    const double far = x9 + front.length + rear.length + 1.0;
    if (truck.isExclusiveSpan()) {
      double most = std::max(best(front, x0 - 1e3, far, false, false), best(rear, x0 - 1e3, far, false, false));
      most = std::max(most, 0.0);
      for (double s : supports_)
        most = std::max(most, best(front, s + front.length, std::max(far, s + front.length), true, false) +
                                  best(rear, std::min(x0 - 1e3, s), s, false, true));
      return most;
    }
    const double dMin = front.length + truck.getMinSpacing(1);
    const bool unlimited = truck.isMaxSpacingInfinite(1);
    const double dMax = unlimited ? kInf : front.length + truck.getMaxSpacing(1);
    const bool fixed = !unlimited && !(dMax > dMin);
    const std::vector<double> fl = leads(front);
    const std::vector<double> rl = leads(rear);
    std::vector<double> x1s = fl;
    for (double b : rl) {
      x1s.push_back(b + dMin);
      if (!unlimited) x1s.push_back(b + dMax);
    }
    double most = 0.0;
    for (double x1 : x1s) {
      std::vector<double> x2s{x1 - dMin};
      if (!unlimited) x2s.push_back(x1 - dMax);
      for (double b : rl)
        if (b <= x1 - dMin + 2 * line_.tol() && (unlimited || b >= x1 - dMax - 2 * line_.tol())) x2s.push_back(b);
      for (double x2 : x2s) {
        const double d = x1 - x2;
        const bool atMin = std::fabs(d - dMin) <= 4 * line_.tol();
        const bool atMax = !unlimited && std::fabs(d - dMax) <= 4 * line_.tol();
        for (int sf = 0; sf < 2; ++sf)
          for (int sg = 0; sg < 2; ++sg) {
            if (fixed ? sf != sg : (atMin && sf == 0 && sg == 1) || (atMax && sf == 1 && sg == 0)) continue;
            most = std::max(most, score(front, x1, sf == 1) + score(rear, x2, sg == 1));
          }
      }
    }
    // The front set gone ahead, the rear set at its best.
    if (unlimited) most = std::max(most, best(rear, x0 - 1e3, far, false, false));
    return most;
  }

  // Whether the recorded placement gives its value read from some side of each set.
  bool readsAsRecorded(const LongTruck& oriented, const TruckResponse& found, double scale) const {
    const std::size_t m1 = oriented.getAxleWeights(1).size();
    std::vector<double> weights = oriented.getAxleWeights(1);
    if (oriented.getNumAxleSets() >= 2) {
      const std::vector<double> w2 = oriented.getAxleWeights(2);
      weights.insert(weights.end(), w2.begin(), w2.end());
    }
    if (found.axlePositions.size() != weights.size()) return false;
    std::vector<double> offsets = oriented.getAxlePositions(1);
    if (oriented.getNumAxleSets() >= 2) {
      const std::vector<double> o2 = oriented.getAxlePositions(2);
      offsets.insert(offsets.end(), o2.begin(), o2.end());
    }
    for (int sf = 0; sf < 2; ++sf)
      for (int sg = 0; sg < 2; ++sg) {
        double v = 0.0;
        for (std::size_t j = 0; j < weights.size(); ++j) {
          // Each set read from its lead axle's position (its lead), the others offset from it as
          // the truck spaces them.
          const double lead = found.axlePositions[j < m1 ? 0 : m1];
          const double offset = offsets[j];
          // Where an axle stands at a support, that is: the rear set's lead axle on no record
          // past it, the front set's last on none before it.
          const double at = found.axlePositions[j];
          const bool onSupport =
              oriented.isExclusiveSpan() && std::find(supports_.begin(), supports_.end(), at) != supports_.end();
          const double limit = onSupport && j == m1 ? at : kInf;
          const double floor = onSupport && j + 1 == m1 ? at : -kInf;
          v += weights[j] * line_.read(lead, offset, (j < m1 ? sf : sg) == 1, limit, floor);
        }
        if (std::fabs(v - found.value) <= scale) return true;
      }
    return false;
  }

 private:
  const Reader& line_;
  double sign_;
  std::vector<double> supports_;
};

// ---- Lines and trucks

// A random line: positions off whole feet, ordinates of both signs, and the given oddities.
struct Oddities {
  bool jumps = true;
  bool nearRecords = true;
  bool threeAtOne = true;
  bool zeroBesideJump = true;
  // Records a few units in the last place after others.
  bool ulpRecords = false;
  // Where the line starts, and a record of ordinate 0 this far from the origin (none at 0.0).
  double origin = 0.0;
  double farRecord = 0.0;
};

Line randomLine(unsigned seed, const Oddities& odd) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> step(0.3, 3.7);
  std::uniform_real_distribution<double> ordinate(-1.0, 1.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Line line;
  double x = odd.origin + 0.37 * unit(random);
  const double length = odd.origin + 40.0 + 40.0 * unit(random);
  while (x < length) {
    const double u = unit(random);
    const double y = ordinate(random);
    line.x.push_back(x);
    line.y.push_back(y);
    if (odd.jumps && u < 0.1) {
      line.x.push_back(x);
      line.y.push_back(ordinate(random));
    } else if (odd.nearRecords && u < 0.18) {
      // A record within 1e-11 ft, and a jump beside it.
      line.x.push_back(x + 0.7e-11);
      line.y.push_back(ordinate(random));
    } else if (odd.threeAtOne && u < 0.23) {
      line.x.insert(line.x.end(), {x, x});
      line.y.insert(line.y.end(), {ordinate(random), ordinate(random)});
    } else if (odd.zeroBesideJump && u < 0.3) {
      line.x.push_back(x);
      line.y.push_back(0.0);
    } else if (odd.ulpRecords && u < 0.4) {
      double near = x;
      for (int k = 1 + static_cast<int>(6.0 * unit(random)); k > 0; --k) near = std::nextafter(near, kInf);
      line.x.push_back(near);
      line.y.push_back(ordinate(random));
    }
    x += step(random);
  }
  if (odd.farRecord > 0.0) {
    line.x.push_back(odd.farRecord);
    line.y.push_back(0.0);
  }
  return line;
}

LongTruck truckOf(const std::string& name, std::vector<std::vector<double>> weights,
                  std::vector<std::vector<double>> spacings, std::vector<std::pair<double, double>> ranges,
                  bool exclusive = false) {
  LongTruck truck = makeTruck(name, weights[0], spacings[0]);
  for (std::size_t k = 1; k < weights.size(); ++k)
    addSet(truck, weights[k], spacings[k], ranges[k - 1].first, ranges[k - 1].second);
  truck.setExclusiveSpan(exclusive);
  return truck;
}

std::vector<LongTruck> oddTrucks() {
  const double unbounded = LongTruck::kUnboundedSpacing;
  return {
      truckOf("three at 0 ft and one", {{10.0, 10.0, 10.0, 5.0}}, {{0.0, 0.0, 4.3}}, {}),
      truckOf("two sets, range off the grid", {{8.0, 32.0}, {32.0}}, {{14.3}, {}}, {{13.7, 29.9}}),
      truckOf("three sets", {{10.0, 10.0}, {15.0}, {12.0, 12.0}}, {{4.2}, {}, {0.0}}, {{3.3, 9.1}, {0.0, 4.4}}),
      truckOf("exclusive spans", {{20.0, 20.0}, {25.0, 5.0}}, {{6.5}, {2.1}}, {{0.0, 0.0}}, true),
      truckOf("unlimited", {{12.0, 12.0}, {18.0, 18.0}}, {{4.0}, {4.0}}, {{11.5, unbounded}}),
      truckOf("fixed spacing", {{20.0}, {20.0, 7.0}}, {{}, {3.0}}, {{11.0, 11.0}}),
      truckOf("zero range", {{9.0, 9.0}, {9.0, 9.0, 9.0}}, {{0.0}, {0.0, 0.0}}, {{0.0, 6.6}}),
  };
}

// ---- The comparison

class ExactSearchReferenceTest : public LibraryTest {
 protected:
  // The engine's extreme of the truck driven one way against the reference.
  void compareOneWay(InfluenceLoaderEngine& engine, const std::vector<double>& supports, const LongTruck& truck,
                     bool forward, int mode, int sense) {
    LongTruck oriented(truck);
    if (!forward) oriented.reverse();
    const Reader line(engine.getSelectedPositions(), engine.getSelectedOrdinates(), mode);
    const Reference reference(line, sense, supports);
    const double expected = reference.extreme(oriented);
    double weights = 0.0;
    for (double w : truck.getAxleWeights(0)) weights += std::fabs(w);
    double largest = 0.0;
    for (double y : line.y) largest = std::max(largest, std::fabs(y));
    const double scale = 1e-9 * weights * largest + 1e-9;
    TruckResponse found;
    LongTruck& placed = const_cast<LongTruck&>(truck);
    withinTime(truck.getName(), [&] { found = engine.loadTruckOneWay(placed, forward); });
    const double sign = sense == 0 ? 1.0 : -1.0;
    EXPECT_NEAR(sign * found.value, expected, scale);
    if (found.truck == nullptr) return;
    EXPECT_TRUE(reference.readsAsRecorded(oriented, found, scale)) << "value " << found.value << [&] {
      std::string t;
      for (std::size_t j = 0; j < found.axlePositions.size(); ++j)
        t += " (" + std::to_string(found.axlePositions[j]) + ", " + std::to_string(found.axleResponses[j]) + ")";
      for (double w : oriented.getAxleWeights(0)) t += " w" + std::to_string(w);
      return t;
    }();
    if (oriented.getNumAxleSets() < 2) return;
    const std::size_t m1 = oriented.getAxleWeights(1).size();
    const double frontLast = found.axlePositions[m1 - 1];
    const double rearLead = found.axlePositions[m1];
    if (oriented.isExclusiveSpan()) {
      // The rear set behind the front set, whichever stands off the line.
      EXPECT_LE(rearLead, frontLast + 1e-9);
      return;
    }
    const double gap = found.axlePositions[0] - rearLead;
    const double length = -oriented.getAxlePositions(1).back();
    EXPECT_GE(gap, length + oriented.getMinSpacing(1) - 1e-9);
    if (!oriented.isMaxSpacingInfinite(1)) {
      EXPECT_LE(gap, length + oriented.getMaxSpacing(1) + 1e-9);
    }
  }

  // Every truck in every line mode and sense, each way, against the reference.
  void compareEveryWay(InfluenceLoaderEngine& engine, const std::vector<double>& supports,
                       const std::vector<LongTruck>& trucks, const std::string& what) {
    for (const LongTruck& truck : trucks)
      for (int mode = 0; mode < 3; ++mode)
        for (int sense = 0; sense < 2; ++sense)
          for (bool forward : {true, false}) {
            SCOPED_TRACE(what + " / " + truck.getName() + " / mode " + std::to_string(mode) + " sense " +
                         std::to_string(sense) + (forward ? " forward" : " reversed"));
            engine.selectLine(kMZ, lineModeOf(mode), senseOf(sense));
            compareOneWay(engine, supports, truck, forward, mode, sense);
          }
  }
};

TEST_F(ExactSearchReferenceTest, OddTrucksOnIrregularLinesReachTheEnumeratedExtremeEachWay) {
  const std::vector<LongTruck> trucks = oddTrucks();
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Line line = randomLine(seed, Oddities{});
    const std::vector<double> supports{line.x.front(), 0.5 * (line.x.front() + line.x.back()), line.x.back()};
    auto engine = loaderOn(line, supports);
    compareEveryWay(*engine, supports, trucks, "seed " + std::to_string(seed));
  }
}

// Random lines of every oddity, records a few roundings apart among them, far from the origin or
// with a record far away, each truck each way against the enumeration. ORVALE_REFERENCE_SEEDS sets
// how many lines (a few by default; thousands for a long run).
TEST_F(ExactSearchReferenceTest, LinesOfRoundingsReachTheEnumeratedExtremeEachWay) {
  // "N": lines 1 to N; "A-B": lines A to B.
  const char* asked = std::getenv("ORVALE_REFERENCE_SEEDS");
  unsigned firstSeed = 1;
  unsigned lastSeed = 3;
  if (asked != nullptr) {
    char* end = nullptr;
    lastSeed = static_cast<unsigned>(std::strtoul(asked, &end, 10));
    if (*end == '-') {
      firstSeed = lastSeed;
      lastSeed = static_cast<unsigned>(std::strtoul(end + 1, nullptr, 10));
    }
  }
  std::vector<LongTruck> trucks = oddTrucks();
  trucks.push_back(truck("HL-93 Design Truck"));
  for (unsigned seed = firstSeed; seed <= lastSeed; ++seed) {
    Oddities odd;
    odd.ulpRecords = true;
    odd.origin = seed % 2 == 0 ? 76175.3 : 0.0;
    const double far[] = {0.0, 1e4, 1e6};
    odd.farRecord = odd.origin == 0.0 ? far[seed % 3] : 0.0;
    const Line line = randomLine(1000 + seed, odd);
    const std::size_t dense = line.x.size() - (odd.farRecord > 0.0 ? 1 : 0);
    const std::vector<double> supports{line.x.front(), 0.5 * (line.x.front() + line.x[dense - 1]), line.x.back()};
    auto engine = loaderOn(line, supports);
    compareEveryWay(*engine, supports, trucks, "seed " + std::to_string(seed));
  }
}

// Lines that once gave wrong answers or no answer, each with the truck that met them.
TEST_F(ExactSearchReferenceTest, NamedLinesGiveTheValueOfARealPlacement) {
  const double unbounded = LongTruck::kUnboundedSpacing;
  const LongTruck designTruck = truckOf("design truck", {{8.0, 32.0}, {32.0}}, {{14.0}, {}}, {{14.0, 30.0}});
  const LongTruck twoAxles = makeTruck("two 30 kip axles", {30.0, 30.0}, {11.0});
  const LongTruck zeroSpacings = truckOf("three at 0 ft and one", {{10.0, 10.0, 10.0}, {10.0}}, {{0.0, 0.0}, {}},
                                         {{0.0, unbounded}});
  const LongTruck zeroSpacingsExclusive =
      truckOf("three at 0 ft and one, exclusive spans", {{10.0, 10.0, 10.0}, {10.0}}, {{0.0, 0.0}, {}},
              {{0.0, 0.0}}, true);
  const LongTruck wholeFeet = makeTruck("three axles at whole feet", {8.0, 32.0, 32.0}, {14.0, 14.0});
  const LongTruck oneAxle = makeTruck("one 50 kip axle", {50.0}, {});
  const LongTruck twoSingles = truckOf("two 10 kip axles, exclusive spans", {{10.0}, {10.0}}, {{}, {}}, {{0.0, 0.0}}, true);
  // Records 7 units of rounding apart at 76,175 ft: 76,175 + 1e-10 rounds onto the second.
  const double far = 76175.0;
  const double farNext = far + 1e-10;
  // A station straddling the support at 30 ft (the middle of the line), one rounding either side.
  const double belowSupport = std::nextafter(30.0, 0.0);
  const double aboveSupport = std::nextafter(30.0, 60.0);
  // Two peaks 80 ft apart and a plateau ahead, on records 0.1 ft apart (so that the stretches of
  // front leads are split and those before the peaks passed over): the best has the front axle on
  // the high peak and the rear axle on the low one, carried from far behind.
  const LongTruck twoSpaced =
      truckOf("two 10 kip axles, 20 ft or more", {{10.0}, {10.0}}, {{}, {}}, {{20.0, unbounded}});
  const Line peaksAndPlateau = sample(
      200.0,
      [](double x) {
        return 0.3 * std::max(0.0, 1.0 - std::fabs(x - 20.0) / 5.0) +
               std::max(0.0, 1.0 - std::fabs(x - 100.0) / 5.0) + (x >= 130.0 ? 0.25 : 0.0);
      },
      0.1);
  Line early;
  for (int k = 0; k <= 60; ++k) {
    early.x.push_back(k == 0 ? 0.0 : k - 0.99e-10);
    early.y.push_back(k <= 30 ? k / 60.0 : (60 - k) / 60.0);
  }
  struct Row {
    const char* what;
    Line line;
    const LongTruck* truck;
    int mode;
    int sense;
    // The value worked out by hand (kip or kip-ft), or NaN where only the reference has it.
    double byHand;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      // R1: the zero at the near side of the jump at 31.93 ft must not hide the far side. Forward,
      // front lead 45.93 ft, rear lead 1.93 ft (spacing 30 ft), arriving from after the jump:
      // 8 x -0.68773 + 32 x -1.073 + 32 x -0.81553.
      {"R1: a peak next to a jump", {{0.0, 31.93, 31.93, 70.92}, {-0.868, 0.0, -1.073, 0.0}}, &designTruck, 1, 1,
       -65.935},
      // R3: both axles on jumps 11 ft apart read the same side: from after, -0.1 and -1 (30 x
      // -1.1); from before, -1 and nothing off the start.
      {"R3: no value without a placement", {{0.0, 11.0, 11.0, 60.0}, {-1.0, -1.0, -0.1, 1.0}}, &twoAxles, 1, 1,
       -33.0},
      {"a search without end: three records at 0.01 ft, unlimited spacing",
       {{0.0, 0.01, 0.01, 0.01, 30.0, 60.0}, {0.2, 0.5, 1.0, 0.3, 0.8, 0.0}}, &zeroSpacings, 2, 0, nan},
      {"a search without end: three records at 0 ft, exclusive spans",
       {{0.0, 0.0, 0.0, 30.0, 60.0}, {0.5, 1.0, 0.3, 0.8, 0.0}}, &zeroSpacingsExclusive, 2, 0, nan},
      // Records 0.99e-10 ft before each foot mark: axles at whole feet stand on them.
      {"records just before each foot mark", early, &wholeFeet, 2, 0, nan},
      // The record between two others 5e-11 ft either side is read: the axle on it gives 50 x 1.0.
      {"records 5e-11 ft apart",
       {{0.0, 10.0, 10.0 + 5e-11, 10.0 + 1e-10, 20.0}, {0.0, 0.2, 1.0, 0.2, 0.0}}, &oneAxle, 2, 0, 50.0},
      {"records 5e-11 ft apart, design truck",
       {{0.0, 10.0, 10.0 + 5e-11, 10.0 + 1e-10, 60.0}, {0.0, 0.2, 1.0, 0.2, 0.0}}, &designTruck, 2, 0, nan},
      // The station at 76,175 ft read from before: 50 x 1.0 with the axle on it.
      {"a station at 76,175 ft", {{76100.0, far, farNext, 76250.0}, {0.0, 1.0, 0.3, 0.0}}, &oneAxle, 2, 0, 50.0},
      {"a station at 76,175 ft, design truck", {{76100.0, far, farNext, 76250.0}, {0.0, 1.0, 0.3, 0.0}},
       &designTruck, 2, 0, nan},
      // The rear axle stays at or before the support, where the line reads 0.5 at best (at 10 ft);
      // the front axle reads 1.0 past it: 10 x 0.5 + 10 x 1.0.
      {"a station straddling an exclusive-span support",
       {{0.0, 10.0, belowSupport, aboveSupport, 50.0, 60.0}, {0.0, 0.5, 0.2, 1.0, 0.5, 0.0}}, &twoSingles, 2, 0,
       15.0},
      // Front axle on the high peak, rear on the low one: 10 x 1.0 + 10 x 0.3 (the plateau ahead
      // with the rear on the high peak gives 12.5).
      {"a rear placement carried from far behind", peaksAndPlateau, &twoSpaced, 2, 0, 13.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<double> supports{row.line.x.front(), 0.5 * (row.line.x.front() + row.line.x.back()),
                                       row.line.x.back()};
    auto engine = loaderOn(row.line, supports);
    for (bool forward : {true, false}) {
      engine->selectLine(kMZ, lineModeOf(row.mode), senseOf(row.sense));
      compareOneWay(*engine, supports, *row.truck, forward, row.mode, row.sense);
    }
    engine->selectLine(kMZ, lineModeOf(row.mode), senseOf(row.sense));
    TruckResponse found;
    withinTime(row.what, [&] { found = engine->loadTruck(const_cast<LongTruck&>(*row.truck)); });
    if (!std::isnan(row.byHand)) {
      EXPECT_NEAR(found.value / kKip, row.byHand, 1e-3);
    }
  }
}

// Lines whose records lie a few roundings apart where others lie far away, or whose reads meet the
// arithmetic of a long spacing: every value is one a placement gives, worked out by hand, each way.
TEST_F(ExactSearchReferenceTest, RecordsRoundingsApartGiveTheValueOfARealPlacement) {
  const LongTruck oneAxle = makeTruck("one 10 kip axle", {10.0}, {});
  const LongTruck heavyAxle = makeTruck("one 30 kip axle", {30.0}, {});
  const LongTruck fixedPair =
      truckOf("30 kip, then 10 kip at 32.473 ft", {{30.0}, {10.0}}, {{}, {}}, {{32.473, 32.473}});
  const LongTruck twoSingles = truckOf("two 10 kip axles, exclusive spans", {{10.0}, {10.0}}, {{}, {}}, {{0.0, 0.0}}, true);
  const double designSpacing = 14.0;
  const LongTruck designTruck = truckOf("design truck", {{8.0, 32.0}, {32.0}}, {{designSpacing}, {}}, {{14.0, 30.0}});
  const auto ulpsFrom = [](double x, int ulps) {
    for (; ulps > 0; --ulps) x = std::nextafter(x, kInf);
    for (; ulps < 0; ++ulps) x = std::nextafter(x, -kInf);
    return x;
  };
  // Three records d apart at 10 ft (the middle one reads 5) and one far record.
  const auto closeTriple = [](double d, double far) {
    return Line{{0.0, 10.0, 10.0 + d, 10.0 + 2.0 * d, 20.0, far}, {0.0, 1.0, 5.0, 1.0, 0.0, 0.0}};
  };
  // A line rising from 0 at the record before a support to 1 at the record after it.
  const double support = 76275.3;
  const auto straddled = [&](int before, int after) {
    return Line{{support - 50.0, ulpsFrom(support, before), ulpsFrom(support, after), support + 50.0},
                {0.0, 0.0, 1.0, 0.0}};
  };
  // The same falling: 1 at the record before the support, 0 at the record after it.
  const auto fallingOver = [&](int before, int after) {
    return Line{{support - 50.0, ulpsFrom(support, before), ulpsFrom(support, after), support + 50.0},
                {0.0, 1.0, 0.0, 0.0}};
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    std::string what;
    Line line;
    const LongTruck* truck;
    int mode;
    int sense;
    // The value each way (kip or kip-ft), worked out by hand; NaN where only the reference has it.
    double byHand;
    std::vector<double> supports;
  };
  std::vector<Row> rows = {
      // The axle on the middle record: 10 x 5, whatever the far record.
      {"records 1e-11 ft apart, a record at 1e4 ft", closeTriple(1e-11, 1e4), &oneAxle, 2, 0, 50.0, {}},
      {"records 1e-12 ft apart, a record at 1e4 ft", closeTriple(1e-12, 1e4), &oneAxle, 2, 0, 50.0, {}},
      {"records 2e-10 ft apart, a record at 1e6 ft", closeTriple(2e-10, 1e6), &oneAxle, 2, 0, 50.0, {}},
      {"records 1e-11 ft apart, a record at 1e6 ft", closeTriple(1e-11, 1e6), &oneAxle, 2, 0, 50.0, {}},
      {"records 1e-11 ft apart, a record at 1e6 ft, design truck", closeTriple(1e-11, 1e6), &designTruck, 2, 0,
       nan, {}},
      // An axle on either record reads 0.604: 30 x 0.604.
      {"two records 4 units of rounding apart", {{32568.72, ulpsFrom(32568.72, 4)}, {0.604, 0.604}}, &heavyAxle, 2,
       0, 18.12, {}},
      // The 30 kip axle on the first record, arriving from after it, the 10 kip axle off the line,
      // either way round: 30 x -54.35.
      {"a line shorter than a fixed spacing", {{2.34e-11, 9.2124}, {-54.35, 54.35}}, &fixedPair, 1, 1, -1630.5, {}},
      {"a line shorter than a fixed spacing, from 1e-6 ft", {{1e-6, 9.2124}, {-54.35, 54.35}}, &fixedPair, 1, 1,
       -1630.5, {}},
      {"a line shorter than a fixed spacing, from 0.3 ft", {{0.3, 9.2124}, {-54.35, 54.35}}, &fixedPair, 1, 1,
       -1630.5, {}},
      // Two records 5 units of rounding apart, which the spacing's rounding moves onto one front
      // lead: the 30 kip axle on the second, -54.35.
      {"two records a spacing's rounding apart", {{1e-3, ulpsFrom(1e-3, 5), 9.2124}, {-10.0, -54.35, 54.35}},
       &fixedPair, 1, 1, -1630.5, {}},
      // The front axle on the record past the support reads 1; the rear axle at the support reads
      // the line there, 14/16 (7/9) of the way up.
      {"a support 14 and 2 units of rounding from the records either side", straddled(-14, 2), &twoSingles, 2, 0,
       10.0 + 10.0 * 14.0 / 16.0, {support - 50.0, support, support + 50.0}},
      {"a support 7 and 2 units of rounding from the records either side", straddled(-7, 2), &twoSingles, 2, 0,
       10.0 + 10.0 * 7.0 / 9.0, {support - 50.0, support, support + 50.0}},
      // The rear axle on the record before the support reads 1; the front axle at the support
      // reads the line there, 7/9 of the way down to 0 (the front axle on no record before it).
      {"a line falling over a support 2 and 7 units of rounding from the records either side", fallingOver(-2, 7),
       &twoSingles, 2, 0, 10.0 + 10.0 * 7.0 / 9.0, {support - 50.0, support, support + 50.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<double> supports =
        row.supports.empty() ? std::vector<double>{row.line.x.front(), row.line.x.back()} : row.supports;
    auto engine = loaderOn(row.line, supports);
    for (bool forward : {true, false}) {
      SCOPED_TRACE(forward ? "forward" : "reversed");
      engine->selectLine(kMZ, lineModeOf(row.mode), senseOf(row.sense));
      compareOneWay(*engine, supports, *row.truck, forward, row.mode, row.sense);
      TruckResponse found;
      withinTime(row.what, [&] { found = engine->loadTruckOneWay(const_cast<LongTruck&>(*row.truck), forward); });
      if (!std::isnan(row.byHand)) {
        EXPECT_NEAR(found.value / kKip, row.byHand, 1e-9 * std::fabs(row.byHand));
      }
    }
  }
}

// A station of many records a rounding apart is read at its ends in a time that does not grow with
// the square of its records.
TEST_F(ExactSearchReferenceTest, ALongStationIsReadAtItsEnds) {
  const LongTruck oneAxle = makeTruck("one 50 kip axle", {50.0}, {});
  const LongTruck designTruck = truckOf("design truck", {{8.0, 32.0}, {32.0}}, {{14.0}, {}}, {{14.0, 30.0}});
  Line line;
  line.x.push_back(76100.0);
  line.y.push_back(0.0);
  double x = 76175.0;
  constexpr int kRecords = 100000;
  for (int k = 0; k < kRecords; ++k) {
    line.x.push_back(x);
    line.y.push_back(k == 0 ? 1.0 : k + 1 == kRecords ? 0.3 : 0.5);
    x = std::nextafter(x, kInf);
  }
  line.x.push_back(76250.0);
  line.y.push_back(0.0);
  auto engine = loaderOn(line, {line.x.front(), 76175.0, line.x.back()});
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  TruckResponse found;
  // Each search takes well under a second; record by record at every read it took minutes.
  withinTime("one axle on a long station", [&] { found = engine->loadTruck(const_cast<LongTruck&>(oneAxle)); }, 10);
  // The axle on the station from before: 50 x 1.0.
  EXPECT_NEAR(found.value / kKip, 50.0, 1e-9);
  withinTime("the design truck on a long station", [&] { found = engine->loadTruck(const_cast<LongTruck&>(designTruck)); },
             10);
  // The 32 kip axles on the station from before, the other 14 ft ahead on the line falling to 0 at
  // 76,250 ft: no more than 72 x 1.0.
  EXPECT_GT(found.value / kKip, 32.0);
  EXPECT_LE(found.value / kKip, 72.0 + 1e-9);
  // Every vehicle of both libraries, for the greatest and the least: a second or two in all (every
  // count of records walking the station, it took minutes).
  std::vector<LongTruck*> trucks = lrfd().getSpecTrucks();
  for (LongTruck* t : lfd().getSpecTrucks()) trucks.push_back(t);
  withinTime("every vehicle on a long station", [&] {
    for (LongTruck* t : trucks)
      for (int sense = 0; sense < 2; ++sense) {
        engine->selectLine(kMZ, LineMode::wholeLine, senseOf(sense));
        found = engine->loadTruck(*t);
      }
  }, 30);
}

// Lines of many records, so that the rear set's window holds a few hundred knots: the middle that
// the windows of a narrow stretch of front leads share is read from the rear set's knots over the
// whole line, block by block, and must stay within the window.
TEST_F(ExactSearchReferenceTest, WindowsOfManyKnotsReachTheEnumeratedExtreme) {
  const LongTruck designTruck = truckOf("design truck", {{8.0, 32.0}, {32.0}}, {{14.0}, {}}, {{14.0, 30.0}});
  const LongTruck twoPairs = truckOf("two pairs, 10 to 40 ft", {{12.0, 12.0}, {18.0, 18.0}}, {{4.0}, {4.0}}, {{10.0, 40.0}});
  const LongTruck wideRange = truckOf("two axles, 5 to 60 ft", {{20.0}, {20.0}}, {{}, {}}, {{5.0, 60.0}});
  for (unsigned seed = 0; seed <= 3; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> bump(-0.05, 0.05);
    // Two waves of different lengths and a little roughness, sampled every 0.1 ft over 90 ft; and
    // one sharp peak, which both axle sets would stand on if the spacing let them.
    Line line = sample(90.0, [](double x) { return std::sin(x / 7.0) + 0.6 * std::sin(x / 2.3 + 1.0); }, 0.1);
    if (seed == 0) line = sample(90.0, [](double x) { return std::max(0.0, 1.0 - std::fabs(x - 45.0) / 20.0); }, 0.1);
    // Many bumps alike but for a few thousandths: placements of nearly equal score all along the
    // line, so that a bound a little short of what a stretch holds would leave out its best.
    if (seed == 3) line = sample(90.0, [](double x) { return std::sin(x / 1.3) + 0.002 * std::sin(x / 9.1); }, 0.1);
    for (double& y : line.y) y += seed == 0 || seed == 3 ? 0.0 : bump(random);
    const std::vector<double> supports{line.x.front(), 45.0, line.x.back()};
    auto engine = loaderOn(line, supports);
    for (const LongTruck* truck : {&designTruck, &twoPairs, &wideRange})
      for (int mode = 0; mode < 3; ++mode)
        for (int sense = 0; sense < 2; ++sense) {
          SCOPED_TRACE("seed " + std::to_string(seed) + " / " + truck->getName() + " / mode " + std::to_string(mode) +
                       " sense " + std::to_string(sense));
          engine->selectLine(kMZ, lineModeOf(mode), senseOf(sense));
          compareOneWay(*engine, supports, *truck, true, mode, sense);
        }
  }
}

// The engine as it is, telling whether a search swept a rear set over its leads once; and one that
// sweeps such a set over every lead of the line.
class RearSweepsSeen : public InfluenceLoaderEngine {
 public:
  mutable bool asked = false;

 protected:
  bool limitsRearSweeps() const override {
    asked = true;
    return true;
  }
};
class EveryRearLead : public InfluenceLoaderEngine {
 protected:
  bool limitsRearSweeps() const override { return false; }
};

// A search that sweeps the rear set once for the middles of its windows sweeps it only over the
// leads its stretches still open can ask for: every answer is the one that sweeping the whole line
// gives, to the last bit. Long lines on a grid that the axle spacings are whole multiples of, so
// that axles of a set reach records at one lead, within rounding, all along the line.
TEST_F(ExactSearchReferenceTest, RearSetsSweptOverTheLeadsAskedForAnswerAsOverTheWholeLine) {
  const LongTruck twoPairs = truckOf("two pairs, 10 to 40 ft", {{12.0, 12.0}, {18.0, 18.0}}, {{4.0}, {4.0}}, {{10.0, 40.0}});
  const LongTruck wideRange = truckOf("two axles, 5 to 60 ft", {{20.0}, {20.0}}, {{}, {}}, {{5.0, 60.0}});
  const std::vector<const LongTruck*> trucks{&truck("HL-93 Design Truck"), &truck("DV P15 Long Deck"), &twoPairs,
                                             &wideRange};
  bool rearSwept = false;
  for (unsigned seed = 0; seed <= 2; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> bump(-0.02, 0.02);
    // Waves that die away from the middle of four spans, as a continuous girder's lines do.
    Line line = sample(
        320.0, [seed](double x) { return std::sin(x / (6.0 + seed)) * std::exp(-std::fabs(x - 170.0) / 35.0); },
        0.05);
    for (double& y : line.y) y += seed == 1 ? bump(random) : 0.0;
    const std::vector<double> supports{0.0, 80.0, 160.0, 240.0, 320.0};
    RearSweepsSeen limited;
    EveryRearLead whole;
    for (InfluenceLoaderEngine* engine : {static_cast<InfluenceLoaderEngine*>(&limited),
                                          static_cast<InfluenceLoaderEngine*>(&whole)}) {
      engine->setSupportPositions(supports);
      engine->addInfluenceLines(line.x, sixLines(line, kMZ));
    }
    for (const LongTruck* truck : trucks)
      for (int mode = 0; mode < 3; ++mode)
        for (int sense = 0; sense < 2; ++sense)
          for (bool forward : {true, false}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " / " + truck->getName() + " / mode " +
                         std::to_string(mode) + " sense " + std::to_string(sense) + (forward ? " forward" : " reversed"));
            LongTruck& placed = const_cast<LongTruck&>(*truck);
            TruckResponse a;
            TruckResponse b;
            limited.selectLine(kMZ, lineModeOf(mode), senseOf(sense));
            whole.selectLine(kMZ, lineModeOf(mode), senseOf(sense));
            withinTime(truck->getName(), [&] { a = limited.loadTruckOneWay(placed, forward); });
            withinTime(truck->getName(), [&] { b = whole.loadTruckOneWay(placed, forward); });
            expectSameTruckRecord(a, b);
          }
    rearSwept = rearSwept || limited.asked;
  }
  // The lines are made for it: some search must have swept a rear set once.
  EXPECT_TRUE(rearSwept);
}

// A sign part made of rounding noise (ordinates a trillionth of the line's largest) selects nothing:
// its extreme is zero, within the noise of what the enumeration finds on it, and a long line of
// such noise is answered at once. The other part is searched as ever.
TEST_F(ExactSearchReferenceTest, ASignPartOfRoundingNoiseSelectsNothing) {
  const LongTruck designTruck = truckOf("design truck", {{8.0, 32.0}, {32.0}}, {{14.0}, {}}, {{14.0, 30.0}});
  const LongTruck oneAxle = makeTruck("one 50 kip axle", {50.0}, {});
  const auto noisy = [](double length, double spacing) {
    Line line = sample(length, [length](double x) { return std::sin(3.14159265358979 * x / length); }, spacing);
    // Every third ordinate off by a little less than nothing, as the solution leaves them.
    for (std::size_t i = 0; i < line.y.size(); i += 3) line.y[i] = i % 2 == 0 ? -1e-12 : line.y[i] - 1.3e-12;
    return line;
  };
  for (const LongTruck* truck : {&oneAxle, &designTruck}) {
    SCOPED_TRACE(truck->getName());
    const Line line = noisy(80.0, 0.7);
    const std::vector<double> supports{line.x.front(), 40.0, line.x.back()};
    auto engine = loaderOn(line, supports);
    double weights = 0.0;
    for (double w : truck->getAxleWeights(0)) weights += std::fabs(w);
    for (bool forward : {true, false}) {
      // The negative part: nothing selected, and what the enumeration finds on it is noise.
      engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
      EXPECT_EQ(engine->getSelectedOrdinates(), std::vector<double>(2, 0.0));
      EXPECT_EQ(engine->getSelectedPositions(), (std::vector<double>{line.x.front(), line.x.back()}));
      TruckResponse found;
      withinTime(truck->getName(), [&] { found = engine->loadTruckOneWay(const_cast<LongTruck&>(*truck), forward); });
      EXPECT_EQ(found.value, 0.0);
      LongTruck oriented(*truck);
      if (!forward) oriented.reverse();
      const Reader rawPart(line.x, line.y, 1);
      const double enumerated = -Reference(rawPart, 1, supports).extreme(oriented);
      EXPECT_LT(enumerated, 0.0);
      EXPECT_NEAR(found.value, enumerated, 1e-9 * weights);
      // The positive part against the enumeration.
      engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
      compareOneWay(*engine, supports, *truck, forward, 0, 0);
    }
  }
  // 200,000 records: the noise part answered at once.
  const Line longLine = noisy(2000.0, 0.01);
  auto engine = loaderOn(longLine, {longLine.x.front(), longLine.x.back()});
  engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
  TruckResponse found;
  withinTime("a long line of noise", [&] { found = engine->loadTruck(const_cast<LongTruck&>(designTruck)); });
  EXPECT_EQ(found.value, 0.0);
}

// A line of records a few units in the last place apart, starting at x0: n records of random
// ordinates, each 1 to 8 roundings after the one before.
Line lineOfRoundings(unsigned seed, double x0, int n) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> ordinate(-1.0, 1.0);
  std::uniform_int_distribution<int> roundings(1, 8);
  Line line;
  double x = x0;
  for (int k = 0; k < n; ++k) {
    line.x.push_back(x);
    line.y.push_back(ordinate(random));
    for (int u = roundings(random); u > 0; --u) x = std::nextafter(x, kInf);
  }
  return line;
}

// The search of both directions chooses on the values its records give: its answer is never below
// either direction's own search, it is the record of the direction chosen to the last bit (forward
// where the two tie), and its value is its axles' reads summed in one total in axle order. Lines of
// records a few roundings apart, where what the sweeps sum between knots may stand far from what a
// record reads, and lines of every oddity with such records among them; every vehicle of both
// libraries and the odd trucks, every mode and sense.
TEST_F(ExactSearchReferenceTest, BothWaysChoosesOnRecordedValues) {
  std::vector<LongTruck*> trucks = lrfd().getSpecTrucks();
  for (LongTruck* t : lfd().getSpecTrucks()) trucks.push_back(t);
  std::vector<LongTruck> odd = oddTrucks();
  for (LongTruck& t : odd) trucks.push_back(&t);
  std::vector<std::pair<std::string, Line>> lines;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    const double x0 = seed % 3 == 0 ? 76175.3 : seed % 3 == 1 ? 100.0 : 3.7;
    lines.emplace_back("roundings " + std::to_string(seed),
                       lineOfRoundings(seed, x0, 5 + static_cast<int>(seed)));
  }
  for (unsigned seed = 1; seed <= 2; ++seed) {
    Oddities oddities;
    oddities.ulpRecords = true;
    oddities.origin = seed % 2 == 0 ? 76175.3 : 0.0;
    lines.emplace_back("oddities " + std::to_string(seed), randomLine(1000 + seed, oddities));
  }
  for (const auto& [name, line] : lines) {
    const std::vector<double> supports{line.x.front(), line.x[line.x.size() / 2], line.x.back()};
    auto engine = loaderOn(line, supports);
    for (LongTruck* truck : trucks)
      for (int mode = 0; mode < 3; ++mode)
        for (int sense = 0; sense < 2; ++sense) {
          SCOPED_TRACE(name + " / " + truck->getName() + " / mode " + std::to_string(mode) + " sense " +
                       std::to_string(sense));
          engine->selectLine(kMZ, lineModeOf(mode), senseOf(sense));
          const double sign = sense == 0 ? 1.0 : -1.0;
          TruckResponse both;
          TruckResponse forward;
          TruckResponse reversed;
          withinTime(truck->getName(), [&] {
            both = engine->loadTruck(*truck);
            forward = engine->loadTruckOneWay(*truck, true);
            reversed = engine->loadTruckOneWay(*truck, false);
          });
          EXPECT_GE(sign * both.value, sign * forward.value);
          EXPECT_GE(sign * both.value, sign * reversed.value);
          if (both.truck == nullptr) continue;
          expectSameTruckRecord(both, both.forward ? forward : reversed);
          if (!both.forward) {
            EXPECT_GT(sign * reversed.value, sign * forward.value);
          }
          double total = 0.0;
          for (const double read : both.axleResponses) total += read;
          EXPECT_EQ(both.value, total);
        }
  }
}

// A search asked only for what passes a bar answers as the whole search wherever its answer passes
// the bar, to the last bit, and says "no" only where the answer does not pass it; bars at the
// answer itself, a rounding either side of it, far either side, at 0.0 and not finite, on lines of
// every oddity, every mode and sense, with one engine throughout.
TEST_F(ExactSearchReferenceTest, ASearchForWhatPassesABarAnswersAsTheWholeSearch) {
  std::vector<LongTruck> trucks = oddTrucks();
  trucks.push_back(truck("HL-93 Design Truck"));
  trucks.push_back(truck("HL-93 Low Boy"));
  for (unsigned seed = 11; seed <= 14; ++seed) {
    const Line line = randomLine(seed, Oddities{});
    const std::vector<double> supports{line.x.front(), 0.4 * line.x.front() + 0.6 * line.x.back(), line.x.back()};
    auto engine = loaderOn(line, supports);
    for (LongTruck& truck : trucks)
      for (int mode = 0; mode < 3; ++mode)
        for (int sense = 0; sense < 2; ++sense) {
          SCOPED_TRACE("seed " + std::to_string(seed) + " / " + truck.getName() + " / mode " + std::to_string(mode) +
                       " sense " + std::to_string(sense));
          engine->selectLine(kMZ, lineModeOf(mode), senseOf(sense));
          TruckResponse whole;
          engine->setInteriorSupportReach(live_search::interiorSupportReach(truck));
          withinTime(truck.getName(), [&] { whole = engine->loadTruck(truck); });
          const double v = whole.value;
          const double far = 0.1 * std::fabs(v) + 1.0;
          const double ulp = std::fabs(v) * std::numeric_limits<double>::epsilon();
          for (double bar : {v, v - ulp, v + ulp, v - 1e-9 * far, v + 1e-9 * far, v - far, v + far, 0.0, -kInf, kInf,
                             std::nan("")}) {
            SCOPED_TRACE("bar " + std::to_string(bar) + " against " + std::to_string(v));
            TruckResponse found;
            bool answered = false;
            withinTime(truck.getName(), [&] { answered = engine->loadTruckBeyond(truck, bar, found); });
            const bool passes = sense == 0 ? v > bar : v < bar;
            if (passes || std::isnan(bar)) {
              EXPECT_TRUE(answered);
            }
            if (answered) expectSameTruckRecord(found, whole);
          }
        }
  }
}

// Where no placement exists the whole search answers the default record: a bar that 0.0 passes
// gets that record back, one it does not pass may be told no.
TEST_F(ExactSearchReferenceTest, NoPlacementAnswersTheDefaultRecordWhereZeroPassesTheBar) {
  const Line line = sample(60.0, [](double x) { return x * (60.0 - x) / 60.0; }, 1.5);
  auto engine = loaderOn(line, {line.x.front(), line.x.back()});
  LongTruck designTruck = truckOf("design truck", {{8.0, 32.0}, {32.0}}, {{14.0}, {}}, {{14.0, 30.0}});
  // A line of one sign: its other part selects nothing of it.
  engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
  const TruckResponse whole = engine->loadTruck(designTruck);
  ASSERT_EQ(whole.value, 0.0);
  TruckResponse found;
  found.value = 99.0;
  EXPECT_TRUE(engine->loadTruckBeyond(designTruck, 1.0, found));
  expectSameTruckRecord(found, whole);
  found.value = 99.0;
  if (engine->loadTruckBeyond(designTruck, -1.0, found)) expectSameTruckRecord(found, whole);
  // The part of the sign sought: a bar below every placement, and one above.
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  const TruckResponse top = engine->loadTruck(designTruck);
  ASSERT_GT(top.value, 0.0);
  EXPECT_TRUE(engine->loadTruckBeyond(designTruck, -5.0, found));
  expectSameTruckRecord(found, top);
  EXPECT_FALSE(engine->loadTruckBeyond(designTruck, top.value * 1.01, found));
}

// R2: a lane region that ends where the line ends, its end interpolated a rounding past it, still
// loads the companion line.
TEST_F(ExactSearchReferenceTest, ALaneRegionEndingOnTheLinesEndLoadsTheCompanion) {
  const std::vector<double> x{9.0, 908.76247687553689};
  std::vector<std::vector<double>> lines(6, std::vector<double>(2, 0.0));
  lines[kMZ] = {0.37393733187609901, 0.0};
  lines[kVY] = {0.099622258667590627, 0.0};
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({x.front(), x.back()});
  engine.addInfluenceLines(x, lines);
  engine.selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LaneLoad lane;
  lane.setLaneLoadValue(0.64 * kKip);
  const LaneResponse chosen = engine.loadLane(lane);
  ASSERT_EQ(chosen.regionStarts.size(), 1u);
  const LaneResponse companion = engine.loadLaneOnComponent(kVY, lane, chosen);
  // 0.64 x 0.0996 x 899.76 / 2.
  EXPECT_NEAR(companion.value / kKip, 0.64 * 0.099622258667590627 * (x[1] - x[0]) / 2.0, 1e-9);
  EXPECT_NEAR(companion.value / kKip, 28.684, 1e-3);
}

}  // namespace exact_search_test

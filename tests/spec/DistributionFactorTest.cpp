#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

// Whole-section LRFD live-load distribution factors (AASHTO LRFD Tables 4.6.2.2.2b-1,
// 4.6.2.2.3a-1 and the box-width rules), each expected value worked out by hand from the
// published formula shown beside it.

enum class Routine { Box, BoxSingle, Tee, TeeSingle };

const char* routineName(Routine routine) {
  switch (routine) {
    case Routine::Box:
      return "box";
    case Routine::BoxSingle:
      return "box, one lane";
    case Routine::Tee:
      return "T";
    case Routine::TeeSingle:
      return "T, one lane";
  }
  return "?";
}

// Section data in the units of the formulas: W, L, S in ft; d (h), ts, bw in in.
struct FactorCase {
  Routine routine;
  const char* effect;
  double widthFt;
  double spanFt;
  double depthIn;
  int cells;
  double spacingFt;
  double slabIn;
  double webIn;
  double expected;
};

constexpr double kPreset = 1.0;
constexpr double kRelativeTolerance = 1e-6;

class DistributionFactorTest : public ModelTest {
 protected:
  // Inputs go in as internal lengths, as the lane-count query passes them.
  double factorOf(const FactorCase& c) {
    const Specification& spec = *environment().manager().getSpecification();
    const double w = unitConverter.toInternalSymbol(c.widthFt, "ft");
    const double l = unitConverter.toInternalSymbol(c.spanFt, "ft");
    const double d = unitConverter.toInternalSymbol(c.depthIn, "in");
    const double s = unitConverter.toInternalSymbol(c.spacingFt, "ft");
    const double ts = unitConverter.toInternalSymbol(c.slabIn, "in");
    const double bw = unitConverter.toInternalSymbol(c.webIn, "in");
    double factor = kPreset;
    switch (c.routine) {
      case Routine::Box:
        spec.calcBoxGirderLanes(w, c.effect, l, d, c.cells, s, &factor);
        break;
      case Routine::BoxSingle:
        spec.calcBoxGirderLanesSingle(w, c.effect, l, d, c.cells, s, &factor);
        break;
      case Routine::Tee:
        spec.calcTGirderLanes(c.effect, l, d, c.cells, s, &factor, ts, bw);
        break;
      case Routine::TeeSingle:
        spec.calcTGirderLanesSingle(c.effect, l, d, c.cells, s, &factor, ts, bw);
        break;
    }
    return factor;
  }

  void check(const FactorCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const FactorCase& c = cases[i];
      SCOPED_TRACE(std::string("row ") + std::to_string(i) + ": " + routineName(c.routine) + " " + c.effect +
                   ", " + std::to_string(c.cells) + " cells");
      EXPECT_NEAR(factorOf(c), c.expected, kRelativeTolerance * c.expected);
    }
  }
};

TEST_F(DistributionFactorTest, BoxGirderMoment) {
  const FactorCase cases[] = {
      // One cell, two or more lanes: the width rule in three bands.
      {Routine::Box, "M", 10.0, 100.0, 72.0, 1, 8.0, 0, 0, 1.2916666667},  // 10/12 (1.65 - 0.10)
      {Routine::Box, "M", 11.9, 100.0, 72.0, 1, 8.0, 0, 0, 1.5182416667},  // 11.9/12 (1.65 - 0.119)
      {Routine::Box, "M", 12.0, 100.0, 72.0, 1, 8.0, 0, 0, 1.332},         // 12/12 (1.5 - 0.168)
      {Routine::Box, "M", 16.0, 100.0, 72.0, 1, 8.0, 0, 0, 1.7013333333},  // 16/12 (1.5 - 0.224)
      {Routine::Box, "M", 20.0, 100.0, 72.0, 1, 8.0, 0, 0, 2.1},
      // Two cells: 30/12 (1.5 - 0.42).
      {Routine::Box, "M+", 30.0, 100.0, 72.0, 2, 8.0, 0, 0, 2.7},
      // Three cells, S 8 ft, L 100 ft: 4 webs x (13/3)^0.3 (8/5.8) (1/100)^0.25 = 4 x 0.677187.
      {Routine::Box, "M", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 2.7087480647},
      // "M-" and "Mc" are moments too.
      {Routine::Box, "M-", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 2.7087480647},
      {Routine::Box, "Mc", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 2.7087480647},
      // Ten cells: the cell term stops at 8, the multiplier counts 11 webs:
      // 11 x (13/8)^0.3 (8/5.8) (1/100)^0.25.
      {Routine::Box, "M", 90.0, 100.0, 72.0, 10, 8.0, 0, 0, 5.5502262637},
      // One lane: 8/12 (1.65 - 0.08) below 10 ft, 1.3 from 10 ft; two cells 1.3 + 0.01 (20 - 12).
      {Routine::BoxSingle, "M", 8.0, 100.0, 72.0, 1, 6.0, 0, 0, 1.0466666667},
      {Routine::BoxSingle, "M", 10.0, 100.0, 72.0, 1, 8.0, 0, 0, 1.3},
      {Routine::BoxSingle, "M", 20.0, 100.0, 72.0, 2, 8.0, 0, 0, 1.38},
      // 4 x (1.75 + 8/3.6) (1/100)^0.35 (1/3)^0.45.
      {Routine::BoxSingle, "M", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 1.9336994041},
      // 11 x (1.75 + 8/3.6) (1/100)^0.35 (1/8)^0.45.
      {Routine::BoxSingle, "M", 90.0, 100.0, 72.0, 10, 8.0, 0, 0, 3.4200757698},
  };
  check(cases, std::size(cases));
}

TEST_F(DistributionFactorTest, BoxGirderShear) {
  // d = 72 in and L = 100 ft: d / (12 L) = 0.06.
  const FactorCase cases[] = {
      // 4 webs x (8/7.3)^0.9 (0.06)^0.1.
      {Routine::Box, "V", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 3.2784270965},
      // One cell: 2 (10/4)^0.4 (0.06)^0.06; two cells: 3 (10/4.8)^0.5 (0.06)^0.09.
      {Routine::Box, "V", 20.0, 100.0, 72.0, 1, 10.0, 0, 0, 2.4372219127},
      {Routine::Box, "V", 30.0, 100.0, 72.0, 2, 10.0, 0, 0, 3.3615087694},
      // One lane: 4 x (8/9.5)^0.6 (0.06)^0.1; one and two cells as with more lanes.
      {Routine::BoxSingle, "V", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 2.7232966097},
      {Routine::BoxSingle, "V", 20.0, 100.0, 72.0, 1, 10.0, 0, 0, 2.4372219127},
      {Routine::BoxSingle, "V", 30.0, 100.0, 72.0, 2, 10.0, 0, 0, 3.3615087694},
  };
  check(cases, std::size(cases));
}

TEST_F(DistributionFactorTest, TGirder) {
  // Four girders (3 cells), S 8 ft, L 100 ft, h 60 in, ts 8 in, bw 12 in:
  // Kg = 12 x 52^3 / 12 + 12 x 52 x 30^2 = 702208 in^4, Kg / (12 L ts^3) = 1.1429167.
  const FactorCase cases[] = {
      // 4 x (0.2 + 8/12 - (8/35)^2).
      {Routine::Tee, "V", 0, 100.0, 60.0, 3, 8.0, 8.0, 12.0, 3.2576870748},
      // 4 x (0.075 + (8/9.5)^0.6 (8/100)^0.2 (1.1429167)^0.1).
      {Routine::Tee, "M+", 0, 100.0, 60.0, 3, 8.0, 8.0, 12.0, 2.5064763373},
      // 4 x (0.36 + 8/25).
      {Routine::TeeSingle, "V", 0, 100.0, 60.0, 3, 8.0, 8.0, 12.0, 2.72},
      // 4 x (0.06 + (8/14)^0.4 (8/100)^0.3 (1.1429167)^0.1).
      {Routine::TeeSingle, "M-", 0, 100.0, 60.0, 3, 8.0, 8.0, 12.0, 1.7590540417},
  };
  check(cases, std::size(cases));
}

TEST_F(DistributionFactorTest, TheUnitSystemsGiveTheSameFactors) {
  // The formulas are in ft and in whatever units the document shows or its code is written in.
  const FactorCase box{Routine::Box, "M", 40.0, 100.0, 72.0, 3, 8.0, 0, 0, 2.7087480647};
  const FactorCase tee{Routine::Tee, "M", 0, 100.0, 60.0, 3, 8.0, 8.0, 12.0, 2.5064763373};
  const SpecKind kinds[] = {SpecKind::LrfdSI, SpecKind::LrfdUS};
  const int systems[] = {ModelEnvironment::kSI, ModelEnvironment::kUS};
  for (SpecKind kind : kinds) {
    for (int system : systems) {
      SCOPED_TRACE(std::string(specKindName(kind)) + ", user units " + std::to_string(system));
      use(system, kind);
      EXPECT_NEAR(factorOf(box), box.expected, kRelativeTolerance * box.expected);
      EXPECT_NEAR(factorOf(tee), tee.expected, kRelativeTolerance * tee.expected);
    }
  }
}

TEST_F(DistributionFactorTest, OtherEffectsLeaveThePresetFactor) {
  const char* effects[] = {"all", "a", "", "m", "T"};
  const Routine routines[] = {Routine::Box, Routine::BoxSingle, Routine::Tee, Routine::TeeSingle};
  for (const char* effect : effects) {
    for (Routine routine : routines) {
      SCOPED_TRACE(std::string(routineName(routine)) + " \"" + effect + "\"");
      const FactorCase c{routine, effect, 40.0, 100.0, 72.0, 3, 8.0, 8.0, 12.0, kPreset};
      EXPECT_EQ(factorOf(c), kPreset);
    }
  }
  // Without a place to write, nothing is written.
  const Specification& spec = *environment().manager().getSpecification();
  spec.calcBoxGirderLanes(40.0, "M", 100.0, 6.0, 3, 8.0, nullptr);
  spec.calcTGirderLanesSingle("V", 100.0, 5.0, 3, 8.0, nullptr, 0.7, 1.0);
}

}  // namespace

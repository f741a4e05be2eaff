#pragma once

// Rectangles and boxes of a 4 ksi concrete with 60 ksi bars and 270 ksi strand, in inches, for
// the strength tests; US units under LRFD unless a test switches.

#include <memory>
#include <utility>
#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/CrossSection.h"
#include "checks/FlexureSection.h"
#include "checks/Reinforcing.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"

namespace flexure_test {

using check_test::in2;
using check_test::inch;
using check_test::ksi;

// 1 kip-in and 1 in3 in internal units (pound-feet, cubic feet).
inline double kipIn(double x) {
  return x * 1000.0 / 12.0;
}
inline double inKipIn(double internal) {
  return internal * 12.0 / 1000.0;
}
inline double inInches(double internal) {
  return internal * 12.0;
}
inline double inIn2(double internal) {
  return internal * 144.0;
}
inline double inKsi(double internal) {
  return internal / 144000.0;
}

struct Bars {
  double area;   // in2
  double depth;  // in, below the top face
};

}  // namespace flexure_test

class FlexureTest : public CheckSectionTest {
 protected:
  void SetUp() override {
    CheckSectionTest::SetUp();
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    concrete().setFprimeC(flexure_test::ksi(4.0));
    concrete().compute();
    strand_.setFpu(flexure_test::ksi(270.0));
    strand_.setFpy(flexure_test::ksi(243.0));
    strand_.setElasticModulus(flexure_test::ksi(28500.0));
    strand_.compute();
  }

  Specification& specification() { return *environment().manager().getSpecification(); }

  static RebarReinforcing bars(double b, const flexure_test::Bars& layer) {
    using namespace flexure_test;
    RebarReinforcing made;
    made.set(in2(layer.area), Point2D(inch(b / 2.0), inch(layer.depth)), ksi(60.0), ksi(29000.0));
    return made;
  }

  // A tendon of the test's strand, area in2 at a depth in inches, with effective force Pe (lb).
  PrestressReinforcing tendon(double b, double area, double depth, double Pe) {
    using namespace flexure_test;
    return PrestressReinforcing(in2(area), Point2D(inch(b / 2.0), inch(depth)), &strand_, Pe);
  }

  // The cross-section is kept by the fixture, so the section may point at it.
  FlexureSection section(std::unique_ptr<BaseShape> shape, double b,
                         const std::vector<flexure_test::Bars>& layers,
                         std::vector<PrestressReinforcing> tendons = {}, int face = 1) {
    auto cross = std::make_unique<CrossSection>(nullptr, std::move(shape), &concrete());
    std::vector<RebarReinforcing> rebar;
    for (const auto& layer : layers) rebar.push_back(bars(b, layer));
    cross->setRebar(std::move(rebar));
    cross->setPrestress(std::move(tendons));
    FlexureSection flexure;
    flexure.setUp(cross.get(), face);
    crossSections_.push_back(std::move(cross));
    return flexure;
  }

  FlexureSection rectangleSection(double b, double h, const std::vector<flexure_test::Bars>& layers,
                                  std::vector<PrestressReinforcing> tendons = {}, int face = 1) {
    using namespace flexure_test;
    return section(rectangle(inch(b), inch(h)), b, layers, std::move(tendons), face);
  }

  // The worked rectangle: b 12 in, h 24 in, 3 in2 at d 20 in.
  FlexureSection referenceRectangle() { return rectangleSection(12.0, 24.0, {{3.0, 20.0}}); }

  PrestressMaterial strand_;
  std::vector<std::unique_ptr<CrossSection>> crossSections_;
};

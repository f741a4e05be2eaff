/*
 * Tests a bundle of reinforcing bars: the geometry of its arrangements, the bar chosen by
 * catalogue size or by area, and what happens to sizes when the unit system changes or an older
 * document is loaded. A bar of type "B" takes its size as input and its area as a result, while
 * type "A" does the reverse. Changes to the input have to be followed by compute() before results
 * can be read. After a switch of units, recompute() converts a "B" size from the catalogue it came
 * from. Expected values are stated in inches or millimetres and converted to feet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "sections/ReinfBundle.h"
#include "sections/ReinfBundleFactory.h"
#include "support/ModelEnvironment.h"
#include "support/SectionTestSupport.h"

namespace reinf_bundle_test {

using namespace section_test;

// Internal lengths are feet.
constexpr double kInch = 1.0 / 12.0;     // ft
constexpr double kMm = 1.0 / 304.8;      // ft
// 1/144 ft2, so the 0.79 in2 of a #8 bar is about 0.005486 ft2.
constexpr double kSqIn = kInch * kInch;  // ft2
constexpr double kSqMm = kMm * kMm;      // ft2
const double kPi = 4.0 * std::atan(1.0);
// The height of an equilateral triangle per unit of side, about 0.866: three touching bars have
// their centres at the corners of such a triangle.
const double kCos30 = std::sqrt(3.0) / 2.0;
constexpr double kTol = 1e-12;

class ReinfBundleTest : public ModelTest {};

TEST_F(ReinfBundleTest, NewBundleIsTheSixthBarOfTheUserCatalogue) {
  const struct {
    int units;
    SpecKind spec;
    int size;
    // The outside diameter is larger than the nominal one, 1.13 in against 1.0 in for #8.
    // Dimensions of the bundle build on the outside diameter.
    double area, nominal, outside;  // ft2, ft, ft
  } cases[] = {
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 8, 0.79 * kSqIn, 1.0 * kInch, 1.13 * kInch},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 25, 510.0 * kSqMm, 25.4 * kMm, 28.702 * kMm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    use(c.units, c.spec);
    ReinfBundle bundle;
    EXPECT_TRUE(bundle.isComputed());
    EXPECT_EQ(bundle.getClassName(), "ReinfBundle");
    EXPECT_EQ(bundle.getBundleType(), "1B");
    EXPECT_EQ(bundle.getBarType(), "B");
    EXPECT_EQ(bundle.getBarSize(), c.size);
    EXPECT_NEAR(bundle.getBarArea(), c.area, kTol);
    EXPECT_NEAR(bundle.getNomDiam(), c.nominal, kTol);
    EXPECT_NEAR(bundle.getOutDiam(), c.outside, kTol);
    // The general diameter getter answers with the outside diameter, not the nominal one.
    EXPECT_NEAR(bundle.getBarDiameter(), c.outside, kTol);
    EXPECT_NEAR(bundle.getParallDim(), c.outside, kTol);
    EXPECT_NEAR(bundle.getNormalDim(), c.outside, kTol);
    EXPECT_NEAR(bundle.getNormalCG(), c.outside / 2.0, kTol);
    EXPECT_NEAR(bundle.getBundleArea(), c.area, kTol);
    // A single bar reports its nominal diameter here, not that of a circle of equal area: for #8
    // that circle would be about 1.003 in, and the tolerance tells the two apart.
    EXPECT_NEAR(bundle.getBundleDiam(), c.nominal, kTol);
  }
}

TEST_F(ReinfBundleTest, ArrangementsOfNumberEightBars) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  const double d = 1.13 * kInch;
  const double a = 0.79 * kSqIn;
  const struct {
    const char* type;
    double parallDim, normalDim, normalCG, bundleArea;
    // Parallel offsets are measured from the centre line of the bundle and so may be negative;
    // normal offsets start at its edge, which puts the first bar's centre at 0.5 d. In "3B" the
    // third bar sits in the middle above the other two, at 0.5 + 0.866 = 1.366 d.
    std::vector<double> parallel, normal;  // per d
  } cases[] = {
      {"2H", 2 * d, d, d / 2, 2 * a, {-0.5, 0.5}, {0.5, 0.5}},
      {"2P", 2 * d, d, d / 2, 2 * a, {-0.5, 0.5}, {0.5, 0.5}},
      {"2V", d, 2 * d, d, 2 * a, {0.0, 0.0}, {0.5, 1.5}},
      {"2N", d, 2 * d, d, 2 * a, {0.0, 0.0}, {0.5, 1.5}},
      {"3B",
       2 * d,
       (1 + kCos30) * d,
       (0.5 + kCos30 / 3) * d,
       3 * a,
       {-0.5, 0.5, 0.0},
       {0.5, 0.5, 0.5 + kCos30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ReinfBundle bundle;
    bundle.setBundleType(c.type);
    bundle.compute();
    EXPECT_NEAR(bundle.getParallDim(), c.parallDim, kTol);
    // For "3B" of #8 the depth is 1.866 x 1.13 = 2.109 in, less than the 2.26 in of two stacked
    // bars because the third bar nests between the others.
    EXPECT_NEAR(bundle.getNormalDim(), c.normalDim, kTol);
    EXPECT_NEAR(bundle.getNormalCG(), c.normalCG, kTol);
    EXPECT_NEAR(bundle.getBundleArea(), c.bundleArea, kTol);
    // With more than one bar the diameter is that of a circle with the bundle's total bar area,
    // gaps between the bars left out.
    EXPECT_NEAR(bundle.getBundleDiam(), std::sqrt(4 * c.bundleArea / kPi), kTol);
    const std::vector<double> parallel = bundle.getBarOffsetsParallel();
    const std::vector<double> normal = bundle.getBarOffsetsNormal();
    // The loop below indexes both lists and both expectations with one counter, so a wrong length
    // has to end the test here.
    ASSERT_EQ(parallel.size(), c.parallel.size());
    ASSERT_EQ(normal.size(), c.normal.size());
    double normalSum = 0.0;
    for (std::size_t i = 0; i < parallel.size(); ++i) {
      EXPECT_NEAR(parallel[i], c.parallel[i] * d, kTol);
      EXPECT_NEAR(normal[i], c.normal[i] * d, kTol);
      normalSum += normal[i];
    }
    // The centroid of identical bars is the mean of their normal offsets.
    EXPECT_NEAR(bundle.getNormalCG(), normalSum / normal.size(), kTol);
  }
  // "2V" of #8: 1.58 in2, a round bar of that area is 1.418 in across.
  ReinfBundle stacked;
  stacked.setBundleType("2V");
  stacked.compute();
  EXPECT_NEAR(stacked.getBundleArea() / kSqIn, 1.58, 1e-12);
  EXPECT_NEAR(stacked.getBundleDiam() / kInch, 1.418, 5e-4);
}

TEST_F(ReinfBundleTest, UnknownArrangementHasNoBarsAndKeepsItsGeometry) {
  ReinfBundle bundle;
  // Taken while the bundle is still a computed "1B", whose width is one outside diameter.
  const double before = bundle.getParallDim();
  bundle.setBundleType("4X");
  bundle.compute();
  EXPECT_TRUE(bundle.getBarOffsetsParallel().empty());
  EXPECT_TRUE(bundle.getBarOffsetsNormal().empty());
  // The compute() went through, since the offset getters answered, but it left the width of the
  // earlier arrangement in place. Hence the exact comparison.
  EXPECT_EQ(bundle.getParallDim(), before);
}

TEST_F(ReinfBundleTest, BarGivenByAreaMatchesWithinOnePercent) {
  const struct {
    int units;
    SpecKind spec;
    double area;  // ft2
    // Zero means that no catalogue bar is close enough. 0.80 in2 is about 1.3 percent above #8 and
    // matches nothing, while 509.68 mm2 is about 0.06 percent from 510 and matches the 25 bar.
    int size;
    double nominal, outside;  // ft
  } cases[] = {
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 0.79 * kSqIn, 8, 1.0 * kInch, 1.13 * kInch},
      // After the conversion 0.79 in2 is 0.79000000000000015 in2 or so: still #8.
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 0.79 * kSqIn * (1 + 1e-15), 8, 1.0 * kInch, 1.13 * kInch},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 0.80 * kSqIn, 0, std::sqrt(4 * 0.80 / kPi) * kInch,
       std::sqrt(4 * 0.80 / kPi) * kInch},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 510.0 * kSqMm, 25, 25.4 * kMm, 28.702 * kMm},
      // 0.79 in2 is 509.68 mm2 under SI: the 25 bar.
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 0.79 * kSqIn, 25, 25.4 * kMm, 28.702 * kMm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    use(c.units, c.spec);
    ReinfBundle bundle;
    bundle.setBarType("A");
    bundle.setBarArea(c.area);
    EXPECT_EQ(bundle.getBarArea(), c.area);  // the input answers before the compute
    bundle.compute();
    EXPECT_EQ(bundle.getBarSize(), c.size);
    EXPECT_EQ(bundle.getBarArea(), c.area);  // the engineer's area is kept
    // A match brings the two catalogue diameters. Without one, both are the diameter of a circle
    // of the given area, 1.009 in for 0.80 in2.
    EXPECT_NEAR(bundle.getNomDiam(), c.nominal, kTol);
    EXPECT_NEAR(bundle.getOutDiam(), c.outside, kTol);
    // The bundle area builds on the area as given, not on that of the matched bar: 509.68 mm2
    // stays and does not become 510.
    EXPECT_EQ(bundle.getBundleArea(), c.area);
  }
  EXPECT_NEAR(std::sqrt(4 * 0.80 / kPi), 1.009, 5e-4);
  EXPECT_NEAR(0.79 * 25.4 * 25.4, 509.68, 5e-3);
}

TEST_F(ReinfBundleTest, SetBarSizeTakesOnlyCatalogueSizes) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  ReinfBundle bundle;
  // A size outside the current catalogue is ignored without an error; the bundle keeps #8 and
  // stays computed.
  bundle.setBarSize(12);
  EXPECT_TRUE(bundle.isComputed());
  EXPECT_EQ(bundle.getBarSize(), 8);
  bundle.setBarSize(25);  // an SI size under US
  EXPECT_EQ(bundle.getBarSize(), 8);
  bundle.setBarSize(9);
  EXPECT_FALSE(bundle.isComputed());
  // For type "B" the size is input and can be read at once, while the area depends on it and has
  // to wait for compute().
  EXPECT_EQ(bundle.getBarSize(), 9);
  EXPECT_EQ(errorOf([&] { bundle.getBarArea(); }),
            "Programmer Error:\r\nReinfBundle - has not been computed");
  // These getters hand out results too, so each one must refuse to answer while the bundle is not
  // computed.
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { bundle.getNomDiam(); }, [&] { bundle.getOutDiam(); }, [&] { bundle.getParallDim(); },
           [&] { bundle.getNormalDim(); }, [&] { bundle.getNormalCG(); }, [&] { bundle.getBundleArea(); },
           [&] { bundle.getBundleDiam(); }, [&] { bundle.getBarOffsetsParallel(); },
           [&] { bundle.getBarOffsetsNormal(); }})
    EXPECT_EQ(errorOf(read), "Programmer Error:\r\nReinfBundle - has not been computed");
  bundle.compute();
  EXPECT_NEAR(bundle.getBarArea(), 1.0 * kSqIn, kTol);

  ReinfBundle byArea;
  byArea.setBarType("A");
  // With type "A" the roles turn round: the size is now the result of matching the area, so
  // reading it before compute() raises the error.
  EXPECT_EQ(errorOf([&] { byArea.getBarSize(); }),
            "Programmer Error:\r\nReinfBundle - has not been computed");
}

// Size conversion on a switch of unit systems: from the system the size belongs to.
TEST_F(ReinfBundleTest, SwitchOfUnitSystemsConvertsFromTheSizesOwnSystem) {
  const struct {
    int from;
    SpecKind fromSpec;
    int size;
    int to;
    SpecKind toSpec;
    // The number alone does not tell the system, because 10 is in both catalogues: a US 10 becomes
    // 32 under SI, and an SI 10 becomes 3 under US. The bundle therefore has to remember where its
    // size comes from.
    int converted;
  } cases[] = {
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 8, ModelEnvironment::kSI, SpecKind::LrfdSI, 25},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 18, ModelEnvironment::kSI, SpecKind::LrfdSI, 57},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 10, ModelEnvironment::kSI, SpecKind::LrfdSI, 32},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 10, ModelEnvironment::kUS, SpecKind::LrfdUS, 3},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 25, ModelEnvironment::kUS, SpecKind::LrfdUS, 8},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 32, ModelEnvironment::kUS, SpecKind::LrfdUS, 10},
      // A recompute without a switch keeps the size, 10 in SI included.
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 10, ModelEnvironment::kSI, SpecKind::LrfdSI, 10},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 10, ModelEnvironment::kUS, SpecKind::LrfdUS, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ":" + std::to_string(c.size));
    use(c.from, c.fromSpec);
    ReinfBundle bundle;
    bundle.setBarSize(c.size);
    bundle.compute();
    // Copied before the switch, so that the copy has to do its own conversion from what it took
    // over.
    ReinfBundle copy(bundle);
    use(c.to, c.toSpec);
    bundle.recompute();
    EXPECT_TRUE(bundle.isComputed());
    EXPECT_EQ(bundle.getBarSize(), c.converted);
    copy.recompute();  // a copy knows the system of its size too
    EXPECT_EQ(copy.getBarSize(), c.converted);
  }
  // There and back again.
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  ReinfBundle bundle;
  bundle.setBarSize(10);
  bundle.compute();
  // The first conversion turns 10 into 3 and must also note that the size is now a US one.
  // Otherwise the way back would find no switch and leave the 3.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  bundle.recompute();
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  bundle.recompute();
  EXPECT_EQ(bundle.getBarSize(), 10);
  EXPECT_NEAR(bundle.getBarArea(), 71.0 * kSqMm, kTol);
}

TEST_F(ReinfBundleTest, SwitchLeavesABarGivenByAreaAlone) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  ReinfBundle bundle;
  bundle.setBarType("A");
  bundle.setBarArea(0.79 * kSqIn);
  bundle.compute();
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  // For a bar given by area recompute() changes nothing after a switch; only the explicit
  // compute() further down matches the area against the SI catalogue.
  bundle.recompute();
  EXPECT_EQ(bundle.getBarSize(), 8);  // not converted, not computed again
  bundle.compute();
  EXPECT_EQ(bundle.getBarSize(), 25);
  EXPECT_NEAR(bundle.getOutDiam(), 28.702 * kMm, kTol);
  EXPECT_EQ(bundle.getBarArea(), 0.79 * kSqIn);
}

TEST_F(ReinfBundleTest, OlderDocumentsTakeSizesOfTheOtherCatalogue) {
  const struct {
    int units;
    SpecKind spec;
    const char* version;
    int stored;
    // Up to 0.7.9 a size missing from the current catalogue is taken as one of the other system
    // and converted: 8 under SI becomes 25. A size found in the current catalogue stays, so 10 is
    // kept under both. From 0.7.10 on the stored size is taken as it is. The parts of the version
    // compare as numbers; as text, 0.7.10 would sort before 0.7.9.
    int loaded;
  } cases[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "0.7.9", 8, 25},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "0.7.9", 10, 10},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "0.7.9", 25, 8},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "0.7.9", 10, 10},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "0.7.9", 8, 8},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "0.7.10", 8, 8},
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "1.0.0", 32, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.stored));
    use(c.units, c.spec);
    const std::string document = persist_test::document(
        "<Root Type='O' ClassName='ReinfBundle'>\r\n"
        "<Name Type='S'> \"b\" </Name>\r\n"
        "<BundleType Type='S'> \"1B\" </BundleType>\r\n"
        "<BarType Type='S'> \"B\" </BarType>\r\n"
        "<BarSize Type='I'> " +
        std::to_string(c.stored) +
        " </BarSize>\r\n"
        "</Root>\r\n");
    // Has to be set before the load, which decides by it whether to convert; it is set back right
    // after so that it covers this load alone.
    environment().setFileVersion(c.version);
    ReinfBundle bundle;
    persist_test::loadObject(document, bundle);
    environment().setFileVersion("");
    EXPECT_TRUE(bundle.isComputed());
    EXPECT_EQ(bundle.getBarSize(), c.loaded);
  }
}

TEST_F(ReinfBundleTest, SaveLoadSaveGivesTheSameBytes) {
  const struct {
    int units;
    SpecKind spec;
  } systems[] = {{ModelEnvironment::kSI, SpecKind::LrfdSI}, {ModelEnvironment::kUS, SpecKind::LrfdUS}};
  for (const auto& s : systems) {
    SCOPED_TRACE(s.units);
    use(s.units, s.spec);
    ReinfBundle bySize;
    bySize.setName("Top bars");
    bySize.setBundleType("3B");
    // 32 and 10 are the same bar in the two catalogues, and neither is the default size, so a load
    // that dropped the stored size would show up.
    bySize.setBarSize(s.units == ModelEnvironment::kSI ? 32 : 10);
    bySize.compute();
    const std::string first = expectStableRoundTrip(bySize);
    EXPECT_NE(first.find("<BarSize Type='I'> " + std::to_string(bySize.getBarSize()) + " </BarSize>"),
              std::string::npos)
        << first;

    ReinfBundle byArea;
    byArea.setBundleType("2V");
    byArea.setBarType("A");
    // Given in square inches under both systems; under SI it matches the 25 bar although it is not
    // exactly 510 mm2.
    byArea.setBarArea(0.79 * kSqIn);
    byArea.compute();
    expectStableRoundTrip(byArea);
    ReinfBundle loaded;
    persist_test::loadObject(persist_test::saveObject(byArea), loaded);
    // The size of a bar given by area is a result, so the loaded bundle has to arrive at the same
    // match.
    EXPECT_EQ(loaded.getBarSize(), byArea.getBarSize());
    EXPECT_NEAR(loaded.getBundleArea(), byArea.getBundleArea(), 1e-15);
  }
}

TEST_F(ReinfBundleTest, FactoryMakesADefaultBundleForAnyName) {
  ReinfBundleFactory factory;
  for (const char* name : {"ReinfBundle", "", "Span"}) {
    SCOPED_TRACE(name);
    // The caller owns the object that create() returns, hence the smart pointer.
    std::unique_ptr<PersistentObject> made(factory.create(name));
    auto* bundle = dynamic_cast<ReinfBundle*>(made.get());
    ASSERT_NE(bundle, nullptr);
    // No unit system is chosen in this test, so the fixture's SI applies and the default bar is 25
    // whatever name was asked for.
    EXPECT_EQ(bundle->getBarSize(), 25);
  }
}

}  // namespace reinf_bundle_test

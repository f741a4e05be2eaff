/*
 * Covers the value types behind a style: colours, line types, line weights and text styles.
 * Colours are stored normalised from 0 to 1, while components are read on the way in and channels
 * written on the way out in a static scale. Because that scale is shared, tests that change it use
 * the fixture that resets it. Equality is exact and takes names into account for colours and line
 * types, which is what sets the use-layer values apart from ordinary ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/BitMask.h"
#include "graphics/Color.h"
#include "graphics/GraphicStyle.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"
#include "graphics/TextStyle.h"

namespace {

// Every test starts from the start-up scale and leaves it there, whatever it changed.
class ColorTest : public ::testing::Test {
 protected:
  void SetUp() override { Color::resetScale(); }
  void TearDown() override { Color::resetScale(); }
};

// Components are compared exactly. This works because 0, 0.5, 0.75 and 1 have exact binary forms
// and 255 divided by 255 is exactly 1.
void expectComponents(const Color& c, const char* name, float r, float g, float b) {
  EXPECT_EQ(c.getName(), name);
  EXPECT_EQ(c.getRed(), r) << name;
  EXPECT_EQ(c.getGreen(), g) << name;
  EXPECT_EQ(c.getBlue(), b) << name;
}

TEST_F(ColorTest, NamedColoursHoldTheirNormalisedComponents) {
  const struct {
    const Color& color;
    const char* name;
    float r, g, b;
  } cases[] = {
      {Color::red, "red", 1, 0, 0},
      {Color::green, "green", 0, 1, 0},
      {Color::blue, "blue", 0, 0, 1},
      {Color::cyan, "cyan", 0, 1, 1},
      {Color::magenta, "magenta", 1, 0, 1},
      {Color::yellow, "yellow", 1, 1, 0},
      {Color::white, "white", 1, 1, 1},
      {Color::black, "black", 0, 0, 0},
      {Color::darkRed, "dark red", 0.5f, 0, 0},
      {Color::darkGreen, "dark green", 0, 0.5f, 0},
      {Color::navy, "navy", 0, 0, 0.5f},
      {Color::aqua, "aqua", 0, 0.5f, 0.5f},
      {Color::purple, "purple", 0.5f, 0, 0.5f},
      {Color::darkYellow, "dark yellow", 0.5f, 0.5f, 0},
      {Color::gray, "gray", 0.5f, 0.5f, 0.5f},
      {Color::lightGray, "light gray", 0.75f, 0.75f, 0.75f},
      {Color::useLayer, "use_layer_color", 0, 0, 0},
  };
  // The named colours were built at start-up; a later scale must not change them.
  for (float scale : {1.0f, 255.0f}) {
    Color::setScale(scale);
    for (const auto& c : cases) expectComponents(c.color, c.name, c.r, c.g, c.b);
  }
}

TEST_F(ColorTest, ComponentsAreReadInTheCurrentScale) {
  // With the start-up scale 255 is out of range, and the constructor then gives black, name
  // included, instead of clamping. With a scale of 255 the same arguments give a red component of
  // 1 and keep the name.
  expectComponents(Color("x", 255, 0, 0), "black", 0, 0, 0);
  Color::setScale(255.0f);
  expectComponents(Color("x", 255, 0, 0), "x", 1, 0, 0);
}

// A scale of 0 (or not a number) refuses even black's components: the colour must still come
// out as a usable black rather than a nameless one.
TEST_F(ColorTest, ConstructionUnderAnUnusableScaleStillGivesBlack) {
  for (float scale : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Color::setScale(scale);
    expectComponents(Color("x", 1, 0, 0), "black", 0, 0, 0);
  }
}

TEST_F(ColorTest, SetAcceptsTheClosedRangeAndRefusesTheRest) {
  Color::setScale(255.0f);
  Color c("start", 10, 20, 30);
  EXPECT_TRUE(c.set("edges", 0, 255, 0));
  expectComponents(c, "edges", 0, 1, 0);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Both ends of the range are accepted, but there is no tolerance beyond them: -1e-6 is refused.
  // NaN is neither below 0 nor above 255, so testing for those two alone would let it in. A
  // refused call must leave the old name and components untouched, not just return false.
  const struct { float r, g, b; } refused[] = {{-0.1f, 0, 0}, {0, 255.1f, 0}, {0, 0, nan}, {-1e-6f, 0, 0}};
  for (const auto& v : refused) {
    EXPECT_FALSE(c.set("refused", v.r, v.g, v.b)) << v.r << " " << v.g << " " << v.b;
    expectComponents(c, "edges", 0, 1, 0);
  }
}

// The use-layer colour has the same 0, 0, 0 components as black, so the name is what tells them
// apart. Without it, ordinary black elements would be taken for ones that follow their layer.
TEST_F(ColorTest, EqualityNeedsComponentsAndName) {
  EXPECT_FALSE(Color::useLayer == Color::black);
  EXPECT_TRUE(Color("black", 0, 0, 0) == Color::black);
  EXPECT_FALSE(Color("red", 1, 0, 0.001f) == Color::red);
  EXPECT_FALSE(Color("redd", 1, 0, 0) == Color::red);
}

TEST_F(ColorTest, DeviceChannelsTruncateInTheCurrentScale) {
  Color::setScale(255.0f);
  EXPECT_EQ(Color::toChannel(Color::gray.getRed()), 127);       // 127.5
  EXPECT_EQ(Color::toChannel(Color::lightGray.getRed()), 191);  // 191.25
  EXPECT_EQ(Color::red.toRgb(), 0x0000FFu);
  EXPECT_EQ(Color::navy.toRgb(), 0x7F0000u);
  EXPECT_EQ(Color::aqua.toRgb(), 0x7F7F00u);
  // Nonsense scales give a value, not undefined behaviour.
  Color::setScale(std::numeric_limits<float>::infinity());
  // Converting an infinite float to an integer is undefined in C++, so such a product has to be
  // caught before the cast. The negative scale below gives 0 as well.
  EXPECT_EQ(Color::toChannel(1.0f), 0);
  Color::setScale(-5.0f);
  EXPECT_EQ(Color::toChannel(1.0f), 0);
}

TEST(LineStyleTest, UseLayerValuesDifferFromTheirLookAlikes) {
  EXPECT_FALSE(LineType::useLayer == LineType::solid);
  EXPECT_FALSE(LineWeight::useLayer == LineWeight::thin);
  // The use-layer values carry the index of solid and of thin, so code that goes by the index
  // alone cannot tell them apart; compare the objects instead.
  EXPECT_EQ(LineType::useLayer.getIndex(), LineType::solid.getIndex());
  EXPECT_EQ(LineWeight::useLayer.getIndex(), LineWeight::thin.getIndex());
  EXPECT_EQ(LineType::useLayer.getName(), LineWeight::useLayer.getName());
  EXPECT_TRUE(LineType(3, "dash dot line") == LineType::dashDot);
  EXPECT_FALSE(LineType(4, "dash dot line") == LineType::dashDot);
}

TEST(LineStyleTest, NamedWeightsAndTypes) {
  const struct {
    const LineWeight& weight;
    int width;
    const char* name;
  } weights[] = {
      {LineWeight::thin, 1, "thin line"},
      {LineWeight::thinMedium, 2, "thin-medium line"},
      {LineWeight::medium, 3, "medium line"},
      {LineWeight::mediumHeavy, 4, "medium-line"},
      {LineWeight::heavy, 5, "heavy"},
      {LineWeight::veryHeavy, 7, "very heavy line"},
      {LineWeight::useLayer, 1, "use layer type"},
  };
  for (const auto& w : weights) {
    // For a weight the index doubles as the line width, which is why it skips from 5 to 7 for the
    // heaviest one.
    EXPECT_EQ(w.weight.getIndex(), w.width) << w.name;
    EXPECT_EQ(w.weight.getName(), w.name);
  }
  const struct {
    const LineType& type;
    int index;
    const char* name;
  } types[] = {
      {LineType::solid, 0, "solid line"},
      {LineType::dash, 1, "dash line"},
      {LineType::dot, 2, "dot line"},
      {LineType::dashDot, 3, "dash dot line"},
      {LineType::dashDotDot, 4, "dash dot dot line"},
      {LineType::useLayer, 0, "use layer type"},
  };
  for (const auto& t : types) {
    EXPECT_EQ(t.type.getIndex(), t.index) << t.name;
    EXPECT_EQ(t.type.getName(), t.name);
  }
}

TEST_F(ColorTest, DefaultStyleIsBlackThinSolidInAnyScale) {
  // The default style must come out as true black even when it is built under another scale.
  Color::setScale(255.0f);
  const GraphicStyle style;
  EXPECT_TRUE(style.getColor() == Color::black);
  EXPECT_TRUE(style.getLineWeight() == LineWeight::thin);
  EXPECT_TRUE(style.getLineType() == LineType::solid);

  GraphicStyle copy(Color::blue, LineWeight::heavy, LineType::dot);
  copy.setLineType(LineType::dash);
  EXPECT_TRUE(copy.getLineType() == LineType::dash);
  EXPECT_TRUE(copy.getColor() == Color::blue);
}

TEST(TextStyleTest, FlagsWeightAndFaces) {
  // The fourth argument holds the flags, and the angle defaults to 0. Bold is not among the flags
  // passed, yet the style is bold with a third argument of 4, while the one with 3 below is not.
  TextStyle style(1, 10, 4, TextStyle::italic | TextStyle::underline);
  EXPECT_EQ(style.getAngle(), 0.0);
  EXPECT_TRUE(style.isBold());
  EXPECT_TRUE(style.isItalic());
  EXPECT_FALSE(style.isStrikeOut());
  EXPECT_TRUE(style.isUnderline());
  EXPECT_FALSE(TextStyle(4, 9, 3, 0).isBold());

  TextStyle copy = style;
  EXPECT_TRUE(copy == style);
  // Even a difference of 1e-12 in the angle makes two styles unequal, as there is no tolerance.
  copy.setAngle(1e-12);
  EXPECT_FALSE(copy == style);

  const struct {
    int typeface;
    const char* face;
  } faces[] = {{0, "Roman"}, {1, "Courier New"}, {2, "Times New Roman"}, {3, "Lucida Sans Unicode"},
               {4, "Arial"}, {-1, "Arial"},      {99, "Arial"}};
  // Typefaces outside 0 to 4, such as -1 and 99, fall back to the same face as 4.
  for (const auto& f : faces) EXPECT_EQ(TextStyle::faceName(f.typeface), f.face) << f.typeface;
}

}  // namespace

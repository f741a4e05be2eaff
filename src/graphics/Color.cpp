#include "graphics/Color.h"

#include <cmath>

namespace {

// Constant-initialised, so the named colours below always see 1.0 whatever the order in which
// translation units run their static initialisers.
constinit float colourScale = 1.0f;

bool isUnit(float value) {
  return value >= 0.0f && value <= 1.0f;
}  // false for NaN too

}  // namespace

Color::Color(const std::string& name, float red, float green, float blue) {
  // Black is stored directly: under a scale of 0 or NaN even its zero components would be
  // refused by set, leaving a nameless colour.
  if (!set(name, red, green, blue)) name_ = "black";
}

bool Color::set(const std::string& name, float red, float green, float blue) {
  const float r = red / colourScale;
  const float g = green / colourScale;
  const float b = blue / colourScale;
  if (!isUnit(r) || !isUnit(g) || !isUnit(b)) return false;
  name_ = name;
  red_ = r;
  green_ = g;
  blue_ = b;
  return true;
}

bool Color::operator==(const Color& other) const {
  return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_ && name_ == other.name_;
}

int Color::toChannel(float component) {
  const double value = static_cast<double>(component) * static_cast<double>(colourScale);
  // Guard the conversion: a float outside int's range would be undefined behaviour.
  if (!(value >= 0.0) || !std::isfinite(value)) return 0;
  const double truncated = std::trunc(value);
  return static_cast<int>(std::fmod(truncated, 256.0));
}

std::uint32_t Color::toRgb() const {
  return static_cast<std::uint32_t>(toChannel(red_)) | (static_cast<std::uint32_t>(toChannel(green_)) << 8) |
         (static_cast<std::uint32_t>(toChannel(blue_)) << 16);
}

void Color::setScale(float scale) {
  colourScale = scale;
}
float Color::getScale() {
  return colourScale;
}
void Color::resetScale() {
  colourScale = 1.0f;
}

const Color Color::red("red", 1.0f, 0.0f, 0.0f);
const Color Color::green("green", 0.0f, 1.0f, 0.0f);
const Color Color::blue("blue", 0.0f, 0.0f, 1.0f);
const Color Color::cyan("cyan", 0.0f, 1.0f, 1.0f);
const Color Color::magenta("magenta", 1.0f, 0.0f, 1.0f);
const Color Color::yellow("yellow", 1.0f, 1.0f, 0.0f);
const Color Color::white("white", 1.0f, 1.0f, 1.0f);
const Color Color::black("black", 0.0f, 0.0f, 0.0f);
const Color Color::darkRed("dark red", 0.5f, 0.0f, 0.0f);
const Color Color::darkGreen("dark green", 0.0f, 0.5f, 0.0f);
const Color Color::navy("navy", 0.0f, 0.0f, 0.5f);
const Color Color::aqua("aqua", 0.0f, 0.5f, 0.5f);
const Color Color::purple("purple", 0.5f, 0.0f, 0.5f);
const Color Color::darkYellow("dark yellow", 0.5f, 0.5f, 0.0f);
const Color Color::gray("gray", 0.5f, 0.5f, 0.5f);
const Color Color::lightGray("light gray", 0.75f, 0.75f, 0.75f);
const Color Color::useLayer("use_layer_color", 0.0f, 0.0f, 0.0f);

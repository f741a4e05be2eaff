#pragma once

#include <cstdint>
#include <string>

// A named colour with components normalised to 0..1. Callers hand components in "colour scale"
// units (1.0 at start-up, 255.0 once a graphic view has been shown), so the same code can pass
// 0..255 values later on; a device multiplies back by the scale on the way out.
class Color {
 public:
  Color(const std::string& name, float red, float green, float blue);
  Color(const Color&) = default;
  Color& operator=(const Color&) = default;
  virtual ~Color() = default;

  // Divides the components by the colour scale and stores them with the name. Refuses (false,
  // nothing changed) when a quotient lies outside 0..1 or is not a number.
  bool set(const std::string& name, float red, float green, float blue);

  // Exact comparison of the components, then of the names: "use_layer_color" is not black.
  bool operator==(const Color& other) const;

  const std::string& getName() const { return name_; }
  float getRed() const { return red_; }
  float getGreen() const { return green_; }
  float getBlue() const { return blue_; }

  // The 8-bit channel a device uses: component times the colour scale, truncated, low 8 bits.
  static int toChannel(float component);
  // Red in the low byte, green in the next, blue in the third.
  std::uint32_t toRgb() const;

  static void setScale(float scale);
  static float getScale();
  // Back to the start-up scale of 1.0 (tests).
  static void resetScale();

  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color cyan;
  static const Color magenta;
  static const Color yellow;
  static const Color white;
  static const Color black;
  static const Color darkRed;
  static const Color darkGreen;
  static const Color navy;
  static const Color aqua;
  static const Color purple;
  static const Color darkYellow;
  static const Color gray;
  static const Color lightGray;
  static const Color useLayer;

 private:
  std::string name_;
  float red_ = 0.0f;
  float green_ = 0.0f;
  float blue_ = 0.0f;
};

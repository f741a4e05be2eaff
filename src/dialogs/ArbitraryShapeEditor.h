#pragma once

#include <array>
#include <memory>
#include <string>

#include "dialogs/ShapeEditor.h"

// The editor of a section given by its properties. The eight property texts are the shape's
// gross record as typed: the cracked factors act on top of them and never enter them, so a
// confirmation stores exactly what the engineer sees. The display values (the equivalent rectangle
// edged with wiggles) only change the drawing.
class ArbitraryShapeEditor : public ShapeEditor {
 public:
  // The name, then area, Ixx, Iyy, torsion and the four centroid distances.
  using Texts = std::array<std::string, 9>;

  Texts shownTexts;
  // The stored properties the shown texts were made from: a text still as shown stores its own.
  std::array<double, 8> shownValues{};
  int shownDisplay = 0;
  int shownWiggles = 0;
  double shownRatio = 0.0;
  Texts boundTexts;
  int boundDisplay = 0;
  int boundWiggles = 0;
  double boundRatio = 0.0;
  // The fields as they read now.
  Texts liveTexts;
  bool liveDisplay = false;
  std::string liveWiggles;
  std::string liveRatio;

  std::unique_ptr<BaseShape> makeShape() const override;
  std::string buildShape(BaseShape& shape) const override;
  void showShape(const BaseShape& shape) override;
  void storeShape(BaseShape& shape) const override;
  bool isModified() const override;

  // The exchange's checks, each right after its field: the name (trimmed here), property index
  // 0 to 7, the wiggle count and the ratio as bound.
  std::string exchangeName();
  std::string exchangeProperty(int index) const;
  std::string exchangeWiggles() const;
  std::string exchangeRatio() const;
};

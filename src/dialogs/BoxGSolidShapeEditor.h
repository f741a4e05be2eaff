#pragma once

#include <array>
#include <memory>
#include <string>

#include "dialogs/GirderShapeEditor.h"
#include "dialogs/ShapeEditor.h"

class DlpBoxOverhang;
class DlpBoxSolid;

// The solid box girder's eleven values in the order its check reads them: the
// name, then these.
enum BoxGSolidValue : int {
  kSolidWidth,          // W
  kSolidDepth,          // D
  kSolidLeftOverhang,   // LW
  kSolidLeftInside,     // LI
  kSolidLeftOutside,    // LO
  kSolidLeftSlant,      // LS
  kSolidRightOverhang,  // RW
  kSolidRightInside,    // RI
  kSolidRightOutside,   // RO
  kSolidRightSlant,     // RS
  kSolidValueCount
};

struct BoxGSolidTexts {
  std::string name;
  std::array<std::string, kSolidValueCount> values;
  bool operator==(const BoxGSolidTexts&) const = default;
};

struct BoxGSolidReads {
  std::string name;
  std::string nameError;
  std::array<GirderRead, kSolidValueCount> values;
};

// The widget-free half of the solid box girder dialog: shown, bound and live
// values as the girder editor keeps them, and the seven tests of the sides
// against the width and the depth.
class BoxGSolidShapeEditor : public ShapeEditor {
 public:
  std::unique_ptr<BaseShape> makeShape() const override;
  std::string buildShape(BaseShape& shape) const override;
  void showShape(const BaseShape& shape) override;
  void storeShape(BaseShape& shape) const override;
  bool isModified() const override;
  std::string checkDuplicateName() const;

  BoxGSolidTexts shownTexts;
  // The stored values the shown texts were formatted from.
  std::array<double, kSolidValueCount> shownValues{};
  BoxGSolidTexts boundTexts;
  BoxGSolidReads liveReads;
};

BoxGSolidReads readBoxGSolidPages(const DlpBoxSolid& solid, const DlpBoxOverhang& overhang);
BoxGSolidTexts boxGSolidPageTexts(const DlpBoxSolid& solid, const DlpBoxOverhang& overhang);
void copyTextsToPages(const BoxGSolidTexts& texts, DlpBoxSolid& solid, DlpBoxOverhang& overhang);
void keepShownValues(const BoxGSolidShapeEditor& editor, DlpBoxSolid& solid, DlpBoxOverhang& overhang);

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ShapeEditor.h"

class BaseShape;
class DlpBoxExterior;
class DlpBoxFillet;
class DlpBoxInterior;
class DlpBoxOverall;
class DlpBoxOverhang;

// The 18 dimensions of a box or T girder section in the order its check reads
// them.
enum GirderDimension : int {
  kGirderWidth,              // W
  kGirderDepth,              // D
  kGirderTopSlab,            // ts
  kGirderBottomSlab,         // bs
  kGirderLeftOverhang,       // wL
  kGirderLeftInside,         // iL
  kGirderLeftOutside,        // oL
  kGirderLeftSlant,          // sL
  kGirderLeftWeb,            // eL
  kGirderRightOverhang,      // wR
  kGirderRightInside,        // iR
  kGirderRightOutside,       // oR
  kGirderRightSlant,         // sR
  kGirderRightWeb,           // eR
  kGirderTopFilletWidth,     // ftw
  kGirderTopFilletDepth,     // ftd
  kGirderBottomFilletWidth,  // fbw
  kGirderBottomFilletDepth,  // fbd
  kGirderDimensionCount
};

// A girder section as its pages hold it: texts in the user's "minor_length"
// unit.
struct GirderTexts {
  std::string name;
  std::array<std::string, kGirderDimensionCount> dimensions;
  int webType = 0;
  int webCount = 0;
  std::string equalThick;
  std::string equalDist;
  std::vector<std::string> webThicks;
  std::vector<std::string> webDists;
};

// The stored values the shown texts were formatted from, in the same places.
struct GirderValues {
  std::array<double, kGirderDimensionCount> dimensions{};
  double equalThick = 0.0;
  double equalDist = 0.0;
  std::vector<double> webThicks;
  std::vector<double> webDists;
};

// A length field read back for storing: while its text is still the one shown, the stored value
// it was formatted from, so a field the user did not touch keeps every decimal of the document
// and not only the displayed ones; an edited text is parsed in the user's unit.
double keptLength(const std::string& text, const std::string& shownText, double shownValue);

// One value as a page's read operation gave it, with the page's message (empty
// when it read).
struct GirderRead {
  double value = 0.0;
  std::string error;
};

// The 25 reads of the live check in reading order.
struct GirderReads {
  std::string name;
  std::string nameError;
  std::array<GirderRead, kGirderDimensionCount> dimensions;
  int webType = 0;
  int webCount = 0;
  std::string webCountError;
  GirderRead equalThick;
  GirderRead equalDist;
  std::vector<double> webThicks;
  std::string webThicksError;
  std::vector<double> webDists;
  std::string webDistsError;
};

// What differs between the box and the T girder editor.
struct GirderKind {
  std::string className;
  std::string duplicateMessage;
  std::string cellAreasCaption;
};
const GirderKind& boxGirderKind();
const GirderKind& tGirderKind();

// The widget-free half of the box and the T girder dialogs. It keeps the texts
// as first shown (the change test compares with them), as bound by the pages at
// OK (what is stored) and the reads of the fields now (the live check behind
// the properties, the preview and OK). The check derives the web layout of the
// Equal and Symmetrical distributions and tests every web against its
// neighbours, the exterior webs and the fillets.
class GirderShapeEditor : public ShapeEditor {
 public:
  explicit GirderShapeEditor(const GirderKind& kind) : kind_(kind) {}

  const GirderKind& kind() const { return kind_; }
  std::unique_ptr<BaseShape> makeShape() const override;
  std::string buildShape(BaseShape& shape) const override;
  void showShape(const BaseShape& shape) override;
  void storeShape(BaseShape& shape) const override;
  bool isModified() const override;

  // "OK", or the kind's message when another shape of the kind has the bound
  // name.
  std::string checkDuplicateName() const;
  // The cell areas report of the live shape, or the check's message in `error`.
  std::string cellAreasText(std::string& error) const;

  GirderTexts shownTexts;
  GirderValues shownValues;
  GirderTexts boundTexts;
  GirderReads liveReads;

 private:
  const GirderKind& kind_;
};

// Between the pages and the editor (the T pages are the box pages' twins).
struct GirderPages {
  DlpBoxOverall& overall;
  DlpBoxInterior& interior;
  DlpBoxExterior& exterior;
  DlpBoxOverhang& overhang;
  DlpBoxFillet& fillet;
};
GirderReads readGirderPages(const GirderPages& pages);
GirderTexts girderPageTexts(const GirderPages& pages);
void copyTextsToPages(const GirderTexts& texts, const GirderPages& pages);
// The editor's shown values to the pages' fields, so the live reads of untouched fields are exact.
void keepShownValues(const GirderShapeEditor& editor, const GirderPages& pages);

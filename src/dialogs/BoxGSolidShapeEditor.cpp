/*
 * Moves a solid box girder between its shape object and the texts of two dialog pages, and tests
 * the dimensions before a shape is built. showShape turns a shape into texts that copyTextsToPages
 * puts on the pages; boxGSolidPageTexts collects them again as text, and readBoxGSolidPages as
 * numbers with error messages. buildShape works from liveReads, while storeShape works from
 * boundTexts. The per-value arrays share BoxGSolidValue as their index, so a change to that order
 * has to be made in the tables and the read list here too.
 */
#include "dialogs/BoxGSolidShapeEditor.h"

#include "sections/BoxGSolidShape.h"
#include "sheets/DlpBoxOverhang.h"
#include "sheets/DlpBoxSolid.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


// One side's overhang is absent (all 0) or has a positive width and inside
// thickness.
bool boxOverhangComplete(double width, double inside, double outside) {
  // Outside thickness may be 0 on a present side. Width 2, inside 0.5, outside 0 passes; width 0
  // with inside 0.5 fails, because one positive value means the side is present and then needs a
  // width.
  return !(width > 0.0 || inside > 0.0 || outside > 0.0) || (width > 0.0 && inside > 0.0 && outside >= 0.0);
}

// Each value's member on its page, in the check's order.
template <class Solid, class Overhang>
auto members(Solid& s, Overhang& o) {
  // Returns pointers, so one table serves both reading and writing: const pages give pointers to
  // const strings, others give writable ones. Slot i must be the member for BoxGSolidValue i, and
  // the members need one common type for std::array to deduce its element.
  return std::array{&s.widthText,        &s.depthText,      &o.leftWidthText,  &o.leftInsideText,
                    &o.leftOutsideText,  &s.leftOffsetText, &o.rightWidthText, &o.rightInsideText,
                    &o.rightOutsideText, &s.rightOffsetText};
}

}  // namespace

void keepShownValues(const BoxGSolidShapeEditor& editor, DlpBoxSolid& s, DlpBoxOverhang& o) {
  // Pairs each control with the page that owns it. The row number is also the index into
  // shownTexts and shownValues, so a row out of order would tie a control to another dimension's
  // number.
  const std::array<std::pair<SectionPage*, int>, kSolidValueCount> fields = {{
      {&s, DlpBoxSolid::IDC_WIDTH},
      {&s, DlpBoxSolid::IDC_DEPTH},
      {&o, DlpBoxOverhang::IDC_LEFT_WIDTH},
      {&o, DlpBoxOverhang::IDC_LEFT_INSIDE},
      {&o, DlpBoxOverhang::IDC_LEFT_OUTSIDE},
      {&s, DlpBoxSolid::IDC_LEFT_OFFSET},
      {&o, DlpBoxOverhang::IDC_RIGHT_WIDTH},
      {&o, DlpBoxOverhang::IDC_RIGHT_INSIDE},
      {&o, DlpBoxOverhang::IDC_RIGHT_OUTSIDE},
      {&s, DlpBoxSolid::IDC_RIGHT_OFFSET},
  }};
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i].first->keepShownValue(fields[i].second, editor.shownTexts.values[i], editor.shownValues[i]);
}

std::unique_ptr<BaseShape> BoxGSolidShapeEditor::makeShape() const {
  return std::make_unique<BoxGSolidShape>();
}

std::string BoxGSolidShapeEditor::buildShape(BaseShape& target) const {
  auto* shape = dynamic_cast<BoxGSolidShape*>(&target);
  if (shape == nullptr) return "Not a solid box girder shape";
  // Read errors come before the dimension tests, since a value that failed to read can't be
  // compared. The name comes first, then the values in enum order, and only the first problem is
  // reported.
  if (!liveReads.nameError.empty()) return liveReads.nameError;
  for (const GirderRead& read : liveReads.values)
    if (!read.error.empty()) return read.error;
  auto v = [this](BoxGSolidValue which) { return liveReads.values[which].value; };
  const double W = v(kSolidWidth), D = v(kSolidDepth);
  const double LW = v(kSolidLeftOverhang), LI = v(kSolidLeftInside), LO = v(kSolidLeftOutside);
  const double RW = v(kSolidRightOverhang), RI = v(kSolidRightInside), RO = v(kSolidRightOutside);
  const double LS = v(kSolidLeftSlant), RS = v(kSolidRightSlant);
  // An exact fit is allowed: with W = 10, sides of 3 + 2 and 3 + 2 add up to 10 and pass.
  if (LW + LS + RW + RS > W) return "Overhang and slant dimensions exceed box width";
  if (LI >= D) return "Left Overhang Inside Thickness exceeds box depth";
  if (LI < LO) return "Left Overhang Outside Thickness exceeds Inside Thickness";
  // The inside thickness is already known to be at least the outside one, so this catches cases
  // such as LW = 2 with both thicknesses 0, or LW = 0 with LI = 0.5.
  if (!boxOverhangComplete(LW, LI, LO)) return "Left overhang dimensions must 0 or positive";
  if (RI >= D) return "Right Overhang Inside Thickness exceeds box depth";
  if (RI < RO) return "Right Overhang Outside Thickness exceeds Inside Thickness";
  if (!boxOverhangComplete(RW, RI, RO)) return "Right overhang dimensions must 0 or positive";
  // Nothing is written to the shape until all tests have passed, so a refused target keeps its
  // former values.
  shape->setName(liveReads.name);
  shape->setWidth(W);
  shape->setDepth(D);
  shape->setOverhang(0, LW, LI, LO);
  shape->setOverhang(1, RW, RI, RO);
  shape->setSlantDimension(0, LS);
  shape->setSlantDimension(1, RS);
  applyShapeFactors(crackedFactors, *shape);
  shape->compute();
  return "OK";
}

void BoxGSolidShapeEditor::showShape(const BaseShape& target) {
  // The shape passed in is const, so compute runs on a clone, which the unique_ptr owns and
  // deletes on return.
  std::unique_ptr<BaseShape> copy(target.clone());
  copy->compute();
  const auto& s = dynamic_cast<const BoxGSolidShape&>(*copy);
  const std::array<double, kSolidValueCount> values = {s.getWidth(),
                                                       s.getDepth(),
                                                       s.getOverhangWidth(0),
                                                       s.getOverhangInsideThick(0),
                                                       s.getOverhangOutsideThick(0),
                                                       s.getSlantDimension(0),
                                                       s.getOverhangWidth(1),
                                                       s.getOverhangInsideThick(1),
                                                       s.getOverhangOutsideThick(1),
                                                       s.getSlantDimension(1)};
  shownTexts.name = s.getName();
  shownValues = values;
  for (std::size_t i = 0; i < values.size(); ++i)
    shownTexts.values[i] = unitConverter.formatValue(values[i], unit_key::kMinorLength, true);
  // Bound texts start equal to the shown ones, so isModified finds no text change until a page's
  // text differs.
  boundTexts = shownTexts;
  loadedFactors = readShapeFactors(s);
  crackedFactors = loadedFactors;
}

// Doesn't repeat the tests of buildShape, so the values should have passed there first. A target
// of another class makes the reference cast throw std::bad_cast, where buildShape returns a
// message.
void BoxGSolidShapeEditor::storeShape(BaseShape& target) const {
  auto& shape = dynamic_cast<BoxGSolidShape&>(target);
  std::array<double, kSolidValueCount> v{};
  // The number behind the shown text goes along with both texts, because the formatted text alone
  // may not carry the stored value's full precision.
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = keptLength(boundTexts.values[i], shownTexts.values[i], shownValues[i]);
  shape.setName(boundTexts.name);
  shape.setWidth(v[kSolidWidth]);
  shape.setDepth(v[kSolidDepth]);
  shape.setOverhang(0, v[kSolidLeftOverhang], v[kSolidLeftInside], v[kSolidLeftOutside]);
  shape.setOverhang(1, v[kSolidRightOverhang], v[kSolidRightInside], v[kSolidRightOutside]);
  shape.setSlantDimension(0, v[kSolidLeftSlant]);
  shape.setSlantDimension(1, v[kSolidRightSlant]);
  applyShapeFactors(crackedFactors, shape);
  shape.compute();
}

// Compares texts, not numbers, so retyping 12.0 as 12.00 counts as a change.
bool BoxGSolidShapeEditor::isModified() const {
  return !(shownTexts == boundTexts) || factorsModified();
}

std::string BoxGSolidShapeEditor::checkDuplicateName() const {
  return isNameUsed(boundTexts.name) ? "Box girder name has already been used" : "OK";
}

BoxGSolidReads readBoxGSolidPages(const DlpBoxSolid& s, const DlpBoxOverhang& o) {
  BoxGSolidReads r;
  r.name = s.readName(r.nameError);
  // The error is taken by reference on purpose. Arguments have no fixed evaluation order, but the
  // body runs after the reader has filled e, so it copies the right message. A by-value parameter
  // could copy the previous one.
  auto read = [&r](BoxGSolidValue which, double value, const std::string& error) {
    r.values[which] = {value, error};
  };
  // One string serves the ten reads and isn't cleared in between, so each reader has to leave it
  // empty on success.
  std::string e;
  read(kSolidWidth, s.readWidth(e), e);
  read(kSolidDepth, s.readDepth(e), e);
  read(kSolidLeftOverhang, o.readLeftOverhangWidth(e), e);
  read(kSolidLeftInside, o.readLeftOverhangInsideThick(e), e);
  read(kSolidLeftOutside, o.readLeftOverhangOutsideThick(e), e);
  read(kSolidLeftSlant, s.readLeftSlantDimension(e), e);
  read(kSolidRightOverhang, o.readRightOverhangWidth(e), e);
  read(kSolidRightInside, o.readRightOverhangInsideThick(e), e);
  read(kSolidRightOutside, o.readRightOverhangOutsideThick(e), e);
  read(kSolidRightSlant, s.readRightSlantDimension(e), e);
  return r;
}

BoxGSolidTexts boxGSolidPageTexts(const DlpBoxSolid& s, const DlpBoxOverhang& o) {
  BoxGSolidTexts texts;
  texts.name = s.nameText;
  const auto bound = members(s, o);
  for (std::size_t i = 0; i < bound.size(); ++i) texts.values[i] = *bound[i];
  return texts;
}

void copyTextsToPages(const BoxGSolidTexts& texts, DlpBoxSolid& s, DlpBoxOverhang& o) {
  s.nameText = texts.name;
  const auto bound = members(s, o);
  for (std::size_t i = 0; i < bound.size(); ++i) *bound[i] = texts.values[i];
}

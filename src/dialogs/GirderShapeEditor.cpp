/*
 * Turns the texts and reads of the girder pages into a box or T girder shape and back. showShape
 * formats a shape into texts and remembers the exact values behind them; copyTextsToPages and
 * girderPageTexts carry the texts to and from the pages. Two paths lead back to a shape:
 * buildShape checks liveReads and lays out the interior webs, while storeShape writes boundTexts
 * without checking them. Those two members must therefore be refreshed from the pages before the
 * matching call. The dimension arrays are all indexed by GirderDimension, so their order has to
 * agree everywhere.
 */
#include "dialogs/GirderShapeEditor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/TextUtils.h"
#include "model/FieldRules.h"
#include "sections/GirderShape.h"
#include "sheets/DlpBoxExterior.h"
#include "sheets/DlpBoxFillet.h"
#include "sheets/DlpBoxInterior.h"
#include "sheets/DlpBoxOverall.h"
#include "sheets/DlpBoxOverhang.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


std::string formatLength(double value) {
  return unitConverter.formatValue(value, unit_key::kMinorLength, true);
}

// Must use the same unit key as formatLength, or a text would read back as a different length.
double parseLength(const std::string& text) {
  return unitConverter.parseValue(text, unit_key::kMinorLength);
}

// Replaces each "%d" with the same number, so a format with two different numbers needs the other
// overload.
std::string numbered(const char* format, int a) {
  std::string text = format;
  return replaceAll(text, "%d", std::to_string(a));
}

// Joins the pieces as given, spaces included: "Web ", 2, " and ", 3, " thicknesses overlap" gives
// "Web 2 and 3 thicknesses overlap".
std::string numbered(const std::string& before, int a, const std::string& middle, int b,
                     const std::string& after) {
  return before + std::to_string(a) + middle + std::to_string(b) + after;
}

}  // namespace

// The comparison is on the literal text. If 12.3456 was shown as "12.35", an unchanged "12.35"
// gives 12.3456, while "12.350" is parsed and gives 12.35. Typing the shown text again counts as
// untouched.
double keptLength(const std::string& text, const std::string& shownText, double shownValue) {
  return text == shownText ? shownValue : parseLength(text);
}

// A static object because GirderShapeEditor holds only a reference to its kind, which has to
// outlive the editor.
const GirderKind& boxGirderKind() {
  static const GirderKind kind{"BoxGirder", "Box girder name has already been used", "Box Girder Cell Areas"};
  return kind;
}

const GirderKind& tGirderKind() {
  static const GirderKind kind{"TGirder", "T girder name has already been used", "T Girder Cell Areas"};
  return kind;
}

// Every class name other than "TGirder" gives a box girder, so a further kind needs its own branch
// here.
std::unique_ptr<BaseShape> GirderShapeEditor::makeShape() const {
  // The kind is named by the persisted class name ("ClassName") of the shapes it makes.
  if (kind_.className == "TGirder") return std::make_unique<TGirderShape>();
  return std::make_unique<BoxGirderShape>();
}

// Works on liveReads, not on boundTexts. Returns "OK" or the first message that applies, and
// callers compare with that exact word. The target is written only after every check has passed,
// so a refusal leaves it as it was.
std::string GirderShapeEditor::buildShape(BaseShape& target) const {
  auto* shape = dynamic_cast<GirderShape*>(&target);
  if (shape == nullptr) return "Not a girder shape";
  const GirderReads& r = liveReads;
  if (!r.nameError.empty()) return r.nameError;
  // The array is in reading order, so the message returned belongs to the first field that failed.
  for (const GirderRead& read : r.dimensions)
    if (!read.error.empty()) return read.error;
  for (const std::string* error :
       {&r.webCountError, &r.equalThick.error, &r.equalDist.error, &r.webThicksError, &r.webDistsError})
    if (!error->empty()) return *error;

  // From here on the reads carry no message, so their values can be used in the geometry.
  auto v = [&r](GirderDimension which) { return r.dimensions[which].value; };
  const double W = v(kGirderWidth), D = v(kGirderDepth), ts = v(kGirderTopSlab), bs = v(kGirderBottomSlab);
  const double wL = v(kGirderLeftOverhang), iL = v(kGirderLeftInside), oL = v(kGirderLeftOutside);
  const double sL = v(kGirderLeftSlant), eL = v(kGirderLeftWeb);
  const double wR = v(kGirderRightOverhang), iR = v(kGirderRightInside), oR = v(kGirderRightOutside);
  const double sR = v(kGirderRightSlant), eR = v(kGirderRightWeb);
  const double ftw = v(kGirderTopFilletWidth), ftd = v(kGirderTopFilletDepth);
  const double fbw = v(kGirderBottomFilletWidth), fbd = v(kGirderBottomFilletDepth);
  const int n = r.webCount;

  // The outline's own rule, which a document's girder keeps too.
  {
    // The outline is tried on a scratch shape because the rule takes a girder and the target must
    // stay unchanged on refusal. Only the outline goes in, without web thicknesses or interior
    // webs, which are tested below.
    const std::unique_ptr<BaseShape> outline = makeShape();
    auto& o = static_cast<GirderShape&>(*outline);
    o.setWidth(W);
    o.setDepth(D);
    o.setSlabThick(0, ts);
    o.setSlabThick(1, bs);
    o.setOverhang(0, wL, iL, oL);
    o.setOverhang(1, wR, iR, oR);
    o.setSlantDimension(0, sL);
    o.setSlantDimension(1, sR);
    o.setFillet(0, ftw, ftd);
    o.setFillet(1, fbw, fbd);
    if (const field_rules::Refusal refusal = field_rules::girderOutline(o); !refusal.empty())
      return refusal.words;
  }

  // Height over which the exterior web slants: the full depth, less the inside thickness of the
  // overhang where there is one. With D = 50 and iL = 10 it is 40.
  const double hL = wL > 0.0 ? D - iL : D;
  const double hR = wR > 0.0 ? D - iR : D;
  // The web thickness is measured square to the web, and the layout needs its horizontal width,
  // which grows with the slant. With sL = 30, hL = 40 and eL = 8 the sloping length is 50, so gL =
  // 8 * 50 / 40 = 10.
  const double gL = sL > 0.0 ? eL * std::sqrt(sL * sL + hL * hL) / hL : eL;
  const double gR = sR > 0.0 ? eR * std::sqrt(sR * sR + hR * hR) / hR : eR;
  // Inner faces of the exterior webs at the top of the bottom slab, measured from the left edge of
  // the section. The face starts at the soffit and moves outward by the slant over the slab
  // thickness: with wL = 20, sL = 30, gL = 10, bs = 4 and hL = 40, xL = 20 + 30 + 10 - 3 = 57. The
  // right side mirrors this from W. All web checks below measure against these two positions.
  const double xL = wL + sL + gL - bs * sL / hL;
  const double xR = W - wR - sR - gR + bs * sR / hR;

  std::vector<double> t = r.webThicks;
  std::vector<double> d = r.webDists;
  // The typed spacing, which stands for every distribution but Equal, where it is replaced below.
  double de = r.equalDist.value;
  // Outside the Individual distribution the typed lists are dropped and rebuilt; with no interior
  // webs they stay empty.
  if (r.webType != DlpBoxInterior::kIndividual) {
    t.clear();
    d.clear();
    if (r.webType == DlpBoxInterior::kEqual) {
      // The inner faces of the exterior webs under the top slab; the typed
      // spacing is not used.
      const double aL = sL == 0.0 ? wL + gL : wL + sL - D * sL / hL + gL + ts * sL / hL;
      const double aR = sR == 0.0 ? wR + gR : wR + sR - D * sR / hR + gR + ts * sR / hR;
      // Spacing between web centres: adding half of each exterior web moves the span from the
      // inner faces to the centres, and n webs divide it into n + 1 parts. With W = 100, no
      // overhangs or slants, exterior webs of 10 and n = 2, it is (100 - 10 - 10 + 5 + 5) / 3 =
      // 30.
      de = (W - aL - aR + gL / 2.0 + gR / 2.0) / (n + 1);
    }
    // Without this guard d.front() would be called on an empty vector.
    if (n >= 1) {
      // Width of the flat underside, between the lower outer corners of the exterior webs.
      const double soffit = W - wL - wR - sL - sR;
      t.assign(static_cast<std::size_t>(n), r.equalThick.value);
      d.assign(static_cast<std::size_t>(n), de);
      // The first distance runs from the left soffit corner, not from a web, and is chosen so that
      // the group of webs is centred on the soffit. With a soffit of 100, three webs and a spacing
      // of 20 it is (100 - 40) / 2 = 30, which puts the webs at 30, 50 and 70 from the corner.
      d.front() = (soffit - (n - 1) * de) / 2.0;
    }
  }

  // Tested even when there are no interior webs. Vertical webs of 60 in a width of 100 give xL =
  // 60 and xR = 40 and are refused.
  if (xL > xR) return "Left and right exterior webs overlap each other";
  // Web centres from the left edge of the section: the first distance counts from the soffit
  // corner, each later one from the web before. The loop also stops at the end of d, since an
  // Individual list can be shorter than the count.
  std::vector<double> c;
  for (int i = 0; i < n && i < static_cast<int>(d.size()); ++i)
    c.push_back(i == 0 ? wL + sL + d[0] : c.back() + d[static_cast<std::size_t>(i)]);
  // Refuses lists shorter than the count; the checks below index c and t up to n - 1 and rely on
  // this.
  if (n >= 1 && (c.size() < static_cast<std::size_t>(n) || t.size() < static_cast<std::size_t>(n)))
    return "Individual web thickness must be positive";
  // The tests go from coarse to fine, centre, then thickness, then fillets, so the message names
  // the grossest conflict. The comparisons are strict, so parts that just touch pass.
  if (n >= 1) {
    const double first = c[0], half = t[0] / 2.0;
    if (first > xR) return "First web is placed past the right exterior web";
    if (first < xL) return "First web overlaps left exterior web";
    if (first - half < xL) return "First web thickness overlaps left exterior web";
    // Beside a slanted exterior web only the interior web's own bottom fillet is counted. Beside a
    // vertical one both webs carry fillets, top and bottom, so twice the fillet width has to fit:
    // with xL = 10, half = 5 and ftw = 5 the first centre must be at 25 or more.
    if (sL > 0.0) {
      if (first - half - fbw < xL) return "First web fillet overlaps left exterior web";
    } else {
      if (xL + ftw > first - half - ftw) return "First web top fillet overlaps left exterior web";
      if (xL + fbw > first - half - fbw) return "First web bottom fillet overlaps left exterior web";
    }
  }
  // Compares each web with the one before it. The index starts at 0 but the messages count from 1,
  // so web k - 1 is reported as i and web k as i + 1.
  for (int i = 1; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double p = c[k - 1], q = c[k];
    const double pHalf = t[k - 1] / 2.0, qHalf = t[k] / 2.0;
    if (q > xR) return numbered("Web %d is placed past the right exterior web", i + 1);
    if (q < p) return numbered("Distance between web ", i, " and ", i + 1, " is negative");
    if (p + pHalf > q - qHalf) return numbered("Web ", i, " and ", i + 1, " thicknesses overlap");
    // Both webs bring a fillet into the gap. With centres at 35 and 65 and half thicknesses of 5,
    // the gap is 20: fillets of 10 just meet and pass, fillets of 11 are refused.
    if (p + pHalf + ftw > q - qHalf - ftw) return numbered("Web ", i, " and ", i + 1, " top fillets overlap");
    if (p + pHalf + fbw > q - qHalf - fbw)
      return numbered("Web ", i, " and ", i + 1, " bottom fillets overlap");
  }
  // Mirrors the first web's checks on the right side, with the slant of the right exterior web
  // deciding which fillets count.
  if (n >= 1) {
    const double last = c.back() + t[static_cast<std::size_t>(n - 1)] / 2.0;
    if (last > xR) return "Last web thickness overlaps right exterior web";
    if (sR > 0.0) {
      if (last + fbw > xR) return "Last web fillet overlaps right exterior web";
    } else {
      if (last + ftw > xR - ftw) return "Last web top fillet overlaps right exterior web";
      if (last + fbw > xR - fbw) return "Last web bottom fillet overlaps right exterior web";
    }
  }

  // All checks have passed, so the target can be written.
  shape->setName(r.name);
  shape->setWidth(W);
  shape->setDepth(D);
  shape->setSlabThick(0, ts);
  shape->setSlabThick(1, bs);
  shape->setOverhang(0, wL, iL, oL);
  shape->setOverhang(1, wR, iR, oR);
  shape->setSlantDimension(0, sL);
  shape->setSlantDimension(1, sR);
  shape->setExteriorWebThick(0, eL);
  shape->setExteriorWebThick(1, eR);
  shape->setFillet(0, ftw, ftd);
  shape->setFillet(1, fbw, fbd);
  shape->setInteriorWebType(r.webType);
  shape->setNumberOfInteriorWebs(n);
  // An Individual layout leaves the equal thickness and spacing of the target alone. Under Equal
  // the spacing written is the derived one, not the typed one.
  if (r.webType != DlpBoxInterior::kIndividual) {
    shape->setInteriorWebThickEqual(r.equalThick.value);
    shape->setInteriorWebDistEqual(de);
  }
  shape->setInteriorWebThicks(t);
  shape->setInteriorWebDists(d);
  // Factors and dimensions are set before compute, which has to see the finished section.
  applyShapeFactors(crackedFactors, *shape);
  shape->compute();
  return "OK";
}

namespace {

std::array<double, kGirderDimensionCount> dimensionsOf(const GirderShape& s) {
  // The order must follow GirderDimension, since the values are looked up by it. A missing entry
  // would still compile and leave a zero at the end.
  return {s.getWidth(),
          s.getDepth(),
          s.getSlabThick(0),
          s.getSlabThick(1),
          s.getOverhangWidth(0),
          s.getOverhangInsideThick(0),
          s.getOverhangOutsideThick(0),
          s.getSlantDimension(0),
          s.getExteriorWebThick(0),
          s.getOverhangWidth(1),
          s.getOverhangInsideThick(1),
          s.getOverhangOutsideThick(1),
          s.getSlantDimension(1),
          s.getExteriorWebThick(1),
          s.getFilletWidth(0),
          s.getFilletDepth(0),
          s.getFilletWidth(1),
          s.getFilletDepth(1)};
}

std::vector<std::string> formatLengths(const std::vector<double>& values) {
  std::vector<std::string> texts;
  for (double value : values) texts.push_back(formatLength(value));
  return texts;
}

// Web by web: an untouched web keeps its stored value even when another one was edited.
std::vector<double> keptLengths(const std::vector<std::string>& texts, int count,
                                const std::vector<std::string>& shownTexts,
                                const std::vector<double>& shownValues) {
  // At most count values come back, and fewer when there are fewer texts; a negative count gives
  // none. Texts beyond the count are ignored.
  std::vector<double> values;
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(count, 0)) && i < texts.size(); ++i) {
    // A web without a shown counterpart, such as one added since showShape, has no stored value to
    // keep and is parsed.
    const bool shown = i < shownTexts.size() && i < shownValues.size();
    values.push_back(shown ? keptLength(texts[i], shownTexts[i], shownValues[i]) : parseLength(texts[i]));
  }
  return values;
}

}  // namespace

// Sets the shown and the bound texts to the same content, so the texts start out unmodified. It
// leaves liveReads alone; buildShape needs those read from the pages first.
void GirderShapeEditor::showShape(const BaseShape& target) {
  // Computes on a copy because the caller's shape is const; the texts then show the computed
  // state.
  std::unique_ptr<BaseShape> copy(target.clone());
  copy->compute();
  // The reference cast throws std::bad_cast for a shape that is not a girder, where buildShape
  // returns a message instead.
  const auto& shape = dynamic_cast<const GirderShape&>(*copy);
  GirderTexts texts;
  texts.name = shape.getName();
  const auto values = dimensionsOf(shape);
  for (std::size_t i = 0; i < values.size(); ++i) texts.dimensions[i] = formatLength(values[i]);
  texts.webType = shape.getInteriorWebType();
  texts.webCount = shape.getNumberOfInteriorWebs();
  texts.equalThick = formatLength(shape.getInteriorWebThickEqual());
  texts.equalDist = formatLength(shape.getInteriorWebDistEqual());
  texts.webThicks = formatLengths(shape.getInteriorWebThicks());
  texts.webDists = formatLengths(shape.getInteriorWebDists());
  shownTexts = texts;
  // Taken from the same computed copy as the texts, place by place; keptLength relies on each text
  // and value belonging together.
  shownValues = {values, shape.getInteriorWebThickEqual(), shape.getInteriorWebDistEqual(),
                 shape.getInteriorWebThicks(), shape.getInteriorWebDists()};
  boundTexts = texts;
  loadedFactors = readShapeFactors(shape);
  crackedFactors = loadedFactors;
}

// Needs an earlier showShape for the shown texts and values. It runs no checks and writes the
// equal spacing and the web lists from the bound texts, not from the layout buildShape derives.
void GirderShapeEditor::storeShape(BaseShape& target) const {
  auto& shape = dynamic_cast<GirderShape&>(target);
  const GirderTexts& b = boundTexts;
  const GirderTexts& s = shownTexts;
  const GirderValues& sv = shownValues;
  std::array<double, kGirderDimensionCount> v{};
  // Goes through keptLength so that storing a girder after changing one field does not round the
  // others.
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = keptLength(b.dimensions[i], s.dimensions[i], sv.dimensions[i]);
  shape.setName(b.name);
  shape.setWidth(v[kGirderWidth]);
  shape.setDepth(v[kGirderDepth]);
  shape.setSlabThick(0, v[kGirderTopSlab]);
  shape.setSlabThick(1, v[kGirderBottomSlab]);
  shape.setOverhang(0, v[kGirderLeftOverhang], v[kGirderLeftInside], v[kGirderLeftOutside]);
  shape.setOverhang(1, v[kGirderRightOverhang], v[kGirderRightInside], v[kGirderRightOutside]);
  shape.setSlantDimension(0, v[kGirderLeftSlant]);
  shape.setSlantDimension(1, v[kGirderRightSlant]);
  shape.setExteriorWebThick(0, v[kGirderLeftWeb]);
  shape.setExteriorWebThick(1, v[kGirderRightWeb]);
  shape.setFillet(0, v[kGirderTopFilletWidth], v[kGirderTopFilletDepth]);
  shape.setFillet(1, v[kGirderBottomFilletWidth], v[kGirderBottomFilletDepth]);
  shape.setInteriorWebType(b.webType);
  shape.setNumberOfInteriorWebs(b.webCount);
  shape.setInteriorWebThickEqual(keptLength(b.equalThick, s.equalThick, sv.equalThick));
  shape.setInteriorWebDistEqual(keptLength(b.equalDist, s.equalDist, sv.equalDist));
  // The bound count limits the lists, so rows left over from a larger count are not stored.
  shape.setInteriorWebThicks(keptLengths(b.webThicks, b.webCount, s.webThicks, sv.webThicks));
  shape.setInteriorWebDists(keptLengths(b.webDists, b.webCount, s.webDists, sv.webDists));
  applyShapeFactors(crackedFactors, shape);
  shape.compute();
}

// Compares texts, not numbers, so rounding in the display never counts as a change, while "5"
// against "5.0" does.
bool GirderShapeEditor::isModified() const {
  const GirderTexts& s = shownTexts;
  const GirderTexts& b = boundTexts;
  if (s.name != b.name || s.dimensions != b.dimensions || s.webType != b.webType ||
      s.webCount != b.webCount || s.equalThick != b.equalThick || s.equalDist != b.equalDist)
    return true;
  // The counts are equal by now, so one limit serves both sides. Rows beyond it are ignored, and a
  // missing row compares as an empty text.
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(s.webCount, 0)); ++i) {
    auto at = [i](const std::vector<std::string>& texts) {
      return i < texts.size() ? texts[i] : std::string();
    };
    if (at(s.webThicks) != at(b.webThicks) || at(s.webDists) != at(b.webDists)) return true;
  }
  return factorsModified();
}

// Looks at the bound name, so boundTexts must hold the current page texts. "OK" means unused, the
// same convention as buildShape.
std::string GirderShapeEditor::checkDuplicateName() const {
  return isNameUsed(boundTexts.name) ? kind_.duplicateMessage : "OK";
}

// Builds a scratch shape from the live reads, so the report follows the fields as last read and
// changes nothing stored.
std::string GirderShapeEditor::cellAreasText(std::string& error) const {
  std::unique_ptr<BaseShape> shape = makeShape();
  error = buildShape(*shape);
  if (error != "OK") return "";
  // On success error holds "OK", which a caller testing for an empty text would take for a
  // message.
  error.clear();
  const std::vector<double> areas = dynamic_cast<const GirderShape&>(*shape).getCellAreas();
  std::string text;
  for (std::size_t k = 0; k < areas.size(); ++k)
    text +=
        "Cell " + std::to_string(k + 1) + ":  " + unitConverter.formatValue(areas[k], unit_key::kArea, true) + "\r\n";
  // The initial value sets the type of the sum: a plain 0 would cut every partial sum to an
  // integer.
  const double total = std::accumulate(areas.begin(), areas.end(), 0.0);
  return text + "\r\nTotal Area:  " + unitConverter.formatValue(total, unit_key::kArea, true);
}

// ---------------------------------------------------------------------------------------------

GirderReads readGirderPages(const GirderPages& p) {
  GirderReads r;
  r.name = p.overall.readName(r.nameError);
  auto read = [&r](GirderDimension which, double value, std::string error) {
    r.dimensions[which] = {value, std::move(error)};
  };
  std::string e;
  // In the check's reading order: each side's overhang, then its web offset and
  // thickness.
  read(kGirderWidth, p.overall.readWidth(e), e);
  read(kGirderDepth, p.overall.readDepth(e), e);
  read(kGirderTopSlab, p.overall.readTopSlabThick(e), e);
  read(kGirderBottomSlab, p.overall.readBottomSlabThick(e), e);
  read(kGirderLeftOverhang, p.overhang.readLeftOverhangWidth(e), e);
  read(kGirderLeftInside, p.overhang.readLeftOverhangInsideThick(e), e);
  read(kGirderLeftOutside, p.overhang.readLeftOverhangOutsideThick(e), e);
  read(kGirderLeftSlant, p.exterior.readLeftSlantDimension(e), e);
  read(kGirderLeftWeb, p.exterior.readLeftExteriorWebThick(e), e);
  read(kGirderRightOverhang, p.overhang.readRightOverhangWidth(e), e);
  read(kGirderRightInside, p.overhang.readRightOverhangInsideThick(e), e);
  read(kGirderRightOutside, p.overhang.readRightOverhangOutsideThick(e), e);
  read(kGirderRightSlant, p.exterior.readRightSlantDimension(e), e);
  read(kGirderRightWeb, p.exterior.readRightExteriorWebThick(e), e);
  read(kGirderTopFilletWidth, p.fillet.readTopFilletWidth(e), e);
  read(kGirderTopFilletDepth, p.fillet.readTopFilletDepth(e), e);
  read(kGirderBottomFilletWidth, p.fillet.readBottomFilletWidth(e), e);
  read(kGirderBottomFilletDepth, p.fillet.readBottomFilletDepth(e), e);
  r.webType = p.interior.getCheckedWebType();
  // The five web reads keep separate messages, so buildShape can pick the first in its own order.
  r.webCount = p.interior.readNumberOfInteriorWebs(r.webCountError);
  r.equalThick.value = p.interior.readInteriorWebThickEqual(r.equalThick.error);
  r.equalDist.value = p.interior.readInteriorWebDistEqual(r.equalDist.error);
  r.webThicks = p.interior.readInteriorWebThicks(r.webThicksError);
  r.webDists = p.interior.readInteriorWebDists(r.webDistsError);
  return r;
}

namespace {

// Each dimension's member on its page, in the check's order.
std::array<std::string*, kGirderDimensionCount> dimensionMembers(const GirderPages& p) {
  // The pages are held by reference, so their members stay writable through a const GirderPages.
  // An entry left out would compile and leave a null pointer at the end.
  return {&p.overall.widthText,        &p.overall.depthText,        &p.overall.topSlabText,
          &p.overall.bottomSlabText,   &p.overhang.leftWidthText,   &p.overhang.leftInsideText,
          &p.overhang.leftOutsideText, &p.exterior.leftOffsetText,  &p.exterior.leftThickText,
          &p.overhang.rightWidthText,  &p.overhang.rightInsideText, &p.overhang.rightOutsideText,
          &p.exterior.rightOffsetText, &p.exterior.rightThickText,  &p.fillet.topWidthText,
          &p.fillet.topDepthText,      &p.fillet.bottomWidthText,   &p.fillet.bottomDepthText};
}

// Each dimension's page and field, in the same order.
std::array<std::pair<SectionPage*, int>, kGirderDimensionCount> dimensionFields(const GirderPages& p) {
  // Entry i has to name the field whose text and value stand at index i in the editor, or a page
  // would keep another field's value.
  return {{{&p.overall, DlpBoxOverall::IDC_WIDTH},
           {&p.overall, DlpBoxOverall::IDC_DEPTH},
           {&p.overall, DlpBoxOverall::IDC_TOP_SLAB},
           {&p.overall, DlpBoxOverall::IDC_BOTTOM_SLAB},
           {&p.overhang, DlpBoxOverhang::IDC_LEFT_WIDTH},
           {&p.overhang, DlpBoxOverhang::IDC_LEFT_INSIDE},
           {&p.overhang, DlpBoxOverhang::IDC_LEFT_OUTSIDE},
           {&p.exterior, DlpBoxExterior::IDC_LEFT_OFFSET},
           {&p.exterior, DlpBoxExterior::IDC_LEFT_THICK},
           {&p.overhang, DlpBoxOverhang::IDC_RIGHT_WIDTH},
           {&p.overhang, DlpBoxOverhang::IDC_RIGHT_INSIDE},
           {&p.overhang, DlpBoxOverhang::IDC_RIGHT_OUTSIDE},
           {&p.exterior, DlpBoxExterior::IDC_RIGHT_OFFSET},
           {&p.exterior, DlpBoxExterior::IDC_RIGHT_THICK},
           {&p.fillet, DlpBoxFillet::IDC_TOP_WIDTH},
           {&p.fillet, DlpBoxFillet::IDC_TOP_DEPTH},
           {&p.fillet, DlpBoxFillet::IDC_BOTTOM_WIDTH},
           {&p.fillet, DlpBoxFillet::IDC_BOTTOM_DEPTH}}};
}

}  // namespace

// Call it after showShape, which fills the shown texts and values passed on here.
void keepShownValues(const GirderShapeEditor& editor, const GirderPages& p) {
  const auto fields = dimensionFields(p);
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i].first->keepShownValue(fields[i].second, editor.shownTexts.dimensions[i],
                                    editor.shownValues.dimensions[i]);
  p.interior.keepShownValue(DlpBoxInterior::IDC_THICK, editor.shownTexts.equalThick,
                            editor.shownValues.equalThick);
  p.interior.keepShownValue(DlpBoxInterior::IDC_DIST, editor.shownTexts.equalDist,
                            editor.shownValues.equalDist);
}

// Copies the page members unparsed and unchecked, in the form that isModified and storeShape
// expect in boundTexts.
GirderTexts girderPageTexts(const GirderPages& p) {
  GirderTexts texts;
  texts.name = p.overall.nameText;
  const auto members = dimensionMembers(p);
  for (std::size_t i = 0; i < members.size(); ++i) texts.dimensions[i] = *members[i];
  // Has to undo webTypeToChoice in copyTextsToPages exactly, otherwise a girder just shown would
  // compare as modified.
  texts.webType = DlpBoxInterior::choiceToWebType(p.interior.distributionChoice);
  texts.webCount = p.interior.webCount;
  texts.equalThick = p.interior.equalThickText;
  texts.equalDist = p.interior.equalDistText;
  texts.webThicks = p.interior.webThickTexts;
  texts.webDists = p.interior.webDistTexts;
  return texts;
}

// The reverse of girderPageTexts: a field added to one must be added to the other, or it is lost
// on the way.
void copyTextsToPages(const GirderTexts& texts, const GirderPages& p) {
  p.overall.nameText = texts.name;
  const auto members = dimensionMembers(p);
  for (std::size_t i = 0; i < members.size(); ++i) *members[i] = texts.dimensions[i];
  p.interior.distributionChoice = DlpBoxInterior::webTypeToChoice(texts.webType);
  p.interior.webCount = texts.webCount;
  p.interior.equalThickText = texts.equalThick;
  p.interior.equalDistText = texts.equalDist;
  p.interior.webThickTexts = texts.webThicks;
  p.interior.webDistTexts = texts.webDists;
  // The earlier selection may lie past the end of the new web lists, so it goes back to the first
  // web.
  p.interior.selectedWeb = 0;
}

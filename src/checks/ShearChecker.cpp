/*
 * Checks one span point for shear and torsion, side by side under LRFD and LFD. setInputs gathers
 * the model, stirrup and flexure values into a top and a bottom input and makes the formulas,
 * computeCapacities turns the inputs into capacities, and checkCombination appends one entry per
 * case to four parallel lists. The calls must come in that order, because setInputs empties the
 * earlier results. divideDemands changes the inputs in place, so it acts only on what is computed
 * after it. The formulas belong to the checker while both calculators merely point into them,
 * which is why the calculators are detached before the formulas are replaced.
 */
#include "checks/ShearChecker.h"

#include <algorithm>
#include <utility>

#include "checks/FlexureSection.h"
#include "checks/ShearDesignInfo.h"
#include "core/DocumentContext.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/GeneralData.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePointIndex.h"
#include "sections/BridgeObject.h"
#include "spec/Specification.h"

namespace {

// The structure type's code in the order the reports list the types.
int structureTypeOf(const std::string& text) {
  // The position in this table is the code, so "T Girder" gives 1; reordering the entries changes
  // the codes.
  static const char* const kTypes[] = {"Box Girder", "T Girder", "I Girder",    "Rect Beam",  "Solid Slab",
                                       "Single T",   "Double T", "Hollow Core", "Voided Slab"};
  for (int code = 0; code < 9; ++code)
    if (text == kTypes[code]) return code;
  // A text that matches no entry exactly, letter case included, gives -1.
  return -1;
}

// A point without a member counts as off the span, since the cast of a null pointer is null.
bool pointIsOnSpan(const BridgePoint* point) {
  return point != nullptr && dynamic_cast<const Span*>(point->getMember()) != nullptr;
}

// The vertical component of the primary prestress force at the point, in the member's axes.
double verticalPrestress(BridgePoint* point) {
  const BridgeModel* model = documentContext().bridgeModel();
  // Without cables, or off a span, there is no vertical prestress and the results are not asked.
  if (model == nullptr || !model->hasPrestressCables() || !pointIsOnSpan(point)) return 0.0;
  BridgeFrame* frame = ShearChecker::findPrestressFrame(point);
  if (frame == nullptr) return 0.0;
  TransportPrestress request;
  request.setRequestAtPoints(frame, point->getMember(), {point}, 12, 1);
  documentContext().results().ask(request);
  SixValues values{};
  // An unanswered request counts as zero force, not as an error.
  return request.getValues(point, values) ? values[1] : 0.0;
}

// Fills only the values that differ between the sides; those set in common must already have been
// copied into the input.
void fillSide(ShearSectionInput& input, const FlexureSection& section, const ShearFlexureValues& face,
              double fpe, double fd) {
  input.fsuStar = face.fsuStar;
  input.de = face.de;
  input.Mn = face.Mn;
  input.fps = face.fps;
  input.h = section.getH();
  input.prestressed = section.hasPrestress();
  input.fpu = section.getFpu();
  input.Ep = section.getEp();
  input.Aps = section.getAps();
  input.dp = section.getDp();
  input.Ec = section.getEc();
  input.fc = section.getFc();
  input.inertia = section.getI();
  input.yTension = section.getYt();
  input.unitWeight = section.getUnitWeight();
  input.ds = section.getDs();
  input.As = section.getAs();
  // A temporary formula object serves here because the ratio is filled in under LFD too, and
  // formulas_ is not yet made for this point.
  input.ppr = ConcreteSpecLRFD().calcPartialPrestressRatio(section.getAps(), section.getFpy(),
                                                           section.getAs(), section.getFy());
  input.fpe = fpe;
  input.fd = fd;
}

}  // namespace

// The results exist from construction on and are replaced but never released, so the methods use
// results_ without a null check.
ShearChecker::ShearChecker(const Specification* specification, int mode)
    : specification_(specification), results_(std::make_unique<ShearCheckResults>(mode)) {}

// The new calculators start without formulas, so the copy never points into formulas the other
// checker owns.
ShearChecker::ShearChecker(const ShearChecker& other)
    : specification_(other.specification_), results_(std::make_unique<ShearCheckResults>(0)) {}

ShearChecker& ShearChecker::operator=(const ShearChecker& other) {
  if (this == &other) return *this;
  specification_ = other.specification_;
  // The remembered kind and unit may stay behind: createFormulas reuses nothing while formulas_ is
  // null.
  formulas_.reset();
  prestressed_ = false;
  // Fresh calculators drop the pointers to the formulas just deleted, and any error flag of the
  // former point.
  lrfdCalculator_ = ShearCalculatorLRFD();
  lfdCalculator_ = ShearCalculatorLFD();
  results_ = std::make_unique<ShearCheckResults>(0);
  return *this;
}

// Defined here because the header only forward-declares ConcreteSpecification, whose full type the
// unique_ptr needs for deletion.
ShearChecker::~ShearChecker() = default;

void ShearChecker::takeResults(ShearCheckResults& target) {
  const int mode = results_->topInput.mode;
  // The object behind results_ stays in place, so a reference from getResults remains valid but
  // shows empty results afterwards.
  target = std::move(*results_);
  *results_ = ShearCheckResults(mode);
  // Kept for the reports: no room beyond the cases, as a copy would hold.
  target.caseNames.shrink_to_fit();
  target.caseSigns.shrink_to_fit();
  target.lrfdChecks.shrink_to_fit();
  target.lfdChecks.shrink_to_fit();
}

BridgeFrame* ShearChecker::findPrestressFrame(const BridgePoint* point) {
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr || point == nullptr) return nullptr;
  // Every point of every span asks, and the frames' points are listed once for all of them.
  static FramePointIndex pointFrames;
  const std::vector<BridgeFrame*> frames = model->getFrames();
  // The index found refers to this very list, so the search and the lookup below must use the same
  // copy of the frames.
  const int found = pointFrames.find(std::vector<const BridgeFrame*>(frames.begin(), frames.end()), point);
  return found >= 0 ? frames[static_cast<std::size_t>(found)] : nullptr;
}

void ShearChecker::setInputs(BridgePoint* point, const FlexureSection& topSection,
                             const FlexureSection& bottomSection, const ShearDesignInfo* design,
                             const ShearFlexureValues& topFace, const ShearFlexureValues& bottomFace,
                             double fpeTop, double fpeBottom, double fpcAxial, double fdTop, double fdBottom,
                             double Vd, double Mmax, double Vi, double phiFlexure) {
  // Clears the cases of the former trial but keeps the mode, which is read back a few lines below.
  results_->reset();
  results_->point = point;

  // Collects what both sides share; it is copied to each side before fillSide adds that side's own
  // values.
  ShearSectionInput common;
  common.point = point;
  common.mode = results_->topInput.mode;
  const BridgeModel* model = documentContext().bridgeModel();
  const GeneralData* general = model != nullptr && model->getModelInput() != nullptr
                                   ? model->getModelInput()->getGeneralData()
                                   : nullptr;
  common.postTensioned = model != nullptr && model->hasPrestressCables();
  const bool partial = general != nullptr && general->getPSbridgeType() == "PartialPS";
  // Without general data these fields keep their defaults.
  if (general != nullptr) {
    common.structureKind = general->getStructureTypeCode();
    common.structureType = structureTypeOf(general->getStructureType());
    common.seismic = general->isHighSeismicZone();
    common.stirrupAngle = general->getShearInclination();
    common.ductGrouting = general->isUngrouted() ? 1 : 0;
    common.ductDiameter = general->getDuctDiameter();
    common.densityKind = general->getConcrDensCode();
    common.maxAggregate = general->getMinAggregate();
    common.crackSpacingLimit = general->getMaxLongSpacing();
  }
  common.phiFlexure = phiFlexure;
  // Off a span the stirrup, web and torsion values stay at their defaults, even when a design is
  // given.
  if (design != nullptr && pointIsOnSpan(point)) {
    common.stirrupSpacing = design->getStirrupSpacing();
    common.webWidth = design->getWebWidth();
    common.stirrupArea = design->getStirrupArea();
    common.barArea = design->getBarArea();
    common.stirrupYield = design->getStirrupYield();
    common.stirrupModulus = design->getStirrupModulus();
    double grossArea = 0.0;
    design->getTorsionProperties(common.Acp, common.pcp, common.Aoh, common.ph, grossArea,
                                 common.minExteriorWeb, common.minSlab);
    common.girderSection = design->isGirderSection();
    common.halfGrossArea = grossArea / 2.0;
  }
  // The area enclosed by the shear flow is taken as 0.85 of the area within the stirrup
  // centreline: an Aoh of 2000 gives 1700.
  common.Ao = 0.85 * common.Aoh;
  common.Vp = verticalPrestress(point);
  common.fpcAxial = fpcAxial;
  common.Mmax = Mmax;
  common.Vi = Vi;
  common.Vd = Vd;

  results_->topInput = common;
  results_->bottomInput = common;
  fillSide(results_->topInput, topSection, topFace, fpeTop, fdTop);
  fillSide(results_->bottomInput, bottomSection, bottomFace, fpeBottom, fdBottom);
  // Decided per side: in a "PartialPS" bridge a prestressed top side gets 2 while a bottom side
  // without prestress gets 0.
  for (ShearSectionInput* input : {&results_->topInput, &results_->bottomInput})
    input->reinforcementType = input->prestressed ? (partial ? 2 : 1) : 0;

  // One prestressed side is enough to choose the prestress formulas for both.
  createFormulas(topSection.hasPrestress() || bottomSection.hasPrestress());
}

// Detaches the calculators even when the formulas are kept, so the capacities must be computed
// again before cases are checked.
void ShearChecker::createFormulas(bool prestressed) {
  // The calculators point into the formulas they were last given.
  lrfdCalculator_.detachFormulas();
  lfdCalculator_.detachFormulas();
  const int kind = specification_ != nullptr ? specification_->getSpecType() : -1;
  const int unit = specification_ != nullptr ? specification_->getSpecUnit() : -1;
  // Under LFD a prestressed section takes formulas of another kind.
  const bool same = prestressed == prestressed_ || kind != Specification::kLFD;
  // Going from reinforced to prestressed keeps the formulas under LRFD, but makes new ones under
  // LFD.
  if (formulas_ && same && kind == formulasKind_ && unit == formulasUnit_) {
    // The flag can differ here, as under LRFD the formulas are reused for either value.
    prestressed_ = prestressed;
    return;
  }
  formulas_.reset();
  prestressed_ = prestressed;
  formulasKind_ = kind;
  formulasUnit_ = unit;
  // Formulas stay null without a specification or for another kind of it, and computeCapacities
  // then does nothing.
  if (specification_ == nullptr) return;
  switch (specification_->getSpecType()) {
    case Specification::kLRFD:
      formulas_ = std::make_unique<ConcreteSpecLRFD>(specification_);
      break;
    case Specification::kLFD:
      if (prestressed)
        formulas_ = std::make_unique<PrestressSpecLFD>(specification_);
      else
        formulas_ = std::make_unique<ConcreteSpecLFD>(specification_);
      break;
    default:
      break;
  }
}

void ShearChecker::computeCapacities() {
  if (!formulas_ || specification_ == nullptr) return;
  ShearCheckResults& r = *results_;
  if (specification_->getSpecType() == Specification::kLRFD) {
    const auto* lrfd = dynamic_cast<const ConcreteSpecLRFD*>(formulas_.get());
    lrfdCalculator_.computeCapacity(lrfd, r.topInput, r.topCapacityLRFD);
    // The bottom side comes last, so the calculator's shear depth and concrete term slots are left
    // holding that side.
    lrfdCalculator_.computeCapacity(lrfd, r.bottomInput, r.bottomCapacityLRFD);
    return;
  }
  // The kind of formulas made in createFormulas decides the LFD path, the same for both sides.
  if (const auto* ps = dynamic_cast<const PrestressSpecLFD*>(formulas_.get())) {
    lfdCalculator_.computeCapacityPS(ps, r.topInput, r.topCapacityLFD);
    lfdCalculator_.computeCapacityPS(ps, r.bottomInput, r.bottomCapacityLFD);
  } else if (const auto* rc = dynamic_cast<const ConcreteSpecLFD*>(formulas_.get())) {
    lfdCalculator_.computeCapacityRC(rc, r.topInput, r.topCapacityLFD);
    lfdCalculator_.computeCapacityRC(rc, r.bottomInput, r.bottomCapacityLFD);
  }
}

void ShearChecker::checkCombination(const std::string& combination, const std::vector<double>& Vu,
                                    const std::vector<double>& Mu, const std::vector<double>& Nu,
                                    const std::vector<double>& Tu, const std::vector<std::string>& caseNames,
                                    bool extremeEvent) {
  ShearCheckResults& r = *results_;
  // The shortest list sets the number of cases: four values in each vector but two names check two
  // cases.
  const std::size_t count = std::min({Vu.size(), Mu.size(), Nu.size(), Tu.size(), caseNames.size()});
  for (std::size_t i = 0; i < count; ++i) {
    ShearDemand demand;
    demand.name = combination;
    demand.Vu = Vu[i];
    demand.Tu = Tu[i];
    demand.Mu = Mu[i];
    demand.Nu = Nu[i];
    demand.extremeEvent = extremeEvent;

    // A moment of exactly zero is not negative, so it is checked on the bottom side and signed
    // "+".
    const bool negative = Mu[i] < 0.0;
    r.caseNames.push_back(caseNames[i]);
    r.caseSigns.push_back(negative ? "-" : "+");

    // The calculator lives on from case to case, so the flag is cleared before each one.
    lrfdCalculator_.clearOptionFlag();
    // Both calculators run whatever the specification is, so that entry i of either check list
    // belongs to entry i of the names and signs.
    ShearCheckLRFD lrfd = negative ? lrfdCalculator_.checkCase(r.topInput, r.topCapacityLRFD, demand)
                                   : lrfdCalculator_.checkCase(r.bottomInput, r.bottomCapacityLRFD, demand);
    for (ResultCheck* check : lrfd.checks()) check->setName(combination);
    r.lrfdChecks.push_back(std::move(lrfd));

    ShearCheckLFD lfd = negative ? lfdCalculator_.checkCase(r.topInput, r.topCapacityLFD, demand)
                                 : lfdCalculator_.checkCase(r.bottomInput, r.bottomCapacityLFD, demand);
    for (ResultCheck* check : lfd.checks()) check->setName(combination);
    r.lfdChecks.push_back(std::move(lfd));
  }
}

// Must run after setInputs, which would overwrite the shares, and before computeCapacities. Each
// call divides again: two calls with 4 girders leave a sixteenth.
void ShearChecker::divideDemands(int girders) {
  if (girders < 1) return;
  const double n = girders;
  // Quantities of the whole section are shared out, so a Vp of 400 over 4 girders becomes 100. The
  // prestress ratio was formed earlier from the full areas and is unaffected, as both its steel
  // areas shrink alike.
  for (ShearSectionInput* input : {&results_->topInput, &results_->bottomInput}) {
    input->halfGrossArea /= n;
    input->Aps /= n;
    input->As /= n;
    input->Vp /= n;
    input->Mmax /= n;
    input->Vi /= n;
    input->Vd /= n;
  }
}

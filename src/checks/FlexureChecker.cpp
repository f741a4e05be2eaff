/*
 * Computes the flexural strength of the top and bottom face of a section, judges factored moments
 * against it, and searches for the mild-steel area a moment needs. The constructor fixes the
 * method and the code's formulas; setSections then supplies the faces, checkStrength or
 * designRebar does the work, and getResults copies the outcome. Each strength path fills the same
 * FlexureCapacity record, which the resistance factor and the reinforcement limits read
 * afterwards, so the strength has to come first. Moments are signed: positive ones put the bottom
 * face in tension, negative ones the top. Nominal strengths are kept per face until the method,
 * formulas or sections change.
 */
#include "checks/FlexureChecker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "checks/FlexureException.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PrestressSpecLFD.h"
#include "spec/Specification.h"
#include "units/UnitCatalogue.h"

namespace {

// Ends both area searches even when they never find a bound on each side.
constexpr int kMaxAreaTrials = 35;
// Searches stop on the tolerance only after this many trials, so a first bracket that happens
// to be narrow does not end them early.
constexpr int kFirstToleranceTrial = 7;

// Only Aps and As count here; a face with nothing but Asc is treated as having no capacity.
bool hasSteel(const FlexureSection& section) {
  return section.getAps() > 0.0 || section.getAs() > 0.0;
}

// The next trial area of a bracketing search: the mean of two bounds, else doubled or halved.
double nextArea(double area, bool haveLower, double lower, bool haveUpper, double upper) {
  // With bounds 4 and 6 the next area is 5; with only a lower bound of 4 it is 8, with only an
  // upper bound of 4 it is 2.
  if (haveLower && haveUpper) return (lower + upper) / 2.0;
  if (haveLower) return 2.0 * lower;
  if (haveUpper) return upper / 2.0;
  return area;
}

}  // namespace

// Either of the first two calls can throw FlexureException, and then no checker exists. The faces
// are numbered 1 for the bottom and -1 for the top.
FlexureChecker::FlexureChecker(const Specification& specification, int method) {
  setMethod(method);
  makeFormulas(specification);
  bottom_ = std::make_unique<FlexureFaceResults>(1);
  top_ = std::make_unique<FlexureFaceResults>(-1);
}

FlexureChecker::~FlexureChecker() = default;

// Strengths kept from the former method would be wrong under the new one, so they are dropped
// first.
void FlexureChecker::setMethod(int method) {
  forgetStrengths();
  method_ = method;
  if (method == Biaxial) throw FlexureException("Flexure analysis using biaxial formulas not implemented");
}

// formulas_ only points at one of the three owned objects, so it is cleared before they are
// released. LRFD has a single set and selects it at once; under LFD the choice between the plain
// and the prestressed set has to wait for the sections, so formulas_ stays null until
// selectFormulas.
void FlexureChecker::makeFormulas(const Specification& specification) {
  forgetStrengths();
  formulas_ = nullptr;
  lrfd_.reset();
  lfd_.reset();
  lfdPrestress_.reset();
  switch (specification.getSpecType()) {
    case Specification::kLRFD:
      lrfd_ = std::make_unique<ConcreteSpecLRFD>(&specification);
      formulas_ = lrfd_.get();
      break;
    case Specification::kLFD:
      lfd_ = std::make_unique<ConcreteSpecLFD>(&specification);
      lfdPrestress_ = std::make_unique<PrestressSpecLFD>(&specification);
      break;
    default:
      throw FlexureException("Unknown Specification");
  }
}

void FlexureChecker::selectFormulas() {
  int family = 0;
  if (lrfd_) {
    formulas_ = lrfd_.get();
  } else {
    family = 1;
    // Under LFD, tendons on either face put both faces on the prestressed formulas.
    const bool prestressed = top_->getSection().hasPrestress() || bottom_->getSection().hasPrestress();
    formulas_ = prestressed ? static_cast<ConcreteSpecification*>(lfdPrestress_.get()) : lfd_.get();
  }
  top_->setFormulaFamily(family);
  bottom_->setFormulaFamily(family);
  areaTolerance_ = toInternalArea(0.0049, unitCatalogue().squareInch);
}

// setSections clears formulas_, so the choice is made again for each new pair of sections. The
// tolerance is tested as well because makeFormulas sets formulas_ for LRFD without setting
// areaTolerance_, and the area searches need it to stop early.
void FlexureChecker::ensureFormulas() {
  if (formulas_ == nullptr || areaTolerance_ == 0.0) selectFormulas();
}

// A kept strength holds only for the method, formulas and sections it was computed with, so a
// change to any of these must pass through here.
void FlexureChecker::forgetStrengths() {
  keptTop_ = KeptStrength();
  keptBottom_ = KeptStrength();
}

// A null section leaves its face cleared. Kind 2 numbers the faces 2 and -2, any other kind 1 and
// -1. Clearing formulas_ at the end makes the next check choose between plain and prestressed
// formulas for the new sections.
void FlexureChecker::setSections(const FlexureSection* top, const FlexureSection* bottom, int kind) {
  forgetStrengths();
  top_->clear();
  bottom_->clear();
  bottom_->setFace(kind == 2 ? 2 : 1);
  top_->setFace(kind == 2 ? -2 : -1);
  if (top != nullptr) top_->setSection(*top);
  if (bottom != nullptr) bottom_->setSection(*bottom);
  formulas_ = nullptr;
}

void FlexureChecker::getResults(FlexureFaceResults* top, FlexureFaceResults* bottom) const {
  if (top != nullptr) *top = *top_;
  if (bottom != nullptr) *bottom = *bottom_;
}

// The kept strengths are not dropped, so the next check on the same sections can reuse them.
void FlexureChecker::clearResults() {
  top_->clearChecks();
  bottom_->clearChecks();
}

// Each face goes through the same steps: skip it if the moment does not pull on it, find its
// design strength, test the reinforcement limits, then judge the strength against the larger of
// the applied moment and the code's minimum moment. Each pass appends exactly one check to its
// face, also when the face is not applicable or has no steel.
void FlexureChecker::checkStrength(const std::string& name, double MuTop, double MuBottom, double Mdnc,
                                   double fcpeTop, double fcpeBottom, bool extremeEvent) {
  ensureFormulas();
  struct Pass {
    FlexureFaceResults* face;
    double sign;
    double Mu;
    double fcpe;
  };
  const Pass passes[] = {{top_.get(), -1.0, MuTop, fcpeTop}, {bottom_.get(), 1.0, MuBottom, fcpeBottom}};
  for (const Pass& pass : passes) {
    FlexureFaceResults& face = *pass.face;
    const FlexureSection& section = face.getSection();
    // Set before the strength is asked for, because resistanceFactor reads this flag from the
    // face.
    face.setExtremeEvent(extremeEvent);
    StrengthCheck check(name, extremeEvent);
    check.setFactoredMoment(pass.Mu);
    check.setResistanceFactor(0.0);
    // The sign is -1 for the top, so a moment of 300 gives -300 there and skips the face, while
    // the bottom is checked. A zero moment is checked on both faces.
    if (pass.sign * pass.Mu < 0.0) {
      check.setNotApplicable("Applied loads do not produce tension on this face");
      face.getStrengthChecks().push_back(check);
      continue;
    }

    double phiMn = 0.0;
    if (!hasSteel(section)) {
      check.setNG("Input section has no reinforcing");
    } else {
      // Capacities come back positive, so the sign is put back to match Mu. The limits and the
      // effective depth read fields of the capacity record and must follow this call. The kept
      // copy is taken before they are filled in, so they are worked out anew for each load case.
      phiMn = keptDesignCapacity(face, &face == top_.get() ? keptTop_ : keptBottom_) * pass.sign;
      check.setResistanceFactor(resistanceFactor(face));
      checkReinforcementLimits(face);
      FlexureCapacity& capacity = face.getCapacity();
      if (capacity.limitCode == 'F') check.setNG("Reinforcing limits exceeded");
      if (lrfd_)
        capacity.de = lrfd_->calcEffectiveDepth(section.getAps(), capacity.fps, section.getDp(),
                                                section.getAs(), section.getFy(), section.getDs());
    }

    const double Mcr = crackingMoment(face, pass.fcpe, Mdnc) * pass.sign;
    std::string text;
    const double Mmin = formulas_->calcMinimumFlexureMoment(Mcr, pass.Mu, &text);
    // Magnitudes are compared because top moments are negative. With Mu = -500 and Mmin = -600 the
    // strength is judged against -600 and the control text is stored; with Mmin = -400 it is
    // judged against Mu.
    if (std::fabs(Mmin) >= std::fabs(pass.Mu)) {
      check.checkMinRatio(phiMn, Mmin);
      check.setControlText(text);
    } else {
      check.checkMinRatio(phiMn, pass.Mu);
    }
    face.getStrengthChecks().push_back(check);
  }
}

// Computes the strength anew on every call, unlike keptDesignCapacity, because the area searches
// change the section's steel between calls.
double FlexureChecker::designCapacity(FlexureFaceResults& face) {
  ensureFormulas();
  if (!hasSteel(face.getSection())) return 0.0;
  computeNominalStrength(face);
  const double phi = resistanceFactor(face);
  return formulas_->calcProduct(phi, face.getCapacity().Mn);
}

double FlexureChecker::keptDesignCapacity(FlexureFaceResults& face, KeptStrength& kept) {
  ensureFormulas();
  if (!hasSteel(face.getSection())) return 0.0;
  // What is kept is the nominal strength without the resistance factor, so load cases with and
  // without an extreme event can share it and the factor is applied afresh below.
  if (kept.known && kept.formulas == formulas_) {
    face.getCapacity() = kept.capacity;
  } else {
    computeNominalStrength(face);
    kept.known = true;
    kept.formulas = formulas_;
    kept.capacity = face.getCapacity();
  }
  const double phi = resistanceFactor(face);
  return formulas_->calcProduct(phi, face.getCapacity().Mn);
}

// For LRFD outside extreme events the factor depends on epsT, so the capacity must already be
// computed. The LFD factors do not depend on the strain.
double FlexureChecker::resistanceFactor(const FlexureFaceResults& face) const {
  if (formulas_ == lrfd_.get() && lrfd_) {
    if (face.isExtremeEvent()) return lrfd_->getResistanceFactor(12, false);
    const int kind = face.getSection().hasPrestress() ? 1 : 0;
    return lrfd_->calcFlexureResistanceFactor(kind, face.getCapacity().epsT, 0.0);
  }
  if (formulas_ == lfdPrestress_.get()) return lfdPrestress_->getResistanceFactor(1, false);
  return lfd_->getResistanceFactor(0);
}

// Strain compatibility takes precedence over the code's closed forms, whichever code is in use.
// The reset matters because a path may return early or leave fields unset, and those must not
// carry values from the previous area.
void FlexureChecker::computeNominalStrength(FlexureFaceResults& face) {
  // The layers' storage is kept across the reset: the design searches call this many times.
  FlexureCapacity& capacity = face.getCapacity();
  std::vector<SectionLayer> layers = std::move(capacity.layers);
  capacity.reset();
  layers.clear();
  capacity.layers = std::move(layers);

  if (method_ == StrainCompatibilityMethod) {
    strainCompatibilityStrength(face);
  } else if (formulas_ == lrfd_.get()) {
    lrfdStrength(face);
  } else if (formulas_ == lfdPrestress_.get()) {
    prestressLfdStrength(face);
  } else {
    lfdStrength(face);
  }
}

// The code's formulas supply only the ultimate strain and beta1; the solver does the rest. Its
// results go into the same fields the closed forms fill, so the later steps need not know which
// method ran.
void FlexureChecker::strainCompatibilityStrength(FlexureFaceResults& face) {
  const FlexureSection& section = face.getSection();
  FlexureCapacity& capacity = face.getCapacity();
  const double epsCu = formulas_->getUltimateStrain();
  const double beta1 = formulas_->calcBeta1(section.getFc());
  solver_.solve(section, 0.0, epsCu, beta1);
  capacity.beta1 = beta1;
  capacity.blockShape = solver_.getBlockShape();
  capacity.compressionSteelUsed = solver_.hasCompressedRebar();
  capacity.c = solver_.getNeutralAxisDepth();
  capacity.a = solver_.getBlockDepth();
  capacity.dt = solver_.getExtremeSteelDepth();
  capacity.epsT = solver_.getNetTensileStrain();
  capacity.Mn = solver_.getNominalMoment();
  capacity.layers.assign(solver_.getLayers().begin(), solver_.getLayers().end());
  // Without a governing tendon these fields keep their reset values. The stress is stored twice
  // because the LFD limits read fsuStar while the LRFD effective depth reads fps.
  if (const SectionLayer* tendon = solver_.getGoverningTendon()) {
    capacity.tendonStrain = std::fabs(tendon->getStrain());
    capacity.fsuStar = std::fabs(tendon->getStress());
    capacity.fps = capacity.fsuStar;
  }
}

// Finds the neutral axis depth c first, with the compression steel assumed to yield, then derives
// strain, tendon stress, block depth and moment from it. If that assumption fails, c is found
// again without the compression steel, so everything after it must use the final c and Asc.
void FlexureChecker::lrfdStrength(FlexureFaceResults& face) {
  const FlexureSection& s = face.getSection();
  FlexureCapacity& capacity = face.getCapacity();
  const ConcreteSpecLRFD& f = *lrfd_;
  const double Es = f.getRebarModulus();
  const double beta1 = f.calcBeta1(s.getFc());
  capacity.beta1 = beta1;
  const double Aps = s.getAps();
  const double k = Aps > 0.0 ? f.calcFactorK(s.getFpy(), s.getFpu()) : 0.0;
  capacity.k = k;
  double Asc = s.getAsc();
  double c = f.calcNeutralAxisDepth(s.getB(), s.getBw(), s.getHf(), beta1, s.getFc(), Aps, s.getFpu(),
                                    s.getDp(), k, s.getAs(), s.getFy(), Asc, s.getFyc());
  if (Asc > 0.0) {
    capacity.compressionSteelUsed = true;
    const double dsc = s.getDsc();
    // Steel at or below the neutral axis is not compressed; testing that first also avoids
    // dividing by a zero c. Otherwise the stress follows from similar triangles: with c = 5, dsc =
    // 2.5, Es = 29000 and an ultimate strain of 0.003 it is 2.5 * 29000 * 0.003 / 5 = 43.5, below
    // a yield strength of 60, so the steel is left out.
    if (c <= dsc || (c - dsc) * Es * f.getUltimateStrain() / c < s.getFyc()) {
      Asc = 0.0;
      c = f.calcNeutralAxisDepth(s.getB(), s.getBw(), s.getHf(), beta1, s.getFc(), Aps, s.getFpu(), s.getDp(),
                                 k, s.getAs(), s.getFy(), 0.0, s.getFyc());
      capacity.compressionSteelUsed = false;
    }
  }
  capacity.c = c;
  // The strain is taken at the deepest tension steel: tendons at 60 and bars at 66 give 66,
  // tendons alone give 60.
  double dt = Aps > 0.0 ? s.getDp() : 0.0;
  if (s.getAs() > 0.0) dt = std::max(dt, s.getDt());
  capacity.dt = dt;
  capacity.epsT = f.calcSteelStrain(c, dt);
  capacity.fps = s.getFpu() > 0.0 ? f.calcPrestressSteelStress(s.getFpu(), k, c, s.getDp()) : 0.0;
  const double a = f.calcProduct(beta1, c);
  capacity.a = a;
  double bw = s.getBw();
  // While the block stays inside the flange the web width is replaced by the full width, which
  // makes the section rectangular for the moment. A flange thickness of 0 means there is no
  // flange.
  if (c == 0.0) {
    capacity.blockShape = '?';
  } else if (s.getHf() > 0.0 && a > s.getHf()) {
    capacity.blockShape = 'T';
  } else {
    capacity.blockShape = 'R';
    bw = s.getB();
  }
  capacity.Mn = f.calcNominalMoment(s.getB(), bw, s.getHf(), beta1, s.getFc(), a, Aps, capacity.fps,
                                    s.getDp(), s.getAs(), s.getFy(), s.getDs(), Asc, s.getFyc(), s.getDsc());
}

// Finds the tendon stress at ultimate first, since block depth, flange split and moment all depend
// on it. Compression steel takes no part in this strength.
void FlexureChecker::prestressLfdStrength(FlexureFaceResults& face) {
  const FlexureSection& s = face.getSection();
  FlexureCapacity& capacity = face.getCapacity();
  const PrestressSpecLFD& f = *lfdPrestress_;
  const double beta1 = f.calcBeta1(s.getFc());
  capacity.beta1 = beta1;
  capacity.gammaStar = f.getGammaStar(s.getSteelKind());
  const double As = s.getAs();
  const double Aps = s.getAps();
  capacity.rho = f.calcPrestressRatio(As, s.getB(), s.getDs());
  capacity.rhoPrestress = f.calcPrestressRatio(Aps, s.getB(), s.getDp());
  capacity.compressionSteelUsed = false;
  const bool bars = As > 0.0;
  double fsu = f.calcSteelStressAtUltimate(
      capacity.gammaStar, beta1, s.getFc(), capacity.rhoPrestress, s.getFpu(), s.getFpy(),
      bars ? capacity.rho : 0.0, bars ? s.getFy() : 0.0, bars ? s.getDp() : 0.0, bars ? s.getDs() : 0.0);
  fsu = std::max(fsu, 0.0);
  capacity.fsuStar = fsu;
  // This first depth assumes the full width and serves to choose the shape. If it exceeds the
  // flange thickness, the depth is found again below for the web alone.
  double a = f.calcStressBlockDepth(Aps, fsu, As, s.getFy(), s.getFc(), s.getB());
  if (s.getHf() == 0.0 || a <= s.getHf()) {
    capacity.blockShape = 'R';
    capacity.flangeSteelArea = 0.0;
    capacity.webSteelArea = 0.0;
    capacity.Mn = bars ? f.calcNominalMomentRectWithRebar(Aps, fsu, s.getDp(), capacity.rhoPrestress,
                                                          s.getFc(), As, s.getFy(), s.getDs(), capacity.rho)
                       : f.calcNominalMomentRect(Aps, fsu, s.getDp(), capacity.rhoPrestress, s.getFc());
  } else {
    capacity.blockShape = 'T';
    capacity.flangeSteelArea = f.calcFlangeSteelArea(s.getB(), s.getBw(), s.getHf(), s.getFc(), fsu);
    capacity.webSteelArea = f.calcWebSteelArea(Aps, capacity.flangeSteelArea, As, s.getFy(), fsu);
    // The bars are passed as 0 because calcWebSteelArea has already taken As and its yield
    // strength into account; passing them again would count them twice.
    a = f.calcStressBlockDepth(capacity.webSteelArea, fsu, 0.0, 0.0, s.getFc(), s.getBw());
    capacity.Mn =
        bars ? f.calcNominalMomentFlangedWithRebar(capacity.webSteelArea, fsu, s.getDp(), s.getB(), s.getBw(),
                                                   s.getHf(), s.getFc(), As, s.getFy(), s.getDs())
             : f.calcNominalMomentFlanged(capacity.webSteelArea, fsu, s.getDp(), s.getB(), s.getBw(),
                                          s.getHf(), s.getFc());
  }
  capacity.a = a;
  capacity.c = beta1 != 0.0 ? a / beta1 : 0.0;
}

// Solves with the compression steel first and once more without it if it turns out not to yield.
// The second pass has Asc = 0 and skips that test, so the loop runs at most twice.
void FlexureChecker::lfdStrength(FlexureFaceResults& face) {
  const FlexureSection& s = face.getSection();
  FlexureCapacity& capacity = face.getCapacity();
  const ConcreteSpecLFD& f = *lfd_;
  const double beta1 = f.calcBeta1(s.getFc());
  capacity.beta1 = beta1;
  const double As = s.getAs();
  double Asc = s.getAsc();
  double a = 0.0;
  double Asf = 0.0;
  for (;;) {
    // Compression steel is used only while it is smaller than the tension steel: As = 4 with Asc =
    // 4 is solved as if there were none.
    if (As <= Asc) Asc = 0.0;
    a = f.calcStressBlockDepth(s.getB(), s.getFc(), s.getFy(), As, Asc, 0.0);
    // Without a compression block there is no strength, and the capacity keeps its reset values.
    if (a == 0.0) return;
    if (s.getHf() == 0.0 || a <= s.getHf()) {
      capacity.blockShape = 'R';
      Asf = 0.0;
    } else {
      capacity.blockShape = 'T';
      // The flange overhangs are balanced by their own share of steel, Asf, so the depth is found
      // again for the web width with that share passed along.
      Asf = f.calcFlangeSteelArea(s.getB(), s.getBw(), s.getHf(), s.getFc(), s.getFy());
      a = f.calcStressBlockDepth(s.getBw(), s.getFc(), s.getFy(), As, Asc, Asf);
    }
    if (Asc > 0.0) {
      capacity.compressionSteelUsed = f.isCompressionSteelYielding(
          s.getB(), s.getBw(), beta1, s.getFc(), s.getFy(), As, s.getDs(), Asc, s.getDsc(), Asf);
      if (!capacity.compressionSteelUsed) {
        Asc = 0.0;
        continue;
      }
    }
    break;
  }
  capacity.flangeSteelArea = Asf;
  capacity.a = a;
  capacity.c = beta1 != 0.0 ? a / beta1 : 0.0;
  capacity.Mn = f.calcNominalMoment(s.getHf(), a, s.getFy(), As, s.getDs(), Asc, s.getDsc(), Asf);
  // The net tensile strain is reported under both codes.
  capacity.dt = s.getDt();
  if (capacity.c > 0.0)
    capacity.epsT = std::fabs((capacity.dt - capacity.c) * f.getUltimateStrain() / capacity.c);
}

// Works from the section modulus I / yt, so I = 500000 and yt = 25 give 20000; a section without a
// positive yt gets 0 instead of a division by zero. The inputs are stored beside the result in the
// face's capacity.
double FlexureChecker::crackingMoment(FlexureFaceResults& face, double fcpe, double Mdnc) {
  const FlexureSection& s = face.getSection();
  FlexureCapacity& capacity = face.getCapacity();
  const double S = s.getYt() > 0.0 ? s.getI() / s.getYt() : 0.0;
  capacity.fcpe = fcpe;
  capacity.Mdnc = Mdnc;
  double fr = s.getFr();
  // A rupture modulus given with the section wins over the code's value. In the LFD case lfd_
  // serves even when the prestressed formulas are selected, since makeFormulas creates both
  // together.
  if (!(fr > 0.0)) {
    if (lrfd_)
      fr = lrfd_->calcModulusOfRupture(s.getFc(), 0, false) * lrfd_->getDensityFactor(s.getUnitWeight());
    else
      fr = lfd_->calcModulusOfRupture(s.getFc(), 0);
  }
  capacity.fr = fr;
  capacity.Mcr = formulas_->calcCrackingMoment(S, fr, fcpe);
  return capacity.Mcr;
}

// Sets limitCode: 'P' within the limits, 'F' beyond them, 'X' where LRFD sets no such limit for a
// prestressed section, '?' without tension steel. It reads c, epsT, fsuStar and blockShape, so the
// nominal strength must have been computed for the current steel area.
void FlexureChecker::checkReinforcementLimits(FlexureFaceResults& face) {
  const FlexureSection& s = face.getSection();
  FlexureCapacity& capacity = face.getCapacity();
  capacity.limitCode = '?';
  if (s.getAps() == 0.0 && s.getAs() == 0.0) return;
  // With the neutral axis below both steel depths no steel is in tension at those depths, which
  // fails under any code.
  if (capacity.c > std::max(s.getDs(), s.getDp())) {
    capacity.limitCode = 'F';
  } else if (formulas_ == lrfd_.get()) {
    if (s.hasPrestress())
      capacity.limitCode = 'X';
    else
      capacity.limitCode = capacity.epsT >= lrfd_->getStrainLimit() ? 'P' : 'F';
  } else if (formulas_ == lfdPrestress_.get()) {
    const PrestressSpecLFD& f = *lfdPrestress_;
    const double fsu = capacity.fsuStar;
    // These areas and ratios are computed here again because the strain compatibility path does
    // not fill them in.
    if (capacity.blockShape == 'T') {
      capacity.flangeSteelArea = f.calcFlangeSteelArea(s.getB(), s.getBw(), s.getHf(), s.getFc(), fsu);
      capacity.webSteelArea =
          f.calcWebSteelArea(s.getAps(), capacity.flangeSteelArea, s.getAs(), s.getFy(), fsu);
    } else {
      capacity.flangeSteelArea = 0.0;
      capacity.webSteelArea = 0.0;
    }
    capacity.rho = f.calcPrestressRatio(s.getAs(), s.getB(), s.getDs());
    capacity.rhoCompression = f.calcPrestressRatio(s.getAsc(), s.getB(), s.getDp());
    capacity.rhoPrestress = f.calcPrestressRatio(s.getAps(), s.getB(), s.getDp());
    double Asc = s.getAsc();
    double rhoC = capacity.rhoCompression;
    // The first attempt counts the compression steel. If that makes the index zero or negative,
    // the second attempt leaves it out.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (capacity.blockShape == 'T') {
        capacity.reinforcementIndex =
            f.calcReinforcementIndexFlanged(capacity.webSteelArea, fsu, s.getAs(), s.getFy(), Asc, s.getFyc(),
                                            s.getBw(), s.getDp(), s.getFc());
        capacity.Mmax =
            f.calcMaxMomentFlanged(capacity.beta1, s.getFc(), s.getB(), s.getDp(), s.getBw(), s.getHf());
      } else {
        capacity.reinforcementIndex =
            f.calcReinforcementIndex(capacity.rhoPrestress, fsu, capacity.rho, s.getFy(), rhoC, s.getFyc(),
                                     s.getDs(), s.getDp(), s.getFc());
        capacity.Mmax = f.calcMaxMomentRect(capacity.beta1, s.getFc(), s.getB(), s.getDp());
      }
      if (capacity.reinforcementIndex > 0.0) break;
      Asc = 0.0;
      rhoC = 0.0;
    }
    capacity.limitCode = f.isUnderReinforced(capacity.reinforcementIndex, capacity.beta1) ? 'P' : 'F';
  } else {
    const ConcreteSpecLFD& f = *lfd_;
    capacity.flangeSteelArea =
        capacity.blockShape == 'T'
            ? f.calcFlangeSteelArea(s.getB(), s.getBw(), s.getHf(), s.getFc(), s.getFy())
            : 0.0;
    capacity.rho = f.calcSteelRatio(s.getAs(), s.getB(), s.getDs());
    capacity.rhoCompression = f.calcSteelRatio(s.getAsc(), s.getB(), s.getDs());
    capacity.rhoBalanced =
        f.calcBalancedRatio(s.getB(), s.getBw(), capacity.beta1, s.getFc(), s.getFy(), s.getDs(), s.getDsc(),
                            capacity.rhoCompression, capacity.flangeSteelArea);
    capacity.Mmax = f.calcMaxMoment(s.getFc(), s.getFy(), s.getAs(), s.getDs(), capacity.rhoBalanced);
    capacity.limitCode = f.isWithinMaxReinforcement(capacity.rho, capacity.rhoBalanced) ? 'P' : 'F';
  }
  // The closed forms count the bars at their yield strength, so bars that do not reach it fail,
  // even where the code above was 'P' or 'X'. With ds = 30, c = 20, Es = 29000 and a strain of
  // 0.003 the stress is 10 * 29000 * 0.003 / 20 = 43.5, below 60, so the code becomes 'F'.
  if (method_ == ClosedForm && s.getAs() > 0.0 && capacity.c > 0.0) {
    const double Es = formulas_->getRebarModulus();
    if ((s.getDs() - capacity.c) * Es * formulas_->getUltimateStrain() / capacity.c < s.getFy())
      capacity.limitCode = 'F';
  }
}

// Searches for the bar area at which the net tensile strain equals target. More steel deepens the
// neutral axis and lowers the strain, so a strain above target makes the area a lower bound. The
// search overwrites the bar area of the face's section, so pass a copy if the original matters.
double FlexureChecker::areaForStrain(double target, FlexureFaceResults& face) {
  FlexureSection& section = face.getSection();
  double area = 0.01 * section.getAg();
  bool haveLower = false, haveUpper = false;
  double lower = 0.0, upper = 0.0;
  for (int trial = 1; trial <= kMaxAreaTrials; ++trial) {
    section.setTensionRebarArea(area);
    computeNominalStrength(face);
    const double epsT = face.getCapacity().epsT;
    if (epsT == target) break;
    if (epsT > target) {
      haveLower = true;
      lower = area;
    } else {
      haveUpper = true;
      upper = area;
    }
    area = nextArea(area, haveLower, lower, haveUpper, upper);
    // A bound not yet found counts as 0 here, so a search that only halves stops once the area
    // itself is below the tolerance. The area returned is then the next one to try, not the last
    // one computed, so the caller has to set it on the section.
    if (trial >= kFirstToleranceTrial && std::fabs(upper - lower) < areaTolerance_) break;
  }
  return area;
}

// Searches for the largest bar area that still passes checkReinforcementLimits, starting from the
// area of the tension flange. 'P' raises the lower bound and 'F' brings down the upper one.
double FlexureChecker::maxAreaWithinLimits(FlexureFaceResults& face) {
  FlexureSection& section = face.getSection();
  const double flangeArea = section.getTensionFlangeArea();
  double area = flangeArea;
  bool haveLower = false, haveUpper = false;
  double lower = 0.0, upper = 0.0;
  for (int trial = 1; trial <= kMaxAreaTrials; ++trial) {
    section.setTensionRebarArea(area);
    computeNominalStrength(face);
    checkReinforcementLimits(face);
    const char code = face.getCapacity().limitCode;
    // Without a code limit the tension flange area serves as the maximum.
    if (code == 'X') return flangeArea;
    if (code == 'F') {
      haveUpper = true;
      upper = area;
    } else if (code == 'P') {
      haveLower = true;
      lower = area;
    }
    area = nextArea(area, haveLower, lower, haveUpper, upper);
    if (trial >= kFirstToleranceTrial && std::fabs(upper - lower) < areaTolerance_) break;
  }
  return area;
}

// Returns true when the area in trial carries the moment; lower is then the last area tried at a
// strain limit that did not suffice, or 0. A zero moment returns false with both at 0. The face is
// copied, so the searches leave the stored sections and results as they were.
bool FlexureChecker::designRebar(double Mu, double& lower, double& trial, double factor) {
  lower = 0.0;
  trial = 0.0;
  if (Mu == 0.0) return false;
  ensureFormulas();
  FlexureFaceResults face = Mu > 0.0 ? *bottom_ : *top_;
  FlexureSection& section = face.getSection();
  const double demand = std::fabs(Mu);
  const bool prestressed = section.hasPrestress();
  // The tendons are tried alone first; if they carry the moment no bars are designed, and false
  // comes back with both areas at 0.
  if (prestressed) {
    section.setTensionRebarArea(0.0);
    if (demand < designCapacity(face) * factor) return false;
  }
  if (formulas_ == lrfd_.get()) {
    const double limits[] = {lrfd_->getTensionStrainLimit(0),
                             lrfd_->getCompressionStrainLimit(prestressed ? 1 : 0)};
    // The area at the tension strain limit is tried before the one at the compression limit. A
    // failing area becomes lower, so a success at the second limit leaves the answer between lower
    // and trial.
    for (double limit : limits) {
      trial = areaForStrain(limit, face);
      section.setTensionRebarArea(trial);
      if (demand < designCapacity(face)) return true;
      lower = trial;
    }
    // A prestressed LRFD section gets one more attempt at its largest area; without tendons the
    // compression limit is the end of the search.
    if (!prestressed) return false;
  }
  trial = maxAreaWithinLimits(face);
  section.setTensionRebarArea(trial);
  return demand < designCapacity(face);
}

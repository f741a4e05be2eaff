#include "core/AppSettings.h"

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"

// Default value texts, converted each time a default is needed; the f'c and f'ci maxima carry
// two blanks between number and unit.
namespace {

struct DefaultTexts {
  const char* cableStep;
  const char* influenceStep;
  const char* truckStep;
  const char* maxPjack;
  const char* tolPjack;
  const char* maxFpc;
  const char* tolFpc;
  const char* maxFci;
  const char* tolFci;
};

constexpr DefaultTexts kSiDefaults{"0.15 m",    "0.6 m",    "1.5 m",     "180000.0 kN", "45.0 kN",
                                   "56.0  MPa", "1.75 MPa", "56.0  MPa", "1.75 MPa"};
constexpr DefaultTexts kUsDefaults{"0.5 ft",   "2.0 ft",   "5.0 ft",   "40000.0 kip", "10.0 kip",
                                   "8.0  ksi", "0.25 ksi", "8.0  ksi", "0.25 ksi"};

// Defaults of a unit system (0 SI, 1 US), or none.
const DefaultTexts* defaultsOf(int index) {
  return index == 0 ? &kSiDefaults : index == 1 ? &kUsDefaults : nullptr;
}

}  // namespace

int AppSettings::defaultsIndex() const {
  if (!unitSystem_ || !parser_) return -1;
  const int system = unitSystem_();
  return system == 0 || system == 1 ? system : -1;
}

void AppSettings::getDefaultSteps(double& influenceStep, double& truckStep) const {
  if (const DefaultTexts* texts = defaultsOf(defaultsIndex())) {
    influenceStep = parseDefault(texts->influenceStep);
    truckStep = parseDefault(texts->truckStep);
  }
}

void AppSettings::getDefaultCableDiscretizationStep(double& step) const {
  if (const DefaultTexts* texts = defaultsOf(defaultsIndex())) step = parseDefault(texts->cableStep);
}

void AppSettings::getDefaultPSDSettings(int& evenSteps, int& failIterations, double& maxPjack,
                                        double& tolPjack, double& maxFpc, double& tolFpc, double& maxFci,
                                        double& tolFci) const {
  evenSteps = 4;
  failIterations = 8;
  if (const DefaultTexts* texts = defaultsOf(defaultsIndex())) {
    maxPjack = parseDefault(texts->maxPjack);
    tolPjack = parseDefault(texts->tolPjack);
    maxFpc = parseDefault(texts->maxFpc);
    tolFpc = parseDefault(texts->tolFpc);
    maxFci = parseDefault(texts->maxFci);
    tolFci = parseDefault(texts->tolFci);
  }
}

void AppSettings::applyCableStepDefault() {
  getDefaultCableDiscretizationStep(cableDiscretizationStep_);
}

void AppSettings::applyStepDefaults() {
  getDefaultSteps(influenceStep_, truckStep_);
}

void AppSettings::applyDesignDefaults() {
  getDefaultPSDSettings(psdEvenSteps_, psdFailIters_, psdMaxPjack_, psdTolPjack_, psdMaxFpc_, psdTolFpc_,
                        psdMaxFci_, psdTolFci_);
}

int AppSettings::getPSDIterations(std::string selector) const {
  if (selector == "even") return psdEvenSteps_;
  if (selector == "fail") return psdFailIters_;
  return 0;
}

void AppSettings::setPSDIterations(std::string selector, int value) {
  if (selector == "even") psdEvenSteps_ = value;
  if (selector == "fail") psdFailIters_ = value;
}

namespace {

double select(const std::string& selector, double maximum, double tolerance) {
  if (selector == "max") return maximum;
  if (selector == "tol") return tolerance;
  return 0.0;
}

void assign(const std::string& selector, double value, double& maximum, double& tolerance) {
  if (selector == "max") maximum = value;
  if (selector == "tol") tolerance = value;
}

}  // namespace

double AppSettings::getPSDPjack(std::string selector) const {
  return select(selector, psdMaxPjack_, psdTolPjack_);
}
double AppSettings::getPSDFpc(std::string selector) const {
  return select(selector, psdMaxFpc_, psdTolFpc_);
}
double AppSettings::getPSDFci(std::string selector) const {
  return select(selector, psdMaxFci_, psdTolFci_);
}
void AppSettings::setPSDPjack(std::string selector, double value) {
  assign(selector, value, psdMaxPjack_, psdTolPjack_);
}
void AppSettings::setPSDFpc(std::string selector, double value) {
  assign(selector, value, psdMaxFpc_, psdTolFpc_);
}
void AppSettings::setPSDFci(std::string selector, double value) {
  assign(selector, value, psdMaxFci_, psdTolFci_);
}

void AppSettings::persist(Persistence& persistence) {
  AppObject::persist(persistence);

  if (persistence.isLoading()) {
    // A key the file lacks keeps the field, which after the manager's reset is its default.
    persistence.transferReal("CableDiscretizationStep", cableDiscretizationStep_);
    persistence.transferReal("InfluenceStep", influenceStep_);
    persistence.transferReal("TruckStep", truckStep_);
    if (std::string words = truckStepProblem(truckStep_); persistence.holdsKey("TruckStep") && !words.empty())
      throw PersistenceException(words + ": TruckStep of the analysis settings at line " +
                                 std::to_string(persistence.lastLine()) + " is " +
                                 PersistentDataItem::realText(truckStep_ + 0.0) + ".");
    persistence.transferInt("PSDevenSteps", psdEvenSteps_);
    persistence.transferInt("PSDfailIters", psdFailIters_);
    persistence.transferReal("PSDmaxPjack", psdMaxPjack_);
    persistence.transferReal("PSDtolPjack", psdTolPjack_);
    persistence.transferReal("PSDmaxFpc", psdMaxFpc_);
    persistence.transferReal("PSDtolFpc", psdTolFpc_);
    persistence.transferReal("PSDmaxFci", psdMaxFci_);
    persistence.transferReal("PSDtolFci", psdTolFci_);
    snapToDefaults();
    return;
  }

  // Only values that differ from the defaults of the current unit system are written.
  // Starting from the current values, a unit system without defaults writes no real value.
  double cableStep = cableDiscretizationStep_;
  double influenceStep = influenceStep_;
  double truckStep = truckStep_;
  int evenSteps = psdEvenSteps_;
  int failIterations = psdFailIters_;
  double maxPjack = psdMaxPjack_;
  double tolPjack = psdTolPjack_;
  double maxFpc = psdMaxFpc_;
  double tolFpc = psdTolFpc_;
  double maxFci = psdMaxFci_;
  double tolFci = psdTolFci_;
  getDefaultCableDiscretizationStep(cableStep);
  getDefaultSteps(influenceStep, truckStep);
  getDefaultPSDSettings(evenSteps, failIterations, maxPjack, tolPjack, maxFpc, tolFpc, maxFci, tolFci);
  auto real = [&persistence](const char* key, double& field, double defaultValue) {
    if (field != defaultValue) persistence.transferReal(key, field);
  };
  auto integer = [&persistence](const char* key, int& field, int defaultValue) {
    if (field != defaultValue) persistence.transferInt(key, field);
  };
  real("CableDiscretizationStep", cableDiscretizationStep_, cableStep);
  real("InfluenceStep", influenceStep_, influenceStep);
  // A step that is not one (a manager whose defaults were never applied holds 0) is not written:
  // reading refuses it.
  if (isTruckStep(truckStep_)) real("TruckStep", truckStep_, truckStep);
  integer("PSDevenSteps", psdEvenSteps_, evenSteps);
  integer("PSDfailIters", psdFailIters_, failIterations);
  real("PSDmaxPjack", psdMaxPjack_, maxPjack);
  real("PSDtolPjack", psdTolPjack_, tolPjack);
  real("PSDmaxFpc", psdMaxFpc_, maxFpc);
  real("PSDtolFpc", psdTolFpc_, tolFpc);
  real("PSDmaxFci", psdMaxFci_, maxFci);
  real("PSDtolFci", psdTolFci_, tolFci);
}

void AppSettings::snapToDefaults() {
  if (!parser_) return;
  // A default of one unit system that an older save in the other kept, written to fifteen digits,
  // reads back a rounding away from the default and would count as the user's own value from then
  // on: the report would list it and every later save write it. A value that fifteen digits write
  // as a default does is that default.
  for (int system : {0, 1}) {
    const DefaultTexts* texts = defaultsOf(system);
    const struct {
      double& field;
      const char* text;
    } reals[] = {{cableDiscretizationStep_, texts->cableStep},
                 {influenceStep_, texts->influenceStep},
                 {truckStep_, texts->truckStep},
                 {psdMaxPjack_, texts->maxPjack},
                 {psdTolPjack_, texts->tolPjack},
                 {psdMaxFpc_, texts->maxFpc},
                 {psdTolFpc_, texts->tolFpc},
                 {psdMaxFci_, texts->maxFci},
                 {psdTolFci_, texts->tolFci}};
    for (const auto& real : reals) {
      const double value = parseDefault(real.text);
      if (real.field != value &&
          PersistentDataItem::realTextDigits(real.field, 15) == PersistentDataItem::realTextDigits(value, 15))
        real.field = value;
    }
  }
}

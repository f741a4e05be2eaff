/*
 * Runs the code checks of the bridge's points and keeps the records the reports ask for.
 * prepareChecks comes first: it registers the answers with the router and builds a cross-section,
 * a flexure design and a shear design per point, without which checkPoint returns at once. A span
 * point then goes through flexure trials until the bars settle, shear trials until the stirrups
 * settle, and the girders of a skewed section, each stage using what the earlier ones found. The
 * prestress stress checks are a separate run. The provideData overloads answer requests with
 * pointers into the lists kept here.
 */
#include "checks/SpecCheckDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "checks/CrossSection.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureChecker.h"
#include "checks/FlexureException.h"
#include "checks/FlexureFaceResults.h"
#include "checks/FlexureSection.h"
#include "checks/ShearCheckResults.h"
#include "checks/ShearChecker.h"
#include "checks/ShearDesignInfo.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "formulas/PointStressChecks.h"
#include "formulas/PrestressSpecLFD.h"
#include "formulas/ResultCheck.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "model/BPcomputer.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/GeneralData.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportPSResults.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PrestressLossManager.h"
#include "sections/GirderShape.h"
#include "spec/Specification.h"
#include "units/UnitCatalogue.h"

namespace {

// Starting value for a search for the smallest ratio; it is what remains when no check was judged,
// so it reads as passing by a wide margin.
constexpr double kNoRatio = 9.9e9;
constexpr int kStrength = 1;
constexpr int kExtreme = 2;
constexpr int kFinalStage = 2;
constexpr int kPermanentGroup = 0;
constexpr int kExternalGroup = 3;
constexpr int kAllGroup = 4;

bool isSpan(const BridgeObject* member) {
  return dynamic_cast<const Span*>(member) != nullptr;
}

// ShearCheckResults keeps its point in a field, so this plain overload is chosen for it; the
// template below serves the records that have getPoint and drops out of overload resolution for a
// type without it.
BridgePoint* pointOf(const ShearCheckResults& record) {
  return record.point;
}
template <class Record>
auto pointOf(const Record& record) -> decltype(record.getPoint()) {
  return record.getPoint();
}

// Scans from the front, so with duplicate records of a point the earliest is returned; null when
// there is none.
template <class Record>
Record* findByPoint(const std::vector<std::unique_ptr<Record>>& list, const BridgePoint* point) {
  for (const auto& record : list)
    if (pointOf(*record) == point) return record.get();
  return nullptr;
}

// The point's first record through the list's index; a record found there whose point is no
// longer the one it was indexed under sends the look-up along the list instead.
template <class Record>
Record* findIndexed(const std::vector<std::unique_ptr<Record>>& list,
                    const std::unordered_map<const BridgePoint*, std::size_t>& index,
                    const BridgePoint* point) {
  const auto found = index.find(point);
  if (found == index.end()) return nullptr;
  if (found->second < list.size() && pointOf(*list[found->second]) == point) return list[found->second].get();
  return findByPoint(list, point);
}

// Indexes the record just appended to the list, unless its point has an earlier one.
template <class Record>
void indexLast(const std::vector<std::unique_ptr<Record>>& list,
               std::unordered_map<const BridgePoint*, std::size_t>& index) {
  index.emplace(pointOf(*list.back()), list.size() - 1);
}

template <class Record>
std::vector<Record*> pointersOf(const std::vector<std::unique_ptr<Record>>& list) {
  std::vector<Record*> out;
  out.reserve(list.size());
  for (const auto& record : list) out.push_back(record.get());
  return out;
}

CombinedResponse* askResponse(BridgePoint* point, int pointList, const std::string& name) {
  TransportResponse request;
  request.setProvider(ProviderKind::loadManager);
  request.setPoint(point, pointList);
  request.setResponseName(name);
  documentContext().results().ask(request);
  // The request is filled by whoever answers it; no response at all becomes null, which callers
  // must test before use.
  return request.getResponses().empty() ? nullptr : request.getResponse();
}

// Returns the six force components of one load type at the point. The callers here read index 0 as
// axial force, 1 as shear and 5 as moment. The array starts at zero, so components nobody writes
// stay zero.
SixValues askForces(BridgePoint* point, ProviderKind provider, int loadType, bool keyed) {
  Transport6DOF request;
  request.setProvider(provider);
  request.setPoint(point);
  request.setLoadType(loadType);
  if (keyed) request.setLoadKey(1, -1);
  documentContext().results().ask(request);
  SixValues values{};
  request.getValues(point, values);
  return values;
}

ShearFlexureValues flexureValuesOf(const FlexureFaceResults& face) {
  const FlexureCapacity& capacity = face.getCapacity();
  // The braces fill ShearFlexureValues by position, so their order must follow that struct's
  // members: de, Mn, fps, fsuStar.
  return ShearFlexureValues{capacity.de, capacity.Mn, capacity.fps, capacity.fsuStar};
}

// The moment of the larger size of the two and its companion shear, M+ on a tie.
void governingMoment(const CombinedResponse& response, const LoadComb* governing, double& Mmax, double& Vi) {
  Mmax = 0.0;
  Vi = 0.0;
  if (governing == nullptr) return;
  double minMoment = 0.0, minShear = 0.0, maxMoment = 0.0, maxShear = 0.0;
  response.getMomentValues(governing, minMoment, minShear, maxMoment, maxShear, kExternalGroup, kFinalStage);
  // Sizes are compared without sign but the signed value is kept, together with the shear that
  // belongs to it: moments of 500 and -800 give Mmax = -800 and Vi = minShear.
  if (std::abs(maxMoment) >= std::abs(minMoment)) {
    Mmax = maxMoment;
    Vi = maxShear;
  } else {
    Mmax = minMoment;
    Vi = minShear;
  }
}

// The four demand cases of one combination: V+, V-, M+, M-.
struct ShearCases {
  // The four vectors run in parallel: index i is the same case in each of them and in caseNames,
  // so an added or moved case must change all of these together.
  std::vector<double> Vu;
  std::vector<double> Mu;
  std::vector<double> Nu;
  std::vector<double> Tu;
};

// Two queries make the four cases: the shear extremes bring their companion moments, and the
// moment extremes bring their companion shears. Axial force and torsion come once, from the shear
// query, and are repeated for every case. The two "second" values are needed for the call but not
// used.
ShearCases shearCasesOf(const CombinedResponse& response, const LoadComb* combination, int group) {
  double minShear = 0.0, minMomentWithShear = 0.0, minSecond = 0.0;
  double maxShear = 0.0, maxMomentWithShear = 0.0, maxSecond = 0.0;
  double axial = 0.0, torsion = 0.0;
  response.getShearValues(combination, minShear, minMomentWithShear, minSecond, maxShear, maxMomentWithShear,
                          maxSecond, axial, torsion, group, kFinalStage);
  double minMoment = 0.0, shearWithMin = 0.0, maxMoment = 0.0, shearWithMax = 0.0;
  response.getMomentValues(combination, minMoment, shearWithMin, maxMoment, shearWithMax, group, kFinalStage);
  ShearCases cases;
  cases.Vu = {maxShear, minShear, shearWithMax, shearWithMin};
  cases.Mu = {maxMomentWithShear, minMomentWithShear, maxMoment, minMoment};
  cases.Nu = {axial, axial, axial, axial};
  cases.Tu = {torsion, torsion, torsion, torsion};
  return cases;
}

const std::vector<std::string>& caseNames() {
  static const std::vector<std::string> names{"V+", "V-", "M+", "M-"};
  return names;
}

// The governing strength check of a trial: the smallest capacity ratio of the judged shear
// strength checks and, only when every one of them passes, of the minimum-stirrup checks too.
struct ShearGoverning {
  double ratio = kNoRatio;
  std::string kind;
  double areaLimit = 0.0;
  bool checked = false;
};

// Walks one kind of check across all recorded cases and keeps the smallest absolute ratio, along
// with the text and area limit of the record it came from. Checks that are neither OK nor NG are
// passed over. The comparison is strict, so the first of equal ratios stays.
ShearGoverning governingShear(const ShearCheckResults& results, bool lrfd) {
  ShearGoverning kept;
  auto consider = [&kept](const ResultCheck& check, const std::string& kind, double areaLimit) {
    if (!check.isOK() && !check.isNG()) return;
    kept.checked = true;
    const double ratio = std::abs(check.getRatio());
    if (ratio < kept.ratio) {
      kept.ratio = ratio;
      kept.kind = kind;
      kept.areaLimit = areaLimit;
    }
  };
  auto walk = [&](int place) {
    if (lrfd) {
      for (const ShearCheckLRFD& record : results.lrfdChecks)
        consider(*record.checks()[static_cast<std::size_t>(place)], record.governingText, record.areaLimit);
      return;
    }
    for (std::size_t i = 0; i < results.lfdChecks.size(); ++i) {
      // The sign of the case picks the capacity side: "-" takes the top, anything else the bottom.
      // A case without a recorded sign counts as "+".
      const std::string sign = i < results.caseSigns.size() ? results.caseSigns[i] : "+";
      const ShearCapacityLFD& side = sign == "-" ? results.topCapacityLFD : results.bottomCapacityLFD;
      consider(*results.lfdChecks[i].checks()[static_cast<std::size_t>(place)], side.governingText,
               side.areaLimit);
    }
  };
  // The strength check sits at place 2 of an LRFD record and at place 0 of an LFD record; place 1
  // is the minimum-stirrup check in both.
  walk(lrfd ? 2 : 0);
  // With strength ratios of 1.4 and 1.1 the kept 1.1 lets the minimum-stirrup checks in, and one
  // at 0.8 would then govern. With a strength ratio of 0.9 they are not looked at. When no
  // strength check was judged, the ratio is still kNoRatio, so they are looked at too.
  if (kept.ratio >= 1.0) walk(1);
  return kept;
}

double inchesPerFoot() {
  return UnitCatalogue::kFoot / UnitCatalogue::kInch;
}

// The number of webs: the interior ones and each exterior web that has a thickness.
int countWebs(const GirderShape& shape) {
  // A negative interior count is taken as zero, so it cannot cancel the exterior webs counted
  // below.
  int n = std::max(0, shape.getNumberOfInteriorWebs());
  if (shape.getExteriorWebThick(0) > 0.0) ++n;
  if (shape.getExteriorWebThick(1) > 0.0) ++n;
  return n;
}

// Picks the web that stands for a girder and reports its side as ShearDesignInfo codes it (1 left,
// 0 right, 2 none). Girder 0 is the exterior web on the obtuse side, 1 the interior web next to
// it, 2 the opposite exterior web. A skew of 20 in the first half puts the obtuse side left, so
// girder 0 takes exterior web 0 and side 1; in the second half the same skew takes web 1 and side
// 0.
double girderWebThickness(const GirderShape& shape, int girder, double skew, bool firstHalf, int& side) {
  const bool obtuseLeft = (firstHalf && skew >= 0.0) || (!firstHalf && skew < 0.0);
  // The thicknesses are read only when interior webs exist; otherwise the empty vector makes
  // girder 1 return 0 below instead of reaching front() or back().
  const std::vector<double> interior =
      shape.getNumberOfInteriorWebs() > 0 ? shape.getInteriorWebThicks() : std::vector<double>{};
  switch (girder) {
    case 0:
      side = obtuseLeft ? 1 : 0;
      return shape.getExteriorWebThick(obtuseLeft ? 0 : 1);
    case 1:
      side = obtuseLeft ? 1 : 0;
      if (interior.empty()) return 0.0;
      return obtuseLeft ? interior.front() : interior.back();
    case 2:
      side = obtuseLeft ? 0 : 1;
      return shape.getExteriorWebThick(obtuseLeft ? 1 : 0);
    default:
      side = 2;
      return 0.0;
  }
}

}  // namespace

SpecCheckDriver::SpecCheckDriver() : specification_(documentContext().specification()) {}

SpecCheckDriver::~SpecCheckDriver() {
  // The registered answers capture this, so they have to be withdrawn before the driver goes. The
  // router is held by plain pointer and must therefore still be alive here.
  if (router_ != nullptr) router_->withdraw(ProviderKind::codeChecks);
}

void SpecCheckDriver::registerAnswers(ResultRouter& router) {
  // Moving to another router first withdraws the answers from the old one, which would otherwise
  // keep calling this driver.
  if (router_ != nullptr && router_ != &router) router_->withdraw(ProviderKind::codeChecks);
  router_ = &router;
  constexpr ProviderKind kind = ProviderKind::codeChecks;
  router.answer<TransportPSResults>(kind, [this](TransportPSResults& request) { provideData(request); });
  router.answer<TransportBeamSpecCheck>(kind,
                                        [this](TransportBeamSpecCheck& request) { provideData(request); });
  router.answer<TransportShearCheck>(kind, [this](TransportShearCheck& request) { provideData(request); });
}

// ----- preparation -----------------------------------------------------------------------------

void SpecCheckDriver::prepareChecks() {
  // Rebuilds the design records from the model's current points. Clearing the lists destroys the
  // old records, so pointers to them that an earlier request received are no longer valid. Without
  // a model the lists stay empty and later look-ups return null.
  registerAnswers(documentContext().results());
  crossSections_.clear();
  flexDesigns_.clear();
  shearDesigns_.clear();
  designIndex_.clear();
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr) return;
  for (BridgePoint* point : model->getBridgePoints(nullptr, 1)) {
    crossSections_.push_back(std::make_unique<CrossSection>(point));
    auto flexure = std::make_unique<FlexDesignInfo>();
    flexure->setPoint(point);
    flexDesigns_.push_back(std::move(flexure));
    auto shear = std::make_unique<ShearDesignInfo>();
    shear->setPoint(point);
    shearDesigns_.push_back(std::move(shear));
    // The three lists grow by one record each per pass, so a single position serves them all; a
    // list filled under some condition would break the shared index. emplace keeps the first
    // position if a point comes twice.
    designIndex_.emplace(point, crossSections_.size() - 1);
  }
}

void SpecCheckDriver::runLossStressChecks() {
  if (PrestressLossManager* losses = documentContext().prestressLossManager()) losses->checkStresses();
}

CrossSection* SpecCheckDriver::findCrossSection(const BridgePoint* point) const {
  return findIndexed(crossSections_, designIndex_, point);
}

FlexDesignInfo* SpecCheckDriver::findFlexDesignInfo(const BridgePoint* point) const {
  return findIndexed(flexDesigns_, designIndex_, point);
}

ShearDesignInfo* SpecCheckDriver::findShearDesignInfo(const BridgePoint* point) const {
  return findIndexed(shearDesigns_, designIndex_, point);
}

bool SpecCheckDriver::shearListsOutOfStep() const {
  // Only the common length is compared. Designs exist for every prepared point, results only for
  // points that were checked: designs for A, B, C with results for A, C differ at position 1 and
  // give true, while points missing at the end give false.
  const std::size_t n = std::min(shearResults_.size(), shearDesigns_.size());
  for (std::size_t i = 0; i < n; ++i)
    if (shearResults_[i]->point != shearDesigns_[i]->getPoint()) return true;
  return false;
}

// ----- prestress stress checks -----------------------------------------------------------------

void SpecCheckDriver::runPSStressChecks(const std::string& responseName) {
  // The old results go before any early return, so a run without a specification, or with a type
  // other than LRFD and LFD, leaves an empty list rather than the results of the previous run.
  psStressResults_.clear();
  psStressIndex_.clear();
  if (responseName != "respPjack") advanceProgress("Performing PS Stress Checks...");
  if (specification_ == nullptr) return;
  if (specification_->getSpecType() == Specification::kLRFD)
    runPSStressChecksLRFD(responseName);
  else if (specification_->getSpecType() == Specification::kLFD)
    runPSStressChecksLFD(responseName);
}

void SpecCheckDriver::runPSStressChecksLRFD(const std::string& responseName) {
  runStressChecks(responseName, true);
}

void SpecCheckDriver::runPSStressChecksLFD(const std::string& responseName) {
  runStressChecks(responseName, false);
}

// Checks each point that has a prestress loss frame against the limits of one specification; both
// formula sets are built, and lrfd chooses between them row by row. Points without a frame get no
// record.
void SpecCheckDriver::runStressChecks(const std::string& responseName, bool lrfd) {
  const PrestressLossManager* losses = documentContext().prestressLossManager();
  const BridgeModel* model = documentContext().bridgeModel();
  if (losses == nullptr || model == nullptr) return;
  const ConcreteSpecLRFD lrfdFormulas(specification_);
  const PrestressSpecLFD lfdFormulas(specification_);
  const GeneralData* general = model->getModelInput() ? model->getModelInput()->getGeneralData() : nullptr;
  // Missing general data counts as not moderate corrosion and as bonded tendons, which gives
  // exposure 0 and stressCase 0.
  const bool notSevere = general != nullptr && general->isModerateCorrosion();
  const bool unbonded = general != nullptr && general->isUnbonded();
  const int exposure = notSevere ? 1 : 0;
  const int stressCase = unbonded ? 1 : 0;

  struct Row {
    const char* name;
    const char* stage;
    const char* kind;
    const char* combination;
    int stageId;
  };
  // The position of a row carries meaning: the tension flag, the switch that picks the limit, the
  // "Not Checked" case and the remark all test the row number, and the loop bound is the literal
  // 6. Moving or adding a row means changing those places as well.
  static const Row kRows[] = {
      {"Initial Comp  (Stage 1)", "initial", "compression", "ALL_LOADS_PRESTRESS", 0},
      {"Initial Tens  (Stage 1)", "initial", "tension", "ALL_LOADS_PRESTRESS", 0},
      {"Final Comp  (Permanent)", "final", "compression", "PERMANENT", 1},
      {"Final Comp  (All Loads)", "final", "compression", "ALL_LOADS_PRESTRESS", 1},
      {"Final Tens  (All Loads)", "final", "tension", "ALL_LOADS_PRESTRESS", 1},
      {"Final Tens  (DL + ADL + PS)", "final", "tension", "DL+ADL+PS", 1},
  };

  ResultCheck check;
  for (BridgePoint* point : model->getBridgePoints(nullptr, 0)) {
    const FramePrestressLoss* frame = losses->findFrameLossAtPoint(point);
    if (frame == nullptr) continue;
    auto record = std::make_unique<PointStressChecks>();
    record->setPoint(point);
    const CrossSection* section = findCrossSection(point);
    // Stands in for a point that prepareChecks made no cross-section for. It is declared at loop
    // level so that the section pointer stays valid through all rows of the point.
    CrossSection pointSection(point, nullptr, nullptr);
    if (section == nullptr) section = &pointSection;
    const CombinedResponse* response = askResponse(point, 0, responseName);

    double density = 0.0, unitWeight = 0.0;
    frame->getDensityAndUnitWeight(density, unitWeight);
    const double fci = frame->getFci();
    const double fc = frame->getFprimeC();

    for (int row = 0; row < 6; ++row) {
      const Row& r = kRows[row];
      // An inactive check adds nothing, so a record can hold fewer than six checks and a check's
      // place in it is not its row number.
      if (!losses->isDesignCheckActive(r.stage, r.kind, *point)) continue;
      const int tension = row == 1 || row == 4 || row == 5 ? 1 : 0;
      std::string description;
      // Without a response the stress is taken as 0 and still compared with the limit, under an
      // empty description.
      const double stress = response != nullptr ? getGoverningStress(*response, *section, 0, r.stageId,
                                                                     tension, r.combination, description)
                                                : 0.0;
      double limit = 0.0;
      switch (row) {
        case 0:
          limit = lrfd ? lrfdFormulas.getInitialCompressionLimit(fci)
                       : lfdFormulas.getInitialCompressionLimit(fci);
          break;
        case 1:
          limit = lrfd ? lrfdFormulas.getInitialTensionLimit(fci, unitWeight, stressCase)
                       : lfdFormulas.getInitialTensionLimit(fci, stressCase);
          break;
        case 2:
          limit = lrfd ? lrfdFormulas.getPermanentCompressionLimit(fc)
                       : lfdFormulas.getPermanentCompressionLimit(fc);
          break;
        case 3:
          limit = lrfd ? lrfdFormulas.getServiceCompressionLimit(fc, 1.0)
                       : lfdFormulas.getServiceCompressionLimit(fc, 1.0);
          break;
        case 4:
          // The final all-loads tension limit is the one limit scaled by the frame's own tension
          // allowance; an allowance of 0 permits no tension there.
          limit = (lrfd ? lrfdFormulas.getServiceTensionLimit(fc, unitWeight, unbonded, exposure)
                        : lfdFormulas.getServiceTensionLimit(fc, unbonded, exposure)) *
                  frame->getAllowTension();
          break;
        default:
          limit = lrfd ? lrfdFormulas.getPermanentTensionLimit() : lfdFormulas.getPermanentTensionLimit(fc);
          break;
      }
      // One check object serves every row of every point, so the name, remark and verdict of the
      // previous row have to be cleared first.
      check.reset();
      check.setRemark("");
      check.setName(r.name);
      // LRFD with unbonded tendons reports this row as not checked, whatever the stress is.
      if (row == 5 && lrfd && unbonded) {
        check.setNotApplicable("Not Checked");
      } else {
        check.checkStress(stress, limit);
      }
      // Stresses here are positive in compression, so a negative one is tension; the reminder
      // about bars is given for the initial tension row with bonded tendons.
      if (row == 1 && stress < 0.0 && !unbonded)
        check.setRemark(lrfd ? "Check As to resist tension (5.9.2.3.1b)"
                             : "Check As to resist tension (9.15.2)");
      record->addCheck(check, description);
    }
    psStressResults_.push_back(std::move(record));
    indexLast(psStressResults_, psStressIndex_);
  }
}

double SpecCheckDriver::getGoverningStress(const CombinedResponse& response, const CrossSection& section,
                                           int limitStateType, int stageId, int tension,
                                           const std::string& namedCombination,
                                           std::string& description) const {
  // Finds the governing fibre stress over the combinations in two steps: within a combination, the
  // worse of top and bottom for M+ and M- and then the worse of those two; after that, the worst
  // combination. The description names the winner, such as a combination name followed by "M+
  // top". With no combination left after filtering, the result is 0 and the description is empty.
  description.clear();
  std::vector<LoadComb*> combinations = response.getLoadCombinations(limitStateType);
  filterStressCombinations(combinations, tension);
  if (combinations.empty()) return 0.0;

  const BridgePoint* point = section.getPoint();
  double result = 0.0;
  bool first = true;
  for (const LoadComb* combination : combinations) {
    double minMoment = 0.0, maxMoment = 0.0, minShear = 0.0, maxShear = 0.0, axial = 0.0;
    response.getNamedCombination(combination, stageId, namedCombination, minMoment, maxMoment, minShear,
                                 maxShear, axial);
    int which = 1;
    double top = 0.0, bottom = 0.0;
    getFibreStresses(point, maxMoment, axial, top, bottom);
    const double positive = pickGoverning(top, bottom, tension, which);
    const std::string positiveLabel = which == 1 ? "M+ top" : "M+ bot";
    which = 1;
    getFibreStresses(point, minMoment, axial, top, bottom);
    const double negative = pickGoverning(top, bottom, tension, which);
    const std::string negativeLabel = which == 1 ? "M- top" : "M- bot";

    double value = 0.0;
    std::string label;
    // With equal stresses the comparison could not tell the two apart, so the sign of the maximum
    // moment chooses the label.
    if (positive == negative) {
      value = positive;
      label = maxMoment >= 0.0 ? positiveLabel : negativeLabel;
    } else {
      which = 1;
      value = pickGoverning(negative, positive, tension, which);
      // The negative-moment value is passed first, so which == 1 means M- here.
      label = which == 1 ? negativeLabel : positiveLabel;
    }
    const std::string named = combination->getLoadCombName() + " " + label;
    // The first combination is taken as it is. Comparing it with the starting 0 would be wrong: in
    // a tension search over 5 and 3 the smaller 0 would win, although no combination has that
    // stress.
    if (first) {
      result = value;
      description = named;
      first = false;
      continue;
    }
    which = 1;
    result = pickGoverning(result, value, tension, which);
    // On a tie which stays 1, so the earlier combination keeps its name.
    if (which == 2) description = named;
  }
  return result;
}

// Gives the stress at the top and bottom fibres, compression positive, from a moment that
// compresses the top when positive and an axial force that is negative in compression. With P =
// -1000, Area = 50, M = 2000, Ixx = 200, CG2top = 2 and CG2bottom = 3, the axial part is -20, so
// top = 20 + 20 = 40 and bottom = 20 - 30 = -10, which is tension.
void SpecCheckDriver::getFibreStresses(const BridgePoint* point, double M, double P, double& top,
                                       double& bottom) {
  top = 0.0;
  bottom = 0.0;
  if (point == nullptr) return;
  const BPcomputer at(point);
  const SectionProperties section = at.getSectionProperties();
  // A zero area or inertia drops its term instead of dividing by zero.
  const double axial = section.Area != 0.0 ? P / section.Area : 0.0;
  const double topBending = section.Ixx != 0.0 ? M * section.CG2top / section.Ixx : 0.0;
  const double bottomBending = section.Ixx != 0.0 ? M * section.CG2bottom / section.Ixx : 0.0;
  top = topBending - axial;
  bottom = -axial - bottomBending;
}

// Mode 0 returns the larger value, which is the governing compression, and mode 1 the smaller, the
// governing tension. which tells whether the first or second argument won, with ties going to the
// first. Any other mode returns 0 and leaves which untouched.
double SpecCheckDriver::pickGoverning(double first, double second, int mode, int& which) {
  if (mode == 0) {
    which = second > first ? 2 : 1;
    return which == 2 ? second : first;
  }
  if (mode == 1) {
    which = second < first ? 2 : 1;
    return which == 2 ? second : first;
  }
  return 0.0;
}

void SpecCheckDriver::filterStressCombinations(std::vector<LoadComb*>& combinations, int tension) const {
  if (specification_ == nullptr) return;
  const std::string kind = tension == 1 ? "TENSION" : "COMPRESSION";
  // Runs from the back so that an erase moves only entries already visited; the decrement inside
  // the condition lets the unsigned index stop cleanly at 0.
  for (std::size_t i = combinations.size(); i-- > 0;) {
    bool builtIn = false;
    bool applies = false;
    specification_->checkLimitState(combinations[i]->getLoadCombName(), kind, builtIn, applies);
    // A combination goes only when the specification knows its name and says it does not apply;
    // names it does not know stay in.
    if (builtIn && !applies) combinations.erase(combinations.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ----- span checks -----------------------------------------------------------------------------

void SpecCheckDriver::runSpecChecks() {
  const BridgeModel* model = documentContext().bridgeModel();
  if (model != nullptr) {
    try {
      for (BridgePoint* point : model->getBridgePoints(nullptr, 0)) {
        // Cancelling is looked at between points, so a point that has been started is finished
        // with all its records.
        if (cancelRequested()) return;
        // With its unit, as the factoring names its points: a bare station cannot be read back.
        advanceProgress("Performing Specification Checks  (" + point->getDescription(true, true, true, 30) +
                        ")...");
        CombinedResponse* response = askResponse(point, 1, std::string());
        // Points off the spans and points without a response are skipped; they keep their design
        // records but get no results, which is how the shear lists can fall out of step.
        if (isSpan(point->getMember()) && response != nullptr) checkPoint(point, response);
      }
    } catch (const FlexureException& error) {
      // The try block encloses the whole loop, so one exception ends the checks of all remaining
      // points; points finished before it keep their results.
      reportMessage(std::string(error.what()) + "\n(flexure spec checks will not be performed)", true);
    }
  }
  // Compared once here, when the lists are filled, and read later by the shear answer.
  shearListsOutOfStep_ = shearListsOutOfStep();
}

// Collects the dead load and prestress effects that the flexure and shear checks share. A load
// type that is not active is not asked for, and its fields keep the values PointEffects starts
// with.
SpecCheckDriver::PointEffects SpecCheckDriver::computeEffects(BridgePoint* point) const {
  PointEffects effects;
  const LoadManager* loads = documentContext().loadManager();
  if (loads != nullptr && loads->isLoadTypeActive(0, -1)) {
    const SixValues dead = askForces(point, ProviderKind::structuralModel, RequestLoad::dead, true);
    effects.deadMoment = dead[5];
    effects.deadShear = dead[1];
    getFibreStresses(point, dead[5], dead[0], effects.deadTop, effects.deadBottom);
  }
  if (loads != nullptr && loads->isLoadTypeActive(3, -1)) {
    const SixValues total =
        askForces(point, ProviderKind::prestressLosses, RequestLoad::prestressAfterLosses, false);
    const SixValues secondary =
        askForces(point, ProviderKind::prestressLosses, RequestLoad::secondaryPrestress, false);
    getFibreStresses(point, total[5], total[0], effects.prestressTop, effects.prestressBottom);
    double unused = 0.0;
    // With no moment both fibres carry the same stress, so the top value is enough and the bottom
    // one is dropped.
    getFibreStresses(point, 0.0, total[0], effects.axialPrestressTop, unused);
    // The primary effect is the total less the secondary one: a total moment of 900 with a
    // secondary moment of 200 leaves 700. The axial forces are subtracted the same way before the
    // stresses are formed.
    getFibreStresses(point, total[5] - secondary[5], total[0] - secondary[0], effects.primaryTop,
                     effects.primaryBottom);
  }
  return effects;
}

void SpecCheckDriver::checkPoint(BridgePoint* point, CombinedResponse* response) {
  FlexDesignInfo* flexDesign = findFlexDesignInfo(point);
  ShearDesignInfo* shearDesign = findShearDesignInfo(point);
  CrossSection* cross = findCrossSection(point);
  if (flexDesign == nullptr || shearDesign == nullptr || cross == nullptr || response == nullptr ||
      specification_ == nullptr)
    return;
  // The design record must be loaded before updateRebar below, which takes the bars from it.
  flexDesign->loadFromModel();
  shearDesign->computeSectionData();
  // Copied after the section data are read and before the shear loop changes the stirrups and web
  // width, so that each girder of a skewed section starts from the model's data and not from the
  // full section's finished design.
  const ShearDesignInfo snapshot = *shearDesign;
  cross->updatePrestress();
  cross->updateRebar(*flexDesign);

  FlexureSection top;
  FlexureSection bottom;
  FlexureChecker flexure(*specification_, FlexureChecker::StrainCompatibilityMethod);
  ShearChecker shear(specification_, 0);
  const PointEffects effects = computeEffects(point);

  // Flexure, with the bars redesigned until both faces settle.
  double phi = 1.0;
  // Declared outside the loop because the shear part needs it afterwards. The response does not
  // depend on the bars, so repeated trials settle on the same combination.
  const LoadComb* governing = nullptr;
  double largest = 0.0;
  for (;;) {
    // The sections are rebuilt from the cross-section in every trial, since updateRebar at the end
    // of the previous trial changed its bars.
    top.clear();
    bottom.clear();
    top.setUp(cross, -1, false);
    bottom.setUp(cross, 1, false);
    flexure.setSections(&top, &bottom, 1);
    for (int group : {kStrength, kExtreme}) {
      for (const LoadComb* combination : response->getLoadCombinations(group)) {
        double minMoment = 0.0, minCompanion = 0.0, maxMoment = 0.0, maxCompanion = 0.0;
        response->getMomentValues(combination, minMoment, minCompanion, maxMoment, maxCompanion, kAllGroup,
                                  kFinalStage);
        flexure.checkStrength(combination->getLoadCombName(), minMoment, maxMoment, effects.deadMoment,
                              effects.primaryTop, effects.primaryBottom, group == kExtreme);
        const double size = std::max(std::abs(minMoment), std::abs(maxMoment));
        // Ranked by the larger moment size of each combination: -1200 and 800 count as 1200. The
        // first combination is always taken, so governing is set even when all moments are 0.
        if (governing == nullptr || size > largest) {
          governing = combination;
          largest = size;
        }
      }
    }
    FlexureFaceResults topTrial;
    FlexureFaceResults bottomTrial;
    flexure.getResults(&topTrial, &bottomTrial);
    for (const auto& [label, face] : {std::pair<const char*, FlexureFaceResults*>{"B", &bottomTrial},
                                      std::pair<const char*, FlexureFaceResults*>{"T", &topTrial}}) {
      double keptLimit = 0.0;
      double demand = 0.0;
      double ratio = kNoRatio;
      bool checked = false;
      for (const std::vector<StrengthCheck>* list :
           {&face->getStrengthChecks(), &face->getMoreStrengthChecks()}) {
        for (const StrengthCheck& check : *list) {
          if (!check.isOK() && !check.isNG()) continue;
          checked = true;
          // The judged check with the largest limit in size drives the design, and demand keeps
          // its sign. A face whose judged limits are all 0 stays at kNoRatio although checked is
          // true.
          if (std::abs(check.getLimit()) > keptLimit) {
            keptLimit = std::abs(check.getLimit());
            demand = check.getLimit();
            ratio = check.getRatio();
          }
          // The last judged check outside the extreme events leaves its resistance factor here.
          // The value carries over between faces and trials and is later passed to the shear
          // checks; it stays 1.0 when there is no such check.
          if (!check.isExtremeEvent()) phi = check.getResistanceFactor();
        }
      }
      bool found = true;
      double lower = 0.0;
      double trial = 0.0;
      // A face without judged checks skips the bar design and reports found as true with zero
      // areas, while checked tells update that nothing was judged.
      if (checked) found = flexure.designRebar(demand, lower, trial, phi);
      flexDesign->update(label, ratio, checked, found, lower, trial);
    }
    if (!flexDesign->needsIteration()) break;
    // Puts the new trial bars into the cross-section before the next pass. The last pass breaks
    // out before this line, so top and bottom still match the results fetched below.
    cross->updateRebar(*flexDesign);
  }

  auto topFace = std::make_unique<FlexureFaceResults>();
  auto bottomFace = std::make_unique<FlexureFaceResults>();
  flexure.getResults(topFace.get(), bottomFace.get());
  topFace->setPoint(point);
  bottomFace->setPoint(point);
  // The references are taken before the owners move into the lists. Moving a unique_ptr leaves the
  // object where it is, so they stay valid even when the lists grow.
  const FlexureFaceResults& storedTop = *topFace;
  const FlexureFaceResults& storedBottom = *bottomFace;
  topFlexure_.push_back(std::move(topFace));
  bottomFlexure_.push_back(std::move(bottomFace));

  // Shear, with the stirrups redesigned until the design settles.
  double Mmax = 0.0, Vi = 0.0;
  // Without any strength or extreme combination, governing is null and both values are 0.
  governingMoment(*response, governing, Mmax, Vi);
  const bool lrfd = specification_->getSpecType() == Specification::kLRFD;
  for (;;) {
    // The inputs are set again in each trial because update may have changed the stirrup area or
    // web width in shearDesign; capacities and combination checks then follow from them.
    shear.setInputs(point, top, bottom, shearDesign, flexureValuesOf(storedTop),
                    flexureValuesOf(storedBottom), effects.prestressTop, effects.prestressBottom,
                    effects.axialPrestressTop, effects.deadTop, effects.deadBottom, effects.deadShear, Mmax,
                    Vi, phi);
    shear.computeCapacities();
    for (int group : {kStrength, kExtreme}) {
      for (const LoadComb* combination : response->getLoadCombinations(group)) {
        const ShearCases cases = shearCasesOf(*response, combination, kAllGroup);
        shear.checkCombination(combination->getLoadCombName(), cases.Vu, cases.Mu, cases.Nu, cases.Tu,
                               caseNames(), group == kExtreme);
      }
    }
    const ShearGoverning kept = governingShear(shear.getResults(), lrfd);
    shearDesign->update(kept.ratio, kept.kind, kept.areaLimit, kept.checked);
    if (!shearDesign->needsIteration()) break;
  }
  auto shearOut = std::make_unique<ShearCheckResults>();
  shear.takeResults(*shearOut);
  // The point has to be in the record before indexLast, which reads it as the key.
  shearOut->point = point;
  shearResults_.push_back(std::move(shearOut));
  indexLast(shearResults_, shearResultIndex_);

  // Comes last because it reuses the governing combination, the settled sections and faces, and
  // phi.
  checkSkewedGirders(point, *response, governing, snapshot, *cross, top, bottom, storedTop, storedBottom,
                     effects, phi);
}

// ----- girders of skewed sections --------------------------------------------------------------

double SpecCheckDriver::getBoxGirderWebThickness(const GirderShape& shape, int girder, double skew,
                                                 bool firstHalf, int& side) {
  return girderWebThickness(shape, girder, skew, firstHalf, side);
}

double SpecCheckDriver::getTGirderWebThickness(const GirderShape& shape, int girder, double skew,
                                               bool firstHalf, int& side) {
  return girderWebThickness(shape, girder, skew, firstHalf, side);
}

// Each half of the span takes the skew of its own support: the back one for the first half, the
// ahead one for the second. A missing connectivity or support gives 0.
double SpecCheckDriver::getSupportSkewAngle(const Span& span, bool firstHalf) {
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return 0.0;
  const Substructure* support = firstHalf ? links->getSubBackOfSpan(&span) : links->getSubAhedOfSpan(&span);
  return support != nullptr ? support->getSkewAngle() : 0.0;
}

void SpecCheckDriver::scaleValues(std::vector<double>& values, double factor) {
  for (double& value : values) value *= factor;
}

// Repeats the shear design for single girders near the skewed support and stores them as one
// record. A point is left without a record when its shape is not a girder shape, it is not on a
// span, it has no webs, or the formulas do not count the angle as skewed.
void SpecCheckDriver::checkSkewedGirders(BridgePoint* point, const CombinedResponse& response,
                                         const LoadComb* governing, const ShearDesignInfo& snapshot,
                                         const CrossSection& cross, const FlexureSection& top,
                                         const FlexureSection& bottom, const FlexureFaceResults& topFace,
                                         const FlexureFaceResults& bottomFace, const PointEffects& effects,
                                         double phi) {
  const auto* shape = dynamic_cast<const GirderShape*>(cross.getShape());
  if (shape == nullptr) return;
  const bool box = dynamic_cast<const BoxGirderShape*>(shape) != nullptr;
  const auto* span = dynamic_cast<const Span*>(point->getMember());
  if (span == nullptr) return;
  const int n = countWebs(*shape);
  const double L = span->getLength();
  const double x = point->getDistance();
  // Midspan itself belongs to the second half: with L = 100, x = 50 uses the ahead support and
  // measures from 100.
  const bool firstHalf = x < L / 2.0;
  const double skew = getSupportSkewAngle(*span, firstHalf);
  const ConcreteSpecLRFD formulas(specification_);
  if (n < 1 || !formulas.isSkewed(skew)) return;
  const double reference = firstHalf ? 0.0 : L;

  auto results = std::make_unique<ShearSkewResults>(point);
  // Three or more webs give girders 0 and 1, fewer give girder 0 alone. Girder 2 is not computed
  // here and stays marked as not present.
  for (int girder = 0; girder < (n >= 3 ? 2 : 1); ++girder) {
    int side = 2;
    const double web = box ? getBoxGirderWebThickness(*shape, girder, skew, firstHalf, side)
                           : getTGirderWebThickness(*shape, girder, skew, firstHalf, side);
    double f1 = 1.0;
    double f2 = 1.0;
    if (box) {
      f1 = formulas.calcSkewFactorA(skew, girder, x, reference, L);
      f2 = formulas.calcSkewFactorB(skew, girder, x, reference, L);
    } else {
      // The shape's lengths are in feet and the stiffness is formed in inches, so each one is
      // multiplied by 12 first.
      const double k = inchesPerFoot();
      const double ts = shape->getSlabThick(0) * k;
      const double d = shape->getDepth() * k;
      const double hw = d - ts;
      const double bw = shape->getExteriorWebThick(0) * k;
      const double Iw = bw * hw * hw * hw / 12.0;
      const double Aw = bw * hw;
      // Web inertia moved to the slab's centre: the distance between the two centres is hw / 2 +
      // ts / 2 = d / 2, hence d * d / 4. A depth of 6 ft, slab of 0.5 ft and web of 1 ft give d =
      // 72, hw = 66, Aw = 792 and Iw = 287496, so Kg = 1026432 + 287496 = 1313928.
      const double Kg = Aw * d * d / 4.0 + Iw;
      // The internal length unit is the foot, which the formula takes the span in.
      f1 = f2 = formulas.calcSkewFactorDeck(skew, girder, x, reference, L, ts, Kg);
    }
    // Each girder works on its own copy, with its own web width and no stirrups or bars to start
    // from; what is not set again, such as the stirrup yield, comes from the snapshot.
    ShearDesignInfo design = snapshot;
    design.setInitialStirrupArea(0.0);
    design.setInitialWebWidth(web);
    design.setStirrupArea(0.0);
    design.setBarArea(0.0);
    design.setWebWidth(web);
    design.restartDesign();
    design.setGirderFactor1(f1);
    design.setGirderFactor2(f2);
    design.setGirderSide(side);
    const double girders = static_cast<double>(n);
    // The demands are those of the whole section, so the factors are divided by the number of
    // webs: a factor of 1.2 with 4 webs is passed as 0.3. The design record keeps the undivided
    // factors.
    std::unique_ptr<ShearCheckResults> girderResults =
        checkGirderShear(point, f1 / girders, f2 / girders, girders, web, response, governing, top, bottom,
                         design, topFace, bottomFace, effects, phi);
    // setGirder copies the design, so it has to come after checkGirderShear, which changes that
    // design while it runs its trials.
    results->setGirder(*girderResults, design, girder, true);
  }
  skewResults_.push_back(std::move(results));
  indexLast(skewResults_, skewIndex_);
}

// The girder counterpart of the shear loop in checkPoint: it iterates design in place, so the
// caller finds the final stirrups there, and returns the results of the last trial. The flexure
// sections and faces are those of the full section and are not designed again.
std::unique_ptr<ShearCheckResults> SpecCheckDriver::checkGirderShear(
    BridgePoint* point, double factor1, double factor2, double girders, double webThickness,
    const CombinedResponse& response, const LoadComb* governing, const FlexureSection& top,
    const FlexureSection& bottom, ShearDesignInfo& design, const FlexureFaceResults& topFace,
    const FlexureFaceResults& bottomFace, const PointEffects& effects, double phi) const {
  (void)webThickness;  // the design record carries it
  ShearChecker checker(specification_, 1);
  double Mmax = 0.0, Vi = 0.0;
  governingMoment(response, governing, Mmax, Vi);
  const bool lrfd = specification_ != nullptr && specification_->getSpecType() == Specification::kLRFD;
  const int count = static_cast<int>(girders);
  for (;;) {
    checker.setInputs(point, top, bottom, &design, flexureValuesOf(topFace), flexureValuesOf(bottomFace),
                      effects.prestressTop, effects.prestressBottom, effects.axialPrestressTop,
                      effects.deadTop, effects.deadBottom, effects.deadShear, Mmax, Vi, phi);
    // setInputs hands over the full section's values in every trial, so the division by the web
    // count has to follow it each time.
    checker.divideDemands(count);
    checker.computeCapacities();
    for (int group : {kStrength, kExtreme}) {
      for (const LoadComb* combination : response.getLoadCombinations(group)) {
        ShearCases all = shearCasesOf(response, combination, kAllGroup);
        // The permanent shears are needed separately because girderShear takes them along with the
        // total shears and both factors. The two sets list the cases in the same order, so index i
        // pairs the same case.
        const ShearCases permanent = shearCasesOf(response, combination, kPermanentGroup);
        for (std::size_t i = 0; i < all.Vu.size(); ++i)
          all.Vu[i] = girderShear(all.Vu[i], permanent.Vu[i], factor1, factor2);
        // Moment, axial force and torsion are shared evenly, without a skew factor: with 4 webs a
        // moment of 2000 becomes 500. A count of 0 gives a share of 0 instead of a division by
        // zero.
        const double share = girders != 0.0 ? 1.0 / girders : 0.0;
        scaleValues(all.Mu, share);
        scaleValues(all.Nu, share);
        scaleValues(all.Tu, share);
        checker.checkCombination(combination->getLoadCombName(), all.Vu, all.Mu, all.Nu, all.Tu, caseNames(),
                                 group == kExtreme);
      }
    }
    const ShearGoverning kept = governingShear(checker.getResults(), lrfd);
    design.update(kept.ratio, kept.kind, kept.areaLimit, kept.checked);
    if (!design.needsIteration()) break;
  }
  auto results = std::make_unique<ShearCheckResults>(1);
  checker.takeResults(*results);
  results->point = point;
  return results;
}

// ----- results for the reports -----------------------------------------------------------------

void SpecCheckDriver::provideData(TransportPSResults& request) const {
  // Points without a record are left unset in the request. The records handed over still belong to
  // the driver and last until the next stress run clears them.
  for (BridgePoint* point : request.getPoints())
    if (PointStressChecks* found = findIndexed(psStressResults_, psStressIndex_, point))
      request.setResult(point, found);
}

// Fills in just the lists the request wants, as plain pointers in the order the points were
// processed; ownership stays with the driver.
void SpecCheckDriver::provideData(TransportBeamSpecCheck& request) const {
  if (request.wantsFlexureData()) {
    request.setTopFlexure(pointersOf(topFlexure_));
    request.setBottomFlexure(pointersOf(bottomFlexure_));
  }
  if (request.wantsFlexureDesign()) request.setFlexureDesign(pointersOf(flexDesigns_));
  if (request.wantsShearData()) request.setShearData(pointersOf(shearResults_));
  if (request.wantsShearDesign()) request.setShearDesign(pointersOf(shearDesigns_));
}

// Without a member the answer covers every paired result and all skewed sections; with a span it
// covers that span's points in the span's own order. Another kind of member, or lists out of step,
// gets empty lists.
void SpecCheckDriver::provideData(TransportShearCheck& request) const {
  std::vector<ShearResults> results;
  std::vector<ShearSkewResultsBase*> skews;
  BridgeObject* member = request.getMember();
  if (!shearListsOutOfStep_ && member == nullptr) {
    for (std::size_t i = 0; i < shearResults_.size() && i < shearDesigns_.size(); ++i) {
      BridgePoint* point = shearResults_[i]->point;
      if (point == shearDesigns_[i]->getPoint())
        results.emplace_back(point, true, shearResults_[i].get(), shearDesigns_[i].get());
    }
    for (const auto& skew : skewResults_) skews.push_back(skew.get());
  } else if (!shearListsOutOfStep_ && isSpan(member)) {
    if (const auto* span = dynamic_cast<const Span*>(member)) {
      const std::size_t paired = std::min(shearResults_.size(), shearDesigns_.size());
      for (BridgePoint* point : span->getBridgePoints()) {
        // The first index where both lists hold the point, which is not before the point's first
        // result.
        std::size_t i = paired;
        if (const auto indexed = shearResultIndex_.find(point); indexed != shearResultIndex_.end()) {
          const bool current =
              indexed->second < shearResults_.size() && shearResults_[indexed->second]->point == point;
          // A stale index entry sends the search back to the start of the lists. A point with no
          // entry keeps i at paired, so the loop below does not run and the point adds no shear
          // result.
          i = current ? indexed->second : 0;
        }
        for (; i < paired; ++i) {
          if (shearResults_[i]->point == point && shearDesigns_[i]->getPoint() == point) {
            results.emplace_back(point, true, shearResults_[i].get(), shearDesigns_[i].get());
            break;
          }
        }
        if (ShearSkewResults* skew = findIndexed(skewResults_, skewIndex_, point)) skews.push_back(skew);
      }
    }
  }
  // Set in every case, so the request ends up with this answer even when both lists are empty.
  request.setShearResults(std::move(results));
  request.setSkewResults(std::move(skews));
}

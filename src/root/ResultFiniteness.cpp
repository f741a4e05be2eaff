/*
 * Scans the results of an analysis for the first number that is infinite or NaN and turns it into
 * a message. findNonFiniteResult runs the scans one after another, each only if the manager has
 * reached its stage, and they share one Finding that keeps the first hit and makes the later scans
 * unnecessary. refuseNonFiniteResults acts on the outcome: it sets the stage back and reports the
 * error. findNonFiniteCheck runs only the scan of the code checks, on records the caller already
 * holds.
 */
#include "root/ResultFiniteness.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "checks/FlexureFaceResults.h"
#include "checks/ShearCheckResults.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "formulas/PointStressChecks.h"
#include "formulas/ResultCheck.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportPSResults.h"
#include "sections/BridgeObject.h"

namespace result_finiteness {

// Force components in the order of the member results, as the report's columns name them.
const char* forceName(int component) {
  static const char* const kNames[] = {"AX", "VY", "VZ", "TX", "MY", "MZ"};
  // Callers pass -1 when a value has no place in the priority list; the range test turns that into
  // a neutral word instead of reading outside the array.
  return component >= 0 && component < 6 ? kNames[component] : "component";
}

// Displacement components of the camber table's rows.
const char* displacementName(int component) {
  static const char* const kNames[] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
  return component >= 0 && component < 6 ? kNames[component] : "component";
}

std::string pointText(const BridgePoint* point) {
  return point != nullptr ? point->getDescription(false, true, true, 0) : std::string("a result point");
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The first value of the list that is not finite, or -1.
int firstNonFinite(const std::vector<double>& values) {
  // The index is returned rather than the value because callers derive the component's name from
  // it.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!std::isfinite(values[i])) return static_cast<int>(i);
  return -1;
}

// Collects the first finding; every later one is ignored, so each part of the scan may stop at its
// first finding without deciding for the others.
class Finding {
 public:
  bool found() const { return result_.has_value(); }
  // Records the value when it is not finite; true when it was (or something was found before).
  bool check(double value, AnalysisStage lastSound, const std::string& what) {
    // With an earlier finding the answer is true even for a finite value: true means "stop
    // scanning", not "this value is bad".
    if (found()) return true;
    if (std::isfinite(value)) return false;
    result_ = NonFiniteResult{what, value, lastSound};
    return true;
  }
  // Moving out of an optional leaves it engaged, so found() stays true afterwards while the text
  // is gone. Call this once, at the end of a scan.
  std::optional<NonFiniteResult> take() { return std::move(result_); }

 private:
  std::optional<NonFiniteResult> result_;
};

// ---- Unfactored results: the structural model's answers and the live-load envelopes. Everything
// after the FE solution reads them, so nothing the analysis made is sound once one is not.

void scanLiveLoad(const UnfactLoadLive& live, const LoadManager& loads, const BridgePoint& point,
                  const LoadType& load, Finding& finding) {
  for (const LoadCase* loadCase : loads.getLoadCasesAtPoint(point)) {
    // Envelope values stand in the order of this list, not in the fixed order of the components.
    // If the list starts with 5, 1 and the value at place 0 is infinite, the component is 5 and
    // the message says "MZ".
    const std::vector<int>& priority = loadCase->dofPriority();
    for (const bool withImpact : {false, true}) {
      // Fresh vectors for each pass, so the values with and without impact cannot mix.
      std::vector<double> trucks;
      std::vector<double> lanes;
      live.getEnvelopeValues(*loadCase, withImpact, trucks, lanes);
      for (const auto& [values, part] : {std::pair{&trucks, "truck"}, std::pair{&lanes, "lane"}}) {
        const int at = firstNonFinite(*values);
        if (at < 0) continue;
        const auto index = static_cast<std::size_t>(at);
        const int component = index < priority.size() ? priority[index] : -1;
        finding.check((*values)[index], AnalysisStage::started,
                      "the unfactored " + std::string(forceName(component)) + " of " +
                          quoted(load.getGenericName()) + " (load case " + loadCase->getPriorityText() +
                          ", " + part + (withImpact ? " with" : " without") +
                          " the dynamic load allowance) at " + pointText(&point));
        // Leaves all the loops at once, since only one finding is kept.
        return;
      }
    }
  }
}

void scanUnfactored(const AppManager& manager, Finding& finding) {
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  const UnfactoredLoads* results = loads != nullptr ? loads->getUnfactoredLoads() : nullptr;
  if (model == nullptr || results == nullptr) return;
  const std::vector<BridgePoint*> points = model->getBridgePoints(nullptr, 1);
  for (const LoadType* load : loads->getActiveLoadTypes()) {
    for (const BridgePoint* point : points) {
      const UnfactoredLoad* result = results->findLoadResult(point, load);
      // Not every pair of point and load needs to have a result; a missing one is no fault.
      if (result == nullptr) continue;
      // Live loads are split off first because they are read as envelopes for each load case,
      // while the other kinds give plain lists of values.
      if (const auto* live = dynamic_cast<const UnfactLoadLive*>(result)) {
        scanLiveLoad(*live, *loads, *point, *load, finding);
        if (finding.found()) return;
        continue;
      }
      // What each kind holds, with the words that tell its values apart where it holds several.
      std::vector<std::pair<std::vector<double>, std::string>> sets;
      if (const auto* prestress = dynamic_cast<const UnfactLoadPrestress*>(result)) {
        for (const auto& [phase, words] :
             {std::pair{'I', " (before losses)"}, std::pair{'F', " (after losses)"},
              std::pair{'2', " (secondary effects)"}}) {
          // The empty list goes in first and is then filled in place through sets.back(), which
          // saves copying the values.
          sets.emplace_back(std::vector<double>{}, words);
          prestress->getPhaseValues(phase, sets.back().first);
        }
      } else {
        sets.emplace_back(std::vector<double>{}, "");
        result->getValues(sets.back().first);
        if (const auto* temperature = dynamic_cast<const UnfactLoadTemperature*>(result))
          sets.emplace_back(temperature->getSecondValues(), " (second temperature)");
      }
      for (const auto& [values, words] : sets) {
        // Here the place in the list is itself the component number, so no priority list is
        // consulted: place 4 is "MY".
        const int at = firstNonFinite(values);
        if (at < 0) continue;
        finding.check(values[static_cast<std::size_t>(at)], AnalysisStage::started,
                      "the unfactored " + std::string(forceName(at)) + " of " +
                          quoted(load->getGenericName()) + words + " at " + pointText(point));
        return;
      }
    }
  }
}

// ---- Camber and hinge curl, made from the unfactored results with the factoring.

void scanCamberAndCurl(const LoadManager& loads, Finding& finding) {
  for (const Camber* camber : loads.getCambers()) {
    if (camber == nullptr) continue;
    for (int row = 0; row < 6; ++row) {
      // A row belongs to one displacement component, so the row number, not the place within the
      // row, picks the name in the message.
      const std::vector<double> values = camber->getTableRow(row);
      const int at = firstNonFinite(values);
      if (at < 0) continue;
      const BridgeObject* member = camber->getMember();
      // pjack is recorded as the last sound stage, so results up to that stage may remain when the
      // analysis is set back.
      finding.check(values[static_cast<std::size_t>(at)], AnalysisStage::pjack,
                    "the camber " + std::string(displacementName(row)) + " of " +
                        (member != nullptr ? member->getName() : std::string("a member")));
      return;
    }
  }
  for (const HingeCurl* curl : loads.getHingeCurls()) {
    if (curl == nullptr) continue;
    for (int row = 0; row < curl->getRowCount(); ++row) {
      const std::vector<double> values = curl->getRow(row);
      const int at = firstNonFinite(values);
      if (at < 0) continue;
      const BridgeObject* span = curl->getSpan();
      // A row may hold several groups of six components, and the remainder gives the component
      // within its group: place 8 gives 2, "VZ". The row is counted from one in the text, so row 0
      // reads "row 1".
      finding.check(values[static_cast<std::size_t>(at)], AnalysisStage::pjack,
                    "the hinge curl " + std::string(forceName(at % 6)) + " of " +
                        (span != nullptr ? span->getName() : std::string("a span")) + " (row " +
                        std::to_string(row + 1) + ")");
      return;
    }
  }
}

// ---- Factored responses: each load of a combination factored, and their total.

// What the response's value at that place of the load case's priority list is.
std::string factoredText(const FactoredResponse& response, std::size_t index, const LoadType* load) {
  // As with the live-load envelopes, the index is a place in the load case's priority list and has
  // to be translated; a place past its end gives -1 and the neutral word.
  const std::vector<int>& priority = response.getLoadCase().dofPriority();
  const int component = index < priority.size() ? priority[index] : -1;
  std::string text = "the factored " + std::string(forceName(component)) + " of ";
  // A null load stands for the total, and the text then names only the combination.
  if (load != nullptr) text += quoted(load->getGenericName()) + " in ";
  return text + response.getLoadComb().getLoadCombName() + " at the " +
         response.getLoadStage().getLoadStageName() + " (load case " +
         response.getLoadCase().getPriorityText() + ") at " + pointText(&response.getPoint());
}

void scanFactored(const LoadManager& loads, Finding& finding) {
  for (const CombRespSpan* point : loads.getSpanResponses()) {
    if (point == nullptr) continue;
    for (const FactoredResponse* response : point->getResponses(4, LoadStage::kFinalStage)) {
      if (response == nullptr) continue;
      // The loads first: a total that is not finite comes from one of them.
      for (const FactoredLoad* load : response->getFactoredLoads(FactoredResponse::kAllLoads)) {
        // Both the factored loads and the total below use the response's priority order, which is
        // why factoredText serves for either.
        const int at = firstNonFinite(load->values());
        if (at < 0) continue;
        const auto index = static_cast<std::size_t>(at);
        finding.check(load->values()[index], AnalysisStage::pjack,
                      factoredText(*response, index, &load->getLoadType()));
        return;
      }
      // Reached only when each factored load of this response was finite. The total still needs
      // its own look, because finite terms can overflow when they are added.
      const int at = firstNonFinite(response->getTotal());
      if (at < 0) continue;
      const auto index = static_cast<std::size_t>(at);
      finding.check(response->getTotal()[index], AnalysisStage::pjack,
                    factoredText(*response, index, nullptr));
      return;
    }
  }
}

// ---- Checks. Their descriptions are made only for a value found: most points have dozens of
// checks, and none of them needs its words.

// A judged check's value, limit and ratio; a check not made holds no numbers of meaning. what()
// describes the check.
template <class Describe>
bool scanCheck(const ResultCheck& check, AnalysisStage lastSound, const Describe& what, Finding& finding) {
  // Only a check judged OK or NG is read. Without this test, leftover numbers in a check that was
  // never made could fail a good analysis.
  if (!check.isOK() && !check.isNG()) return false;
  // The order decides what the message names: when the limit and the ratio are both bad, the limit
  // is reported. The text is put together only after a bad number is met.
  for (const auto& [value, field] : {std::pair{check.getValue(), "the value of "},
                                     std::pair{check.getLimit(), "the limit of "},
                                     std::pair{check.getRatio(), "the ratio of "}})
    if (!std::isfinite(value)) return finding.check(value, lastSound, field + what());
  return false;
}

// A number of a record that is not a check; what() describes it.
template <class Describe>
bool scanValue(double value, AnalysisStage lastSound, const Describe& what, Finding& finding) {
  // The finite test comes first so that what() is not called for a good value, which is nearly
  // every call.
  return !std::isfinite(value) && finding.check(value, lastSound, what());
}

void scanPrestressChecks(const AppManager& manager, Finding& finding) {
  const BridgeModel* model = manager.getBridgeModel();
  // Without a loss manager there are no prestress checks to read, so the scan ends with no
  // finding.
  if (manager.getPrestressLossManager() == nullptr || model == nullptr) return;
  for (BridgePoint* point : model->getBridgePoints(nullptr, 0)) {
    TransportPSResults request;
    request.setProvider(ProviderKind::codeChecks);
    request.setPoint(point);
    // A point whose request is not answered is passed over, as is one answered without a result
    // just below.
    if (!documentContext().results().ask(request)) continue;
    const PointStressChecks* checks = request.getResult();
    if (checks == nullptr) continue;
    const std::vector<ResultCheck> list = checks->getChecks();
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The lambda captures by reference, the loop index included. That holds because scanCheck
      // calls it at once and does not keep it.
      const auto what = [&] {
        const std::vector<std::string> labels = checks->getLabels();
        // The label list may be shorter than the list of checks or hold empty entries; the check's
        // own name then takes its place.
        const std::string name = i < labels.size() && !labels[i].empty() ? labels[i] : list[i].getName();
        return "the prestress stress check " + quoted(name) + " at " + pointText(point);
      };
      // These checks are recorded with factor as the last sound stage, since they belong to the
      // prestress stage itself. The code checks further down use prestress.
      if (scanCheck(list[i], AnalysisStage::factor, what, finding)) return;
    }
  }
}

void scanFlexureFace(const FlexureFaceResults& face, Finding& finding) {
  // Every finding on a face is recorded with this stage: a bad code check leaves the results
  // through prestress usable.
  constexpr AnalysisStage kSound = AnalysisStage::prestress;
  const auto where = [&face] {
    // The bracket opened with the face's name is closed before the point, as in " (top face) at "
    // and the point's description. Only a negative face number means the bottom.
    return std::string(face.getFace() < 0 ? " (bottom face" : " (top face") + ") at " + pointText(face.getPoint());
  };
  for (const auto* list : {&face.getStrengthChecks(), &face.getMoreStrengthChecks()})
    for (const StrengthCheck& check : *list) {
      const auto what = [&] { return "the flexure check " + quoted(check.getName()) + where(); };
      if (scanCheck(check, kSound, what, finding)) return;
      const auto moment = [&] { return "the factored moment of " + what(); };
      // scanValue does not know whether a check was judged, so that test is repeated here; the
      // moment of a check that was not made must not count.
      if ((check.isOK() || check.isNG()) && scanValue(check.getFactoredMoment(), kSound, moment, finding)) return;
    }
  for (const ServiceCheck& check : face.getServiceChecks()) {
    const auto what = [&] { return "the service check " + quoted(check.getName()) + where(); };
    if (scanCheck(check, kSound, what, finding)) return;
  }
  for (const FatigueCheck& check : face.getFatigueChecks()) {
    const auto what = [&] { return "the fatigue check " + quoted(check.getName()) + where(); };
    if (scanCheck(check, kSound, what, finding)) return;
  }
  const FlexureCapacity& capacity = face.getCapacity();
  const auto strength = [&] { return "the nominal flexural strength Mn" + where(); };
  const auto cracking = [&] { return "the cracking moment Mcr" + where(); };
  // scanValue returns true on a hit, so Mcr is looked at only when Mn is finite. The capacity
  // comes last, after all the checks of the face.
  if (!scanValue(capacity.Mn, kSound, strength, finding)) scanValue(capacity.Mcr, kSound, cracking, finding);
}

// The checks of one record of shear cases, with the kind of each check by its place.
template <class Record, std::size_t N>
bool scanShearRecords(const std::vector<Record>& records, const char* const (&kinds)[N], const BridgePoint* point,
                      Finding& finding) {
  for (const Record& record : records) {
    const auto checks = record.checks();
    // Ties the number of names to the number of checks a record gives, so a check added without a
    // name does not compile. The order cannot be tested this way: the names must follow that of
    // checks().
    static_assert(std::tuple_size_v<decltype(checks)> == N);
    for (std::size_t k = 0; k < N; ++k) {
      const auto what = [&] {
        return "the shear check " + quoted(record.name) + " (" + kinds[k] + ") at " + pointText(point);
      };
      if (scanCheck(*checks[k], AnalysisStage::prestress, what, finding)) return true;
    }
  }
  return false;
}

void scanShear(const ShearCheckResults& results, Finding& finding) {
  // Each list must stay in the order in which its record's checks() returns them, or a message
  // will name the wrong check.
  static const char* const kLRFD[] = {"maximum stirrup spacing", "minimum stirrups", "shear capacity",
                                      "torsion capacity", "longitudinal reinforcement"};
  static const char* const kLFD[] = {"shear capacity", "minimum stirrups"};
  // The second set is read only when the first gave no finding.
  if (!scanShearRecords(results.lrfdChecks, kLRFD, results.point, finding))
    scanShearRecords(results.lfdChecks, kLFD, results.point, finding);
}

void scanChecks(const std::vector<FlexureFaceResults*>& faces, const std::vector<ShearCheckResults*>& shear,
                Finding& finding) {
  for (const FlexureFaceResults* face : faces) {
    if (face == nullptr) continue;
    scanFlexureFace(*face, finding);
    // A finding on a face ends the whole scan, so the shear records are read only when every face
    // was finite.
    if (finding.found()) return;
  }
  for (const ShearCheckResults* results : shear) {
    if (results == nullptr) continue;
    scanShear(*results, finding);
    if (finding.found()) return;
  }
}

// The flexure faces point by point, top before bottom, as the report lists them.
std::vector<FlexureFaceResults*> facesInOrder(const std::vector<FlexureFaceResults*>& top,
                                              const std::vector<FlexureFaceResults*>& bottom) {
  std::vector<FlexureFaceResults*> faces;
  faces.reserve(top.size() + bottom.size());
  // The lists may differ in length, and the loop runs to the end of the longer one. With two top
  // and three bottom faces the order is top 0, bottom 0, top 1, bottom 1, bottom 2.
  for (std::size_t i = 0; i < top.size() || i < bottom.size(); ++i) {
    if (i < top.size()) faces.push_back(top[i]);
    if (i < bottom.size()) faces.push_back(bottom[i]);
  }
  return faces;
}

}  // namespace result_finiteness

std::optional<NonFiniteResult> findNonFiniteCheck(const std::vector<FlexureFaceResults*>& faces,
                                                  const std::vector<ShearCheckResults*>& shear) {
  // No stage is asked for here; the caller vouches that the records are filled. Null entries in
  // either list are skipped.
  result_finiteness::Finding finding;
  result_finiteness::scanChecks(faces, shear, finding);
  return finding.take();
}

std::optional<NonFiniteResult> findNonFiniteResult(const AppManager& manager) {
  using namespace result_finiteness;
  Finding finding;
  const LoadManager* loads = manager.getLoadManager();
  // Without a load manager there is nothing to scan, and the answer is the same as for finite
  // results.
  if (loads == nullptr) return std::nullopt;
  // Results of a stage not yet reached are not read. Each later scan runs only while nothing has
  // been found, so the recorded stage belongs to the earliest fault; changing the order would
  // blame a consequence.
  if (manager.stageReached(AnalysisStage::unfactor)) scanUnfactored(manager, finding);
  if (!finding.found() && manager.stageReached(AnalysisStage::factor)) {
    scanCamberAndCurl(*loads, finding);
    if (!finding.found()) scanFactored(*loads, finding);
  }
  if (!finding.found() && manager.stageReached(AnalysisStage::prestress))
    scanPrestressChecks(manager, finding);
  // The code checks have no stage of their own in this test: the presence of a driver, together
  // with the prestress stage, decides whether they are asked for.
  if (!finding.found() && manager.getSpecCheckDriver() != nullptr &&
      manager.stageReached(AnalysisStage::prestress)) {
    TransportBeamSpecCheck request;
    request.setProvider(ProviderKind::codeChecks);
    // One request brings the flexure faces and the shear records together, so the router is asked
    // once and not for each point.
    request.setRequest("all");
    if (documentContext().results().ask(request))
      scanChecks(facesInOrder(request.getTopFlexure(), request.getBottomFlexure()), request.getShearData(),
                 finding);
  }
  return finding.take();
}

std::string nonFiniteResultMessage(const NonFiniteResult& result) {
  std::string what = result.what;
  // The description is written to stand inside a sentence ("the factored MZ of ...") but opens a
  // line here. The cast is needed because toupper is undefined for a negative char.
  if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
  return "A result of the analysis is not a finite number, so the analysis has failed:\r\n" + what + " is " +
         formatReal(result.value, 2) +
         ".\r\nAn input value far outside its range (a load factor, a load, a temperature) can cause this.";
}

void refuseNonFiniteResults(AppManager& manager) {
  const std::optional<NonFiniteResult> found = findNonFiniteResult(manager);
  // With finite results the manager's stage is left as it is.
  if (!found) return;
  // The results from that stage on are not shown anywhere.
  if (!stageAtOrBefore(manager.getStage(), found->lastSoundStage)) manager.setStage(found->lastSoundStage);
  // This comes last because reportError may leave by an exception, and a stage set back after it
  // might then never be set.
  reportError(nonFiniteResultMessage(*found));
}

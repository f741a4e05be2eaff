/*
 * Narrows down, for the designed frames, the jacking force and concrete strengths that pass the
 * prestress stress checks. design runs up to three searches in a fixed order: the jacking force
 * first, then f'c and f'ci, which are judged at the force found. bisect applies a trial value to
 * the frames, reruns the checks and narrows a frame's interval by the verdict of judgeItem, which
 * also records the trial in the history. designType_ names the search in progress and steers
 * isCheckRelevant. The designed force stays in the frames, whereas the strengths are put back to
 * their input.
 */
#include "prestress/PSdesigner.h"

#include <algorithm>
#include <cmath>

#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "formulas/PointStressChecks.h"
#include "loads/LoadManager.h"
#include "model/BridgePoint.h"
#include "model/TransportPSResults.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSStressCheckRunner.h"
#include "prestress/PrestressLossManager.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr const char* kPjackFailure =
    "Design for P-jack failed.\r\n\r\n"
    "This is normally due to a problem with the model. For\r\n"
    "example, the longitudinal movement could be 'locked'\r\n"
    "with pins at the abutments and no expansion joints.\r\n"
    "Or the cable path might run through a compression\r\n"
    "zone thereby unable to resist tension.\r\n\r\n"
    "If the model is correct, the maximum design P-jack\r\n"
    "might have be set too low.";

// The finest tolerance of a design run, relative to its maximum: a few times the spacing of
// doubles there (2.2e-16 relative at most).
constexpr double kFinestTolerance = 1e-15;

// Trials a bisection run may take: its even steps, the halvings from the maximum down to the
// tolerance, the first trial at the maximum and one to spare. A run that gets there has an
// interval as narrow as its numbers allow, however they round.
int trialBound(double maximum, double tolerance, int evenSteps) {
  // Maximum 1000, tolerance 1 and 10 even steps give 10 + 10 + 2 = 22, since log2(1000) rounds up
  // to 10. The inner max keeps the logarithm from going negative when the tolerance exceeds the
  // maximum, and the cap keeps the cast to int in range even for an infinite quotient.
  const double halvings = std::ceil(std::log2(std::max(maximum / tolerance, 1.0)));
  return std::max(evenSteps, 0) + static_cast<int>(std::min(halvings, 1100.0)) + 2;
}

// True for an empty list, so a design without frames counts as successful.
bool allPassed(const std::vector<std::uint8_t>& passed) {
  return std::all_of(passed.begin(), passed.end(), [](std::uint8_t flag) { return flag != 0; });
}

}  // namespace

PSdesigner::PSdesigner(PSStressCheckRunner* checks) : checks_(checks) {}

PSdesigner::~PSdesigner() {
  while (!history_.empty()) history_.pop_back();
}

int PSdesigner::getStepCount() const {
  return kProgressBudget;
}

bool PSdesigner::isDesignSuccessful() const {
  return allPassed(pjackPassed_);
}
bool PSdesigner::isFcDesignSuccessful() const {
  return allPassed(fcPassed_);
}
bool PSdesigner::isFciDesignSuccessful() const {
  return allPassed(fciPassed_);
}

// The records stay owned by history_: the pointers last until the next design or the end of this
// object.
std::vector<const PSdesignInfo*> PSdesigner::getDesignHistory() const {
  std::vector<const PSdesignInfo*> out;
  out.reserve(history_.size());
  for (const auto& record : history_) out.push_back(record.get());
  return out;
}

void PSdesigner::design() {
  items_.clear();
  itemPoints_.clear();
  history_.clear();
  designedPjack_.clear();
  designedFc_.clear();
  designedFci_.clear();
  pjackPassed_.clear();
  fcPassed_.clear();
  fciPassed_.clear();
  cancelled_ = false;
  designType_.clear();
  trialCount_ = 0;

  if (const PrestressLossManager* losses = documentContext().prestressLossManager())
    items_ = losses->getDesignedFrameLosses();
  const std::size_t count = items_.size();
  inputFc_.assign(count, 0.0);
  inputFci_.assign(count, 0.0);
  inputEci_.assign(count, 0.0);
  for (std::size_t k = 0; k < count; ++k) {
    // The runs overwrite strengths in the frames. The copies serve to judge the trials of the
    // other runs and to restore the frames afterwards.
    inputFc_[k] = items_[k]->getFprimeC();
    inputFci_[k] = items_[k]->getFci();
    inputEci_[k] = items_[k]->getEci();
  }
  if (count == 0) return;
  for (const FramePrestressLoss* item : items_)
    for (const BridgePoint* point : item->getBridgePoints(true)) itemPoints_.insert(point);

  // Marked as failed up front: after a refused setting, or for a run that is not reached, the
  // design then reads as unsuccessful.
  pjackPassed_.assign(count, 0);
  fcPassed_.assign(count, 0);
  fciPassed_.assign(count, 0);

  // The document stores the settings as typed; one that cannot end the bisection (or would
  // divide by zero) stops the design before its first trial, as a failed design does.
  const std::string refusal = checkSettings();
  if (!refusal.empty()) {
    reportMessage(refusal, true);
    return;
  }

  setUpResponses();
  trialCount_ = 0;
  designPjack();
  // The strength runs index designedPjack_, which is filled only when the force passed for all the
  // frames, so they must not start otherwise. A failed f'c run does not hold back f'ci.
  if (!cancelled_ && isDesignSuccessful()) {
    designFc();
    if (!cancelled_) designFci();
  }
  // An empty type makes isCheckRelevant accept every check again.
  designType_.clear();
  // The analysis counted the whole budget; what the trials did not use is stepped over here.
  for (int step = trialCount_; step < kProgressBudget; ++step) advanceProgress(std::string());
  if (!cancelled_) reportDesignFailure();
}

// Returns the text for the first setting that cannot be used, or an empty string. The range checks
// follow the sign checks and may therefore assume finite, positive numbers.
std::string PSdesigner::checkSettings() const {
  const AppSettings* settings = documentContext().settings();
  if (settings == nullptr) return "The prestress design settings are missing: the design was not run.";
  auto positive = [](double value) { return std::isfinite(value) && value > 0.0; };
  const struct {
    const char* key;
    double value;
  } reals[] = {
      {"PSDmaxPjack", settings->getPSDPjack("max")}, {"PSDtolPjack", settings->getPSDPjack("tol")},
      {"PSDmaxFpc", settings->getPSDFpc("max")},     {"PSDtolFpc", settings->getPSDFpc("tol")},
      {"PSDmaxFci", settings->getPSDFci("max")},     {"PSDtolFci", settings->getPSDFci("tol")},
  };
  for (const auto& setting : reals)
    if (!positive(setting.value))
      return std::string("The prestress design setting \"") + setting.key +
             "\" must be a positive number.\r\nThe design was not run.";
  // Near its maximum the bisection cannot split an interval finer than the spacing of the
  // numbers there; a tolerance below that would never be reached.
  const struct {
    const char* tolerance;
    const char* maximum;
    double tol;
    double max;
  } ranges[] = {
      {"PSDtolPjack", "PSDmaxPjack", settings->getPSDPjack("tol"), settings->getPSDPjack("max")},
      {"PSDtolFpc", "PSDmaxFpc", settings->getPSDFpc("tol"), settings->getPSDFpc("max")},
      {"PSDtolFci", "PSDmaxFci", settings->getPSDFci("tol"), settings->getPSDFci("max")},
  };
  for (const auto& range : ranges)
    if (range.tol < kFinestTolerance * range.max)
      return std::string("The prestress design setting \"") + range.tolerance +
             "\" is finer than the design can resolve: it must be at least 1e-15 times \"" + range.maximum +
             "\".\r\nThe design was not run.";
  const struct {
    const char* key;
    int value;
  } counts[] = {{"PSDevenSteps", settings->getPSDIterations("even")},
                {"PSDfailIters", settings->getPSDIterations("fail")}};
  for (const auto& setting : counts)
    if (setting.value < 1)
      return std::string("The prestress design setting \"") + setting.key +
             "\" must be at least 1.\r\nThe design was not run.";
  return {};
}

void PSdesigner::designPjack() {
  designType_ = "pjack";
  const AppSettings& settings = *documentContext().settings();
  std::vector<double> uppers;
  // False means the run was cancelled; a run that ended without passing returns true and is caught
  // by the flags on the next line.
  if (!bisect(Run::pjack, settings.getPSDPjack("max"), settings.getPSDPjack("tol"),
              settings.getPSDIterations("even"), settings.getPSDIterations("fail"), pjackPassed_, uppers))
    return;
  if (!isDesignSuccessful()) return;
  designedPjack_ = uppers;
  // The last trial of a frame may have been a failing one, so the designed force is set again and
  // the losses are recomputed with it. This counts as one more trial for the progress.
  for (std::size_t k = 0; k < items_.size(); ++k) items_[k]->distributeDesignPjack(designedPjack_[k]);
  ++trialCount_;
  advance("Updating for designed P-jack...");
  recomputePrestress();
}

void PSdesigner::designFc() {
  designType_ = "fpc";
  const AppSettings& settings = *documentContext().settings();
  const double maximum = settings.getPSDFpc("max");
  if (std::any_of(inputFc_.begin(), inputFc_.end(), [maximum](double fc) { return fc > maximum; }))
    report("User supplied f'c is greater than the design maximum.");
  std::vector<double> uppers;
  const bool finished = bisect(Run::fc, maximum, settings.getPSDFpc("tol"), 0,
                               settings.getPSDIterations("fail"), fcPassed_, uppers);
  if (finished && isFcDesignSuccessful()) designedFc_ = uppers;
  // Whatever the outcome, the frames go back to their input strength; a designed one is kept in
  // designedFc_ alone.
  for (std::size_t k = 0; k < items_.size(); ++k) items_[k]->setFprimeC(inputFc_[k]);
}

void PSdesigner::designFci() {
  designType_ = "fci";
  const AppSettings& settings = *documentContext().settings();
  const double maximum = settings.getPSDFci("max");
  if (std::any_of(inputFci_.begin(), inputFci_.end(), [maximum](double fci) { return fci > maximum; }))
    report("User supplied f'ci is greater than the design maximum.");
  std::vector<double> uppers;
  const bool finished = bisect(Run::fci, maximum, settings.getPSDFci("tol"), 0,
                               settings.getPSDIterations("fail"), fciPassed_, uppers);
  if (finished && isFciDesignSuccessful()) designedFci_ = uppers;
  for (std::size_t k = 0; k < items_.size(); ++k) {
    items_[k]->setFci(inputFci_[k]);
    items_[k]->setEci(inputEci_[k]);
  }
}

// Every frame has its own interval, but a trial is run for all of them at once. Until a frame
// passes, a failure moves its upper end down to the trial; after a pass, a failure moves the lower
// end up and a pass moves the upper end down. With maximum 1000, a pass at 1000 leads to 500, a
// pass there to 250, and a failure there sets lower = 250 and leads to 375. False is returned just
// for a cancelled run, so callers must read passed before they use uppers.
bool PSdesigner::bisect(Run run, double maximum, double tolerance, int evenSteps, int failIterations,
                        std::vector<std::uint8_t>& passed, std::vector<double>& uppers) {
  const bool stepping = run == Run::pjack;
  std::vector<Interval> intervals(items_.size());
  for (Interval& interval : intervals) {
    interval.upper = maximum;
    interval.lower = 0.0;
    interval.trial = maximum;
    interval.evenSteps = stepping;
  }
  // The strength runs pass 0 even steps, so the division is left to the jacking-force run.
  const double step = stepping ? maximum / evenSteps : 0.0;
  const char* progress = run == Run::pjack ? "Designing P-jack  ("
                         : run == Run::fc  ? "Designing f'c  ("
                                           : "Designing f'ci  (";
  const UnitKey quantity = run == Run::pjack ? unit_key::kForce : unit_key::kStress;
  double width = maximum;
  int iteration = 0;
  const int bound = trialBound(maximum, tolerance, stepping ? evenSteps : 0);
  bool narrowed = true;
  // Ends once the widest interval is below the tolerance, an item that never passed keeps
  // failing, no interval narrows any more (its ends are neighbouring numbers), or after the
  // trials the tolerance and the range call for.
  while (width >= tolerance && iteration >= 0 && narrowed && iteration < bound) {
    ++iteration;
    ++trialCount_;
    if (trialCount_ <= kProgressBudget)
      advanceProgress(progress + unitConverter.formatValue(intervals.front().trial, quantity) + ")...");
    runTrial(run, intervals);
    if (cancelRequested()) {
      // A cancelled run stores nothing, not even the passes it saw.
      std::fill(passed.begin(), passed.end(), std::uint8_t{0});
      cancelled_ = true;
      return false;
    }
    width = 0.0;
    // The first trial, at the maximum, narrows nothing by its nature.
    narrowed = iteration == 1;
    for (std::size_t k = 0; k < intervals.size(); ++k) {
      Interval& interval = intervals[k];
      const double before = interval.upper - interval.lower;
      const double pjack = run == Run::pjack ? interval.trial : designedPjack_[k];
      const double fc = run == Run::fc ? interval.trial : inputFc_[k];
      const double fci = run == Run::fci ? interval.trial : inputFci_[k];
      // Read before passed[k] can change below: what a failure means depends on whether an earlier
      // trial passed.
      const bool passedBefore = passed[k] != 0;
      const bool ok = judgeItem(k, pjack, fc, fci);
      if (ok) {
        interval.upper = interval.trial;
        passed[k] = 1;
        interval.evenSteps = false;
      } else {
        if (passedBefore)
          interval.lower = interval.trial;
        else
          interval.upper = interval.trial;
        // In the jacking-force run trialCount_ equals the iteration. With maximum 1000 and 4 even
        // steps the trials are 1000, 750, 500 and 250; stopping here makes the next one 125 by
        // halving, where another step would try 0.
        if (trialCount_ >= evenSteps) interval.evenSteps = false;
      }
      interval.trial = interval.evenSteps ? interval.trial - step : (interval.upper + interval.lower) / 2.0;
      width = std::max(width, interval.upper - interval.lower);
      if (interval.upper - interval.lower < before) narrowed = true;
      // One frame without a pass by then ends the run for all, as success needs every frame to
      // pass. The -1 fails the loop condition, and the frames behind this one are not judged in
      // this trial.
      if (!passedBefore && !ok && iteration >= failIterations) {
        iteration = -1;
        break;
      }
    }
  }
  uppers.clear();
  // For a frame that passed, upper is its last passing trial, as later failures move lower. For
  // one that did not, it is not a usable result.
  for (const Interval& interval : intervals) uppers.push_back(interval.upper);
  return true;
}

void PSdesigner::runTrial(Run run, const std::vector<Interval>& intervals) {
  for (std::size_t k = 0; k < items_.size(); ++k) {
    switch (run) {
      case Run::pjack:
        items_[k]->distributeDesignPjack(intervals[k].trial);
        break;
      case Run::fc:
        items_[k]->setFprimeC(intervals[k].trial);
        break;
      case Run::fci:
        items_[k]->setFci(intervals[k].trial);
        break;
    }
  }
  // A jacking force alters the losses and the prestress results, which have to be redone before
  // the checks read them. A trial strength goes straight to the checks.
  if (run == Run::pjack) recomputePrestress();
  runChecks();
}

void PSdesigner::runChecks() {
  if (checks_ != nullptr) checks_->runPSStressChecks("respPjack");
}

void PSdesigner::setUpResponses() {
  if (LoadManager* loads = documentContext().loadManager()) loads->setUpPjackDesign();
}

void PSdesigner::recomputePrestress() {
  if (PrestressLossManager* losses = documentContext().prestressLossManager()) losses->computeLossesWithFE();
  if (LoadManager* loads = documentContext().loadManager()) {
    loads->recomputeUnfactoredPrestress();
    loads->recomputePjackPrestress();
  }
}

// Asks for the check results at the frame's points and fails the frame on a single failing check.
// Of the failures the one furthest from its limit is kept, of the passes the closest: misses of
// 0.2 and 0.5 beside a pass by 0.1 record the 0.5. On a tie the first found stays. isCheckRelevant
// is not consulted here, so every check in the results counts.
bool PSdesigner::judgeItem(std::size_t item, double pjack, double fc, double fci) {
  struct Kept {
    bool found = false;
    double difference = 0.0;
    const BridgePoint* point = nullptr;
    std::string name;
    std::string label;
  } failing, passing;
  for (BridgePoint* point : items_[item]->getBridgePoints(true)) {
    TransportPSResults request;
    request.setProvider(ProviderKind::codeChecks);
    request.setPoint(point);
    documentContext().results().ask(request);
    const PointStressChecks* result = request.getResult();
    if (result == nullptr) continue;
    const std::vector<ResultCheck> checks = result->getChecks();
    const std::vector<std::string> labels = result->getLabels();
    for (std::size_t j = 0; j < checks.size(); ++j) {
      const ResultCheck& check = checks[j];
      Kept* kept = nullptr;
      const double difference = std::fabs(check.getValue() - check.getLimit());
      if (check.isOK() && (!passing.found || difference < passing.difference))
        kept = &passing;
      else if (check.isNG() && (!failing.found || difference > failing.difference))
        kept = &failing;
      if (kept == nullptr) continue;
      kept->found = true;
      kept->difference = difference;
      kept->point = point;
      kept->name = check.getName();
      kept->label = j < labels.size() ? labels[j] : std::string();
    }
  }
  auto record = std::make_unique<PSdesignInfo>(items_[item], pjack, fc, fci, designType_);
  if (failing.found)
    record->setControl("fail", failing.point, failing.difference, failing.name, failing.label);
  else if (passing.found)
    record->setControl("pass", passing.point, passing.difference, passing.name, passing.label);
  history_.push_back(std::move(record));
  // A frame to which no check applied passes, with an empty status in its record.
  return !failing.found;
}

bool PSdesigner::isCheckRelevant(const std::string& stage, const std::string& stressKind,
                                 const BridgePoint& point) const {
  bool candidate = false;
  // The jacking force is judged on tension at any stage, f'c on final compression and f'ci on
  // initial compression. Outside a run, checks at points of other frames count too.
  if (designType_ == "pjack")
    candidate = stressKind == "tension";
  else if (designType_ == "fpc")
    candidate = stage == "final" && stressKind == "compression";
  else if (designType_ == "fci")
    candidate = stage == "initial" && stressKind == "compression";
  else
    return true;
  return candidate && itemPoints_.count(&point) > 0;
}

// Trials beyond the budget are counted but not shown, so the progress never exceeds the steps
// announced by getStepCount.
void PSdesigner::advance(const std::string& text) {
  if (trialCount_ <= kProgressBudget) advanceProgress(text);
}

void PSdesigner::report(const std::string& message) const {
  // In batch mode too: the batch log is where its reader learns that a strength was not designed
  // or came out larger than the input.
  reportMessage(message, true);
}

void PSdesigner::reportDesignFailure() const {
  std::string message;
  if (!isDesignSuccessful()) {
    // A batch run refuses the analysis with its own text, which names the frame, the check that
    // still fails and this advice.
    if (documentContext().isBatchMode()) return;
    message = kPjackFailure;
  } else {
    // Reached only with a passing jacking force. A failed strength has no designed values, so the
    // comparison below covers just one that passed; the message can thus report f'c as failed and
    // f'ci as larger together.
    const bool fcFailed = !isFcDesignSuccessful();
    const bool fciFailed = !isFciDesignSuccessful();
    if (fcFailed) message += "Design for f'c failed.\r\n\r\n";
    if (fciFailed) message += "Design for f'ci failed.\r\n\r\n";
    if (fcFailed || fciFailed)
      message += "This situation might arise from the maximum design\r\nvalue being set too low.";
    bool fcLarger = false;
    bool fciLarger = false;
    // One frame needing more than its input is enough: inputs 4 and 5 with designed values 3 and 6
    // set the flag.
    for (std::size_t k = 0; k < designedFc_.size() && k < inputFc_.size(); ++k)
      fcLarger = fcLarger || designedFc_[k] > inputFc_[k];
    for (std::size_t k = 0; k < designedFci_.size() && k < inputFci_.size(); ++k)
      fciLarger = fciLarger || designedFci_[k] > inputFci_[k];
    if (fcLarger || fciLarger) {
      if (!message.empty()) message += "\r\n\r\n\r\n";
      if (fcLarger) message += "The designed f'c is larger than the input f'c.\r\n\r\n";
      if (fciLarger) message += "The designed f'ci is larger than the input f'ci.\r\n\r\n";
      message +=
          "Check the prestress report to find the required\r\n"
          "values, adjust the model accordingly, and re-analyze\r\n"
          "in order to pass the stress checks.";
    }
  }
  if (!message.empty()) report(message);
}

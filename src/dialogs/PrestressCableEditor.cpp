/*
 * Edits the prestress cables of a bridge on private copies and turns an accepted change into a
 * queued command, handed over later as a group. Loading a cable fills two sets of fields, one that
 * follows the user and one that keeps the first state; comparing them decides whether a commit
 * queues anything and which stored numbers outlive their rounded texts. A commit checks the fields
 * and gathers them into a scratch cable before the working copy changes, and the preview uses the
 * same gathering. The frame entries, built once at construction, give the span positions and end
 * limits for the cable's paths, so working.frame has to be set before a span position is looked
 * up. The functions at the end carry values between the editor and the dialog's pages.
 */
#include "dialogs/PrestressCableEditor.h"

#include <algorithm>

#include "app/ModelEditCmds.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/ParabolicPathCheck.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/PrestressMaterial.h"
#include "sheets/DlsPScable.h"
#include "sheets/PageFields.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// The number of equal steps along a path; with the end point added, a drawn curve has 81 points.
constexpr int kPathPoints = 80;

// The text may be rounded, so reading it back need not give the same number; rememberShown and
// readLength exist to bridge that gap.
std::string major(double value) {
  return unitConverter.formatValue(value, unit_key::kMajorLength);
}
std::string minor(double value) {
  return unitConverter.formatValue(value, unit_key::kMinorLength);
}

// The converter's reading of a text; its error text when it does not read.
double parse(const std::string& text, UnitKey key, std::string& error) {
  const double value = unitConverter.parseValue(text, key);
  // The first failure is kept, so a run of reads sharing one error string reports the earliest bad
  // field. After a failure the returned value must not be used.
  if (unitConverter.hasError() && error.empty()) error = unitConverter.getError();
  return value;
}

// The percentages and heights of a path, between the records and the parabolic page.
template <class To, class From>
void copyShape(To& to, const From& from) {
  // Fields are matched by name, which lets working paths, the editor's path page and the sheet's
  // path page share this copy. The slope choice is left out because the sheet holds it as a list
  // index.
  to.llt = from.llt;
  to.llp = from.llp;
  to.lrt = from.lrt;
  to.yltText = from.yltText;
  to.ylpText = from.ylpText;
  to.yrtText = from.yrtText;
}

// Lengths become texts in the user's units while the percentages stay numbers, so the lengths
// alone need rememberShown to recover their exact values.
PrestressCableEditor::WorkingPath workingPathOf(const ParabolicPath& path) {
  PrestressCableEditor::WorkingPath working;
  working.span = path.getSpan();
  working.spanType = path.getSpanType();
  working.knownSlope = path.getKnownSlope();
  working.xltText = major(path.getXLT());
  working.xrtText = major(path.getXRT());
  working.llt = path.getLLT();
  working.llp = path.getLLP();
  working.lrt = path.getLRT();
  working.yltText = minor(path.getYLT());
  working.ylpText = minor(path.getYLP());
  working.yrtText = minor(path.getYRT());
  return working;
}

// The profile of a path without its ends.
void takeProfile(PrestressCableEditor::WorkingPath& to, const PrestressCableEditor::WorkingPath& from) {
  // The span, its type and the xlt and xrt texts stay as they are in the target; rebuildPaths sets
  // those itself.
  to.knownSlope = from.knownSlope;
  copyShape(to, from);
}

// Null, or a material of another class, comes out as null, so a cable can end up without a
// material here.
PrestressMaterial* prestressMaterial(const BaseMaterial* material) {
  // The model keeps its materials; a cable only refers to one.
  return dynamic_cast<PrestressMaterial*>(const_cast<BaseMaterial*>(material));
}

// One entry per path in path order, without removing duplicates or nulls, because findFrame
// compares the run position by position.
std::vector<Span*> spansOf(const PrestressCable& cable) {
  std::vector<Span*> spans;
  for (const ParabolicPath& path : cable.getCablePaths()) spans.push_back(path.getSpan());
  return spans;
}

std::string spanName(const Span* span) {
  return span != nullptr ? span->getName() : std::string();
}

}  // namespace

PrestressCableEditor::PrestressCableEditor(BridgeModel& model, CommandSink& sink)
    : model_(model), sink_(sink) {
  // The frame entries must exist before loadCable below, which searches them for the cable's
  // frame.
  buildFrameEntries();
  const BridgeModelInput& input = *model_.getModelInput();
  // Copies are held in model order, so a position in cables_ is the position the queued commands
  // carry.
  for (int i = 0; i < input.getNumPrestressCables(); ++i)
    cables_.push_back(std::make_unique<PrestressCable>(*input.getPrestressCable(i)));
  // No cable is selected at first: position -1 fills the fields from the placeholder.
  loadCable(-1, false, -1);
  newCable = false;
}

PrestressCableEditor::~PrestressCableEditor() = default;

void PrestressCableEditor::buildFrameEntries() {
  // Frames and their cables are derived data, rebuilt from the spans and the cables.
  model_.buildFrames();
  // Needs the frames just built, and must come before getCables is read below for the tension and
  // loss settings.
  model_.assignCablesToFrames();
  const BridgeConnectivity* links = model_.getConnectivity();
  for (const BridgeFrame* frame : model_.getFrames()) {
    const auto [begSpan, begDist, begBrak, endSpan, endDist, endBrak] = frame->getExtent();
    CableFrameEntry entry;
    // Follows the connectivity from the frame's first span to its last, both included. A frame
    // without a first span gets an empty list, and without connectivity the list stops after one
    // span.
    for (Span* span = begSpan; span != nullptr;
         span = links != nullptr ? links->getSpanAhedOfSpan(span) : nullptr) {
      entry.spans.push_back(span);
      if (span == endSpan) break;
    }
    entry.startDistance = begDist;
    // The extent measures the end from the start of the last span; the entry measures it back from
    // that span's end, as a path's XRT is. A 100 long span with its frame ending at 80 gives 20.
    entry.endDistance = endSpan != nullptr ? endSpan->getLength() - endDist : 0.0;
    // A distance of zero alone does not make a true start: the break mark must be '0' as well,
    // otherwise the label says Hinge.
    const bool starts = entry.startDistance == 0.0 && begBrak == '0';
    const bool ends = entry.endDistance == 0.0 && endBrak == '0';
    entry.text = frame->getName() + ":  " + spanName(begSpan) + (starts ? " Start" : " Hinge") + "  to  " +
                 spanName(endSpan) + (ends ? " End" : " Hinge");
    const std::vector<PrestressCable*> cables = frame->getCables();
    // Declared before the reference below because that reference may bind to it when the frame has
    // no cables.
    const PrestressCable defaults;
    // The settings are shown per frame but stored on the cables, so the first cable speaks for its
    // frame.
    const PrestressCable& source = cables.empty() ? defaults : *cables.front();
    entry.allowTension = source.getAllowTension();
    entry.applyUserLoss = source.getApplyUserLoss();
    entry.userLossText = unitConverter.formatValue(source.getUserLosses(), unit_key::kStress);
    frames_.push_back(std::move(entry));
  }
}

std::vector<std::string> PrestressCableEditor::names() const {
  std::vector<std::string> result;
  for (const auto& one : cables_) result.push_back(one->getName());
  return result;
}

bool PrestressCableEditor::hasSpans() const {
  return model_.getModelInput()->getNumSpans() > 0;
}

const BaseMaterial* PrestressCableEditor::firstPrestressMaterial() const {
  const std::vector<const BaseMaterial*> materials =
      materialsOfClass<PrestressMaterial>(model_.getModelInput());
  return materials.empty() ? nullptr : materials.front();
}

std::unique_ptr<PrestressCable> PrestressCableEditor::placeholder() const {
  auto cable = std::make_unique<PrestressCable>();
  cable->setName("Unknown");
  cable->setMaterial(prestressMaterial(firstPrestressMaterial()));
  const BridgeConnectivity* links = model_.getConnectivity();
  if (Span* span = links != nullptr ? links->getFirstSpan() : nullptr) {
    ParabolicPath path;
    path.setSpan(span);
    path.setSpanType(ParabolicPath::SINGLE);
    if (const std::vector<double> hinges = span->getHingeDistances(); !hinges.empty()) {
      // The path stops at the first hinge, measured back from the span's end: length 100 with a
      // hinge at 60 gives 40.
      path.setXRT(span->getLength() - hinges.front());
      path.setKnownSlope(ParabolicPath::NNY);
    }
    cable->setCablePaths({path});
  }
  return cable;
}

// Null when findFrame found no frame (-1) or the index is out of range, so callers have to test
// the result.
const CableFrameEntry* PrestressCableEditor::workingFrame() const {
  if (working.frame < 0 || working.frame >= frameCount()) return nullptr;
  return &frames_[static_cast<std::size_t>(working.frame)];
}

// Overwrites working, cablePage and framePage, so edits to be kept must be committed first. An
// invalid position selects -1 and loads the placeholder. newCable is left alone, which lets a
// cable just added be loaded and still count as new.
void PrestressCableEditor::loadCable(int position, bool fromList, int pathSelection) {
  currentCable = isValidCable(position) ? position : -1;
  // Owns the placeholder for as long as source refers to it, so it must live to the end of the
  // reads below.
  std::unique_ptr<PrestressCable> held = currentCable < 0 ? placeholder() : nullptr;
  const PrestressCable& source = held ? *held : cable(currentCable);
  const std::vector<ParabolicPath> paths = source.getCablePaths();

  loaded = CableValues{};
  loaded.name = source.getName();
  loaded.startText = "0.0";
  loaded.endText = "0.0";
  for (const ParabolicPath& path : paths) {
    loaded.paths.push_back(workingPathOf(path));
    const WorkingPath& shown = loaded.paths.back();
    // Pairs each length text with its exact number, so that a text left as shown reads back
    // without rounding.
    rememberShown(unit_key::kMajorLength, shown.xltText, path.getXLT());
    rememberShown(unit_key::kMajorLength, shown.xrtText, path.getXRT());
    rememberShown(unit_key::kMinorLength, shown.yltText, path.getYLT());
    rememberShown(unit_key::kMinorLength, shown.ylpText, path.getYLP());
    rememberShown(unit_key::kMinorLength, shown.yrtText, path.getYRT());
  }
  if (!paths.empty()) {
    // The start is measured from the beginning of the first span and the end back from the end of
    // the last one, as the frame entries measure theirs.
    loaded.frame = findFrame(spansOf(source), paths.front().getXLT(), paths.back().getXRT());
    // The span lookups work in the working frame.
    working.frame = loaded.frame;
    loaded.startSpan = findSpanInFrame(paths.front().getSpan());
    loaded.endSpan = findSpanInFrame(paths.back().getSpan());
    loaded.startText = major(paths.front().getXLT());
    loaded.endText = major(paths.back().getXRT());
  }
  loadedCablePage.material = source.getMaterial();
  loadedCablePage.pjackText = unitConverter.formatValue(source.getPjack(), unit_key::kForce);
  loadedCablePage.designForPjack = source.getDesignForPjack();
  loadedCablePage.anchorSetText = unitConverter.formatValue(source.getAnchorSet(), unit_key::kMinorLength);
  loadedCablePage.frictionCoef = source.getFrictionCoef();
  loadedCablePage.wobbleText = unitConverter.formatValue(source.getWobble(), unit_key::kPerLength);
  loadedCablePage.stressingEnd = source.getStressingEnd();

  // Both sets start equal, so isCableModified sees no change in them until the user edits
  // something.
  working = loaded;
  cablePage = loadedCablePage;
  framePage = frameValues(fromList);
  // A path selection counts only when the cable came from the list; otherwise -1 makes loadPath
  // fall back to the first path.
  loadPath(fromList ? pathSelection : -1);
}

PrestressCableEditor::FramePage PrestressCableEditor::frameValues(bool fromFrame) const {
  FramePage values;
  if (fromFrame && !frames_.empty()) {
    const CableFrameEntry& entry =
        frames_[static_cast<std::size_t>(std::clamp(working.frame, 0, frameCount() - 1))];
    values.allowTension = entry.allowTension;
    values.applyUserLoss = entry.applyUserLoss;
    values.userLossText = entry.userLossText;
    return values;
  }
  const PrestressCable defaults;
  values.allowTension = defaults.getAllowTension();
  values.applyUserLoss = defaults.getApplyUserLoss();
  values.userLossText = unitConverter.formatValue(defaults.getUserLosses(), unit_key::kStress);
  return values;
}

// A selection outside the paths becomes 0. When there are no paths at all, pathPage keeps its
// previous contents.
void PrestressCableEditor::loadPath(int selection) {
  currentPath = selection;
  if (currentPath < 0 || currentPath >= pathCount()) currentPath = 0;
  if (working.paths.empty()) return;
  const WorkingPath& path = working.paths[static_cast<std::size_t>(currentPath)];
  pathPage.spanType = path.spanType;
  pathPage.knownSlope = path.knownSlope;
  copyShape(pathPage, path);
}

// Writes to the path at currentPath, so it has to run before loadPath moves to another one. The
// page's span type is ignored, since the type follows from the span's place in the cable.
void PrestressCableEditor::storePath(const PathPage& read) {
  if (currentPath < 0 || currentPath >= pathCount()) return;
  const auto i = static_cast<std::size_t>(currentPath);
  WorkingPath& path = working.paths[i];
  path.knownSlope = read.knownSlope;
  copyShape(path, read);
  // Neighbouring paths meet at one height.
  if (i > 0) working.paths[i - 1].yrtText = read.yltText;
  if (i + 1 < working.paths.size()) working.paths[i + 1].yltText = read.yrtText;
}

// Looks for a frame whose spans contain the cable's run, comparing from the cable's first span
// onward. A frame that also respects the end distances is returned at once with exact set;
// otherwise the last frame with matching spans is returned, or -1 when there is none. The
// distances matter because two frames can list the same span when a hinge lies inside it.
int PrestressCableEditor::findFrame(const std::vector<Span*>& spans, double a, double b, bool* exact) const {
  if (exact != nullptr) *exact = false;
  if (frames_.empty() || spans.empty()) return -1;
  int remembered = -1;
  for (int f = 0; f < frameCount(); ++f) {
    const CableFrameEntry& entry = frames_[static_cast<std::size_t>(f)];
    const std::vector<Span*>& inFrame = entry.spans;
    const auto first = std::find(inFrame.begin(), inFrame.end(), spans.front());
    if (first == inFrame.end()) continue;
    const auto c = static_cast<std::size_t>(first - inFrame.begin());
    std::size_t d = c;
    bool mismatch = false;
    // Compares as far as both lists reach, leaving d at the last matching position. A cable
    // running past the frame is not a mismatch here; the size test below makes it inexact.
    for (std::size_t k = 1; k < spans.size() && c + k < inFrame.size(); ++k) {
      if (inFrame[c + k] != spans[k]) {
        mismatch = true;
        break;
      }
      d = c + k;
    }
    if (mismatch) continue;
    const std::size_t fromC = inFrame.size() - c;
    // The start limit applies only when the cable begins in the frame's first span. With the frame
    // starting at 60 there, a cable starting at 10 is inexact and one starting at 60 is not.
    bool inexact = c == 0 && a < entry.startDistance;
    // Applies when the match reaches the frame's last span. In a three-span frame entered at its
    // second span, fromC is 2: a cable of three spans runs past the frame, and one of two spans
    // must end no nearer the span's end than the frame does.
    if (d + 1 == inFrame.size())
      inexact = inexact || spans.size() > fromC || (spans.size() == fromC && b < entry.endDistance);
    if (!inexact) {
      if (exact != nullptr) *exact = true;
      return f;
    }
    remembered = f;
  }
  return remembered;
}

// The position is relative to working.frame, not to the model's spans, so it loses its meaning
// when the frame changes.
int PrestressCableEditor::findSpanInFrame(const Span* span) const {
  const CableFrameEntry* entry = workingFrame();
  if (entry == nullptr) return -1;
  const auto found = std::find(entry->spans.begin(), entry->spans.end(), span);
  return found == entry->spans.end() ? -1 : static_cast<int>(found - entry->spans.begin());
}

Span* PrestressCableEditor::getFrameSpan(int position) const {
  const CableFrameEntry* entry = workingFrame();
  if (entry == nullptr || position < 0 || position >= static_cast<int>(entry->spans.size())) return nullptr;
  return entry->spans[static_cast<std::size_t>(position)];
}

// Lays a cable over the whole frame, one path per span, with the frame's own distances at its two
// ends. A frame index out of range gives an empty list.
std::vector<ParabolicPath> PrestressCableEditor::makeDefaultPaths(int frame) const {
  std::vector<ParabolicPath> paths;
  if (frame < 0 || frame >= frameCount()) return paths;
  const CableFrameEntry& entry = frames_[static_cast<std::size_t>(frame)];
  const double s = entry.startDistance;
  const double e = entry.endDistance;
  const std::size_t n = entry.spans.size();
  for (std::size_t k = 0; k < n; ++k) {
    Span* span = entry.spans[k];
    const double half = span->getLength() / 2.0;
    ParabolicPath path;
    path.setSpan(span);
    if (n == 1) {
      path.setXLT(s);
      path.setXRT(e);
      path.setSpanType(ParabolicPath::SINGLE);
      // The choice depends on which half of the span the ends lie in. For a length of 100, ends of
      // 10 and 20 give NYN, 60 and 0 give NNY, and 10 and 70 give YNN.
      path.setKnownSlope(s < half && e < half    ? ParabolicPath::NYN
                         : s >= half && e < half ? ParabolicPath::NNY
                                                 : ParabolicPath::YNN);
    } else if (k == 0) {
      path.setXLT(s);
      path.setSpanType(ParabolicPath::BEGIN);
      // A start at or past mid-span takes NNY instead of NYY; the last span below mirrors this
      // with YNN and YYN.
      path.setKnownSlope(s >= half ? ParabolicPath::NNY : ParabolicPath::NYY);
    } else if (k + 1 == n) {
      path.setXRT(e);
      path.setSpanType(ParabolicPath::END);
      path.setKnownSlope(e >= half ? ParabolicPath::YNN : ParabolicPath::YYN);
    } else {
      path.setSpanType(ParabolicPath::MIDDLE);
      path.setKnownSlope(ParabolicPath::YYY);
    }
    paths.push_back(path);
  }
  return paths;
}

// With n below 1 the cable runs between the two selected positions, which are recorded even if the
// run is then refused. With n of 1 or more it covers that many spans from the frame's front and
// the selections are ignored. On false the paths are unchanged.
bool PrestressCableEditor::rebuildPaths(int n, int startSelection, int endSelection) {
  const CableFrameEntry* entry = workingFrame();
  if (entry == nullptr || entry->spans.empty()) return false;
  Span* first = nullptr;
  Span* last = nullptr;
  if (n < 1) {
    first = getFrameSpan(startSelection);
    last = getFrameSpan(endSelection);
    working.startSpan = startSelection;
    working.endSpan = endSelection;
  } else {
    first = entry->spans.front();
    // Asking for more spans than there are stops at the last one: in a frame of three, n = 2 ends
    // at the second span and n = 5 at the third.
    last = n == 1                                       ? first
           : static_cast<int>(entry->spans.size()) >= n ? entry->spans[static_cast<std::size_t>(n - 1)]
                                                        : entry->spans.back();
  }
  if (first == nullptr) return false;

  std::vector<Span*> run{first};
  // Assumed out of order until the walk ahead meets the last span; a single span needs no walk. A
  // last span that is null or behind the first is never met, so the flag stays set and
  // collectCable refuses the cable.
  outOfOrder = last != first;
  const BridgeConnectivity* links = model_.getConnectivity();
  for (Span* span = links->getSpanAhedOfSpan(first); span != nullptr && outOfOrder;
       span = links->getSpanAhedOfSpan(span)) {
    run.push_back(span);
    if (span == last) outOfOrder = false;
  }
  if (outOfOrder) return false;

  const ParabolicPath defaults;
  const WorkingPath defaultPath = workingPathOf(defaults);
  const std::vector<WorkingPath>& old = working.paths;
  const std::size_t count = run.size();
  const std::size_t m = old.size();
  std::vector<WorkingPath> fresh(count, defaultPath);
  for (std::size_t i = 0; i < count; ++i) {
    fresh[i].span = run[i];
    fresh[i].spanType = count == 1       ? ParabolicPath::SINGLE
                        : i == 0         ? ParabolicPath::BEGIN
                        : i + 1 == count ? ParabolicPath::END
                                         : ParabolicPath::MIDDLE;
  }
  // The steps below depend on their order. With one new span, fresh[0] and fresh[count - 1] are
  // the same path, so the old last profile replaces the first, while xlt still comes from the old
  // first path. With two, the last profile replaces the height just carried from the first, and
  // the first path's right height is then matched to it.
  if (m > 0) {
    // The cable's ends keep their profiles; the spans between keep theirs where they were inner
    // spans before, and neighbours meet at the carried heights.
    takeProfile(fresh[0], old[0]);
    fresh[0].xltText = old[0].xltText;
    if (count > 1) fresh[1].yltText = old[0].yrtText;
    takeProfile(fresh[count - 1], old[m - 1]);
    fresh[count - 1].xrtText = old[m - 1].xrtText;
    if (count > 1) fresh[count - 2].yrtText = old[m - 1].yltText;
    // Stretching a cable over A, B, C to A, B, C, D gives D the old profile of C and lets B keep
    // its own. C was an end before, so it starts from the default profile with the heights its
    // neighbours pass on.
    for (std::size_t i = 1; count > 2 && i + 1 < count; ++i) {
      const auto at =
          std::find_if(old.begin(), old.end(), [&](const WorkingPath& p) { return p.span == run[i]; });
      const std::size_t j = static_cast<std::size_t>(at - old.begin());
      if (at == old.end() || j == 0 || j + 1 >= m) continue;
      takeProfile(fresh[i], old[j]);
      fresh[i - 1].yrtText = old[j].yltText;
      if (i + 1 < m) fresh[i + 1].yltText = old[j].yrtText;
    }
  }
  // old still refers to working.paths, so the replacement has to wait until everything has been
  // carried over.
  working.paths = std::move(fresh);
  if (currentPath < 0) currentPath = 0;
  // Keeps the selection inside a shorter list. pathPage still shows the former path until loadPath
  // runs.
  if (currentPath >= pathCount()) currentPath = pathCount() - 1;
  return true;
}

// Two different numbers shown as the same text in one unit make that text ambiguous, so its entry
// is emptied and stays empty. If 16.401 and 16.404 both show as 16.40, that text is parsed like
// any typed one.
void PrestressCableEditor::rememberShown(UnitKey key, const std::string& text, double value) {
  const auto [at, added] = shown_.try_emplace({key.text(), text}, value);
  if (!added && at->second && *at->second != value) at->second.reset();
}

// A text that stands for one remembered number gives that number exactly, even if the user typed
// it again; any other text goes through the converter.
double PrestressCableEditor::readLength(const std::string& text, UnitKey key, std::string& error) const {
  const auto found = shown_.find({key.text(), text});
  if (found != shown_.end() && found->second) return *found->second;
  return parse(text, key, error);
}

// Returns an empty string on success, unlike collectCable, which answers "OK". The target is
// written only after the texts read and the path check passes, so a refused path leaves it
// untouched.
std::string PrestressCableEditor::collectPath(int index, ParabolicPath& target) const {
  const WorkingPath& path = working.paths.at(static_cast<std::size_t>(index));
  const double length = path.span != nullptr ? path.span->getLength() : 0.0;
  // Shared by the five reads below, so the message is that of the first text that does not read.
  std::string error;
  const double xlt = readLength(path.xltText, unit_key::kMajorLength, error);
  const double xrt = readLength(path.xrtText, unit_key::kMajorLength, error);
  const double ylt = readLength(path.yltText, unit_key::kMinorLength, error);
  const double ylp = readLength(path.ylpText, unit_key::kMinorLength, error);
  const double yrt = readLength(path.yrtText, unit_key::kMinorLength, error);
  if (!error.empty()) return error;
  ParabolicPathValues values;
  values.length = length;
  values.spanType = path.spanType;
  values.knownSlope = path.knownSlope;
  values.xlt = xlt;
  values.xrt = xrt;
  values.llt = path.llt;
  values.llp = path.llp;
  values.lrt = path.lrt;
  values.ylt = ylt;
  values.ylp = ylp;
  values.yrt = yrt;
  // The analysis refuses a document by the same check, so what this dialog takes it takes too.
  if (std::string failure = parabolicPathProblem(values, path.xltText, path.xrtText); !failure.empty())
    return failure;

  target.setKnownSlope(path.knownSlope);
  target.setSpanType(path.spanType);
  target.setSpan(path.span);
  target.setXLT(xlt);
  target.setXRT(xrt);
  target.setLLT(path.llt);
  target.setLLP(path.llp);
  target.setLRT(path.lrt);
  target.setYLT(ylt);
  target.setYLP(ylp);
  target.setYRT(yrt);
  return {};
}

int PrestressCableEditor::frameOfCable(const PrestressCable& other) const {
  const std::vector<ParabolicPath> paths = other.getCablePaths();
  if (paths.empty()) return -1;
  return findFrame(spansOf(other), paths.front().getXLT(), paths.back().getXRT());
}

// Checks first and writes last: on any answer but "OK" the target is unchanged. It must arrive
// holding the stored cable, because fields the user left alone take their numbers from it.
std::string PrestressCableEditor::collectCable(const Fields& fields, const ReadBack& read,
                                               PrestressCable& target) const {
  if (outOfOrder) return "First and last spans are out of order";
  if (working.paths.empty()) return "There are no spans for this cable";
  const std::string name = trim(fields.name);
  if (name.empty()) return "Cable name is empty";
  // The start and end fields are only tested here; the distances that reach the cable come from
  // the texts of the working paths.
  for (const auto& [text, message] : {std::pair{fields.start, "Start distance is negative"},
                                      std::pair{fields.end, "End distance is negative"}}) {
    std::string error;
    const double value = parse(text, unit_key::kMajorLength, error);
    if (!error.empty()) return error;
    if (value < 0.0) return message;
  }
  // The values in read may be used only once these errors are known to be empty. The list order
  // decides which failure is reported first.
  for (const std::string* error :
       {&read.material.error, &read.pjack.error, &read.designForPjack.error, &read.anchorSet.error,
        &read.frictionCoef.error, &read.wobble.error, &read.stressingEnd.error, &read.allowTension.error,
        &read.applyUserLoss.error, &read.userLosses.error})
    if (!error->empty()) return *error;

  std::vector<ParabolicPath> paths;
  for (int i = 0; i < pathCount(); ++i) {
    ParabolicPath path;
    if (std::string message = collectPath(i, path); !message.empty())
      return message + " - " + spanName(working.paths[static_cast<std::size_t>(i)].span);
    paths.push_back(path);
  }

  // Path fields still showing their first texts stand for the target's own numbers (the stored
  // cable when a commit collects it), which the texts show rounded: a start read back as 16.40 ft
  // would fall outside a frame that begins at 16.404 ft.
  const std::vector<ParabolicPath> before = target.getCablePaths();
  // Paths are compared position by position, so this is skipped when the number of spans has
  // changed, and for a new cable. Then the numbers remembered by readLength are what remains.
  if (!newCable && before.size() == paths.size() && loaded.paths.size() == paths.size()) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const WorkingPath& now = working.paths[i];
      const WorkingPath& shown = loaded.paths[i];
      // The same text on a different span is not the same field, so its old number must not be
      // carried over.
      if (now.span != shown.span || before[i].getSpan() != paths[i].getSpan()) continue;
      if (now.xltText == shown.xltText) paths[i].setXLT(before[i].getXLT());
      if (now.xrtText == shown.xrtText) paths[i].setXRT(before[i].getXRT());
      if (now.yltText == shown.yltText) paths[i].setYLT(before[i].getYLT());
      if (now.ylpText == shown.ylpText) paths[i].setYLP(before[i].getYLP());
      if (now.yrtText == shown.yrtText) paths[i].setYRT(before[i].getYRT());
    }
  }

  if (const CableFrameEntry* entry = workingFrame(); entry != nullptr && !entry->spans.empty()) {
    // A frame's end distance is a span length less a hinge distance: a cable ending at the hinge
    // may hold the same length rounded the other way in its last bit.
    const auto shortOf = [](double distance, double limit, const Span* span) {
      // The slack grows with the span: for a length of 100 it is 1e-7, so against a limit of 40 a
      // distance of 39.99999995 passes and 39.9 is refused.
      return distance < limit - 1e-9 * std::max(1.0, span->getLength());
    };
    // The limit concerns only a cable that begins in the frame's first span; one starting further
    // in cannot cross that boundary. The end is tested the same way.
    if (paths.front().getSpan() == entry->spans.front() &&
        shortOf(paths.front().getXLT(), entry->startDistance, entry->spans.front()))
      return "Cable path start (" + major(paths.front().getXLT()) + ") is outside the frame boundary (" +
             spanName(entry->spans.front()) + ", " + major(entry->startDistance) + ")";
    if (paths.back().getSpan() == entry->spans.back() &&
        shortOf(paths.back().getXRT(), entry->endDistance, entry->spans.back()))
      return "Cable path end (" + major(paths.back().getXRT()) + ") is outside the frame boundary (" +
             spanName(entry->spans.back()) + ", " + major(entry->endDistance) + ")";
  }

  // One cable per frame may have its jacking force designed. The current cable is skipped so that
  // it does not clash with its own stored copy, and the typed force is tested only when it is not
  // being designed.
  if (read.designForPjack.value) {
    for (int i = 0; i < count(); ++i)
      if (i != currentCable && cable(i).getDesignForPjack() && frameOfCable(cable(i)) == working.frame)
        return "P-jack is already being designed for " + cable(i).getName() + " in this frame";
  } else if (std::string problem = field_rules::pjack(read.pjack.value, false); !problem.empty()) {
    return problem;
  }
  // Analyze's bound of the losses applied, in its words.
  if (read.applyUserLoss.value)
    if (std::string problem = userLossesProblem(read.userLosses.value, prestressMaterial(read.material.value),
                                                "prestress cable \"" + name + "\"");
        !problem.empty())
      return problem;

  // The same for the cable page's fields.
  const CablePage& page = read.cable;
  const bool kept = !newCable;
  target.setName(name);
  target.setMaterial(prestressMaterial(read.material.value));
  // An unchanged text keeps the target's exact force instead of the rounded reading; a new cable
  // always takes the reading. The anchor set and wobble below follow the same rule.
  if (!(kept && page.pjackText == loadedCablePage.pjackText)) target.setPjack(read.pjack.value);
  target.setDesignForPjack(read.designForPjack.value);
  if (!(kept && page.anchorSetText == loadedCablePage.anchorSetText))
    target.setAnchorSet(read.anchorSet.value);
  // The coefficient is held as a number rather than a text, so there is no text to compare and the
  // number itself is handed to keptReal.
  target.setFrictionCoef(kept ? keptReal(read.frictionCoef.value, target.getFrictionCoef())
                              : read.frictionCoef.value);
  if (!(kept && page.wobbleText == loadedCablePage.wobbleText)) target.setWobble(read.wobble.value);
  target.setStressingEnd(read.stressingEnd.value);
  target.setAllowTension(read.allowTension.value);
  target.setApplyUserLoss(read.applyUserLoss.value);
  target.setUserLosses(read.userLosses.value);
  target.setCablePaths(paths);
  return "OK";
}

// Texts are compared as texts, so retyping 1.0 as 1.00 counts as a change. A new cable counts as
// changed even when untouched, since its addition has not been queued yet.
bool PrestressCableEditor::isCableModified(const ReadBack& read) const {
  if (newCable) return true;
  if (working.name != loaded.name || working.frame != loaded.frame || working.startSpan != loaded.startSpan ||
      working.endSpan != loaded.endSpan || working.startText != loaded.startText ||
      working.endText != loaded.endText)
    return true;
  const CablePage& page = read.cable;
  if (page.material != loadedCablePage.material || page.pjackText != loadedCablePage.pjackText ||
      page.anchorSetText != loadedCablePage.anchorSetText ||
      page.frictionCoef != loadedCablePage.frictionCoef || page.wobbleText != loadedCablePage.wobbleText ||
      page.designForPjack != loadedCablePage.designForPjack ||
      page.stressingEnd != loadedCablePage.stressingEnd)
    return true;
  if (working.paths != loaded.paths) return true;
  // The frame page is compared with its frame's entry rather than with the loaded cable, because
  // the settings shown come from there. Without a frame, changes on that page do not count.
  const CableFrameEntry* entry = workingFrame();
  if (entry == nullptr) return false;
  return read.frame.allowTension != entry->allowTension || read.frame.applyUserLoss != entry->applyUserLoss ||
         read.frame.userLossText != entry->userLossText;
}

// The checks run even when nothing has changed, so "OK" also means the fields are acceptable.
// Without a selected cable the fields are still checked, but nothing is queued.
std::string PrestressCableEditor::commitCable(const Fields& fields, const ReadBack& read) {
  PrestressCable scratch = isValidCable(currentCable) ? cable(currentCable) : PrestressCable();
  if (std::string answer = collectCable(fields, read, scratch); answer != "OK") return answer;
  if (!isCableModified(read) || !isValidCable(currentCable)) return "OK";
  PrestressCable& target = *cables_[static_cast<std::size_t>(currentCable)];
  // Copied before target is overwritten below. A null old side marks an added cable, as a null new
  // side marks a removed one in deleteCurrentCable.
  std::unique_ptr<PrestressCable> old = newCable ? nullptr : std::make_unique<PrestressCable>(target);
  pending_.push_back(std::make_unique<PrestressCableCmd>(
      std::move(old), std::make_unique<PrestressCable>(scratch), currentCable));
  target = scratch;
  newCable = false;
  if (working.frame >= 0 && working.frame < frameCount()) {
    // Updates the entry so that another cable of this frame, loaded from the list later, shows the
    // new settings.
    CableFrameEntry& entry = frames_[static_cast<std::size_t>(working.frame)];
    entry.allowTension = read.frame.allowTension;
    entry.applyUserLoss = read.frame.applyUserLoss;
    entry.userLossText = read.frame.userLossText;
  }
  // What was queued is now what the cable was loaded with: Apply then OK queues it once.
  loaded = working;
  // The stored name is the trimmed one, so both sets take it; otherwise the next commit would see
  // a change of name.
  loaded.name = trim(fields.name);
  working.name = loaded.name;
  loadedCablePage = read.cable;
  return "OK";
}

// The cable joins the working list but no command is queued; newCable makes the next commit do
// that. The fields still show the former cable until loadCable is called with currentCable.
void PrestressCableEditor::addNewCable(const std::vector<ParabolicPath>& paths,
                                       const BaseMaterial* material) {
  auto made = std::make_unique<PrestressCable>();
  made->setName(makeUniqueName("Cable", names()));
  made->setMaterial(prestressMaterial(material));
  made->setCablePaths(paths);
  cables_.push_back(std::move(made));
  currentCable = count() - 1;
  newCable = true;
}

// Copies the cable as last committed, not the edits still in the fields. Like a new cable, it
// waits for a commit to be queued.
void PrestressCableEditor::copyCurrentCable() {
  if (!isValidCable(currentCable)) return;
  auto copy = std::make_unique<PrestressCable>(cable(currentCable));
  copy->setName(makeUniqueName(stripTrailingNumber(copy->getName(), "Cable"), names()));
  cables_.push_back(std::move(copy));
  currentCable = count() - 1;
  newCable = true;
}

void PrestressCableEditor::deleteCurrentCable() {
  if (!isValidCable(currentCable)) return;
  const auto at = static_cast<std::size_t>(currentCable);
  // The command takes its own copy and the position before the erase, since both are gone
  // afterwards.
  pending_.push_back(std::make_unique<PrestressCableCmd>(std::make_unique<PrestressCable>(*cables_[at]),
                                                         nullptr, currentCable));
  newCable = false;
  cables_.erase(cables_.begin() + currentCable);
  // The following cable slides into the freed position and becomes current. Deleting the last of
  // three moves from 2 to 1, and deleting the only one leaves -1.
  if (currentCable >= count()) --currentCable;
}

void PrestressCableEditor::executeCommands() {
  handOverAsOneStep(sink_, pending_);
}

// Collects into a scratch copy, so drawing never alters the working cable. Fields that fail a
// check give their message and no curves.
PrestressCableEditor::Preview PrestressCableEditor::buildPreview(const Fields& fields, const ReadBack& read,
                                                                 bool allSpans) const {
  Preview preview;
  // Without a cable the fields show a stand-in's values only: there is no path to draw.
  if (!isValidCable(currentCable)) {
    preview.message = "OK";
    preview.caption = allSpans ? "All Spans" : "";
    return preview;
  }
  PrestressCable scratch = cable(currentCable);
  preview.message = collectCable(fields, read, scratch);
  if (preview.message != "OK") return preview;
  preview.caption = allSpans ? "All Spans" : "";
  std::vector<ParabolicPath> shown = scratch.getCablePaths();
  if (!allSpans) {
    if (currentPath < 0 || currentPath >= static_cast<int>(shown.size())) return preview;
    shown = {shown[static_cast<std::size_t>(currentPath)]};
  }
  // The running left edge of each span: with lengths of 100 and 120 the second is drawn from 100
  // to 220. A single path is drawn from 0 wherever its span lies in the cable.
  double x0 = 0.0;
  for (const ParabolicPath& path : shown) {
    if (path.getSpan() == nullptr) continue;
    addPathCurve(path, x0, preview);
    addSpanOutline(*path.getSpan(), x0, preview);
    x0 += path.getSpan()->getLength();
  }
  return preview;
}

void PrestressCableEditor::addPathCurve(const ParabolicPath& path, double x0, Preview& preview) {
  const double length = path.getSpan()->getLength();
  // Inner spans are drawn over their full length; the end distances apply only where the cable
  // starts or stops. A SINGLE path of length 100 with XLT 10 and XRT 20 runs from 10 to 80.
  double xs = 0.0, xe = length;
  if (path.getSpanType() == ParabolicPath::SINGLE || path.getSpanType() == ParabolicPath::BEGIN)
    xs = path.getXLT();
  if (path.getSpanType() == ParabolicPath::SINGLE || path.getSpanType() == ParabolicPath::END)
    xe = length - path.getXRT();
  std::vector<double> distances;
  for (int k = 0; k < kPathPoints; ++k) distances.push_back(xs + (xe - xs) * k / kPathPoints);
  // The end is added as it stands, so the curve stops exactly there instead of at a rounded sum of
  // steps.
  distances.push_back(xe);
  const std::vector<double> depths = path.getDepths(distances);
  Curve curve;
  for (std::size_t k = 0; k < distances.size(); ++k) {
    curve.x.push_back(x0 + distances[k]);
    // Depths are measured down from the top of the girder at y = 0.
    curve.y.push_back(k < depths.size() ? -depths[k] : 0.0);
  }
  preview.curves.push_back(std::move(curve));
}

void PrestressCableEditor::addSpanOutline(const Span& span, double x0, Preview& preview) {
  const double length = span.getLength();
  const std::vector<BaseShape*> shapes = span.getSectionShapes();
  std::vector<double> distances = span.getSectionDistances();
  // Makes the two lists equally long, so one index serves both in the loop below.
  distances.resize(shapes.size(), 0.0);
  if (!distances.empty()) {
    // The outline has to span the whole length, whatever the first and last stored distances say.
    distances.front() = 0.0;
    distances.back() = length;
  }
  Curve curve;
  const auto add = [&curve](double x, double y) {
    curve.x.push_back(x);
    curve.y.push_back(y);
  };
  // The outline starts at the top right, goes to the top left, follows the underside from left to
  // right and closes at the top right.
  add(x0 + length, 0.0);
  add(x0, 0.0);
  for (std::size_t j = 0; j < shapes.size(); ++j) {
    double depth = 0.0;
    if (shapes[j] != nullptr) {
      const SectionProperties properties = shapes[j]->getSectionProperties(false);
      // The distances from the centroid to the top and to the bottom add up to the section's
      // depth. A missing shape counts as depth 0.
      depth = properties.CG2top + properties.CG2bottom;
    }
    add(x0 + distances[j], -depth);
  }
  add(x0 + length, 0.0);
  preview.curves.push_back(std::move(curve));
  preview.labels.push_back({span.getName(), x0 + length / 2.0, 0.0});
}

namespace cable_pages {

// Run after loadCable to show its result. The material and the stressing end become list positions
// here, and read turns them back.
void takeValues(DlsPScable& sheet, const PrestressCableEditor& editor) {
  const PrestressCableEditor::CablePage& cable = editor.cablePage;
  DlpPScableProps& cablePage = sheet.cablePage;
  cablePage.materialIndex = cablePage.findMaterialIndex(cable.material);
  cablePage.pjackText = cable.pjackText;
  cablePage.designForPjack = DlpPScableProps::toCheckState(cable.designForPjack);
  cablePage.anchorSetText = cable.anchorSetText;
  cablePage.frictionCoef = cable.frictionCoef;
  cablePage.wobbleText = cable.wobbleText;
  cablePage.stressingEndIndex = cablePage.toStressingEndIndex(cable.stressingEnd);
  sheet.framePage.allowTension = editor.framePage.allowTension;
  sheet.framePage.applyUserLoss = DlpPScableProps::toCheckState(editor.framePage.applyUserLoss);
  sheet.framePage.userLossesText = editor.framePage.userLossText;
  takePath(sheet, editor);
}

// Usable alone after loadPath, when another path is selected and the other pages must keep what
// the user typed.
void takePath(DlsPScable& sheet, const PrestressCableEditor& editor) {
  const PrestressCableEditor::PathPage& path = editor.pathPage;
  DlpPSparabolic& pathPage = sheet.pathPage;
  pathPage.pathTypeIndex = pathPage.toPathTypeIndex(path.knownSlope);
  copyShape(pathPage, path);
}

// Takes the pages in two forms: the raw fields, which are compared with the loaded ones to find
// changes, and the parsed values, each with its own error. Nothing is refused here; collectCable
// examines the errors.
PrestressCableEditor::ReadBack read(const DlsPScable& sheet) {
  PrestressCableEditor::ReadBack back;
  const DlpPScableProps& cablePage = sheet.cablePage;
  back.cable.material = cablePage.getMaterialAt(cablePage.materialIndex);
  back.cable.pjackText = cablePage.pjackText;
  back.cable.designForPjack = DlpPScableProps::fromCheckState(cablePage.designForPjack);
  back.cable.anchorSetText = cablePage.anchorSetText;
  back.cable.frictionCoef = cablePage.frictionCoef;
  back.cable.wobbleText = cablePage.wobbleText;
  back.cable.stressingEnd = cablePage.toStressingEnd(cablePage.stressingEndIndex);
  back.frame.allowTension = sheet.framePage.allowTension;
  back.frame.applyUserLoss = DlpPScableProps::fromCheckState(sheet.framePage.applyUserLoss);
  back.frame.userLossText = sheet.framePage.userLossesText;

  back.material.value = cablePage.getMaterial(back.material.error);
  back.pjack.value = cablePage.getPjack(back.pjack.error);
  back.designForPjack.value = cablePage.getDesignForPjack(back.designForPjack.error);
  back.anchorSet.value = cablePage.getAnchorSet(back.anchorSet.error);
  back.frictionCoef.value = cablePage.getFrictionCoef(back.frictionCoef.error);
  back.wobble.value = cablePage.getWobble(back.wobble.error);
  back.stressingEnd.value = cablePage.getStressingEnd(back.stressingEnd.error);
  back.allowTension.value = sheet.framePage.getAllowTension(back.allowTension.error);
  back.applyUserLoss.value = sheet.framePage.getApplyUserLoss(back.applyUserLoss.error);
  back.userLosses.value = sheet.framePage.getUserLosses(back.userLosses.error);
  return back;
}

// Gives storePath its input. The span type is not filled in, and storePath does not use it.
PrestressCableEditor::PathPage readPath(const DlsPScable& sheet) {
  const DlpPSparabolic& page = sheet.pathPage;
  PrestressCableEditor::PathPage path;
  path.knownSlope = page.getPathType();
  path.llt = page.getLLT();
  path.llp = page.getLLP();
  path.lrt = page.getLRT();
  path.yltText = page.getYLT();
  path.ylpText = page.getYLP();
  path.yrtText = page.getYRT();
  return path;
}

}  // namespace cable_pages

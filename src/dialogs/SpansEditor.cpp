/*
 * Edits working copies of the bridge's spans and turns the edits into commands that go to the sink
 * together. The vectors run parallel by span index; behind_ and ahead_ hold the chain as indices,
 * with -1 for no neighbour. The list on show has its own order, so spanIndexAt() and
 * listPositionOf() translate between the two. Selecting, adding, copying, deleting, attaching and
 * applying first go through commitSpan(), which checks the fields and queues the change to the
 * span at position previous_. showSpan() then refills the fields and records what they showed, for
 * the next change test.
 */
#include "dialogs/SpansEditor.h"

#include <algorithm>
#include <typeinfo>

#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "app/ObjectReferences.h"
#include "core/DocumentContext.h"
#include "core/ReferenceWords.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "loads/LoadMembers.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/SteelMaterial.h"
#include "sheets/ValueFields.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kLabelId = 1101;
constexpr int kLengthId = 1156;

bool readLength(const std::string& text, double& value, std::string& error) {
  return readValueText(text, unit_key::kMajorLength, value, error);
}

// Both limits belong to the range: a value equal to low or high is not outside.
bool outside(double value, double low, double high) {
  return value < low || value > high;
}

void warn(const std::string& text) {
  dialogMessageBox().showMessage(text, MessageBoxService::Buttons::ok);
}

}  // namespace

// Returns an empty text when nothing is missing, which newSpan() takes as leave to go on; with
// both missing, the two paragraphs are joined.
std::string missingForNewSpan(bool haveShape, bool haveMaterial) {
  std::string message;
  if (!haveShape)
    message += "At least one cross section must be\r\ndefined prior to creation of spans.\r\n\r\n";
  if (!haveMaterial)
    message +=
        "At least one concrete, steel or arbitrary material\r\nmust be defined prior to creation of "
        "spans.\r\n\r\n";
  return message;
}

std::string spanCarriesLoadMessage(const std::string& load) {
  return "This span is the only member of " + load +
         ".  Put that load on another span or column, or delete it, in its load dialog before deleting the span.";
}

std::string spanUsedMessage() {
  return std::string("This span is used as a reference point for flexure,\r\n") +
         "shear, or prestress reinforcement.  Either change the\r\n" +
         "reference to this span or delete the reinforcement\r\n" +
         "that contains the reference by opening the appropriate\r\n" + "reinforcement dialog.";
}

SpansEditor::SpansEditor(const BridgeModelInput& input, SpanPages& pages, CommandSink& sink)
    : input_(input), pages_(pages), sink_(sink) {
  // What the input names a span by besides its place (a cable, reinforcement) keeps it.
  const std::unique_ptr<DocumentReferences> references = input.references();
  // Each vector gets one entry per span, so one index fits them all. originals_ keeps the input's
  // own pointer beside the copy, because references and loads are looked up by the original
  // object.
  for (int i = 0; i < input.getNumSpans(); ++i) {
    spans_.push_back(std::make_unique<Span>(*input.getSpan(i)));
    used_.push_back(references->isReferenced(input.getSpan(i)) ? 1 : 0);
    originals_.push_back(input.getSpan(i));
    behind_.push_back(-1);
    ahead_.push_back(-1);
  }
  // Turns the linked spans into indices. For spans in the order 2, 0, 1 this sets first_ to 2,
  // ahead_[2] to 0 and ahead_[0] to 1, with behind_ as the mirror image.
  if (const BridgeConnectivity* links = input.getConnectivity()) {
    first_ = input.getSpanIndex(links->getFirstSpan());
    int previous = -1;
    for (Span* span : links->spansInOrder()) {
      const int index = input.getSpanIndex(span);
      // A linked span that is not in the input's list has no index, so the chain ends before it.
      if (index < 0) break;
      if (previous >= 0) {
        ahead_[static_cast<std::size_t>(previous)] = index;
        behind_[static_cast<std::size_t>(index)] = previous;
      }
      previous = index;
    }
  }
  rebuildListOrder();
  showSpan(-1);
  newSpanFlag = false;
}

SpansEditor::~SpansEditor() = default;

bool SpansEditor::isAttached(int index) const {
  if (index < 0 || index >= spanCount()) return false;
  // The test for first_ is needed for a chain of one span, which has no neighbour on either side.
  return index == first_ || behind_[static_cast<std::size_t>(index)] >= 0 ||
         ahead_[static_cast<std::size_t>(index)] >= 0;
}

std::vector<int> SpansEditor::chain() const {
  std::vector<int> order;
  // The size limit ends the walk after as many steps as there are spans, even if the links ran in
  // a circle.
  for (int i = first_; i >= 0 && static_cast<int>(order.size()) < spanCount();
       i = ahead_[static_cast<std::size_t>(i)])
    order.push_back(i);
  return order;
}

// Must run after any change to the links or the number of spans, or positions would lead to the
// wrong span. Attached spans come first in chain order, then the detached ones by index: with
// chain 2, 0 and span 1 detached the list is 2, 0, 1.
void SpansEditor::rebuildListOrder() {
  listOrder_ = chain();
  for (int i = 0; i < spanCount(); ++i)
    if (!isAttached(i)) listOrder_.push_back(i);
}

int SpansEditor::spanIndexAt(int position) const {
  if (position < 0 || position >= static_cast<int>(listOrder_.size())) return -1;
  return listOrder_[static_cast<std::size_t>(position)];
}

int SpansEditor::listPositionOf(int index) const {
  const auto found = std::find(listOrder_.begin(), listOrder_.end(), index);
  return found == listOrder_.end() ? -1 : static_cast<int>(found - listOrder_.begin());
}

std::vector<std::string> SpansEditor::listLines() const {
  // This line stands for no span: with an empty list, spanIndexAt(0) still gives -1.
  if (spans_.empty()) return {"No spans yet"};
  std::vector<std::string> lines;
  for (int index : listOrder_)
    lines.push_back(span(index).getName() + (isAttached(index) ? "" : "\tDetached"));
  return lines;
}

// Takes a span index, but current_ is a position in the list. An unknown index gives -1, which
// clampCurrent() turns into 0.
void SpansEditor::setInitialSpan(int index) {
  current_ = listPositionOf(index);
}

void SpansEditor::clampCurrent() {
  if (current_ < 0 || current_ >= spanCount()) current_ = 0;
}

// Prefers the first box girder shape, then the first shape of any kind; null when the input has
// none, which newSpan() refuses.
BaseShape* SpansEditor::defaultShape() const {
  for (int i = 0; i < input_.getNumSectionShapes(); ++i)
    if (dynamic_cast<const BoxGirderShape*>(input_.getSectionShape(i)) != nullptr)
      return input_.getSectionShape(i);
  return input_.getNumSectionShapes() > 0 ? input_.getSectionShape(0) : nullptr;
}

BaseMaterial* SpansEditor::defaultMaterial() const {
  for (int i = 0; i < input_.getNumMaterials(); ++i) {
    // A plain material exactly: prestressing strand is a material too, and never a span's.
    const BaseMaterial& material = *input_.getMaterial(i);
    if (typeid(material) == typeid(BaseMaterial) ||
        dynamic_cast<const ConcreteMaterial*>(&material) != nullptr ||
        dynamic_cast<const SteelMaterial*>(&material) != nullptr)
      return input_.getMaterial(i);
  }
  return nullptr;
}

std::vector<std::string> SpansEditor::names() const {
  std::vector<std::string> result;
  for (const auto& each : spans_) result.push_back(each->getName());
  return result;
}

void SpansEditor::showSpan(int position) {
  // A position outside the list becomes -1, and the fields then show a default span that belongs
  // to no model object. previous_ follows, so a commit right after this concerns the span now on
  // show.
  current_ = spanIndexAt(position) >= 0 ? position : -1;
  previous_ = current_;
  Span fallback;
  const Span* shown = current_ >= 0 ? spans_[static_cast<std::size_t>(spanIndexAt(current_))].get() : nullptr;
  if (shown == nullptr) {
    fallback.setName("Unknown");
    if (BaseShape* shape = defaultShape()) fallback.setSectionShapes({shape, shape}, {-1.0, -1.0});
    if (BaseMaterial* material = defaultMaterial()) fallback.setMaterials({material, material}, {-1.0, -1.0});
    shown = &fallback;
  }
  labelText = shown->getName();
  lengthText = unitConverter.formatValue(shown->getLength(), unit_key::kMajorLength);
  pages_.show(spanValuesOf(*shown));
  pages_.enable(!spans_.empty());
  // The state is taken after the fields and pages are filled, so isSpanChanged() compares with
  // what was really shown, rounding included.
  shownName_ = labelText;
  shownLength_ = lengthText;
  shownState_ = pages_.state();
}

std::string SpansEditor::labelLine(const std::string& typedLabel) const {
  return trim(typedLabel) + (isAttached(currentIndex()) ? "" : "\tDetached");
}

// Finds the span through current_, whereas buildSpan() uses previous_; callers set the two equal
// before committing. failedId is set ahead of each group of checks and names the field that
// failed, 0 on success.
std::string SpansEditor::checkFields(int& failedId) const {
  failedId = kLabelId;
  const std::string label = trim(labelText);
  if (label.empty()) return "Please enter a name";
  // names() contains this span's own stored name too, so its index is passed along with the list.
  if (findInStringList(label, names(), spanIndexAt(current_)) >= 0) return "This name has already been used";
  failedId = kLengthId;
  double length = 0.0;
  std::string error;
  if (!readLength(lengthText, length, error)) return error;
  // Written as a negation so that a NaN is refused as well.
  if (!(length > 0.0)) return "Length must be positive";
  failedId = 0;
  return "OK";
}

// Repeats the name and length checks, since fieldExchange may have taken the place of
// checkFields(), and adds those that need the pages. The target is changed after the last check,
// so a refusal leaves it alone.
std::string SpansEditor::buildSpan(Span& target) const {
  const std::string label = trim(labelText);
  if (label.empty()) return "Span name is empty";
  double length = 0.0;
  std::string error;
  if (!readLength(lengthText, length, error)) return error;
  if (!(length > 0.0)) return "Span length must be positive";
  // The length as shown is rounded; left as it was, it keeps the span's own value.
  if (lengthText == shownLength_ && spanIndexAt(previous_) >= 0)
    length = span(spanIndexAt(previous_)).getLength();
  SpanValues values;
  error = pages_.read(values);
  if (!error.empty()) return error;

  const double L = length;
  const double B = values.rigidBegin;
  const double E = values.rigidEnd;
  // Hinges may lie from B to F. With L = 100, B = 2 and E = 3, F is 97 and the allowed range is 2
  // to 97.
  const double F = L - E;
  // The rules a document's span is checked by, in the same words.
  if (const field_rules::EntryRefusal refusal =
          field_rules::spanChanges(values.sectionDistances, "SectionDistances", L,
                                   "Section change distance is outside the span bounds");
      !refusal.empty())
    return refusal.words;
  if (const field_rules::EntryRefusal refusal =
          field_rules::spanChanges(values.materialDistances, "MaterialDistances", L,
                                   "Material change distance is outside the span bounds");
      !refusal.empty())
    return refusal.words;
  // Some flexible length must remain: 40 and 60 on a span of 100 are refused, because the sum has
  // to be less than the length.
  if (!(B + E < L)) return "Effective dimensions add to more than the span length - check geometry tab";
  const double h1 = values.hinges[0].distance;
  const double h2 = values.hinges[1].distance;
  // Distances of hinges beyond numHinges are ignored, so what they hold does not block the commit.
  if (values.numHinges >= 1) {
    // The wider range is tested first to give the more fitting message: on the span of 100 above,
    // 120 is outside the span, while 98 is merely outside its flexible part.
    if (outside(h1, 0.0, L)) return "Hinge 1 distance is outside the span bounds";
    if (outside(h1, B, F)) return "Hinge 1 is outside the flexible part of the span";
  }
  if (values.numHinges >= 2) {
    if (outside(h2, 0.0, L)) return "Hinge 2 distance is outside the span bounds";
    if (outside(h2, B, F)) return "Hinge 2 is outside the flexible part of the span";
    // Hinges must be in ascending order; equal distances pass.
    if (h1 > h2) return "Hinge 1 distance is greater than hinge 2 distance";
  }
  for (const auto& [points, key] : {std::pair{&values.userResults, "UserResultDistances"},
                                     std::pair{&values.userNodes, "UserNodeDistances"}})
    if (const field_rules::EntryRefusal refusal = field_rules::spanPoints(*points, key, L, B, E); !refusal.empty())
      return refusal.words;
  target.setName(label);
  target.setLength(length);
  applySpanValues(values, target);
  return "OK";
}

bool SpansEditor::isSpanChanged() const {
  return newSpanFlag || labelText != shownName_ || lengthText != shownLength_ ||
         pages_.state() != shownState_;
}

// Works on the span at previous_, so callers set that first. False means the user has been told or
// a check declined, and the caller must stop and leave the span on show. Unchanged fields are
// checked too, but queue nothing.
bool SpansEditor::commitSpan() {
  if (fieldExchange) {
    if (!fieldExchange()) return false;
  } else {
    int failedId = 0;
    if (const std::string problem = checkFields(failedId); problem != "OK") {
      warn(problem);
      return false;
    }
  }
  if (!pages_.validateActivePage()) return false;
  // Without a span there is nothing to commit: the default span on show is no model object.
  const int index = spanIndexAt(previous_);
  if (index < 0) return true;
  // Built on a copy, so values without a field are kept and a refused entry does not reach the
  // working span.
  auto built = std::make_unique<Span>(span(index));
  if (const std::string result = buildSpan(*built); result != "OK") {
    warn(result);
    return false;
  }
  if (!isSpanChanged()) return true;
  // The old state is copied before the next line overwrites it; a new span has none, and null in
  // its place makes the command an addition.
  std::unique_ptr<Span> oldState = newSpanFlag ? nullptr : std::make_unique<Span>(span(index));
  *spans_[static_cast<std::size_t>(index)] = *built;
  queue(std::make_unique<SpanCmd>(std::move(oldState), std::move(built), index));
  // A new span was linked in the working copy by appendNew(), but its commands wait until this
  // first commit. The addition is queued ahead of the connection, which refers to the span by
  // index.
  if (newSpanFlag)
    queue(std::make_unique<ConnectSpanCmd>(true, index, behind_[static_cast<std::size_t>(index)], -1));
  newSpanFlag = false;
  // What is in the fields becomes the new base of the change test, so a second commit without
  // edits queues nothing.
  shownName_ = labelText;
  shownLength_ = lengthText;
  shownState_ = pages_.state();
  return true;
}

void SpansEditor::queue(std::unique_ptr<BridgeCmd> command) {
  pending_.push_back(std::move(command));
}

// If the commit is refused, the selection stays on the span whose fields need correcting.
bool SpansEditor::selectSpan(int position) {
  previous_ = current_;
  if (!commitSpan()) {
    current_ = previous_;
    return false;
  }
  showSpan(position);
  return true;
}

// Sets both directions of each link so that behind_ and ahead_ stay mirror images. With behind 0
// and ahead 1, the span is inserted between the two; without one behind, it becomes the first.
void SpansEditor::linkSpan(int index, int behind, int ahead) {
  behind_[static_cast<std::size_t>(index)] = behind;
  ahead_[static_cast<std::size_t>(index)] = ahead;
  if (behind >= 0) ahead_[static_cast<std::size_t>(behind)] = index;
  if (ahead >= 0) behind_[static_cast<std::size_t>(ahead)] = index;
  if (behind < 0) first_ = index;
}

// Joins the neighbours before clearing the span's own links: taking 1 out of 0, 1, 2 sets
// ahead_[0] to 2 and behind_[2] to 0. first_ becomes -1 when the only span is taken out.
void SpansEditor::unlinkSpan(int index) {
  const int behind = behind_[static_cast<std::size_t>(index)];
  const int ahead = ahead_[static_cast<std::size_t>(index)];
  if (behind >= 0) ahead_[static_cast<std::size_t>(behind)] = ahead;
  if (ahead >= 0) behind_[static_cast<std::size_t>(ahead)] = behind;
  if (first_ == index) first_ = ahead;
  behind_[static_cast<std::size_t>(index)] = -1;
  ahead_[static_cast<std::size_t>(index)] = -1;
}

// The chain's end is read before the vectors grow. The new span goes to the highest index, is
// linked behind the old last span and is marked as new after showSpan(), so the next commit queues
// it even if no field is touched.
void SpansEditor::appendNew(std::unique_ptr<Span> added) {
  const std::vector<int> order = chain();
  const int last = order.empty() ? -1 : order.back();
  spans_.push_back(std::move(added));
  used_.push_back(0);
  originals_.push_back(nullptr);
  behind_.push_back(-1);
  ahead_.push_back(-1);
  linkSpan(spanCount() - 1, last, -1);
  rebuildListOrder();
  showSpan(listPositionOf(spanCount() - 1));
  newSpanFlag = true;
}

bool SpansEditor::newSpan() {
  BaseShape* shape = defaultShape();
  BaseMaterial* material = defaultMaterial();
  if (const std::string message = missingForNewSpan(shape != nullptr, material != nullptr);
      !message.empty()) {
    warn(message);
    return false;
  }
  previous_ = current_;
  // Commits before the new name is chosen, so that names() includes a rename made in the fields.
  if (!commitSpan()) return false;
  auto added = std::make_unique<Span>();
  added->setName(makeUniqueName("Span", names()));
  added->setSectionShapes({shape, shape}, {-1.0, -1.0});
  added->setMaterials({material, material}, {-1.0, -1.0});
  appendNew(std::move(added));
  return true;
}

bool SpansEditor::copySpan() {
  previous_ = current_;
  if (currentIndex() < 0 || !commitSpan()) return false;
  // Copied after the commit, so the copy carries the edits just made; only then does it get a name
  // of its own.
  auto added = std::make_unique<Span>(span(currentIndex()));
  added->setName(makeUniqueName(stripTrailingNumber(added->getName(), "Span"), names()));
  appendNew(std::move(added));
  return true;
}

bool SpansEditor::deleteSpan() {
  previous_ = current_;
  // canDelete() lets just detached spans through, so no neighbours have to be joined here.
  if (!canDelete() || !commitSpan()) return false;
  const int index = currentIndex();
  if (used_[static_cast<std::size_t>(index)] == 1) {
    warn(spanUsedMessage());
    return false;
  }
  // A load standing on this span alone would stand on nothing.
  if (const LoadManager* loads = documentContext().loadManager()) {
    const std::string load =
        load_members::findLoadStandingOnlyOn(*loads, originals_[static_cast<std::size_t>(index)]);
    if (!load.empty()) {
      warn(spanCarriesLoadMessage(load));
      return false;
    }
  }
  // Whatever else names the span (a row of the lane layout) keeps it.
  if (const std::string refusal = object_references::deleteRefusal(
          input_, documentContext().loadManager(), originals_[static_cast<std::size_t>(index)],
          span(index).getName());
      !refusal.empty()) {
    warn(refusal);
    return false;
  }
  // An old state without a new one makes the command a removal. Queued commands hold the index
  // valid at this moment, so they fit only if run in the order queued.
  queue(std::make_unique<SpanCmd>(std::make_unique<Span>(span(index)), nullptr, index));
  spans_.erase(spans_.begin() + index);
  used_.erase(used_.begin() + index);
  originals_.erase(originals_.begin() + index);
  behind_.erase(behind_.begin() + index);
  ahead_.erase(ahead_.begin() + index);
  // Spans after the erased one move down by one, and the links must follow: after erasing 2, a
  // link to 3 becomes 2, while 1 and -1 stay.
  for (std::vector<int>* links : {&behind_, &ahead_})
    for (int& link : *links)
      if (link > index) --link;
  if (first_ > index) --first_;
  rebuildListOrder();
  // After deleting the last line the selection moves up one; with no span left it becomes -1 and
  // the default span is shown.
  if (current_ >= spanCount()) --current_;
  showSpan(current_);
  return true;
}

bool SpansEditor::attachOrDetach(const AttachPicker& picker) {
  previous_ = current_;
  if (currentIndex() < 0 || !commitSpan()) return false;
  const int index = currentIndex();
  if (isAttached(index)) {
    if (used_[static_cast<std::size_t>(index)] == 1) {
      warn(spanUsedMessage());
      return false;
    }
    // Queued before unlinkSpan() resets the two neighbours that the command takes along.
    queue(std::make_unique<ConnectSpanCmd>(false, index, behind_[static_cast<std::size_t>(index)],
                                           ahead_[static_cast<std::size_t>(index)]));
    unlinkSpan(index);
  } else {
    int behind = -1, ahead = -1;
    const std::vector<int> order = chain();
    // With no attached span there is nothing to choose from, so the span becomes the chain's first
    // without asking.
    if (!order.empty()) {
      std::vector<Span*> attached;
      for (int i : order) attached.push_back(spans_[static_cast<std::size_t>(i)].get());
      int behindPosition = -1, aheadPosition = -1;
      if (!picker ||
          !picker(attached, *spans_[static_cast<std::size_t>(index)], behindPosition, aheadPosition))
        return false;
      // The picker answers with positions in the chain, not span indices: in the chain 2, 0, 1,
      // position 1 means span 0. A position outside the chain means no neighbour on that side.
      const auto at = [&order](int position) {
        return position >= 0 && position < static_cast<int>(order.size())
                   ? order[static_cast<std::size_t>(position)]
                   : -1;
      };
      behind = at(behindPosition);
      ahead = at(aheadPosition);
    }
    queue(std::make_unique<ConnectSpanCmd>(true, index, behind, ahead));
    linkSpan(index, behind, ahead);
  }
  rebuildListOrder();
  // The span's place in the list may have changed, so its position is looked up again by index to
  // keep it selected.
  showSpan(listPositionOf(index));
  return true;
}

bool SpansEditor::apply() {
  previous_ = current_;
  // The open edits must be queued before the hand-over, or the last span's changes would be
  // missing from the step.
  if (!commitSpan()) return false;
  executeCommands();
  return true;
}

bool SpansEditor::ok() {
  return apply();
}

void SpansEditor::executeCommands() {
  handOverAsOneStep(sink_, pending_);
}

bool SpansEditor::canCopy() const {
  return currentIndex() >= 0;
}

bool SpansEditor::canDelete() const {
  return currentIndex() >= 0 && !isAttached(currentIndex());
}

bool SpansEditor::canAttachOrDetach() const {
  return currentIndex() >= 0;
}

std::string SpansEditor::attachCaption() const {
  // Without a selected span isAttached() is false, so the caption reads "Attach...".
  return isAttached(currentIndex()) ? "Detach" : "Attach...";
}

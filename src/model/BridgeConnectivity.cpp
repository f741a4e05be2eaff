/*
 * Holds the order of the bridge as parallel lists of pointers: for each span its neighbours and
 * its two substructures, for each substructure the spans behind and ahead. Entry i belongs to the
 * i-th object of the matching collection in the model input, so entries must be inserted and
 * removed in step with it. The connect and disconnect methods rewrite both directions of a link
 * together and put default supports at span ends that have no other substructure. Walks read the
 * lists from the first span on. After persist has read a document, checkLoaded tests that the
 * lists fit the model and each other.
 */
#include "model/BridgeConnectivity.h"

#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "model/Bent.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/ReferenceLines.h"
#include "model/Span.h"
#include "sections/ModelRevision.h"

namespace {

// An index outside the list, such as -1, appends. The new entry stays null until something is
// connected.
template <class T>
void insertEntry(std::vector<T*>& entries, int index) {
  if (index >= 0 && index < static_cast<int>(entries.size()))
    entries.insert(entries.begin() + index, nullptr);
  else
    entries.push_back(nullptr);
}

template <class T>
void removeEntry(std::vector<T*>& entries, int index) {
  if (index >= 0 && index < static_cast<int>(entries.size())) entries.erase(entries.begin() + index);
}

// An index of -1, as spanIndex gives for an unknown or null span, yields null, so lookups need no
// test of their own.
template <class T>
T* entryAt(const std::vector<T*>& entries, int index) {
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

}  // namespace

// The new revision makes spanIndex rebuild its map, since the spans behind the insertion have
// moved by one.
void BridgeConnectivity::insertSpanEntries(int index) {
  bumpModelRevision();
  // The position is settled once against one list, so that the four lists put the new entry at the
  // same place and stay parallel.
  if (index < 0 || index >= static_cast<int>(spanBackOfSpan_.size())) index = -1;
  insertEntry(spanBackOfSpan_, index);
  insertEntry(spanAhedOfSpan_, index);
  insertEntry(subBackOfSpan_, index);
  insertEntry(subAhedOfSpan_, index);
}

void BridgeConnectivity::removeSpanEntries(int index) {
  bumpModelRevision();
  removeEntry(spanBackOfSpan_, index);
  removeEntry(spanAhedOfSpan_, index);
  removeEntry(subBackOfSpan_, index);
  removeEntry(subAhedOfSpan_, index);
}

// The lists for bents, supports and default supports follow the pattern of the span lists, with
// two lists each because they hold no substructure links.
void BridgeConnectivity::insertBentEntries(int index) {
  bumpModelRevision();
  if (index < 0 || index >= static_cast<int>(spanBackOfBent_.size())) index = -1;
  insertEntry(spanBackOfBent_, index);
  insertEntry(spanAhedOfBent_, index);
}

void BridgeConnectivity::removeBentEntries(int index) {
  bumpModelRevision();
  removeEntry(spanBackOfBent_, index);
  removeEntry(spanAhedOfBent_, index);
}

void BridgeConnectivity::insertSupportEntries(int index) {
  bumpModelRevision();
  if (index < 0 || index >= static_cast<int>(spanBackOfSupport_.size())) index = -1;
  insertEntry(spanBackOfSupport_, index);
  insertEntry(spanAhedOfSupport_, index);
}

void BridgeConnectivity::removeSupportEntries(int index) {
  bumpModelRevision();
  removeEntry(spanBackOfSupport_, index);
  removeEntry(spanAhedOfSupport_, index);
}

void BridgeConnectivity::insertDefSupportEntries(int index) {
  bumpModelRevision();
  if (index < 0 || index >= static_cast<int>(spanBackOfDefSupport_.size())) index = -1;
  insertEntry(spanBackOfDefSupport_, index);
  insertEntry(spanAhedOfDefSupport_, index);
}

void BridgeConnectivity::removeDefSupportEntries(int index) {
  bumpModelRevision();
  removeEntry(spanBackOfDefSupport_, index);
  removeEntry(spanAhedOfDefSupport_, index);
}

int BridgeConnectivity::spanIndex(const Span* span) const {
  if (!input_ || !span) return -1;
  // Walks ask for the index of every span they pass: a map, rebuilt whenever the model changed.
  if (spanIndexRevision_ != modelRevision() ||
      spanIndexCache_.size() != static_cast<std::size_t>(input_->getNumSpans())) {
    spanIndexCache_.clear();
    for (int i = 0; i < input_->getNumSpans(); ++i) spanIndexCache_.emplace(input_->getSpan(i), i);
    spanIndexRevision_ = modelRevision();
  }
  const auto found = spanIndexCache_.find(span);
  if (found == spanIndexCache_.end()) return -1;
  // The collection is the authority; a map that missed an edit is rebuilt from it.
  if (found->second >= input_->getNumSpans() || input_->getSpan(found->second) != span) {
    // Forgets the revision so that a later call builds the map anew, and answers this one from the
    // collection directly.
    spanIndexRevision_ = 0;
    return input_->getSpanIndex(span);
  }
  return found->second;
}

bool BridgeConnectivity::isDefault(const Substructure* sub) const {
  return input_ && input_->getDefaultSupportIndex(sub) >= 0;
}

// Shares the lookup with the version below. The cast stays harmless because the result lets a
// caller read the entry but not replace it.
Span* const* BridgeConnectivity::spanBackEntry(const Substructure* sub) const {
  return const_cast<BridgeConnectivity*>(this)->spanBackEntry(sub);
}

Span* const* BridgeConnectivity::spanAhedEntry(const Substructure* sub) const {
  return const_cast<BridgeConnectivity*>(this)->spanAhedEntry(sub);
}

// Returns the address of the list entry so that one lookup serves reading and writing. The address
// points into a vector and is good just until entries are inserted or removed. Type 1 is a bent
// and type 2 a support; another type, or a substructure without an entry, gives null.
Span** BridgeConnectivity::spanBackEntry(const Substructure* sub) {
  if (!input_ || !sub) return nullptr;
  if (sub->getSubstructureType() == 1) {
    const int i = input_->getBentIndex(sub);
    return i >= 0 && i < static_cast<int>(spanBackOfBent_.size())
               ? &spanBackOfBent_[static_cast<std::size_t>(i)]
               : nullptr;
  }
  if (sub->getSubstructureType() != 2) return nullptr;
  // Both kinds of support report type 2, so the collection tells them apart: default supports are
  // looked up first, then the model's other supports.
  if (const int i = input_->getDefaultSupportIndex(sub); i >= 0)
    return i < static_cast<int>(spanBackOfDefSupport_.size())
               ? &spanBackOfDefSupport_[static_cast<std::size_t>(i)]
               : nullptr;
  const int i = input_->getBridgeSupportIndex(sub);
  return i >= 0 && i < static_cast<int>(spanBackOfSupport_.size())
             ? &spanBackOfSupport_[static_cast<std::size_t>(i)]
             : nullptr;
}

// The same lookup in the lists of spans ahead; the two must choose the same kind and index for a
// substructure, or its two links would come from different objects.
Span** BridgeConnectivity::spanAhedEntry(const Substructure* sub) {
  if (!input_ || !sub) return nullptr;
  if (sub->getSubstructureType() == 1) {
    const int i = input_->getBentIndex(sub);
    return i >= 0 && i < static_cast<int>(spanAhedOfBent_.size())
               ? &spanAhedOfBent_[static_cast<std::size_t>(i)]
               : nullptr;
  }
  if (sub->getSubstructureType() != 2) return nullptr;
  if (const int i = input_->getDefaultSupportIndex(sub); i >= 0)
    return i < static_cast<int>(spanAhedOfDefSupport_.size())
               ? &spanAhedOfDefSupport_[static_cast<std::size_t>(i)]
               : nullptr;
  const int i = input_->getBridgeSupportIndex(sub);
  return i >= 0 && i < static_cast<int>(spanAhedOfSupport_.size())
             ? &spanAhedOfSupport_[static_cast<std::size_t>(i)]
             : nullptr;
}

// Does nothing for a null substructure or one without an entry, which lets the connect methods
// pass what they found without testing it. The revision is left to the caller.
void BridgeConnectivity::setSpanBackOfSub(const Substructure* sub, Span* span) {
  if (Span** entry = spanBackEntry(sub)) *entry = span;
}

void BridgeConnectivity::setSpanAhedOfSub(const Substructure* sub, Span* span) {
  if (Span** entry = spanAhedEntry(sub)) *entry = span;
}

// Null stands for the place before the bridge, so a walk can begin with null. The last span also
// gives null, and a loop that passes this on starts again at the first span.
Span* BridgeConnectivity::getSpanAhedOfSpan(const Span* span) const {
  if (!span) return getFirstSpan();
  return entryAt(spanAhedOfSpan_, spanIndex(span));
}

// Null stands for the place behind the bridge and gives the last span.
Span* BridgeConnectivity::getSpanBackOfSpan(const Span* span) const {
  if (!span) return getLastSpan();
  return entryAt(spanBackOfSpan_, spanIndex(span));
}

Span* BridgeConnectivity::getFirstSpan() const {
  if (!input_) return nullptr;
  // The first span is an attached one, with a substructure at both ends, that has no span behind
  // it. A span that is in the model but not connected also has none behind it, and the test on the
  // substructures passes over it.
  for (std::size_t i = 0; i < spanBackOfSpan_.size() && static_cast<int>(i) < input_->getNumSpans(); ++i)
    if (subBackOfSpan_[i] && subAhedOfSpan_[i] && !spanBackOfSpan_[i])
      return input_->getSpan(static_cast<int>(i));
  return nullptr;
}

// The same test from the other end: attached, and no span ahead.
Span* BridgeConnectivity::getLastSpan() const {
  if (!input_) return nullptr;
  for (std::size_t i = 0; i < spanAhedOfSpan_.size() && static_cast<int>(i) < input_->getNumSpans(); ++i)
    if (subBackOfSpan_[i] && subAhedOfSpan_[i] && !spanAhedOfSpan_[i])
      return input_->getSpan(static_cast<int>(i));
  return nullptr;
}

Substructure* BridgeConnectivity::getSubBackOfSpan(const Span* span) const {
  return entryAt(subBackOfSpan_, spanIndex(span));
}

Substructure* BridgeConnectivity::getSubAhedOfSpan(const Span* span) const {
  return entryAt(subAhedOfSpan_, spanIndex(span));
}

Span* BridgeConnectivity::getSpanBackOfSub(const Substructure* sub) const {
  Span* const* entry = spanBackEntry(sub);
  return entry ? *entry : nullptr;
}

Span* BridgeConnectivity::getSpanAhedOfSub(const Substructure* sub) const {
  Span* const* entry = spanAhedEntry(sub);
  return entry ? *entry : nullptr;
}

// Falls back to the stand-alone substructure, which is the whole bridge while no span is attached.
Substructure* BridgeConnectivity::getFirstSubstructure() const {
  if (const Span* first = getFirstSpan())
    if (Substructure* sub = getSubBackOfSpan(first)) return sub;
  return standAloneSub_;
}

Substructure* BridgeConnectivity::getLastSubstructure() const {
  if (const Span* last = getLastSpan())
    if (Substructure* sub = getSubAhedOfSpan(last)) return sub;
  return standAloneSub_;
}

// Steps over the span ahead to its far end. A stand-alone substructure has no span ahead, so a
// walk over it ends after one step.
Substructure* BridgeConnectivity::getSubAhedOfSub(const Substructure* sub) const {
  if (!sub) return getFirstSubstructure();
  const Span* ahead = getSpanAhedOfSub(sub);
  return ahead ? getSubAhedOfSpan(ahead) : nullptr;
}

std::vector<Span*> BridgeConnectivity::spansInOrder() const {
  std::vector<Span*> spans;
  std::unordered_set<const Span*> seen;
  // The set ends the walk when a span comes up a second time, so links running in a circle cannot
  // keep it going.
  for (Span* span = getFirstSpan(); span != nullptr && seen.insert(span).second; span = getSpanAhedOfSpan(span))
    spans.push_back(span);
  return spans;
}

std::vector<Substructure*> BridgeConnectivity::substructuresInOrder() const {
  std::vector<Substructure*> subs;
  std::unordered_set<const Substructure*> seen;
  for (Substructure* sub = getFirstSubstructure(); sub != nullptr && seen.insert(sub).second;
       sub = getSubAhedOfSub(sub))
    subs.push_back(sub);
  return subs;
}

// Copies the model's pattern support and gives the copy to the input, which owns it from then on.
// The plain pointer is taken before the move empties the unique_ptr. The callers link the new
// support at once, which needs its entries in the default support lists to exist by then.
BridgeSupport* BridgeConnectivity::makeDefaultSupport() {
  auto support = std::make_unique<BridgeSupport>(*input_->getTheDefaultSupport());
  BridgeSupport* made = support.get();
  input_->insertDefaultSupport(std::move(support), -1);
  return made;
}

// Other kinds of substructure are left alone, so callers may pass whatever stood at a span end.
// After a default support has been removed its pointer must not be used again.
void BridgeConnectivity::dropDefaultSupport(Substructure* sub) {
  const int index = input_->getDefaultSupportIndex(sub);
  if (index < 0) return;
  input_->removeDefaultSupport(index);
}

// Called for a substructure that no longer carries a span: a default support is removed from the
// model, while a bent or another support stays in it and merely loses its links.
void BridgeConnectivity::release(Substructure* sub) {
  if (!sub) return;
  if (isDefault(sub)) {
    dropDefaultSupport(sub);
    return;
  }
  setSpanBackOfSub(sub, nullptr);
  setSpanAhedOfSub(sub, nullptr);
}

// Puts a span into the row, between two spans, at either end, or as the first one. The span's own
// entries must already exist. When both neighbours are given they must adjoin, because the
// substructure between them is read from the span ahead alone.
void BridgeConnectivity::connectSpan(Span* span, Span* back, Span* ahead) {
  bumpModelRevision();
  const int s = spanIndex(span);
  const int b = spanIndex(back);
  const int a = spanIndex(ahead);
  // Checked before the first change, so a span the model does not know leaves the links as they
  // were.
  if (s < 0 || (back && b < 0) || (ahead && a < 0)) return;
  // A missing neighbour has index -1, which turns into a huge number here; B and A are used just
  // in the branches where that neighbour was given.
  const auto S = static_cast<std::size_t>(s);
  const auto B = static_cast<std::size_t>(b);
  const auto A = static_cast<std::size_t>(a);
  if (back && ahead) {
    // The substructure x between the two neighbours stays with the span behind and becomes the
    // start of the new span; a new default support goes between the new span and the one ahead.
    // From back - x - ahead comes back - x - span - d - ahead.
    Substructure* x = subBackOfSpan_[A];
    spanAhedOfSpan_[S] = ahead;
    spanAhedOfSpan_[B] = span;
    spanBackOfSpan_[S] = back;
    spanBackOfSpan_[A] = span;
    BridgeSupport* d = makeDefaultSupport();
    subBackOfSpan_[S] = x;
    subBackOfSpan_[A] = d;
    subAhedOfSpan_[S] = d;
    setSpanBackOfSub(d, span);
    setSpanAhedOfSub(d, ahead);
    setSpanAhedOfSub(x, span);
  } else if (back) {
    // The new span begins at the substructure that ended the row, and a default support closes its
    // free end.
    Substructure* x = subAhedOfSpan_[B];
    spanAhedOfSpan_[B] = span;
    spanBackOfSpan_[S] = back;
    BridgeSupport* d = makeDefaultSupport();
    subBackOfSpan_[S] = x;
    subAhedOfSpan_[S] = d;
    setSpanBackOfSub(d, span);
    setSpanAhedOfSub(x, span);
  } else if (ahead) {
    // The mirror case: the old beginning of the row becomes the far end of the new span, and a
    // default support carries its near end.
    Substructure* x = subBackOfSpan_[A];
    spanAhedOfSpan_[S] = ahead;
    spanBackOfSpan_[A] = span;
    BridgeSupport* d = makeDefaultSupport();
    subBackOfSpan_[S] = d;
    subAhedOfSpan_[S] = x;
    setSpanAhedOfSub(d, span);
    setSpanBackOfSub(x, span);
  } else {
    Substructure* standAlone = nullptr;
    // The stand-alone substructure is set aside while the span gets its two default supports, then
    // connected at the far end, where connectSubstructure removes the default support it replaces.
    if (standAloneSub_) {
      standAlone = getFirstSubstructure();
      disconnectSubstructure(standAloneSub_);
    }
    BridgeSupport* d1 = makeDefaultSupport();
    BridgeSupport* d2 = makeDefaultSupport();
    subBackOfSpan_[S] = d1;
    subAhedOfSpan_[S] = d2;
    setSpanAhedOfSub(d1, span);
    setSpanBackOfSub(d2, span);
    if (standAlone) connectSubstructure(standAlone, span, nullptr);
  }
}

// Takes a span out of the row and closes the gap. The span keeps its place in the lists with empty
// entries, so it counts as not attached until it is connected again.
void BridgeConnectivity::disconnectSpan(Span* span) {
  bumpModelRevision();
  const int s = spanIndex(span);
  if (s < 0) return;
  const auto S = static_cast<std::size_t>(s);
  // The links are copied first, because the entries are cleared before the neighbours are joined.
  Span* back = spanBackOfSpan_[S];
  Span* ahead = spanAhedOfSpan_[S];
  Substructure* b = subBackOfSpan_[S];
  Substructure* e = subAhedOfSpan_[S];
  spanBackOfSpan_[S] = nullptr;
  spanAhedOfSpan_[S] = nullptr;
  subBackOfSpan_[S] = nullptr;
  subAhedOfSpan_[S] = nullptr;
  const int bi = spanIndex(back);
  const int ai = spanIndex(ahead);
  if (back && ahead && bi >= 0 && ai >= 0) {
    spanBackOfSpan_[static_cast<std::size_t>(ai)] = back;
    spanAhedOfSpan_[static_cast<std::size_t>(bi)] = ahead;
    // Two substructures meet where one is needed. The one at the start of the span is kept, unless
    // it is a default support and the one at the end is not. Of two bents the later one is
    // therefore released and stays in the model without links.
    if (e && !isDefault(e) && b && isDefault(b)) {
      subAhedOfSpan_[static_cast<std::size_t>(bi)] = e;
      setSpanBackOfSub(e, back);
      dropDefaultSupport(b);
    } else {
      // The span behind already names b, so just the link from the span ahead and the one back
      // from b have to change.
      subBackOfSpan_[static_cast<std::size_t>(ai)] = b;
      setSpanAhedOfSub(b, ahead);
      release(e);
    }
  } else if (back && bi >= 0) {
    spanAhedOfSpan_[static_cast<std::size_t>(bi)] = nullptr;
    subAhedOfSpan_[static_cast<std::size_t>(bi)] = e;
    setSpanBackOfSub(e, back);
    release(b);
  } else if (ahead && ai >= 0) {
    spanBackOfSpan_[static_cast<std::size_t>(ai)] = nullptr;
    subBackOfSpan_[static_cast<std::size_t>(ai)] = b;
    setSpanAhedOfSub(b, ahead);
    release(e);
  } else {
    release(e);
    release(b);
  }
}

// Puts a substructure at the joint between two spans, at the free end of one, or alone when no
// span is given. At a joint both spans must be passed, since just the sides named here are linked.
void BridgeConnectivity::connectSubstructure(Substructure* sub, Span* back, Span* ahead) {
  bumpModelRevision();
  const int b = spanIndex(back);
  const int a = spanIndex(ahead);
  if (!sub || (back && b < 0) || (ahead && a < 0)) return;
  Substructure* x = nullptr;
  if (back && ahead) {
    // At a joint both spans share the substructure being replaced, so reading it from the span
    // ahead is enough.
    x = subBackOfSpan_[static_cast<std::size_t>(a)];
    subBackOfSpan_[static_cast<std::size_t>(a)] = sub;
    subAhedOfSpan_[static_cast<std::size_t>(b)] = sub;
    setSpanBackOfSub(sub, back);
    setSpanAhedOfSub(sub, ahead);
  } else if (back) {
    x = subAhedOfSpan_[static_cast<std::size_t>(b)];
    subAhedOfSpan_[static_cast<std::size_t>(b)] = sub;
    setSpanBackOfSub(sub, back);
  } else if (ahead) {
    x = subBackOfSpan_[static_cast<std::size_t>(a)];
    subBackOfSpan_[static_cast<std::size_t>(a)] = sub;
    setSpanAhedOfSub(sub, ahead);
  } else {
    standAloneSub_ = sub;
  }
  // Connecting a substructure where it already stands must not remove it. A replaced default
  // support goes out of the model; another kind of substructure has to be disconnected beforehand,
  // as its links are not cleared here.
  if (x && x != sub) dropDefaultSupport(x);
}

void BridgeConnectivity::disconnectSubstructure(Substructure* sub) {
  bumpModelRevision();
  // A stand-alone substructure has no spans, so there are no links to hand over and no default
  // support is needed.
  if (standAloneSub_) {
    standAloneSub_ = nullptr;
    return;
  }
  // Both spans are read before the entries change, since a default support takes over exactly
  // these links and the old ones are cleared last.
  Span* back = getSpanBackOfSub(sub);
  Span* ahead = getSpanAhedOfSub(sub);
  BridgeSupport* d = makeDefaultSupport();
  if (const int b = spanIndex(back); b >= 0) subAhedOfSpan_[static_cast<std::size_t>(b)] = d;
  if (const int a = spanIndex(ahead); a >= 0) subBackOfSpan_[static_cast<std::size_t>(a)] = d;
  setSpanBackOfSub(d, back);
  setSpanAhedOfSub(d, ahead);
  setSpanBackOfSub(sub, nullptr);
  setSpanAhedOfSub(sub, nullptr);
}

// The revision goes up because reading a document replaces the entries. The lists are transferred
// as they stand; whether they fit the model is tested by checkLoaded, which needs the model's
// collections to be loaded too.
void BridgeConnectivity::persist(Persistence& persistence) {
  bumpModelRevision();
  persistence.transferReference("StandAloneSub", standAloneSub_);
  persistence.transferReferenceList("SpanBackOfSpan", spanBackOfSpan_);
  persistence.transferReferenceList("SpanAhedOfSpan", spanAhedOfSpan_);
  persistence.transferReferenceList("SubBackOfSpan", subBackOfSpan_);
  persistence.transferReferenceList("SubAhedOfSpan", subAhedOfSpan_);
  persistence.transferReferenceList("SpanBackOfBent", spanBackOfBent_);
  persistence.transferReferenceList("SpanAhedOfBent", spanAhedOfBent_);
  persistence.transferReferenceList("SpanBackOfSupport", spanBackOfSupport_);
  persistence.transferReferenceList("SpanAhedOfSupport", spanAhedOfSupport_);
  persistence.transferReferenceList("SpanBackOfDefSupport", spanBackOfDefSupport_);
  persistence.transferReferenceList("SpanAhedOfDefSupport", spanAhedOfDefSupport_);
}

namespace {

std::string quotedName(const BridgeObject* object) {
  return "\"" + object->getName() + "\"";
}

[[noreturn]] void refuse(const char* key, const std::string& what) {
  throw PersistenceException("\"" + std::string(key) + "\" " + what);
}

void checkSize(const char* key, std::size_t size, int expected) {
  if (size != static_cast<std::size_t>(expected))
    refuse(key, "holds " + std::to_string(size) + " entries for " + std::to_string(expected));
}

}  // namespace

// The order of the tests matters: sizes and membership come first, because the later steps use the
// index of each named object without testing it.
void BridgeConnectivity::checkLoaded() const {
  const int spans = input_->getNumSpans();
  const int bents = input_->getNumBents();
  const int supports = input_->getNumBridgeSupports();
  const int defaults = input_->getNumDefaultSupports();
  // Membership is decided by looking a substructure up in the three collections in turn.
  auto isSub = [this](const Substructure* sub) {
    return input_->getBentIndex(sub) >= 0 || input_->getBridgeSupportIndex(sub) >= 0 ||
           input_->getDefaultSupportIndex(sub) >= 0;
  };
  auto checkSpans = [&](const char* key, const std::vector<Span*>& entries, int expected) {
    checkSize(key, entries.size(), expected);
    for (const Span* span : entries)
      if (span && input_->getSpanIndex(span) < 0) refuse(key, "refers to a span that is not the model's");
  };
  auto checkSubs = [&](const char* key, const std::vector<Substructure*>& entries, int expected) {
    checkSize(key, entries.size(), expected);
    for (const Substructure* sub : entries)
      if (sub && !isSub(sub)) refuse(key, "refers to a substructure that is not the model's");
  };
  if (standAloneSub_ && !isSub(standAloneSub_))
    refuse("StandAloneSub", "refers to a substructure that is not the model's");
  checkSpans("SpanBackOfSpan", spanBackOfSpan_, spans);
  checkSpans("SpanAhedOfSpan", spanAhedOfSpan_, spans);
  checkSubs("SubBackOfSpan", subBackOfSpan_, spans);
  checkSubs("SubAhedOfSpan", subAhedOfSpan_, spans);
  checkSpans("SpanBackOfBent", spanBackOfBent_, bents);
  checkSpans("SpanAhedOfBent", spanAhedOfBent_, bents);
  checkSpans("SpanBackOfSupport", spanBackOfSupport_, supports);
  checkSpans("SpanAhedOfSupport", spanAhedOfSupport_, supports);
  checkSpans("SpanBackOfDefSupport", spanBackOfDefSupport_, defaults);
  checkSpans("SpanAhedOfDefSupport", spanAhedOfDefSupport_, defaults);
  // Every walk must end: a chain longer than the spans has come round to itself.
  for (const std::vector<Span*>* links : {&spanBackOfSpan_, &spanAhedOfSpan_}) {
    // Each span serves as a start, because a circle need not be reachable from the other spans.
    for (int start = 0; start < spans; ++start) {
      const Span* span = input_->getSpan(start);
      for (int steps = 0; span; ++steps) {
        // With two spans that name each other, the steps 0, 1, 2, 3 visit A, B, A, B, and at step
        // 3 the entry of B is reported as naming A. A proper row of two ends after step 1.
        const std::size_t at = static_cast<std::size_t>(input_->getSpanIndex(span));
        // Named where the walk has gone round once: the entry that leads back into the circle.
        if (steps > spans)
          refuse(links == &spanBackOfSpan_ ? "SpanBackOfSpan" : "SpanAhedOfSpan",
                 "runs round in a circle: the entry of span " + quotedName(span) +
                     atReferenceLine(&(*links)[at]) + " names span " +
                     ((*links)[at] ? quotedName((*links)[at]) : std::string("none")) +
                     ", which leads back to it");
        span = (*links)[at];
      }
    }
  }
  checkAgreement();
}

// Whatever is neither a bent nor a default support is called a support, which holds for
// substructures that have passed the membership test.
std::string BridgeConnectivity::describe(const Substructure* sub) const {
  if (!sub) return "none";
  if (input_->getBentIndex(sub) >= 0) return "bent " + quotedName(sub);
  if (input_->getDefaultSupportIndex(sub) >= 0) return "default support " + quotedName(sub);
  return "support " + quotedName(sub);
}

// Builds the name of the list entry as the document has it: for the back link of a bent P2 this is
// SpanBackOfBent of bent "P2", followed by the place of the entry.
std::string BridgeConnectivity::subField(const Substructure* sub, bool back) const {
  const char* kind = input_->getBentIndex(sub) >= 0            ? "Bent"
                     : input_->getDefaultSupportIndex(sub) >= 0 ? "DefSupport"
                                                               : "Support";
  return std::string(back ? "SpanBackOf" : "SpanAhedOf") + kind + " of " + describe(sub) +
         atReferenceLine(back ? static_cast<const void*>(spanBackEntry(sub)) : static_cast<const void*>(spanAhedEntry(sub)));
}

// The links are stored twice, from the spans and from the substructures, and each walk reads one
// of the two: where they disagree, a walk would analyse another bridge than the input describes.
void BridgeConnectivity::checkAgreement() const {
  const auto spanText = [](const Span* span) { return span ? "span " + quotedName(span) : std::string("none"); };
  // "SpanAhedOfSpan of span "S" at line 12" for entry i of a span's links.
  const auto spanField = [&](const char* key, const auto& links, std::size_t i) {
    // The list is taken by reference because the entry's own address is looked up; an entry in a
    // copy would have another address.
    return std::string(key) + " of span " + quotedName(input_->getSpan(static_cast<int>(i))) + atReferenceLine(&links[i]);
  };
  const auto& subsField = spanField;
  const auto disagree = [](const std::string& first, const std::string& firstNames, const std::string& second,
                           const std::string& secondNames) {
    throw PersistenceException("the connections of the structure disagree: " + first + " names " + firstNames +
                               ", but " + second + " names " + secondNames);
  };
  // Gathers the links of span i under short names. They are copies, so messages that need the
  // place of an entry go back to the lists.
  const auto linksOf = [this](std::size_t i) {
    return std::tuple<const Span*, Span*, Span*, Substructure*, Substructure*>{
        input_->getSpan(static_cast<int>(i)), spanBackOfSpan_[i], spanAhedOfSpan_[i], subBackOfSpan_[i],
        subAhedOfSpan_[i]};
  };
  const auto index = [this](const Span* span) { return static_cast<std::size_t>(input_->getSpanIndex(span)); };
  // First the spans: a span end without a substructure, and neighbours that do not name each other.
  std::size_t attached = 0;
  for (std::size_t i = 0; i < spanBackOfSpan_.size(); ++i) {
    const auto [span, back, ahead, begin, end] = linksOf(i);
    if (!begin || !end) {
      // A span standing alone has neither neighbours nor substructures; one end without a
      // substructure would leave the frame open there.
      if (begin || end || back || ahead)
        throw PersistenceException(
            "the connections of the structure leave an end of span " + quotedName(span) + " without a substructure: " +
            (!begin ? subsField("SubBackOfSpan", subBackOfSpan_, i) : subsField("SubAhedOfSpan", subAhedOfSpan_, i)) +
            " names none, but " +
            (begin ? subsField("SubBackOfSpan", subBackOfSpan_, i) + " names " + describe(begin)
             : end ? subsField("SubAhedOfSpan", subAhedOfSpan_, i) + " names " + describe(end)
             : back ? spanField("SpanBackOfSpan", spanBackOfSpan_, i) + " names " + spanText(back)
                    : spanField("SpanAhedOfSpan", spanAhedOfSpan_, i) + " names " + spanText(ahead)));
      // A span that is in the model but not attached has nothing to compare and is not counted.
      continue;
    }
    ++attached;
    // If S1 names S2 as the span ahead, S2 has to name S1 as the span behind; the next test is the
    // same from the other side.
    if (ahead && spanBackOfSpan_[index(ahead)] != span)
      disagree(spanField("SpanAhedOfSpan", spanAhedOfSpan_, i), spanText(ahead),
               spanField("SpanBackOfSpan", spanBackOfSpan_, index(ahead)), spanText(spanBackOfSpan_[index(ahead)]));
    if (back && spanAhedOfSpan_[index(back)] != span)
      disagree(spanField("SpanBackOfSpan", spanBackOfSpan_, i), spanText(back),
               spanField("SpanAhedOfSpan", spanAhedOfSpan_, index(back)), spanText(spanAhedOfSpan_[index(back)]));
  }
  // Then each span's substructures, whose links name the span and its neighbours.
  for (std::size_t i = 0; i < spanBackOfSpan_.size(); ++i) {
    const auto [span, back, ahead, begin, end] = linksOf(i);
    if (!begin || !end) continue;
    // Where S1 and S2 meet at bent P2, P2 must name S1 behind and S2 ahead. At the end of the
    // bridge the neighbour is null, and the substructure must then name none as well.
    if (getSpanBackOfSub(end) != span)
      disagree(subsField("SubAhedOfSpan", subAhedOfSpan_, i), describe(end), subField(end, true),
               spanText(getSpanBackOfSub(end)));
    if (getSpanAhedOfSub(begin) != span)
      disagree(subsField("SubBackOfSpan", subBackOfSpan_, i), describe(begin), subField(begin, false),
               spanText(getSpanAhedOfSub(begin)));
    if (getSpanAhedOfSub(end) != ahead)
      disagree(spanField("SpanAhedOfSpan", spanAhedOfSpan_, i), spanText(ahead), subField(end, false),
               spanText(getSpanAhedOfSub(end)));
    if (getSpanBackOfSub(begin) != back)
      disagree(spanField("SpanBackOfSpan", spanBackOfSpan_, i), spanText(back), subField(begin, true),
               spanText(getSpanBackOfSub(begin)));
  }
  // A substructure's links name spans whose own links name it.
  const auto checkSub = [&](const Substructure* sub) {
    if (const Span* back = getSpanBackOfSub(sub); back && subAhedOfSpan_[index(back)] != sub)
      disagree(subField(sub, true), spanText(back), subsField("SubAhedOfSpan", subAhedOfSpan_, index(back)),
               describe(subAhedOfSpan_[index(back)]));
    if (const Span* ahead = getSpanAhedOfSub(sub); ahead && subBackOfSpan_[index(ahead)] != sub)
      disagree(subField(sub, false), spanText(ahead), subsField("SubBackOfSpan", subBackOfSpan_, index(ahead)),
               describe(subBackOfSpan_[index(ahead)]));
  };
  // Substructures without links pass, so unused bents and supports are allowed.
  for (int i = 0; i < input_->getNumBents(); ++i) checkSub(input_->getBent(i));
  for (int i = 0; i < input_->getNumBridgeSupports(); ++i) checkSub(input_->getBridgeSupport(i));
  for (int i = 0; i < input_->getNumDefaultSupports(); ++i) checkSub(input_->getDefaultSupport(i));
  // Without an attached span a stand-alone substructure is allowed and there is no row to count.
  if (attached == 0) return;
  if (standAloneSub_)
    throw PersistenceException("the connections of the structure disagree: StandAloneSub" + atReferenceLine(&standAloneSub_) +
                               " names " + describe(standAloneSub_) +
                               ", which stands alone only while no span is attached, but spans are");
  // The bridge is the one row of spans from its first span on; a span of a second row would be
  // left out of every walk.
  std::vector<const Span*> starts;
  // Uses the same test as getFirstSpan. Circles have been refused before, so each row has a
  // beginning and counting the beginnings counts the rows. Two are enough for the message, so the
  // search stops there.
  for (std::size_t i = 0; i < spanBackOfSpan_.size() && starts.size() < 2; ++i)
    if (subBackOfSpan_[i] && subAhedOfSpan_[i] && !spanBackOfSpan_[i]) starts.push_back(input_->getSpan(static_cast<int>(i)));
  if (starts.size() > 1)
    throw PersistenceException("the connections of the structure make two bridges: " +
                               spanField("SpanBackOfSpan", spanBackOfSpan_, index(starts[0])) + " and " +
                               spanField("SpanBackOfSpan", spanBackOfSpan_, index(starts[1])) +
                               " both name none, so each begins a row of spans of its own");
}

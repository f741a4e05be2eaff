/*
 * Edits the bridge's order of spans and substructures for the attach and detach commands, and
 * takes each edit back. An execute keeps the column elevations and, where its edit may push a
 * substructure aside, notes that one before changing the links; closingStep then brings columns
 * and frames into line. The undo edits the links the other way round, puts the noted substructures
 * back and ends in the same step. Spans, bents and supports are looked up by index on each call,
 * but the noted substructures are plain pointers, so they must still exist when the undo runs.
 */
#include "app/ConnectCmds.h"

#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"

BridgeModelInput& ConnectCmd::input() const {
  return *getBridgeModel()->getModelInput();
}

BridgeConnectivity& ConnectCmd::links() const {
  return *getBridgeModel()->getConnectivity();
}

Span* ConnectCmd::spanBack() const {
  // Index 0 is a real span; a negative index gives null, which stands for a free side.
  return spanBack_ >= 0 ? input().getSpan(spanBack_) : nullptr;
}

Span* ConnectCmd::spanAhead() const {
  return spanAhead_ >= 0 ? input().getSpan(spanAhead_) : nullptr;
}

void ConnectCmd::closingStep(bool undone) {
  // The elevations are settled between the two rebuilds: after the column update, so that it
  // cannot overwrite restored values, and before the frames are built.
  getBridgeModel()->updateBentColumns();
  if (undone)
    elevations_.restore(*getBridgeModel());
  else
    elevations_.keepUnmoved(*getBridgeModel());
  getBridgeModel()->buildFrames();
}

void ConnectSpanCmd::execute() {
  keepElevations();
  Span* span = input().getSpan(objectIndex_);
  Span* back = spanBack();
  Span* ahead = spanAhead();
  if (attach_) {
    // The first span takes a lone substructure to its end; the undo must stand it alone again.
    standAlone_ = links().getStandAloneSub();
    // Read before connectSpan changes the order. The end of the span behind decides; the beginning
    // of the span ahead counts only when there is none behind.
    atPlace_ = realOrNull(back    ? links().getSubAhedOfSpan(back)
                          : ahead ? links().getSubBackOfSpan(ahead)
                                  : nullptr);
    links().connectSpan(span, back, ahead);
  } else {
    atBegin_ = realOrNull(links().getSubBackOfSpan(span));
    atEnd_ = realOrNull(links().getSubAhedOfSpan(span));
    links().disconnectSpan(span);
  }
  closingStep();
}

void ConnectSpanCmd::undo() {
  Span* span = input().getSpan(objectIndex_);
  Span* back = spanBack();
  Span* ahead = spanAhead();
  if (attach_) {
    links().disconnectSpan(span);
    if (standAlone_) {
      links().connectSubstructure(standAlone_, nullptr, nullptr);
      standAlone_ = nullptr;
    } else if (back || ahead) {
      putBack({{atPlace_, back, ahead}});
    }
    atPlace_ = nullptr;
  } else {
    links().connectSpan(span, back, ahead);
    // With span 1 detached from between spans 0 and 2, atBegin_ returns between 0 and 1, and
    // atEnd_ between 1 and 2.
    putBack({{atBegin_, back, span}, {atEnd_, span, ahead}});
    atBegin_ = nullptr;
    atEnd_ = nullptr;
  }
  closingStep(true);
}

Substructure* ConnectSpanCmd::realOrNull(Substructure* sub) const {
  return sub && !input().isDefaultSupport(sub) ? sub : nullptr;
}

bool ConnectSpanCmd::isAt(const Place& place) const {
  // Needs at least one of the two spans; putBack checks that before it asks.
  return (place.back ? links().getSubAhedOfSpan(place.back) : links().getSubBackOfSpan(place.ahead)) ==
         place.sub;
}

void ConnectSpanCmd::putBack(std::initializer_list<Place> places) {
  for (const Place& place : places) {
    if (!place.sub || (!place.back && !place.ahead) || isAt(place)) continue;
    // Standing elsewhere, it leaves a generated support behind there.
    if (links().getSpanBackOfSub(place.sub) || links().getSpanAhedOfSub(place.sub))
      links().disconnectSubstructure(place.sub);
  }
  // The place is checked again because the first pass, or an earlier turn of this loop, may have
  // changed the links.
  for (const Place& place : places) {
    if (!place.sub || (!place.back && !place.ahead) || isAt(place)) continue;
    links().connectSubstructure(place.sub, place.back, place.ahead);
  }
}

void ConnectSubstructureCmd::execute() {
  keepElevations();
  Substructure* sub = substructure();
  Span* back = spanBack();
  Span* ahead = spanAhead();
  if (attach_) {
    standAlone_ = links().getStandAloneSub();
    if (standAlone_) links().disconnectSubstructure(standAlone_);
    displaced_ = nullptr;
    if (back) displaced_ = links().getSubAhedOfSpan(back);
    // With spans on both sides this lookup overrides the one before.
    if (ahead) displaced_ = links().getSubBackOfSpan(ahead);
    if (displaced_ == sub) displaced_ = nullptr;
    if (displaced_) {
      if (input().isDefaultSupport(displaced_)) {
        displaced_ = nullptr;
      } else {
        links().disconnectSubstructure(displaced_);
      }
    }
    links().connectSubstructure(sub, back, ahead);
  } else {
    links().disconnectSubstructure(sub);
  }
  closingStep();
}

void ConnectSubstructureCmd::undo() {
  Substructure* sub = substructure();
  Span* back = spanBack();
  Span* ahead = spanAhead();
  if (attach_) {
    // Leaves first, so that its place is free for the displaced one.
    links().disconnectSubstructure(sub);
    // Both may have been taken out: each goes back to where it stood, so that no substructure
    // drops out of the order.
    if (displaced_) {
      links().connectSubstructure(displaced_, back, ahead);
      displaced_ = nullptr;
    }
    if (standAlone_) {
      links().connectSubstructure(standAlone_, nullptr, nullptr);
      standAlone_ = nullptr;
    }
  } else {
    links().connectSubstructure(sub, back, ahead);
  }
  closingStep(true);
}

Substructure* ConnectBentCmd::substructure() const {
  // The index counts bents here, but supports in ConnectSupportCmd.
  return input().getBent(objectIndex_);
}

Substructure* ConnectSupportCmd::substructure() const {
  return input().getBridgeSupport(objectIndex_);
}

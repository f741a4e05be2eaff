#pragma once

// The undoable attaching and detaching of spans, bents and supports in the order of the bridge.
// A detach names the spans between which the object stands (-1 for a free side), so that the
// undo puts it back there. The commands own nothing: what they remember are the model's own
// substructures, taken out of the order by an attach and put back by its undo.

#include <initializer_list>
#include <string>

#include "app/BridgeCmd.h"
#include "app/ColumnElevations.h"

class BridgeModelInput;
class BridgeConnectivity;
class Span;
class Substructure;

class ConnectCmd : public BridgeCmd {
 public:
  bool isAttach() const { return attach_; }
  int getObjectIndex() const { return objectIndex_; }
  int getSpanBackIndex() const { return spanBack_; }
  int getSpanAheadIndex() const { return spanAhead_; }

 protected:
  ConnectCmd(bool attach, int objectIndex, int spanBack, int spanAhead)
      : attach_(attach), objectIndex_(objectIndex), spanBack_(spanBack), spanAhead_(spanAhead) {}

  BridgeModelInput& input() const;
  BridgeConnectivity& links() const;
  Span* spanBack() const;
  Span* spanAhead() const;
  // Before an execute changes anything: the columns' elevations as they are.
  void keepElevations() { elevations_ = ColumnElevations(*getBridgeModel()); }
  // The order changed: the column heights and the frames follow it; an undo puts back the
  // elevations the execute found.
  void closingStep(bool undone = false);

  bool attach_;
  int objectIndex_;
  int spanBack_;
  int spanAhead_;
  Substructure* standAlone_ = nullptr;
  ColumnElevations elevations_;
};

class ConnectSpanCmd : public ConnectCmd {
 public:
  ConnectSpanCmd(bool attach, int spanIndex, int spanBack, int spanAhead)
      : ConnectCmd(attach, spanIndex, spanBack, spanAhead) {}

  std::string getDescription() const override { return attach_ ? "Attach Span" : "Detach Span"; }
  void execute() override;
  void undo() override;

 private:
  // The order's own inverse of a span edit may leave a bent or support at the wrong end of the
  // span, or out of the order altogether; the undo puts each remembered one back at its place.
  struct Place {
    Substructure* sub;
    Span* back;
    Span* ahead;
  };
  bool isAt(const Place& place) const;
  // Those standing elsewhere leave first, so none is linked at two places at once.
  void putBack(std::initializer_list<Place> places);
  Substructure* realOrNull(Substructure* sub) const;

  // Attach: the substructure that stood where the span goes in. Detach: those at its two ends.
  // Generated supports are never remembered: the order makes them afresh.
  Substructure* atPlace_ = nullptr;
  Substructure* atBegin_ = nullptr;
  Substructure* atEnd_ = nullptr;
};

// Bents and supports attach alike; the substructure that stood at the place is taken out of the
// order and comes back with the undo, unless it was a generated default support, which the order
// makes afresh wherever a place falls free.
class ConnectSubstructureCmd : public ConnectCmd {
 public:
  void execute() override;
  void undo() override;

 protected:
  ConnectSubstructureCmd(bool attach, int objectIndex, int spanBack, int spanAhead)
      : ConnectCmd(attach, objectIndex, spanBack, spanAhead) {}
  virtual Substructure* substructure() const = 0;

 private:
  Substructure* displaced_ = nullptr;
};

class ConnectBentCmd : public ConnectSubstructureCmd {
 public:
  ConnectBentCmd(bool attach, int bentIndex, int spanBack, int spanAhead)
      : ConnectSubstructureCmd(attach, bentIndex, spanBack, spanAhead) {}

  std::string getDescription() const override { return attach_ ? "Attach Bent" : "Detach Bent"; }

 protected:
  Substructure* substructure() const override;
};

class ConnectSupportCmd : public ConnectSubstructureCmd {
 public:
  ConnectSupportCmd(bool attach, int supportIndex, int spanBack, int spanAhead)
      : ConnectSubstructureCmd(attach, supportIndex, spanBack, spanAhead) {}

  std::string getDescription() const override { return attach_ ? "Attach Support" : "Detach Support"; }

 protected:
  Substructure* substructure() const override;
};

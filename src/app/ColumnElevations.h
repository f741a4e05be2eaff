#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"

// The top and bottom elevations of every column of the model, to the bit. An edit of the
// superstructure recomputes the columns that follow their bent's soffit when it closes, and a
// recomputed elevation may differ in its last bits from the one the document was read with (a
// document stores 15 digits): the same elevation, but not the same number, and an analysis can
// tell them apart (a zero's sign, a tie between two placements). An undo puts the kept ones back,
// so that it leaves the model the edit found, not one recomputed after it; an edit keeps those
// its recomputation did not move, so that the model in the window is the one its file reads as.
class ColumnElevations {
 public:
  ColumnElevations() = default;
  explicit ColumnElevations(const BridgeModel& model) {
    const BridgeModelInput* input = model.getModelInput();
    if (input == nullptr) return;
    for (int i = 0; i < input->getNumColumns(); ++i)
      if (const Column* column = input->getColumn(i))
        kept_.push_back({column, column->getTopElevation(), column->getBotElevation()});
  }

  // Whether a recomputed elevation is the kept one but for rounding: the 15 digits a document
  // stores and the last bits of the arithmetic that recomputes it.
  static bool sameToRounding(double kept, double recomputed) {
    return std::fabs(kept - recomputed) <= 1e-12 * std::max({1.0, std::fabs(kept), std::fabs(recomputed)});
  }

  // The kept elevations back where the model's columns now hold the same ones but for rounding;
  // an elevation the edit moved stays as recomputed.
  void keepUnmoved(BridgeModel& model) const {
    forKept(model, [](Column& column, const Kept& kept) {
      if (sameToRounding(kept.top, column.getTopElevation())) column.setTopElevation(kept.top);
      if (sameToRounding(kept.bottom, column.getBotElevation())) column.setBotElevation(kept.bottom);
    });
  }

  // The columns of the model now that were there when the elevations were taken.
  void restore(BridgeModel& model) const {
    forKept(model, [](Column& column, const Kept& kept) {
      column.setTopElevation(kept.top);
      column.setBotElevation(kept.bottom);
    });
  }

 private:
  struct Kept {
    const Column* column;
    double top;
    double bottom;
  };

  template <class F>
  void forKept(BridgeModel& model, F apply) const {
    BridgeModelInput* input = model.getModelInput();
    if (input == nullptr) return;
    for (int i = 0; i < input->getNumColumns(); ++i) {
      Column* column = input->getColumn(i);
      for (const Kept& kept : kept_) {
        if (kept.column != column) continue;
        apply(*column, kept);
        break;
      }
    }
  }

  std::vector<Kept> kept_;
};

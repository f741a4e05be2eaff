#pragma once

#include <vector>

#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"

// The top and bottom elevations of every column of the model, to the bit. An edit of the
// superstructure recomputes the columns that follow their bent's soffit when it closes, and a
// recomputed elevation may differ in its last bits from the one the document was read with (a
// document stores 15 digits): the same elevation, but not the same number, and an analysis can
// tell them apart (a zero's sign, a tie between two placements). An undo puts the kept ones back,
// so that it leaves the model the edit found, not one recomputed after it.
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

  // The columns of the model now that were there when the elevations were taken.
  void restore(BridgeModel& model) const {
    BridgeModelInput* input = model.getModelInput();
    if (input == nullptr) return;
    for (int i = 0; i < input->getNumColumns(); ++i) {
      Column* column = input->getColumn(i);
      for (const Kept& kept : kept_) {
        if (kept.column != column) continue;
        column->setTopElevation(kept.top);
        column->setBotElevation(kept.bottom);
        break;
      }
    }
  }

 private:
  struct Kept {
    const Column* column;
    double top;
    double bottom;
  };
  std::vector<Kept> kept_;
};

#pragma once

// What the Columns page asks of the dialog that shows it: while the user types a column's label or
// distance, the dialog copies them into its working column and keeps its column list in order.
class ColumnPageOwner {
 public:
  virtual ~ColumnPageOwner() = default;
  // skip: the caller is filling the page itself and the dialog's column must stay as it is.
  virtual void updateSelectedColumn(bool skip) = 0;
};

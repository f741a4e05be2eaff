#pragma once

#include "dialogs/ColumnTypeEditor.h"

class DlsColumnType;

// The hand-over between the column type editor's records and the five page cores of the column
// type sheet. The pages are widget-free, so this runs without a window too.
namespace column_type_pages {

// The pages take the values as their own and show them; with enabled false their controls are
// disabled (no type to edit).
void showValues(DlsColumnType& sheet, const ColumnTypeEditor::PageValues& values, bool enabled);
// The pages' exchange values as they stand.
ColumnTypeEditor::PageValues takeValues(const DlsColumnType& sheet);
// What the pages' readers answer, in the collect's order.
ColumnTypeEditor::ReadBack read(const DlsColumnType& sheet);
// The reference switch: both layout pages take the new code and end words and show them at once.
void relabel(DlsColumnType& sheet, int reference);

}  // namespace column_type_pages

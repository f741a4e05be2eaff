/*
 * Edits a table of column offsets as three parallel lists of texts, where one index means the same
 * row in distance, Y and Z. The list box shows the rows and the three drop-downs edit the selected
 * one, so an insert, erase or move has to be made in all three lists alike. Handlers change the
 * texts first, then refill the list from them, then copy the selected row into the fields, because
 * the fields depend on the selection that the refill sets. Numbers appear only when a text is
 * parsed for sorting, validation or collection.
 */
#include "sheets/DlpColumnOffset.h"

#include "sheets/ValueFields.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate offsetTemplate() {
  using Self = DlpColumnOffset;
  DialogTemplate page;
  page.id = 229;
  page.caption = "Offsets";
  page.width = 290;
  page.height = 182;
  // The list box has to stay the fourth entry, because the tab stops below are set through index
  // 3. The headings start 100 and 170 units after the first one, matching those stops.
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Distance", 9, 6, 50, 8),
      controlAt(-1, ControlKind::staticText, "Y Offset", 9 + 100, 6, 50, 8),
      controlAt(-1, ControlKind::staticText, "Z Offset", 9 + 170, 6, 50, 8),
      controlAt(Self::IDC_OFFSET_LIST, ControlKind::listBox, "", 7, 16, 276, 86),
      controlAt(Self::IDC_ADD, ControlKind::pushButton, "Add", 7, 106, 50, 14),
      controlAt(Self::IDC_DELETE, ControlKind::pushButton, "Delete", 62, 106, 50, 14),
      controlAt(-1, ControlKind::groupBox, "Offset Information", 7, 122, 160, 58),
      controlAt(-1, ControlKind::staticText, "Distance", 13, 134, 36, 8),
      controlAt(Self::IDC_DISTANCE, ControlKind::dropDown, "", 52, 132, 80, 80),
      controlAt(-1, ControlKind::staticText, "Y Offset", 13, 148, 36, 8),
      controlAt(Self::IDC_Y_OFFSET, ControlKind::dropDown, "", 52, 146, 80, 80),
      controlAt(-1, ControlKind::staticText, "Z Offset", 13, 162, 36, 8),
      controlAt(Self::IDC_Z_OFFSET, ControlKind::dropDown, "", 52, 160, 80, 80),
      controlAt(-1, ControlKind::staticText, "Distance is measured at the datum level", 174, 126, 109, 16),
      controlAt(-1, ControlKind::staticText,
                "Offsets allow for a step change of the column center of gravity.  The Y and Z offsets are "
                "measured "
                "in the local directions of the column.",
                174, 146, 109, 34),
  };
  // The headings above the list stand at its tab stops.
  page.controls[3].tabStops = {100, 170};
  return page;
}

// The result is as long as the texts only when error comes back empty. With notNegative set, rows
// reading 0, 5 and -1 give {0, 5} and an error, so callers have to test the error before pairing
// the columns by index.
std::vector<double> readColumn(const std::vector<std::string>& texts, UnitKey key, bool notNegative,
                               std::string& error) {
  error.clear();
  std::vector<double> values;
  for (const std::string& text : texts) {
    double value = 0.0;
    if (!readValueText(text, key, value, error)) return values;
    if (notNegative && value < 0.0) {
      error = "Offset distance is negative";
      return values;
    }
    values.push_back(value);
  }
  return values;
}

}  // namespace

DlpColumnOffset::DlpColumnOffset()
    : BaseDlp(offsetTemplate()),
      distanceText(zeroValueText(unit_key::kMajorLength)),
      yOffsetText(zeroValueText(unit_key::kMinorLength)),
      zOffsetText(zeroValueText(unit_key::kMinorLength)) {
  for (int id : {IDC_DISTANCE, IDC_Y_OFFSET, IDC_Z_OFFSET}) {
    const UnitKey key = id == IDC_DISTANCE ? unit_key::kMajorLength : unit_key::kMinorLength;
    bind(id, Notification::CBN_DROPDOWN, [this, id, key] { fillUnitField(*this, id, key); });
    // Typing and picking have separate handlers because typing must not rewrite the field being
    // edited.
    bind(id, Notification::CBN_EDITCHANGE, [this, id] { onTyped(id); });
    bind(id, Notification::CBN_SELCHANGE, [this, id] { onPicked(id); });
  }
  bind(IDC_OFFSET_LIST, Notification::LBN_SELCHANGE, [this] { onListSelection(); });
  bind(IDC_ADD, Notification::BN_CLICKED, [this] { onAdd(); });
  bind(IDC_DELETE, Notification::BN_CLICKED, [this] { onDelete(); });
}

DlpColumnOffset::~DlpColumnOffset() = default;

// An empty table still shows one line, "No offsets". Selecting it gives index 0, which is not
// below a row count of 0, so the placeholder never counts as a row.
bool DlpColumnOffset::selectionIsRow() const {
  const int selection = getCurSel(IDC_OFFSET_LIST);
  return selection >= 0 && selection < rowCount();
}

// Returns a reference so that handlers write straight into the row. An id other than distance or Y
// falls through to the Z list.
std::vector<std::string>& DlpColumnOffset::column(int id) {
  return id == IDC_DISTANCE ? distanceTexts : id == IDC_Y_OFFSET ? yOffsetTexts : zOffsetTexts;
}

void DlpColumnOffset::fillOffsetList() {
  resetContent(IDC_OFFSET_LIST);
  // This returns before selectedRow is corrected, so with no rows the index may stay at -1, as it
  // does after the last row is deleted.
  if (rowCount() == 0) {
    addString(IDC_OFFSET_LIST, "No offsets");
    return;
  }
  // The loop is bounded by the distance list alone and indexes the other two with it, so it relies
  // on equal lengths.
  for (std::size_t i = 0; i < distanceTexts.size(); ++i)
    addString(IDC_OFFSET_LIST, distanceTexts[i] + "\t" + yOffsetTexts[i] + "\t" + zOffsetTexts[i]);
  if (selectedRow < 0 || selectedRow >= rowCount()) selectedRow = 0;
  setCurSel(IDC_OFFSET_LIST, selectedRow);
}

// Fills both the controls and the member texts that DoDataExchange works on. Without a selected
// row both keep what they had.
void DlpColumnOffset::showSelectedOffset() {
  if (!selectionIsRow()) return;
  const auto row = static_cast<std::size_t>(getCurSel(IDC_OFFSET_LIST));
  distanceText = distanceTexts[row];
  yOffsetText = yOffsetTexts[row];
  zOffsetText = zOffsetTexts[row];
  setText(IDC_DISTANCE, distanceText);
  setText(IDC_Y_OFFSET, yOffsetText);
  setText(IDC_Z_OFFSET, zOffsetText);
}

void DlpColumnOffset::updateControls() {
  enable(IDC_ADD);
  // The list is disabled while it holds only the placeholder, but Add stays enabled so that a
  // first row can be made.
  enable(IDC_OFFSET_LIST, rowCount() > 0);
  const bool row = selectionIsRow();
  for (int id : {IDC_DELETE, IDC_DISTANCE, IDC_Y_OFFSET, IDC_Z_OFFSET}) enable(id, row);
}

void DlpColumnOffset::disableControls() {
  for (int id : {IDC_OFFSET_LIST, IDC_ADD, IDC_DELETE, IDC_DISTANCE, IDC_Y_OFFSET, IDC_Z_OFFSET})
    enable(id, false);
}

std::vector<double> DlpColumnOffset::getDistances(std::string& error) const {
  return readColumn(distanceTexts, unit_key::kMajorLength, true, error);
}

std::vector<double> DlpColumnOffset::getYOffsets(std::string& error) const {
  return readColumn(yOffsetTexts, unit_key::kMinorLength, false, error);
}

std::vector<double> DlpColumnOffset::getZOffsets(std::string& error) const {
  return readColumn(zOffsetTexts, unit_key::kMinorLength, false, error);
}

// The search sees the edited row still in its old place. Distances 0, 25, 20, 30 after an edit of
// row 1 give c = 3; taking the row out shifts the later ones down, so c becomes 2 and the result
// is 0, 20, 25, 30.
void DlpColumnOffset::resortOffset(int edited) {
  const int n = rowCount();
  if (edited < 0 || edited >= n) return;
  std::vector<double> values;
  for (const std::string& text : distanceTexts) values.push_back(valueOfText(text, unit_key::kMajorLength));
  // n stands for "no greater distance found" and sends the row to the end.
  int c = n;
  for (int k = 0; k < n; ++k)
    if (values[static_cast<std::size_t>(k)] > values[static_cast<std::size_t>(edited)]) {
      c = k;
      break;
    }
  if (c == edited + 1) return;
  if (edited + 1 < c) --c;
  for (std::vector<std::string>* texts : {&distanceTexts, &yOffsetTexts, &zOffsetTexts}) {
    // This has to be a copy, since the erase destroys the element.
    const std::string moved = (*texts)[static_cast<std::size_t>(edited)];
    texts->erase(texts->begin() + edited);
    if (c >= static_cast<int>(texts->size()))
      texts->push_back(moved);
    else
      texts->insert(texts->begin() + c, moved);
  }
  // The selection follows the moved row, so the next keystroke still edits it.
  selectedRow = c;
}

void DlpColumnOffset::DoDataExchange(PageExchange& exchange) {
  // selectedRow takes part in the exchange, which is why onListSelection saves the old index
  // beforehand.
  exchange.listIndex(IDC_OFFSET_LIST, selectedRow);
  double value = 0.0;
  std::string error;
  exchange.text(IDC_DISTANCE, distanceText);
  if (!readValueText(distanceText, unit_key::kMajorLength, value, error))
    failValidation(exchange, error);
  else if (value < 0.0)
    failValidation(exchange, "Offset distance is negative");
  exchange.text(IDC_Y_OFFSET, yOffsetText);
  if (!readValueText(yOffsetText, unit_key::kMinorLength, value, error)) failValidation(exchange, error);
  exchange.text(IDC_Z_OFFSET, zOffsetText);
  if (!readValueText(zOffsetText, unit_key::kMinorLength, value, error)) failValidation(exchange, error);
}

bool DlpColumnOffset::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  fillOffsetList();
  showSelectedOffset();
  return true;
}

void DlpColumnOffset::refresh() {
  fillOffsetList();
  showSelectedOffset();
  updateControls();
}

void DlpColumnOffset::onTyped(int id) {
  if (!selectionIsRow()) return;
  const int row = getCurSel(IDC_OFFSET_LIST);
  // The text goes into the row before the sort, which compares the stored texts.
  column(id)[static_cast<std::size_t>(row)] = getText(id);
  if (id == IDC_DISTANCE) resortOffset(row);
  fillOffsetList();
}

void DlpColumnOffset::onPicked(int id) {
  if (!selectionIsRow()) return;
  column(id)[static_cast<std::size_t>(getCurSel(IDC_OFFSET_LIST))] = getText(id);
  fillOffsetList();
  showSelectedOffset();
}

// When this runs the list already points at the new row while the fields still hold the old one.
// The fields are validated and stored under the previous index before the new row is shown; if
// validation fails, the selection goes back so that the bad text stays with its own row.
void DlpColumnOffset::onListSelection() {
  if (rowCount() == 0) return;
  const int previous = selectedRow;
  if (!UpdateData(true)) {
    selectedRow = previous;
    setCurSel(IDC_OFFSET_LIST, previous);
    return;
  }
  // The previous index may be -1 or out of range, and then there is no row to store into.
  if (previous >= 0 && previous < rowCount()) {
    const auto row = static_cast<std::size_t>(previous);
    distanceTexts[row] = distanceText;
    yOffsetTexts[row] = yOffsetText;
    zOffsetTexts[row] = zOffsetText;
  }
  selectedRow = getCurSel(IDC_OFFSET_LIST);
  refresh();
}

void DlpColumnOffset::onAdd() {
  if (selectionIsRow()) {
    const int s = getCurSel(IDC_OFFSET_LIST);
    // The selected row is duplicated in front of itself. Equal distances side by side keep the
    // order: 0, 10 with row 1 selected becomes 0, 10, 10, and the copy at row 1 is selected.
    for (std::vector<std::string>* texts : {&distanceTexts, &yOffsetTexts, &zOffsetTexts})
      texts->insert(texts->begin() + s, (*texts)[static_cast<std::size_t>(s)]);
    selectedRow = s;
  } else {
    // A zero distance belongs at the front because negative distances are refused.
    distanceTexts.insert(distanceTexts.begin(), zeroValueText(unit_key::kMajorLength));
    yOffsetTexts.insert(yOffsetTexts.begin(), zeroValueText(unit_key::kMinorLength));
    zOffsetTexts.insert(zOffsetTexts.begin(), zeroValueText(unit_key::kMinorLength));
    selectedRow = 0;
  }
  refresh();
}

void DlpColumnOffset::onDelete() {
  if (!selectionIsRow()) return;
  const int s = getCurSel(IDC_OFFSET_LIST);
  for (std::vector<std::string>* texts : {&distanceTexts, &yOffsetTexts, &zOffsetTexts})
    texts->erase(texts->begin() + s);
  // The row that moves up into the gap is selected, or the new last row if the end was deleted:
  // removing row 2 of 3 selects row 1, and removing the only row gives -1.
  selectedRow = s < rowCount() ? s : s - 1;
  refresh();
}

/*
 * Runs a dialog page that holds a count of evenly spaced points and a list of distances kept as
 * text. The bound handlers change userDistanceTexts and then refill the list box from it, so the
 * vector, not the control, holds the data. selectedEntry carries the selection across a refill:
 * set it first, and fillDistanceList selects that line again. Texts are parsed when they are
 * sorted, validated or read out.
 */
#include "sheets/DlpMemberDistance.h"

#include "core/TextUtils.h"
#include "model/FieldRules.h"
#include "sheets/ValueFields.h"
#include "units/UnitKeys.h"

namespace {


// Id 234 gives the wording for nodes, any other id the wording for results. Control ids are the
// same for both, so the handlers serve either page.
DialogTemplate distanceTemplate(int templateId) {
  const bool nodes = templateId == 234;
  const std::string plural = nodes ? "nodes" : "results";
  const std::string title = nodes ? "Nodes" : "Results";
  const std::string single = nodes ? "node" : "result";
  DialogTemplate page;
  page.id = templateId;
  page.caption = nodes ? "FE" : "Result Points";
  page.width = 290;
  page.height = 182;
  page.controls = {
      controlAt(-1, ControlKind::staticText,
                title + " may be placed at even intervals within the member.  The number of evenly spaced " +
                    plural + " may also be set to zero.",
                7, 6, 276, 16),
      controlAt(-1, ControlKind::staticText, "Evenly spaced " + plural, 7, 27, 90, 8),
      controlAt(DlpMemberDistance::IDC_EVEN_COUNT, ControlKind::edit, "", 100, 25, 40, 12),
      controlAt(-1, ControlKind::staticText,
                title + " are automatically placed at certain locations within a member.  " + title +
                    " are always placed at the beginning and end of each member.",
                7, 42, 276, 16),
      controlAt(
          -1, ControlKind::staticText,
          "For spans, " + plural +
              " are also placed at the effective (flexible) begin and end of the span, as well as at hinges.",
          7, 60, 276, 16),
      controlAt(-1, ControlKind::staticText,
                "For columns, " + plural + " are also placed at column offset locations.", 7, 78, 276, 8),
      controlAt(-1, ControlKind::staticText,
                "The user may also place " + plural +
                    " at specific locations within a member by adding user placed " + plural +
                    " and specifying the distance from the member start where the " + single +
                    " should be.  The user may delete these " + plural + " as well.",
                7, 90, 276, 24),
      controlAt(-1, ControlKind::groupBox, "User Placed " + title, 7, 116, 276, 62),
      controlAt(-1, ControlKind::staticText, "Distance", 14, 131, 34, 8),
      controlAt(DlpMemberDistance::IDC_DISTANCE, ControlKind::dropDown, "", 50, 129, 80, 80),
      controlAt(DlpMemberDistance::IDC_ADD, ControlKind::pushButton, "Add", 14, 152, 50, 14),
      controlAt(DlpMemberDistance::IDC_DELETE, ControlKind::pushButton, "Delete", 74, 152, 50, 14),
      controlAt(DlpMemberDistance::IDC_DISTANCE_LIST, ControlKind::listBox, "", 140, 127, 136, 46),
  };
  // back() is the list box only while that stays last in the list above; a control added after it
  // would take the tab stops instead.
  page.controls.back().tabStops = {40, 75};
  return page;
}

}  // namespace

DlpMemberDistance::DlpMemberDistance(int templateId)
    : BaseDlp(distanceTemplate(templateId)), distanceText(zeroValueText(unit_key::kMajorLength)) {
  bind(IDC_EVEN_COUNT, Notification::EN_CHANGE, [this] { onEvenCountChanged(); });
  bind(IDC_DISTANCE, Notification::CBN_DROPDOWN, [this] { fillUnitField(*this, IDC_DISTANCE, unit_key::kMajorLength); });
  bind(IDC_DISTANCE, Notification::CBN_EDITCHANGE, [this] { onDistanceTyped(); });
  bind(IDC_DISTANCE, Notification::CBN_SELCHANGE, [this] { onUnitPicked(); });
  bind(IDC_DISTANCE_LIST, Notification::LBN_SELCHANGE, [this] { onListSelection(); });
  bind(IDC_ADD, Notification::BN_CLICKED, [this] { onAdd(); });
  bind(IDC_DELETE, Notification::BN_CLICKED, [this] { onDelete(); });
}

DlpMemberDistance::~DlpMemberDistance() = default;

// With no distances the list box still holds a placeholder line. Testing against the vector's size
// keeps that line from being taken for entry 0.
bool DlpMemberDistance::selectionIndexesEntry() const {
  const int selection = getCurSel(IDC_DISTANCE_LIST);
  return selection >= 0 && selection < static_cast<int>(userDistanceTexts.size());
}

void DlpMemberDistance::fillDistanceList() {
  resetContent(IDC_DISTANCE_LIST);
  if (userDistanceTexts.empty()) {
    addString(IDC_DISTANCE_LIST, "No user placed points");
    return;
  }
  for (const std::string& text : userDistanceTexts) addString(IDC_DISTANCE_LIST, text);
  if (selectedEntry < 0 || selectedEntry >= static_cast<int>(userDistanceTexts.size())) selectedEntry = 0;
  setCurSel(IDC_DISTANCE_LIST, selectedEntry);
}

void DlpMemberDistance::showDistances() {
  setText(IDC_EVEN_COUNT, intToString(evenCount));
  if (selectionIndexesEntry())
    setText(IDC_DISTANCE, userDistanceTexts[static_cast<std::size_t>(getCurSel(IDC_DISTANCE_LIST))]);
}

// Add stays enabled with an empty list, because it makes the first entry.
void DlpMemberDistance::updateControls() {
  enable(IDC_EVEN_COUNT);
  enable(IDC_ADD);
  enable(IDC_DISTANCE_LIST, !userDistanceTexts.empty());
  const bool entry = selectionIndexesEntry();
  enable(IDC_DISTANCE, entry);
  enable(IDC_DELETE, entry);
}

void DlpMemberDistance::disableControls() {
  for (int id : {IDC_EVEN_COUNT, IDC_DISTANCE_LIST, IDC_DISTANCE, IDC_ADD, IDC_DELETE}) enable(id, false);
}

// The count is returned even with an error, so callers must look at the error text. The negative
// test runs last and its message replaces the one about trailing characters.
int DlpMemberDistance::getEvenCount(std::string& error) const {
  error.clear();
  bool trailing = false;
  const int count = leadingInteger(getText(IDC_EVEN_COUNT), &trailing);
  if (trailing) error = "Unknown character in evenly spaced points";
  if (count < 0) error = "Even spacing is negative";
  return count;
}

// Stops at the first text that cannot be read and returns the values before it, with the error
// set.
std::vector<double> DlpMemberDistance::getUserDistances(std::string& error) const {
  error.clear();
  std::vector<double> values;
  for (const std::string& text : userDistanceTexts) {
    double value = 0.0;
    if (!readValueText(text, unit_key::kMajorLength, value, error)) return values;
    values.push_back(value);
  }
  // The rule a document's members keep too; the values read end before a refused one, as the
  // dialog reads them.
  const field_rules::EntryRefusal refusal = field_rules::userDistances(values, "");
  error = refusal.words;
  // A refusal at entry 2 leaves values 0 and 1, but equal distances keep the full list. That case
  // is recognised by its exact words, so this text must match the one field_rules gives.
  if (!refusal.empty() && refusal.words != "Two user distances are the same")
    values.resize(static_cast<std::size_t>(refusal.entry));
  return values;
}

// With 15, 10, 20 and edited 0, the first greater value is at 2; removing entry 0 shifts that to
// 1, and the result is 10, 15, 20. The other entries must already be ascending, since the search
// stops at the first greater one.
void DlpMemberDistance::reorderDistance(int edited) {
  const int count = static_cast<int>(userDistanceTexts.size());
  if (edited < 0 || edited >= count) return;
  std::vector<double> values;
  for (const std::string& text : userDistanceTexts) values.push_back(valueOfText(text, unit_key::kMajorLength));
  int s = count;
  for (int i = 0; i < count; ++i)
    if (values[static_cast<std::size_t>(i)] > values[static_cast<std::size_t>(edited)]) {
      s = i;
      break;
    }
  // The entry already stands right before the first greater one, or is last with nothing greater,
  // so it stays.
  if (s == edited + 1) return;
  // The erase below shifts a target behind the edited entry down by one; a target in front keeps
  // its index.
  if (s > edited + 1) --s;
  const std::string moved = userDistanceTexts[static_cast<std::size_t>(edited)];
  userDistanceTexts.erase(userDistanceTexts.begin() + edited);
  if (s >= static_cast<int>(userDistanceTexts.size()))
    userDistanceTexts.push_back(moved);
  else
    userDistanceTexts.insert(userDistanceTexts.begin() + s, moved);
  selectedEntry = s;
}

void DlpMemberDistance::DoDataExchange(PageExchange& exchange) {
  exchange.integer(IDC_EVEN_COUNT, evenCount);
  if (evenCount < 0) failValidation(exchange, "Even spacing is negative");
  exchange.listIndex(IDC_DISTANCE_LIST, selectedEntry);
  exchange.text(IDC_DISTANCE, distanceText);
  double value = 0.0;
  std::string error;
  if (!readValueText(distanceText, unit_key::kMajorLength, value, error))
    failValidation(exchange, error);
  else if (value < 0.0)
    failValidation(exchange, "User distance is negative");
}

bool DlpMemberDistance::OnSetActive() {
  const bool result = BaseDlp::OnSetActive();
  fillDistanceList();
  showDistances();
  return result;
}

void DlpMemberDistance::onEvenCountChanged() {
  evenCount = leadingInteger(getText(IDC_EVEN_COUNT));
}

// The field itself is not rewritten, since the user is still typing in it. The refill selects the
// entry at its new place, so the next keystroke edits the same one.
void DlpMemberDistance::onDistanceTyped() {
  if (!selectionIndexesEntry()) return;
  const int selection = getCurSel(IDC_DISTANCE_LIST);
  userDistanceTexts[static_cast<std::size_t>(selection)] = getText(IDC_DISTANCE);
  reorderDistance(selection);
  fillDistanceList();
}

void DlpMemberDistance::onUnitPicked() {
  if (!selectionIndexesEntry()) return;
  userDistanceTexts[static_cast<std::size_t>(getCurSel(IDC_DISTANCE_LIST))] = getText(IDC_DISTANCE);
  fillDistanceList();
}

// The list comes first because the other two read its current line.
void DlpMemberDistance::refresh() {
  fillDistanceList();
  showDistances();
  updateControls();
}

void DlpMemberDistance::onListSelection() {
  if (userDistanceTexts.empty()) return;
  // UpdateData runs DoDataExchange, which hands selectedEntry to the exchange, so the index of the
  // entry being left is saved beforehand.
  const int previous = selectedEntry;
  if (!UpdateData(true)) {
    selectedEntry = previous;
    setCurSel(IDC_DISTANCE_LIST, previous);
    return;
  }
  // distanceText came from the field and belongs to the entry being left, so it is stored there
  // before the selection moves.
  if (previous >= 0 && previous < static_cast<int>(userDistanceTexts.size()))
    userDistanceTexts[static_cast<std::size_t>(previous)] = distanceText;
  selectedEntry = getCurSel(IDC_DISTANCE_LIST);
  refresh();
}

// The copy has the selected entry's distance, so the order holds wherever it stands beside it.
// With nothing selected a zero goes to the front, where no valid distance can be smaller.
void DlpMemberDistance::onAdd() {
  if (selectionIndexesEntry()) {
    const int selection = getCurSel(IDC_DISTANCE_LIST);
    const std::string copy = userDistanceTexts[static_cast<std::size_t>(selection)];
    userDistanceTexts.insert(userDistanceTexts.begin() + selection, copy);
    selectedEntry = selection;
  } else {
    userDistanceTexts.insert(userDistanceTexts.begin(), zeroValueText(unit_key::kMajorLength));
    selectedEntry = 0;
  }
  refresh();
}

// The entry that fills the gap becomes the selection. Deleting entry 2 of three selects 1, and
// deleting the only entry leaves -1, which fillDistanceList turns into 0 once there are entries
// again.
void DlpMemberDistance::onDelete() {
  if (!selectionIndexesEntry()) return;
  const int selection = getCurSel(IDC_DISTANCE_LIST);
  userDistanceTexts.erase(userDistanceTexts.begin() + selection);
  selectedEntry = selection;
  if (selectedEntry >= static_cast<int>(userDistanceTexts.size()))
    selectedEntry = static_cast<int>(userDistanceTexts.size()) - 1;
  refresh();
}

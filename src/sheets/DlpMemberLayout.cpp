/*
 * Edits the entries along a member in three parallel vectors (objects, distance texts, side
 * codes), where one index means the same entry in all three. A step is two neighbouring entries,
 * side -1 then 1, which are moved, inserted and deleted together. Handlers change the vectors, set
 * selectedEntry and refill the list box, whose current line the other display methods then read.
 * Subclasses supply the choices, the texts and the continuity test through virtual methods.
 */
#include "sheets/DlpMemberLayout.h"

#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sheets/ValueFields.h"
#include "units/UnitKeys.h"

namespace {


}  // namespace

// The word stands between the distance and the object name in a list line, so side 0 still gives a
// bare tab to keep the columns in place.
std::string layoutSideWord(int orientation, int side) {
  if (side == 0) return "\t";
  const bool begin = side < 0;
  switch (orientation) {
    case 0:
      return begin ? "\tBegin" : "\tEnd";
    case 2:
      return begin ? "\tAbove" : "\tBelow";
    case 3:
      return begin ? "\tBelow" : "\tAbove";
    default:
      return "\t";
  }
}

// There is no case for side 0, which would get the end word, so pass only -1 or 1.
std::string layoutSideLabelWord(int orientation, int side) {
  const bool begin = side < 0;
  switch (orientation) {
    case 2:
      return begin ? "ABOVE" : "BELOW";
    case 3:
      return begin ? "BELOW" : "ABOVE";
    default:
      return begin ? "BEGIN" : "END";
  }
}

template <class Object>
DlpMemberLayout<Object>::DlpMemberLayout(DialogTemplate pageTemplate)
    : BaseDlp(std::move(pageTemplate)), distanceText(zeroValueText(unit_key::kMajorLength)) {
  bind(IDC_LAYOUT_LIST, Notification::LBN_SELCHANGE, [this] { onListSelection(); });
  bind(IDC_DISTANCE, Notification::CBN_DROPDOWN, [this] { fillUnitField(*this, IDC_DISTANCE, unit_key::kMajorLength); });
  bind(IDC_DISTANCE, Notification::CBN_EDITCHANGE, [this] { onDistanceTyped(); });
  bind(IDC_DISTANCE, Notification::CBN_SELCHANGE, [this] { onUnitPicked(); });
  bind(IDC_ADD, Notification::BN_CLICKED, [this] { onAdd(); });
  bind(IDC_DELETE, Notification::BN_CLICKED, [this] { onDelete(); });
}

template <class Object>
DlpMemberLayout<Object>::~DlpMemberLayout() = default;

// choiceId is pure virtual in this class, so the base constructor cannot make this call; a
// subclass constructor can, once its override is in place.
template <class Object>
void DlpMemberLayout<Object>::bindChoice() {
  bind(choiceId(), Notification::CBN_SELCHANGE, [this] { onChoice(); });
}

template <class Object>
bool DlpMemberLayout<Object>::selectionIndexesEntry() const {
  const int selection = getCurSel(IDC_LAYOUT_LIST);
  return selection >= 0 && selection < count();
}

template <class Object>
std::string DlpMemberLayout<Object>::objectName(const Object* object) const {
  return object != nullptr ? object->getName() : std::string();
}

template <class Object>
void DlpMemberLayout<Object>::fillLayoutList() {
  resetContent(IDC_LAYOUT_LIST);
  if (count() == 0) {
    addString(IDC_LAYOUT_LIST, emptyLine());
    return;
  }
  for (int i = 0; i < count(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    addString(IDC_LAYOUT_LIST, layoutDistanceTexts[at] + layoutSideWord(orientation, layoutSides[at]) + "\t" +
                                   objectName(layoutObjects[at]));
  }
  if (selectedEntry < 0 || selectedEntry >= count()) selectedEntry = 0;
  setCurSel(IDC_LAYOUT_LIST, selectedEntry);
}

template <class Object>
void DlpMemberLayout<Object>::showSelectedEntry() {
  if (!selectionIndexesEntry()) {
    setText(IDC_SIDE_LABEL, "");
    setText(IDC_DELETE, "Delete");
    return;
  }
  const int selection = getCurSel(IDC_LAYOUT_LIST);
  const int side = layoutSides[static_cast<std::size_t>(selection)];
  setText(IDC_DISTANCE, layoutDistanceTexts[static_cast<std::size_t>(selection)]);
  if (!isInner(selection)) {
    setText(IDC_SIDE_LABEL, "");
    setText(IDC_DELETE, "Delete");
  } else if (side != 0) {
    setText(IDC_SIDE_LABEL, sideLabel(side));
    setText(IDC_DELETE, "Delete Step");
  } else {
    setText(IDC_SIDE_LABEL, unsteppedLabel());
    setText(IDC_DELETE, "Delete");
  }
}

// An end entry keeps Add enabled, since a change can be inserted next to it, but its distance is
// fixed and it cannot be deleted.
template <class Object>
void DlpMemberLayout<Object>::updateControls() {
  enable(IDC_LAYOUT_LIST);
  enable(choiceId());
  if (!selectionIndexesEntry()) {
    for (int id : {IDC_DISTANCE, IDC_SIDE_LABEL, IDC_ADD, IDC_DELETE}) enable(id, false);
    return;
  }
  const bool inner = isInner(getCurSel(IDC_LAYOUT_LIST));
  enable(IDC_SIDE_LABEL);
  enable(IDC_ADD);
  enable(IDC_DISTANCE, inner);
  enable(IDC_DELETE, inner);
}

template <class Object>
void DlpMemberLayout<Object>::disableControls() {
  // The casts give the braced list a single type, the int that choiceId returns.
  for (int id :
       {static_cast<int>(IDC_LAYOUT_LIST), static_cast<int>(IDC_DISTANCE), static_cast<int>(IDC_SIDE_LABEL),
        choiceId(), static_cast<int>(IDC_ADD), static_cast<int>(IDC_DELETE)})
    enable(id, false);
  setText(IDC_SIDE_LABEL, "");
  setText(IDC_DELETE, "Delete");
}

// Covers the other half of a step too: index 3 with side 1 writes 2 and 3, with side -1 it writes
// 3 and 4.
template <class Object>
void DlpMemberLayout<Object>::writeDistance(int index, const std::string& text) {
  if (index < 0 || index >= count()) return;
  const int side = layoutSides[static_cast<std::size_t>(index)];
  const int first = side == 1 ? index - 1 : index;
  const int last = side == -1 ? index + 1 : index;
  for (int i = std::max(first, 0); i <= std::min(last, count() - 1); ++i)
    layoutDistanceTexts[static_cast<std::size_t>(i)] = text;
}

// Moves entries g0 to g1 as one group. With steps at 1-2 and 3-4 and the end at 5, raising the
// first step's distance above the second's finds nothing greater, so q is 5; taking out two
// entries makes it 3, just before the end. Call writeDistance first, because the group's distance
// is read from g0 even when the other half was edited.
template <class Object>
void DlpMemberLayout<Object>::reorderStep(int edited) {
  if (!isInner(edited)) return;
  const int side = layoutSides[static_cast<std::size_t>(edited)];
  const int g0 = side == 1 ? edited - 1 : edited;
  const int g1 = side == -1 ? edited + 1 : edited;
  // The ends hold words instead of distances, so they keep -1.0 and stay out of the search.
  std::vector<double> values(static_cast<std::size_t>(count()), -1.0);
  for (int i = 1; i < count() - 1; ++i)
    values[static_cast<std::size_t>(i)] = valueOfText(layoutDistanceTexts[static_cast<std::size_t>(i)], unit_key::kMajorLength);
  int q = count() - 1;
  // Second halves are skipped so that q never points into the middle of a step.
  for (int i = 1; i < count() - 1; ++i)
    if (layoutSides[static_cast<std::size_t>(i)] != 1 &&
        values[static_cast<std::size_t>(i)] > values[static_cast<std::size_t>(g0)]) {
      q = i;
      break;
    }
  if (q == g1 + 1) return;
  if (q > g1 + 1) q -= g1 - g0 + 1;
  const auto take = [g0, g1](auto& list) {
    std::vector<typename std::decay_t<decltype(list)>::value_type> group(list.begin() + g0,
                                                                         list.begin() + g1 + 1);
    list.erase(list.begin() + g0, list.begin() + g1 + 1);
    return group;
  };
  const auto objects = take(layoutObjects);
  const auto texts = take(layoutDistanceTexts);
  const auto sides = take(layoutSides);
  layoutObjects.insert(layoutObjects.begin() + q, objects.begin(), objects.end());
  layoutDistanceTexts.insert(layoutDistanceTexts.begin() + q, texts.begin(), texts.end());
  layoutSides.insert(layoutSides.begin() + q, sides.begin(), sides.end());
  selectedEntry = q + (edited - g0);
}

// Gives the index that new entries go behind. The end gives way to the entry before it, and the
// first half of a step to its second half, so no step is split. The answer is -1 with nothing
// selected or with a single entry.
template <class Object>
int DlpMemberLayout<Object>::insertionPoint() const {
  if (!selectionIndexesEntry()) return -1;
  int a = getCurSel(IDC_LAYOUT_LIST);
  if (a == count() - 1)
    a = count() - 2;
  else if (layoutSides[static_cast<std::size_t>(a)] == -1)
    a = a + 1;
  return a;
}

template <class Object>
void DlpMemberLayout<Object>::insertStep() {
  const int a = insertionPoint();
  if (a < 0) return;
  const auto at = static_cast<std::size_t>(a);
  // The begin entry's text is a word, so a step behind it starts at zero. Elsewhere it copies the
  // distance before it, which getLayoutDistances reports as a duplicate until the user changes it.
  const std::string text = a == 0 ? zeroValueText(unit_key::kMajorLength) : layoutDistanceTexts[at];
  // Each half takes the object of its outer neighbour: between A and B the step becomes A, then B.
  const Object* before = layoutObjects[at];
  const Object* after = a + 1 < count() ? layoutObjects[at + 1] : before;
  layoutObjects.insert(layoutObjects.begin() + a + 1, {before, after});
  layoutDistanceTexts.insert(layoutDistanceTexts.begin() + a + 1, {text, text});
  layoutSides.insert(layoutSides.begin() + a + 1, {-1, 1});
  selectedEntry = a + 1;
  refreshSelection();
}

template <class Object>
void DlpMemberLayout<Object>::insertPoint() {
  const int a = insertionPoint();
  if (a < 0) return;
  const auto at = static_cast<std::size_t>(a);
  const std::string text = a == 0 ? zeroValueText(unit_key::kMajorLength) : layoutDistanceTexts[at];
  layoutObjects.insert(layoutObjects.begin() + a + 1, layoutObjects[at]);
  layoutDistanceTexts.insert(layoutDistanceTexts.begin() + a + 1, text);
  layoutSides.insert(layoutSides.begin() + a + 1, 0);
  selectedEntry = a + 1;
  refreshSelection();
}

// fillLayoutList must run first, since it puts selectedEntry into the list box for the calls after
// it.
template <class Object>
void DlpMemberLayout<Object>::refreshSelection() {
  fillLayoutList();
  showSelectedEntry();
  updateControls();
  selectEntryChoice();
  showProperties();
}

template <class Object>
void DlpMemberLayout<Object>::DoDataExchange(PageExchange& exchange) {
  // The distance field still holds the text of the entry being left, so the index from before the
  // exchange decides whether it is checked. The ends carry words and are exempt.
  const int shown = selectedEntry;
  exchange.listIndex(IDC_LAYOUT_LIST, selectedEntry);
  exchange.text(IDC_DISTANCE, distanceText);
  if (!isInner(shown)) return;
  double value = 0.0;
  std::string error;
  if (!readValueText(distanceText, unit_key::kMajorLength, value, error))
    failValidation(exchange, error);
  else if (value < 0.0)
    failValidation(exchange, negativeMessage());
}

// A text that cannot be read or a negative distance ends the reading, and the returned list is
// then shorter than the layout. Duplicate and continuity errors still return a value for every
// entry.
template <class Object>
std::vector<double> DlpMemberLayout<Object>::getLayoutDistances(std::string& error) const {
  error.clear();
  std::vector<double> values;
  if (count() == 0) return values;
  values.push_back(-1.0);
  for (int i = 1; i < count() - 1; ++i) {
    double value = 0.0;
    if (!readValueText(layoutDistanceTexts[static_cast<std::size_t>(i)], unit_key::kMajorLength, value, error)) return values;
    if (value < 0.0) {
      error = negativeMessage();
      return values;
    }
    values.push_back(value);
  }
  values.push_back(-1.0);
  // For begin A, step A to B and end B, the pairs tested are A-A and B-B; the jump inside the step
  // is skipped at side 1. Distances are compared with the entry before only, and the begin's -1.0
  // cannot match because negatives were refused above.
  for (int i = 1; i < count(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (layoutSides[at] == 1) continue;
    if (i < count() - 1 && values[at - 1] == values[at]) {
      error = duplicateMessage();
      break;
    }
    if (!continuous(layoutObjects[at - 1], layoutObjects[at])) {
      error = continuityMessage();
      break;
    }
  }
  return values;
}

template <class Object>
void DlpMemberLayout<Object>::onListSelection() {
  if (count() == 0) return;
  const int previous = selectedEntry;
  // On failure the old line is selected again, so the refused text stays beside its own entry.
  if (!UpdateData(true)) {
    selectedEntry = previous;
    setCurSel(IDC_LAYOUT_LIST, previous);
    return;
  }
  if (previous >= 0 && previous < count()) writeDistance(previous, distanceText);
  selectedEntry = getCurSel(IDC_LAYOUT_LIST);
  refreshSelection();
}

// The distance must be written before reorderStep compares it. The field is left alone because the
// user is still typing in it.
template <class Object>
void DlpMemberLayout<Object>::onDistanceTyped() {
  const int selection = getCurSel(IDC_LAYOUT_LIST);
  if (!isInner(selection)) return;
  writeDistance(selection, getText(IDC_DISTANCE));
  reorderStep(selection);
  fillLayoutList();
}

template <class Object>
void DlpMemberLayout<Object>::onUnitPicked() {
  const int selection = getCurSel(IDC_LAYOUT_LIST);
  if (!isInner(selection)) return;
  writeDistance(selection, getText(IDC_DISTANCE));
  fillLayoutList();
}

// Only the selected entry gets the object. The other half of a step keeps its own, which lets the
// two sides differ.
template <class Object>
void DlpMemberLayout<Object>::onChoice() {
  const int selection = getCurSel(IDC_LAYOUT_LIST);
  const Object* chosen = choiceObject(getCurSel(choiceId()));
  if (selection < 0 || selection >= count() || chosen == nullptr) return;
  layoutObjects[static_cast<std::size_t>(selection)] = chosen;
  refreshSelection();
}

// Deleting either half removes both. With a step at 1-2 and the end at 3, deleting from 2 erases 1
// and 2 and selects the end, now at 1.
template <class Object>
void DlpMemberLayout<Object>::onDelete() {
  int p = getCurSel(IDC_LAYOUT_LIST);
  if (!isInner(p)) return;
  const int side = layoutSides[static_cast<std::size_t>(p)];
  int first = p;
  int last = p;
  if (side == -1) last = p + 1;
  if (side == 1) first = p - 1;
  layoutObjects.erase(layoutObjects.begin() + first, layoutObjects.begin() + last + 1);
  layoutDistanceTexts.erase(layoutDistanceTexts.begin() + first, layoutDistanceTexts.begin() + last + 1);
  layoutSides.erase(layoutSides.begin() + first, layoutSides.begin() + last + 1);
  p = first;
  selectedEntry = p < count() ? p : count() - 1;
  refreshSelection();
}

// The method bodies are in this source file and the header declares these instantiations extern,
// so another object type needs its own line in both places to link.
template class DlpMemberLayout<BaseMaterial>;
template class DlpMemberLayout<BaseShape>;

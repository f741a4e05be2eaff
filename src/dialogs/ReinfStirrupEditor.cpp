/*
 * Carries a stirrup group between three forms: the group object, the texts and choices in
 * working_, and the single page. loadGroup formats the group into loaded_ and working_, then
 * loadSegment puts one entry on the page. storeSegment takes the page back into working_ and has
 * collectGroup parse and check everything before the working group is changed. The seven lists of
 * a Values run in parallel, so one index must mean the same table row in each of them.
 */
#include "dialogs/ReinfStirrupEditor.h"

#include "dialogs/ReinfTexts.h"
#include "model/FieldRules.h"
#include "sections/ReinfBundle.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Formatting and parsing must share this key, or a spacing text would be read back in another unit
// than it was written in.
constexpr UnitKey kSpacingKey = unit_key::kMinorLength;

// The entry must be an existing position, since nothing is checked here and erasing at or past the
// end is undefined.
template <class T>
void eraseAt(std::vector<T>& list, int entry) {
  list.erase(list.begin() + entry);
}

}  // namespace

// The base is built before sheet_, so the page can only be filled from this body. The loadGroup
// called here is this class's own, even when a further derived class overrides it.
ReinfStirrupEditor::ReinfStirrupEditor(BridgeModel& model, CommandSink& sink)
    : ReinfGroupEditor(model, sink, "Stirrup Group", "shear"), sheet_(model.getModelInput()) {
  copyModelGroups(model.getModelInput()->getReinforcementShearList());
  sheet_.setEditOwner(this);
  loadGroup();
}

ReinfStirrupEditor::~ReinfStirrupEditor() = default;

// Ends by loading the page, so the group's values, its start fields and the selected segment
// change together. The placeholder is declared here so that a group it may hold outlives the
// reference taken from groupToLoad.
void ReinfStirrupEditor::loadGroup() {
  std::unique_ptr<ReinfShearStirrup> placeholder;
  const ReinfShearStirrup& group = groupToLoad(placeholder);
  Values values;
  values.name = group.getName();
  values.startSpan = group.getSpan();
  for (int i = 0; i < group.getNumSegments(); ++i) {
    const ReinfBundle& bundle = *group.getBundle(i);
    values.materials.push_back(group.getMaterial(i));
    values.barTypes.push_back(bundle.getBarType());
    const int size = bundle.getBarSize();
    // A bundle with no positive size takes the page's size at position 2. The replacement goes
    // into loaded_ and working_ alike, so it does not make the two differ.
    values.barSizes.push_back(size > 0 ? size : page().getBarSizeAt(2));
    values.barAreas.push_back(unitConverter.formatValue(bundle.getBarArea(), unit_key::kLength2));
    values.legs.push_back(group.getNumVertLegs(i));
    values.lengths.push_back(unitConverter.formatValue(group.getLength(i), unit_key::kMajorLength));
    values.spacings.push_back(unitConverter.formatValue(group.getSpacing(i), kSpacingKey));
  }
  loaded_ = values;
  working_ = values;
  nameText = values.name;
  page().startSpanIndex = values.startSpan != nullptr ? page().findSpanIndex(values.startSpan) : 0;
  // The start distance is the length of entry 0, so the group needs at least that entry; at()
  // throws on an empty list.
  page().startDistanceText = values.lengths.at(0);
  if (currentSegment < 0 || currentSegment >= entryCount()) currentSegment = 0;
  loadSegment();
}

void ReinfStirrupEditor::loadSegment() {
  DlpReinfStirrup& shown = page();
  const int entries = entryCount();
  shown.rowIndex = currentSegment >= 0 && currentSegment < entries ? currentSegment : 0;
  // The start row has no segment values of its own to show, so it borrows those of segment 1. With
  // 3 entries, row 0 reads entry 1 and row 2 reads entry 2; with a single entry, row 0 reads entry
  // 0.
  const auto k = static_cast<std::size_t>(shown.rowIndex > 0 || entries < 2 ? shown.rowIndex : 1);
  shown.barChoiceIndex = DlpReinfStirrup::toBarChoiceIndex(working_.barTypes.at(k));
  shown.barSizeIndex = shown.findBarSizeIndex(working_.barSizes.at(k));
  shown.barAreaText = working_.barAreas.at(k);
  const BaseMaterial* material = working_.materials.at(k);
  shown.materialIndex = material != nullptr ? shown.findMaterialIndex(material) : 0;
  shown.numLegs = working_.legs.at(k);
  shown.lengthText = working_.lengths.at(k);
  shown.spacingText = working_.spacings.at(k);
}

// The former value of ready is put back rather than true, so a call made while it is already false
// leaves it false.
void ReinfStirrupEditor::showSegment() {
  const bool wasReady = ready;
  ready = false;
  page().showStirrup();
  ready = wasReady;
}

void ReinfStirrupEditor::updatePages() {
  if (groups_.empty())
    page().disableControls();
  else
    page().updateControls();
}

// A false answer can come after working_ has changed: the values typed stay there, while the
// working group keeps its last accepted state.
bool ReinfStirrupEditor::storeSegment(bool withExchange) {
  if (currentSegment < 0 || currentSegment >= entryCount()) return false;
  // The dialog's exchange runs first, and the page's is skipped when it fails. Without
  // withExchange the page's members are taken as they stand.
  if (withExchange && (!runDialogExchange() || !runPageExchange())) return false;
  const DlpReinfStirrup& shown = page();
  working_.lengths[0] = shown.getStartDistanceText();
  // On the start row the page shows segment 1's values, so only the start distance above is
  // stored; writing the rest would put them into entry 0.
  if (currentSegment > 0) {
    const auto k = static_cast<std::size_t>(currentSegment);
    working_.materials[k] = shown.getMaterial();
    working_.barTypes[k] = shown.getBarType();
    working_.barSizes[k] = shown.getBarSize();
    working_.barAreas[k] = shown.getBarAreaText();
    working_.legs[k] = shown.getNumLegs();
    working_.lengths[k] = shown.getLengthText();
    working_.spacings[k] = shown.getSpacingText();
  }
  std::string error;
  working_.startSpan = shown.getStartSpan(error);
  if (!error.empty()) return false;
  ReinfShearStirrup scratch;
  if (collectGroup(scratch) != "OK") return false;
  if (ReinfShearStirrup* group = workingGroup()) group->copyFrom(scratch);
  return true;
}

// Every check comes before the first change to result, so a refusal leaves it as it was. The name
// and the span come from the dialog and the page, the entries from working_.
std::string ReinfStirrupEditor::collectGroup(ReinfShearStirrup& result) const {
  if (trim(nameText).empty()) return "Reinforcement layout name is empty";
  std::string error;
  const Span* span = sheet_.stirrupPage.getStartSpan(error);
  if (!error.empty()) return error;
  const int entries = entryCount();
  std::vector<ReinfEntryValues> values(static_cast<std::size_t>(entries));
  std::vector<double> areas(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string suffix =
        i == 0 ? std::string(" - Start of Stirrup Group") : " - Segment " + intToString(i);
    // Length, area and spacing are read in this order, and the first that fails is named with its
    // row, for example with " - Segment 2" at the end.
    const std::string problem =
        parseEntryTexts({{working_.lengths[k], unit_key::kMajorLength, &values[k].length},
                         {working_.barAreas[k], unit_key::kLength2, &areas[k]},
                         {working_.spacings[k], kSpacingKey, &values[k].spacing}});
    if (!problem.empty()) return problem + suffix;
    // The start's texts must be readable, but the segment rule does not apply to it.
    if (i == 0) continue;
    // The rule a document's stirrups keep too.
    const field_rules::StirrupSegment segment{working_.materials[k] != nullptr,
                                              working_.barTypes[k],
                                              working_.barSizes[k],
                                              areas[k],
                                              working_.legs[k],
                                              values[k].length,
                                              values[k].spacing};
    if (const field_rules::EntryRefusal refusal = field_rules::stirrupSegment(segment, i); !refusal.empty())
      return refusal.words;
  }

  result.setName(trim(nameText));
  result.setSpan(const_cast<Span*>(span));
  while (result.getNumSegments() > entries) result.removeSegment(result.getNumSegments() - 1);
  while (result.getNumSegments() < entries) result.appendSegment(-1);
  // The two loops above have brought the segment count to entries, so each index set here exists.
  for (int i = 0; i < entries; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ReinfBundle bundle;
    bundle.setBundleType("1B");
    bundle.setBarType(working_.barTypes[k]);
    bundle.setBarSize(working_.barSizes[k]);
    bundle.setBarArea(areas[k]);
    bundle.invalidate();
    bundle.compute();
    result.setBundle(i, bundle);
    // The cast is not checked at run time, so the list may hold only steel materials or null. Null
    // can reach this point for entry 0, which skips the segment rule.
    result.setMaterial(i, static_cast<SteelMaterial*>(const_cast<BaseMaterial*>(working_.materials[k])));
    result.setNumVertLegs(i, working_.legs[k]);
    result.setLength(i, values[k].length);
    result.setSpacing(i, values[k].spacing);
  }
  // The group is computed last, once all its entries are set.
  result.invalidate();
  result.compute();
  return "OK";
}

// A text that was not edited gives back the stored number instead of the parsed one, so rounding
// in the display does not alter the model. If 10.126 is shown as 10.13, it stays 10.126 until the
// text changes.
void ReinfStirrupEditor::keepUntouched(ReinfShearStirrup& result, const ReinfShearStirrup& stored,
                                       const Values& now) const {
  const Values& was = loaded();
  const std::size_t entries = now.lengths.size();
  // With differing counts a position may no longer mean the same segment, so result keeps its
  // parsed values.
  if (was.lengths.size() != entries || static_cast<std::size_t>(stored.getNumSegments()) != entries ||
      static_cast<std::size_t>(result.getNumSegments()) != entries || now.spacings.size() != entries ||
      was.spacings.size() != entries)
    return;
  for (std::size_t k = 0; k < entries; ++k) {
    const int i = static_cast<int>(k);
    if (now.lengths[k] == was.lengths[k]) result.setLength(i, stored.getLength(i));
    if (now.spacings[k] == was.spacings[k]) result.setSpacing(i, stored.getSpacing(i));
  }
}

// The name, span and start distance are read live; the segment fields count only once storeSegment
// has put them into working_. A span error is not reported here.
ReinfStirrupValues ReinfStirrupEditor::pageValues() const {
  Values values = working_;
  std::string error;
  values.name = trim(nameText);
  values.startSpan = sheet_.stirrupPage.getStartSpan(error);
  if (!values.lengths.empty()) values.lengths[0] = sheet_.stirrupPage.getStartDistanceText();
  return values;
}

// Steel goes to the start entry and segment 1, as far as the new group has them. The caller owns
// the group.
std::unique_ptr<ReinfShearStirrup> ReinfStirrupEditor::makeNewGroup(Span* span, SteelMaterial* steel) const {
  auto group = std::make_unique<ReinfShearStirrup>();
  group->setSpan(span);
  for (int i = 0; i < 2 && i < group->getNumSegments(); ++i) group->setMaterial(i, steel);
  return group;
}

// The new last entry repeats the selected one, read from the working group and not from the texts.
// currentSegment must be a valid index of that group.
void ReinfStirrupEditor::appendSegmentValues() {
  const ReinfShearStirrup* group = workingGroup();
  if (group == nullptr) return;
  const int i = currentSegment;
  const ReinfBundle& bundle = *group->getBundle(i);
  working_.materials.push_back(group->getMaterial(i));
  working_.barTypes.push_back(bundle.getBarType());
  working_.barSizes.push_back(bundle.getBarSize());
  working_.barAreas.push_back(unitConverter.formatValue(bundle.getBarArea(), unit_key::kLength2));
  working_.legs.push_back(group->getNumVertLegs(i));
  working_.lengths.push_back(unitConverter.formatValue(group->getLength(i), unit_key::kMajorLength));
  working_.spacings.push_back(unitConverter.formatValue(group->getSpacing(i), kSpacingKey));
}

// All seven lists lose the same entry; leaving one out would shift its later rows against the
// others.
void ReinfStirrupEditor::removeSegmentValues(int entry) {
  eraseAt(working_.materials, entry);
  eraseAt(working_.barTypes, entry);
  eraseAt(working_.barSizes, entry);
  eraseAt(working_.barAreas, entry);
  eraseAt(working_.legs, entry);
  eraseAt(working_.lengths, entry);
  eraseAt(working_.spacings, entry);
}

/*
 * Keeps a group of rebars in two forms while it is edited: as texts in the user's units, held in
 * working_ and shown on the pages, and as a row object holding numbers. Loading turns the row into
 * texts and remembers them in loaded_. Storing goes the other way: page texts go into working_,
 * are parsed and checked into a scratch row, and only an accepted scratch row is copied to the
 * working group. Values that a layout derives then flow back from the scratch row to the texts.
 * Entry 0 of each list is the start, edited on the start page; later entries are segments, edited
 * on the segment page.
 */
#include "dialogs/ReinfRowEditor.h"

#include "dialogs/ReinfTexts.h"
#include "model/FieldRules.h"
#include "model/ReinforcementPath.h"
#include "sections/ReinfBundle.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Covers, spacings, widths and offsets share this key, while lengths use kMajorLength. A text must
// be parsed with the key it was formatted with, or its value would change between loading and
// storing.
constexpr UnitKey kSectionKey = unit_key::kMinorLength;

}  // namespace

ReinfRowEditor::ReinfRowEditor(BridgeModel& model, CommandSink& sink)
    : ReinfGroupEditor(model, sink, "Group", "flexural"), sheet_(model.getModelInput()) {
  // The groups are copied before loadGroup, which fills the working texts and the pages from one
  // of them.
  copyModelGroups(model.getModelInput()->getReinforcementFlexureList());
  sheet_.setEditOwner(this);
  loadGroup();
}

ReinfRowEditor::~ReinfRowEditor() = default;

// With three entries, currentSegment 0 gives 1 and currentSegment 2 gives 2. A group that has only
// its start gives 0, so the result can index the value lists as long as they hold the start entry.
int ReinfRowEditor::shownEntry() const {
  const int entries = entryCount();
  if (currentSegment < 1 || currentSegment >= entries) return entries > 1 ? 1 : 0;
  return currentSegment;
}

void ReinfRowEditor::loadGroup() {
  // Declared ahead of the reference so that a row handed over through it lives until the function
  // ends.
  std::unique_ptr<ReinfFlexRow> placeholder;
  const ReinfFlexRow& row = groupToLoad(placeholder);
  Values values;
  values.name = row.getName();
  const ReinfBundle& bundle = *row.getBundle();
  values.bundleType = bundle.getBundleType();
  values.barType = bundle.getBarType();
  values.barSize = bundle.getBarSize();
  // A bar size below 1 is replaced before the snapshot is taken, so the replacement is part of the
  // loaded values and doesn't look like an edit.
  if (values.barSize < 1) values.barSize = barPage().barSizeAt(5);
  values.barAreaText = unitConverter.formatValue(bundle.getBarArea(), unit_key::kLength2);
  values.rowLocation = row.getRowLocation();
  values.startSpan = row.getSpan();
  values.material = row.getMaterial();
  values.conforms = row.getConformsToProfile();
  values.numBundles = row.getNumBundles();
  // The six lists grow together: index i must mean the same entry in each of them.
  for (int i = 0; i < row.getNumSegments(); ++i) {
    values.layouts.push_back(row.getLayoutType(i));
    values.lengths.push_back(unitConverter.formatValue(row.getLength(i), unit_key::kMajorLength));
    values.covers.push_back(unitConverter.formatValue(row.getCover(i), kSectionKey));
    values.spacings.push_back(unitConverter.formatValue(row.getSpacing(i), kSectionKey));
    values.widths.push_back(unitConverter.formatValue(row.getWidth(i), kSectionKey));
    values.offsets.push_back(unitConverter.formatValue(row.getOffset(i), kSectionKey));
  }
  // loaded_ stays as the record of what was shown at loading, which keepUntouched compares with;
  // working_ takes the edits.
  loaded_ = values;
  working_ = values;
  nameText = values.name;

  DlpReinfFlexBar& bar = barPage();
  bar.bundleTypeSelection = bar.bundleTypeIndex(values.bundleType);
  bar.setLoadedBundleType(values.bundleType);
  bar.barTypeSelection = DlpReinfFlexBar::barTypeIndex(values.barType);
  bar.barSizeSelection = bar.barSizeIndex(values.barSize);
  bar.materialSelection = values.material != nullptr ? bar.materialIndex(values.material) : 0;
  bar.barAreaText = values.barAreaText;

  DlpReinfRowStart& start = startPage();
  start.rowLocation = DlpReinfRowStart::rowLocationIndex(values.rowLocation);
  start.conforms = DlpReinfRowStart::conformsIndex(values.conforms);
  start.startSpanIndex = values.startSpan != nullptr ? start.spanIndex(values.startSpan) : 0;
  // at(0) needs the start entry, so a row must have at least one segment here.
  start.layout = DlpReinfRowStart::layoutIndex(values.layouts.at(0));
  start.numberOfBundles = values.numBundles;
  start.distanceText = values.lengths.at(0);
  start.coverText = values.covers.at(0);
  start.spacingText = values.spacings.at(0);
  start.widthText = values.widths.at(0);
  start.offsetText = values.offsets.at(0);

  // The group loaded before may have had more entries; a selection past the end of this one falls
  // back to the start.
  if (currentSegment < 0 || currentSegment >= entryCount()) currentSegment = 0;
  loadSegment();
}

// Fills the segment page's fields from working_ without displaying them; showSegment does that.
// While the start is selected the page gets segment 1, or the start's own values if there are no
// segments.
void ReinfRowEditor::loadSegment() {
  const auto k = static_cast<std::size_t>(shownEntry());
  DlpReinfRowSegment& segment = segmentPage();
  segment.numberOfBundles = working_.numBundles;
  segment.layout = DlpReinfRowSegment::layoutIndex(working_.layouts.at(k));
  segment.lengthText = working_.lengths.at(k);
  segment.coverText = working_.covers.at(k);
  segment.spacingText = working_.spacings.at(k);
  segment.widthText = working_.widths.at(k);
  segment.offsetText = working_.offsets.at(k);
}

void ReinfRowEditor::showGroup() {
  // The old state is put back instead of true, so a caller that has already cleared ready finds it
  // still cleared afterwards.
  const bool wasReady = ready;
  ready = false;
  barPage().showValues();
  startPage().showValues();
  ready = wasReady;
  showSegment();
}

void ReinfRowEditor::showSegment() {
  const bool wasReady = ready;
  ready = false;
  DlpReinfRowSegment& segment = segmentPage();
  segment.showValues();
  // The count label and the derived field follow the shown entry.
  const auto k = static_cast<std::size_t>(shownEntry());
  // working_ holds texts, so spacing and width are parsed back into numbers for the page.
  segment.updateDerived(working_.numBundles, unitConverter.parseValue(working_.spacings.at(k), kSectionKey),
                        unitConverter.parseValue(working_.widths.at(k), kSectionKey));
  ready = wasReady;
}

void ReinfRowEditor::updatePages() {
  if (groups_.empty()) {
    barPage().disableControls();
    startPage().disableControls();
    segmentPage().disableControls();
    return;
  }
  barPage().enableControls();
  startPage().enableControls();
  // The segment page follows the same state as copying a segment, so the two are enabled and
  // disabled together.
  if (controlStates().copySegment)
    segmentPage().enableControls();
  else
    segmentPage().disableControls();
}

bool ReinfRowEditor::runPageExchange() {
  BaseDlp* page = sheet_.getActivePage();
  // Without an active page there is nothing to exchange, which counts as success.
  return page == nullptr || page->UpdateData(true);
}

// Moves the page texts into working_, checks the whole group and updates the working group. False
// means the working group was not changed; working_ may still hold the texts just read, since they
// are stored before the check.
bool ReinfRowEditor::storeSegment(bool withExchange) {
  if (currentSegment < 0 || currentSegment >= entryCount()) return false;
  if (withExchange && (!runDialogExchange() || !runPageExchange())) return false;
  std::string error;
  const DlpReinfRowStart& start = startPage();
  working_.layouts[0] = start.readLayoutType(error);
  working_.lengths[0] = start.readDistanceText();
  working_.covers[0] = start.readCoverText();
  working_.spacings[0] = start.readSpacingText();
  working_.widths[0] = start.readWidthText();
  working_.offsets[0] = start.readOffsetText();
  // On the start line the segment page only displays segment 1, so its texts are read back only
  // when a segment is selected.
  if (currentSegment > 0) {
    const DlpReinfRowSegment& segment = segmentPage();
    const auto k = static_cast<std::size_t>(currentSegment);
    working_.layouts[k] = segment.readLayoutType(error);
    working_.lengths[k] = segment.readLengthText();
    working_.covers[k] = segment.readCoverText();
    working_.spacings[k] = segment.readSpacingText();
    working_.widths[k] = segment.readWidthText();
    working_.offsets[k] = segment.readOffsetText();
  }
  working_.startSpan = start.readStartSpan(error);
  if (!error.empty()) return false;
  // Collecting into a scratch row keeps a refused edit from leaving the working group half
  // changed.
  ReinfFlexRow scratch;
  if (collectGroup(scratch) != "OK") return false;
  if (ReinfFlexRow* row = workingGroup()) row->copyFrom(scratch);
  // The values the layouts derive, in the user's format, so the lists and pages show them.
  for (int i = 0; i < scratch.getNumSegments(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string code = scratch.getLayoutType(i);
    // The start derives its spacing for "N" and its number of bundles for "S"; a segment derives
    // its spacing for "W" and its width for "S". So "S" on entry 0 rewrites numBundles, while "S"
    // on entry 2 rewrites widths[2].
    const bool spacingDerived = i == 0 ? code == "N" : code == "W";
    if (i == 0 && code == "S") working_.numBundles = scratch.getNumBundles();
    if (spacingDerived)
      working_.spacings[k] = unitConverter.formatValue(scratch.getSpacing(i), kSectionKey);
    else if (i > 0 && code == "S")
      working_.widths[k] = unitConverter.formatValue(scratch.getWidth(i), kSectionKey);
  }
  return true;
}

// Answers "OK" or the words of the first problem found, and touches result only after every check
// has passed. Bar and start choices come from the pages but entry values from working_, so
// storeSegment must have stored the page texts first.
std::string ReinfRowEditor::collectGroup(ReinfFlexRow& result) const {
  if (trim(nameText).empty()) return "Reinforcement layout name is empty";
  std::string error;
  const DlpReinfFlexBar& bar = sheet_.barPage;
  const std::string bundleType = bar.readBundleType(error);
  if (!error.empty()) return error;
  const std::string barType = bar.readBarType(error);
  if (!error.empty()) return error;
  const int barSize = bar.readBarSize(error);
  if (!error.empty()) return error;
  const double barArea = bar.readBarArea(error);
  if (!error.empty()) return error;
  const BaseMaterial* material = bar.readMaterial(error);
  if (!error.empty()) return error;

  const DlpReinfRowStart& start = sheet_.startPage;
  const std::string rowLocation = start.readRowLocation(error);
  if (!error.empty()) return error;
  const bool conforms = start.readConforms(error);
  if (!error.empty()) return error;
  const Span* span = start.readStartSpan(error);
  if (!error.empty()) return error;
  const int numberOfBundles = start.readNumberOfBundles(error);
  if (!error.empty()) return error;

  const int entries = entryCount();
  std::vector<ReinfEntryValues> values(static_cast<std::size_t>(entries));
  std::vector<field_rules::ReinfEntry> rule(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ReinfEntryValues& entry = values[k];
    // Each text is parsed through its pointer straight into the entry, whose vector already has
    // its final size.
    const std::string problem = parseEntryTexts({{working_.lengths[k], unit_key::kMajorLength, &entry.length},
                                                 {working_.covers[k], kSectionKey, &entry.cover},
                                                 {working_.spacings[k], kSectionKey, &entry.spacing},
                                                 {working_.widths[k], kSectionKey, &entry.width},
                                                 {working_.offsets[k], kSectionKey, &entry.offset}});
    if (!problem.empty()) return problem + field_rules::entrySuffix(i, field_rules::kRowStartSuffix);
    rule[k] = {entry.length, entry.cover, entry.spacing, entry.width, working_.layouts[k]};
  }
  // The rule a document's rows keep too.
  if (const field_rules::EntryRefusal refusal = field_rules::reinfRowEntries(rule, numberOfBundles);
      !refusal.empty())
    return refusal.words;

  ReinfBundle bundle;
  bundle.setBundleType(bundleType);
  bundle.setBarType(barType);
  bundle.setBarSize(barSize);
  bundle.setBarArea(barArea);
  bundle.invalidate();
  bundle.compute();
  result.setName(trim(nameText));
  result.setBundle(bundle);
  result.setRowLocation(rowLocation);
  result.setConformsToProfile(conforms);
  result.setSpan(const_cast<Span*>(span));
  // The cast is unchecked: the bar page's material must be a SteelMaterial or null.
  result.setMaterial(static_cast<SteelMaterial*>(const_cast<BaseMaterial*>(material)));
  result.setNumBundles(numberOfBundles);
  while (result.getNumSegments() > entries) result.removeSegment(result.getNumSegments() - 1);
  while (result.getNumSegments() < entries) result.appendSegment(-1);
  // The segment count has been brought to entries by now, so each index set here exists.
  for (int i = 0; i < entries; ++i) {
    const ReinfEntryValues& entry = values[static_cast<std::size_t>(i)];
    result.setLayoutType(i, working_.layouts[static_cast<std::size_t>(i)]);
    result.setLength(i, entry.length);
    result.setCover(i, entry.cover);
    result.setSpacing(i, entry.spacing);
    result.setWidth(i, entry.width);
    result.setOffset(i, entry.offset);
  }
  // The derived values must be computed after the last setter, because storeSegment and
  // storePageEdit read them from the result.
  result.invalidate();
  result.compute();
  return "OK";
}

// Formatting can round, so reading back an untouched text could shift a value. If 2.0034 is shown
// as "2.00" and the text is still "2.00", the stored 2.0034 is put back; an edited text keeps its
// parsed value.
void ReinfRowEditor::keepUntouched(ReinfFlexRow& result, const ReinfFlexRow& stored, const Values& now) const {
  const Values& was = loaded();
  const std::size_t entries = now.lengths.size();
  // With different entry counts, equal indices may no longer mean the same segment, so nothing is
  // carried over.
  if (was.lengths.size() != entries || static_cast<std::size_t>(stored.getNumSegments()) != entries ||
      static_cast<std::size_t>(result.getNumSegments()) != entries)
    return;
  bool kept = false;
  const auto keep = [&kept](const std::vector<std::string>& texts, const std::vector<std::string>& shown,
                            std::size_t k) {
    // Also notes in kept that a value was restored, so the row is recomputed only when needed.
    const bool same = k < texts.size() && k < shown.size() && texts[k] == shown[k];
    kept = kept || same;
    return same;
  };
  for (std::size_t k = 0; k < entries; ++k) {
    const int i = static_cast<int>(k);
    // A changed layout derives other values: the entry is read as typed.
    if (now.layouts.at(k) != was.layouts.at(k)) continue;
    if (keep(now.lengths, was.lengths, k)) result.setLength(i, stored.getLength(i));
    if (keep(now.covers, was.covers, k)) result.setCover(i, stored.getCover(i));
    if (keep(now.spacings, was.spacings, k)) result.setSpacing(i, stored.getSpacing(i));
    if (keep(now.widths, was.widths, k)) result.setWidth(i, stored.getWidth(i));
    if (keep(now.offsets, was.offsets, k)) result.setOffset(i, stored.getOffset(i));
  }
  if (!kept) return;
  result.invalidate();
  result.compute();
}

// The name and the two group pages as they stand, the start entry as the start page shows it, the
// segments as stored.
ReinfRowValues ReinfRowEditor::pageValues() const {
  // Starting from working_ brings in the segments' entries, which are not read from the segment
  // page here. Read errors don't stop the collection.
  Values values = working_;
  std::string error;
  values.name = trim(nameText);
  values.bundleType = sheet_.barPage.readBundleType(error);
  values.barType = sheet_.barPage.readBarType(error);
  values.barSize = sheet_.barPage.readBarSize(error);
  values.barAreaText = sheet_.barPage.getText(DlpReinfFlexBar::IDC_BAR_AREA);
  values.material = sheet_.barPage.materialAt(sheet_.barPage.getCurSel(DlpReinfFlexBar::IDC_MATERIAL));
  const DlpReinfRowStart& start = sheet_.startPage;
  values.rowLocation = start.readRowLocation(error);
  values.conforms = start.readConforms(error);
  values.startSpan = start.readStartSpan(error);
  values.numBundles = start.readNumberOfBundles(error);
  // Index 0 exists only when the lists hold a start entry.
  if (!values.lengths.empty()) {
    values.layouts[0] = start.readLayoutType(error);
    values.lengths[0] = start.readDistanceText();
    values.covers[0] = start.readCoverText();
    values.spacings[0] = start.readSpacingText();
    values.widths[0] = start.readWidthText();
    values.offsets[0] = start.readOffsetText();
  }
  return values;
}

// The caller owns the new row; everything but span and material stays as the row's constructor
// sets it.
std::unique_ptr<ReinfFlexRow> ReinfRowEditor::makeNewGroup(Span* span, SteelMaterial* steel) const {
  auto row = std::make_unique<ReinfFlexRow>();
  row->setSpan(span);
  row->setMaterial(steel);
  return row;
}

// The new entry copies the selected one from the working group's numbers. With entries 0 to 2 and
// entry 1 selected, entry 3 gets the values of entry 1.
void ReinfRowEditor::appendSegmentValues() {
  const ReinfFlexRow* row = workingGroup();
  if (row == nullptr) return;
  const int i = currentSegment;
  working_.layouts.push_back(row->getLayoutType(i));
  working_.lengths.push_back(unitConverter.formatValue(row->getLength(i), unit_key::kMajorLength));
  working_.covers.push_back(unitConverter.formatValue(row->getCover(i), kSectionKey));
  working_.spacings.push_back(unitConverter.formatValue(row->getSpacing(i), kSectionKey));
  working_.widths.push_back(unitConverter.formatValue(row->getWidth(i), kSectionKey));
  working_.offsets.push_back(unitConverter.formatValue(row->getOffset(i), kSectionKey));
}

void ReinfRowEditor::removeSegmentValues(int entry) {
  // The same position leaves all six lists, or later entries would mix values of different
  // segments; entry must be a valid index.
  for (auto* list : {&working_.layouts, &working_.lengths, &working_.covers, &working_.spacings,
                     &working_.widths, &working_.offsets})
    list->erase(list->begin() + entry);
}

void ReinfRowEditor::storePageEdit() {
  // The answer isn't needed, because collectGroup below makes the same check and ends the update
  // when the values are refused.
  storeSegment(false);
  ReinfFlexRow scratch;
  if (collectGroup(scratch) != "OK") return;
  const int bundles = scratch.getNumBundles();
  // Kept for every start layout, since loadSegment and showSegment take the number of bundles from
  // working_.
  working_.numBundles = bundles;
  // Lowered while the derived values are written to the pages, as in showGroup.
  ready = false;
  startPage().updateDerived(bundles, scratch.getSpacing(0));
  const int k = shownEntry();
  segmentPage().updateDerived(bundles, scratch.getSpacing(k), scratch.getWidth(k));
  ready = true;
}

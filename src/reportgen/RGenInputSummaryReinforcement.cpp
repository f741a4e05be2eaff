// The flexural and shear reinforcement of the input summary.

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/NamedObject.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;

// Limits the names of groups and of their starting members in both the flexure and the shear
// tables.
constexpr int kGroupNameLength = 20;
// Shorter than the group limit, as the material shares its row with more columns of data.
constexpr int kMaterialNameLength = 15;

// An unknown code prints "Error" and does not stop the report; a flexure group without a bundle
// shows the same word.
std::string bundleTypeText(const std::string& code) {
  if (code == "1B") return "1 Bar";
  if (code == "2H") return "2 Bars Horiz.";
  if (code == "2V") return "2 Bars Vert.";
  if (code == "3B") return "3 Bars";
  return "Error";
}

// Says whether the bar was given by its size or by its area. Only the flexure table uses it.
std::string barInputText(const std::string& code) {
  if (code == "B") return "By Size";
  if (code == "A") return "By Area";
  return "Error";
}

std::string rowLocationText(const std::string& code) {
  if (code == "T") return "Top";
  if (code == "B") return "Bottom";
  return "Error";
}

// How the layout of an entry is given: the start by the number of bars or the spacing, every
// later entry by the spacing or the width.
std::string criterionText(int entry, const std::string& code) {
  // Spacing is valid for every entry, the other two only in their place: "N" reads "By # Bars" for
  // entry 0 but "Error" for entry 2, and "W" is an error for entry 0.
  if (code == "S") return "By Spacing";
  if (entry == 0 && code == "N") return "By # Bars";
  if (entry > 0 && code == "W") return "By Width";
  return "Error";
}

}  // namespace

// Writes a pair of tables for each flexure group, with a line feed after each pair. The closing
// line feeds are added even when there are no groups.
void RGenInputSummary::writeFlexureReinforcement() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  bool first = true;
  for (int i = 0; i < input.getNumReinforcementFlexure(); ++i) {
    // The cast yields null for a null entry as well as for another class, so one test skips both.
    const auto* group = dynamic_cast<const ReinfFlexRow*>(input.getReinforcementFlexure(i));
    if (group == nullptr) continue;
    // The title goes with the first group that is really written, which need not be index 0; the
    // later groups pass an empty title and get none.
    writeFlexureGroup(*group, first ? "Flexure Group Reinforcement Data" : "");
    first = false;
    addLineFeed(1);
  }
  addLineFeed(2);
}

// Prints a group as two tables: one row on the group as a whole, then a table with a row for its
// start and each segment.
void RGenInputSummary::writeFlexureGroup(const ReinfFlexRow& group, std::string title) {
  if (chapter_ == nullptr) return;
  ReportTable groupTable = makeTable(3, 8, 0, 3, 11.0);
  groupTable.setColumnWidth(1, 17.0);
  groupTable.setColumnWidth(2, 17.0);
  groupTable.setColumnWidth(4, 17.0);
  groupTable.setColumnWidth(7, 10.0);
  groupTable.setColumnWidth(8, 20.0);
  if (!title.empty()) {
    addTitledTable(groupTable, title);
  }
  const UnitColumn major = UnitColumn::of(unit_key::kMajorLength);
  setRightAlignedRow(groupTable, 1,
                     {"", "", "Dist. Into", "Bundle", "Bar", "Steel", "Bar", "Cover Conforms"});
  setRightAlignedRow(groupTable, 2,
                     {"Group Name", "Starting Member", "Member", "Type", "Input", "Material", "Location",
                      "To Member Profile"});
  setRightAlignedRow(groupTable, 3, {"", "", major.symbol, "", "", "", "", ""});

  // May be null. The group row then shows "Error" for type and input, and the bar area in the
  // segment table stays blank.
  const ReinfBundle* bundle = group.getBundle();
  const std::string groupName = shortName(&group, kGroupNameLength);
  // The start distance is printed only when the group has entries, since entry 0 is its start.
  addRightAlignedRow(groupTable,
                     {groupName, shortName(group.getSpan(), kGroupNameLength),
                      group.getNumSegments() > 0 ? major.number(group.getStartDistance()) : "",
                      bundle != nullptr ? bundleTypeText(bundle->getBundleType()) : "Error",
                      bundle != nullptr ? barInputText(bundle->getBarType()) : "Error",
                      shortName(group.getMaterial(), kMaterialNameLength),
                      rowLocationText(group.getRowLocation()), group.getConformsToProfile() ? "Yes" : "No"});
  // Added before the segment table is begun, so the group's own row is already in the chapter if
  // reading the bar area below raises.
  chapter_->add(groupTable);

  ReportTable segments = makeTable(4, 9, 0, 4, 11.0);
  const UnitColumn minor = UnitColumn::of(unit_key::kMinorLength);
  const UnitColumn area = UnitColumn::of(unit_key::kLength2);
  // The caption takes the first header row of the table instead of a title, and it is set left
  // while the headings below it are right-aligned.
  segments.setRow(Cells{"Segments for the " + groupName + " group", "", "", "", "", "", "", "", ""}, 1);
  segments.setRowAlignment(1, ReportText::left);
  setRightAlignedRow(segments, 2,
                     {"Segment", "Seg.", "", "Bar Input", "Number", "Bar", "", "Pattern", "Pattern"});
  setRightAlignedRow(segments, 3,
                     {"Name", "Length", "Cover", "Criteria", "Bars", "Area", "Spacing", "Width", "Offset"});
  setRightAlignedRow(
      segments, 4,
      {"", major.symbol, minor.symbol, "", "", area.symbol, minor.symbol, minor.symbol, minor.symbol});
  // Raises for a bundle given by size that is not computed; the segment table is then left out.
  const std::string barArea = bundle != nullptr ? area.number(bundle->getBarArea()) : "";
  // One bundle count and one bar area serve the whole group, so both texts are made once and
  // repeated in each row.
  const std::string bundles = intToString(group.getNumBundles());
  // The count includes the start: with 3 the rows are "Start", "Segment 1" and "Segment 2". The
  // start has no length, so that cell is blank.
  for (int entry = 0; entry < group.getNumSegments(); ++entry) {
    addRightAlignedRow(segments,
                       {entry == 0 ? "Start" : "Segment " + intToString(entry),
                        entry == 0 ? "" : major.number(group.getLength(entry)),
                        minor.number(group.getCover(entry)), criterionText(entry, group.getLayoutType(entry)),
                        bundles, barArea, minor.number(group.getSpacing(entry)),
                        minor.number(group.getWidth(entry)), minor.number(group.getOffset(entry))});
  }
  chapter_->add(segments);
}

// Puts all groups in one table, unlike the flexure section with its two tables for each group.
// With no shear reinforcement in the model nothing is added, not even line feeds.
void RGenInputSummary::writeShearReinforcement() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumReinforcementShear();
  if (count < 1) return;
  // Holds borrowed pointers to the entries that are stirrups; the model input keeps the objects,
  // and the list lives only as long as this call.
  std::vector<const ReinfShearStirrup*> groups;
  for (int i = 0; i < count; ++i)
    if (const auto* group = dynamic_cast<const ReinfShearStirrup*>(input.getReinforcementShear(i)))
      groups.push_back(group);

  ReportTable table = makeTable(4, 9, 0, 4, 11.0);
  table.setColumnWidth(1, 17.0);
  table.setColumnWidth(2, 17.0);
  table.setColumnWidth(8, 8.0);
  table.setColumnWidth(9, 17.0);
  addTitledTable(table, "Shear Reinforcement Data");
  const UnitColumn major = UnitColumn::of(unit_key::kMajorLength);
  const UnitColumn area = UnitColumn::of(unit_key::kLength2);
  const UnitColumn minor = UnitColumn::of(unit_key::kMinorLength);
  setRightAlignedRow(table, 1, {"", "Group Data", "", "", "", "", "Segment Data", "", ""});
  setRightAlignedRow(table, 2, {"", "", "Dist. Into", "Seg.", "Bar", "Bar", "Bar", "", "Steel"});
  setRightAlignedRow(
      table, 3,
      {"Group Name", "Starting Member", "Member", "Length", "Input", "Area", "Spc.", "# Legs", "Material"});
  // The units stand in the last header row, so the cells below are plain numbers. Each symbol must
  // come from the same UnitColumn that formats its column.
  setRightAlignedRow(table, 4, {"", "", major.symbol, major.symbol, "", area.symbol, minor.symbol, "", ""});

  for (const ReinfShearStirrup* group : groups) {
    // The start entry has no row of its own: its distance stands in the first segment's row.
    for (int entry = 1; entry < group->getNumSegments(); ++entry) {
      // The name, starting member and start distance are printed once for a group; blanks below
      // them show that the rows belong together.
      const bool first = entry == 1;
      // Asked for by entry, as each segment of a stirrup group can have its own bundle, and
      // likewise its own steel. Without a bundle the area cell is blank.
      const ReinfBundle* bundle = group->getBundle(entry);
      addRightAlignedRow(
          table, {first ? shortName(group, kGroupNameLength) : "",
                  first ? shortName(group->getSpan(), kGroupNameLength) : "",
                  first ? major.number(group->getStartDistance()) : "", major.number(group->getLength(entry)),
                  bundle != nullptr && bundle->getBarType() == "B" ? "By Size" : "By Area",
                  bundle != nullptr ? area.number(bundle->getBarArea()) : "",
                  minor.number(group->getSpacing(entry)), intToString(group->getNumVertLegs(entry)),
                  shortName(group->getMaterial(entry), kMaterialNameLength)});
    }
  }
  // The space and the table are added last, after all the groups' rows are in.
  addLineFeed(2);
  chapter_->add(table);
}

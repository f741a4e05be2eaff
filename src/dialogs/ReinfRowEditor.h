#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ModelEditCmds.h"
#include "dialogs/ReinfGroupEditor.h"
#include "dialogs/ReinfPreview.h"
#include "model/ReinfFlexRow.h"
#include "sheets/DlsReinfRow.h"

class BaseMaterial;

// A rebar group's values as texts in the user's units, one entry per table row.
struct ReinfRowValues {
  std::string name;
  std::string bundleType;
  std::string barType;
  int barSize = 0;
  std::string barAreaText;
  std::string rowLocation;
  const Span* startSpan = nullptr;
  const BaseMaterial* material = nullptr;
  bool conforms = false;
  int numBundles = 0;
  std::vector<std::string> layouts;
  std::vector<std::string> lengths;
  std::vector<std::string> covers;
  std::vector<std::string> spacings;
  std::vector<std::string> widths;
  std::vector<std::string> offsets;
  bool operator==(const ReinfRowValues&) const = default;
};

// The rebar groups as the flexural reinforcement dialog edits them, without a window. Its sheet's
// three pages (bar, start, segment) are widget-free cores, so the editor hands them their values
// and reads them back directly; the number of bundles, the start spacing and a segment's spacing
// or width that the layout derives go back to the pages on every edit.
class ReinfRowEditor : public ReinfGroupEditor<ReinfFlexRow, ReinfFlexCmd, ReinfRowValues> {
 public:
  using Values = ReinfRowValues;

  ReinfRowEditor(BridgeModel& model, CommandSink& sink);
  ~ReinfRowEditor() override;

  DlsReinfRow& sheet() { return sheet_; }
  DlpReinfFlexBar& barPage() { return sheet_.barPage; }
  DlpReinfRowStart& startPage() { return sheet_.startPage; }
  DlpReinfRowSegment& segmentPage() { return sheet_.segmentPage; }
  // The entry the segment page shows: the current segment, or segment 1 for the start line.
  int shownEntry() const;

  static PreviewCurves buildPreview(const ReinfFlexRow& row, const std::string& view, int entry,
                                    bool includeSection) {
    return buildRowPreview(row, view, entry, includeSection);
  }
  static std::vector<PreviewCurveLook> curveLooks(const PreviewCurves& curves, const std::string& view) {
    return rowCurveLooks(curves, view == "SECT");
  }

  void loadGroup() override;
  void loadSegment() override;
  void showGroup() override;
  void showSegment() override;
  void updatePages() override;
  bool storeSegment(bool withExchange) override;
  std::string collectGroup(ReinfFlexRow& result) const override;

 protected:
  std::unique_ptr<ReinfFlexRow> makeNewGroup(Span* span, SteelMaterial* steel) const override;
  void appendSegmentValues() override;
  void removeSegmentValues(int entry) override;
  Values pageValues() const override;
  void keepUntouched(ReinfFlexRow& result, const ReinfFlexRow& stored, const Values& now) const override;
  bool runPageExchange() override;
  void storePageEdit() override;

 private:
  DlsReinfRow sheet_;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ModelEditCmds.h"
#include "dialogs/ReinfGroupEditor.h"
#include "dialogs/ReinfPreview.h"
#include "model/ReinfShearStirrup.h"
#include "sheets/DlsReinfStirrup.h"

class BaseMaterial;

// A stirrup group's values, one entry per table row (entry 0 the start: only its length is the group's).
struct ReinfStirrupValues {
  std::string name;
  const Span* startSpan = nullptr;
  std::vector<const BaseMaterial*> materials;
  std::vector<std::string> barTypes;
  std::vector<int> barSizes;
  std::vector<std::string> barAreas;
  std::vector<int> legs;
  std::vector<std::string> lengths;
  std::vector<std::string> spacings;
  bool operator==(const ReinfStirrupValues&) const = default;
};

// The stirrup groups as the shear reinforcement dialog edits them, without a window. The one page
// shows the group's start and the selected segment (segment 1 for the start line); a stirrup group
// derives nothing, so edits are only stored.
class ReinfStirrupEditor : public ReinfGroupEditor<ReinfShearStirrup, ReinfShearCmd, ReinfStirrupValues> {
 public:
  using Values = ReinfStirrupValues;

  ReinfStirrupEditor(BridgeModel& model, CommandSink& sink);
  ~ReinfStirrupEditor() override;

  DlsReinfStirrup& sheet() { return sheet_; }
  DlpReinfStirrup& page() { return sheet_.stirrupPage; }

  static PreviewCurves buildPreview(const ReinfShearStirrup& group, const std::string& view, int entry,
                                    bool includeSection) {
    return buildStirrupPreview(group, view, entry, includeSection);
  }
  static std::vector<PreviewCurveLook> curveLooks(const PreviewCurves& curves, const std::string& /*view*/) {
    return stirrupCurveLooks(curves);
  }

  void loadGroup() override;
  void loadSegment() override;
  void showGroup() override { showSegment(); }
  void showSegment() override;
  void updatePages() override;
  bool storeSegment(bool withExchange) override;
  std::string collectGroup(ReinfShearStirrup& result) const override;

 protected:
  std::unique_ptr<ReinfShearStirrup> makeNewGroup(Span* span, SteelMaterial* steel) const override;
  void appendSegmentValues() override;
  void removeSegmentValues(int entry) override;
  Values pageValues() const override;
  void keepUntouched(ReinfShearStirrup& result, const ReinfShearStirrup& stored,
                     const Values& now) const override;
  bool runPageExchange() override { return page().UpdateData(true); }
  void storePageEdit() override { storeSegment(false); }

 private:
  DlsReinfStirrup sheet_;
};

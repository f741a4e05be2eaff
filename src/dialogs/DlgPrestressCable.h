#pragma once

#include "dialogs/PrestressCableEditor.h"
#include "sheets/DlsPScable.h"
#include "ui/BaseDlg.h"
#include "ui/PageView.h"

class BridgeModel;
class CommandSink;
class PreviewFrame;
class QPainter;
struct PreviewLayout;

// "Prestress Cable Paths": the cables of the bridge, each laid through a run of spans of one
// frame with one parabolic path per span, the cable sheet with the path, cable and frame pages,
// and a preview of the profile. Every committed change is queued as one undoable command and
// handed over on Apply or OK.
class DlgPrestressCable : public BaseDlg, public PageEditOwner {
 public:
  static constexpr int kTemplateId = 237;
  static constexpr int kCommandId = 32973;
  static constexpr int kCableListId = 1050;
  static constexpr int kPathListId = 1051;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kNameId = 1101;
  static constexpr int kFrameId = 1339;
  static constexpr int kStartSpanId = 1335;
  static constexpr int kEndSpanId = 1336;
  static constexpr int kStartDistanceId = 1337;
  static constexpr int kEndDistanceId = 1338;
  static constexpr int kParabolicId = 1351;
  static constexpr int kStraightId = 1352;
  static constexpr int kSheetId = 1131;
  static constexpr int kPreviewId = 1077;
  static constexpr int kAllSpansId = 1366;
  static constexpr int kApplyId = 12321;

  DlgPrestressCable(BridgeModel& model, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgPrestressCable() override;

  static DialogTemplate dialogTemplate();

  void setCurrentCable(int index) { editor_.currentCable = index; }
  int getCurrentCable() const { return editor_.currentCable; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  void onPageEdited() override;

  PrestressCableEditor& editor() { return editor_; }
  DlsPScable& sheet() { return sheet_; }
  SheetView& sheetView() { return view_; }
  // The message the preview shows instead of the drawing; empty while it draws.
  std::string previewMessage() const;

 private:
  void onApply();
  void onCableSelected();
  void onNewCable();
  void onCopyCable();
  void onDeleteCable();
  void onPathSelected();
  void onFrameSelected();
  void onSpanRangeChanged();
  void onStartDistanceEdited();
  void onEndDistanceEdited();
  void onNameChanged();

  void fillFrameCombo();
  void fillSpanCombos();
  void fillCableList();
  void fillPathList();
  void loadCable(bool fromList);
  void loadPath(bool fromList);
  void showCable();
  void showPath();
  void updateControls();
  bool storePath(bool exchange);
  void rebuildPaths(int n);
  void refreshAll();
  void showSelectedCable();
  bool commitCable();
  bool exchangeAll();
  PrestressCableEditor::Fields fields() const;
  void drawPreview();
  void paintPreview(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight);

  PrestressCableEditor editor_;
  DlsPScable sheet_;
  SheetView view_;
  PreviewFrame* preview_ = nullptr;
  PrestressCableEditor::Preview shown_;
  bool ready_ = false;
};

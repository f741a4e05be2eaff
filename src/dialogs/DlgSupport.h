#pragma once

#include "dialogs/SupportEditor.h"
#include "ui/BaseDlg.h"
#include "ui/PageView.h"

class AppManager;
class CommandSink;

// "Supports": the list of supports (the default support first), the name, the embedded support
// sheet with the skew and the connections, and the buttons that make, copy, delete, attach and
// detach supports. Every change reaches the document as queued commands on Apply or OK.
class DlgSupport : public BaseDlg {
 public:
  static constexpr int kTemplateId = 292;
  static constexpr int kCommandId = 32920;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kNameId = 1101;
  static constexpr int kNoteId = 1166;
  static constexpr int kAttachId = 1155;
  static constexpr int kApplyId = 12321;

  DlgSupport(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgSupport() override;

  static DialogTemplate dialogTemplate();

  // -1 the default support.
  void selectSupport(int supportIndex) { editor_.selection = editor_.supportToLine(supportIndex); }
  int getSelectedSupport() const { return editor_.lineToSupport(editor_.selection); }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  SupportEditor& editor() { return editor_; }
  SheetView& sheetView() { return view_; }

 private:
  bool storeSupport();
  void refresh();
  void fillList();
  void updateControls();
  void OnSelchangeList();
  void OnChangeName();
  void OnAttach();
  void OnApply();

  SupportEditor editor_;
  SheetView view_;
};

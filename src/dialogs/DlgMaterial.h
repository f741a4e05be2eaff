#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ModelEditCmds.h"
#include "dialogs/EditorRegistry.h"
#include "dialogs/ObjectListEditor.h"
#include "ui/BaseDlg.h"

class BridgeModelInput;
class CommandSink;

// "Materials": the bridge's materials, each with whether anything uses it, and
// the selected material's main properties (never read back). "New  >>" offers
// the four kinds; each is edited in its own editor. Every change is queued as
// an undoable command that Apply or OK hands to the document in one batch.
class DlgMaterial : public BaseDlg {
 public:
  using ListEditor = ObjectListEditor<BaseMaterial, MaterialCmd>;

  static constexpr int kTemplateId = 203;
  static constexpr int kCommandId = 32888;
  static constexpr int kMenuId = 133;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kEditId = 1076;
  static constexpr int kDeleteId = 1074;
  static constexpr int kApplyId = 12321;
  static constexpr int kPropertiesId = 1124;
  static constexpr int kHeavinessLabelId = 1230;
  static constexpr int kHeavinessId = 1109;
  static constexpr int kModulusId = 1110;
  static constexpr int kShearId = 1111;
  static constexpr int kPoissonId = 1112;
  static constexpr int kCoefficientId = 1117;

  DlgMaterial(const BridgeModelInput& input, CommandSink& sink,
              const EditorRegistry<BaseMaterial>& editors = materialEditors(), QWidget* parent = nullptr);
  ~DlgMaterial() override;

  static DialogTemplate dialogTemplate();
  static const std::vector<ListEditor::Type>& materialTypes();

  void setSelection(int index) { list_.selection = index; }
  ListEditor& list() { return list_; }

  bool OnInitDialog() override;
  void OnOK() override;
  // A choice of the "New" menu.
  void OnCommand(int commandId);

 private:
  void fillMaterialList();
  void refresh();
  void enableControls();
  void showProperties();
  void updatePropertiesCaption();
  int currentIndex() const;
  void OnSelChangeList();
  void OnNew();
  void OnCopy();
  void OnEdit();
  void OnDelete();

  ListEditor list_;
};

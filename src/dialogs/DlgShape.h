#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ModelEditCmds.h"
#include "dialogs/BaseDlgShape.h"
#include "dialogs/EditorRegistry.h"
#include "dialogs/ObjectListEditor.h"
#include "ui/PopupMenuService.h"

class BridgeModelInput;
class CommandSink;

// "Cross Section Shapes": the bridge's shapes, each with whether a span or a
// column type uses it, and beside the list the selected shape's properties and
// outline through the shape dialog base. "New  >>" offers the kinds; each is
// edited in its own editor. Every change is queued as an undoable command that
// Apply or OK hands to the document in one batch.
class DlgShape : public BaseDlgShape {
 public:
  using ListEditor = ObjectListEditor<BaseShape, ShapeCmd>;

  static constexpr int kTemplateId = 208;
  static constexpr int kCommandId = 32889;
  static constexpr int kMenuId = 130;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kEditId = 1076;
  static constexpr int kDeleteId = 1074;
  static constexpr int kApplyId = 12321;

  DlgShape(const BridgeModelInput& input, CommandSink& sink,
           const EditorRegistry<BaseShape>& editors = shapeEditors(), QWidget* parent = nullptr);
  ~DlgShape() override;

  static DialogTemplate dialogTemplate();
  // The shape kinds in the order of the "New" menu (menu 130, "Shape Menu"),
  // with separators.
  static const std::vector<ListEditor::Type>& shapeTypes();
  static std::vector<PopupMenuService::Item> shapeMenu(const ListEditor& list);

  void setSelection(int index) { list_.selection = index; }
  ListEditor& list() { return list_; }

  bool OnInitDialog() override;
  void OnOK() override;
  // A choice of the "New" menu.
  void OnCommand(int commandId);

  void enablePropertyFields() override;
  std::string checkShape() override;
  std::string getShapeName() override;
  SectionProperties computeProperties(bool cracked) override;
  void getOutline(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y) override;
  bool hasCrackedFactors() override;

 private:
  void fillShapeList();
  void refreshSelection();
  void OnSelChangeList();
  void OnNew();
  void OnCopy();
  void OnEdit();
  void OnDelete();
  void OnApply();
  void syncCrackedCheck();
  // The list's current selection, the one the questions answer for.
  const BaseShape* selectedShape() const;

  ListEditor list_;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/BaseDlgShape.h"
#include "dialogs/BoxGSolidShapeEditor.h"
#include "sheets/DlsBoxGSolid.h"

class SheetView;

struct BoxGSolidDialogParts {
  BoxGSolidShapeEditor editor;
  DlsBoxGSolid sheet;
};

// The solid box girder shape dialog: the box girder's template, retitled, with its own sheet of two
// pages. "Cell Areas..." has nothing to report for a section without cells and stays disabled.
class DlgShapeBoxGSolid : private BoxGSolidDialogParts, public BaseDlgShape {
 public:
  static constexpr int kTemplateId = 209;

  explicit DlgShapeBoxGSolid(QWidget* parent = nullptr);
  ~DlgShapeBoxGSolid() override;

  void setNameList(std::vector<std::string> names, int ownIndex) {
    editor.setNameList(std::move(names), ownIndex);
  }
  void showShape(const BaseShape& shape);
  void storeShape(BaseShape& shape) const { editor.storeShape(shape); }
  bool isModified() const { return editor.isModified(); }
  BoxGSolidShapeEditor& solidEditor() { return editor; }
  DlsBoxGSolid& solidSheet() { return sheet; }
  SheetView& sheetView() { return *view_; }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  void readLiveFields() override {
    editor.liveReads = readBoxGSolidPages(sheet.solidPage, sheet.overhangPage);
  }

 private:
  std::unique_ptr<SheetView> view_;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/BaseDlgShape.h"
#include "dialogs/GirderShapeEditor.h"
#include "sheets/DlsBoxGirder.h"

class PageSheet;
class SheetView;
template <class Object>
class EditorRegistry;

// The box and T girder shape dialogs: the section's dimensions on an embedded sheet of five
// pages, the properties and the outline beside it following every keystroke, and "Cell
// Areas...". The editor reads the pages' current texts for the live check; OK checks the active
// page, the name within the kind and then the whole section.
class DlgShapeGirder : public BaseDlgShape {
 public:
  static constexpr int kCellAreasId = 1481;

  ~DlgShapeGirder() override;

  void setNameList(std::vector<std::string> names, int ownIndex) {
    editor_.setNameList(std::move(names), ownIndex);
  }
  // The shape's texts into the pages' members, before the dialog opens.
  void showShape(const BaseShape& shape);
  void storeShape(BaseShape& shape) const { editor_.storeShape(shape); }
  bool isModified() const { return editor_.isModified(); }
  GirderShapeEditor& editor() { return editor_; }
  PageSheet& sheet() { return sheet_; }
  SheetView& sheetView() { return *view_; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCellAreas();

  // Template 209 (and its twin 265): the sheet's placeholder, the preview, the properties and the
  // buttons.
  static DialogTemplate girderTemplate(int id, const std::string& caption);

 protected:
  DlgShapeGirder(DialogTemplate dialogTemplate, GirderShapeEditor& editor, PageSheet& sheet,
                 GirderPages pages, QWidget* parent);
  void readLiveFields() override { editor_.liveReads = readGirderPages(pages_); }

 private:
  GirderShapeEditor& editor_;
  PageSheet& sheet_;
  GirderPages pages_;
  std::unique_ptr<SheetView> view_;
};

// What a girder dialog owns, made before the dialog so the dialog can be built on them.
template <class Sheet>
struct GirderDialogParts {
  explicit GirderDialogParts(const GirderKind& kind) : girderEditor(kind) {}
  GirderPages pages() {
    return {girderSheet.overallPage, girderSheet.interiorPage, girderSheet.exteriorPage,
            girderSheet.overhangPage, girderSheet.filletPage};
  }
  GirderShapeEditor girderEditor;
  Sheet girderSheet;
};

class DlgShapeBoxGirder : private GirderDialogParts<DlsBoxGirder>, public DlgShapeGirder {
 public:
  static constexpr int kTemplateId = 209;
  explicit DlgShapeBoxGirder(QWidget* parent = nullptr);
  ~DlgShapeBoxGirder() override;
  DlsBoxGirder& boxSheet() { return girderSheet; }
};

// Adds the box, T and solid box girder dialogs to the shapes list's editors.
void registerGirderShapeEditors(EditorRegistry<BaseShape>& registry);

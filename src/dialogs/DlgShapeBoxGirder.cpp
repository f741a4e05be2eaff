/*
 * Runs the box, T and solid box girder dialogs, whose dimensions are typed on pages of an embedded
 * sheet, and registers them as shape editors. showShape puts a shape's texts into the pages before
 * the dialog opens, and OnInitDialog embeds the sheet. OnOK gathers the page texts into the
 * editor's boundTexts and checks them before the base class accepts. The box and T girders share
 * DlgShapeGirder and differ in kind, sheet and caption, while the solid one follows the same
 * sequence with its own editor and two pages.
 */
#include "dialogs/DlgShapeBoxGirder.h"

#include "dialogs/DlgShapeBoxGSolid.h"
#include "dialogs/DlgShapeTGirder.h"
#include "dialogs/EditorRegistry.h"
#include "ui/DlgInformation.h"
#include "ui/MessageBoxService.h"
#include "ui/PageView.h"

namespace {

// The duplicate name, then the section's first problem, each refusing OK in a warning box.
bool refused(const std::string& answer) {
  // Every answer other than "OK" is itself the text to show, and the result true tells the caller
  // to keep the dialog open.
  if (answer == "OK") return false;
  dialogMessageBox().showMessage(answer, MessageBoxService::Buttons::ok);
  return true;
}

}  // namespace

// All three girder dialogs are laid out here, so a moved control moves in each. The sheet ends at
// 7 + 246 = 253, just left of the preview at 258, and the preview and the button column both end
// at 423.
DialogTemplate DlgShapeGirder::girderTemplate(int id, const std::string& caption) {
  DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = caption;
  dialog.width = 430;
  dialog.height = 246;
  dialog.controls = {
      // Wide enough for the five tabs side by side: no scroll arrows hide the last ones.
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 246, 158),
      controlAt(kPreviewId, ControlKind::groupBox, "", 258, 4, 165, 140),
      controlAt(kCrackedMarkerId, ControlKind::staticText, "Section is cracked", 258, 150, 100, 8),
  };
  addPropertyControls(dialog, 7, 170, false);
  dialog.controls.push_back(
      controlAt(kCellAreasId, ControlKind::pushButton, "Cell Areas...", 340, 174, 83, 14));
  dialog.controls.push_back(
      controlAt(kCrackedSectionId, ControlKind::pushButton, "Cracked Section...", 340, 192, 83, 14));
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", 340, 212, 83, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 340, 228, 83, 14));
  return dialog;
}

DlgShapeGirder::DlgShapeGirder(DialogTemplate dialogTemplate, GirderShapeEditor& editor, PageSheet& sheet,
                               GirderPages pages, QWidget* parent)
    : BaseDlgShape(std::move(dialogTemplate), &editor, parent),
      editor_(editor),
      sheet_(sheet),
      pages_(pages),
      view_(std::make_unique<SheetView>(sheet)) {
  pages_.overall.setOwner(this);
  pages_.interior.setOwner(this);
  pages_.exterior.setOwner(this);
  pages_.overhang.setOwner(this);
  pages_.fillet.setOwner(this);
  bind(kCellAreasId, Notification::BN_CLICKED, [this] { OnCellAreas(); });
}

DlgShapeGirder::~DlgShapeGirder() = default;

void DlgShapeGirder::showShape(const BaseShape& shape) {
  editor_.showShape(shape);
  // The editor must have filled shownTexts before the pages copy them, and keepShownValues runs
  // last, when the pages hold those texts.
  copyTextsToPages(editor_.shownTexts, pages_);
  keepShownValues(editor_, pages_);
}

bool DlgShapeGirder::OnInitDialog() {
  // Every page exists before the base asks the editor, which reads them all.
  view_->embed(*this);
  if (!BaseDlgShape::OnInitDialog()) return false;
  pages_.exterior.initSymmetric();
  pages_.overhang.initSymmetric();
  return true;
}

void DlgShapeGirder::OnOK() {
  // A failing active page stops OK before any text is gathered.
  if (!sheet_.validateActivePage()) return;
  // The bound texts are replaced before the checks. The || below stops at the first refusal, so
  // the user sees one message at a time.
  editor_.boundTexts = girderPageTexts(pages_);
  if (refused(editor_.checkDuplicateName()) || refused(checkShape())) return;
  BaseDlgShape::OnOK();
}

void DlgShapeGirder::OnCellAreas() {
  // Reads the pages afresh, so the areas belong to what is typed now and not to the shape as it
  // was shown.
  readLiveFields();
  std::string error;
  const std::string text = editor_.cellAreasText(error);
  // An error replaces the report: its text goes into a message box and the information dialog does
  // not open.
  if (!error.empty()) {
    dialogMessageBox().showMessage(error, MessageBoxService::Buttons::ok);
    return;
  }
  DlgInformation information;
  information.setCaption(editor_.kind().cellAreasCaption);
  information.setTitle("Cell Areas for " + getShapeName());
  information.addParagraph(text);
  information.DoModal();
}

// GirderDialogParts is the first base class, so the editor, the sheet and its pages exist by the
// time DlgShapeGirder receives references to them. Swapping the two bases would break this.
DlgShapeBoxGirder::DlgShapeBoxGirder(QWidget* parent)
    : GirderDialogParts<DlsBoxGirder>(boxGirderKind()),
      DlgShapeGirder(girderTemplate(kTemplateId, "Box Girder Shape"), girderEditor, girderSheet, pages(),
                     parent) {}

DlgShapeBoxGirder::~DlgShapeBoxGirder() = default;

DlgShapeTGirder::DlgShapeTGirder(QWidget* parent)
    : GirderDialogParts<DlsTGirder>(tGirderKind()),
      DlgShapeGirder(girderTemplate(kTemplateId, "T Girder Shape"), girderEditor, girderSheet, pages(),
                     parent) {}

DlgShapeTGirder::~DlgShapeTGirder() = default;

// ---------------------------------------------------------------------------------------------

DlgShapeBoxGSolid::DlgShapeBoxGSolid(QWidget* parent)
    : BaseDlgShape(DlgShapeGirder::girderTemplate(kTemplateId, "Box Girder Shape"), &editor, parent),
      view_(std::make_unique<SheetView>(sheet)) {
  sheet.setOwner(this);
}

DlgShapeBoxGSolid::~DlgShapeBoxGSolid() = default;

void DlgShapeBoxGSolid::showShape(const BaseShape& shape) {
  editor.showShape(shape);
  // Same order as in DlgShapeGirder::showShape: the editor's texts first, then the pages, then the
  // shown values.
  copyTextsToPages(editor.shownTexts, sheet.solidPage, sheet.overhangPage);
  keepShownValues(editor, sheet.solidPage, sheet.overhangPage);
}

bool DlgShapeBoxGSolid::OnInitDialog() {
  // The sheet is embedded before the base class initialises, as in DlgShapeGirder, because
  // readLiveFields reads both pages.
  view_->embed(*this);
  if (!BaseDlgShape::OnInitDialog()) return false;
  sheet.solidPage.initSymmetric();
  sheet.overhangPage.initSymmetric();
  // The shared template carries the hollow girder's caption, so the title is replaced once the
  // base has initialised.
  setWindowTitle(QStringLiteral("Box Girder (Solid) Shape"));
  enableControl(DlgShapeGirder::kCellAreasId, false);
  return true;
}

void DlgShapeBoxGSolid::OnOK() {
  if (!sheet.validateActivePage()) return;
  editor.boundTexts = boxGSolidPageTexts(sheet.solidPage, sheet.overhangPage);
  if (refused(editor.checkDuplicateName()) || refused(checkShape())) return;
  BaseDlgShape::OnOK();
}

// ---------------------------------------------------------------------------------------------

namespace {

template <class Dlg>
void addGirderDialog(EditorRegistry<BaseShape>& registry, const std::string& className) {
  // The registry stores a factory and not a dialog, so each call makes a new run. Dlg must offer
  // showShape and storeShape, which the run receives as member pointers.
  registry.add(className, [] {
    return std::make_unique<DialogEditorRun<BaseShape, Dlg, &Dlg::showShape, &Dlg::storeShape>>();
  });
}

}  // namespace

// The names must equal the class names the shapes list looks up. Without the BoxGSolid entry, for
// example, a solid box girder in the list would have Copy and Edit disabled.
void registerGirderShapeEditors(EditorRegistry<BaseShape>& registry) {
  addGirderDialog<DlgShapeBoxGirder>(registry, "BoxGirder");
  addGirderDialog<DlgShapeTGirder>(registry, "TGirder");
  addGirderDialog<DlgShapeBoxGSolid>(registry, "BoxGSolid");
}

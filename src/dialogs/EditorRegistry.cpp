/*
 * Keeps one process-wide registry for shape editors and one for material editors, and fills the
 * shape one. Each registered factory wraps a dialog in DialogEditorRun, so a list drives it
 * without knowing the dialog type.
 */
#include "dialogs/EditorRegistry.h"

#include "dialogs/DlgShapeArbitrary.h"
#include "dialogs/DlgShapeSolid.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"

// Built on first call, so use during static initialisation is fine.
EditorRegistry<BaseShape>& shapeEditors() {
  static EditorRegistry<BaseShape> registry;
  return registry;
}

EditorRegistry<BaseMaterial>& materialEditors() {
  static EditorRegistry<BaseMaterial> registry;
  return registry;
}

namespace {

// The shape dialogs take the shape of their own kind; the list hands them that kind only.
template <class Dlg>
void addShapeDialog(EditorRegistry<BaseShape>& registry, const std::string& className) {
  // Every create call constructs a fresh dialog; nothing carries over between runs.
  registry.add(className, [] {
    return std::make_unique<DialogEditorRun<BaseShape, Dlg, &Dlg::showShape, &Dlg::storeShape>>();
  });
}

}  // namespace

void registerShapeEditors(EditorRegistry<BaseShape>& registry) {
  addShapeDialog<DlgShapeRectangle>(registry, "Rectangle");
  addShapeDialog<DlgShapeCircle>(registry, "Circle");
  addShapeDialog<DlgShapeOblong>(registry, "Oblong");
  addShapeDialog<DlgShapeOctagon>(registry, "Octagon");
  addShapeDialog<DlgShapeHexagon>(registry, "Hexagon");
  addShapeDialog<DlgShapeArbitrary>(registry, "ArbitraryShape");
}

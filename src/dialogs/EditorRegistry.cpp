#include "dialogs/EditorRegistry.h"

#include "dialogs/DlgMaterialEditors.h"
#include "dialogs/DlgShapeArbitrary.h"
#include "dialogs/DlgShapeSolid.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"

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
  registry.add(className, [] {
    return std::make_unique<DialogEditorRun<BaseShape, Dlg, &Dlg::showShape, &Dlg::storeShape>>();
  });
}

// The material dialogs take the material of their own kind; the list hands them that kind only.
template <class Dlg>
void addMaterialDialog(EditorRegistry<BaseMaterial>& registry, const std::string& className) {
  registry.add(className, [] {
    return std::make_unique<DialogEditorRun<BaseMaterial, Dlg, &Dlg::showMaterial, &Dlg::storeMaterial>>();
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

void registerMaterialEditors(EditorRegistry<BaseMaterial>& registry) {
  addMaterialDialog<DlgMaterialConcrete>(registry, "Concrete");
  addMaterialDialog<DlgMaterialSteel>(registry, "Steel");
  addMaterialDialog<DlgMaterialPrestress>(registry, "Prestress");
  addMaterialDialog<DlgMaterialArbitrary>(registry, "ArbitraryMaterial");
}

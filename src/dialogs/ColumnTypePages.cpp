/*
 * Carries column type values between plain PageValues records and the pages of a DlsColumnType, in
 * both directions. showValues writes the pages' fields first and then has each page redraw itself
 * from them. takeValues copies the same fields back out as they stand, while read calls the pages'
 * own readers and pairs each answer with its error text. relabel is a narrower round trip that
 * hands back only the layout code and the texts. Nothing is kept here between calls; the sheet
 * passed in holds all the state.
 */
#include "dialogs/ColumnTypePages.h"

#include "sheets/DlsColumnType.h"

namespace column_type_pages {

namespace {

template <class T, class Page>
void giveLayout(Page& page, const ColumnTypeEditor::Layout<T>& layout) {
  page.layoutObjects = layout.entries;
  page.layoutDistanceTexts = layout.texts;
  page.layoutSides = layout.flags;
  page.orientation = layout.layoutCode;
  // The former selection may lie beyond the end of the new lists, so it goes back to the first
  // entry.
  page.selectedEntry = 0;
}

// T appears only in the return type and cannot be deduced, so callers name it, as in
// takeLayout<BaseShape>. The braces fill the Layout by position: objects, texts, flags, layout
// code. The selected entry is not part of it.
template <class T, class Page>
ColumnTypeEditor::Layout<T> takeLayout(const Page& page) {
  return {page.layoutObjects, page.layoutDistanceTexts, page.layoutSides, page.orientation};
}

void giveDistances(DlpMemberDistance& page, const ColumnTypeEditor::Distances& distances) {
  page.evenCount = distances.evenCount;
  page.userDistanceTexts = distances.texts;
  page.selectedEntry = 0;
}

// Both parameters are taken by value: a list can be moved in, while an error passed as a plain
// variable is copied and stays usable for the next reader.
template <class T>
ColumnTypeEditor::Read<T> reading(T value, std::string error) {
  return {std::move(value), std::move(error)};
}

// The whole of each page drawn again from its values.
void refresh(DlsColumnType& sheet, bool enabled) {
  DlpMemberShape& shapes = sheet.shapePage;
  shapes.fillShapeChoices();
  shapes.fillLayoutList();
  shapes.showSelectedEntry();
  shapes.selectEntryShape();
  shapes.showShapeProperties();
  shapes.drawShapePreview();
  DlpMemberMaterial& materials = sheet.materialPage;
  materials.fillMaterialChoices();
  materials.fillLayoutList();
  materials.showSelectedEntry();
  materials.selectEntryMaterial();
  materials.showMaterialProperties();
  sheet.offsetPage.fillOffsetList();
  sheet.offsetPage.showSelectedOffset();
  // The casts give both elements one pointer type, which a braced list in a range-for needs.
  for (DlpMemberDistance* page : {static_cast<DlpMemberDistance*>(&sheet.resultPage),
                                  static_cast<DlpMemberDistance*>(&sheet.nodePage)}) {
    page->fillDistanceList();
    page->showDistances();
  }
  if (enabled) {
    shapes.updateControls();
    materials.updateControls();
    sheet.offsetPage.updateControls();
    sheet.resultPage.updateControls();
    sheet.nodePage.updateControls();
  } else {
    shapes.disableControls();
    materials.disableControls();
    sheet.offsetPage.disableControls();
    sheet.resultPage.disableControls();
    sheet.nodePage.disableControls();
  }
}

}  // namespace

void showValues(DlsColumnType& sheet, const ColumnTypeEditor::PageValues& values, bool enabled) {
  giveLayout(sheet.shapePage, values.sections);
  giveLayout(sheet.materialPage, values.materials);
  sheet.offsetPage.distanceTexts = values.offsetDistances;
  sheet.offsetPage.yOffsetTexts = values.offsetYs;
  sheet.offsetPage.zOffsetTexts = values.offsetZs;
  sheet.offsetPage.selectedRow = 0;
  giveDistances(sheet.resultPage, values.results);
  giveDistances(sheet.nodePage, values.nodes);
  // The redraw reads the page fields, so it has to follow the last assignment above.
  refresh(sheet, enabled);
}

ColumnTypeEditor::PageValues takeValues(const DlsColumnType& sheet) {
  ColumnTypeEditor::PageValues values;
  values.sections = takeLayout<BaseShape>(sheet.shapePage);
  values.materials = takeLayout<BaseMaterial>(sheet.materialPage);
  values.offsetDistances = sheet.offsetPage.distanceTexts;
  values.offsetYs = sheet.offsetPage.yOffsetTexts;
  values.offsetZs = sheet.offsetPage.zOffsetTexts;
  values.results = {sheet.resultPage.evenCount, sheet.resultPage.userDistanceTexts};
  values.nodes = {sheet.nodePage.evenCount, sheet.nodePage.userDistanceTexts};
  return values;
}

ColumnTypeEditor::ReadBack read(const DlsColumnType& sheet) {
  ColumnTypeEditor::ReadBack back;
  std::string error;
  // Each reader gets a statement of its own because it fills error as it runs. Called inside
  // reading's argument list, it could run after error had been copied, since the order of
  // arguments is not fixed.
  auto shapes = sheet.shapePage.getShapes(error);
  back.shapes = reading(std::move(shapes), error);
  auto sectionDistances = sheet.shapePage.getSectionDistances(error);
  back.sectionDistances = reading(std::move(sectionDistances), error);
  auto materials = sheet.materialPage.getMaterials(error);
  back.materials = reading(std::move(materials), error);
  auto materialDistances = sheet.materialPage.getMaterialDistances(error);
  back.materialDistances = reading(std::move(materialDistances), error);
  auto offsetDistances = sheet.offsetPage.getDistances(error);
  back.offsetDistances = reading(std::move(offsetDistances), error);
  auto offsetYs = sheet.offsetPage.getYOffsets(error);
  back.offsetYs = reading(std::move(offsetYs), error);
  auto offsetZs = sheet.offsetPage.getZOffsets(error);
  back.offsetZs = reading(std::move(offsetZs), error);
  const int evenResults = sheet.resultPage.getEvenCount(error);
  back.evenResults = reading(evenResults, error);
  auto resultDistances = sheet.resultPage.getUserDistances(error);
  back.resultDistances = reading(std::move(resultDistances), error);
  const int evenNodes = sheet.nodePage.getEvenCount(error);
  back.evenNodes = reading(evenNodes, error);
  auto nodeDistances = sheet.nodePage.getUserDistances(error);
  back.nodeDistances = reading(std::move(nodeDistances), error);
  return back;
}

void relabel(DlsColumnType& sheet, int reference) {
  auto sections = takeLayout<BaseShape>(sheet.shapePage);
  ColumnTypeEditor::relabel(sections, reference);
  // The switch worked on a temporary copy, and just the code and the texts go back, so the page
  // keeps its objects, its sides and its selected entry.
  sheet.shapePage.orientation = sections.layoutCode;
  sheet.shapePage.layoutDistanceTexts = sections.texts;
  auto materials = takeLayout<BaseMaterial>(sheet.materialPage);
  ColumnTypeEditor::relabel(materials, reference);
  sheet.materialPage.orientation = materials.layoutCode;
  sheet.materialPage.layoutDistanceTexts = materials.texts;
  sheet.shapePage.fillLayoutList();
  sheet.shapePage.showSelectedEntry();
  sheet.materialPage.fillLayoutList();
  sheet.materialPage.showSelectedEntry();
}

}  // namespace column_type_pages

/*
 * Carries one span's values to six pages and back. showSpan fills the page members, records the
 * original values in loaded_ and their texts in shown_, then updates the controls. readSpan parses
 * the pages and lets keepUntouched put back the original number wherever the text is still the one
 * shown, so formatting cannot alter a value the user left alone. That makes showSpan a
 * precondition of readSpan. shownState flattens the current entries into strings, so two moments
 * can be compared without parsing anything.
 */
#include "sheets/DlsSpan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/ConnectionHorz.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// A layout's distance texts: the end words at both ends, the inner distances in the user's unit.
std::vector<std::string> layoutTexts(const std::vector<double>& distances) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < distances.size(); ++i) {
    // The first position is tested before the last, so a layout with one distance shows just
    // "Begin". Three distances 0, 12 and 30 give "Begin", the formatted 12 and "End".
    if (i == 0)
      texts.push_back("Begin");
    else if (i + 1 == distances.size())
      texts.push_back("End");
    else
      texts.push_back(unitConverter.formatValue(distances[i], unit_key::kMajorLength));
  }
  return texts;
}

// One template serves the shape and material pages, which use the same member names for their
// layouts. Objects, texts and sides are parallel lists, with one index standing for one layout
// entry.
template <class Page, class Object>
void loadLayout(Page& page, const std::vector<const Object*>& objects, const std::vector<double>& distances) {
  page.orientation = 0;
  page.layoutObjects = objects;
  page.layoutDistanceTexts = layoutTexts(distances);
  page.layoutSides = loadedLayoutSides(distances);
}

void loadDistances(DlpMemberDistance& page, int evenCount, const std::vector<double>& distances) {
  page.evenCount = evenCount;
  // The page is reused from span to span, so the previous span's texts must go before new ones are
  // appended.
  page.userDistanceTexts.clear();
  for (double distance : distances)
    page.userDistanceTexts.push_back(unitConverter.formatValue(distance, unit_key::kMajorLength));
}

}  // namespace

DlsSpan::DlsSpan(const BridgeModelInput* model)
    : PageSheet("Span"), shapePage(model), materialPage(model), hingePage(model) {
  // Set here as well as in loadLayout, so both layout pages have their orientation before any span
  // is shown.
  shapePage.orientation = 0;
  materialPage.orientation = 0;
  addPage(shapePage);
  addPage(materialPage);
  addPage(geometryPage);
  addPage(hingePage);
  addPage(resultPage);
  addPage(nodePage);
}

DlsSpan::~DlsSpan() = default;

// Works in three stages whose order matters: page members first, then the snapshot taken from
// them, then the controls filled from the members. A new field that is shown as formatted text
// needs a place in all three, and in keepUntouched, or it will come back as the rounded text.
void DlsSpan::showSpan(const SpanValues& values) {
  loadLayout(shapePage, values.shapes, values.sectionDistances);
  loadLayout(materialPage, values.materials, values.materialDistances);
  geometryPage.beginDimensionText = unitConverter.formatValue(values.rigidBegin, unit_key::kMinorLength);
  geometryPage.endDimensionText = unitConverter.formatValue(values.rigidEnd, unit_key::kMinorLength);
  geometryPage.rigidLink = values.rigidLink ? 1 : 0;
  loadDistances(resultPage, values.evenResults, values.userResults);
  loadDistances(nodePage, values.evenNodes, values.userNodes);

  // The slider type is offered if at least one hinge of this span already has it. This is settled
  // before connection types are turned into list indexes and before the type list is filled.
  bool slider = false;
  for (const SpanHingeValues& hinge : values.hinges)
    slider = slider || hinge.connectionType == ConnectionHorz::SLIDER;
  hingePage.offerSlider(slider);
  // The hinge count serves directly as the list index, so no hinges selects entry 0.
  hingePage.numHingesIndex = values.numHinges;
  for (std::size_t i = 0; i < values.hinges.size(); ++i) {
    const SpanHingeValues& in = values.hinges[i];
    DlpSpanHinge::HingeFields& fields = hingePage.hinges[i];
    // The hinge page numbers hinges from 1, while the arrays start at 0.
    const int which = static_cast<int>(i) + 1;
    fields.distanceText = unitConverter.formatValue(in.distance, unit_key::kMajorLength);
    fields.skewChoice = DlpSpanHinge::skewTypeToChoice(which, in.skewType);
    fields.angleText = unitConverter.formatValue(in.skewAngle, unit_key::kAngle);
    fields.bearingText = in.bearing.getBearing();
    fields.connectionIndex = hingePage.connectionTypeIndex(in.connectionType);
    // Springs that are not sets of the model (a keyword connection's own) show the lists' first
    // entries.
    fields.translationIndex = std::max(0, hingePage.springIndex('T', in.translationSpring));
    fields.rotationIndex = std::max(0, hingePage.springIndex('R', in.rotationSpring));
  }

  // The unformatted numbers are kept beside their texts. If 12.3456 is displayed as 12.35, an
  // untouched field must give back 12.3456 and not 12.35.
  loaded_ = values;
  shown_.begin = geometryPage.beginDimensionText;
  shown_.end = geometryPage.endDimensionText;
  for (std::size_t i = 0; i < 2; ++i) {
    shown_.hingeDistance[i] = hingePage.hinges[i].distanceText;
    shown_.hingeAngle[i] = hingePage.hinges[i].angleText;
  }
  // Copies, not references: the pages' own lists change as the user edits, and these must stay as
  // first shown.
  shown_.sections = shapePage.layoutDistanceTexts;
  shown_.materials = materialPage.layoutDistanceTexts;
  shown_.results = resultPage.userDistanceTexts;
  shown_.nodes = nodePage.userDistanceTexts;

  // Each list is filled before its selected entry is shown, and the shape is selected before its
  // properties and preview are drawn from it.
  shapePage.fillLayoutList();
  shapePage.showSelectedEntry();
  shapePage.selectEntryShape();
  shapePage.showShapeProperties();
  shapePage.drawShapePreview();
  materialPage.fillLayoutList();
  materialPage.showSelectedEntry();
  materialPage.selectEntryMaterial();
  materialPage.showMaterialProperties();
  geometryPage.showGeometry();
  hingePage.fillConnectionTypes();
  hingePage.fillSpringLists();
  hingePage.showHinges();
  // The two pages have different classes, so both are cast to the common base to let one loop
  // handle them.
  for (DlpMemberDistance* page :
       {static_cast<DlpMemberDistance*>(&resultPage), static_cast<DlpMemberDistance*>(&nodePage)}) {
    page->fillDistanceList();
    page->showDistances();
  }
}

// Without a span every page is disabled. With one, each page works out its own control states,
// except geometryPage, which is simply enabled.
void DlsSpan::enablePages(bool anySpan) {
  if (anySpan) {
    shapePage.updateControls();
    materialPage.updateControls();
    geometryPage.enableControls();
    hingePage.updateControls();
    resultPage.updateControls();
    nodePage.updateControls();
    return;
  }
  shapePage.disableControls();
  materialPage.disableControls();
  geometryPage.disableControls();
  hingePage.disableControls();
  resultPage.disableControls();
  nodePage.disableControls();
}

// Answers the first error text, or empty on success. The reads follow a fixed order, which decides
// the message shown when several fields are wrong. After a failure values is a mixture of new and
// old content, so it is usable only when the answer is empty.
std::string DlsSpan::readSpan(SpanValues& values) const {
  std::string error;
  // Each read runs only while the ones before it succeeded.
  const auto read = [&error](auto&& operation) {
    if (error.empty()) operation();
  };
  read([&] { values.shapes = shapePage.getShapes(error); });
  read([&] { values.sectionDistances = shapePage.getSectionDistances(error); });
  read([&] { values.materials = materialPage.getMaterials(error); });
  read([&] { values.materialDistances = materialPage.getMaterialDistances(error); });
  read([&] { values.rigidBegin = geometryPage.getRigidDimensionBegin(error); });
  read([&] { values.rigidEnd = geometryPage.getRigidDimensionEnd(error); });
  read([&] { values.rigidLink = geometryPage.getRigidModelAsLink(error); });
  read([&] { values.evenResults = resultPage.getEvenCount(error); });
  read([&] { values.userResults = resultPage.getUserDistances(error); });
  read([&] { values.evenNodes = nodePage.getEvenCount(error); });
  read([&] { values.userNodes = nodePage.getUserDistances(error); });
  read([&] { values.numHinges = hingePage.getNumHinges(error); });
  // Both distances are read before any skew, so a bad distance at hinge 2 is reported ahead of a
  // bad angle at hinge 1. Both hinges are read whatever numHinges says.
  for (int which = 1; which <= 2; ++which)
    read([&] {
      values.hinges[static_cast<std::size_t>(which - 1)].distance = hingePage.getHingeDistance(which, error);
    });
  for (int which = 1; which <= 2; ++which) {
    SpanHingeValues& hinge = values.hinges[static_cast<std::size_t>(which - 1)];
    read([&] { hinge.skewType = hingePage.getSkewType(which, error); });
    read([&] { hinge.skewAngle = hingePage.getSkewAngle(which, error); });
    read([&] { hingePage.getSkewBearing(which, hinge.bearing, error); });
  }
  for (int which = 1; which <= 2; ++which) {
    SpanHingeValues& hinge = values.hinges[static_cast<std::size_t>(which - 1)];
    read([&] { hinge.connectionType = hingePage.getConnectionType(which, error); });
    // Null until read, because the assignments below run even after an error has stopped the
    // reads; the hinge's spring pointers are then cleared.
    Stiffness* translation = nullptr;
    Stiffness* rotation = nullptr;
    read([&] { translation = hingePage.getSpring(which, 'T', error); });
    read([&] { rotation = hingePage.getSpring(which, 'R', error); });
    // Only a spring connection keeps the chosen sets; the others hold springs of their own.
    const bool spring = hinge.connectionType == ConnectionHorz::SPRING;
    hinge.translationSpring = spring ? translation : nullptr;
    hinge.rotationSpring = spring ? rotation : nullptr;
  }
  // Runs last because it overwrites parsed numbers with loaded ones, and only for a complete read.
  if (error.empty()) keepUntouched(values);
  return error;
}

// Compares texts, not numbers, so retyping the same text also counts as untouched. Single fields
// are compared through their controls, the distance lists through the pages' members.
void DlsSpan::keepUntouched(SpanValues& values) const {
  if (geometryPage.getText(DlpSpanGeometry::IDC_BEGIN) == shown_.begin)
    values.rigidBegin = loaded_.rigidBegin;
  if (geometryPage.getText(DlpSpanGeometry::IDC_END) == shown_.end) values.rigidEnd = loaded_.rigidEnd;
  for (std::size_t i = 0; i < 2; ++i) {
    const DlpSpanHinge::HingeIds& id = DlpSpanHinge::kIds[i];
    if (hingePage.getText(id.distance) == shown_.hingeDistance[i])
      values.hinges[i].distance = loaded_.hinges[i].distance;
    if (hingePage.getText(id.angle) == shown_.hingeAngle[i])
      values.hinges[i].skewAngle = loaded_.hinges[i].skewAngle;
  }
  // A list is restored as a whole or not at all: if one of three distances is edited, all three
  // come from the parsed texts.
  if (shapePage.layoutDistanceTexts == shown_.sections) values.sectionDistances = loaded_.sectionDistances;
  if (materialPage.layoutDistanceTexts == shown_.materials)
    values.materialDistances = loaded_.materialDistances;
  if (resultPage.userDistanceTexts == shown_.results) values.userResults = loaded_.userResults;
  if (nodePage.userDistanceTexts == shown_.nodes) values.userNodes = loaded_.userNodes;
}

namespace {

// Writes the count and then three strings per entry, so two objects give seven strings. The count
// keeps lists of different length from running into what follows them.
template <class Object>
void addLayoutState(std::vector<std::string>& state, const std::vector<const Object*>& objects,
                    const std::vector<std::string>& texts, const std::vector<int>& sides) {
  state.push_back(std::to_string(objects.size()));
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The address identifies the object, so choosing another object with equal contents still
    // counts as a change.
    state.push_back(std::to_string(reinterpret_cast<std::uintptr_t>(objects[i])));
    // A missing text or side becomes an empty string, which keeps three strings for each entry.
    state.push_back(i < texts.size() ? texts[i] : "");
    state.push_back(i < sides.size() ? std::to_string(sides[i]) : "");
  }
}

// The even count is taken as typed, so an unreadable entry is still recorded; the number of texts
// precedes them as a boundary.
void addDistanceState(std::vector<std::string>& state, const DlpMemberDistance& page) {
  state.push_back(page.getText(DlpMemberDistance::IDC_EVEN_COUNT));
  state.push_back(std::to_string(page.userDistanceTexts.size()));
  state.insert(state.end(), page.userDistanceTexts.begin(), page.userDistanceTexts.end());
}

}  // namespace

// Entries have a fixed order and carry no labels, so the result is meaningful only against another
// result of this method. Nothing here can fail on bad input, as texts are taken raw.
std::vector<std::string> DlsSpan::shownState() const {
  std::vector<std::string> state;
  addLayoutState(state, shapePage.layoutObjects, shapePage.layoutDistanceTexts, shapePage.layoutSides);
  addLayoutState(state, materialPage.layoutObjects, materialPage.layoutDistanceTexts,
                 materialPage.layoutSides);
  state.push_back(geometryPage.getText(DlpSpanGeometry::IDC_BEGIN));
  state.push_back(geometryPage.getText(DlpSpanGeometry::IDC_END));
  state.push_back(std::to_string(geometryPage.getCheck(DlpSpanGeometry::IDC_RIGID_LINK)));
  state.push_back(std::to_string(hingePage.getCurSel(DlpSpanHinge::IDC_COUNT)));
  // Both hinges are recorded even when the count choice is lower, so an edit in an unused hinge
  // also shows as a difference.
  for (const DlpSpanHinge::HingeIds& id : DlpSpanHinge::kIds) {
    state.push_back(hingePage.getText(id.distance));
    state.push_back(std::to_string(hingePage.getCheck(id.bearingRadio)));
    state.push_back(hingePage.getText(id.angle));
    state.push_back(hingePage.getText(id.bearing));
    // The list index is translated to the connection type, which keeps its meaning if the list
    // offers other entries. A hinge adds five strings, or seven with springs; the type stands
    // before the two extra ones, so states of different length already differ there.
    const int type = hingePage.connectionTypeAt(hingePage.getCurSel(id.type));
    state.push_back(std::to_string(type));
    // The spring choices matter only to a spring connection.
    if (type == ConnectionHorz::SPRING) {
      state.push_back(std::to_string(hingePage.getCurSel(id.translation)));
      state.push_back(std::to_string(hingePage.getCurSel(id.rotation)));
    }
  }
  addDistanceState(state, resultPage);
  addDistanceState(state, nodePage);
  return state;
}

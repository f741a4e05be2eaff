/*
 * Builds three graph pages from lists with checks and keeps the user's choices in members. refresh
 * fills the lists from the members; the getters read the checks back while the page is attached
 * and otherwise answer the members, so choices can be set and asked for without a shown page.
 * Lines are matched to points by position alone.
 */
#include "sheets/DlpGraphAttributes.h"

#include <algorithm>
#include <unordered_set>

#include "model/BridgeModel.h"
#include "model/BridgePoint.h"

namespace {

using Page = GraphAttributePage;

}  // namespace

// The position is the response code, so the order is fixed: code 1 is "Shear Y", code 5 is "Moment
// Z". GraphLoadPage::fillResponseDOFs indexes the list directly.
const std::vector<std::string>& forceComponentTexts() {
  static const std::vector<std::string> texts = {"Axial",   "Shear Y",  "Shear Z",
                                                 "Torsion", "Moment Y", "Moment Z"};
  return texts;
}

DlpGraph0DOFspan::DlpGraph0DOFspan(const BridgeModel* model)
    : GraphMemberPage(graphPageTemplate(273, {graphLabel("Bridge Spans:", 7, 7),
                                              graphCheckList(Page::IDC_COMPONENTS, 7, 18, 226, 165)}),
                      model, false, false) {
  onCheckChange(IDC_COMPONENTS, [this] { onComponentsCheck(); });
}

DlpGraph0DOFspan::~DlpGraph0DOFspan() = default;

void DlpGraph0DOFspan::refresh() {
  fillSpans("No components available", false);
}

DlpGraph6DOF::DlpGraph6DOF(const BridgeModel* model)
    : GraphMemberPage(
          graphPageTemplate(
              253,
              {graphLabel("Bridge Components:", 7, 7), graphCheckList(Page::IDC_COMPONENTS, 7, 18, 226, 100),
               controlAt(Page::IDC_LINK, ControlKind::checkBox, "Link Spans", 7, 122, 80, 10),
               graphLabel("Degrees of Freedom:", 7, 138), graphCheckList(Page::IDC_DOFS, 7, 149, 226, 36)}),
          model, true, true) {
  onCheckChange(IDC_COMPONENTS, [this] { onComponentsCheck(); });
  bind(IDC_LINK, Notification::BN_CLICKED, [this] { onLinkSpans(); });
}

DlpGraph6DOF::~DlpGraph6DOF() = default;

void DlpGraph6DOF::refresh() {
  refreshComponents();
  fillFlags(IDC_DOFS, {"X", "Y", "Z", "XX", "YY", "ZZ"}, dofFlags);
}

// Leaves the degrees of freedom alone: refilling them from dofFlags could undo checks that
// getDOFflags has not read yet.
void DlpGraph6DOF::refreshComponents() {
  refreshLinkButton();
  fillComponents();
}

std::vector<int> DlpGraph6DOF::getDOFflags() {
  if (isAttached()) dofFlags = readFlags(IDC_DOFS);
  return dofFlags;
}

DlpGraphInfluence::DlpGraphInfluence(const BridgeModel* model)
    : GraphAttributePage(graphPageTemplate(
          254,
          {graphLabel("Bridge Points", 7, 7), graphCheckList(Page::IDC_COMPONENTS, 7, 18, 226, 104),
           graphLabel("Degrees of Freedom:", 7, 128), graphCheckList(Page::IDC_DOFS, 7, 139, 226, 46)})) {
  // Taken once and not owned. Lines of the list are positions in this vector, so after a change to
  // it fillPoints has to run before getSelectedPoints.
  if (model != nullptr) points = model->getBridgePoints(nullptr, 1);
}

DlpGraphInfluence::~DlpGraphInfluence() = default;

void DlpGraphInfluence::refresh() {
  fillPoints();
  fillFlags(IDC_DOFS, forceComponentTexts(), dofFlags);
}

void DlpGraphInfluence::fillPoints() {
  if (points.empty()) {
    // This line stands for no point, which is why getSelectedPoints does not read the list when
    // there are no points.
    showPlaceholder(IDC_COMPONENTS, "No points available");
    return;
  }
  emptyList(IDC_COMPONENTS);
  // A bridge may have thousands of points, and as many may be chosen.
  const std::unordered_set<const BridgePoint*> chosen(chosenPoints.begin(), chosenPoints.end());
  for (BridgePoint* point : points)
    addItem(IDC_COMPONENTS, point->getDescription(false, true, true, 40), chosen.count(point) > 0);
}

std::vector<int> DlpGraphInfluence::getDOFflags() {
  // Copied to the member, so that the flags read last are still answered once the page is no
  // longer attached.
  if (isAttached()) dofFlags = readFlags(IDC_DOFS);
  return dofFlags;
}

std::vector<BridgePoint*> DlpGraphInfluence::getSelectedPoints() {
  if (points.empty() || !isAttached()) return chosenPoints;
  std::vector<BridgePoint*> chosen;
  for (int line : checkedLines(IDC_COMPONENTS))
    if (line < static_cast<int>(points.size())) chosen.push_back(points[static_cast<std::size_t>(line)]);
  chosenPoints = chosen;
  return chosen;
}

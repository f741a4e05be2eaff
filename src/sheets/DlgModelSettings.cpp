/*
 * Lays out a window of view switches and angles from a template built in code, and moves their
 * values to and from the editor it owns. Clicks on five of the switches run updateControls, which
 * gives the editor the checks now on screen and enables or disables each switch by its answer. The
 * values themselves pass through DoDataExchange, which judges the angles only on the way from the
 * window to the editor.
 */
#include "sheets/DlgModelSettings.h"

namespace {

using Editor = ModelSettingsEditor;

}  // namespace

DlgModelSettings::DlgModelSettings(const AppManager& manager, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager) {
  // A click on one of these five works out the enabling of all the switches again; a click on
  // another switch changes nothing but its own check.
  for (int id :
       {Editor::IDC_CABLES, Editor::IDC_FLEXURE, Editor::IDC_SHEAR, Editor::IDC_ELEMENTS, Editor::IDC_NODES})
    bind(id, Notification::BN_CLICKED, [this] { updateControls(); });
}

DlgModelSettings::~DlgModelSettings() = default;

DialogTemplate DlgModelSettings::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Model View Settings";
  dialog.width = 328;
  dialog.height = 206;
  // The x position picks the width: a box at x 11 lies in the left column and gets 164, one at x
  // 187 lies in the right column and gets 130.
  const auto box = [](int id, const char* text, int x, int y) {
    return controlAt(id, ControlKind::checkBox, text, x, y, x < 100 ? 164 : 130, 10);
  };
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Bridge Model", 7, 4, 170, 64),
      box(Editor::IDC_MEMBERS, "Show Bridge Members", 11, 16),
      box(Editor::IDC_MEMBER_LABELS, "Show Bridge Labels", 11, 28),
      box(Editor::IDC_OUTLINES, "Show Cross Section Outlines", 11, 40),
      box(Editor::IDC_INTERIORS, "Show Cross Section Interiors  (for Box/T Girders)", 11, 52),
      controlAt(-1, ControlKind::groupBox, "Reinforcement", 7, 72, 170, 88),
      box(Editor::IDC_CABLES, "Show Prestress Cables", 11, 84),
      box(Editor::IDC_CABLE_LABELS, "Show Cable Labels", 11, 96),
      box(Editor::IDC_FLEXURE, "Show Flexure Reinforcement", 11, 108),
      box(Editor::IDC_FLEXURE_LABELS, "Show Flexure Labels", 11, 120),
      box(Editor::IDC_SHEAR, "Show Shear Reinforcement", 11, 132),
      box(Editor::IDC_SHEAR_LABELS, "Show Shear Labels", 11, 144),
      controlAt(-1, ControlKind::groupBox, "Finite Element Model", 183, 4, 138, 64),
      box(Editor::IDC_NODES, "Show Nodes", 187, 16),
      box(Editor::IDC_NODE_LABELS, "Show Node Labels", 187, 28),
      box(Editor::IDC_ELEMENTS, "Show Elements", 187, 40),
      box(Editor::IDC_ELEMENT_LABELS, "Show Element Labels", 187, 52),
      controlAt(-1, ControlKind::groupBox, "View Angle", 183, 72, 138, 64),
      controlAt(-1, ControlKind::staticText, "Horizontal Angle", 187, 86, 64, 8),
      controlAt(IDC_HORIZONTAL, ControlKind::edit, "", 255, 84, 58, 12),
      controlAt(-1, ControlKind::staticText, "Vertical Angle", 187, 102, 64, 8),
      controlAt(IDC_VERTICAL, ControlKind::edit, "", 255, 100, 58, 12),
      controlAt(-1, ControlKind::staticText, "Angle Increment", 187, 118, 64, 8),
      controlAt(IDC_STEP, ControlKind::edit, "", 255, 116, 58, 12),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 211, 185, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 271, 185, 50, 14),
  };
  return dialog;
}

bool DlgModelSettings::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // No click has happened yet, so the enabling that fits the first checks has to be worked out
  // here.
  updateControls();
  return true;
}

void DlgModelSettings::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  // A switch's control ID is also its key in the editor's switches, so one ID serves both sides of
  // the exchange.
  for (int id : Editor::switchIds()) exchange.check(id, editor_.switches[id]);
  const auto angle = [&exchange](int id, double& value, std::string (*check)(double)) {
    exchange.real(id, value);
    if (!exchange.isSaving()) return;
    // The check answers "OK" for a good value; other text is the message the user gets.
    if (const std::string problem = check(value); problem != "OK") failValidation(exchange, problem);
  };
  angle(IDC_HORIZONTAL, editor_.horizontalAngle, &Editor::checkAngle);
  angle(IDC_VERTICAL, editor_.verticalAngle, &Editor::checkAngle);
  angle(IDC_STEP, editor_.angleStep, &Editor::checkAngleStep);
}

void DlgModelSettings::updateControls() {
  std::map<int, int> checks;
  // All checks are read from the window before a switch is enabled or disabled, because the
  // editor's own switches may lag behind clicks that have not been saved.
  for (int id : Editor::switchIds()) checks[id] = isChecked(id) ? 1 : 0;
  for (int id : Editor::switchIds()) enableControl(id, editor_.isEnabled(id, checks));
}

/*
 * Edits the response-spectrum options and previews the curve. Changing a choice runs a chain: the
 * acceleration list is cut to what soil and magnitude allow, a file name is made from the three
 * texts, the editor loads that spectrum, and the preview is repainted. In site-specific mode the
 * file name comes from the user instead. The editor holds the values between steps, so each step
 * must run after the one it reads from.
 */
#include "dialogs/DlgSAP.h"

#include <QPainter>

#include "app/ShellServices.h"
#include "ui/DeviceContext.h"
#include "ui/FileDialogService.h"
#include "ui/PreviewFrame.h"
#include "ui/cvGrafView.h"

DlgSAP::DlgSAP(QWidget* parent) : BaseDlg(dialogTemplate(), parent) {
  const QRect box = GetDlgItem(kPreviewId)->geometry();
  preview_ = new PreviewFrame(
      this, {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()}, 20, 9, 20, 0);
  preview_->setDrawing(
      [this](QPainter& painter, const PreviewLayout& layout, const PreviewFrame::Metrics& metrics) {
        paintCurve(painter, layout, metrics.averageCharWidth, metrics.lineHeight);
      });
  // The curve is repainted too, because its colour depends on this box.
  bind(kIncludeId, Notification::BN_CLICKED, [this] {
    drawCurve();
    updateControls();
  });
  for (int id : {kAtc32Id, kSiteId})
    bind(id, Notification::BN_CLICKED, [this] {
      updateControls();
      loadSpectrum();
      drawCurve();
    });
  for (int id : {kSoilId, kMagnitudeId, kAccelerationId})
    bind(id, Notification::CBN_SELCHANGE, [this] {
      // The limit comes first since it may lower the selected acceleration, which is part of the
      // file name; the name in turn must be ready before the spectrum is loaded.
      limitAccelerations();
      makeSpectrumFileName();
      loadSpectrum();
      drawCurve();
    });
  bind(kBrowseId, Notification::BN_CLICKED, [this] { OnBrowse(); });
}

DlgSAP::~DlgSAP() = default;

DialogTemplate DlgSAP::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Special SAP information";
  dialog.width = 330;
  dialog.height = 226;
  dialog.controls = {
      controlAt(kIncludeId, ControlKind::checkBox, "Include Response Spectrum Commands", 10, 8, 160, 10),
      controlAt(kAtc32Id, ControlKind::radioButton, "ATC 32 Response Spectrum", 10, 24, 120, 10),
      controlAt(kSiteId, ControlKind::radioButton, "Site Specific Response Spectrum", 170, 24, 150, 10),
      controlAt(-1, ControlKind::staticText, "Soil Profile", 20, 40, 50, 8),
      controlAt(kSoilId, ControlKind::dropList, "", 80, 38, 50, 60),
      controlAt(-1, ControlKind::staticText, "Magnitude", 20, 56, 50, 8),
      controlAt(kMagnitudeId, ControlKind::dropList, "", 80, 54, 50, 60),
      controlAt(-1, ControlKind::staticText, "Acceleration", 20, 72, 50, 8),
      controlAt(kAccelerationId, ControlKind::dropList, "", 80, 70, 50, 80),
      controlAt(-1, ControlKind::staticText, "FileName", 170, 40, 40, 8),
      controlAt(kFileNameId, ControlKind::edit, "", 170, 52, 130, 12),
      controlAt(kBrowseId, ControlKind::pushButton, "...", 302, 52, 18, 12),
      controlAt(-1, ControlKind::groupBox, "Modal Combination", 10, 88, 150, 26),
      controlAt(kCqcId, ControlKind::radioButton, "CQC", 20, 99, 50, 10),
      controlAt(kSrssId, ControlKind::radioButton, "SRSS", 80, 99, 50, 10),
      controlAt(-1, ControlKind::groupBox, "Directional Combination", 170, 88, 150, 26),
      controlAt(-1, ControlKind::staticText, "ABS Scale Factor", 180, 101, 70, 8),
      controlAt(kScaleFactorId, ControlKind::edit, "", 255, 99, 55, 12),
      controlAt(kPreviewId, ControlKind::groupBox, "", 10, 118, 310, 82),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 205, 206, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 270, 206, 50, 14),
  };
  // Marks where each radio group begins: index 1 is the ATC 32 button and 13 is CQC. These are
  // positions in the list above, so inserting a control before them means adjusting both.
  dialog.controls[1].groupStart = true;
  dialog.controls[13].groupStart = true;
  return dialog;
}

bool DlgSAP::OnInitDialog() {
  // The lists exist before the exchange selects their entries.
  fillChoices();
  if (!BaseDlg::OnInitDialog()) return false;
  // Runs after the base exchange has set the selections, which the limit and the file name both
  // read from the controls.
  limitAccelerations();
  makeSpectrumFileName();
  updateControls();
  drawCurve();
  return true;
}

// Entries are added in the editor's order, so a list position can be stored directly as the
// editor's index.
void DlgSAP::fillChoices() {
  const std::pair<int, const std::vector<std::string>*> lists[] = {
      {kSoilId, &ResponseSpectrumEditor::soils()},
      {kMagnitudeId, &ResponseSpectrumEditor::magnitudes()},
      {kAccelerationId, &ResponseSpectrumEditor::accelerations()}};
  for (const auto& [id, texts] : lists) {
    resetContent(id);
    for (const std::string& text : *texts) addString(id, text);
  }
  setCurSel(kSoilId, editor_.soil);
  setCurSel(kMagnitudeId, editor_.magnitude);
  setCurSel(kAccelerationId, editor_.acceleration);
}

void DlgSAP::DoDataExchange(DataExchange& exchange) {
  exchange.check(kIncludeId, editor_.include);
  // The radio group is exchanged as an index from its first button: 0 for ATC 32, 1 for site
  // specific, the same coding takeSelections uses. Kind and file name precede the name check so
  // that it sees the values just exchanged.
  exchange.radio(kAtc32Id, editor_.kind);
  exchange.text(kFileNameId, editor_.fileName);
  if (const std::string problem = editor_.checkFileName(); problem != "OK") failValidation(exchange, problem);
  exchange.comboIndex(kSoilId, editor_.soil);
  exchange.comboIndex(kMagnitudeId, editor_.magnitude);
  exchange.comboIndex(kAccelerationId, editor_.acceleration);
  exchange.radio(kCqcId, editor_.modalCombination);
  exchange.real(kScaleFactorId, editor_.scaleFactor);
}

// Refills the acceleration list up to the highest entry for the chosen soil and magnitude. With
// entry 5 selected and a highest index of 3, the list gets entries 0 to 3 and selects 3. A lowered
// choice is not raised again when a later combination allows more.
void DlgSAP::limitAccelerations() {
  const int soil = getCurSel(kSoilId);
  const int magnitude = getCurSel(kMagnitudeId);
  int acceleration = getCurSel(kAccelerationId);
  // Without a usable selection the editor's last value stands in. The selection has to be read
  // before resetContent empties the list.
  if (acceleration < 0 || acceleration >= static_cast<int>(ResponseSpectrumEditor::accelerations().size()))
    acceleration = editor_.acceleration;
  const auto text = [](const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : std::string();
  };
  const int highest = ResponseSpectrumEditor::highestAcceleration(
      text(ResponseSpectrumEditor::soils(), soil), text(ResponseSpectrumEditor::magnitudes(), magnitude));
  resetContent(kAccelerationId);
  // The shortened list still starts at entry 0, so its indexes stay valid for the full list of
  // accelerations.
  for (int i = 0; i <= highest; ++i) addString(kAccelerationId, ResponseSpectrumEditor::accelerations()[i]);
  setCurSel(kAccelerationId, std::min(acceleration, highest));
}

// Reads the controls directly, without validation. The include box, modal combination and scale
// factor are not taken here; they reach the editor through DoDataExchange.
void DlgSAP::takeSelections() {
  editor_.soil = getCurSel(kSoilId);
  editor_.magnitude = getCurSel(kMagnitudeId);
  editor_.acceleration = getCurSel(kAccelerationId);
  editor_.kind = isChecked(kSiteId) ? 1 : 0;
  editor_.fileName = controlText(kFileNameId);
}

void DlgSAP::makeSpectrumFileName() {
  // A site-specific file name belongs to the user and must not be overwritten by a generated one.
  if (isChecked(kSiteId)) return;
  editor_.fileName = ResponseSpectrumEditor::spectrumFileName(controlText(kSoilId), controlText(kMagnitudeId),
                                                              controlText(kAccelerationId));
  setControlText(kFileNameId, editor_.fileName);
}

// The include box governs everything else and is never disabled here. With it ticked, ATC 32 opens
// the three lists and site specific opens the file name and browse button; unticked, all of them
// are disabled.
void DlgSAP::updateControls() {
  const bool include = isChecked(kIncludeId);
  const bool atc = isChecked(kAtc32Id);
  for (int id : {kAtc32Id, kSiteId, kCqcId, kSrssId, kScaleFactorId}) enableControl(id, include);
  for (int id : {kSoilId, kMagnitudeId, kAccelerationId}) enableControl(id, include && atc);
  for (int id : {kFileNameId, kBrowseId}) enableControl(id, include && !atc);
}

void DlgSAP::loadSpectrum() {
  // The editor must have the current choices first, or it would load the spectrum of the previous
  // ones.
  takeSelections();
  editor_.loadSpectrum();
}

void DlgSAP::drawCurve() {
  // Any answer other than "OK" is shown as text in place of the curve; the painting itself follows
  // when the frame updates.
  const std::string state = editor_.checkCurve();
  preview_->setMessage(state == "OK" ? std::string() : state);
  preview_->update();
}

void DlgSAP::OnBrowse() {
  FileDialogService::Request request;
  request.defaultExtension = "txt";
  request.initialName = editor_.fileName;
  request.filter = "Text files (*.txt)|*.txt|ARS files (*.ars)|*.ars|All files (*.*)|*.*||";
  const std::vector<std::string> chosen = shellServices().fileDialog().chooseFiles(request);
  // An empty result means no file was chosen, so name and curve stay as they were.
  if (chosen.empty()) return;
  editor_.fileName = chosen.front();
  setControlText(kFileNameId, editor_.fileName);
  loadSpectrum();
  drawCurve();
}

void DlgSAP::paintCurve(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight) {
  DeviceContext dc(&painter);
  cvGrafView plot;
  beginPreviewPlot(plot, dc, layout.plot.left, layout.plot.top, layout.plot.width(), layout.plot.height(),
                   charWidth, lineHeight, false);
  // The curve stays visible when the commands are not included, but then takes colour 7, the same
  // as the grid and labels.
  const int colour = isChecked(kIncludeId) ? 6 : 7;
  plot.addCurve(editor_.periods, editor_.values, "Curve", colour, 1, 1, 0, false);
  plot.setTitleLines(0);
  plot.setXLabelLines(1);
  plot.setYLabelLines(1);
  plot.setLegendShown(false);
  plot.computeFrameRect();
  // Gives up when no layout can be computed, before anything is drawn by the calls below.
  if (!plot.computeLayout()) return;
  plot.setYRange(0.0, 2.0, true);
  plot.computeDataRange();
  plot.applyEqualScale();
  plot.computeAxisTicks(-1, -1);
  if (plot.isUnplottable()) return;
  // Grid and labels are drawn before the curve so that it lies on top of them.
  plot.drawGrid(7);
  plot.drawXAxisLabels(0, 7);
  plot.drawYAxisLabels(0, 7);
  plot.drawCurves();
}

/*
 * Moves input between the arbitrary shape dialog's controls and its ArbitraryShapeEditor along two
 * paths. While the user types, readLiveFields copies the raw texts into the editor's live members;
 * DoDataExchange fills the bound members and, when saving, has the editor check them. In both
 * paths slot 0 holds the name and slot i + 1 holds property i, so the slots depend on the order of
 * propertyFields().
 */
#include "dialogs/DlgShapeArbitrary.h"

#include <QAbstractButton>

DlgShapeArbitrary::DlgShapeArbitrary(QWidget* parent) : BaseDlgShape(dialogTemplate(), &editor_, parent) {
  // The name affects the captions only, so typing it does not redraw the preview as the other
  // inputs do.
  bind(kNameId, Notification::EN_CHANGE, [this] { updatePropertyCaptions(); });
  for (const PropertyField& field : propertyFields())
    bind(field.id, Notification::CBN_EDITCHANGE, [this] { onInputChanged(); });
  for (int id : {kWigglesId, kRatioId}) bind(id, Notification::EN_CHANGE, [this] { onInputChanged(); });
  bind(kDisplayId, Notification::BN_CLICKED, [this] { onInputChanged(); });
}

DlgShapeArbitrary::~DlgShapeArbitrary() = default;

DialogTemplate DlgShapeArbitrary::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Arbitrary Shape";
  dialog.width = 340;
  dialog.height = 226;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Label", 7, 9, 50, 8),
      controlAt(kNameId, ControlKind::edit, "", 80, 7, 85, 12),
      controlAt(-1, ControlKind::groupBox, "Display    (Graphical Use Only)", 7, 26, 158, 64),
      controlAt(kDisplayId, ControlKind::checkBox, "Display as Rectangle", 14, 38, 120, 10),
      controlAt(kWigglesLabelId, ControlKind::staticText, "Number of Wiggles", 14, 55, 80, 8),
      controlAt(kWigglesId, ControlKind::edit, "", 100, 53, 55, 12),
      controlAt(kRatioLabelId, ControlKind::staticText, "Wiggle Size Ratio", 14, 71, 80, 8),
      controlAt(kRatioId, ControlKind::edit, "", 100, 69, 55, 12),
      controlAt(kPreviewId, ControlKind::groupBox, "", 172, 4, 161, 124),
  };
  // The flag is true here, while the dialogs that only display computed properties pass false.
  addPropertyControls(dialog, 7, 132, true);
  dialog.controls.push_back(
      controlAt(kCrackedMarkerId, ControlKind::staticText, "Section is cracked", 7, 209, 90, 8));
  dialog.controls.push_back(
      controlAt(kCrackedSectionId, ControlKind::pushButton, "Cracked Section...", 100, 206, 70, 14));
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", 226, 206, 50, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 283, 206, 50, 14));
  return dialog;
}

void DlgShapeArbitrary::DoDataExchange(DataExchange& exchange) {
  BaseDlgShape::DoDataExchange(exchange);
  const bool checking = exchange.isSaving();
  exchange.text(kNameId, editor_.boundTexts[0]);
  // Each check directly follows the exchange of its own field, because the editor checks the value
  // just stored in its bound member.
  if (checking) failUnlessOk(exchange, editor_.exchangeName());
  for (std::size_t i = 0; i < propertyFields().size(); ++i) {
    // Slot 0 is taken by the name, so property 0 goes to boundTexts[1].
    exchange.text(propertyFields()[i].id, editor_.boundTexts[i + 1]);
    if (checking) failUnlessOk(exchange, editor_.exchangeProperty(static_cast<int>(i)));
  }
  exchange.check(kDisplayId, editor_.boundDisplay);
  // Checked whether or not the figure is shown: a bad text left in a disabled field blocks OK.
  exchange.integer(kWigglesId, editor_.boundWiggles);
  if (checking) failUnlessOk(exchange, editor_.exchangeWiggles());
  exchange.real(kRatioId, editor_.boundRatio);
  if (checking) failUnlessOk(exchange, editor_.exchangeRatio());
}

void DlgShapeArbitrary::enablePropertyFields() {
  const auto* display = qobject_cast<QAbstractButton*>(GetDlgItem(kDisplayId));
  // A missing check box counts as unticked, which disables the wiggle fields together with their
  // labels.
  const bool shown = display != nullptr && display->isChecked();
  for (int id : {kWigglesId, kRatioId, kWigglesLabelId, kRatioLabelId}) enableControl(id, shown);
}

void DlgShapeArbitrary::showProperties() {
  setControlText(kCrackedMarkerId, hasCrackedFactors() ? "Section is cracked" : "");
}

void DlgShapeArbitrary::onInputChanged() {
  // The display check box shares this handler with the text fields, so the wiggle fields are
  // enabled or disabled before the redraw.
  enablePropertyFields();
  drawPreview();
}

void DlgShapeArbitrary::readLiveFields() {
  editor_.liveTexts[0] = controlText(kNameId);
  for (std::size_t i = 0; i < propertyFields().size(); ++i)
    editor_.liveTexts[i + 1] = controlText(propertyFields()[i].id);
  const auto* display = qobject_cast<QAbstractButton*>(GetDlgItem(kDisplayId));
  editor_.liveDisplay = display != nullptr && display->isChecked();
  // Wiggles and ratio stay plain text here, so half-typed input can be read; DoDataExchange is
  // where they become an integer and a real number.
  editor_.liveWiggles = controlText(kWigglesId);
  editor_.liveRatio = controlText(kRatioId);
}

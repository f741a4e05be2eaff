/*
 * Shows the program's name, version and credits, with an icon painted by hand and a button for the
 * version history. The template supplies positions and stand-by texts; OnInitDialog replaces the
 * texts, sets the larger fonts and remembers where the icon belongs. OnPaint relies on that
 * rectangle, and the history dialog on the version_ stored in the same step, so both depend on
 * OnInitDialog having run.
 */
#include "dialogs/DlgAbout.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include "app/OrvaleApp.h"
#include "core/ProgramVersion.h"
#include "ui/DlgInformation.h"
#include "ui/LogicalFont.h"
#include "ui/MessageBoxService.h"
#include "ui/SystemColors.h"

namespace {

QFont boldFont(int pixelHeight) {
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  // The height is in pixels, so the size does not follow the screen's dots per inch as a point
  // size would.
  font.setPixelSize(pixelHeight);
  font.setWeight(QFont::Bold);
  return font;
}

// The program's icon at 32 x 32: the application's own when it has one, otherwise the program's
// drawing of a bridge (a deck on two piers) on the button face.
QImage programIcon() {
  QImage icon(32, 32, QImage::Format_RGB32);
  icon.fill(systemColor(SystemColor::ButtonFace));
  QPainter painter(&icon);
  const QIcon window = QApplication::windowIcon();
  if (!window.isNull()) {
    // The application's icon is painted over the filled background, so its transparent parts show
    // the button face.
    window.paint(&painter, 0, 0, 32, 32);
    return icon;
  }
  // The parts meet edge to edge: the deck covers rows 9 to 12, the piers rows 13 to 27, and the
  // strip below rows 28 to 31, the last row of the image.
  painter.fillRect(2, 9, 28, 4, QColor(0, 0, 128));
  painter.fillRect(9, 13, 3, 15, QColor(128, 128, 128));
  painter.fillRect(20, 13, 3, 15, QColor(128, 128, 128));
  painter.fillRect(0, 28, 32, 4, QColor(0, 96, 160));
  return icon;
}

}  // namespace

DlgAbout::DlgAbout(QWidget* parent) : Dialog(dialogTemplate(), parent) {
  bind(kHistoryButtonId, Notification::BN_CLICKED, [this] { OnVersionHistory(); });
}

DlgAbout::~DlgAbout() = default;

DialogTemplate DlgAbout::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "About Orvale";
  dialog.width = 280;
  dialog.height = 176;
  // Positions are in the template's own units. The content keeps a margin of 10 on both sides: 10
  // + 260 and, for the OK button, 220 + 50 both end at 270 of 280.
  dialog.controls = {
      controlAt(kIconFrameId, ControlKind::staticText, "", 10, 10, 21, 20),
      controlAt(kProductId, ControlKind::centredStaticText, "Orvale", 40, 8, 200, 22),
      controlAt(kTitleId, ControlKind::centredStaticText, "Halvern Bridge Analysis and Design", 10, 32, 260,
                15),
      controlAt(kVersionId, ControlKind::centredStaticText, "Version ?", 10, 48, 260, 15),
      controlAt(kCommentsId, ControlKind::staticText, "Comments", 10, 66, 260, 16),
      controlAt(kSpecialBuildId, ControlKind::staticText, "Special Build Comments", 10, 84, 260, 10),
      controlAt(-1, ControlKind::groupBox, "Created By:", 10, 98, 260, 44),
      controlAt(kCompanyId, ControlKind::centredStaticText, "Company Name", 16, 110, 248, 12),
      controlAt(kCopyrightId, ControlKind::centredStaticText, "Copyright", 16, 126, 248, 10),
      controlAt(kHistoryButtonId, ControlKind::pushButton, "Version History", 10, 154, 70, 14),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 220, 154, 50, 14),
  };
  return dialog;
}

bool DlgAbout::OnInitDialog() {
  if (!Dialog::OnInitDialog()) return false;
  // Pixel heights for the four emphasised lines; the other controls keep the dialog's font.
  const std::pair<int, int> fonts[] = {{kProductId, 30}, {kTitleId, 20}, {kVersionId, 20}, {kCompanyId, 15}};
  for (const auto& [id, height] : fonts)
    if (QWidget* control = GetDlgItem(id)) control->setFont(boldFont(height));
  version_ = ProgramVersion().getVersion();
  setControlText(kProductId, OrvaleApp::getVersionString("ProductName"));
  setControlText(kTitleId, "Halvern Bridge Analysis and Design");
  setControlText(kVersionId, "Version " + version_);
  setControlText(kCommentsId, OrvaleApp::getVersionString("Comments"));
  setControlText(kSpecialBuildId, OrvaleApp::getVersionString("SpecialBuild"));
  setControlText(kCompanyId, OrvaleApp::getVersionString("CompanyName"));
  setControlText(kCopyrightId, OrvaleApp::getVersionString("LegalCopyright"));
  // The frame only marks where the icon goes.
  if (QWidget* frame = GetDlgItem(kIconFrameId)) {
    // The rectangle is kept for OnPaint, and the frame is hidden so that it does not cover the
    // painted icon.
    iconRect_ = frame->geometry();
    frame->hide();
  }
  return true;
}

void DlgAbout::OnPaint(QPainter& painter) {
  // Empty until OnInitDialog has found the frame; without it no icon is drawn.
  if (iconRect_.isEmpty()) return;
  // Drawing into a rectangle scales the 32 x 32 image to the frame's size, whatever that is on
  // screen.
  painter.drawImage(iconRect_, programIcon());
}

void DlgAbout::OnVersionHistory() {
  // Without a history the user gets a message instead of an empty window.
  if (!editor_.hasHistory()) {
    dialogMessageBox().showMessage(AboutEditor::kNoHistory, MessageBoxService::Buttons::ok);
    return;
  }
  DlgInformation history;
  history.setCaption(AboutEditor::historyCaption(version_));
  history.setTitle("Orvale Version History");
  history.addParagraph(editor_.historyText());
  history.DoModal();
}

// The response-spectrum options of the SAP2000 export: the defaults the export reads, the
// accelerations each soil and magnitude offer, the generated file names, the site file and the
// preview.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgSAP.h"
#include "dialogs/RegisterDialogs.h"
#include "exchange/SAPinput.h"
#include "support/TempFiles.h"
#include "ui/PreviewFrame.h"
#include "ui/cvGrafView.h"

namespace {

using namespace dialogs_test;
using test_support::TempFile;

// Binary mode keeps the bytes as given, so the "\r\n" of a case reaches the reader unchanged on
// every platform. The temporary stream closes at the end of the statement, and the file is
// complete before anyone reads it.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Three lines of a site spectrum file: blanks, a tab, leading blanks; the last one without a line break.
constexpr const char* kSiteFile = "0.0 0.5\n0.5\t1.2\n   2.0 0.3";

TEST(ResponseSpectrum, TheExportReadsTheDefaultsWithoutShowingTheDialog) {
  OrvaleApp app;
  DialogRegistry registry;
  registerDialogs(registry, app);
  SAPinput options;
  // No script is registered for a dialog here, so the answer has to come from the defaults alone.
  ASSERT_TRUE(registry.askSapOptions(options));
  EXPECT_TRUE(options.getResponseSpectrum());
  EXPECT_TRUE(options.getUseCurve());
  EXPECT_FALSE(options.getUseFile());
  EXPECT_EQ(options.getSoilType(), "B");
  EXPECT_EQ(options.getMagnitude(), "6.5");
  EXPECT_EQ(options.getAcceleration(), "0.2g");
  EXPECT_EQ(options.getSpectrumFile(), "Unknown");
  EXPECT_EQ(options.getModalCombination(), "CQC");
  EXPECT_EQ(options.getScaleFactor(), 0.3);
  EXPECT_EQ(options.getPeriods(), SAPinput::exportDefaults().getPeriods());
}

TEST(ResponseSpectrum, FileNamesAndTheHighestAccelerations) {
  // The name is built from the whole part of the magnitude, the soil letter and the decimal digit
  // of the acceleration: "7.25", "D" and "0.5g" give M7D5.
  EXPECT_EQ(ResponseSpectrumEditor::spectrumFileName("D", "7.25", "0.5g"), "M7D5.ars.txt");
  EXPECT_EQ(ResponseSpectrumEditor::spectrumFileName("B", "8.0", "0.1g"), "M8B1.ars.txt");
  // highestAcceleration returns an index into accelerations(), not a text. The list starts at
  // "0.1g" and rises in tenths, so "0.4g" is index 3.
  EXPECT_EQ(ResponseSpectrumEditor::accelerations()[ResponseSpectrumEditor::highestAcceleration("E", "8.0")],
            "0.4g");
  EXPECT_EQ(ResponseSpectrumEditor::accelerations()[ResponseSpectrumEditor::highestAcceleration("C", "6.5")],
            "0.6g");
  EXPECT_EQ(ResponseSpectrumEditor::accelerations()[ResponseSpectrumEditor::highestAcceleration("D", "7.25")],
            "0.7g");
}

TEST(ResponseSpectrum, OnlyTheAccelerationsWithACurveAreOffered) {
  scriptModal(DlgSAP::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Special SAP information");
    EXPECT_EQ(dialog.controlText(DlgSAP::kFileNameId), "M6B2.ars.txt");
    EXPECT_EQ(dialog.getCount(DlgSAP::kAccelerationId), 6);  // magnitude 6.5: up to 0.6g
    dialog.chooseEntry(DlgSAP::kMagnitudeId, 1);
    // Entry 5 is "0.6g", which magnitude 7.25 allows for soil "B"; the next choice has to bring it
    // down.
    dialog.chooseEntry(DlgSAP::kAccelerationId, 5);
    // The shorter list no longer holds "0.6g", so the selection falls to the highest entry left
    // instead of becoming empty.
    dialog.chooseEntry(DlgSAP::kSoilId, 3);  // "E" stops at 0.4g
    EXPECT_EQ(dialog.getCount(DlgSAP::kAccelerationId), 4);
    EXPECT_EQ(dialog.controlText(DlgSAP::kAccelerationId), "0.4g");
    dialog.chooseEntry(DlgSAP::kSoilId, 0);
    dialog.chooseEntry(DlgSAP::kAccelerationId, 0);
    // The file name follows the choices at once: magnitude 8.0, soil "B" and "0.1g" give M8B1.
    dialog.chooseEntry(DlgSAP::kMagnitudeId, 2);
    EXPECT_EQ(dialog.controlText(DlgSAP::kFileNameId), "M8B1.ars.txt");
    dialog.chooseEntry(DlgSAP::kAccelerationId, 6);
    EXPECT_EQ(dialog.controlText(DlgSAP::kAccelerationId), "0.7g");
    dialog.chooseEntry(DlgSAP::kMagnitudeId, 0);  // "6.5" stops at 0.6g
    EXPECT_EQ(dialog.controlText(DlgSAP::kAccelerationId), "0.6g");
    dialog.chooseEntry(DlgSAP::kMagnitudeId, 2);  // back to 8.0: the selection stays, 0.7g offered again
    EXPECT_EQ(dialog.controlText(DlgSAP::kAccelerationId), "0.6g");
    EXPECT_EQ(dialog.getCount(DlgSAP::kAccelerationId), 7);
    // No curve of the tables is bundled yet: the preview says so.
    EXPECT_EQ(static_cast<DlgSAP&>(dialog).preview().message(), "Response spectrum curve is not defined");
    dialog.clickButton(IDOK);
  });
  DlgSAP dialog;
  // The script above runs inside this call. Afterwards the editor still holds what OK accepted,
  // including the acceleration that was lowered to "0.6g" and not raised again.
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.editor().getSoilProfile(), "B");
  EXPECT_EQ(dialog.editor().getMagnitude(), "8.0");
  EXPECT_EQ(dialog.editor().getAcceleration(), "0.6g");
  EXPECT_EQ(dialog.editor().getFileName(), "M8B6.ars.txt");
}

TEST(ResponseSpectrum, ASiteFileGivesOnePointALineToTheEndOfTheFile) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<double> periods, values;
  } cases[] = {
      {"part.txt", kSiteFile, {0.0, 0.5, 2.0}, {0.5, 1.2, 0.3}},
      {"crlf.txt", "0.1 0.2\r\n0.3 0.4\r\n", {0.1, 0.3}, {0.2, 0.4}},
      // A line longer than 255 characters is read whole; a line of one number gives the value 0,
      // an empty line (0, 0), a word without a leading number 0.
      {"long.txt",
       "1.5" + std::string(300, ' ') + "0.9\n0.7\n\nx 2e-1s\n",
       {1.5, 0.7, 0.0, 0.0},
       {0.9, 0.0, 0.0, 0.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.name);
    writeFile(file.path(), c.bytes);
    // The vectors start with a stray 9.0, so a reader that appended to them instead of replacing
    // their content would fail the comparison.
    std::vector<double> periods{9.0}, values{9.0};
    // A line break at the very end adds no point: the "crlf.txt" case has two breaks and gives two
    // points. A last line without a break still counts, as the third point of "part.txt" shows.
    ASSERT_TRUE(ResponseSpectrumEditor::readSpectrumFile(file.path(), periods, values));
    EXPECT_EQ(periods, c.periods);
    EXPECT_EQ(values, c.values);
  }
  std::vector<double> periods{9.0}, values{9.0};
  // A file that cannot be opened returns false and also empties both vectors, so no earlier curve
  // survives a failed read.
  EXPECT_FALSE(
      ResponseSpectrumEditor::readSpectrumFile(test_support::tempPath("missing.txt"), periods, values));
  EXPECT_TRUE(periods.empty());
  EXPECT_TRUE(values.empty());
}

// Counts the pixels of a colour.
int pixelsOf(const QImage& image, QColor colour) {
  // Only exact matches count, so the blended pixels along a smoothed line are left out; callers
  // therefore compare with a threshold or with another picture, not with an exact number.
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
  return count;
}

TEST_F(DialogsTest, ASiteFileChosenInTheDialogIsDrawnAndUntickingIncludeGreysIt) {
  TempFile file("site.txt");
  writeFile(file.path(), kSiteFile);
  // The answer of the file dialog is queued before the script runs, because the click on Browse
  // asks for it at once.
  services.fileChoices.push_back({file.path()});
  scriptModal(DlgSAP::kTemplateId, [&](Dialog& dialog) {
    auto& sap = static_cast<DlgSAP&>(dialog);
    dialog.clickButton(DlgSAP::kSiteId);
    EXPECT_FALSE(dialog.GetDlgItem(DlgSAP::kSoilId)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(DlgSAP::kBrowseId)->isEnabled());
    dialog.clickButton(DlgSAP::kBrowseId);
    ASSERT_EQ(services.fileRequests.size(), 1u);
    EXPECT_EQ(services.fileRequests[0].defaultExtension, "txt");
    EXPECT_EQ(dialog.controlText(DlgSAP::kFileNameId), file.path());
    EXPECT_EQ(sap.editor().getPeriods(), (std::vector<double>{0.0, 0.5, 2.0}));
    EXPECT_EQ(sap.preview().message(), "");
    const QImage drawn = sap.preview().grab().toImage();
    EXPECT_GT(pixelsOf(drawn, plotColor(6)), 20);
    saveScreenshot(dialog, "special-sap-information", true);
    dialog.clickButton(DlgSAP::kSrssId);
    dialog.typeText(DlgSAP::kScaleFactorId, "0.25");

    // Unticking disables the controls but keeps their content: after OK the options still carry
    // the file, SRSS and 0.25, and only getResponseSpectrum() turns false.
    dialog.clickButton(DlgSAP::kIncludeId);
    for (int id : {DlgSAP::kAtc32Id, DlgSAP::kSiteId, DlgSAP::kFileNameId, DlgSAP::kBrowseId, DlgSAP::kSoilId,
                   DlgSAP::kMagnitudeId, DlgSAP::kAccelerationId, DlgSAP::kCqcId, DlgSAP::kSrssId,
                   DlgSAP::kScaleFactorId})
      EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
    const QImage grey = sap.preview().grab().toImage();
    EXPECT_EQ(pixelsOf(grey, plotColor(6)), 0);
    // The first picture may already contain this colour, for instance outside the curve, so the
    // test asks for an increase and not merely for its presence.
    EXPECT_GT(pixelsOf(grey, plotColor(7)), pixelsOf(drawn, plotColor(7)));
    dialog.clickButton(IDOK);
  });
  DlgSAP dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  SAPinput options;
  dialog.editor().copyTo(options);
  EXPECT_FALSE(options.getResponseSpectrum());
  EXPECT_TRUE(options.getUseFile());
  EXPECT_EQ(options.getSpectrumFile(), file.path());
  EXPECT_EQ(options.getModalCombination(), "SRSS");
  EXPECT_EQ(options.getScaleFactor(), 0.25);
  // These are the second numbers of the three lines of the site file, in file order.
  EXPECT_EQ(options.getAccelerations(), (std::vector<double>{0.5, 1.2, 0.3}));
}

TEST_F(DialogsTest, AFileThatCannotBeOpenedShowsTheMessageAndAnEmptyNameFailsAtOk) {
  scriptModal(DlgSAP::kTemplateId, [&](Dialog& dialog) {
    auto& sap = static_cast<DlgSAP&>(dialog);
    dialog.typeText(DlgSAP::kFileNameId, test_support::tempPath("nowhere.txt"));
    // The name is already in the field, so choosing the site file tries to read it. The failure
    // shows in the preview only; no message box appears.
    dialog.clickButton(DlgSAP::kSiteId);
    EXPECT_TRUE(sap.editor().getPeriods().empty());
    EXPECT_EQ(sap.preview().message(), "Response spectrum curve is not defined");
    EXPECT_TRUE(box.texts.empty());
    dialog.typeText(DlgSAP::kFileNameId, "");
    // The refused OK leaves the dialog open, so the script has to end it with Cancel below or
    // DoModal would not return.
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts,
              std::vector<std::string>{"File name must exist for a SAP response spectrum analaysis"});
    dialog.clickButton(IDCANCEL);
  });
  DlgSAP dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace

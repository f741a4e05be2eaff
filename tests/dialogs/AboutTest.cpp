// About Orvale: the version texts and the version history without its comment lines.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "core/ProgramVersion.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/RegisterDialogs.h"
#include "ui/DlgInformation.h"

namespace {

using namespace dialogs_test;

// Both scripts have to be in place before showAbout, because the dialogs are modal and the history
// opens from inside the script of the first one. The texts are kept in locals and compared after
// both have closed.
TEST(About, TheHistoryShowsItsLinesWithoutTheCommentsUnderTheVersionCaption) {
  const std::string version = ProgramVersion().getVersion();
  std::string caption, heading, body;
  scriptModal(DlgInformation::kTemplateId, [&](Dialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    heading = dialog.controlText(DlgInformation::kTitleId);
    body = dialog.controlText(DlgInformation::kBodyId);
    dialog.clickButton(IDOK);
  });
  scriptModal(DlgAbout::kTemplateId, [&](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "About Orvale");
    EXPECT_EQ(dialog.controlText(DlgAbout::kProductId), "Orvale");
    EXPECT_EQ(dialog.controlText(DlgAbout::kVersionId), "Version " + version);
    EXPECT_EQ(dialog.controlText(DlgAbout::kTitleId), "Halvern Bridge Analysis and Design");
    EXPECT_EQ(dialog.controlText(DlgAbout::kCompanyId), "The Orvale developers");
    EXPECT_EQ(dialog.controlText(DlgAbout::kSpecialBuildId), "");
    EXPECT_EQ(dialog.GetDlgItem(DlgAbout::kProductId)->font().pixelSize(), 30);
    EXPECT_TRUE(dialog.GetDlgItem(DlgAbout::kCompanyId)->font().bold());
    // isVisibleTo asks whether the frame would show if the dialog did, so the answer does not
    // depend on the dialog being on screen. The frame is hidden, yet the icon still has an area.
    EXPECT_FALSE(dialog.GetDlgItem(DlgAbout::kIconFrameId)->isVisibleTo(&dialog));
    EXPECT_FALSE(static_cast<DlgAbout&>(dialog).iconRect().isEmpty());
    saveScreenshot(dialog, "about");
    dialog.clickButton(DlgAbout::kHistoryButtonId);
    dialog.clickButton(IDOK);
  });
  // The shell hands over the lines through its registry.
  OrvaleApp app;
  // Declared after the application it is registered with, the registry is destroyed before it.
  DialogRegistry registry;
  registerDialogs(registry, app);
  registry.showAbout({"!x", "text", ""});
  EXPECT_EQ(caption, "Orvale " + version);
  EXPECT_EQ(heading, "Orvale Version History");
  // The line starting with "!" is dropped, and "text" with the empty line after it gives a single
  // CR LF.
  EXPECT_EQ(body, "text\r\n");
}

TEST(About, OnlyCommentLinesMeanThereIsNoHistory) {
  ScriptedBox box;
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"!one", "!two"}, std::vector<std::string>{}}) {
    // Cleared in each round, so the comparison below proves exactly one message for each list.
    box.texts.clear();
    scriptModal(DlgAbout::kTemplateId, [](Dialog& dialog) {
      dialog.clickButton(DlgAbout::kHistoryButtonId);
      dialog.clickButton(IDOK);
    });
    DlgAbout about;
    about.setVersionHistory(lines);
    // The message does not end the dialog: the script can still press OK afterwards, and that is
    // the result returned.
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(box.texts, std::vector<std::string>{"Unable to find version history file"});
  }
}

}  // namespace

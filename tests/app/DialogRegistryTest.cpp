// The shell opens the dialogs it cannot link through the registry the dialog library fills.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandUpdate.h"
#include "app/DialogRegistry.h"
#include "app/OrvaleApp.h"
#include "support/TempFiles.h"

namespace {

// Installs the registry for the test and puts the previous one back.
struct InstalledRegistry {
  // Runs after the registry member below is constructed, because members initialize in declaration
  // order, so a complete registry is what gets installed.
  InstalledRegistry() : previous(installDialogRegistry(&registry)) {}
  // The destructor body runs before the members are destroyed, so the previous registry is back in
  // place before this one goes.
  ~InstalledRegistry() { installDialogRegistry(previous); }
  DialogRegistry registry;
  DialogRegistry* previous;
};

TEST(DialogRegistry, ARegisteredCommandOpensWithItsObjectsAndAnUnregisteredOneIsDisabled) {
  InstalledRegistry installed;
  std::vector<std::pair<int, int>> opened;
  installed.registry.registerCommand(32917, [&opened](int first, int second) {
    opened.emplace_back(first, second);
    return DialogRegistry::kOk;
  });

  EXPECT_EQ(dialogRegistry().open(32917, 3), DialogRegistry::kOk);
  // With no handler for 32918, open answers kCancel by itself, and nothing is added to the
  // recorded calls.
  EXPECT_EQ(dialogRegistry().open(32918, 1, 2), DialogRegistry::kCancel);
  // The call open(32917, 3) left out its second object, which reaches the handler as -1, hence the
  // single pair {3, -1}.
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{3, -1}}));

  CommandUpdate spans(32917);
  CommandUpdate bents(32918);
  dialogRegistry().updateCommand(spans);
  dialogRegistry().updateCommand(bents);
  EXPECT_TRUE(spans.enabled);
  EXPECT_FALSE(bents.enabled);

  // Registering nothing takes a command out again.
  installed.registry.registerCommand(32917, nullptr);
  EXPECT_FALSE(dialogRegistry().isRegistered(32917));
}

TEST(DialogRegistry, HooksNobodyFilledAnswerAsCancel) {
  InstalledRegistry installed;
  DialogRegistry::ModelViewSettings settings;
  DialogRegistry::BentExportChoice choice;
  EXPECT_FALSE(dialogRegistry().askModelViewSettings(settings));
  EXPECT_FALSE(dialogRegistry().askBentExportChoice(DialogRegistry::BentProgram::quorvin, choice));
  EXPECT_EQ(dialogRegistry().showProgressNotice(), nullptr);

  installed.registry.modelViewSettings = [](DialogRegistry::ModelViewSettings& s) {
    s.horizontalAngle = 30.0;
    return true;
  };
  // The hook gets the settings by reference, so the 30.0 it writes shows in the caller's object.
  EXPECT_TRUE(dialogRegistry().askModelViewSettings(settings));
  EXPECT_EQ(settings.horizontalAngle, 30.0);
}

TEST(DialogRegistry, TheAboutBoxGetsTheVersionHistoryBesideTheProgram) {
  InstalledRegistry installed;
  // The starting entry tells a hook that never ran apart from one that ran with an empty list.
  std::vector<std::string> shown{"not called"};
  installed.registry.about = [&shown](const std::vector<std::string>& lines) { shown = lines; };
  const std::filesystem::path folder = test_support::tempPath("program");
  std::filesystem::create_directories(folder);
  // One line ends in CRLF and the last has no line end; both must arrive whole and without
  // line-end characters.
  test_support::writeText((folder / "VersionHistoryOrvale.txt").string(), "1.8.3\r\nlast line");
  OrvaleApp app;
  app.setProgramPath((folder / "orvale").string());
  app.OnAppAbout();
  EXPECT_EQ(shown, (std::vector<std::string>{"1.8.3", "last line"}));
  std::filesystem::remove_all(folder);
}

}  // namespace

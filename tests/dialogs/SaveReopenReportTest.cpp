// A value the program works out from one the engineer typed (the default f'ci of a concrete whose
// f'c was typed) is no short decimal. Saved and read back it must be the same double, or the
// reopened document reports otherwise than the window did: an allowable stress rounded at a half,
// a default compared with the code's, a controlling limit state chosen on a tie. Driven by keys and
// clicks on the real dialogs, in both unit systems.

#include <gtest/gtest.h>

#include <QListWidget>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "ReportLines.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgMaterialEditors.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/ConcreteMaterial.h"
#include "support/TempFiles.h"

namespace save_reopen_report_test {

class SaveReopenReportTest : public main_window_test::ExampleCopyTest {
 protected:
  SaveReopenReportTest() : ExampleCopyTest("save-reopen-report") {}

  const ConcreteMaterial* concrete(const std::string& name) {
    for (int i = 0; i < input().getNumMaterials(); ++i)
      if (input().getMaterial(i)->getName() == name) return dynamic_cast<const ConcreteMaterial*>(input().getMaterial(i));
    return nullptr;
  }
  std::vector<std::uint64_t> concreteBits(const std::string& name) {
    const ConcreteMaterial* material = concrete(name);
    if (material == nullptr) return {};
    return {std::bit_cast<std::uint64_t>(material->getFprimeC()), std::bit_cast<std::uint64_t>(material->getFci()),
            std::bit_cast<std::uint64_t>(material->getEci()), std::bit_cast<std::uint64_t>(material->getFr())};
  }
  // Materials..., the concrete's row clicked, Edit, f'c typed, OK in the editor and in the list.
  void typeFc(const std::string& name, const std::string& fc) {
    scriptModal(DlgMaterial::kTemplateId, [&](Dialog& window) {
      window.show();
      auto& list = *static_cast<QListWidget*>(window.GetDlgItem(DlgMaterial::kListId));
      int row = -1;
      for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().toStdString().find(name) != std::string::npos) row = i;
      ASSERT_GE(row, 0) << name;
      input_events::clickRow(list, row);
      scriptModal(DlgMaterialConcrete::kTemplateId, [&](Dialog& editor) {
        editor.show();
        input_events::typeInto(*editor.GetDlgItem(DlgMaterialConcrete::kFcId), fc);
        input_events::clickOn(*editor.GetDlgItem(IDOK));
      });
      input_events::clickOn(*window.GetDlgItem(DlgMaterial::kEditId));
      input_events::clickOn(*window.GetDlgItem(IDOK));
    });
    ASSERT_EQ(registry.open(DlgMaterial::kCommandId, 0, -1), DialogRegistry::kOk);
  }
};

}  // namespace save_reopen_report_test

namespace {

using save_reopen_report_test::SaveReopenReportTest;

TEST_F(SaveReopenReportTest, AWorkedOutDefaultSavedAndReadBackGivesTheWindowsReport) {
  const struct {
    const char* units;
    int command;
    const char* fc;
  } cases[] = {{"US", 32792, "5"}, {"SI", 32791, "34.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    ASSERT_NE(frame->openFromWindow(copy_), nullptr);
    ASSERT_TRUE(frame->OnCommand(c.command));
    typeFc("Concrete 28", c.fc);
    const std::vector<std::uint64_t> edited = concreteBits("Concrete 28");
    ASSERT_FALSE(edited.empty());

    ASSERT_TRUE(frame->OnCommand(command_ids::fileSave));
    const std::string windowReport = (folder_ / (std::string(c.units) + "-window.ovr")).string();
    analyzeAndSaveReport(windowReport);
    ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
    ASSERT_EQ(doc(), nullptr);

    ASSERT_NE(frame->openFromWindow(copy_), nullptr);
    // Every value the editor worked out is the one the window analysed, to the bit.
    EXPECT_EQ(concreteBits("Concrete 28"), edited);
    const std::string fileReport = (folder_ / (std::string(c.units) + "-reopened.ovr")).string();
    analyzeAndSaveReport(fileReport);
    report_lines::expectSameReports(windowReport, fileReport);
    ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
    std::filesystem::copy_file(main_window_test::exampleFile(), copy_, std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace

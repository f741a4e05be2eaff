#pragma once

// A dialog that embeds a sheet over its placeholder, as the owning dialogs do, and takes pictures
// of its pages for a person to look at.

#include <gtest/gtest.h>

#include <QPixmap>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ui/BaseDlg.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"

namespace page_test {

inline DialogTemplate sheetOwnerTemplate(int width, int height) {
  DialogTemplate dialog;
  dialog.id = 962;
  dialog.caption = "Sheet";
  dialog.width = width + 14;
  dialog.height = height + 36;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, width, height),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", width - 103, height + 14, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", width - 43, height + 14, 50, 14),
  };
  return dialog;
}

class SheetOwner : public BaseDlg {
 public:
  // The placeholder's size in dialog units.
  SheetOwner(PageSheet& sheet, int width, int height)
      : BaseDlg(sheetOwnerTemplate(width, height)), view(sheet) {}
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    return true;
  }
  SheetView view;
};

// One picture per (page index, file name), each page activated first.
inline void savePagePictures(SheetOwner& owner, PageSheet& sheet,
                             const std::vector<std::pair<int, std::string>>& pages) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  for (const auto& [index, name] : pages) {
    ASSERT_TRUE(sheet.setActivePage(index)) << name;
    const QPixmap picture = owner.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(owner)), "") << name;
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
  }
}

}  // namespace page_test

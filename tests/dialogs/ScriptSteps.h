#pragma once

#include <cstddef>

#include "DialogFixture.h"

namespace dialogs_test {

// OK, then Cancel when OK was refused (a refusal shows its message): a script never leaves
// the dialog open, and never overrides an accepted OK.
inline void confirmOrCancel(Dialog& dialog, const ScriptedBox& box) {
  const std::size_t shown = box.texts.size();
  dialog.clickButton(IDOK);
  if (box.texts.size() != shown) dialog.clickButton(IDCANCEL);
}

}  // namespace dialogs_test

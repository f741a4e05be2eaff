#pragma once

#include <vector>

#include "ui/PopupMenuService.h"

class Dialog;

// The popup of a "New  >>" button: the layer's popup (a test's when one is installed) at the
// button's top-right corner. The chosen command id, 0 for none.
int trackButtonMenu(const Dialog& dialog, int buttonId, const std::vector<PopupMenuService::Item>& items);

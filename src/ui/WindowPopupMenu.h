#pragma once

#include <memory>
#include <vector>

#include "ui/PopupMenuService.h"

class QMenu;
class QWidget;

// The popup menu of the window program.
class WindowPopupMenu : public PopupMenuService {
 public:
  explicit WindowPopupMenu(QWidget* parent = nullptr) : parent_(parent) {}

  int trackPopupMenu(const std::vector<Item>& items, int screenX, int screenY) override;

  // The menu as it will be shown, not yet run: for trackPopupMenu and for tests.
  std::unique_ptr<QMenu> makeMenu(const std::vector<Item>& items) const;

 private:
  QWidget* parent_;
};

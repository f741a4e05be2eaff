#pragma once

#include <cstdint>

// A view of the open document as the document sees it: the command id of its kind (model view
// 32933, report view 32934, graph view 32951, moving-truck view 32954) and an update that takes
// the hint mask of the change. The window that shows the view attaches it to the document and
// detaches it before it goes.
class DocumentView {
 public:
  virtual ~DocumentView() = default;

  virtual int getViewCommandId() const = 0;
  // The document changed; hint: the mask of the commands that ran, 0 for any other change.
  virtual void OnUpdate(std::int32_t hint) = 0;
  // Paint again from what the view holds, without rebuilding it.
  virtual void invalidateView() = 0;
};

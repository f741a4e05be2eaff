#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/BaseDlp.h"
#include "ui/PageSheet.h"
#include "ui/PropertySheet.h"

class CheckListBox;
class QPainter;
class TextMeasure;

// The window of a widget-free page: builds the page's template, mirrors the page's control table
// into the widgets, turns what the user does into the page's calls and paints what the page asks
// for. It holds no values of its own; the page's exchanges run on the page.
class PageView : public PropertyPage, private PageListener {
 public:
  explicit PageView(BaseDlp& page);
  ~PageView() override;

  BaseDlp& page() const { return page_; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  // Drawing of the page's own (a preview), in the page's coordinates, after the controls.
  void setDrawing(std::function<void(QPainter&)> drawing) { drawing_ = std::move(drawing); }

 protected:
  void OnPaint(QPainter& painter) override;

 private:
  void controlChanged(int id) override;
  void focusChanged() override;
  void repaintRequested() override;
  void pageToScreen(int& x, int& y) const override;
  void mirror(int id);
  void forward(int id, Notification notification);
  void forwardLineCheck(CheckListBox& list, int id, int line);

  BaseDlp& page_;
  std::unique_ptr<TextMeasure> measure_;
  std::function<void(QPainter&)> drawing_;
  bool mirroring_ = false;
};

// The window of a widget-free sheet: one page view per page, in tab order, put over the dialog's
// placeholder. Activating a page of the sheet, by the user's tab click or the dialog's call,
// reaches the same page cores.
class SheetView : public PropertySheet {
 public:
  explicit SheetView(PageSheet& sheet, QWidget* parent = nullptr);
  ~SheetView() override;

  void embed(Dialog& dialog, int placeholderId = 1131);
  PageView& pageView(int index) const { return *views_.at(static_cast<std::size_t>(index)); }
  PageSheet& sheet() const { return sheet_; }

 private:
  PageSheet& sheet_;
  std::vector<std::unique_ptr<PageView>> views_;
};

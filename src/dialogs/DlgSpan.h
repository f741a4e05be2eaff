#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/SpansEditor.h"
#include "sheets/DlsSpan.h"
#include "ui/BaseDlg.h"

class AppManager;
class CommandSink;
class SheetView;

// The span sheet as the spans editor meets it.
class SheetSpanPages : public SpanPages {
 public:
  explicit SheetSpanPages(DlsSpan& sheet) : sheet_(sheet) {}
  void show(const SpanValues& values) override { sheet_.showSpan(values); }
  void enable(bool anySpan) override { sheet_.enablePages(anySpan); }
  std::string read(SpanValues& values) const override { return sheet_.readSpan(values); }
  std::vector<std::string> state() const override { return sheet_.shownState(); }
  bool validateActivePage() override { return sheet_.validateActivePage(); }

 private:
  DlsSpan& sheet_;
};

// "Spans": the list of spans, the label and length of the one on show and its six pages. Changes
// reach the document as undoable commands on Apply and OK.
class DlgSpan : public BaseDlg {
 public:
  static constexpr int kTemplateId = 222;
  static constexpr int kCommandId = 32917;
  enum : int {
    IDC_LIST = 1050,
    IDC_LABEL = 1101,
    IDC_LENGTH = 1156,
    IDC_PLACEHOLDER = 1131,
    IDC_NEW = 1070,
    IDC_COPY = 1072,
    IDC_DELETE = 1074,
    IDC_ATTACH = 1155,
    IDC_APPLY = 12321,
  };

  DlgSpan(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgSpan() override;

  static DialogTemplate dialogTemplate();

  // Before the dialog opens: the span (by model index) shown first.
  void setInitialSpan(int index) { editor_.setInitialSpan(index); }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  SpansEditor& editor() { return editor_; }
  DlsSpan& sheet() { return sheet_; }
  SheetView& sheetView() const { return *view_; }

 private:
  void fillSpanList();
  void showControls();
  void updateButtons();
  // After an action: the list, the fields and the buttons again, or the selection back.
  void follow(bool done);
  void onLabelChange();
  void onLengthDropDown();
  void onSelectSpan();
  bool pickPlace(const std::vector<Span*>& chain, Span& span, int& behind, int& ahead);

  DlsSpan sheet_;
  SheetSpanPages pages_;
  SpansEditor editor_;
  std::unique_ptr<SheetView> view_;
};

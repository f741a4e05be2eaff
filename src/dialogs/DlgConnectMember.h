#pragma once

#include <vector>

#include "dialogs/ConnectMemberEditor.h"
#include "ui/BaseDlg.h"

class Bent;
class BridgeSupport;
class Span;

// "Connections": the picker of the place where a span, a bent or a support is attached. The span,
// bent and support dialogs make it, set their object, run it and read the place after OK.
class DlgConnectMember : public BaseDlg {
 public:
  static constexpr int kTemplateId = 248;
  static constexpr int kHeadingId = 1192;
  static constexpr int kListId = 1050;

  explicit DlgConnectMember(QWidget* parent = nullptr);
  ~DlgConnectMember() override;

  static DialogTemplate dialogTemplate();

  // The spans in bridge order and the object to place; the spans are not owned.
  void setSpan(const std::vector<Span*>& spans, Span* span);
  void setBent(const std::vector<Span*>& spans, Bent* bent);
  void setSupport(const std::vector<Span*>& spans, BridgeSupport* support);

  int getPlace() const { return editor_.getPlace(); }
  int getSpanBefore() const { return editor_.getSpanBefore(); }
  int getSpanAfter() const { return editor_.getSpanAfter(); }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

  ConnectMemberEditor& editor() { return editor_; }

 private:
  ConnectMemberEditor editor_;
};

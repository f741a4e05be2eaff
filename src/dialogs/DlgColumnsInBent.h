#pragma once

#include "dialogs/PickerEditors.h"
#include "ui/BaseDlg.h"

class SpinButton;

// "How many column in this bent?": the column count of a new bent, for the bent dialog.
class DlgColumnsInBent : public BaseDlg {
 public:
  static constexpr int kTemplateId = 230;
  static constexpr int kCountId = 1104;
  static constexpr int kSpinId = 1210;

  explicit DlgColumnsInBent(QWidget* parent = nullptr);
  ~DlgColumnsInBent() override;

  static DialogTemplate dialogTemplate();

  int getColumnCount() const { return editor_.count; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

  SpinButton& spin() const;
  ColumnCountEditor& editor() { return editor_; }

 private:
  ColumnCountEditor editor_;
};

// "Make a Selection": one line of a list, answered by the line's value. The cable dialog asks
// with it which frame a new cable belongs to.
class DlgSelection : public BaseDlg {
 public:
  static constexpr int kTemplateId = 293;
  static constexpr int kListId = 1050;

  explicit DlgSelection(QWidget* parent = nullptr);
  ~DlgSelection() override;

  static DialogTemplate dialogTemplate();

  // An empty caption keeps "Make a Selection".
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  // Of equal length.
  void setItems(std::vector<std::string> texts, std::vector<int> values) {
    editor_.setItems(std::move(texts), std::move(values));
  }
  int getSelectedValue() const { return editor_.getSelectedValue(); }

  bool OnInitDialog() override;
  void OnSelChange();
  void OnDoubleClick();

  SelectionEditor& editor() { return editor_; }

 private:
  void updateOkButton();

  std::string caption_;
  SelectionEditor editor_;
};

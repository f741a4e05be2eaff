#pragma once

#include <string>
#include <vector>

#include "dialogs/ArbitraryShapeEditor.h"
#include "dialogs/BaseDlgShape.h"

// "Arbitrary Shape" (template 215): a section given by its eight properties. The fields that
// every other shape dialog fills with computed properties are this dialog's input: editable,
// always enabled, never rewritten while the user types, and always the gross record whatever the
// cracked switch says. Typing redraws the preview only.
class DlgShapeArbitrary : public BaseDlgShape {
 public:
  static constexpr int kTemplateId = 215;
  static constexpr int kDisplayId = 1195;
  static constexpr int kWigglesId = 1104;
  static constexpr int kRatioId = 1154;
  static constexpr int kWigglesLabelId = 1193;
  static constexpr int kRatioLabelId = 1194;

  explicit DlgShapeArbitrary(QWidget* parent = nullptr);
  ~DlgShapeArbitrary() override;

  static DialogTemplate dialogTemplate();

  void setNameList(std::vector<std::string> names, int ownIndex) {
    editor_.setNameList(std::move(names), ownIndex);
  }
  void showShape(const BaseShape& shape) { editor_.showShape(shape); }
  void storeShape(BaseShape& shape) const { editor_.storeShape(shape); }
  bool isModified() const { return editor_.isModified(); }
  ArbitraryShapeEditor& editor() { return editor_; }

  void DoDataExchange(DataExchange& exchange) override;
  // The wiggle fields are enabled while "Display as Rectangle" is ticked; the property fields
  // are the input and stay enabled.
  void enablePropertyFields() override;
  // Only the cracked marker: the property fields hold the typed gross values, and writing
  // computed (perhaps cracked) values into them would store factored values as gross ones.
  void showProperties() override;
  void onInputChanged();

 protected:
  void readLiveFields() override;

 private:
  ArbitraryShapeEditor editor_;
};

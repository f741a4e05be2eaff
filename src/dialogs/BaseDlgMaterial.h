#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/MaterialEditors.h"
#include "ui/BaseDlg.h"

// The base of the four material editors: the name, the density (SI) or unit
// weight (US), the elastic modulus, the shear modulus with "User Specified
// (G)", Poisson's ratio and the thermal coefficient. While G is not the user's
// it follows every keystroke of E and Poisson's ratio. The materials list
// drives it: setNameList, showMaterial, DoModal, isModified, storeMaterial.
class BaseDlgMaterial : public BaseDlg {
 public:
  static constexpr int kNameId = 1101;
  static constexpr int kHeavinessLabelId = 1230;
  static constexpr int kHeavinessId = 1109;
  static constexpr int kModulusId = 1110;
  static constexpr int kShearId = 1111;
  static constexpr int kUserShearId = 1214;
  static constexpr int kPoissonId = 1112;
  static constexpr int kCoefficientId = 1117;
  static constexpr int kCoefficientLabelId = 1231;

  ~BaseDlgMaterial() override;

  void setNameList(std::vector<std::string> names, int ownIndex) {
    editor_.setNameList(std::move(names), ownIndex);
  }
  void showMaterial(const BaseMaterial& material) { editor_.showMaterial(material); }
  void storeMaterial(BaseMaterial& material) const { editor_.storeMaterial(material); }
  bool isModified() const { return editor_.isModified(); }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  virtual void updateControls();
  void recomputeShearModulus();

 protected:
  // One line of a material template: a label, a field and perhaps a "User
  // Specified" box.
  struct Row {
    Row(int labelId, std::string label, int fieldId, ControlKind kind, int checkId = 0,
        std::string checkLabel = {})
        : labelId(labelId),
          label(std::move(label)),
          fieldId(fieldId),
          kind(kind),
          checkId(checkId),
          checkLabel(std::move(checkLabel)) {}
    int labelId;
    std::string label;
    int fieldId;
    ControlKind kind;
    int checkId;
    std::string checkLabel;
  };
  // The rows one under the other, the note below them, then OK and Cancel;
  // extra controls are added as given.
  static DialogTemplate materialTemplate(int id, const std::string& caption, const std::vector<Row>& rows,
                                         const std::string& note, std::vector<ControlTemplate> extra = {},
                                         int extraHeight = 0);
  // The rows of the common values, the modulus labelled as the kind says.
  static std::vector<Row> commonRows(const std::string& modulusLabel, int modulusCheckId = 0,
                                     const std::string& modulusCheckLabel = "");

  BaseDlgMaterial(DialogTemplate dialogTemplate, MaterialEditor& editor, QWidget* parent);
  // False while the dialog fills its controls: the live computations wait for
  // the values shown.
  bool ready() const { return ready_; }
  // The modulus the dialog computed and shows with this text; G follows the value while the
  // field still shows the text.
  void setComputedModulus(std::string text, std::optional<double> value) {
    computedModulusText_ = std::move(text);
    computedModulus_ = value;
  }
  static void failUnlessOk(DataExchange& exchange, const std::string& answer) {
    if (answer != "OK") failValidation(exchange, answer);
  }

 private:
  MaterialEditor& editor_;
  bool ready_ = false;
  std::string computedModulusText_;
  std::optional<double> computedModulus_;
};

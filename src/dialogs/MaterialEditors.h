#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "units/UnitKeys.h"

class BaseMaterial;

// The widget-free halves of the material editors. Every number goes through the
// unit converter and the open document's design specification: a unit slip here
// would be wrong everywhere.
//
// The common values are held as texts: the name, the density (SI) or unit
// weight (US), the elastic and shear moduli, Poisson's ratio (4 decimals) and
// the thermal coefficient (8 decimals per degree of the user's scale: the value
// held per internal degree is divided by 5/9 in SI). Texts are kept as first
// shown and as bound by the dialog's exchange; a change is any bound text
// differing from its shown one, so retyping 0.2000 as 0.20 counts.
class MaterialEditor {
 public:
  enum Text { kName, kHeaviness, kModulus, kShear, kPoisson, kCoefficient, kTextCount };
  using Texts = std::array<std::string, kTextCount>;

  MaterialEditor() = default;
  virtual ~MaterialEditor();
  MaterialEditor(const MaterialEditor&) = delete;
  MaterialEditor& operator=(const MaterialEditor&) = delete;

  void setNameList(std::vector<std::string> names, int ownIndex);
  virtual void showMaterial(const BaseMaterial& material);
  // The bound values into the material, which is computed again.
  virtual void storeMaterial(BaseMaterial& material) const;
  virtual bool isModified() const;

  // The exchange's checks in their order, each on its bound value.
  std::string exchangeName();
  std::string exchangeHeaviness() const;
  std::string exchangeModulus() const;
  std::string exchangeShear() const;
  std::string exchangePoisson() const;
  std::string exchangeCoefficient() const;
  // Every check of the exchange in order (the kind's after the common ones),
  // for callers without a window; "OK" or the first message.
  virtual std::string checkExchange();

  // The live shear modulus from the modulus and Poisson texts of the fields:
  // the text to show, or "" when it cannot be computed (a modulus that does not
  // convert, a ratio with text left over or outside (0, 1]).
  static std::string liveShearModulus(const std::string& modulusText, const std::string& poissonText);
  // The same for this editor's fields: while both still show the material's own values, G comes
  // from those values themselves, as the document and the report have it, not from the modulus
  // rounded to its field (4291.19 ksi gives 1788.00 where 4291.185 gives 1787.99).
  // A modulus the dialog has just computed (typing f'c) is given with its exact value: while its
  // field still shows that computation, G comes from the value, as the stored material will have it.
  std::string shownShearModulus(const std::string& modulusText, const std::string& poissonText,
                                std::optional<double> computedModulus = std::nullopt) const;

  // Whether the user's unit system is SI; the heaviness, the coefficient and
  // the labels follow it.
  static bool isSI();
  static std::string coefficientText(double perInternalDegree);
  // The coefficient text as strtod reads it, back per internal degree.
  static double coefficientValue(const std::string& text);
  // A value as the dialog would show it: formatted with its unit and standard
  // decimals, read back.
  static double roundShown(double value, UnitKey key);

  Texts shownTexts;
  // The numbers the shown texts were made from (the name's place unused): a field still showing
  // its text stores its number, not the rounded text.
  std::array<double, kTextCount> shownValues{};
  Texts boundTexts;
  int shownUserG = 0;
  int boundUserG = 0;

 private:
  std::vector<std::string> nameList_;
  int ownIndex_ = -1;
};

// A live recomputation's outcome: the target's text ("" when it cannot be
// computed) and, when the computation decided it, the warning label's text.
struct LiveValue {
  std::string text;
  std::optional<std::string> warning;
  // The value the text shows, unrounded (internal units), when there is one.
  std::optional<double> value;
};

class ConcreteMaterialEditor : public MaterialEditor {
 public:
  enum ConcreteText { kFc, kFci, kWc, kEci, kFr, kConcreteTextCount };
  // wc, Ec, Eci and Fr given by the user.
  enum Flag { kWcByUser, kEcByUser, kEciByUser, kFrByUser, kFlagCount };

  void showMaterial(const BaseMaterial& material) override;
  void storeMaterial(BaseMaterial& material) const override;
  bool isModified() const override;
  std::string checkExchange() override;
  // The kind's checks after the common ones: f'c, fci, wc, Eci and Fr in this
  // order.
  std::string exchangeConcrete(int text) const;

  // The formulas of the document's specification on the fields' texts.
  static LiveValue liveUnitWeightEc(const std::string& fcText);
  // With wcFromFcText, wc is computed from that f'c as the stored material computes it, not read
  // from its rounded text.
  static LiveValue liveModulus(const std::string& strengthText, const std::string& wcText,
                               const std::string* wcFromFcText = nullptr);
  static LiveValue liveRupture(const std::string& fcText);

  std::array<std::string, kConcreteTextCount> shownConcrete;
  std::array<double, kConcreteTextCount> shownConcreteValues{};
  std::array<std::string, kConcreteTextCount> boundConcrete;
  std::array<int, kFlagCount> shownFlags{};
  std::array<int, kFlagCount> boundFlags{};
};

class SteelMaterialEditor : public MaterialEditor {
 public:
  void showMaterial(const BaseMaterial& material) override;
  void storeMaterial(BaseMaterial& material) const override;
  bool isModified() const override;
  std::string checkExchange() override;
  std::string exchangeFy() const;

  std::string shownFy;
  double shownFyValue = 0.0;
  std::string boundFy;
};

class PrestressMaterialEditor : public MaterialEditor {
 public:
  void showMaterial(const BaseMaterial& material) override;
  void storeMaterial(BaseMaterial& material) const override;
  bool isModified() const override;
  std::string checkExchange() override;
  std::string exchangeFpu() const;
  // fpy, then fpy against fpu (equal passes).
  std::string exchangeFpy() const;

  std::string shownFpu, boundFpu;
  std::string shownFpy, boundFpy;
  double shownFpuValue = 0.0, shownFpyValue = 0.0;
  // 0 "Low-Lax Strand", 1 "Stress Relieved Strand".
  int shownRelax = 0;
  int boundRelax = 0;
};

// An arbitrary material has the common values only.
class ArbitraryMaterialEditor : public MaterialEditor {};

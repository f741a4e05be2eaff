// The materials and the spring stiffnesses of the input summary.

#include <algorithm>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Stiffness.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;
using Rows = std::vector<Cells>;

// Goes in a column of its own to the right of the value, in the six-column concrete table only.
// The blanks in front keep it clear of the number.
constexpr const char* kUserMark = "  (user)";
// The mark of the five-column tables stands left of the shear modulus label it belongs to.
constexpr const char* kUserMarkBefore = "(user)  ";

// Unit system 0 is SI, and any other value is treated as US. Weight and the concrete coefficient
// both rest on this choice.
bool isSi(const AppManager& manager) {
  return manager.getUserUnitSystem() == 0;
}

// The material's weight as the unit system shows it: a density in SI, a unit weight in US.
struct Weight {
  // The flag is settled first, then the unit and the label are taken from it, so the number, its
  // symbol and its label belong to the same system. The minimum number of decimals counts for US
  // unit weights only.
  Weight(const AppManager& manager, int minimumUnitWeightDecimals)
      : si(isSi(manager)),
        unit(RGenInputSummary::UnitColumn::of(si ? unit_key::kDensity : unit_key::kUnitWeight)),
        label(si ? "Density:" : "Unit Weight:") {
    // Raises the decimals but never lowers them: with a minimum of 3, a unit showing 1 decimal
    // goes to 3 and one showing 4 stays at 4.
    if (!si) unit.decimals = std::max(unit.decimals, minimumUnitWeightDecimals);
  }
  // Reads the density or the unit weight by the same flag that chose the unit. Mixing the two
  // would print one quantity with the symbol of the other.
  std::string of(const BaseMaterial& material) const {
    return unit.withSymbol(si ? material.getDensity() : material.getUnitWeight());
  }

  // Has to be declared before unit and label: members are initialised in the order of declaration,
  // and the initialisers of both read it.
  bool si;
  RGenInputSummary::UnitColumn unit;
  std::string label;
};

// Used for Poisson's ratio, which has no unit, so no conversion is involved.
std::string ratioText(double ratio) {
  return report_numbers::fixedOrExponent(ratio, 3);
}

// Steels, prestressing or not, print the same three rows but for their strengths: the weight
// beside Poisson's ratio; the ultimate strength (label and value, or two blanks) beside the elastic
// modulus; the yield strength beside the shear modulus, marked where the user gave that.
Rows steelRows(const AppManager& manager, const BaseMaterial& material, const Cells& ultimate,
               const std::string& modulusLabel, const std::string& yieldLabel, double yield) {
  // A minimum of 0 leaves the decimals of the unit as the user's settings give them.
  const Weight weight(manager, 0);
  const RGenInputSummary::UnitColumn stress = RGenInputSummary::UnitColumn::of(unit_key::kStress);
  // Each row has five cells, the third being the gap that also takes the user mark. The ultimate
  // strength must bring two cells, as at() throws std::out_of_range on a shorter list; blanks keep
  // the modulus in its column.
  return {{weight.label, weight.of(material), "", "Poisson's Ratio:", ratioText(material.getPoissonsRatio())},
          {ultimate.at(0), ultimate.at(1), "", modulusLabel, stress.withSymbol(material.getElasticModulus())},
          {yieldLabel, stress.withSymbol(yield), material.getShearModulusByUser() ? kUserMarkBefore : "",
           "Shear Modulus:", stress.withSymbol(material.getShearModulus())}};
}

// An unknown type prints "?", and writeStiffnesses then leaves the table without body rows.
std::string stiffnessTypeText(int type) {
  switch (type) {
    case Stiffness::TRANSLATION:
      return "Translation";
    case Stiffness::ROTATION:
      return "Rotation";
    case Stiffness::FULL6X6:
      return "Full 6x6";
    default:
      return "?";
  }
}

}  // namespace

// Sends each material to the writer for its class, and each writer builds its rows and passes them
// to addMaterialTable. Without materials not even the section title is printed.
void RGenInputSummary::writeMaterials() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumMaterials();
  if (count < 1) return;

  addSectionTitle("Material Information");
  for (int i = 0; i < count; ++i) {
    const BaseMaterial* material = input.getMaterial(i);
    // A null entry is skipped here, as the writers take references.
    if (material == nullptr) continue;
    // The first cast that succeeds decides. A class derived from one of these three would land in
    // its base's writer unless it is tested earlier, and whatever matches none is written as
    // arbitrary, with only the values BaseMaterial offers.
    if (const auto* concrete = dynamic_cast<const ConcreteMaterial*>(material))
      writeConcreteMaterial(*concrete);
    else if (const auto* prestress = dynamic_cast<const PrestressMaterial*>(material))
      writePrestressMaterial(*prestress);
    else if (const auto* steel = dynamic_cast<const SteelMaterial*>(material))
      writeSteelMaterial(*steel);
    else
      writeArbitraryMaterial(*material);
  }
}

// Lays out the rows of every kind of material under one common header row. The rows must not be
// empty, since the first one gives the number of columns; each needs the same number of cells, and
// at least five, because the header writes its fourth and fifth.
void RGenInputSummary::addMaterialTable(const BaseMaterial& material, const std::string& kind,
                                        const std::vector<std::vector<std::string>>& rows) {
  const int columns = static_cast<int>(rows.front().size());
  ReportTable table = makeTable(1, columns, 0, 1, 18.0);
  // Starts blank in the full width, so the header fits both the five-column and the six-column
  // tables.
  Cells header(rows.front().size(), "");
  header[0] = abbreviateText(material.getName(), maxNameLength_, "end") + " data";
  header[3] = "Material:";
  header[4] = kind;
  setRightAlignedRow(table, 1, header);
  for (const Cells& row : rows) addRightAlignedRow(table, row);
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
  // Six columns are the sign of a concrete table. Another material passed with six cells would get
  // this layout as well.
  if (columns == 6) {
    // Concrete: its marks stand right of the values they mark.
    table.setColumnAlignment(3, ReportText::left);
    table.setColumnAlignment(6, ReportText::left);
    table.setColumnWidth(6, 5.0);
  }
  addLineFeed(2);
  chapter_->add(table);
}

// Builds rows of six cells: label, value and mark on the left, then the same on the right. Each
// mark is blank unless the user gave the value beside it.
void RGenInputSummary::writeConcreteMaterial(const ConcreteMaterial& material) {
  const AppManager* manager = document();
  if (manager == nullptr) return;
  // Three decimals are the least for a US unit weight of concrete: with two, 0.148 and 0.152 would
  // both read 0.15. In SI the minimum has no effect.
  const Weight weight(*manager, 3);
  const UnitColumn stress = UnitColumn::of(unit_key::kStress);
  const auto mark = [](bool byUser) { return std::string(byUser ? kUserMark : ""); };

  // Every value is read before anything is added: a material that is not computed adds nothing.
  const std::string weightText = weight.of(material);
  // The weight used for the elastic modulus goes through the same unit as the weight above it, so
  // both show the same symbol and decimals and can be compared.
  const std::string weightEc =
      weight.unit.withSymbol(weight.si ? material.getDensityEc() : material.getUnitWeightEc());
  const std::string ratio = ratioText(material.getPoissonsRatio());
  const std::string modulus = stress.withSymbol(material.getElasticModulus());
  const std::string shearModulus = stress.withSymbol(material.getShearModulus());
  const std::string fc = stress.withSymbol(material.getFprimeC());
  const std::string fci = stress.withSymbol(material.getFci());
  const std::string eci = stress.withSymbol(material.getEci());
  // Read for every concrete, though its row is added only when the user gave the value.
  const std::string fr = stress.withSymbol(material.getFr());
  // Coefficients are held per degree Fahrenheit; a Celsius degree is 9/5 of one.
  const double coefficient = material.getTemperatureCoeff() / (weight.si ? 5.0 / 9.0 : 1.0);
  const std::string coefficientText = report_numbers::fixedOrExponent(coefficient, 8) + " /" +
                                      unitConverter.getUserUnitSymbol(unit_key::kTemperature);

  Rows rows{
      {weight.label, weightText, "", "Poisson's Ratio:", ratio, ""},
      {weight.si ? "Density (Ec):" : "Unit Weight (Ec):", weightEc, mark(material.getWcByUser()),
       "Elastic Modulus (Ec):", modulus, mark(material.getEcfByUser())},
      {"Concrete Strength (f'c):", fc, "", "Shear Modulus:", shearModulus,
       mark(material.getShearModulusByUser())},
      {"Initial Strength (fci):", fci, "", "Initial Modulus (Eci):", eci, mark(material.getEciByUser())},
      {"Temperature Coefficient :", coefficientText, "", "", "", ""},
  };
  // The row exists only for a value the user gave, so its mark needs no test.
  if (material.getFrByUser()) rows.push_back({"", "", "", "Modulus of Rupture (Fr):", fr, kUserMark});
  addMaterialTable(material, "Concrete", rows);
}

// Uses the common steel rows with the ultimate strength filled in.
void RGenInputSummary::writePrestressMaterial(const PrestressMaterial& material) {
  const AppManager* manager = document();
  if (manager == nullptr) return;
  const UnitColumn stress = UnitColumn::of(unit_key::kStress);
  addMaterialTable(
      material, "Prestress Steel",
      steelRows(*manager, material, {"Ultimate Strength (fpu):", stress.withSymbol(material.getFpu())},
                "Elastic Modulus (Ep):", "Yield Strength (fpy):", material.getFpy()));
}

// Passes two blanks for the ultimate strength, so the second row still carries the elastic modulus
// and the table keeps the shape of the prestressing one.
void RGenInputSummary::writeSteelMaterial(const SteelMaterial& material) {
  const AppManager* manager = document();
  if (manager == nullptr) return;
  addMaterialTable(material, "Steel",
                   steelRows(*manager, material, {"", ""},
                             "Elastic Modulus (Es):", "Yield Strength (fy):", material.getFy()));
}

// Has no strengths to show, so two rows are enough. The elastic modulus moves up beside the
// weight, and Poisson's ratio takes the left side of the second row.
void RGenInputSummary::writeArbitraryMaterial(const BaseMaterial& material) {
  const AppManager* manager = document();
  if (manager == nullptr) return;
  const Weight weight(*manager, 0);
  const UnitColumn stress = UnitColumn::of(unit_key::kStress);
  const Cells first{weight.label, weight.of(material), "",
                    "Elastic Modulus:", stress.withSymbol(material.getElasticModulus())};
  // The mark in the third cell belongs to the shear modulus on its right, not to Poisson's ratio
  // on its left.
  const Cells second{"Poisson's Ratio:", ratioText(material.getPoissonsRatio()),
                     material.getShearModulusByUser() ? kUserMarkBefore : "",
                     "Shear Modulus:", stress.withSymbol(material.getShearModulus())};
  addMaterialTable(material, "Arbitrary", {first, second});
}

// Writes one table for each stiffness. The type decides both the second header row and the body,
// so the two are chosen together in the branches below.
void RGenInputSummary::writeStiffnesses() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumStiffnesses();
  if (count < 1) return;

  addSectionTitle("Stiffness Information");
  // The three units are set once for all tables: translation for a force against a displacement,
  // rotation for a moment against a rotation, and coupling for terms that mix the two.
  const UnitColumn translation = UnitColumn::of(unit_key::kStiffnessTranslation);
  const UnitColumn rotation = UnitColumn::of(unit_key::kStiffnessRotation);
  const UnitColumn coupling = UnitColumn::of(unit_key::kStiffnessCoupling);
  static const char* const kDirections[] = {"F1", "F2", "F3", "M1", "M2", "M3"};

  for (int i = 0; i < count; ++i) {
    const Stiffness* stiffness = input.getStiffness(i);
    // A null entry is skipped without a table; the remaining ones still follow in order.
    if (stiffness == nullptr) continue;
    const int type = stiffness->getStiffnessType();
    ReportTable table = makeTable(2, 7, 1, 2, 18.0);
    setRightAlignedRow(table, 1,
                       {abbreviateText(stiffness->getName(), maxNameLength_, "end") + " data", "",
                        "Type:", stiffnessTypeText(type), "", "", ""});
    // Looks a term up by its key, such as "KF1F1", and formats it. The caller picks the unit,
    // which has to match the letters in the key.
    const auto term = [stiffness](const std::string& key, const UnitColumn& unit) {
      return unit.withSymbol(stiffness->getTerm(key));
    };
    // Body rows take the cells of the body columns; the header column holds the row's label.
    const auto addBodyRow = [&table](const std::string& label, const Cells& cells) {
      // The row must be added first, because the label is set by the row number that addRow
      // returns. The cells passed are six, one fewer than the table's columns, as the label's
      // column is not among them.
      const int row = table.addRow(cells);
      table.setCellText(row, 1, label);
      table.setRowAlignment(row, ReportText::right);
    };
    // Has seven cells, with the first over the label column. It stays blank for an unknown type.
    Cells second(7, "");
    if (type == Stiffness::TRANSLATION) {
      // The headings have a leading blank that the body cells lack, so each value still falls
      // under its own name.
      second = {"", "KF1F1", "KF2F2", "KF3F3", "", "", ""};
      addBodyRow("", {term("KF1F1", translation), term("KF2F2", translation), term("KF3F3", translation), "",
                      "", ""});
    } else if (type == Stiffness::ROTATION) {
      second = {"", "KM1M1", "KM2M2", "KM3M3", "", "", ""};
      addBodyRow("", {term("KM1M1", rotation), term("KM2M2", rotation), term("KM3M3", rotation), "", "", ""});
    } else if (type == Stiffness::FULL6X6) {
      second = {"", "F1", "F2", "F3", "M1", "M2", "M3"};
      for (int row = 0; row < 6; ++row) {
        Cells cells(6, "");
        // Starting at the diagonal prints the upper half only, 6 + 5 + 4 + 3 + 2 + 1 = 21 terms.
        // The row of F3 leaves its first two cells blank.
        for (int column = row; column < 6; ++column) {
          const bool rowForce = row < 3;
          const bool columnForce = column < 3;
          // Indexes 0 to 2 are forces and 3 to 5 moments. Row 1 with column 4 is F2 with M2: the
          // key is "KF2M2" and the unit is coupling. F2 with F3 takes translation, M1 with M3
          // takes rotation.
          const UnitColumn& unit = rowForce && columnForce     ? translation
                                   : !rowForce && !columnForce ? rotation
                                                               : coupling;
          cells[static_cast<std::size_t>(column)] =
              term(std::string("K") + kDirections[row] + kDirections[column], unit);
        }
        addBodyRow(kDirections[row], cells);
      }
    }
    // Filled only now because its texts depend on the type; makeTable has already set row 2 aside
    // as a header row, so the body rows added before it are not disturbed.
    setRightAlignedRow(table, 2, second);
    table.setColumnAlignment(1, ReportText::left);
    table.setColumnWidth(1, 3.0);
    addLineFeed(2);
    chapter_->add(table);
  }
}

#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/BaseDlp.h"

class BridgeModelInput;

// The bridge's general design data: structure type, seismic zone, environment, humidity, ducts,
// concrete density and the reinforcement limits. The controls are read only at OK.
class DlpGeneralData : public BaseDlp {
 public:
  enum : int {
    IDC_STRUCTURE_TYPE = 1328,
    IDC_SEISMIC = 1106,
    IDC_ENVIRONMENT = 1179,
    IDC_HUMIDITY = 21315,
    IDC_GROUTING = 1413,
    IDC_DUCT_DIAMETER = 1353,
    IDC_DENSITY = 1109,
    IDC_AGGREGATE = 1354,
    IDC_SPACING = 1440,
    IDC_INCLINATION = 1138,
  };
  // The five choice lists, in this order.
  enum Choice { structureType, seismicZone, environment, ductGrouting, concreteDensity };
  static constexpr std::array<int, 5> kChoiceIds = {IDC_STRUCTURE_TYPE, IDC_SEISMIC, IDC_ENVIRONMENT,
                                                    IDC_GROUTING, IDC_DENSITY};

  // The model is written by storeToModel (not owned).
  explicit DlpGeneralData(BridgeModelInput* model);
  ~DlpGeneralData() override;

  void loadFromModel();
  void fillLists();
  void showValues();
  // Reads and checks the controls in a fixed order; the first failure is reported and answers
  // false.
  bool readValues();
  bool isModified() const;
  // Writes the members when they differ from the model; true when it wrote.
  bool storeToModel();
  // A plain box with the message, then the focus to the control; false.
  bool reportError(const std::string& message, int controlId);

  double relativeHumidity = 0.0;
  double ductDiameter = 0.0;
  double shearInclination = 0.0;
  double maxLongSpacing = 0.0;
  double aggregateSize = 0.0;
  std::array<std::vector<std::string>, 5> choices;
  std::array<int, 5> choiceIndex = {-1, -1, -1, -1, -1};

 private:
  // The model's texts of the five lists, in their order.
  std::array<std::string, 5> modelChoices() const;
  // A field whose text is still the one shown keeps the value it was shown from, so that the
  // display rounding never counts as an edit.
  void keepUntouched(int id, const std::string& text, double& value) const;

  BridgeModelInput* model_;
  std::map<int, std::pair<std::string, double>> shown_;
};

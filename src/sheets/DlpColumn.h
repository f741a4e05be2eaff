#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlp.h"

class BridgeModelInput;
class ColumnPageOwner;
class ColumnType;
class Stiffness;

// The bent's "Columns" page: the selected column's label, place along the bent, rotation, type,
// base connection and its height, given by a bottom elevation or by a length below a top that may
// follow the bent. Values are texts in the user's units as typed; the three height fields are kept
// consistent while the user types.
class DlpColumn : public BaseDlp {
 public:
  enum : int {
    IDC_LABEL = 1101,
    IDC_ROTATION = 1321,
    IDC_DISTANCE = 1132,
    IDC_COLUMN_TYPE = 1328,
    IDC_BOTTOM_CONNECTION = 1155,
    IDC_SPRING_LABEL = 1329,
    IDC_SPRING = 21315,
    IDC_TOP_ELEVATION = 1147,
    IDC_BOTTOM_ELEVATION = 1148,
    IDC_LENGTH = 1156,
    IDC_TOP_AT_BENT = 21310,
    IDC_DEFINE_BOTTOM = 1466,
    IDC_DEFINE_LENGTH = 1467,
  };
  static constexpr int kConnectionCount = 6;

  explicit DlpColumn(const BridgeModelInput* model);
  ~DlpColumn() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void fillColumnTypes();
  void fillConnectionTypes();
  void fillSprings();
  void showColumn();
  void updateControls();
  void disableControls();
  // edited: "T" top, "B" bottom or "L" length.
  void updateElevations(const std::string& edited);

  int findColumnTypeIndex(const ColumnType* type) const;
  ColumnType* getColumnTypeAt(int index) const;
  static int toCheckState(bool value) { return value ? 1 : 0; }
  static bool fromCheckState(int state) { return state == 1; }
  // 1 for "asLength", 0 for anything else; and back, an empty text outside 0 and 1.
  static int toHeightIndex(const std::string& definition);
  static std::string toHeightDefinition(int index);
  // A ConnectionVert type's place in the list (0 when it has none), and back.
  int toConnectionIndex(int connectionType) const;
  int toConnectionType(int index) const;
  int findSpringIndex(const Stiffness* stiffness) const;
  Stiffness* getSpringAt(int index) const;

  // The collecting operations: each clears the error text, then sets it on a bad value.
  std::string getLabel(std::string& error) const;
  ColumnType* getColumnType(std::string& error) const;
  double getDistance(std::string& error) const;
  double getRotation(std::string& error) const;
  bool getTopAtBent(std::string& error) const;
  std::string getHeightDefinition(std::string& error) const;
  double getTopElevation(std::string& error) const;
  double getBottomElevation(std::string& error) const;
  double getLength(std::string& error) const;
  int getConnectionType(std::string& error) const;
  Stiffness* getSpring(std::string& error) const;

  // Not owned; told while the user types a label or a distance.
  ColumnPageOwner* owner = nullptr;
  std::string label = "Unknown";
  int columnTypeIndex = 0;
  std::string distanceText;
  std::string rotationText;
  int topAtBentState = 1;
  int heightDefinitionIndex = 0;
  std::string topElevationText;
  std::string bottomElevationText;
  std::string lengthText;
  int bottomConnectionIndex = 0;
  int springIndex = 0;
  // Positions of the FULL6X6 sets in the model's stiffness collection.
  std::vector<int> springList;
  // The ConnectionVert types in list order.
  std::vector<int> connectionOrder{0, 1, 2, 3, 5, 4};
  // The labels of the bent's other columns.
  std::vector<std::string> usedLabels;
  // Internal length; where a top at the bent goes.
  double bentBottomElevation = 100.0;
  // False while updateElevations writes into the other height fields.
  bool editGuard = true;

 private:
  void onHeightTyped(const std::string& edited);
  void onTopAtBent();
  void onConnectionChosen();

  const BridgeModelInput* model_;
};

#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlp.h"

class BridgeModelInput;

// The bridge's identity, its location and the engineer's notes. The general information pages
// write the model themselves, once the owning dialog has read all of them.
class DlpGeneralID : public BaseDlp {
 public:
  enum : int {
    IDC_NAME = 1101,
    IDC_DESCRIPTION = 1102,
    IDC_NUMBER = 1104,
    IDC_DISTRICT = 1100,
    IDC_COUNTY = 1106,
    IDC_ROUTE = 1103,
    IDC_POST_MILE = 1107,
    IDC_ENGINEER = 1105,
    IDC_REMARKS = 1108,
  };

  // The model is written by storeToModel (not owned).
  explicit DlpGeneralID(BridgeModelInput* model);
  ~DlpGeneralID() override;

  void loadFromModel();
  void fillLists();
  void showValues();
  // Takes the controls into the members; never fails.
  bool readValues();
  bool isModified() const;
  // Writes the members when they differ from the model; true when it wrote.
  bool storeToModel();

  std::string name, description, number, route, postMile, engineer, remarks;
  std::vector<std::string> districts;
  std::vector<std::string> counties;
  int districtIndex = -1;
  int countyIndex = -1;

 private:
  BridgeModelInput* model_;
};

// A placeholder table of counties: code, name and abbreviation.
struct CountyRecord {
  int code;
  std::string name;
  std::string abbreviation;
};
const std::vector<CountyRecord>& countyTable();

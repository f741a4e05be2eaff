#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"

class AppManager;
class ReportTable;
class ReportText;

// The input summary: the whole model input, the loads and the control settings of the open
// document echoed as one chapter of sections in a fixed order, so that an engineer can check a
// report against what was typed in. It needs no analysis results.
//
// Every section is written by its own builder, which reads the model when it runs and decides by
// itself whether its section appears. A model accessor that fails (derived data not computed)
// raises out of the builder and out of generate; the report framework deals with it, and the
// sections written before stay in the chapter.
class RGenInputSummary : public ReportGenBase {
 public:
  explicit RGenInputSummary(ResultInfo* item);
  ~RGenInputSummary() override;

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenInputSummary"; }

  // The chapter being built, owned by the caller of generate; null before the first run.
  ReportChapter* getChapter() const { return chapter_; }
  // Longest object name in a section header line (the name followed by " data").
  int getMaxNameLength() const { return maxNameLength_; }

  // The sections in chapter order. Each appends its section to the chapter of the current run.
  void writeControlInfo();
  void writeAlignmentHorz();
  void writeAlignmentVert();
  void writeShapes();
  void writeMaterials();
  void writeStiffnesses();
  void writeSpans();
  void writeColumnTypes();
  void writeBents();
  void writeSupports();
  void writeFlexureReinforcement();
  void writeShearReinforcement();
  void writeDeadLoad();
  void writeAddedDeadLoad();
  void writeTemperatureLoad();
  void writeCreepShrinkageLoad();
  void writeDynamicLoadAllowance();
  void writeLiveLoadLanes();
  void writeTrucks();
  void writeLanes();
  void writeVehicles();
  void writeUserLoads();

  // Blank lines in the style of every line feed of this chapter: Arial 9 pt, weight 0.
  static const TextStyle& lineFeedStyle();
  // A table with the settings every table of this chapter shares: Arial, header and body 9 pt,
  // row height 1.25, header and body cell styles, no grid lines.
  static ReportTable makeTable(int rows, int columns, int headerColumns, int headerRows, double columnWidth);
  // A section title: centred, in the table title style.
  static ReportText makeSectionTitle(const std::string& text);

  // How a table column shows values of one quantity: the user's unit symbol of the quantity key,
  // the factor from internal units and the unit's number of decimals.
  struct UnitColumn {
    std::string symbol;
    double factor = 0.0;
    int decimals = 0;

    static UnitColumn of(const std::string& key);
    // The bare number in this column's unit.
    std::string number(double value) const;
  };

  // Remarks cut into lines of at most 60 characters, at the last blank where there is one.
  static std::vector<std::string> splitRemarks(const std::string& remarks);

 private:
  // The open document; null without one, when every section is left out.
  static AppManager* document();
  void addLineFeed(int count);
  // Four blank lines and the centred section title.
  void addSectionTitle(const std::string& text);

  ReportChapter* chapter_ = nullptr;
  int maxNameLength_ = 30;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"
#include "units/UnitKeys.h"

class AddedDeadLoad;
class AppManager;
class BaseMaterial;
class BasicLoadSet;
class BaseShape;
class BoxGirderShape;
class BoxGSolidShape;
class CircleShape;
class ConcreteMaterial;
class DeadLoadSet;
class HexagonShape;
class LongTruck;
class NamedObject;
class OblongShape;
class OctagonShape;
class PrestressMaterial;
class RectangleShape;
class ReinfFlexRow;
class ReportTable;
class ReportText;
class SteelMaterial;
class TGirderShape;

// The input summary: the whole model input, the loads and the control settings of the open
// document echoed as one chapter of sections in a fixed order, so that an engineer can check a
// report against what was typed in. It needs no analysis results.
//
// Every section is written by its own builder, which reads the model when it runs and decides by
// itself whether its section appears. A model accessor that fails (derived data not computed)
// raises out of the builder and out of generate, which then hands over no chapter; the report
// framework deals with it. Builders called on their own append to the chapter of the last run
// and do nothing before the first one.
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

  // The items of a span or column type laid along it: numbered, with their distances and names,
  // in two halves side by side. The first item shows the begin text and the last the end text in
  // place of their distances, where the text is not empty. Nothing when there are no names.
  void writeDistanceList(const std::string& label, const std::vector<std::string>& names,
                         const std::vector<double>& distances, const std::string& beginText,
                         const std::string& endText);
  // How result points or nodes are placed: the even count and the user's distances.
  void writePlacement(const std::string& label, int evenCount, const std::vector<double>& userDistances);
  static std::string yesNoText(bool value) { return value ? "Yes" : "No"; }
  // A name cut to its length; an object the model is expected to hold but does not leaves its cell
  // empty.
  static std::string shortName(const NamedObject* object, int length);
  // The horizontal connection's kind; "unknown" for a kind outside the list.
  static std::string horizontalConnectionText(int type, const std::string& unknown = "?");

  // The status tables of the loads that are not live loads: whether the load is active and, where
  // it applies, its values.
  void writeDeadLoadStatus(const DeadLoadSet& set, std::string title, bool active);
  void writeAddedDeadLoadStatus(const AddedDeadLoad& set, std::string title, bool active);
  void writeTemperatureStatus(std::string title, bool active);
  void writeCreepShrinkageStatus(std::string title, bool active);
  // The placed loads of a set, one row per load and further rows for the members past its first.
  // The kind is "dead", "added" or "user"; a user set gets its title and activity row. Nothing
  // for a set without placed loads.
  void writePlacedLoads(const BasicLoadSet& set, std::string title, bool active, std::string kind);
  // One entry per axle of the truck, counted through all its axle sets: "1:", "2:", ..., the
  // weight, and the spacing to the next axle (a range between two axle sets, empty at the end).
  static void getTruckAxleTexts(const LongTruck& truck, std::vector<std::string>& numbers,
                                std::vector<std::string>& weights, std::vector<std::string>& spacings);

  // The shapes, each as its dimension table followed by its property table.
  void writeBoxGirderShape(const BoxGirderShape& shape);
  void writeTGirderShape(const TGirderShape& shape);
  void writeBoxGSolidShape(const BoxGSolidShape& shape);
  void writeRectangleShape(const RectangleShape& shape);
  void writeCircleShape(const CircleShape& shape);
  void writeOblongShape(const OblongShape& shape);
  void writeOctagonShape(const OctagonShape& shape);
  void writeHexagonShape(const HexagonShape& shape);
  void writeArbitraryShape(const BaseShape& shape);
  // Gross properties, factors and cracked properties, right below the shape's dimensions.
  void writeSectionProperties(const BaseShape& shape);

  void writeConcreteMaterial(const ConcreteMaterial& material);
  void writePrestressMaterial(const PrestressMaterial& material);
  void writeSteelMaterial(const SteelMaterial& material);
  void writeArbitraryMaterial(const BaseMaterial& material);

  // The group table and the segment table of one flexural group; the title goes on the group
  // table when it is not empty.
  void writeFlexureGroup(const ReinfFlexRow& group, std::string title);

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

    static UnitColumn of(UnitKey key);
    // The bare number in this column's unit.
    std::string number(double value) const;
    // The number, a blank and the symbol.
    std::string withSymbol(double value) const { return number(value) + " " + symbol; }
  };

  // Appends a row and right-aligns it at once; the row's number.
  static int addRightAlignedRow(ReportTable& table, const std::vector<std::string>& cells);
  // Writes a header row and right-aligns it.
  static void setRightAlignedRow(ReportTable& table, int row, const std::vector<std::string>& cells);

  // Remarks cut into lines of at most 60 characters, at the last blank where there is one.
  static std::vector<std::string> splitRemarks(const std::string& remarks);

 private:
  // The open document; null without one or before the first run, when every section is left out.
  AppManager* document() const;
  void addLineFeed(int count);
  // Four blank lines and the centred section title.
  void addSectionTitle(const std::string& text);

  // A dimension table of label-value pairs: the header row names the shape, the rows follow.
  void addShapeTable(const BaseShape& shape, const std::string& label, int columns,
                     const std::vector<std::vector<std::string>>& rows, bool wide);
  // The material table's header row and body rows, then the label columns left-aligned.
  void addMaterialTable(const BaseMaterial& material, const std::string& kind,
                        const std::vector<std::vector<std::string>>& rows);

  // A status table: its title above, the status texts in its only header row, left-aligned.
  static ReportTable makeStatusTable(int columns, double columnWidth, const std::string& title,
                                     const std::vector<std::string>& statusRow);
  void addStatusTable(const ReportTable& table);
  // Gives the table its section's title: the table carries it instead of a heading above, and
  // the pages it goes on to repeat it alone, not the section before.
  static void addTitledTable(ReportTable& table, const std::string& title);

  ReportChapter* chapter_ = nullptr;
  int maxNameLength_ = 30;
};

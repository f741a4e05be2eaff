#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/ReportGenBase.h"
#include "units/UnitKeys.h"

class BridgePoint;
class CombinedResponse;
class LoadComb;
class ReportChapter;
class ReportParagraph;
class ReportTable;
class ResultCheck;
class ShearDesignInfo;
class ShearResults;
class Span;
class Specification;
struct ShearCapacityLFD;
struct ShearCapacityLRFD;
struct ShearCheckLFD;
struct ShearCheckLRFD;
struct ShearCheckResults;
struct ShearSectionInput;

// The forces of one load combination at a check section, in internal units. A combination the
// load manager does not hold at the section leaves found false and the forces 0, and the tables
// print "---" for them rather than a zero that reads as a result.
struct ShearForces {
  std::string comb;
  double Vu = 0.0;
  double Tu = 0.0;
  double Vx = 0.0;
  double Mu = 0.0;
  double Nu = 0.0;
  bool found = false;
};

// The rows one check section gives a table: per row the sign ("+" top fibre in compression, "-"
// bottom fibre), the action ("V+", "V-", "M+", "M-"), the combination check and the capacities of
// the row's side. The LRFD lists or the LFD lists are filled, as the selection asked.
struct RowSelection {
  std::vector<std::string> signs;
  std::vector<std::string> actions;
  std::vector<const ShearCheckLRFD*> checks;
  std::vector<const ShearCapacityLRFD*> signData;
  std::vector<const ShearCheckLFD*> checksLFD;
  std::vector<const ShearCapacityLFD*> signDataLFD;
  int count = 0;
};

// The combined response at one section, asked once and kept while the section's rows are
// written; the combinations are found by name (the last of equal names counts).
class SectionForces {
 public:
  explicit SectionForces(BridgePoint* point);
  // The forces of forces.comb for the row's action; found stays false when the section has no
  // response or no combination of that name.
  void fill(const std::string& action, ShearForces& forces) const;

 private:
  CombinedResponse* response_ = nullptr;  // not owned
  std::map<std::string, const LoadComb*> combinations_;
};

// The chapter of the shear checks: per span and check section the controlling (Summary) or
// every (Details) load combination with capacity against demand, the stirrup limits and, in
// the Details layout, the section data behind them. Kind 0 reports the full width, kind 1 the
// girders at the obtuse corner of skewed sections.
class RGenSpecShear : public ReportGenBase {
 public:
  enum class Deciding { shear, torsion, longitudinal };

  RGenSpecShear(int kind, ResultInfo* item, int girder);

  // Only "Summary" and "Details" are taken; any other text leaves the mode as it was.
  void setMode(std::string mode);
  const std::string& getMode() const { return mode_; }
  int getKind() const { return kind_; }
  int getGirder() const { return girder_; }

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenSpecShear"; }

  // The span tables add to this chapter; generate sets it. Not owned.
  void setChapter(ReportChapter* chapter) { chapter_ = chapter; }

  void writeShearCapacity(Span& span, const std::string& filter, int kind, int girder, bool& firstTable);
  void writeMaxMinChecks(Span& span, const std::string& filter, int kind, int girder, bool& firstTable);
  void writeSectionProperties(Span& span, int face, int kind, int girder, bool& firstTable);
  void writeConcreteProperties(Span& span, int kind, int girder, bool& firstTable);
  void writeReinforcementProperties(Span& span, int face, int kind, int girder, bool& firstTable);
  void writePrestressProperties(Span& span, int face, int kind, int girder, bool& firstTable);
  void writeSectionOutput(Span& span, int face, int kind, int girder, bool& firstTable);
  void writeTorsionProperties(Span& span, int face, int kind, int girder, bool& firstTable);
  void writePrestressSectionOutput(Span& span, int face, int kind, int girder, bool& firstTable);
  void writeThetaBeta(Span& span, const std::string& filter, int kind, int girder, bool& firstTable);
  void writeDetailShearCapacityLFD(Span& span, int kind, int girder, bool& firstTable);
  void writeDetailShearCapacity(Span& span, const std::string& filter, int kind, int girder,
                                bool& firstTable);
  void writeTorsionCheck(Span& span, const std::string& filter, bool& firstTable);
  void writeLongitudinalCheck(Span& span, const std::string& filter, bool& firstTable);
  void writeDetailLongitudinalCheck(Span& span, const std::string& filter, bool& firstTable);

  // Row selection and labels shared by the tables.
  static RowSelection& selectRows(const ShearCheckResults& section, const std::string& filter,
                                  Deciding deciding, RowSelection& rows);
  static RowSelection& selectRowsLFD(const ShearCheckResults& section, const std::string& filter,
                                     RowSelection& rows);
  // The entry of the smallest absolute ratio among the judged ones, the first on a tie; 0 when
  // none is judged, -1 for an empty list.
  static int findControllingRow(const std::vector<const ResultCheck*>& checks);
  static std::string formatRatio(const ResultCheck& check, int decimals, bool okMark);
  static void appendFiberMark(std::string& label, const std::string& sign);
  static void prefixAction(std::string& label, const std::string& action, const std::string& filter);
  static void getSkewSideMark(std::string& text, int kind, const ShearDesignInfo& design);
  static void appendTorsionMark(std::string& text, bool flag);
  static std::string getGirderName(int girder);
  // The names of the section data's codes; "?" for a code outside the list.
  static std::string structureTypeName(int code);
  static std::string reinforcementTypeName(int code);
  static std::string densityTypeName(int code);
  static std::string groutingName(int code);
  static std::string getFaceNote(int face);
  // Face 0 (bottom fibre in compression) is the checker's top side, face 1 its bottom side.
  static const ShearSectionInput& getFaceCheck(const ShearCheckResults& section, int face);
  static const ShearSectionInput& getFaceCheckBySign(const ShearCheckResults& section,
                                                     const std::string& sign);
  static bool anyShearResults(const std::vector<ShearResults>& results);
  static void fillCombinationForces(BridgePoint* point, const std::string& action, ShearForces& forces);
  static void addFiberNote(ReportParagraph& notes);
  static void addTorsionNote(ReportParagraph& notes, const Specification* specification, int kind);
  static void addSkewSideNote(ReportParagraph& notes, int kind);
  static void addFaceOfSupportNote(ReportParagraph& notes);

 private:
  // A column's unit: symbol for the unit row, factor from internal units and decimals.
  struct Unit {
    std::string symbol;
    double factor = 1.0;
    int decimals = 0;
    std::string format(double value) const;
  };
  static Unit unitOf(UnitKey key);
  static Unit unitOf(UnitKey key, int decimals);
  // Area per length: the section's area over the bridge's length.
  static Unit areaPerLength();
  static Unit plain(int decimals);

  static int specType();
  static std::vector<ShearResults> requestResults(Span& span, int kind, int girder);
  // A table of the common layout: header rows (the last the units) right-aligned, title the
  // span's name cut in the middle, centred unless leftBeyond is positive and the title longer.
  std::unique_ptr<ReportTable> makeSpanTable(const Span& span, int columns, double defaultWidth,
                                             std::initializer_list<std::pair<int, double>> widths,
                                             const std::vector<std::vector<std::string>>& header,
                                             int leftBeyond = 0) const;
  void writeGroupHeading(const std::vector<std::string>& lines, bool& firstTable);
  static std::string firstHeading(int kind, int girder, const std::string& fullWidth,
                                  const std::string& skew);
  static std::string filterNote(const std::string& filter);
  // The combination's name with the fibre mark of the row's sign and, listing all, its action.
  static std::string label(const std::string& name, const RowSelection& rows, std::size_t row,
                           const std::string& filter);
  static void addSectionRow(ReportTable& table, const ShearResults& results,
                            const std::vector<std::string>& cells);
  // A section with results but not a single combination check: its location and "---" elsewhere.
  static void addPlaceholderRow(ReportTable& table, const ShearResults& results);
  static void addBlankRow(ReportTable& table);
  void addTable(std::unique_ptr<ReportTable> table);
  // A row per result with a section check, its cells from the check's face.
  static void addFaceRows(ReportTable& table, const std::vector<ShearResults>& results, int face,
                          const std::function<std::vector<std::string>(const ShearSectionInput&)>& cells);
  // The table with the note on the fibers its (T) and (B) marks speak of.
  void addTableWithFiberNote(std::unique_ptr<ReportTable> table);

  std::string mode_ = "Summary";
  int kind_ = 0;
  int girder_ = 0;
  ReportChapter* chapter_ = nullptr;  // not owned
};

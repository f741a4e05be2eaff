#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/ReportGenBase.h"

class BridgeObject;
class BridgePoint;
class FlexDesignInfo;
class FlexureFaceResults;
class ReportChapter;
class ReportTable;
class Span;
class StrengthCheck;

// The flexure checks of every check section, span by span, the bottom face first, then the top:
// in the "Summary" mode the strength check of each section's governing combination, in the
// "Details" mode the section, material and steel data and the strength calculation behind it.
//
// The check driver's lists stay as they are while a chapter is written, so each request is made
// once per chapter and its lists are indexed by span (and the design records by point) instead of
// being asked for and walked again for every one of the 14 or 16 tables of a span.
class RGenSpecFlexure : public ReportGenBase {
 public:
  explicit RGenSpecFlexure(ResultInfo* item);
  ~RGenSpecFlexure() override;

  // Only "Summary" and "Details" are modes; any other text leaves the mode as it is.
  void setMode(std::string mode);
  const std::string& getMode() const { return mode_; }

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenSpecFlexure"; }

  // The span tables: face "B" the bottom face, any other text the top face. Each adds its group
  // heading (once per pass, while firstTable is true) and its table to the chapter being written.
  void writeStrengthAnalysis(const Span& span, std::string flexureFace, bool& firstTable);
  void writeSectionData(const Span& span, std::string flexureFace, bool& firstTable);
  void writeMaterialProperties(const Span& span, std::string flexureFace, bool& firstTable);
  void writeReinforcementData(const Span& span, std::string flexureFace, bool& firstTable);
  void writePrestressData(const Span& span, std::string flexureFace, bool& firstTable);
  void writeReinforcingRatios(const Span& span, std::string flexureFace, bool& firstTable);
  void writeStrengthCalculations(const Span& span, std::string flexureFace, bool& firstTable);
  void writeReinforcingLimits(const Span& span, std::string flexureFace, bool& firstTable);
  void writeStressStrain(const Span& span, std::string flexureFace, bool& firstTable);

  // The check with the smallest ratio magnitude among those judged OK or NG, the earliest of equal
  // ones; 0 when none is judged; -1 for an empty list.
  static int findControllingCheck(const std::vector<const StrengthCheck*>& checks);

  // A section of one face and its place in the driver's whole list of that face.
  struct Section {
    std::size_t position = 0;
    const FlexureFaceResults* results = nullptr;
  };

 private:
  // What one request name gave, indexed.
  struct Answer {
    bool asked = false;
    std::map<const BridgeObject*, std::vector<Section>> top;
    std::map<const BridgeObject*, std::vector<Section>> bottom;
    std::unordered_map<const BridgePoint*, const FlexDesignInfo*> designs;
  };

  const Answer& answer(const std::string& request);
  const std::vector<Section>& sectionsOf(const Span& span, const std::string& face,
                                         const std::string& request);
  const FlexDesignInfo* designAt(const BridgePoint* point);
  bool isLfd() const;

  // Group heading (or the blank line between tables of a group) and a table titled with the span's
  // name, its header rows set and right-aligned.
  std::unique_ptr<ReportTable> startTable(const Span& span, const std::string& face, bool& firstTable,
                                          const std::string& name, int columns, double columnWidth,
                                          const std::vector<std::vector<std::string>>& headerRows);
  void finishTable(std::unique_ptr<ReportTable> table);

  std::string mode_ = "Summary";
  ReportChapter* chapter_ = nullptr;  // the chapter generate() is writing, owned by its caller
  Answer all_;
  Answer data_;
};
